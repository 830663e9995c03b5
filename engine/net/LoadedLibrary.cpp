/*
 * Opens a shared library and looks up its functions by name, turning a loader failure or a null
 * symbol into LibraryUnavailable.
 */
#include "engine/net/LoadedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

LoadedLibrary::LoadedLibrary(std::string soname) : _soname(std::move(soname)) {
    // RTLD_NOW binds undefined functions here, so one that is missing throws now.
    _handle = dlopen(_soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        const char* error = dlerror();
        throw LibraryUnavailable("cannot load " + (error ? std::string(error) : _soname));
    }
}

void* LoadedLibrary::Symbol(const char* name) const {
    void* symbol = dlsym(_handle, name);
    if (!symbol) throw LibraryUnavailable(_soname + " has no " + name);
    return symbol;
}

}  // namespace engine
