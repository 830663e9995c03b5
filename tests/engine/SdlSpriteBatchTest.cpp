// The world's sprite batch: sprites drawn through it leave exactly the pixels they leave
// drawn one by one (art blended, then its glow added), whether they lie apart, overlap one
// another or change texture along the way.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlSpriteBatch.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::Vec2;

// Side of the square target in pixels. The cases keep their quads within 0 to 64, glow included:
// the furthest edge is 48 + 6 * 1.5 = 57, so nothing compared is cut off at the border.
constexpr int kSide = 64;

struct Placed {
    int texture;  // which of the two
    Vec2 centre;
    float half;  // of the art's side; the glow is larger
};

// Corners go round the square from (-half, +half). Both drawing paths take their corners from
// here, so a difference in pixels can't come from the geometry.
std::array<Vec2, 4> Square(Vec2 c, float half) {
    return {Vec2{c.x - half, c.y + half}, Vec2{c.x + half, c.y + half}, Vec2{c.x + half, c.y - half},
            Vec2{c.x - half, c.y - half}};
}

class SdlSpriteBatchTest : public ::testing::Test {
protected:
    SdlSpriteBatchTest() {
        for (int i = 0; i < 2; ++i) _textures[i] = MakeTexture(i);
    }
    // The body runs before the members are destroyed, so the textures go while their renderer
    // still exists.
    ~SdlSpriteBatchTest() override {
        for (SDL_Texture* t : _textures) SDL_DestroyTexture(t);
    }

    // Soft-edged, half-transparent art: blending and adding it in another order shows.
    SDL_Texture* MakeTexture(int kind) {
        std::vector<Uint32> pixels(16 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The remainder applies to 12 * (x + y), before 40 is added. Alpha climbs along
                // the diagonal from 40 to 232 at x + y = 16, then drops to 44 at 17, so no texel
                // is opaque or fully clear.
                const auto a = static_cast<Uint32>(40 + 12 * (x + y) % 200);
                pixels[static_cast<size_t>(y) * 16 + static_cast<size_t>(x)] =
                    kind == 0 ? (a << 24) | 0x00C06020u : (a << 24) | 0x002080F0u;
            }
        SDL_Texture* texture =
            SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), 16 * sizeof(Uint32));
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return texture;
    }

    // Tints depend on the sprite's place in the list, so neighbours differ even with the same
    // texture, and swapping two overlapping sprites changes the result.
    static Color Art(int i) { return {1.0f, 0.9f - 0.1f * static_cast<float>(i % 4), 0.8f, 0.9f}; }
    static Color Glow(int i) { return {0.7f, 0.6f, 1.0f - 0.1f * static_cast<float>(i % 3), 0.5f}; }

    std::vector<Uint32> OneByOne(const std::vector<Placed>& sprites) {
        Clear();
        for (size_t i = 0; i < sprites.size(); ++i) {
            SDL_Texture* t = _textures[sprites[i].texture];
            engine::DrawQuad(_renderer.get(), t, Square(sprites[i].centre, sprites[i].half), Art(static_cast<int>(i)));
            // The blend mode belongs to the texture and outlasts the draw. It has to return to
            // BLEND below, or the next sprite's art, and the batched run after it, would start
            // from ADD.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
            engine::DrawQuad(_renderer.get(), t, Square(sprites[i].centre, sprites[i].half * 1.5f),
                             Glow(static_cast<int>(i)));
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        return Pixels();
    }

    std::vector<Uint32> Batched(const std::vector<Placed>& sprites) {
        Clear();
        engine::SdlSpriteBatch batch(_renderer.get());
        for (size_t i = 0; i < sprites.size(); ++i) {
            const auto art = Square(sprites[i].centre, sprites[i].half);
            const auto glow = Square(sprites[i].centre, sprites[i].half * 1.5f);
            // Begin receives both quads before either is added, with the same corners that AddArt
            // and AddLight then get.
            batch.Begin(_textures[sprites[i].texture], {art, glow});
            batch.AddArt(art, Art(static_cast<int>(i)), {});
            batch.AddLight(glow, Glow(static_cast<int>(i)), {});
        }
        // Must come before Pixels(), so that sprites still held by the batch reach the surface.
        batch.Flush();
        return Pixels();
    }

private:
    void Clear() {
        SDL_SetRenderDrawColor(_renderer.get(), 10, 13, 31, 255);
        SDL_RenderClear(_renderer.get());
    }
    // SDL may queue draw commands, hence the flush before reading. The result is a copy, since the
    // next run clears and redraws the same surface. Reading it as one block relies on rows without
    // padding: 64 pixels of 4 bytes, 256 bytes each.
    std::vector<Uint32> Pixels() {
        SDL_RenderFlush(_renderer.get());
        const auto* p = static_cast<const Uint32*>(_surface->pixels);
        return {p, p + kSide * kSide};
    }

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> _surface{
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
    // Declared after the surface it draws into, so it is created later and destroyed first.
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> _renderer{SDL_CreateSoftwareRenderer(_surface.get()),
                                                                            SDL_DestroyRenderer};
    std::array<SDL_Texture*, 2> _textures{};
};

TEST_F(SdlSpriteBatchTest, LeavesThePixelsOfSpritesDrawnOneByOne) {
    struct Case {
        const char* what;
        std::vector<Placed> sprites;
    };
    // Glows reach 1.5 times the art's half side, which decides what overlaps. In the "only just
    // meet" case they end at 16 + 9 = 25 and begin at 33 - 9 = 24, sharing a single column while
    // the art stays apart.
    for (const Case& c : std::initializer_list<Case>{
             {"apart", {{0, {12, 12}, 5}, {0, {44, 12}, 5}, {0, {12, 44}, 5}, {0, {44, 44}, 5}}},
             {"the second over the first's glow", {{0, {20, 20}, 8}, {0, {32, 28}, 8}}},
             {"apart, then over the first", {{0, {14, 14}, 6}, {0, {48, 48}, 6}, {0, {20, 18}, 6}}},
             {"glows that only just meet", {{0, {16, 32}, 6}, {0, {33, 32}, 6}}},
             {"another texture between", {{0, {12, 12}, 5}, {1, {30, 30}, 9}, {0, {48, 48}, 5}, {0, {30, 34}, 5}}},
         }) {
        const std::vector<Uint32> expected = OneByOne(c.sprites);
        const std::vector<Uint32> batched = Batched(c.sprites);
        size_t differing = 0;
        // Each mismatch adds one, so a failure reports how many pixels differ in that case.
        for (size_t i = 0; i < expected.size(); ++i) differing += batched[i] != expected[i];
        EXPECT_EQ(differing, 0u) << c.what;
    }
}

}  // namespace
}  // namespace enginetest
