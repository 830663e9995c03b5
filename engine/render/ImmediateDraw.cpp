#include "engine/render/ImmediateDraw.h"

namespace engine {

namespace {
std::vector<Color>& Quads() {
    static std::vector<Color> quads;
    return quads;
}
}  // namespace

void ImmediateDraw::FullScreenQuad(Color color) { Quads().push_back(color); }
const std::vector<Color>& ImmediateDraw::fullScreenQuads() { return Quads(); }
void ImmediateDraw::Clear() { Quads().clear(); }

}  // namespace engine
