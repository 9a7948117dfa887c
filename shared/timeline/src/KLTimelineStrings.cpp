/*
 * Looks up the timeline's texts in the main bundle's string table "Timeline".
 */
#include "KLTimelineStrings.h"

#include "platform/foundation/Bundle.h"

QString timelineString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Timeline"));
}
