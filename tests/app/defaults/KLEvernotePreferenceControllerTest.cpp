/*
 * Exercises the settings pane of the notes site, and the blog site's variant of it, over accounts
 * whose sign-in is answered by a test plug-in. A click on the sign-in button starts work that
 * finishes in the event loop, so the tests wait until the pane is idle before they read the
 * account. Questions and error messages go through the share controller, whose callback collects
 * their text and answers with the fixture's agree flag. The pane also receives results through its
 * request delegate, and the later tests call that directly to deliver a failure at a chosen
 * moment.
 */
#include "app/defaults/KLEvernotePreferenceController.h"
#include "app/defaults/KLTumblrPreferenceController.h"

#include "app/defaults/KLPreferenceShareController.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLEvernoteAccount.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLTumblrAccount.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "testsupport/EventLoopWait.h"

#include "KLTestSiteAnswers.h"
#include "SitePaneTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The panes of the notes and blog sites over accounts the test plug-in serves.
class KLEvernotePreferenceControllerTest : public ::testing::Test
{
protected:
    // The test site's id sends the account to the test plug-in, and the counter keeps ids
    // distinct. The extra values are inserted last, so they win over the two set here when the
    // keys are equal.
    template<typename Account = KLEvernoteAccount>
    std::shared_ptr<Account> account(const QVariantMap &extra = {})
    {
        auto made = std::make_shared<Account>(&host);
        QVariantMap info { { kPublishSiteIdKey, kTestSiteId }, { kAccountIdKey, QString::number(++accounts) } };
        info.insert(extra);
        made->initializeAccountInfo(info);
        return made;
    }
    // True when no sign-in is running in the pane. The view is never shown in these tests, so
    // isVisible() would be false even during a sign-in; isVisibleTo() asks whether the indicator
    // would show if its view did.
    static bool idle(const KLEvernotePreferenceController &shown)
    {
        return !shown.progressIndicator()->isVisibleTo(shown.view()) && shown.authorizeButton()->isEnabled();
    }

    preferencestest::SitePaneEnvironment environment;
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    QStringList alerts;
    // The answer to the next question: true for its first button.
    bool agree = true;
    // The callback reads agree when a question comes, so a test can change the answer after the
    // pane has been built. It is declared after alerts and agree, which it uses, and before the
    // pane, which points to it.
    KLPreferenceShareController share { [this](const KLAlertRequest &alert) {
                                           alerts.append(alert.informativeText.isEmpty() ? alert.messageText : alert.informativeText);
                                           return agree;
                                       },
                                        nullptr };
    KLEvernotePreferenceController pane { preferencestest::siteFacts(kEverNoteSiteid), &share };
    int accounts = 0;
};

} // namespace

TEST_F(KLEvernotePreferenceControllerTest, ANewAccountShowsTheSitesDefaultsAndStoresThem)
{
    KLTumblrPreferenceController blogPane { preferencestest::siteFacts(kTumblrSiteId), &share };
    // The two panes differ in their defaults: the notes pane starts with both links off and has a
    // name field, the blog pane starts with both on and has none. The accounts carry no stored
    // settings, so the values read back come from loadAccount.
    const struct
    {
        const char *name;
        KLEvernotePreferenceController *pane;
        std::shared_ptr<KLAccount> account;
        QString defaultName;
        bool hasNameField;
        int copies;
        int opens;
    } cases[] = {
        { "notes", &pane, account(), QStringLiteral("My Evernote Account"), true, 0, 0 },
        { "blog", &blogPane, account<KLTumblrAccount>(), QStringLiteral("My Tumblr Account"), false, 1, 1 },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        test.pane->loadAccount(test.account, nullptr);
        EXPECT_EQ(test.account->accountName(), test.defaultName);
        EXPECT_EQ(test.pane->accountNameField() != nullptr, test.hasNameField);
        EXPECT_EQ(test.account->getPropertyforkey(kCopyURLToClipBoard).toInt(), test.copies);
        EXPECT_EQ(test.account->getPropertyforkey(kOpenURLAfterPublishing).toInt(), test.opens);
        EXPECT_EQ(test.pane->copyToClipBoardBox()->isChecked(), test.copies == 1);
        EXPECT_EQ(test.pane->openURLAfterPublishingBox()->isChecked(), test.opens == 1);
        EXPECT_EQ(test.pane->authorizeButton()->text(), QStringLiteral("Sign In"));
    }

    // Stored settings are shown as they are.
    const auto stored = account({ { kCopyURLToClipBoard, 1 }, { kOpenURLAfterPublishing, 1 }, { kAccountName, QStringLiteral("Notes") } });
    // Both links are stored as 1, the opposite of this pane's defaults, so checked boxes prove
    // that loading did not overwrite them.
    pane.loadAccount(stored, nullptr);
    EXPECT_TRUE(pane.copyToClipBoardBox()->isChecked());
    EXPECT_TRUE(pane.openURLAfterPublishingBox()->isChecked());
    EXPECT_EQ(pane.accountNameField()->text(), QStringLiteral("Notes"));
}

