#pragma once

#include "platform/network/HttpClient.h"

namespace platform {

class Clock;

// The HTTP client over Qt Network: one QNetworkAccessManager for each thread
// that sends (a manager serves the thread it was made on), HTTP/1.1 and
// HTTP/2 over TLS with the system's trusted certificates, the proxies the
// environment (http_proxy, https_proxy, no_proxy) and the desktop's settings
// name, looked up for each request.
class QtHttpClient : public HttpClient
{
public:
    // Timeouts follow the clock.
    explicit QtHttpClient(Clock &clock);
    QtHttpClient();

    QString name() const override { return QStringLiteral("qt"); }
    HttpTransfer *send(HttpClientRequest request, QObject *owner) override;

private:
    Clock &mClock;
};

} // namespace platform
