#pragma once
// Geometry a mesh renderer draws: vertices in the object's local space with one channel of
// texture coordinates, and the component that tells a renderer which mesh is its own.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Mesh final : public Object {
public:
    Mesh() = default;
    std::unique_ptr<Mesh> Clone() const;

    // A unit square centred on the origin; vertices bottom-left, top-right, bottom-right,
    // top-left, each with the matching corner of the texture (kUnitQuadUv).
    static std::unique_ptr<Mesh> MakeUnitQuad();
    static constexpr std::array<Vec2, 4> kUnitQuadUv{{{0, 0}, {1, 1}, {1, 0}, {0, 1}}};

    // Meshes carry no index lists: they are lists of quads, four vertices each in the unit
    // quad's order, each quad split along its bottom-left to top-right diagonal. Vertices
    // after the last whole quad draw nothing. A vertex without texture coordinates takes
    // those of its corner of the unit quad: a quad without any shows the whole texture.
    size_t quadCount() const { return vertices.size() / 4; }
    Vec2 UvAt(size_t vertex) const { return vertex < uv.size() ? uv[vertex] : kUnitQuadUv[vertex % 4]; }
    // A quad's vertices in order around it: bottom-left, bottom-right, top-right, top-left.
    static constexpr std::array<size_t, 4> kAroundQuad{0, 2, 1, 3};

    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
};

class MeshFilter final : public Component {
public:
    // Null when none was set or the mesh has been destroyed since.
    Mesh* sharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { _mesh = mesh; }

private:
    Ref<Mesh> _mesh;
};

}  // namespace engine
