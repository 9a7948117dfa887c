#pragma once

#include "platform/foundation/Bundle.h"

#include <QString>

// The text of the key in the library's string table.
inline QString libraryText(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Library"));
}

inline QString libraryText(const char *key)
{
    return libraryText(QString::fromLatin1(key));
}
