/*
 * Builds the server's answers and writes them out as HTTP/1.1 bytes. error() wraps a reason in a
 * small JSON object through json(), and serialized() puts the status line, the header lines and
 * the body together. Each answer announces that the connection closes after it.
 */
#include "platform/network/HttpResponse.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

HttpResponse HttpResponse::json(int status, const QVariantMap &object)
{
    HttpResponse response;
    response.status = status;
    // The object is written without spaces or line breaks. error(404, “gone”) thus has the body
    // {"error":"gone"}, and the content type stays at the default of HttpResponse.
    response.body = QJsonDocument(QJsonObject::fromVariantMap(object)).toJson(QJsonDocument::Compact);
    return response;
}

HttpResponse HttpResponse::error(int status, const QString &reason)
{
    return json(status, { { QStringLiteral("error"), reason } });
}

QByteArray HttpResponse::reasonPhrase(int status)
{
    switch (status) {
    case 200: return QByteArrayLiteral("OK");
    case 202: return QByteArrayLiteral("Accepted");
    case 301: return QByteArrayLiteral("Moved Permanently");
    case 302: return QByteArrayLiteral("Found");
    case 303: return QByteArrayLiteral("See Other");
    case 307: return QByteArrayLiteral("Temporary Redirect");
    case 400: return QByteArrayLiteral("Bad Request");
    case 403: return QByteArrayLiteral("Forbidden");
    case 404: return QByteArrayLiteral("Not Found");
    case 405: return QByteArrayLiteral("Method Not Allowed");
    case 408: return QByteArrayLiteral("Request Timeout");
    case 409: return QByteArrayLiteral("Conflict");
    case 411: return QByteArrayLiteral("Length Required");
    case 413: return QByteArrayLiteral("Content Too Large");
    case 415: return QByteArrayLiteral("Unsupported Media Type");
    case 422: return QByteArrayLiteral("Unprocessable Content");
    case 431: return QByteArrayLiteral("Request Header Fields Too Large");
    case 501: return QByteArrayLiteral("Not Implemented");
    case 503: return QByteArrayLiteral("Service Unavailable");
    // A status missing from the table still gets a phrase, so the status line keeps its three
    // parts: 418 goes out as “HTTP/1.1 418 Status”.
    default: return QByteArrayLiteral("Status");
    }
}

QByteArray HttpResponse::serialized() const
{
    QByteArray wire = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    wire += "Content-Type: " + contentType + "\r\n";
    // Counted in bytes of the encoded body, not in characters, as the peer reads exactly this many
    // after the head.
    wire += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const HttpHeaders::Field &field : headers.fields())
        wire += field.first + ": " + field.second + "\r\n";
    // The last two line breaks end the head; a field added after this point would be read as body.
    wire += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n";
    return wire + body;
}

} // namespace platform
