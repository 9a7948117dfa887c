#include "KLStatusStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedStatusString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("StatusMenu"));
}

QString formattedStatusString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedStatusString(key), arguments);
}
