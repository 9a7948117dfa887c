/*
 * Keeps header fields in a list and compares their names without regard to case.
 */
#include "platform/network/HttpHeaders.h"

namespace platform {

namespace {
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

void HttpHeaders::set(const QByteArray &name, const QByteArray &value)
{
    // Setting “accept” also removes “Accept”, however often it was there.
    mFields.removeIf([&name](const Field &field) { return sameName(field.first, name); });
    append(name, value);
}

QByteArray HttpHeaders::value(const QByteArray &name) const
{
    for (const Field &field : mFields) {
        if (sameName(field.first, name))
            return field.second;
    }
    // A missing field and one with an empty value look alike here; contains() tells them apart.
    return {};
}

bool HttpHeaders::contains(const QByteArray &name) const
{
    return std::any_of(mFields.cbegin(), mFields.cend(), [&name](const Field &field) { return sameName(field.first, name); });
}

} // namespace platform
