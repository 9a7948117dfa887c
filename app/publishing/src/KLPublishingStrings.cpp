/*
 * Looks texts up in the "Publishing" table of the main bundle.
 */
#include "KLPublishingStrings.h"

#include "platform/foundation/Bundle.h"

QString publishingString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Publishing"));
}
