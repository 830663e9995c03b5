#include "engine/backend/sdl/DesktopBackend.h"

#include <cstdlib>

#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

namespace {
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

bool DesktopDisplayAvailable() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER"); }

std::unique_ptr<Backend> MakeDesktopBackend(const DesktopOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

}  // namespace engine
