#pragma once
// The walls that stop bullets, along the edges of the play framing's view: a unit is shot
// only once it can be seen, on whatever aspect the camera was fitted to. Placed when play
// begins to run, after the camera has fitted itself to the screen.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace og {

class CameraCtrl;

class ViewWalls final : public engine::Component {
public:
    static constexpr float kThickness = 0.5f;  // more than a bullet travels in a physics step

    engine::Ref<CameraCtrl> camCtrl;
    uint16_t layer = 0;         // the walls' collision layer
    uint16_t collidesWith = 0;  // the layers they meet

protected:
    void Start() override;
};

}  // namespace og
