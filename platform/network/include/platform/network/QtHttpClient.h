#pragma once

#include "platform/network/HttpClient.h"

namespace platform {

class Clock;

// The HTTP client over Qt Network: one QNetworkAccessManager for each thread
// that sends (a manager serves the thread it was made on), HTTP/1.1 and
// HTTP/2 over TLS with the system's trusted certificates, the proxies the
// environment (http_proxy, https_proxy, no_proxy) and the desktop's settings
// name, looked up for each request. A body of kLargeBodyBytes or more, sent
// directly and with its redirects as the answer, goes out through libcurl
// instead, on a thread of the transfer's own (the same exchange, twice as fast).
class QtHttpClient : public HttpClient
{
public:
    static constexpr qint64 kLargeBodyBytes = 1024 * 1024;

    // Timeouts follow the clock.
    explicit QtHttpClient(Clock &clock);
    QtHttpClient();

    QString name() const override { return QStringLiteral("qt"); }
    HttpTransfer *send(HttpClientRequest request, QObject *owner) override;

private:
    Clock &mClock;
};

} // namespace platform
