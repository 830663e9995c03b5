/*
 * Fills a table with curl's functions from the shared library and runs curl's global setup, so
 * whoever receives the table can start using it at once. Get hands Open to OpenOnce, and callers
 * share the one table.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/net/LoadedLibrary.h"

namespace engine {

namespace {

CurlLibrary Open() {
    // The soname of the libcurl ABI the headers describe.
    const LoadedLibrary library("libcurl.so.4");
    CurlLibrary curl{};
    // Each string must name the function its field is typed for: a symbol looked up by name
    // carries no signature to check against.
    library.Resolve(curl.global_init, "curl_global_init");
    library.Resolve(curl.multi_init, "curl_multi_init");
    library.Resolve(curl.multi_cleanup, "curl_multi_cleanup");
    library.Resolve(curl.multi_add_handle, "curl_multi_add_handle");
    library.Resolve(curl.multi_remove_handle, "curl_multi_remove_handle");
    library.Resolve(curl.multi_perform, "curl_multi_perform");
    library.Resolve(curl.multi_poll, "curl_multi_poll");
    library.Resolve(curl.multi_info_read, "curl_multi_info_read");
    library.Resolve(curl.easy_init, "curl_easy_init");
    library.Resolve(curl.easy_cleanup, "curl_easy_cleanup");
    library.Resolve(curl.easy_setopt, "curl_easy_setopt");
    library.Resolve(curl.easy_getinfo, "curl_easy_getinfo");
    library.Resolve(curl.easy_strerror, "curl_easy_strerror");
    library.Resolve(curl.slist_append, "curl_slist_append");
    library.Resolve(curl.slist_free_all, "curl_slist_free_all");
    // Throws the type HttpClient::Start catches, so a failed setup becomes a failed request.
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw LibraryUnavailable("curl_global_init failed");
    return curl;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() { return OpenOnce<CurlLibrary>(Open); }

}  // namespace engine
