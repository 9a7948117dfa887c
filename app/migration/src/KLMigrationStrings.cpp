/*
 * Looks a key up in the main bundle's "Migration" table and fills the format found with the
 * arguments.
 */
#include "KLMigrationStrings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

QString migrationString(const QString &key, const QVariantList &arguments)
{
    return platform::formatString(platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Migration")),
                                  arguments);
}
