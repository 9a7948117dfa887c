/*
 * Looks up capture texts in their string table and fills in the arguments through the platform's
 * formatter.
 */
#include "KLCaptureStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedCaptureString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Capture"));
}

QString formattedCaptureString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedCaptureString(key), arguments);
}
