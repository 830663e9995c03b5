#pragma once
// What the game's start-up needs of the desktop backend, without SDL's headers.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/FontLocator.h"
#include "engine/runtime/Backend.h"

namespace engine {

class ScenarioRunner;

struct DesktopOptions {
    std::string title = "Orbit Guard";
    int windowWidth = 540;  // window coordinates; the window stays resizable
    int windowHeight = 960;
    bool fullscreen = false;
    // When set, the frame numbered `screenshotFrame` (from 1) is written there as PNG and
    // the application is asked to quit.
    std::filesystem::path screenshot;
    uint64_t screenshotFrame = 1;
    // When set, the script's commands run before each frame's window events and its end ends
    // the run, as in a headless scripted run (used to take screenshots of given screens).
    ScenarioRunner* script = nullptr;
    // When set, where every widget sits in the window is written there as it changes (UiDump).
    std::filesystem::path uiDump;
    FontSearch font;
};

// The SDL backend; throws as SdlBackend's constructor does.
std::unique_ptr<Backend> MakeDesktopBackend(const DesktopOptions& options);

}  // namespace engine
