/*
 * Finds the window module on disk, opens it once per process and asks its entry point for a
 * backend. The handle is kept in a static, so later calls skip the search and go straight to the
 * entry point.
 */
#include "engine/backend/desktop/DesktopModule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace {
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value;
}

// The module stays loaded until the process ends: the backend's code and every object it made
// live there.
void* OpenModule(const std::filesystem::path& file) {
    // RTLD_NOW makes an unresolved symbol fail here, with a message, rather than at its first call
    // in mid-run.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* error = dlerror();
        throw DesktopModuleMissing(std::string("cannot load the window module: ") + (error ? error : file.c_str()));
    }
    return module;
}
}  // namespace

bool DesktopDisplayAvailable() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER"); }

std::vector<std::filesystem::path> DesktopModuleCandidates(const std::filesystem::path& executableDir) {
    // For a program in /usr/bin the second path becomes /usr/lib/orbitguard/orbitguard-desktop.so.
    return {executableDir / kDesktopModuleName,
            (executableDir / ".." / "lib" / "orbitguard" / kDesktopModuleName).lexically_normal()};
}

std::unique_ptr<Backend> LoadDesktopBackend(const std::filesystem::path& executableDir, const DesktopOptions& options) {
    static void* module = nullptr;
    if (!module) {
        const auto candidates = DesktopModuleCandidates(executableDir);
        std::string looked;
        for (const auto& file : candidates) {
            std::error_code ec;
            // The error code form treats a path that cannot be examined as absent instead of
            // throwing.
            if (std::filesystem::is_regular_file(file, ec)) {
                module = OpenModule(file);
                break;
            }
            looked.append(looked.empty() ? "" : " or ").append(file.string());
        }
        if (!module) throw DesktopModuleMissing("no window module found at " + looked);
    }
    const auto entry = reinterpret_cast<DesktopModuleEntry>(dlsym(module, kDesktopModuleEntry));
    if (!entry) throw DesktopModuleMissing(std::string("the window module has no ") + kDesktopModuleEntry);
    return std::unique_ptr<Backend>(entry(options));
}

}  // namespace engine
