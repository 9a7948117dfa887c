/*
 * Fills in requests for GET and POST: get() leaves the method at the default of HttpClientRequest,
 * while post() names its method and sets the Content-Type that describes the body.
 */
#include "platform/network/HttpClientRequest.h"

namespace platform {

HttpClientRequest HttpClientRequest::get(const QUrl &url)
{
    HttpClientRequest request;
    request.url = url;
    return request;
}

HttpClientRequest HttpClientRequest::post(const QUrl &url, const QByteArray &body, const QByteArray &contentType)
{
    HttpClientRequest request;
    request.method = QByteArrayLiteral("POST");
    request.url = url;
    request.body = body;
    request.headers.set(QByteArrayLiteral("Content-Type"), contentType);
    return request;
}

} // namespace platform
