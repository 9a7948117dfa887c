/*
 * Drives the settings panes of the cloud drive and the file-sharing site as a user would, by
 * clicking boxes and buttons and typing names, and then reads the result back from the account.
 * The accounts are served by a test plug-in, so sign-ins and the site's answers are scripted
 * through the account's own properties. Each test makes its accounts first and loads them into a
 * pane, since the pane acts on the account loaded last. Some results are there as soon as a click
 * returns, while sign-ins need the event loop to run.
 */
#include "app/defaults/KLDropboxPreferenceController.h"
#include "app/defaults/KLGoogleDrivePreferenceController.h"

#include "app/defaults/KLPreferenceShareController.h"
#include "shared/accounts/KLDropboxAccount.h"
#include "shared/accounts/KLGoogleDriveAccount.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/SilentProxy.h"

#include "KLTestSiteAccounts.h"
#include "SitePaneTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Used in two places: as the user default that remembers a verified address, and as the account
// property through which the test plug-in gives the site's answer.
const QString kEmailVerifiedDefault = QStringLiteral("EmailVerified");

// The cloud drive's and the file-sharing site's panes over accounts the test plug-in serves.
class KLDriveAndDropboxPanesTest : public ::testing::Test
{
protected:
    // Counting up gives each account of a test its own id, so that two accounts loaded one after
    // the other are never taken for the same one.
    template<typename Account>
    std::shared_ptr<Account> account(const QVariantMap &extra = {})
    {
        return makeTestSiteAccount<Account>(host, QString::number(++accounts), extra);
    }

    preferencestest::SitePaneEnvironment environment;
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    // Declared before the panes, which hold a pointer to it, so that it is destroyed after them.
    // It agrees to whatever it is asked.
    KLPreferenceShareController share { [](const KLAlertRequest &) { return true; }, nullptr };
    KLGoogleDrivePreferenceController drivePane { preferencestest::siteFacts(kGoogleDriveSiteId), &share };
    KLDropboxPreferenceController dropboxPane { preferencestest::siteFacts(kDropboxSiteID), &share };
    int accounts = 0;
};

} // namespace

TEST_F(KLDriveAndDropboxPanesTest, ANewAccountShowsTheSitesDefaultsAndStoresThem)
{
    // The links column is the expected value of both link settings: 1 for the drive, 0 for the
    // file-sharing site. The accounts are made without these settings, so what is read back was
    // stored by loadAccount.
    const struct
    {
        const char *name;
        KLEvernotePreferenceController *pane;
        std::shared_ptr<KLAccount> account;
        QString defaultName;
        int links;
    } cases[] = {
        { "drive", &drivePane, account<KLGoogleDriveAccount>(), QStringLiteral("My Google Drive Account"), 1 },
        { "dropbox", &dropboxPane, account<KLDropboxAccount>(), QStringLiteral("My Dropbox Account"), 0 },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        test.pane->loadAccount(test.account, nullptr);
        EXPECT_EQ(test.account->accountName(), test.defaultName);
        for (const QString &key : { kCopyURLToClipBoard, kOpenURLAfterPublishing })
            EXPECT_EQ(test.account->getPropertyforkey(key).toInt(), test.links) << key.toStdString();
        EXPECT_EQ(test.pane->copyToClipBoardBox()->isChecked(), test.links == 1);
        EXPECT_EQ(test.pane->openURLAfterPublishingBox()->isChecked(), test.links == 1);
    }
}

// The drive's sign-in answers on this computer: no proxy is asked first.
// Behind a proxy that never answers, the notes site's pane is still checking
// when the drive's has signed in.
TEST_F(KLDriveAndDropboxPanesTest, TheDriveSignsInWithoutAskingTheProxy)
{
    // Accepts connections but does not answer, which holds the notes pane in its proxy check for
    // as long as this test needs.
    SilentProxy proxy;
    testsupport::ScopedGlobals globals;
    globals.setEnvironment("http_proxy", proxy.url());
    KLEvernotePreferenceController notesPane { preferencestest::siteFacts(kEverNoteSiteid), &share };
    const auto notes = account<KLEvernoteAccount>();
    notesPane.loadAccount(notes, nullptr);
    notesPane.authorizeButton()->click();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return proxy.connections() > 0; }));
    // The check is still open, so the account's own sign-in has not begun.
    EXPECT_FALSE(notes->isAuthInProgress());

    // The count before the drive's sign-in. If it is unchanged afterwards, the drive's pane did
    // not contact the proxy.
    const qsizetype checks = proxy.connections();
    const auto drive = account<KLGoogleDriveAccount>();
    drivePane.loadAccount(drive, nullptr);
    drivePane.authorizeButton()->click();
    // Both conditions are awaited, because the account being validated does not by itself mean
    // that the pane has finished updating its button.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return drive->isValidated() && drivePane.authorizeButton()->isEnabled(); }));
    EXPECT_EQ(drivePane.authorizeButton()->text(), QStringLiteral("Sign Out"));
    EXPECT_EQ(proxy.connections(), checks);
    // The notes pane is still waiting for the proxy, so its account is unloaded before the local
    // objects go away.
    notesPane.unloadAccount(true);
}

