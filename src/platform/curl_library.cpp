/*
 * Loads libcurl at run time and fills a table of function pointers from it. The first call of
 * Curl() runs Load(), and its result, good or bad, is kept for the rest of the process, so a
 * failed load is not tried again.
 */
#include "platform/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {
namespace {

// The soname of the libcurl the program is built against.
constexpr char kCurlSoname[] = "libcurl.so.4";

struct Loaded {
    CurlLibrary library{};
    bool ok = false;
    QString why;
};

// dlsym returns an untyped pointer and the cast takes its type from the field passed in, so that
// field's signature must match libcurl's function.
template <typename Function> bool Resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

Loaded Load() {
    Loaded loaded;
    // RTLD_NOW resolves libcurl's own symbols here, so a missing one fails the load and not some
    // later call.
    void* handle = ::dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        loaded.why = QString::fromLocal8Bit(::dlerror());
        return loaded;
    }
    CurlLibrary& l = loaded.library;
    // The chain stops at the first missing name and leaves the later fields null; Curl() hands out
    // no table in that case.
    loaded.ok = Resolve(handle, "curl_global_init", l.global_init) &&
                Resolve(handle, "curl_easy_init", l.easy_init) &&
                Resolve(handle, "curl_easy_cleanup", l.easy_cleanup) &&
                Resolve(handle, "curl_easy_reset", l.easy_reset) &&
                Resolve(handle, "curl_easy_setopt", l.easy_setopt) &&
                Resolve(handle, "curl_easy_perform", l.easy_perform) &&
                Resolve(handle, "curl_easy_getinfo", l.easy_getinfo) &&
                Resolve(handle, "curl_easy_strerror", l.easy_strerror) &&
                Resolve(handle, "curl_slist_append", l.slist_append) &&
                Resolve(handle, "curl_slist_free_all", l.slist_free_all) &&
                Resolve(handle, "curl_url", l.url) &&
                Resolve(handle, "curl_url_cleanup", l.url_cleanup) &&
                Resolve(handle, "curl_url_set", l.url_set) &&
                Resolve(handle, "curl_url_get", l.url_get) && Resolve(handle, "curl_free", l.free);
    if (!loaded.ok) {
        loaded.why = QStringLiteral("%1 lacks a function the session needs").arg(kCurlSoname);
        return loaded; // the library stays loaded: unloading it buys nothing
    }
    // This must precede the other libcurl calls. It runs inside the initialisation of the static
    // in Curl(), so once even when several threads ask together.
    if (l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.ok = false;
        loaded.why = QStringLiteral("%1 could not be initialised").arg(kCurlSoname);
    }
    return loaded;
}

} // namespace

const CurlLibrary* Curl(QString* why) {
    static const Loaded loaded = Load();
    if (!loaded.ok && why)
        *why = loaded.why;
    return loaded.ok ? &loaded.library : nullptr;
}

} // namespace platform
