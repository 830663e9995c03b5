/*
 * Keeps the frame's requested quads in the installed ImmediateDrawRequests, which each call looks
 * up afresh.
 */
#include "engine/render/ImmediateDraw.h"

#include "engine/core/Installed.h"

namespace engine {

void ImmediateDraw::FullScreenQuad(Color color) {
    if (ImmediateDrawRequests* live = Installed<ImmediateDrawRequests>::Get()) live->fullScreenQuads.push_back(color);
}

const std::vector<Color>& ImmediateDraw::fullScreenQuads() {
    // Gives the returned reference something to point at when no runtime is live; static, so it
    // outlives the call.
    static const std::vector<Color> none;
    const ImmediateDrawRequests* live = Installed<ImmediateDrawRequests>::Get();
    return live ? live->fullScreenQuads : none;
}

void ImmediateDraw::Clear() {
    if (ImmediateDrawRequests* live = Installed<ImmediateDrawRequests>::Get()) live->fullScreenQuads.clear();
}

}  // namespace engine
