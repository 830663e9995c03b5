/*
 * Converts quad meshes to SDL triangles and works out how large their textures appear on screen.
 * AppendMesh takes each corner from local space through the transform and the view to output
 * pixels, then lets TriangulateQuad split the quad. It adds to the caller's vectors without
 * clearing them, so several meshes can share one list.
 */
#include "engine/backend/sdl/SdlMeshGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlWorldRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// The smallest box holding a set of points.
struct Bounds {
    // Starts inside out, so the first point added sets both corners; with no points, size() clamps
    // the negative extent to zero.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    void Add(Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 size() const { return {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}; }
};
}  // namespace

void AppendMesh(const WorldView& view, const Transform& transform, const Mesh& mesh, SDL_Color color, bool textured,
                std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const Vec3 position = transform.position();
    const Quat rotation = transform.rotation();
    const Vec3 scale = transform.lossyScale();
    for (size_t quad = 0; quad < mesh.quadCount(); ++quad) {
        std::array<SDL_Vertex, 4> corners;
        for (size_t k = 0; k < 4; ++k) {
            // Each quad owns four consecutive vertices, 8 to 11 for quad 2; kAroundQuad picks them
            // in order around the outline.
            const size_t i = quad * 4 + Mesh::kAroundQuad[k];
            const Vec2 at = view.ToOutput(position + rotation * Vec3::Scale(scale, mesh.vertices[i]));
            // Mesh texture coordinates start at the texture's bottom-left, SDL's at its top-left.
            const Vec2 uv = mesh.UvAt(i);
            corners[k] = {{at.x, at.y}, color, {uv.x, 1.0f - uv.y}};
        }
        // The vertex count is taken before the insert, because this quad's indices must count from
        // where its vertices will land in the shared list.
        const QuadTriangles triangles = TriangulateQuad(corners, textured, static_cast<int>(vertices.size()));
        vertices.insert(vertices.end(), triangles.vertices.begin(), triangles.vertices.begin() + triangles.vertexCount);
        indices.insert(indices.end(), triangles.indices.begin(), triangles.indices.begin() + triangles.indexCount);
    }
}

float MeshTexelScale(const WorldView& view, const Transform& transform, const Mesh& mesh, Vec2 textureSize) {
    Bounds local, uv;
    for (size_t i = 0; i < mesh.quadCount() * 4; ++i) {
        local.Add({mesh.vertices[i].x, mesh.vertices[i].y});
        uv.Add(mesh.UvAt(i));
    }
    const Vec3 scale = transform.lossyScale();
    // A mirrored object has a negative scale but the same size, hence the absolute values;
    // rotation is left out because it does not change lengths.
    const Vec2 pixels{local.size().x * std::abs(scale.x) * view.pixelsPerUnit(),
                      local.size().y * std::abs(scale.y) * view.pixelsPerUnit()};
    const Vec2 texels{uv.size().x * textureSize.x, uv.size().y * textureSize.y};
    float best = 0.0f;
    // With the full texture across a quad 2 units wide at 50 pixels per unit, 200 texels cover 100
    // pixels, giving 0.5. The larger axis wins, and an axis without texture extent is skipped to
    // avoid dividing by zero.
    if (texels.x > 0) best = std::max(best, pixels.x / texels.x);
    if (texels.y > 0) best = std::max(best, pixels.y / texels.y);
    return best > 0 ? best : 1.0f;
}

}  // namespace engine
