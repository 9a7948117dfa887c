#pragma once

#include "platform/foundation/Error.h"

#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The argument list a start request crosses the link as: an id and an
// information dictionary, or null for none.
struct KLRequestArguments
{
    qint64 id = 0;
    std::optional<QVariantMap> information;

    QVariantList toPropertyList() const;
    // record names the request in the error ("A capture request").
    static platform::Result<KLRequestArguments> fromPropertyList(const QString &record, const QVariant &arguments);
};
