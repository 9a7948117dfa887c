/*
 * Looks texts up by key; the formatted variant translates the key first and then puts the
 * arguments into the translated text.
 */
#include "KLMainWindowStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedMainWindowString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("MainWindow"));
}

QString formattedMainWindowString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedMainWindowString(key), arguments);
}
