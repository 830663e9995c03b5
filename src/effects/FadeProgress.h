#pragma once
// The progress of a two-phase fade: 0 is clear, 1 fully covered. Both fades step it once per
// end of frame by the frame's time over the phase's length; a zero length finishes the phase
// in one step (the division gives infinity, clamped to the range).

#include <algorithm>
#include <string_view>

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

// Both fades trace "fade" {phase}: "out" as the cover starts, "in" once covered as the
// uncover starts (before the covered callback), "done" once clear (before the last callback).
void TraceFadePhase(std::string_view phase);

}  // namespace og
