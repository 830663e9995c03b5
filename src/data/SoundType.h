#pragma once
// How a sound of the "sound" table plays: music on its own channel, anything else through
// the effect channels.

namespace og {

enum class SoundType { None = 0, Bgm = 1, Effect = 2, Ui = 3 };

}  // namespace og
