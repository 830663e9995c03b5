/*
 * Finds textures by integer property id, so a name is turned into a number once and block lookups
 * compare ints.
 */
#include "engine/render/MeshRenderer.h"

#include <string>

namespace engine {

int ShaderPropertyToId(std::string_view name) {
    static std::map<std::string, int, std::less<>> ids;
    if (auto it = ids.find(name); it != ids.end()) return it->second;
    // Names are never removed, so size plus one is unused; the first id is 1.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

const Texture* MaterialPropertyBlock::GetTexture(int propertyId) const {
    auto it = _textures.find(propertyId);
    return it == _textures.end() ? nullptr : &it->second;
}

const Texture* MeshRenderer::mainTexture() const {
    static const int mainTex = ShaderPropertyToId("_MainTex");
    return _block.GetTexture(mainTex);
}

}  // namespace engine
