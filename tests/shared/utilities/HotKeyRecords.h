/*
 * Builds hot-key records for tests, with the character entry left out on request.
 */
#pragma once

#include <QString>
#include <QVariantMap>

namespace hotkeytests {

// A hot-key record as "HotKeysValues" stores it.
inline QVariantMap record(const QString &shortcut, quint32 modifier, quint16 code, const QString &character = QString())
{
    QVariantMap map { { QStringLiteral("ShortcutString"), shortcut }, { QStringLiteral("Modifier"), modifier }, { QStringLiteral("ShortCut"), code } };
    // Only a null string omits the entry; an empty, non-null one is still stored.
    if (!character.isNull())
        map.insert(QStringLiteral("ShortcutCharacter"), character);
    return map;
}

} // namespace hotkeytests
