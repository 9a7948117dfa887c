#pragma once

#include <QString>

namespace platform {

inline const QString kHttpClientErrorDomain = QStringLiteral("pixmosa.platform.HttpClient");

// Why an HTTP exchange brought no answer. An answer of any status (404, 500)
// is no error: the caller reads its status.
enum HttpClientErrorCode : qint64 {
    kHttpConnectionFailed = 1,    // no connection: the host unknown or unreachable, refused, closed early
    kHttpTimedOut = 2,            // the exchange took longer than the request allows, or stalled
    kHttpCancelled = 3,           // cancelled by the caller
    kHttpTlsFailed = 4,           // the server's certificate was not trusted, or TLS failed
    kHttpTooManyRedirects = 5,    // more redirects than the request follows
    kHttpRedirectRefused = 6,     // a redirect the request's policy does not follow (https to http)
    kHttpProxyFailed = 7,         // the proxy could not be reached or refused the request
    kHttpResponseTooLarge = 8,    // an answer kept in memory grew beyond the request's limit
    kHttpBodyUnreadable = 9,      // the request's body file could not be read
    kHttpFileNotWritten = 10,     // the response file could not be written
    kHttpInvalidRequest = 11,     // no http or https address, or a malformed header
    kHttpProtocolError = 12,      // the server's answer was not HTTP
    kHttpNetworkUnavailable = 13, // this program has no network client
};

} // namespace platform
