/*
 * Measures and draws text with two kinds of open font: one at a fixed size, whose results are
 * scaled to answer measuring calls, and one per whole pixel size for rasterising lines. Draw goes
 * through Render, which finds or builds the texture of a line and marks it used. EndFrame frees
 * the lines not marked since its previous call, then closes the sizes left without a line. The
 * textures belong to the renderer passed in, so it must outlive this object.
 */
#include "engine/backend/sdl/SdlFont.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/backend/sdl/SdlDraw.h"

namespace engine {

SdlFont::SdlFont(SDL_Renderer* renderer, std::filesystem::path file) : _renderer(renderer), _file(std::move(file)) {
    _metrics = TTF_OpenFont(_file.c_str(), kMetricsSize);
    if (!_metrics) throw std::runtime_error("cannot open font " + _file.string() + ": " + TTF_GetError());
}

SdlFont::~SdlFont() {
    for (auto& [key, line] : _lines) SDL_DestroyTexture(line.texture);
    for (auto& [size, font] : _sizes) TTF_CloseFont(font);
    TTF_CloseFont(_metrics);
}

float SdlFont::Advance(char32_t codePoint, float size) const {
    int advance = 0;
    if (TTF_GlyphMetrics32(_metrics, static_cast<Uint32>(codePoint), nullptr, nullptr, nullptr, nullptr, &advance) != 0)
        return 0.0f;
    // Scales linearly from the metrics font, so measuring opens no new size: an advance of 40 at
    // 64 becomes 15 at size 24.
    return static_cast<float>(advance) * size / kMetricsSize;
}

float SdlFont::LineHeight(float size) const {
    return static_cast<float>(TTF_FontLineSkip(_metrics)) * size / kMetricsSize;
}

float SdlFont::Width(std::string_view text, float size) const {
    int width = 0;
    _measured.assign(text);
    if (TTF_SizeUTF8(_metrics, _measured.c_str(), &width, nullptr) != 0) return 0.0f;
    return static_cast<float>(width) * size / kMetricsSize;
}

TTF_Font* SdlFont::AtSize(int pixels) {
    auto it = _sizes.find(pixels);
    if (it != _sizes.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(_file.c_str(), pixels);
    // A failed open is not stored, so the next request for this size tries again.
    if (font) _sizes.emplace(pixels, font);
    return font;
}

const SdlFont::Line& SdlFont::Render(std::string_view text, float size) {
    // Sizes are fractional but fonts open at whole pixels: 23.6 uses 24, and 0.3 would round to 0
    // and is raised to 1.
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    if (text.empty()) return _none;
    auto it = _lines.find(std::pair{pixels, text});
    if (it == _lines.end()) {
        auto key = std::make_pair(pixels, std::string(text));
        TTF_Font* font = AtSize(pixels);
        SDL_Surface* surface = font ? TTF_RenderUTF8_Blended(font, key.second.c_str(), {255, 255, 255, 255}) : nullptr;
        if (!surface) return _none;
        Line line{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h, true};
        SDL_FreeSurface(surface);
        if (!line.texture) return _none;
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        // Map entries stay in place when others are added, so the returned reference holds until
        // EndFrame erases the line.
        it = _lines.emplace(std::move(key), line).first;
    }
    it->second.used = true;
    return it->second;
}

float SdlFont::Draw(std::string_view text, float size, float x, float y, Color color) {
    const Line& line = Render(text, size);
    if (!line.texture) return 0.0f;
    const auto w = static_cast<float>(line.width);
    const auto h = static_cast<float>(line.height);
    DrawQuad(_renderer, line.texture, {Vec2{x, y + h}, Vec2{x + w, y + h}, Vec2{x + w, y}, Vec2{x, y}}, color);
    return w;
}

void SdlFont::EndFrame() {
    std::erase_if(_lines, [](auto& entry) {
        if (entry.second.used) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    // Clears the marks for the coming frame; a new line starts out marked, so it survives the
    // first EndFrame after it is built.
    for (auto& [key, line] : _lines) line.used = false;
    // A size no kept line has is closed: a window being resized asks for a new size each frame.
    std::erase_if(_sizes, [this](auto& entry) {
        const bool kept =
            std::any_of(_lines.begin(), _lines.end(), [&](const auto& l) { return l.first.first == entry.first; });
        if (!kept) TTF_CloseFont(entry.second);
        return !kept;
    });
}

}  // namespace engine
