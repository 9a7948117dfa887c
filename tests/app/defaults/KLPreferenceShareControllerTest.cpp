/*
 * Runs the share pane against the shared accounts manager: accounts are added by integer site tag,
 * then renamed, selected and removed. The results are read from the list's model, the site menu,
 * the container view, the manager and the stored defaults. The manager outlives each test, so the
 * fixture clears the account keys and has it read again before a pane is built. Confirmation
 * questions go to a callback that records them and returns a fixed answer, except in one test that
 * opens the real message box.
 */
#include "app/defaults/KLPreferenceShareController.h"

#include "PreferencesTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/defaults/KLUserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class KLPreferenceShareControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The secrets stay in memory for the length of a test, and TearDown takes the store away
        // again.
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        for (const QString &key : { KPublishingSiteInfo, kLastAccountKeyCount, kShouldNotListAccounts })
            KLUserDefaults::removeObjectForKey(key);
        // Must come after the keys are removed: the manager is shared, and reading again is what
        // makes it drop the accounts of the test before.
        KLAccountsManager::sharedAccountsManager().readPublishAccounts();
    }
    void TearDown() override { platform::SecretStore::setShared(nullptr); }

    // A pane whose removal questions are answered with answer (and recorded).
    std::unique_ptr<KLPreferenceShareController> pane(bool answer = true)
    {
        // The callback holds the fixture's address to append to questions, so the pane must not
        // outlive the test.
        return std::make_unique<KLPreferenceShareController>(
            [this, answer](const KLAlertRequest &request) {
                questions.append(request);
                return answer;
            },
            nullptr);
    }
    // Starts from no accounts, as after the first opening.
    std::unique_ptr<KLPreferenceShareController> emptyPane()
    {
        // Has to be set before the pane is built, since construction is where the accounts for the
        // sites would be made.
        KLUserDefaults::setBool(true, kShouldNotListAccounts);
        return pane();
    }
    static QStringList rows(const KLPreferenceShareController &share)
    {
        QStringList names;
        // Reads the text as displayed, so an account without a name of its own appears under its
        // site's default name.
        const QAbstractItemModel *model = share.accountsTableView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 0).data().toString());
        return names;
    }
    static int selected(const KLPreferenceShareController &share)
    {
        // Without a current row this gives -1, the row of an invalid index.
        return share.accountsTableView()->currentIndex().row();
    }
    static QAction *siteItem(const KLPreferenceShareController &share, int tag)
    {
        // An action without data reads as 0, so only tags from 1 up identify a site. Gives null
        // when no action carries the tag.
        for (QAction *item : share.siteListMenu()->actions()) {
            if (item->data().toInt() == tag)
                return item;
        }
        return nullptr;
    }

    QList<KLAlertRequest> questions;
};

TEST_F(KLPreferenceShareControllerTest, TheFirstOpeningMakesOneAccountPerSiteAndTheSecondNone)
{
    auto first = pane();
    EXPECT_EQ(rows(*first), QStringList({ "My FTP Server", "My SFTP Server", "My YouTube Account", "My Evernote Account", "My Tumblr Account", "My Dropbox Account", "My Google Drive Account" }))
        << "Flickr keeps no accounts";
    const QAbstractItemModel *model = first->accountsTableView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_FALSE(model->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull()) << row;
    EXPECT_TRUE(KLUserDefaults::boolForKey(kShouldNotListAccounts));
    first.reset();

    // Only the accounts are removed, while kShouldNotListAccounts stays true from the first
    // opening. The second pane therefore starts empty instead of making the seven accounts again.
    KLUserDefaults::removeObjectForKey(KPublishingSiteInfo);
    KLAccountsManager::sharedAccountsManager().readPublishAccounts();
    auto second = pane();
    EXPECT_TRUE(rows(*second).isEmpty());
    EXPECT_FALSE(second->removeAccountButton()->isEnabled());
    EXPECT_NE(second->containerView(), nullptr);
}

