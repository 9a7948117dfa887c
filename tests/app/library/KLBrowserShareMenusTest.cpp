// The library's context menu items that send the selected captures on: to a
// program of the send-to lists, by mail, into the send-to folder.
#include "app/library/KLThumbnailViewController.h"

#include "app/publishing/KLSendToAppList.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLSendToService.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"

#include "LibraryTestSupport.h"

#include "testsupport/ArgumentRecorder.h"

#include "platform/ui/ActionItem.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

// The program's send-to commands, as the menus reach them: each call recorded.
class RecordingSendTo : public KLSendToService
{
public:
    // Writes the call as one string, for example "application 0 K" for the key K at index 0, and
    // joins several keys with commas. One list for the three commands lets a test compare calls,
    // arguments and order in a single step.
    void sendToApplicationAtIndex(const QStringList &keys, qsizetype index) override
    {
        calls << QStringLiteral("application %1 %2").arg(index).arg(keys.join(u','));
    }
    void sendToMail(const QStringList &keys) override { calls << QStringLiteral("mail ") + keys.join(u','); }
    void sendToDesktop(const QStringList &keys) override { calls << QStringLiteral("desktop ") + keys.join(u','); }
    // Answers from a plain field, so a test can pretend that a send is under way without starting
    // one.
    bool isSending() const override { return sending; }

    QStringList calls;
    bool sending = false;
};

// The preferences window, as far as the menu opens it.
class RecordingPreferences : public KLPreferenceSession
{
public:
    // Keeps the number of the requested pane, which is all the test needs to see where the
    // Configure item leads.
    void startSessionOnPane(quint64 pane) override { panes << pane; }
    void updateUI() override {}
    void setOverrideSystemDefaultState(qint64, bool) override {}
    bool isSessionRunning() const override { return false; }
    void resumeSession() override {}
    QList<quint64> panes;
};

// Finds an item by its own object name or by that of its submenu, since an entry that opens a
// submenu may carry the name on either. It looks at the top level of the menu only and returns
// null when nothing matches, so callers check the result before they use it.
QAction *itemNamed(const QMenu &menu, const QString &name)
{
    for (QAction *item : menu.actions()) {
        if (item->objectName() == name || (item->menu() && item->menu()->objectName() == name))
            return item;
    }
    return nullptr;
}

// Sets up two captures, a viewer in the send-to list, an installed mail program and a recording
// send-to service, then shows the default collection in a browser. The tests can therefore ask for
// a context menu at once and read the outcome from sendTo.
class KLBrowserShareMenusTest : public testing::Test
{
protected:
    KLBrowserShareMenusTest()
    {
        for (int i = 0; i < 2; ++i)
            keys.append(library.addCapture(QStringLiteral("Shot %1").arg(i))->documentKey());
        // The desktop entry is written before the list is given the program, because the list gets
        // just the name that the entry defines.
        viewer.writeDesktopEntry(QStringLiteral("pixmosa-test-viewer.desktop"), QStringLiteral("Test Viewer"),
                                 QStringLiteral("%F"), { QStringLiteral("image/png") });
        KLImageSendToAppList::sendToAppList()->addApplication(QStringLiteral("Test Viewer"));
        mailer.writeDesktopEntry(QStringLiteral("pixmosa-test-mailer.desktop"), QStringLiteral("Test Mail"),
                                 QStringLiteral("%u"), { QStringLiteral("x-scheme-handler/mailto") });
        // Written again for each test, which matters because the last test stores a mail client
        // that is not installed.
        KLUserDefaults::setInteger(0, QStringLiteral("MailClient"));
        // The last part of this path is what the save item shows, as in “Desktop”.
        KLUserDefaults::setObject(QStringLiteral("/home/someone/Desktop"), QStringLiteral("SendToLocation"));
        KLAppServices::appServices().registerServiceObject(sendTo, kSendToCommandService);
        browser.view()->resize(900, 600);
        browser.loadInputCollection(library.organizer().collectionsManager().defaultCollectionKey());
    }
    // The service registry is shared by the process and would otherwise hold on to this recorder
    // after the fixture has ended, so that later tests would reach it.
    ~KLBrowserShareMenusTest() override { KLAppServices::appServices().unregisterService(kSendToCommandService); }

