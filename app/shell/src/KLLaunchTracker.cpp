/*
 * Stores the time of a launch whose type is anything but the same version, as one of the launch
 * triggers.
 */
#include "app/shell/KLLaunchTracker.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLaunchType.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLLaunchTracker, "KLLaunchTracker");

void KLLaunchTracker::didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion)
{
    recordLaunch(KLAppStatus::appStatus().launchType(), QDateTime::currentDateTimeUtc());
    completion();
}

void KLLaunchTracker::recordLaunch(quint64 launchType, const QDateTime &now)
{
    // Keeps the stored time through ordinary launches; an update or fresh installation overwrites
    // it.
    if (launchType == KLLaunchType::SameVersion)
        return;
    KLUserDefaults::setObject(now, kFirstLaunchedOnKey);
    KLUserDefaults::synchronize();
}
