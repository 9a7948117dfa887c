#include "KLImportStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString formattedImportString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Import")),
                                  arguments);
}
