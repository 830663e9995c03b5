#pragma once
// The desktop backend: an SDL2 window with a renderer, SDL2_mixer sound and SDL input.
// The virtual screen (engine::Screen) is letterboxed into the window and follows its
// resizes. Frames wait for vsync and are paced to the application's target frame rate
// (60 when none is set); the frame delta is the real time between frames. Each frame
// draws the play field, the screen effects and debug lines inside the main camera's viewport
// (black outside it), then over the whole screen the UI's draw lists, the banner, the
// sign-in prompt and the full-screen ad. While it lives, its font gives the UI's text
// metrics, and its screen effects and debug drawing are the installed ones.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlAdOverlayView.h"
#include "engine/backend/sdl/SdlBannerView.h"
#include "engine/backend/sdl/SdlDebugDraw.h"
#include "engine/backend/sdl/SdlEventTranslator.h"
#include "engine/backend/sdl/SdlLeaderboardView.h"
#include "engine/backend/sdl/SdlScreenEffects.h"
#include "engine/backend/sdl/SdlScriptInput.h"
#include "engine/backend/sdl/SdlSignInView.h"
#include "engine/backend/sdl/SdlWorldRenderer.h"

namespace engine {

class SdlFont;
class SdlMixerDevice;
class SdlUiRenderer;
class UiDump;

class SdlBackend final : public Backend {
public:
    static constexpr int kDefaultFrameRate = 60;
    // The longest frame delta reported, in seconds: a stall (a dragged window, a debugger)
    // must not fling the game forward.
    static constexpr float kMaxFrameDelta = 0.25f;

    // Opens the window, renderer and sound, and installs the screen effects. Throws
    // std::runtime_error with SDL's reason when the window or renderer cannot be made,
    // FontNotFound when no font shows Hangul. Without a sound output the game runs silent,
    // with a warning.
    explicit SdlBackend(const DesktopOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool PumpEvents(Runtime& runtime) override;
    float FrameDelta() override;
    void Render(Runtime& runtime) override;
    // Draws the immediate quads, writes the screenshot when due, shows the frame.
    void EndFrame(Runtime& runtime) override;
    AudioDevice* audioDevice() override;

    // Writes what the window shows now as PNG. Throws std::runtime_error naming the file.
    void SaveScreenshot(const std::filesystem::path& file);

    SDL_Window* window() const { return _window.get(); }
    SDL_Renderer* renderer() const { return _renderer.get(); }
    SdlFont& font() { return *_font; }
    SdlScreenEffects& screenEffects() { return _effects; }
    SdlDebugDraw& debugDraw() { return _debugDraw; }
    SdlWorldRenderer& world() { return *_world; }
    // Where the virtual screen sat in the last frame drawn.
    const Letterbox& letterbox() const { return _box; }
    // A screen point (pixels from the bottom-left) in window coordinates, as the mouse counts.
    Vec2 ScreenToWindow(Vec2 screen) const;
    const SdlLeaderboardView& leaderboardView() const { return _leaderboardView; }
    uint64_t framesShown() const { return _framesShown; }

private:
    // SDL and its image and font libraries, up for the backend's life.
    struct Libraries {
        Libraries();
        ~Libraries();
        Libraries(const Libraries&) = delete;
        Libraries& operator=(const Libraries&) = delete;
    };
    void UpdateLetterbox();
    SdlEventTranslator::Mapping PointerMapping() const;
    void WriteUiDump(Runtime& runtime);
    void ClearTo(const SDL_Rect& view);
    void ApplyKeepAwake();

    DesktopOptions _options;
    Libraries _libraries;
    // Members go in reverse order: what draws, then the renderer, the window, SDL itself.
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> _window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> _renderer{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<SdlFont> _font;
    std::unique_ptr<SdlMixerDevice> _audio;
    std::unique_ptr<SdlWorldRenderer> _world;
    std::unique_ptr<SdlUiRenderer> _ui;
    std::unique_ptr<UiDump> _uiDump;
    SdlScreenEffects _effects;
    SdlDebugDraw _debugDraw;
    SdlEventTranslator _events;
    SdlAdOverlayView _adView;
    SdlSignInView _signInView;
    SdlLeaderboardView _leaderboardView;
    SdlBannerView _bannerView;
    std::unique_ptr<SdlScriptInput> _scriptInput;
    Letterbox _box;
    Uint64 _frameStart = 0;
    float _lastDelta = 0.0f;
    uint64_t _framesShown = 0;
    std::optional<bool> _keepAwake;  // as last applied; SDL starts with the screen saver off
};

}  // namespace engine
