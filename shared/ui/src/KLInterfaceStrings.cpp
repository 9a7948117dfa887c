/*
 * Looks up interface texts in the main bundle, from the "Interface" table or, in localizedDefault,
 * without naming a table. localizedFormat translates the key first and fills in the arguments
 * afterwards, so the translated text is the format.
 */
#include "shared/ui/KLInterfaceStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

#include <QStringList>
#include <QVariantList>

QString KLInterfaceStrings::localized(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Interface"));
}

QString KLInterfaceStrings::localizedFormat(const QString &key, const QStringList &arguments)
{
    QVariantList values;
    for (const QString &argument : arguments)
        values.append(argument);
    return platform::formatString(localized(key), values);
}

QString KLInterfaceStrings::localizedDefault(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key);
}
