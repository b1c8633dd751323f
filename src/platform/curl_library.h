#pragma once

#include <QString>

#include <curl/curl.h>

namespace platform {

// libcurl's functions the internet session calls. The library is loaded the first time a
// session opens, not when the program starts: most renders ask no server, and the library
// with everything it needs costs start-up time and memory.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL* curl);
    void (*easy_reset)(CURL* curl);
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...);
    CURLcode (*easy_perform)(CURL* curl);
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...);
    const char* (*easy_strerror)(CURLcode code);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    CURLU* (*url)();
    void (*url_cleanup)(CURLU* handle);
    CURLUcode (*url_set)(CURLU* handle, CURLUPart what, const char* part, unsigned int flags);
    CURLUcode (*url_get)(const CURLU* handle, CURLUPart what, char** part, unsigned int flags);
    void (*free)(void* pointer);
};

// The library, loaded and initialised once per process; nothing when it cannot be loaded,
// and then `why` says why.
const CurlLibrary* Curl(QString* why = nullptr);

} // namespace platform
