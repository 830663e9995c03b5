/*
 * Builds the SDL backend behind a plain factory and exports it under an unmangled name for dlsym.
 */
#include "engine/backend/sdl/DesktopBackend.h"

#include <type_traits>

#include "engine/backend/desktop/DesktopModule.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> MakeDesktopBackend(const DesktopOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

}  // namespace engine

// What the program calls after opening the module (DesktopModuleEntry).
extern "C" engine::Backend* orbitguard_make_desktop_backend(const engine::DesktopOptions& options) {
    // A lookup by name carries no type, so a signature mismatch has to be caught here.
    static_assert(std::is_same_v<decltype(&orbitguard_make_desktop_backend), engine::DesktopModuleEntry>);
    // Ownership passes to the caller as a raw pointer.
    return engine::MakeDesktopBackend(options).release();
}
