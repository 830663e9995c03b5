#pragma once
// Drawing asked for by code rather than by renderers: full-screen colour quads laid over
// the finished frame (a fade's cover). A request lasts the frame it is made in: the
// backend draws this frame's quads after the end-of-frame routines, then they are gone.
// The live runtime keeps the requests; with none live nothing is drawn and they are dropped.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ImmediateDraw {
public:
    // Covers the whole screen in `color` (alpha blended) this frame, over everything else.
    static void FullScreenQuad(Color color);
    // This frame's quads, in the order asked for.
    static const std::vector<Color>& fullScreenQuads();
    // Forgets this frame's requests; the main loop calls it after each frame.
    static void Clear();
};

// One runtime's requests of this frame.
struct ImmediateDrawRequests {
    std::vector<Color> fullScreenQuads;
};

}  // namespace engine