TEST_F(KLEvernotePreferenceControllerTest, TheNameIsStoredAsTypedAndAnEmptyOneIsTheDefault)
{
    const auto shown = account({ { kAccountName, QStringLiteral("Notes") } });
    pane.loadAccount(shown, nullptr);
    pane.accountNameField()->clear();
    pane.accountNameField()->setFocus();
    QTest::keyClicks(pane.accountNameField(), QStringLiteral("Work"));
    // No Return or change of focus comes before this check, so the name must have been stored by
    // the typing itself.
    EXPECT_EQ(shown->accountName(), QStringLiteral("Work")) << "stored at every change";
    pane.accountNameField()->clear();
    // Clearing the field from code does not make Qt report the end of editing, so the signal is
    // sent by hand.
    Q_EMIT pane.accountNameField()->editingFinished();
    EXPECT_EQ(shown->accountName(), QStringLiteral("My Evernote Account"));
    // The default name goes to the account only; the field is not filled with it.
    EXPECT_TRUE(pane.accountNameField()->text().isEmpty());
}

TEST_F(KLEvernotePreferenceControllerTest, TurningOnTheCopyBoxAsksWhereTheSiteSaysLinksOpenTheItem)
{
    KLTumblrPreferenceController blogPane { preferencestest::siteFacts(kTumblrSiteId), &share };
    // The blog row would answer no, yet its box is expected to stay on. That shows that the
    // question was not asked, and not merely that it was agreed to.
    const struct
    {
        const char *name;
        KLEvernotePreferenceController *pane;
        bool agree;
        int asked;
        bool on;
    } cases[] = {
        { "notes, agreed", &pane, true, 1, true },
        { "notes, cancelled", &pane, false, 1, false },
        { "blog, never asked", &blogPane, false, 0, true },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        alerts.clear();
        agree = test.agree;
        // The blog pane gets the same type of account as the notes pane, so the difference in
        // asking comes from the pane and not from the account.
        const auto shown = account({ { kCopyURLToClipBoard, 0 } });
        test.pane->loadAccount(shown, nullptr);
        test.pane->copyToClipBoardBox()->click();
        EXPECT_EQ(alerts.size(), test.asked);
        EXPECT_EQ(test.pane->copyToClipBoardBox()->isChecked(), test.on);
        EXPECT_EQ(shown->getPropertyforkey(kCopyURLToClipBoard).toInt(), test.on ? 1 : 0);
        // Turning it off asks nothing.
        alerts.clear();
        // A cancelled box is off already; clicking it would turn it on again.
        if (test.on)
            test.pane->copyToClipBoardBox()->click();
        EXPECT_TRUE(alerts.isEmpty());
        EXPECT_EQ(shown->getPropertyforkey(kCopyURLToClipBoard).toInt(), 0);
    }
}

