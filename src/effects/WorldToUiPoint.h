#pragma once
// The UI point over a world position: through the main camera's viewport into the UI
// camera's space, pulled toward the centre by the main camera's letterbox shrink.

#include "engine/core/Math.h"

namespace engine {
class UiCamera;
}

namespace og {

// Without a main camera the world position is returned unchanged.
engine::Vec3 WorldToUiPoint(const engine::UiCamera& uiCamera, engine::Vec3 world);

}  // namespace og
