#include "KLShellStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedShellString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key);
}

QString formattedShellString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedShellString(key), arguments);
}
