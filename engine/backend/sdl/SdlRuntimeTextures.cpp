/*
 * Hands out SDL textures that mirror the pixels of runtime textures looked up by id. A request
 * compares versions and copies the pixels only when they differ; an empty source has its copy
 * dropped, and Prune sweeps out copies whose source is gone. The entry map owns the SDL textures
 * through raw pointers, so whatever erases an entry destroys its texture first.
 */
#include "engine/backend/sdl/SdlRuntimeTextures.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

SdlRuntimeTextures::~SdlRuntimeTextures() {
    for (auto& [id, entry] : _entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlRuntimeTextures::Texture(RuntimeTextureId id) {
    const RuntimeTexture* source = RuntimeTexture::Find(id);
    if (!source) return nullptr;
    if (source->empty()) {
        Forget(id);
        return nullptr;
    }
    Entry& entry = _entries[id.value];
    if (entry.version != source->version()) {
        const bool wasFailing = entry.failed;
        entry.failed = !Upload(entry, *source);
        // Recorded after a failure too; otherwise a texture that cannot be made would be tried
        // again at every call.
        entry.version = source->version();
        if (entry.failed && !wasFailing)
            Log::Warning("Cannot upload runtime texture " + std::to_string(id.value) + ": " + SDL_GetError());
    }
    return entry.failed ? nullptr : entry.texture;
}

bool SdlRuntimeTextures::Upload(Entry& entry, const RuntimeTexture& source) {
    if (!entry.texture || entry.width != source.width() || entry.height != source.height()) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        // RGBA32 names the byte order R, G, B, A in memory on any host.
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          source.width(), source.height());
        // A failed creation leaves a null texture of size 0 by 0, so the next attempt creates one
        // instead of updating null.
        entry.width = entry.texture ? source.width() : 0;
        entry.height = entry.texture ? source.height() : 0;
        if (!entry.texture) return false;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    // The rows are packed at four bytes a pixel: a width of 64 gives a pitch of 256.
    return SDL_UpdateTexture(entry.texture, nullptr, source.pixels().data(), source.width() * 4) == 0;
}

void SdlRuntimeTextures::Forget(RuntimeTextureId id) {
    const auto it = _entries.find(id.value);
    if (it == _entries.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    _entries.erase(it);
}

void SdlRuntimeTextures::Prune() {
    std::erase_if(_entries, [](auto& pair) {
        if (RuntimeTexture::Find(RuntimeTextureId{pair.first})) return false;
        if (pair.second.texture) SDL_DestroyTexture(pair.second.texture);
        return true;
    });
}

}  // namespace engine
