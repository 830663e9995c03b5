#pragma once
// Caption languages. Only En and Kr have tables; every other value is treated as En.

namespace og {

enum class LangType { En = 0, Kr = 1, Jp = 2, Cn = 3, Tw = 4 };

}  // namespace og
