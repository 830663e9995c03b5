#pragma once
// The window backend and the desktop libraries under it (SDL, X11/Wayland, image and sound
// codecs, fonts) live in a module the program opens only when a window is asked for, so a
// headless run never loads them. The module's engine code is the program's own: it resolves
// against the symbols the program exports, so there is one engine state, not two.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/runtime/Backend.h"

namespace engine {

inline constexpr const char* kDesktopModuleName = "orbitguard-desktop.so";
// The module's one entry point: a new backend the caller owns, or a throw as
// MakeDesktopBackend throws.
inline constexpr const char* kDesktopModuleEntry = "orbitguard_make_desktop_backend";
using DesktopModuleEntry = Backend* (*)(const DesktopOptions& options);

struct DesktopModuleMissing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// True when a window can be shown: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER
// names a driver explicitly (dummy and offscreen need no display).
bool DesktopDisplayAvailable();

// Where the module is looked for, first match wins: beside the program (a build tree), then
// ../lib/orbitguard from it (an installed one). Never the library path or the working folder.
std::vector<std::filesystem::path> DesktopModuleCandidates(const std::filesystem::path& executableDir);

// Opens the first candidate that exists (kept open for the life of the process) and makes
// the backend. Throws DesktopModuleMissing naming every place looked in, or with the
// loader's message when the module is there but cannot be loaded.
std::unique_ptr<Backend> LoadDesktopBackend(const std::filesystem::path& executableDir, const DesktopOptions& options);

}  // namespace engine
