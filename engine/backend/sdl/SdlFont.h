#pragma once
// Text through SDL2_ttf in one font: measuring for layout and drawing in output pixels.
// Each line drawn is kept as a white texture, coloured when drawn, and dropped after a
// frame in which nobody drew it.

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

class SdlFont final : public FontMetrics {
public:
    // One line of text as a white texture; valid until the next EndFrame in which it was not used.
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        bool used = true;
    };

    // SDL_ttf must be started. Throws std::runtime_error naming the file when it cannot be
    // opened as a font.
    SdlFont(SDL_Renderer* renderer, std::filesystem::path file);
    ~SdlFont() override;
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    const std::filesystem::path& file() const { return _file; }
    // Horizontal advance of one code point, in the units of `size`.
    float Advance(char32_t codePoint, float size) const override;
    // Distance between baselines, in the units of `size`.
    float LineHeight(float size) const override;
    // Width of a UTF-8 line, in the units of `size`.
    float Width(std::string_view text, float size) const;

    // The texture of one UTF-8 line `size` pixels high (rounded); null texture when empty
    // or unrenderable.
    const Line& Render(std::string_view text, float size);
    // Draws one UTF-8 line with its top-left corner at (x, y) output pixels, `size` pixels
    // high (rounded to whole pixels); returns the drawn width.
    float Draw(std::string_view text, float size, float x, float y, Color color);
    // Drops the textures not drawn since the last call, and the sizes no kept line has;
    // once per frame.
    void EndFrame();
    size_t keptLines() const { return _lines.size(); }
    size_t openSizes() const { return _sizes.size(); }

private:
    static constexpr int kMetricsSize = 64;
    TTF_Font* AtSize(int pixels);

    SDL_Renderer* _renderer;
    std::filesystem::path _file;
    TTF_Font* _metrics = nullptr;
    std::map<int, TTF_Font*> _sizes;
    // Lines by pixel size, then text; looked up by (size, string_view) so a hit builds no key.
    struct LineOrder {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::map<std::pair<int, std::string>, Line, LineOrder> _lines;
    mutable std::string _measured;  // Width's NUL-terminated copy of its line, kept between calls
    Line _none{nullptr, 0, 0, false};
};

}  // namespace engine
