#pragma once

#include "platform/foundation/PropertyList.h"

#include <QFileInfo>
#include <QVariantMap>
#include <optional>

// The dictionary of the property list file at the path; nothing for a missing
// or unreadable file or one that holds no dictionary (unreadable lists read as
// missing).
inline std::optional<QVariantMap> readDictionary(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const platform::Result<QVariant> list = platform::PropertyList::readFile(path);
    if (!list || platform::PropertyList::kindOf(*list) != platform::PropertyList::Kind::Dictionary)
        return std::nullopt;
    return list->toMap();
}
