#include "engine/backend/sdl/SdlBackend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "engine/app/Application.h"
#include "engine/backend/sdl/AlsaMessages.h"
#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/backend/sdl/SdlMixerDevice.h"
#include "engine/backend/sdl/SdlUiRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/ScenarioScript.h"
#include "engine/services/MobileAds.h"
#include "engine/services/PlatformServices.h"
#include "engine/trace/Trace.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiDump.h"

namespace engine {

namespace {
constexpr Color kBackground{0.04f, 0.05f, 0.12f, 1.0f};  // deep space behind the play field
static_assert(kBackground.a == 1.0f, "cleared to, not blended over the black");

std::runtime_error SdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// On X11 SDL shows a software renderer's picture through an OpenGL texture unless told not to:
// a player who names that renderer (SDL_RENDER_DRIVER=software) would wait for OpenGL to load
// and start, then pay for a second copy of every frame. Without it the picture goes to the
// window as a shared-memory image. A user's own SDL_FRAMEBUFFER_ACCELERATION still decides.
void ShowSoftwarePicturesDirectly() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SDL_Rect ToSdlRect(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}
}  // namespace

SdlBackend::Libraries::Libraries() {
    // Audio starts with the mixer: a machine without sound (or a bad SDL_AUDIODRIVER) plays
    // silent instead of refusing to start.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) throw SdlFailure("cannot start SDL");
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
}

SdlBackend::Libraries::~Libraries() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

SdlBackend::SdlBackend(const DesktopOptions& options) : _options(options) {
    // Before any window opens: without a font there is nothing to show the player.
    const std::filesystem::path fontFile = LocateHangulFont(options.font);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = options.windowWidth;
    int height = options.windowHeight;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Opened at the display's size: without a window manager to honour full screen the
        // window keeps the size it opened at, while SDL counts the display's, and the picture
        // would be drawn for a window larger than the real one.
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) std::tie(width, height) = std::pair{desktop.w, desktop.h};
    }
    _window.reset(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!_window) throw SdlFailure("cannot open the window");
    // SDL stops batching draws when a driver is named (SDL_RENDER_DRIVER) in case the program
    // draws through that API itself; this one never does. Unbatched, every textured quad is a
    // draw call of its own in the driver. A user's SDL_RENDER_BATCHING still decides.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    ShowSoftwarePicturesDirectly();
    _renderer.reset(SDL_CreateRenderer(window(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!_renderer) {
        // Some drivers (dummy, no GPU) offer only the software renderer, asked for with no flags.
        _renderer.reset(SDL_CreateRenderer(window(), -1, 0));
        if (renderer()) SDL_RenderSetVSync(renderer(), 1);
    }
    if (!_renderer) throw SdlFailure("cannot make a renderer for the window");
    _font = std::make_unique<SdlFont>(renderer(), fontFile);
    _world = std::make_unique<SdlWorldRenderer>(renderer());
    _ui = std::make_unique<SdlUiRenderer>(renderer(), _world->sprites(), *_font);
    if (!options.uiDump.empty()) _uiDump = std::make_unique<UiDump>(options.uiDump.string());
    try {
        _audio = std::make_unique<SdlMixerDevice>();
    } catch (const std::exception& e) {
        Log::Warning(std::string("No sound: ") + e.what());
    }
    ScreenEffects::Install(&_effects);
    DebugDraw::Install(&_debugDraw);
    FontMetrics::SetCurrent(_font.get());
    UpdateLetterbox();
    if (options.script) {
        _scriptInput =
            std::make_unique<SdlScriptInput>(window(), [this](Vec2 screen) { return ScreenToWindow(screen); });
        options.script->SetInput(_scriptInput.get());
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer(), &info);
    Log::Info(std::string("Window open: ") + info.name + " renderer, " + std::to_string(static_cast<int>(_box.width)) +
              "x" + std::to_string(static_cast<int>(_box.height)) + " picture, font " + fontFile.string());
    _frameStart = SDL_GetPerformanceCounter();
}

SdlBackend::~SdlBackend() {
    if (_options.script) _options.script->SetInput(nullptr);
    ScreenEffects::Install(nullptr);
    DebugDraw::Install(nullptr);
    FontMetrics::SetCurrent(nullptr);
}

AudioDevice* SdlBackend::audioDevice() { return _audio.get(); }

void SdlBackend::UpdateLetterbox() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    _box = Letterbox::Fit(std::max(w, 1), std::max(h, 1), Screen::width(), Screen::height());
}

