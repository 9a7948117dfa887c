/*
 * Looks menu texts up in the main bundle's "Menus" table.
 */
#include "KLMenusStrings.h"

#include "platform/foundation/Bundle.h"

QString localizedMenuString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Menus"));
}
