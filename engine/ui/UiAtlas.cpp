/*
 * Keeps the atlases in one process-wide map that Define fills on demand and Find only reads.
 */
#include "engine/ui/UiAtlas.h"

namespace engine {

namespace {
// A local static is built on first use, so this works even while other statics are being
// initialised.
std::map<std::string, std::unique_ptr<UiAtlas>, std::less<>>& Atlases() {
    static std::map<std::string, std::unique_ptr<UiAtlas>, std::less<>> atlases;
    return atlases;
}
}  // namespace

const UiSpriteData* UiAtlas::FindSprite(std::string_view name) const {
    // The map's transparent comparison takes the string_view as it is, without building a string.
    const auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : &it->second;
}

UiAtlas& UiAtlas::Define(std::string_view name) {
    auto& atlases = Atlases();
    auto it = atlases.find(name);
    if (it == atlases.end())
        it = atlases.emplace(std::string(name), std::make_unique<UiAtlas>(std::string(name))).first;
    return *it->second;
}

const UiAtlas* UiAtlas::Find(std::string_view name) {
    const auto& atlases = Atlases();
    const auto it = atlases.find(name);
    return it == atlases.end() ? nullptr : it->second.get();
}

}  // namespace engine