TEST_F(KLPreferenceShareControllerTest, ANameShowsUntilClearedThenTheSiteDefaultShowsAgain)
{
    auto share = emptyPane();
    share->addNewAccount(4);
    int renamed = 0;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        kAccountNameChangedNotification, [&](const platform::Notification &) { ++renamed; });
    QAbstractItemModel *model = share->accountsTableView()->model();
    ASSERT_TRUE(model->setData(model->index(0, 0), QStringLiteral("Channel"), Qt::EditRole));
    EXPECT_EQ(rows(*share), QStringList({ "Channel" }));
    // Clearing is a rename as well and posts its own notice, hence the count of two.
    ASSERT_TRUE(model->setData(model->index(0, 0), QString(), Qt::EditRole));
    EXPECT_EQ(rows(*share), QStringList({ "My YouTube Account" }));
    EXPECT_EQ(renamed, 2);
    share->saveChanges();
    // The default name is supplied only for display: what gets saved for a cleared name is the
    // empty string.
    EXPECT_EQ(KLUserDefaults::objectForKey(KPublishingSiteInfo).toList().value(0).toMap().value(kAccountName),
              QVariant(QString()));
}

// The build's plug-ins serve the cloud drive, blog and notes sites; none
// serves the video site or Dropbox.
TEST_F(KLPreferenceShareControllerTest, OneAccountSitesAreOfferedOnlyWhileTheyHaveNoneAndSitesWithoutAPlugInAndFlickrNever)
{
    auto share = emptyPane();
    share->validateSiteMenu();
    const QList<std::pair<int, bool>> offered = { { 1, true }, { 2, true }, { 4, false }, { 5, true }, { 6, true }, { 7, false }, { 13, true } };
    for (const auto &[tag, expected] : offered)
        EXPECT_EQ(siteItem(*share, tag)->isEnabled(), expected) << tag;
    // Tag 3 is hidden altogether, whereas sites that cannot be added at the moment stay visible
    // but disabled.
    EXPECT_FALSE(siteItem(*share, 3)->isVisible());

    // addNewAccount does not ask the menu, so tag 7 gets an account although its item is disabled.
    for (int tag : { 1, 5, 6, 7, 13 })
        share->addNewAccount(tag);
    // The items keep their state until they are validated again. Afterwards 5 and 6 are off,
    // having their one account, while 1 and 13 stay on with an account each.
    share->validateSiteMenu();
    const QList<std::pair<int, bool>> enabled = { { 1, true }, { 2, true }, { 4, false }, { 5, false }, { 6, false }, { 7, false }, { 13, true } };
    for (const auto &[tag, expected] : enabled)
        EXPECT_EQ(siteItem(*share, tag)->isEnabled(), expected) << tag;
}

TEST_F(KLPreferenceShareControllerTest, AddingPostsAnEventWithoutTheAccountName)
{
    preferencestest::RegisteredServices services;
    auto share = emptyPane();
    share->addAccountForSite(1);
    // The first account is given a name like a mail address before the second is added, so a name
    // is at hand that could slip into the event's properties.
    ASSERT_TRUE(share->accountsTableView()->model()->setData(share->accountsTableView()->model()->index(0, 0),
                                                             QStringLiteral("me@example.org"), Qt::EditRole));
    share->addAccountForSite(2);
    ASSERT_EQ(services.usage->events.size(), 2);
    for (const auto &[name, properties] : services.usage->events) {
        EXPECT_EQ(name, kAddShareAccountEvent);
        EXPECT_TRUE(properties.isEmpty());
    }
    EXPECT_EQ(selected(*share), 1) << "the new account is selected";
}

