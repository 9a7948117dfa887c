/*
 * Looks the top bar's texts up in the main bundle; the formatted variant fills its arguments into
 * the looked-up text.
 */
#include "KLTopBarStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedTopBarString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("TopBar"));
}

QString formattedTopBarString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedTopBarString(key), arguments);
}
