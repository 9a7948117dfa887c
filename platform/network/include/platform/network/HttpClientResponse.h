#pragma once

#include "platform/network/HttpHeaders.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace platform {

// The answer a server gave: any status, errors among them (404 and 500 are
// answers, not failures of the exchange).
struct HttpClientResponse
{
    int status = 0;
    HttpHeaders headers;
    // The body, unless it went to the request's response file.
    QByteArray body;
    // The response file, when the body went there.
    QString bodyFile;
    // Where the answer came from, after the redirects followed.
    QUrl url;

    bool isSuccess() const { return status >= 200 && status < 300; }
};

} // namespace platform
