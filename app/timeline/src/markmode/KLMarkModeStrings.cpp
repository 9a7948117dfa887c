/*
 * Looks up mark mode's interface text in the main bundle's "MarkMode" table.
 */
#include "app/timeline/markmode/KLMarkModeStrings.h"

#include "platform/foundation/Bundle.h"

QString markModeString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("MarkMode"));
}
