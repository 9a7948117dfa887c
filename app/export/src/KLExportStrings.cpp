/*
 * Looks up texts in the main bundle's "Export" table.
 */
#include "KLExportStrings.h"

#include "platform/foundation/Bundle.h"

QString exportString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Export"));
}
