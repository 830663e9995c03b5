#pragma once
// Shared by the desktop backend's tests: SDL on its dummy video and audio drivers (no
// display or sound card needed), environment variables set for one test, art files written
// for a test, and pixels read back from a PNG or straight from the renderer.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

namespace enginetest {

// Sets (or, with nullopt, removes) an environment variable until destroyed.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : _name(std::move(name)) {
        if (const char* old = std::getenv(_name.c_str())) _old = old;
        if (value)
            setenv(_name.c_str(), value->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

// Dummy video (software renderer only) and dummy audio, as the tests need.
struct DummyDrivers {
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
};

// An SVG picture of that size in pixels with `body` as its content.
inline void WriteSvg(const std::filesystem::path& file, int width, int height, const std::string& body) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
                        << "\" viewBox=\"0 0 " << width << " " << height << "\">" << body << "</svg>";
}

struct Rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A PNG loaded as ARGB8888 pixels.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(_surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return _surface != nullptr; }
    int width() const { return _surface->w; }
    int height() const { return _surface->h; }
    Rgb At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

private:
    SDL_Surface* _surface = nullptr;
};

// What a renderer holds now, read back before it is shown.
class RenderedFrame {
public:
    explicit RenderedFrame(SDL_Renderer* renderer) {
        SDL_GetRendererOutputSize(renderer, &_width, &_height);
        _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), _width * 4);
    }
    Rgb At(int x, int y) const {
        const Uint32 p = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

private:
    int _width = 0, _height = 0;
    std::vector<Uint32> _pixels;
};

// Software and GPU renderers differ a little on edges and blending.
inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 10) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << actual << " is not near " << expected;
}

// A pixel a test expects, and what it shows there for the failure message.
struct Probe {
    int x, y;
    Rgb colour;
    const char* what = "";
};
// Checks each probe against `pixels` (a Picture or a RenderedFrame).
template <class Pixels>
void ExpectProbes(const Pixels& pixels, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(pixels.At(p.x, p.y), p.colour)) << p.what << " at " << p.x << ", " << p.y;
}

// The main camera of these tests: ten world units high, centred on the origin, so in the
// 540 x 960 window one unit is 96 pixels and the origin sits at (270, 480).
inline engine::Camera& AddMainCamera(engine::Runtime& rt) {
    engine::SceneObject& cam = rt.CreateObject("Main Camera");
    cam.SetTag(engine::Camera::kMainCameraTag);
    cam.transform().SetPosition({0, 0, -10});
    engine::Camera& camera = cam.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    return camera;
}

}  // namespace enginetest
