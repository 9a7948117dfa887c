/*
 * Reads texts from the main bundle's "Organize" table; the formatted variant looks the key up
 * first, then fills in the arguments.
 */
#include "KLOrganizeStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedOrganizeString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Organize"));
}

QString formattedOrganizeString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedOrganizeString(key), arguments);
}
