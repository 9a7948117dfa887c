#include "shared/analytics/KLAnalyticsManager.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include <gtest/gtest.h>

namespace {

class RecordingSink : public KLAnalyticsSink
{
public:
    void postEvent(const QString &name, const QVariantMap &properties) override { events.append({ name, properties }); }
    QList<std::pair<QString, QVariantMap>> events;
};

} // namespace

// An event reaches the statistics services only in a build with statistics
// and with the user's consent.
TEST(KLAnalyticsManager, AnEventGoesOutOnlyWithTheBuildSwitchAndTheUsersConsent)
{
    auto sink = std::make_shared<RecordingSink>();
    KLAppServices::appServices().registerAnalyticsService(sink, kAnalyticsService);
    struct Case
    {
        bool buildSwitch;
        bool consent;
        bool posted;
    };
    for (const Case test : { Case { false, false, false }, Case { false, true, false }, Case { true, false, false },
                             Case { true, true, true } }) {
        SCOPED_TRACE(testing::Message() << "switch " << test.buildSwitch << ", consent " << test.consent);
        sink->events.clear();
        KLUserDefaults::setAnalyticsServiceOptState(test.consent);
        KLAnalyticsManager(test.buildSwitch).postEvent(QStringLiteral("Export"), { { QStringLiteral("Export Action"), QStringLiteral("Image") } });
        ASSERT_EQ(sink->events.size(), test.posted ? 1 : 0);
        if (test.posted) {
            EXPECT_EQ(sink->events.first().first, QStringLiteral("Export"));
            EXPECT_EQ(sink->events.first().second.value(QStringLiteral("Export Action")), QStringLiteral("Image"));
        }
    }
    KLAppServices::appServices().unregisterAnalyticsService(sink, kAnalyticsService);
}

TEST(KLAnalyticsManager, ThisBuildSendsNothing)
{
    EXPECT_FALSE(KLAnalyticsManager::isAnalyticsEnabled());
    KLUserDefaults::setAnalyticsServiceOptState(true);
    EXPECT_FALSE(KLAnalyticsManager::sharedAnalyticsManager().isPosting());
}
