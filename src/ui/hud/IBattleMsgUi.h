#pragma once
// What the game root needs of its banner message widget.

#include <string>

#include "base/Callbacks.h"
#include "engine/core/Component.h"

namespace og {

class IBattleMsgUi : public engine::Component {
public:
    // Shows `msg` in the colour named `color` ("yellow", else red); `done` runs once it has finished.
    virtual void Show(const std::string& color, const std::string& msg, VoidCallback done) = 0;
};

}  // namespace og
