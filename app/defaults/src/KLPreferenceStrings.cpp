/*
 * Both functions search the main bundle's table at each call; the second then fills the arguments
 * into the text it found.
 */
#include "KLPreferenceStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString localizedPreferenceString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), kPreferenceStringTable);
}

QString formattedPreferenceString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(localizedPreferenceString(key), arguments);
}
