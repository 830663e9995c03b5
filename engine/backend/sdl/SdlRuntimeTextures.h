#pragma once
// The desktop backend's copies of the runtime textures: each is uploaded on first use and
// again only when its version moves (recreated when its size changes). The copy of a texture
// that was emptied is freed when next asked for; those of textures that are gone, by Prune.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/render/RuntimeTexture.h"

namespace engine {

class SdlRuntimeTextures {
public:
    explicit SdlRuntimeTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlRuntimeTextures();
    SdlRuntimeTextures(const SdlRuntimeTextures&) = delete;
    SdlRuntimeTextures& operator=(const SdlRuntimeTextures&) = delete;

    // The up-to-date texture of that id, or null when it is gone, empty or cannot be made
    // (logged once per id).
    SDL_Texture* Texture(RuntimeTextureId id);
    // Frees the copies of textures that no longer exist; once a frame.
    void Prune();
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t version = 0;
        bool failed = false;  // logged once; tried again on the next version
    };
    bool Upload(Entry& entry, const RuntimeTexture& source);
    void Forget(RuntimeTextureId id);

    SDL_Renderer* _renderer;
    std::unordered_map<uint32_t, Entry> _entries;
};

}  // namespace engine
