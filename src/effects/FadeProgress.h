#pragma once
// The progress of a two-phase fade: 0 is clear, 1 fully covered. Both fades step it once per
// end of frame by the frame's time over the phase's length; a zero length finishes the phase
// in one step (the division gives infinity, clamped to the range).

#include <algorithm>

namespace og {

struct FadeProgress {
    float t = 0.0f;

    // Towards full cover; true once covered.
    bool Cover(float dt, float fadeOutTime) {
        t = std::clamp(t + dt / fadeOutTime, 0.0f, 1.0f);
        return t >= 1.0f;
    }
    // Back towards clear; true once clear.
    bool Uncover(float dt, float fadeInTime) {
        t = std::clamp(t - dt / fadeInTime, 0.0f, 1.0f);
        return t <= 0.0f;
    }
};

}  // namespace og
