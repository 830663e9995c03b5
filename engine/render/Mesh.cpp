/*
 * Makes meshes the caller owns: independent copies, or a unit quad whose vertex order must stay in
 * step with kUnitQuadUv.
 */
#include "engine/render/Mesh.h"

namespace engine {

std::unique_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_unique<Mesh>();
    copy->vertices = vertices;
    copy->uv = uv;
    return copy;
}

std::unique_ptr<Mesh> Mesh::MakeUnitQuad() {
    auto m = std::make_unique<Mesh>();
    m->vertices = {{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
    m->uv.assign(kUnitQuadUv.begin(), kUnitQuadUv.end());
    return m;
}

}  // namespace engine
