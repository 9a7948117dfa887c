#pragma once

#include <QString>
#include <QVariantMap>

// Where the program's usage events go: to every statistics service
// registered under kAnalyticsService (shared/appservices' KLAnalyticsSink),
// but only in a build made with usage statistics and only while the user
// consents ("AnalyticsServiceOptState"). Otherwise an event goes nowhere.
// Events never carry what names the user.
class KLAnalyticsManager
{
public:
    // The program's manager, with the build's switch.
    static KLAnalyticsManager &sharedAnalyticsManager();
    // The build switch: off unless the build was configured with
    // PIXMOSA_ANALYTICS_ENABLED.
    static bool isAnalyticsEnabled();

    explicit KLAnalyticsManager(bool analyticsEnabled);

    // Whether events reach the services now.
    bool isPosting() const;
    void postEvent(const QString &name, const QVariantMap &properties = {}) const;

private:
    bool mAnalyticsEnabled;
};
