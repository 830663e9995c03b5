#include "engine/backend/sdl/AlsaMessages.h"

#include <dlfcn.h>

namespace engine {

namespace {
// libasound's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetHandler = int (*)(AlsaErrorHandler);

void Quiet(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void SilenceAlsaMessages() {
    // SDL loads libasound at run time, so the game does not link it; the same soname opened
    // here is the copy SDL gets. The handle stays open for the run, keeping the handler.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Quiet);
}

}  // namespace engine
