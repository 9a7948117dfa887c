#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

namespace platform {

// The header fields of an HTTP message in the order they were given; names
// are compared in any case, as HTTP does.
class HttpHeaders
{
public:
    using Field = std::pair<QByteArray, QByteArray>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Field> fields) : mFields(fields) {}

    void append(const QByteArray &name, const QByteArray &value) { mFields.append({ name, value }); }
    // Replaces every field of the name with one.
    void set(const QByteArray &name, const QByteArray &value);
    // The value of the first field of the name; empty when there is none.
    QByteArray value(const QByteArray &name) const;
    bool contains(const QByteArray &name) const;

    const QList<Field> &fields() const { return mFields; }
    bool isEmpty() const { return mFields.isEmpty(); }

    bool operator==(const HttpHeaders &) const = default;

private:
    QList<Field> mFields;
};

} // namespace platform
