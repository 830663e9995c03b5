/*
 * Holds pixel images and a process-wide registry that maps each id to the live object's address.
 * The constructor and destructor keep the map in step with lifetimes, so Find never returns a
 * destroyed texture. SetPixels and Clear both finish with Touch, which tells readers the content
 * changed.
 */
#include "engine/render/RuntimeTexture.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

struct Registry {
    std::unordered_map<uint32_t, const RuntimeTexture*> live;
    uint32_t lastId = 0;
    uint64_t lastVersion = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

RuntimeTexture::RuntimeTexture() {
    Registry& registry = TheRegistry();
    // Incrementing first makes the first id 1, leaving 0 to name none.
    _id = RuntimeTextureId{++registry.lastId};
    registry.live.emplace(_id.value, this);
    Touch();
}

RuntimeTexture::~RuntimeTexture() { TheRegistry().live.erase(_id.value); }

void RuntimeTexture::SetPixels(int width, int height, std::span<const uint8_t> rgba) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("runtime texture size " + std::to_string(width) + "x" + std::to_string(height));
    // Widened before multiplying, as 32768 x 32768 x 4 would overflow an int. Both checks precede
    // any change, so a rejected image leaves the old one and its version intact.
    const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() != expected)
        throw std::invalid_argument("runtime texture of " + std::to_string(width) + "x" + std::to_string(height) +
                                    " needs " + std::to_string(expected) + " bytes, got " +
                                    std::to_string(rgba.size()));
    _pixels.assign(rgba.begin(), rgba.end());
    // A 0-pixel image is empty whatever its stated sides.
    _width = expected ? width : 0;
    _height = expected ? height : 0;
    Touch();
}

void RuntimeTexture::Clear() {
    _pixels = {};
    _width = 0;
    _height = 0;
    Touch();
}

const RuntimeTexture* RuntimeTexture::Find(RuntimeTextureId id) {
    const Registry& registry = TheRegistry();
    const auto it = registry.live.find(id.value);
    return it == registry.live.end() ? nullptr : it->second;
}

// The counter is shared by all textures, so two textures never show the same version either.
void RuntimeTexture::Touch() { _version = ++TheRegistry().lastVersion; }

}  // namespace engine