    librarytests::TestLibrary library;
    QStringList keys;
    testsupport::ArgumentRecorder viewer { QStringLiteral("viewer") };
    testsupport::ArgumentRecorder mailer { QStringLiteral("mailer") };
    std::shared_ptr<RecordingSendTo> sendTo = std::make_shared<RecordingSendTo>();
    // Declared after the library because it is built on the library's organizer; members are
    // destroyed in reverse order, so the browser goes while the organizer still exists.
    KLThumbnailViewController browser { library.organizer() };
};

} // namespace

TEST_F(KLBrowserShareMenusTest, AnImageIsSentToTheListsProgramByMailOrIntoTheSendToFolder)
{
    // The second capture is chosen so that its key in the recorded calls proves that the selection
    // was sent and not simply the first document.
    browser.selectDocuments({ keys[1] });
    QMenu *menu = browser.contextMenuForRow(1);
    ASSERT_TRUE(menu);
    QAction *sendToItem = itemNamed(*menu, QStringLiteral("sendTo"));
    QAction *shareItem = itemNamed(*menu, QStringLiteral("share"));
    QAction *save = itemNamed(*menu, QStringLiteral("saveToLocation"));
    ASSERT_TRUE(sendToItem && shareItem && save);
    EXPECT_EQ(save->text(), QStringLiteral("Save to “Desktop”"));

    // QList::value gives null for a missing entry where an index would run past the end, so an
    // empty submenu ends in the assertion below and not in a crash.
    QAction *viewerItem = sendToItem->menu()->actions().value(0);
    ASSERT_TRUE(viewerItem);
    EXPECT_EQ(viewerItem->text(), QStringLiteral("Test Viewer"));
    QAction *mail = shareItem->menu()->actions().value(0);
    ASSERT_TRUE(mail);
    EXPECT_EQ(platform::ActionItem::action(mail), QStringLiteral("mail:"));
    for (QAction *item : { sendToItem, shareItem, save, mail })
        EXPECT_TRUE(item->isEnabled()) << qPrintable(item->text());

    // The order of these three triggers is the order of the strings expected in sendTo->calls.
    viewerItem->trigger();
    mail->trigger();
    save->trigger();
    // The preferences service is registered just for the Configure item and taken out again right
    // after its trigger, so it does not stay behind for other tests.
    const auto preferences = std::make_shared<RecordingPreferences>();
    KLAppServices::appServices().registerServiceObject(preferences, kPreferenceUISessionService);
    sendToItem->menu()->actions().last()->trigger(); // Configure…
    KLAppServices::appServices().unregisterService(kPreferenceUISessionService);
    EXPECT_EQ(preferences->panes, QList<quint64> { 4 }) << "the export preferences";
    // Index 0 is the viewer's place in the send-to list, so the first string reads "application 0
    // " followed by the key of the second capture.
    EXPECT_EQ(sendTo->calls, QStringList({ QStringLiteral("application 0 ") + keys[1], QStringLiteral("mail ") + keys[1], QStringLiteral("desktop ") + keys[1] }));
}

// Several images take the same items; while a send runs, or without the
// chosen mail program, the items that would start one are off.
TEST_F(KLBrowserShareMenusTest, ItemsFollowTheSelectionAndWhatCanBeSentNow)
{
    // With both captures selected, the menu of row 0 stands for the whole selection, and the items
    // for sending images are still there.
    browser.selectDocuments(keys);
    QMenu *menu = browser.contextMenuForRow(0);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(itemNamed(*menu, QStringLiteral("sendTo")));
    EXPECT_TRUE(itemNamed(*menu, QStringLiteral("saveToLocation")));

    sendTo->sending = true;
    // The menu is asked for again after each change, since the item states are expected to be
    // right in a menu requested after the change.
    menu = browser.contextMenuForRow(0);
    EXPECT_FALSE(itemNamed(*menu, QStringLiteral("sendTo"))->isEnabled());
    EXPECT_FALSE(itemNamed(*menu, QStringLiteral("share"))->isEnabled());
    EXPECT_FALSE(itemNamed(*menu, QStringLiteral("saveToLocation"))->isEnabled());

    sendTo->sending = false;
    // The flag is cleared first so that the missing mail program is the one reason left: share
    // goes off while sendTo stays on.
    KLUserDefaults::setInteger(7, QStringLiteral("MailClient")); // not installed
    menu = browser.contextMenuForRow(0);
    EXPECT_TRUE(itemNamed(*menu, QStringLiteral("sendTo"))->isEnabled());
    EXPECT_FALSE(itemNamed(*menu, QStringLiteral("share"))->isEnabled());
}
