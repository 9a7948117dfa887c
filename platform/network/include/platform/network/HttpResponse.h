#pragma once

#include "platform/network/HttpHeaders.h"

#include <QByteArray>
#include <QVariantMap>

namespace platform {

// The answer to a request. The server adds the length and closes the connection after it.
struct HttpResponse
{
    int status = 200;
    QByteArray contentType = QByteArrayLiteral("application/json");
    QByteArray body;
    // Fields sent besides the type and the length ("Location" of a redirect).
    HttpHeaders headers;
    // The connection is cut instead of answered (tests play a network failure).
    bool dropConnection = false;

    // A JSON object as the body.
    static HttpResponse json(int status, const QVariantMap &object);
    // {"error": reason} with the status.
    static HttpResponse error(int status, const QString &reason);

    // The whole response on the wire.
    QByteArray serialized() const;
    static QByteArray reasonPhrase(int status);
};

} // namespace platform
