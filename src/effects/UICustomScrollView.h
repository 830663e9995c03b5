#pragma once
// A scroll view whose reset to the start is quiet: no scroll bars are told, nothing springs.

#include "engine/ui/ScrollView.h"

namespace og {

class UICustomScrollView final : public engine::ScrollView {
public:
    // While active: places the content at its start (the content pivot) at once.
    void ResetPositionNew();
};

}  // namespace og