TEST_F(KLPreferenceShareControllerTest, RemovingSelectsTheRowAboveOrTheNewFirstRowOrShowsTheEmptyView)
{
    auto share = emptyPane();
    // Remembered while there are no accounts, to recognise the same view by its address when the
    // last account is gone.
    const QWidget *emptyView = share->containerView();
    for (int tag : { 1, 2, 4 })
        share->addNewAccount(tag);
    EXPECT_NE(share->containerView(), emptyView);

    // The account added last is the selected one, so row 2 of three goes and the selection moves
    // up to row 1.
    share->deleteAccount(); // the last row
    EXPECT_EQ(rows(*share), QStringList({ "My FTP Server", "My SFTP Server" }));
    EXPECT_EQ(selected(*share), 1);

    // Row 0 has no row above it; the account that moves up into row 0 is selected instead.
    share->accountsTableView()->setCurrentIndex(share->accountsTableView()->model()->index(0, 0));
    share->deleteAccount(); // row 0 of two
    EXPECT_EQ(rows(*share), QStringList({ "My SFTP Server" }));
    EXPECT_EQ(selected(*share), 0);

    share->deleteAccount(); // the only one
    EXPECT_TRUE(rows(*share).isEmpty());
    EXPECT_FALSE(share->removeAccountButton()->isEnabled());
    EXPECT_EQ(share->containerView(), emptyView);
    ASSERT_EQ(questions.size(), 3);
    // The question uses the name the list displays, here the default one, as the account was never
    // renamed.
    EXPECT_EQ(questions[0].messageText, QStringLiteral("Remove the account \"My YouTube Account\"?"));
}

TEST_F(KLPreferenceShareControllerTest, ACancelledRemovalKeepsTheAccount)
{
    KLUserDefaults::setBool(true, kShouldNotListAccounts);
    // Built directly, because emptyPane answers yes to the questions; the flag that keeps the list
    // empty is therefore set here.
    auto share = pane(false);
    share->addNewAccount(13);
    share->deleteAccount();
    EXPECT_EQ(rows(*share).size(), 1);
    EXPECT_EQ(KLAccountsManager::sharedAccountsManager().accountInformation().size(), 1u);
}

TEST_F(KLPreferenceShareControllerTest, ReturnInTheRealConfirmationCancels)
{
    KLUserDefaults::setBool(true, kShouldNotListAccounts);
    KLPreferenceShareController share;
    share.addNewAccount(1);
    QString asked;
    // Set up before deleteAccount, which does not return while the message box is open. The timer
    // fires inside the box's own event loop, when the box is the active modal widget, and the
    // captured variables are still alive then.
    QTimer::singleShot(0, [&] {
        auto *alert = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr);
        asked = alert->text();
        // Return presses the default button, so the account survives only if that button is the
        // one that cancels.
        QTest::keyClick(alert, Qt::Key_Return);
    });
    share.deleteAccount();
    EXPECT_EQ(asked, QStringLiteral("Remove the account \"My FTP Server\"?"));
    EXPECT_EQ(rows(share).size(), 1);
}

TEST_F(KLPreferenceShareControllerTest, SwitchingToAnAccountSelectsItsRow)
{
    auto share = emptyPane();
    for (int tag : { 1, 2, 4 })
        share->addNewAccount(tag);
    // The manager keeps the accounts in the order of the rows. Row 2 is selected after the adding,
    // so finding row 1 proves that the switch moved the selection.
    const auto account = KLAccountsManager::sharedAccountsManager().accountInformation()[1];
    share->switchToAccount(*account);
    EXPECT_EQ(selected(*share), 1);
}

} // namespace

// Beside the list, the selected account's site, its name as the list shows
// it and whether it is signed in; another row shows another account.
TEST_F(KLPreferenceShareControllerTest, TheDetailAreaShowsTheSelectedAccount)
{
    auto share = emptyPane();
    for (int tag : { 1, 4 })
        share->addNewAccount(tag);
    // Asks for the container view on each call, so that the labels are those of the account
    // selected at that moment.
    const auto shownTexts = [&] {
        QStringList texts;
        for (const QLabel *label : share->containerView()->findChildren<QLabel *>())
            texts.append(label->text());
        return texts;
    };
    // No row is chosen by hand yet: adding the account with tag 4 last has already selected it.
    QStringList texts = shownTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("YouTube"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("My YouTube Account")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Not signed in")));

    share->accountsTableView()->setCurrentIndex(share->accountsTableView()->model()->index(0, 0));
    texts = shownTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("FTP"))) << texts.join(QLatin1Char('|')).toStdString();
    // The server pane edits the name: the default shows as its placeholder.
    QStringList placeholders;
    for (const QLineEdit *field : share->containerView()->findChildren<QLineEdit *>())
        placeholders.append(field->placeholderText());
    EXPECT_TRUE(placeholders.contains(QStringLiteral("My FTP Server")));
}
