#pragma once

#include <QByteArray>
#include <QHash>

namespace platform {

// One HTTP request as the server read it. Header names are kept in lower case.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;
    QHash<QByteArray, QByteArray> headers;
    QByteArray body;

    // The value of a header (any case of the name); empty when absent.
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    bool hasHeader(const QByteArray &name) const { return headers.contains(name.toLower()); }
};

} // namespace platform
