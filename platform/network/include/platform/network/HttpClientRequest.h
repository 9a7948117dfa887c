#pragma once

#include "platform/network/HttpHeaders.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>

namespace platform {

// What the client does with an answer that sends it elsewhere (301, 302, 303,
// 307, 308).
enum class HttpRedirects {
    Manual,     // the redirect is the answer: its status and its Location header
    NoLessSafe, // followed, but never from https to http
    SameOrigin, // followed only to the same scheme, host and port
};

// One HTTP request as a client sends it: method, address, header fields, a
// body, and how the exchange is bounded. Addresses are http or https only.
struct HttpClientRequest
{
    static constexpr qint64 kDefaultMaximumBodyBytes = 32 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kDefaultStallTimeout { 60'000 };

    QByteArray method = QByteArrayLiteral("GET");
    QUrl url;
    HttpHeaders headers;

    // The body: these bytes, or the file at bodyFile, read while it is sent
    // (never all of it into memory), with its size as the Content-Length.
    QByteArray body;
    QString bodyFile;

    // Where the body of a successful answer (2xx) goes: a hidden file beside
    // this path, given its place once the whole body is there. Empty keeps
    // the body in memory. The body of any other answer stays in memory and
    // leaves the file as it was.
    QString responseFile;
    // An answer kept in memory that grows beyond this fails the request.
    qint64 maximumBodyBytes = kDefaultMaximumBodyBytes;

    // The whole exchange may last this long; zero for no limit.
    std::chrono::milliseconds timeout { 0 };
    // No byte sent or received for this long ends the exchange; zero for no limit.
    std::chrono::milliseconds stallTimeout = kDefaultStallTimeout;

    HttpRedirects redirects = HttpRedirects::NoLessSafe;
    int maximumRedirects = 10;

    static HttpClientRequest get(const QUrl &url);
    // A POST of the bytes as a body of the content type ("application/json").
    static HttpClientRequest post(const QUrl &url, const QByteArray &body, const QByteArray &contentType);
};

} // namespace platform
