#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <variant>

namespace engine {

namespace {

// The soname of the libcurl ABI the headers describe.
constexpr const char* kCurlLibrary = "libcurl.so.4";

template <typename Function>
void Resolve(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) throw CurlUnavailable(std::string(kCurlLibrary) + " has no " + name);
}

CurlLibrary Open() {
    void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        throw CurlUnavailable(std::string("cannot load ") + (error ? error : kCurlLibrary));
    }
    CurlLibrary curl{};
    Resolve(library, curl.global_init, "curl_global_init");
    Resolve(library, curl.multi_init, "curl_multi_init");
    Resolve(library, curl.multi_cleanup, "curl_multi_cleanup");
    Resolve(library, curl.multi_add_handle, "curl_multi_add_handle");
    Resolve(library, curl.multi_remove_handle, "curl_multi_remove_handle");
    Resolve(library, curl.multi_perform, "curl_multi_perform");
    Resolve(library, curl.multi_poll, "curl_multi_poll");
    Resolve(library, curl.multi_info_read, "curl_multi_info_read");
    Resolve(library, curl.easy_init, "curl_easy_init");
    Resolve(library, curl.easy_cleanup, "curl_easy_cleanup");
    Resolve(library, curl.easy_setopt, "curl_easy_setopt");
    Resolve(library, curl.easy_getinfo, "curl_easy_getinfo");
    Resolve(library, curl.easy_strerror, "curl_easy_strerror");
    Resolve(library, curl.slist_append, "curl_slist_append");
    Resolve(library, curl.slist_free_all, "curl_slist_free_all");
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw CurlUnavailable("curl_global_init failed");
    return curl;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // Opened once; a failure is kept so every later request gives the same reason at once.
    static const std::variant<CurlLibrary, CurlUnavailable> opened =
        []() -> std::variant<CurlLibrary, CurlUnavailable> {
        try {
            return Open();
        } catch (const CurlUnavailable& e) {
            return e;
        }
    }();
    if (const auto* failure = std::get_if<CurlUnavailable>(&opened)) throw *failure;
    return std::get<CurlLibrary>(opened);
}

}  // namespace engine
