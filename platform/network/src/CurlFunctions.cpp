// The libcurl functions the network layer calls: forwarders to libcurl's own,
// which is opened at the first call (CurlLibrary.h).

#include "CurlLibrary.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <curl/curl.h>

#include <cstdarg>
#include <mutex>

namespace platform {

const LibrariesOpenedLater &curlLibrary()
{
    // libcurl's soname since version 7.16.
    static const LibrariesOpenedLater library({ "libcurl.so.4" });
    return library;
}

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace platform

using platform::curlLibrary;

PIXMOSA_FORWARD_1(curlLibrary(), 0, curl_easy_cleanup)
PIXMOSA_FORWARD_0(curlLibrary(), 0, curl_easy_init)
PIXMOSA_FORWARD_1(curlLibrary(), 0, curl_easy_perform)
PIXMOSA_FORWARD_1(curlLibrary(), 0, curl_easy_strerror)
PIXMOSA_FORWARD_1(curlLibrary(), 0, curl_global_init)
PIXMOSA_FORWARD_2(curlLibrary(), 0, curl_slist_append)
PIXMOSA_FORWARD_1(curlLibrary(), 0, curl_slist_free_all)

// The argument lists start after an enum, as in libcurl's own definitions of
// these functions; the system's ABI passes it as an int, which clang's
// -Wvarargs warns of.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"

// An option takes one value, of the type its number's range says, as libcurl
// itself reads it: a long, a pointer (to data or a function), a curl_off_t or
// a pointer to a blob.
extern "C" __attribute__((visibility("hidden"))) CURLcode curl_easy_setopt(CURL *curl, CURLoption option, ...)
{
    static const auto own = platform::forwarding::own<&::curl_easy_setopt>(curlLibrary(), 0, "curl_easy_setopt");
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = own(curl, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_OFF_T)
        result = own(curl, option, va_arg(arguments, void *));
    else if (option < CURLOPTTYPE_BLOB)
        result = own(curl, option, va_arg(arguments, curl_off_t));
    else
        result = own(curl, option, va_arg(arguments, void *));
    va_end(arguments);
    return result;
}

// Every piece of information is written through one pointer.
extern "C" __attribute__((visibility("hidden"))) CURLcode curl_easy_getinfo(CURL *curl, CURLINFO info, ...)
{
    static const auto own = platform::forwarding::own<&::curl_easy_getinfo>(curlLibrary(), 0, "curl_easy_getinfo");
    va_list arguments;
    va_start(arguments, info);
    void *target = va_arg(arguments, void *);
    va_end(arguments);
    return own(curl, info, target);
}

#pragma GCC diagnostic pop
