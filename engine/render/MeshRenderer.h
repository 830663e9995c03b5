#pragma once
// Draws its object's MeshFilter mesh with a texture handed over in a property block, so
// many renderers can share one material and still show different textures.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

// A texture a renderer samples: the file it loads from and its size in pixels.
struct Texture {
    std::string path;
    int width = 0;
    int height = 0;
    bool operator==(const Texture&) const = default;
};

// The same name always gives the same id within a run; different names never share one.
int ShaderPropertyToId(std::string_view name);

class MaterialPropertyBlock {
public:
    void SetTexture(int propertyId, Texture texture) { _textures.insert_or_assign(propertyId, std::move(texture)); }
    // Null when never set.
    const Texture* GetTexture(int propertyId) const;

private:
    std::map<int, Texture> _textures;
};

class MeshRenderer final : public Renderer {
public:
    // The renderer keeps a copy: changing the block later changes nothing here.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    const MaterialPropertyBlock& propertyBlock() const { return _block; }
    // The texture under "_MainTex" in the block, or null.
    const Texture* mainTexture() const;

    bool receiveShadows = true;
    bool castShadows = true;
    bool useLightProbes = true;
    bool useReflectionProbes = true;

private:
    MaterialPropertyBlock _block;
};

}  // namespace engine
