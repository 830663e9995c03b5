#pragma once
// Geometry a mesh renderer draws: vertices in the object's local space with one channel of
// texture coordinates, and the component that tells a renderer which mesh is its own.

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
    // top-left, each with the matching corner of the texture.
    static std::unique_ptr<Mesh> MakeUnitQuad();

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
