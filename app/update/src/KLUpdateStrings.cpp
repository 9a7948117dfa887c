/*
 * Looks up the update texts in the bundle's table; formatted texts are translated first and get
 * their arguments afterwards.
 */
#include "KLUpdateStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedUpdateString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("AppUpdate"));
}

QString formattedUpdateString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedUpdateString(key), arguments);
}
