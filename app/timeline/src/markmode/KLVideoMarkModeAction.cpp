/*
 * Announces the begin or end of a mark session through the default notification centre; both carry
 * the action kind, while the default range and context objects, each in a one-element list, go
 * with a begin when set.
 */
#include "app/timeline/markmode/KLVideoMarkModeAction.h"

#include "app/timeline/markmode/KLMarkModeNotifications.h"

#include "shared/movie/KLTimelineObject.h"

#include "platform/foundation/NotificationCenter.h"

void KLVideoMarkModeAction::post(bool begin, unsigned kind) const
{
    QVariantMap info { { kKLMarkModeSessionAction, kind } };
    if (begin && mDefaultMarkObject)
        info.insert(kKLMarkModeSessionDefaultRangeObject, QVariant::fromValue(KLTimelineObjectList { mDefaultMarkObject }));
    if (begin && mContextObject)
        info.insert(kKLMarkModeSessionContextObject, QVariant::fromValue(KLTimelineObjectList { mContextObject }));
    platform::NotificationCenter::defaultCenter().post(
        begin ? kKLMarkModeSessionBeginTriggerNotification : kKLMarkModeSessionEndTriggerNotification, nullptr, info);
}