TEST_F(KLEvernotePreferenceControllerTest, SignInThroughThePluginAndSignOutForgetsTheList)
{
    const auto shown = account({ { kUserPassword, QStringLiteral("old") } });
    pane.loadAccount(shown, nullptr);
    pane.authorizeButton()->click();
    // Checked before any event is processed: the click itself must block a second sign-in and show
    // the progress.
    EXPECT_FALSE(pane.authorizeButton()->isEnabled());
    EXPECT_TRUE(pane.progressIndicator()->isVisibleTo(pane.view()));
    // The account fetches its notebooks after the sign-in.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return shown->isValidated() && idle(pane) && shown->getCategories().size() == 2; }));
    EXPECT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign Out"));
    EXPECT_TRUE(alerts.isEmpty());

    // Signing out needs no event loop. The account is no longer validated and its two notebooks
    // are gone as soon as the click returns.
    pane.authorizeButton()->click();
    EXPECT_FALSE(shown->isValidated());
    EXPECT_TRUE(shown->getCategories().isEmpty());
    EXPECT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign In"));
}

TEST_F(KLEvernotePreferenceControllerTest, AFailedSignInSignsOutAndAlertsUnlessTheUserEndedIt)
{
    // Each answer makes the plug-in fail with that code. Code -2 is told to the user once; -1000
    // and -999 end the sign-in without an alert.
    const struct
    {
        const char *answer;
        int alerts;
    } cases[] = { { "fail:-2", 1 }, { "fail:-1000", 0 }, { "fail:-999", 0 } };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.answer);
        alerts.clear();
        // Starts signed in with an old password, so the checks below can tell that the failure
        // left neither behind.
        const auto shown = account({ { kIsValidated, true }, { kUserPassword, QStringLiteral("old") }, { kTestSiteAnswerKey, QString::fromUtf8(test.answer) } });
        pane.loadAccount(shown, nullptr);
        // A signed-in account is signed out by the button: sign in again.
        pane.authorizeButton()->click();
        // The first click has only signed out, and this one starts the sign-in that fails.
        pane.authorizeButton()->click();
        // Both sides have to finish: the pane shows no progress, and the account has no sign-in
        // under way.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return idle(pane) && !shown->isAuthInProgress(); }));
        EXPECT_EQ(alerts.size(), test.alerts);
        EXPECT_FALSE(shown->isValidated());
        EXPECT_FALSE(shown->getAccountInfo().contains(kUserPassword));
        EXPECT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign In"));
    }
}

// The pane shows one account at a time: a sign-in of the account shown
// before that fails late changes neither account and tells nothing.
TEST_F(KLEvernotePreferenceControllerTest, ALateFailureOfAnAccountLeftBehindIsIgnored)
{
    // With this answer the sign-in stays open, so the account is still busy when the pane moves on
    // to the second one.
    const auto first = account({ { kTestSiteAnswerKey, QStringLiteral("hang") } });
    const auto second = account({ { kIsValidated, true } });
    pane.loadAccount(first, nullptr);
    pane.authorizeButton()->click();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return first->isAuthInProgress(); }));
    pane.loadAccount(second, nullptr);
    // The failure is handed to the pane's delegate directly, with the first account as its sender,
    // while the second is shown. If the pane did not compare the two, it would sign the second
    // account out and alert.
    pane.requestDelegate().lock()->didErrorOccured(platform::Error::make(QStringLiteral("Site"), -2, QStringLiteral("late")), *first);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(second->isValidated());
    EXPECT_EQ(pane.authorizeButton()->text(), QStringLiteral("Sign Out"));

    // Left with unloadAccount, the account's own late word is not taken either.
    pane.loadAccount(first, nullptr);
    // Marked as validated by hand, so that a sign-out caused by the late failure would show in the
    // last check.
    first->updateProperty(kIsValidated, true);
    pane.unloadAccount(false);
    // The sender is the account the pane showed last, but none is loaded now, so the failure must
    // still be dropped.
    pane.requestDelegate().lock()->didErrorOccured(platform::Error::make(QStringLiteral("Site"), -2, QStringLiteral("late")), *first);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(first->isValidated());
}

// A refused proxy check ends the sign-in as the network's failure.
TEST_F(KLEvernotePreferenceControllerTest, ARefusedProxyCheckIsTheNetworksError)
{
    const auto shown = account();
    pane.loadAccount(shown, nullptr);
    // Called directly, without a click on the button first. It must raise one alert and leave the
    // pane ready for another try, with nothing to wait for.
    pane.cancelAuthentication();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(idle(pane));
    EXPECT_FALSE(shown->isAuthInProgress());
}
