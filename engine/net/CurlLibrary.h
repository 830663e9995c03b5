#pragma once
// libcurl and the TLS, Kerberos, LDAP, ... stack under it are opened the first time a request
// goes to the network, not when the program starts: most runs (offline, headless, replays)
// never send one.

#include <curl/curl.h>

#include "engine/net/LoadedLibrary.h"

namespace engine {

// The curl calls the web client makes, resolved from the loaded library.
struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;

    // Opens the library on the first call (curl_global_init included). Throws
    // LibraryUnavailable, with the loader's reason, when it cannot be opened or lacks a call;
    // every later call throws the same.
    static const CurlLibrary& Get();
};

}  // namespace engine