// Either link box, turned on, is kept only from a verified address; what
// the site says (through its plug-in) and the user's answer decide.
TEST_F(KLDriveAndDropboxPanesTest, TurningALinkBoxOnAsksForAVerifiedAddress)
{
    // Each row gives the state before the click, the scripted answers and the expected outcome. In
    // "not verified, OK" the box stays on but the address is still not remembered as verified, so
    // agreeing once does not silence later questions. In the last row no question is asked and the
    // box stays on.
    const struct
    {
        const char *name;
        bool verifiedBefore;
        // Without a value the property is left out of the account, so the plug-in has nothing to
        // report. That is a different case from false.
        std::optional<bool> siteSays;
        // The index of the button chosen in the alert: 0 is OK, 1 is Cancel.
        QList<int> answers;
        bool asked;
        bool on;
        bool verifiedAfter;
    } cases[] = {
        { "remembered as verified", true, false, {}, false, true, true },
        { "the site says verified", false, true, {}, false, true, true },
        { "not verified, OK", false, false, { 0 }, true, true, false },
        { "not verified, Cancel", false, false, { 1 }, true, false, false },
        // The state is stored even where no plug-in can tell.
        { "the site cannot tell", false, std::nullopt, {}, false, true, false },
    };
    const auto alerts = testsupport::AlertRecorder::install();
    for (const auto &test : cases) {
        for (const QString &key : { kCopyURLToClipBoard, kOpenURLAfterPublishing }) {
            SCOPED_TRACE(std::string(test.name) + ", " + key.toStdString());
            // Cleared in every pass, because the row in which the site says verified leaves the
            // default set, and the next pass would then ask nothing.
            KLUserDefaults::removeObjectForKey(kEmailVerifiedDefault);
            if (test.verifiedBefore)
                KLUserDefaults::setBool(true, kEmailVerifiedDefault);
            // Both links start as a stored 0, so the click below turns the box on, not off.
            QVariantMap info { { kCopyURLToClipBoard, 0 }, { kOpenURLAfterPublishing, 0 } };
            if (test.siteSays)
                info.insert(kEmailVerifiedDefault, *test.siteSays);
            const auto shown = account<KLDropboxAccount>(info);
            dropboxPane.loadAccount(shown, nullptr);
            QCheckBox *box = key == kCopyURLToClipBoard ? dropboxPane.copyToClipBoardBox() : dropboxPane.openURLAfterPublishingBox();
            alerts->alerts.clear();
            alerts->answers = test.answers;
            box->click();
            // No events are processed between the click and these checks: the question, the box
            // and the stored values must be settled when click() returns.
            EXPECT_EQ(alerts->alerts.size(), test.asked ? 1 : 0);
            EXPECT_EQ(box->isChecked(), test.on);
            EXPECT_EQ(shown->getPropertyforkey(key).toInt(), test.on ? 1 : 0);
            EXPECT_EQ(KLUserDefaults::boolForKey(kEmailVerifiedDefault), test.verifiedAfter);
            // Turning it off asks nothing.
            alerts->alerts.clear();
            // After Cancel the box is already off, and another click would turn it on and ask
            // again.
            if (test.on)
                box->click();
            EXPECT_TRUE(alerts->alerts.isEmpty());
            EXPECT_EQ(shown->getPropertyforkey(key).toInt(), 0);
        }
    }
    // User defaults outlast the fixture's accounts, so the value of the last pass is removed here.
    KLUserDefaults::removeObjectForKey(kEmailVerifiedDefault);
}

// The drive's account takes a name once the user has finished typing it; an
// empty one is the site's default name, and the field stays empty.
TEST_F(KLDriveAndDropboxPanesTest, TheDrivesNameIsTakenWhenEditingEnds)
{
    const auto shown = account<KLGoogleDriveAccount>({ { kAccountName, QStringLiteral("Drive") } });
    drivePane.loadAccount(shown, nullptr);
    QLineEdit *field = drivePane.accountNameField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Drive"));
    // With the old name selected, the typed text replaces it instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Trip photos"));
    EXPECT_EQ(shown->accountName(), QStringLiteral("Drive")) << "nothing while typing";
    // Return makes the line edit report the end of editing, which is when the pane hands the name
    // to the account.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(shown->accountName(), QStringLiteral("Trip photos"));

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // The field is empty by now, but the account keeps the earlier name until editing ends.
    EXPECT_EQ(shown->accountName(), QStringLiteral("Trip photos"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(shown->accountName(), QStringLiteral("My Google Drive Account"));
    EXPECT_TRUE(field->text().isEmpty());
}
