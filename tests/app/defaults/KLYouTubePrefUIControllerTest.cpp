#include "app/defaults/KLYouTubePrefUIController.h"

#include "app/defaults/KLPreferenceShareController.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLYoutubeAccount.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "testsupport/EventLoopWait.h"

#include "KLTestSiteAnswers.h"
#include "SitePaneTestSupport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class KLYouTubePrefUIControllerTest : public ::testing::Test
{
protected:
    std::shared_ptr<KLYoutubeAccount> account(const QVariantMap &extra = {})
    {
        auto made = std::make_shared<KLYoutubeAccount>(&host);
        QVariantMap info { { kPublishSiteIdKey, kTestSiteId }, { kAccountIdKey, QStringLiteral("4") } };
        info.insert(extra);
        made->initializeAccountInfo(info);
        return made;
    }
    bool idle() const { return !pane.progressIndicator()->isVisibleTo(pane.view()) && pane.authorizeButton()->isEnabled(); }

    preferencestest::SitePaneEnvironment environment;
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    QStringList alerts;
    KLPreferenceShareController share { [this](const KLAlertRequest &alert) {
                                           alerts.append(alert.messageText);
                                           return true;
                                       },
                                        nullptr };
    KLYouTubePrefUIController pane { preferencestest::siteFacts(kYouTubeSiteId), &share };
};

} // namespace

TEST_F(KLYouTubePrefUIControllerTest, ANewAccountIsPublicCopiesItsLinkAndKeepsTheDefaultNameOutOfTheField)
{
    const auto shown = account();
    pane.loadAccount(shown, nullptr);
    EXPECT_EQ(pane.privacyButtons()->checkedId(), 1);
    EXPECT_TRUE(pane.copyToClipBoardBox()->isChecked());
    EXPECT_EQ(shown->getPropertyforkey(kAccountPrivacy), 1);
    EXPECT_EQ(shown->getPropertyforkey(kCopyURLToClipBoard), 1);
    EXPECT_EQ(shown->accountName(), QStringLiteral("My YouTube Account"));
    EXPECT_TRUE(pane.accountNameField()->text().isEmpty());
    EXPECT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign In"));

    pane.privacyButtons()->button(0)->click();
    pane.copyToClipBoardBox()->click();
    EXPECT_EQ(shown->getPropertyforkey(kAccountPrivacy), 0);
    EXPECT_EQ(shown->getPropertyforkey(kCopyURLToClipBoard), 0);

    pane.accountNameField()->setText(QStringLiteral("Channel"));
    Q_EMIT pane.accountNameField()->editingFinished();
    EXPECT_EQ(shown->accountName(), QStringLiteral("Channel"));
    pane.accountNameField()->clear();
    Q_EMIT pane.accountNameField()->editingFinished();
    EXPECT_EQ(shown->accountName(), QStringLiteral("My YouTube Account"));
    EXPECT_TRUE(pane.accountNameField()->text().isEmpty());

    // A name given in the list reaches the pane it was posted for only.
    shown->setAccountName(QStringLiteral("Renamed"));
    auto &center = platform::NotificationCenter::defaultCenter();
    center.post(kAccountNameChangedNotification, &share);
    EXPECT_TRUE(pane.accountNameField()->text().isEmpty());
    center.post(kAccountNameChangedNotification, &pane);
    EXPECT_EQ(pane.accountNameField()->text(), QStringLiteral("Renamed"));

    // Stored settings are shown as they are.
    const auto stored = account({ { kAccountPrivacy, 0 }, { kCopyURLToClipBoard, 0 }, { kAccountName, QStringLiteral("Mine") } });
    pane.loadAccount(stored, nullptr);
    EXPECT_EQ(pane.privacyButtons()->checkedId(), 0);
    EXPECT_FALSE(pane.copyToClipBoardBox()->isChecked());
    EXPECT_EQ(pane.accountNameField()->text(), QStringLiteral("Mine"));
}

TEST_F(KLYouTubePrefUIControllerTest, SignInPassesTheProxyCheckAndSignOutIsImmediate)
{
    const auto shown = account();
    pane.loadAccount(shown, nullptr);
    pane.authorizeButton()->click();
    EXPECT_FALSE(pane.authorizeButton()->isEnabled());
    EXPECT_TRUE(pane.progressIndicator()->isVisibleTo(pane.view()));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return shown->isValidated() && idle(); }));
    EXPECT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign Out"));
    EXPECT_TRUE(alerts.isEmpty());

    pane.authorizeButton()->click();
    EXPECT_FALSE(shown->isValidated());
    EXPECT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign In"));
}

TEST_F(KLYouTubePrefUIControllerTest, AFailedSignInAlertsUnlessTheUserEndedIt)
{
    const struct
    {
        const char *answer;
        int alerts;
    } cases[] = { { "fail:-2", 1 }, { "fail:-1000", 0 }, { "fail:-999", 0 } };
    for (const auto &test : cases) {
        alerts.clear();
        const auto shown = account({ { kIsValidated, false }, { kTestSiteAnswerKey, QString::fromUtf8(test.answer) } });
        pane.loadAccount(shown, nullptr);
        pane.authorizeButton()->click();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return idle() && !shown->isBusy(); })) << test.answer;
        EXPECT_EQ(alerts.size(), test.alerts) << test.answer;
        EXPECT_FALSE(shown->isValidated());
        EXPECT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign In"));
    }

    platform::Error refused(QStringLiteral("OAuth"), -1001, { { QStringLiteral("error"), QStringLiteral("access_denied") } });
    EXPECT_TRUE(KLYouTubePrefUIController::isCancelledByUser(refused));
    EXPECT_FALSE(KLYouTubePrefUIController::isCancelledByUser(platform::Error(QStringLiteral("OAuth"), -1001)));
}

TEST_F(KLYouTubePrefUIControllerTest, ASignInTheAccountCannotTakeStopsTheIndicatorWithAnAlert)
{
    // The account still restores its sign-in, and takes no other request.
    const auto busy = account({ { kTestSiteAnswerKey, QStringLiteral("hang") } });
    busy->readSecureData();
    pane.loadAccount(busy, nullptr);
    pane.authorizeButton()->click();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !alerts.isEmpty(); }));
    EXPECT_TRUE(idle());
    EXPECT_TRUE(busy->isBusy()) << "the restore goes on";
}

// Leaving the account, or coming back to the Sharing pane, gives up a
// running sign-in.
TEST_F(KLYouTubePrefUIControllerTest, UnloadingOrResettingDuringASignInStopsItQuietly)
{
    for (const bool unload : { true, false }) {
        const auto shown = account({ { kTestSiteAnswerKey, QStringLiteral("hang") } });
        pane.loadAccount(shown, nullptr);
        pane.authorizeButton()->click();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return shown->isBusy(); })) << unload;
        if (unload)
            pane.unloadAccount(true);
        else
            pane.resetAuthenticationAndProgressButton();
        EXPECT_FALSE(pane.progressIndicator()->isVisibleTo(pane.view())) << unload;
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !shown->isBusy(); })) << unload;
        EXPECT_FALSE(shown->isValidated()) << unload;
        EXPECT_TRUE(alerts.isEmpty()) << unload;
    }
}
