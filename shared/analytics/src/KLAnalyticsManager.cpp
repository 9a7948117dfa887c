/*
 * Forwards named events to KLAnalyticsSink while both the build setting and the user's stored opt
 * state allow it, and drops them otherwise.
 */
#include "shared/analytics/KLAnalyticsManager.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/defaults/KLUserDefaults.h"

KLAnalyticsManager &KLAnalyticsManager::sharedAnalyticsManager()
{
    static KLAnalyticsManager manager(isAnalyticsEnabled());
    return manager;
}

bool KLAnalyticsManager::isAnalyticsEnabled()
{
    return PIXMOSA_ANALYTICS_ENABLED != 0;
}

KLAnalyticsManager::KLAnalyticsManager(bool analyticsEnabled) : mAnalyticsEnabled(analyticsEnabled)
{
}

bool KLAnalyticsManager::isPosting() const
{
    // The build setting is fixed at construction, whereas the opt state is read anew for each
    // event.
    return mAnalyticsEnabled && KLUserDefaults::isAnalyticsServiceOptSate();
}

void KLAnalyticsManager::postEvent(const QString &name, const QVariantMap &properties) const
{
    if (isPosting())
        KLAnalyticsSink::post(name, properties);
}
