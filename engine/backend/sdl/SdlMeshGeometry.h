#pragma once
// A mesh placed by its object's transform, as SDL triangles in output pixels.

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh;
class Transform;
class WorldView;

// Appends the mesh's quads (see Mesh) with texture coordinates and one colour, for drawing
// with or without a texture; the mesh's vertices are local points of `transform`
// (position, rotation, lossy scale).
void AppendMesh(const WorldView& view, const Transform& transform, const Mesh& mesh, SDL_Color color, bool textured,
                std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

// Output pixels per texel of a texture of `textureSize` texels laid over the mesh by its
// texture coordinates: the size to rasterise an SVG texture at. 1 for a mesh with no extent.
float MeshTexelScale(const WorldView& view, const Transform& transform, const Mesh& mesh, Vec2 textureSize);

}  // namespace engine
