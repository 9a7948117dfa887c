#include "app/defaults/KLPreferenceDataPrivacyController.h"

#include "shared/analytics/GDPRServices.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct Consent
{
    bool analytics;
    bool notification;
};

// A service of a consent list, as the analytics manager is one.
class ConsentMember : public KLService, public GDPRServices
{
public:
    void optIn() override { calls.append(QStringLiteral("in")); }
    void optOut() override { calls.append(QStringLiteral("out")); }
    QStringList calls;
};

class KLPreferenceDataPrivacyControllerTest : public ::testing::Test
{
protected:
    void store(Consent consent)
    {
        KLUserDefaults::setAnalyticsServiceOptState(consent.analytics);
        KLUserDefaults::setNotificationServiceOptState(consent.notification);
    }
    KLPreferenceDataPrivacyController pane { [this](const KLAlertRequest &request) {
                                                questions.append(request);
                                                return answer;
                                            },
                                             nullptr };
    QList<KLAlertRequest> questions;
    bool answer = true;
};

TEST_F(KLPreferenceDataPrivacyControllerTest, ThePagesOfferOnlyTheChangesTheStoredConsentAllows)
{
    struct Case
    {
        Consent stored;
        bool optInOffered, optOutOffered;
        bool optInAnalyticsRow, optInNotificationRow, optOutAnalyticsRow, optOutNotificationRow;
    };
    const QList<Case> cases = {
        { { true, true }, false, true, false, false, true, true },
        { { false, false }, true, false, true, true, false, false },
        { { false, true }, true, true, true, false, false, true },
    };
    for (const Case &c : cases) {
        store(c.stored);
        pane.gotToManagePrivacy();
        EXPECT_EQ(pane.currentPage(), pane.managePrivacyPage());
        EXPECT_EQ(pane.optInButton()->isEnabled(), c.optInOffered);
        EXPECT_EQ(pane.optOutButton()->isEnabled(), c.optOutOffered);
        pane.gotToOptInScreen();
        EXPECT_EQ(pane.analyticsCheckBox(true)->parentWidget()->isVisibleTo(pane.optInPage()), c.optInAnalyticsRow);
        EXPECT_EQ(pane.notificationCheckBox(true)->parentWidget()->isVisibleTo(pane.optInPage()),
                  c.optInNotificationRow);
        pane.gotToOptOutScreen();
        EXPECT_EQ(pane.analyticsCheckBox(false)->parentWidget()->isVisibleTo(pane.optOutPage()), c.optOutAnalyticsRow);
        EXPECT_EQ(pane.notificationCheckBox(false)->parentWidget()->isVisibleTo(pane.optOutPage()),
                  c.optOutNotificationRow);
    }
}

TEST_F(KLPreferenceDataPrivacyControllerTest, OptingOutOfStatisticsStoresOnlyTheCheckedServiceAfterTheConfirmation)
{
    store({ true, true });
    auto statistics = std::make_shared<ConsentMember>();
    auto notifications = std::make_shared<ConsentMember>();
    KLAppServices::appServices().registerAnalyticsService(statistics, kAnalyticsService);
    KLAppServices::appServices().registerNotificationService(notifications, kNotificationService);
    pane.gotToOptOutScreen();
    EXPECT_FALSE(pane.serviceButton(false)->isEnabled());
    pane.analyticsCheckBox(false)->click();
    EXPECT_TRUE(pane.serviceButton(false)->isEnabled());

    answer = false;
    pane.serviceButton(false)->click();
    EXPECT_TRUE(KLUserDefaults::isAnalyticsServiceOptSate()) << "a cancelled confirmation changes nothing";
    EXPECT_EQ(pane.currentPage(), pane.optOutPage());

    answer = true;
    pane.serviceButton(false)->click();
    EXPECT_FALSE(KLUserDefaults::isAnalyticsServiceOptSate());
    EXPECT_TRUE(KLUserDefaults::isNotificationServiceOptSate());
    EXPECT_EQ(pane.currentPage(), pane.homePage());
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[1].defaultButton, QStringLiteral("Opt Out"));

    pane.gotToOptInScreen();
    pane.analyticsCheckBox(true)->click();
    pane.serviceButton(true)->click();
    EXPECT_TRUE(KLUserDefaults::isAnalyticsServiceOptSate());
    // The services of the list are switched with the flag; the others are left alone.
    EXPECT_EQ(statistics->calls, (QStringList { QStringLiteral("out"), QStringLiteral("in") }));
    EXPECT_TRUE(notifications->calls.isEmpty());
    KLAppServices::appServices().unregisterAnalyticsService(statistics, kAnalyticsService);
    KLAppServices::appServices().unregisterNotificationService(notifications, kNotificationService);
}

TEST_F(KLPreferenceDataPrivacyControllerTest, ComingBackToAServicePageStartsWithNothingChecked)
{
    store({ true, true });
    pane.gotToOptOutScreen();
    pane.notificationCheckBox(false)->click();
    pane.gotToManagePrivacy();
    pane.gotToOptOutScreen();
    EXPECT_FALSE(pane.analyticsCheckBox(false)->isChecked());
    EXPECT_FALSE(pane.notificationCheckBox(false)->isChecked());
    EXPECT_FALSE(pane.serviceButton(false)->isEnabled());
}

} // namespace