SdlEventTranslator::Mapping SdlBackend::PointerMapping() const {
    int ww = 0;
    int wh = 0;
    int ow = 0;
    int oh = 0;
    SDL_GetWindowSize(window(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer(), &ow, &oh);
    SdlEventTranslator::Mapping m;
    m.box = _box;
    m.outputWidth = static_cast<float>(ow);
    m.outputHeight = static_cast<float>(oh);
    m.outputPerWindowX = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    m.outputPerWindowY = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
    return m;
}

Vec2 SdlBackend::ScreenToWindow(Vec2 screen) const {
    const SdlEventTranslator::Mapping m = PointerMapping();
    const Vec2 output = _box.ScreenToOutput(screen);
    return {output.x / m.outputPerWindowX, output.y / m.outputPerWindowY};
}

void SdlBackend::ApplyKeepAwake() {
    const bool awake = Application::keepScreenAwake();
    if (awake == _keepAwake) return;
    _keepAwake = awake;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlBackend::PumpEvents(Runtime& runtime) {
    UpdateLetterbox();  // where the script's pointer lands in the window
    if (_options.script && !_options.script->BeginFrame()) return false;
    ApplyKeepAwake();
    UpdateLetterbox();  // a script's "screen" may have changed the screen
    const SdlEventTranslator::Mapping mapping = PointerMapping();
    SDL_Event event;
    AdOverlay& ad = PlatformServices::overlay();
    while (SDL_PollEvent(&event)) {
        const auto at = SdlEventTranslator::OutputPosition(event, mapping);
        const SDL_FPoint* pointer = at ? &*at : nullptr;
        // The topmost layer first: the full-screen ad, the sign-in prompt, the leaderboard, the
        // banner, the game.
        if (_adView.Handle(event, pointer, _box, ad) || _signInView.Handle(event, pointer, _box) ||
            _leaderboardView.Handle(event, pointer, _box) ||
            _bannerView.Handle(event, pointer, _box, BannerView::onScreen()))
            continue;
        _events.Handle(event, runtime, mapping);
    }
    return true;
}

float SdlBackend::FrameDelta() {
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : kDefaultFrameRate;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / fps;
    // A scripted run steps whole frames as fast as it can, as headless does, so the same
    // script shoots the same picture without waiting for the wall clock.
    if (_options.script) return _lastDelta = static_cast<float>(target);
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _frameStart) / frequency;
    // Vsync usually did the waiting already; this keeps a faster display (or none) to the target.
    if (elapsed < target) {
        SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _frameStart) / frequency;
    }
    _frameStart = SDL_GetPerformanceCounter();
    _lastDelta = std::min(static_cast<float>(elapsed), kMaxFrameDelta);
    return _lastDelta;
}

void SdlBackend::Render(Runtime& runtime) {
    UpdateLetterbox();
    SDL_RenderSetClipRect(renderer(), nullptr);
    const SDL_Rect screen = ToSdlRect({_box.x, _box.y, _box.width, _box.height});
    // The play field shows only in the main camera's viewport; its bars stay black.
    const Camera* camera = Camera::main();
    const SDL_Rect view = camera ? ToSdlRect(_box.ScreenRectToOutput(camera->pixelRect())) : screen;
    ClearTo(view);
    SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer(), &view);
    _effects.Advance(_lastDelta);
    _world->Draw(_box, _effects.bloomEnabled());
    _effects.Draw(renderer(), _box);
    _debugDraw.Draw(renderer(), _box, _lastDelta);
    SDL_RenderSetClipRect(renderer(), &screen);
    _ui->Draw(_box);
    WriteUiDump(runtime);
    _bannerView.Draw(renderer(), *_font, _box, BannerView::onScreen());
    _leaderboardView.Draw(renderer(), *_font, _box);
    _signInView.Draw(renderer(), *_font, _box);
    _adView.Draw(renderer(), *_font, _box, PlatformServices::overlay());
}

// A view over the whole output is cleared to the background at once: a software rasteriser
// pays for every pixel of a full-window fill drawn over the black.
void SdlBackend::ClearTo(const SDL_Rect& view) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    const bool whole = view.x <= 0 && view.y <= 0 && view.x + view.w >= w && view.y + view.h >= h;
    const SDL_Color background = ToSdlColor(kBackground);
    if (whole)
        SDL_SetRenderDrawColor(renderer(), background.r, background.g, background.b, background.a);
    else
        SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 255);
    SDL_RenderClear(renderer());
    if (!whole)
        FillRect(renderer(), static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(view.w),
                 static_cast<float>(view.h), kBackground);
}

// After the UI was drawn: its roots are laid out as the player sees them.
void SdlBackend::WriteUiDump(Runtime& runtime) {
    if (!_uiDump) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window(), &width, &height);
    _uiDump->Write(runtime.time().frameCount, width, height, [this](Vec2 screen) { return ScreenToWindow(screen); });
}

void SdlBackend::EndFrame(Runtime&) {
    for (const Color& color : ImmediateDraw::fullScreenQuads())
        FillRect(renderer(), _box.x, _box.y, _box.width, _box.height, color);
    SDL_RenderSetClipRect(renderer(), nullptr);
    ++_framesShown;
    if (!_options.screenshot.empty() && _framesShown == _options.screenshotFrame) {
        SaveScreenshot(_options.screenshot);
        Trace::Emit("screenshot", {{"file", _options.screenshot.string()}});
        Application::Quit();
    }
    _font->EndFrame();
    SDL_RenderPresent(renderer());
}

void SdlBackend::SaveScreenshot(const std::filesystem::path& file) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!surface) throw SdlFailure("cannot write the screenshot " + file.string());
    if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0 ||
        IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw SdlFailure("cannot write the screenshot " + file.string());
}

}  // namespace engine
