#include "app/shell/KLMainMenu.h"

#include "app/import/KLQueuedImports.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/imageeditor/KLAnnotationPropertyActionBase.h"
#include "app/import/KLImportPanel.h"
#include "app/menus/KLMenuServices.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLibraryChooser.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLDefaultHotKeys.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/library/KLKelvanoLibrarySearch.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/Workspace.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/MenuValidator.h"
#include "platform/ui/ResponderChain.h"

#include "testsupport/EventLoopWait.h"

#include "CaptureTestSupport.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::ActionItem;

// Searches all descendants of the menu bar, so items in submenus are found too, and returns the
// first match or nullptr. The tag is needed where several items share one action, as the recording
// items do with screenRecord:; without it any tag matches.
QAction *itemWithActionAndTag(const QMenuBar &menuBar, const QString &action, std::optional<qint64> tag = std::nullopt)
{
    for (QAction *item : menuBar.findChildren<QAction *>())
        if (ActionItem::action(item) == action && (!tag || ActionItem::tag(item) == *tag))
            return item;
    return nullptr;
}

QAction *itemWithAction(const QMenuBar &menuBar, const QString &action)
{
    return itemWithActionAndTag(menuBar, action);
}

// The editor of the main window as the menu's items reach it.
class Editor : public QWidget, public platform::Responder
{
public:
    QStringList performed;
    bool canFlip = true;
    // The selection's lock: the lock item asking to unlock (tag 3011) is
    // answered yes while it is locked, the one asking to lock while it is not.
    bool locked = false;

    Editor()
    {
        // A plain QWidget takes no focus by default; without this policy the fixture's setFocus
        // would leave the editor out of the focus.
        setFocusPolicy(Qt::StrongFocus);
        declareAction(QStringLiteral("flipHorizontal:"), [this](QObject *) { performed.append(QStringLiteral("flip")); });
        declareAction(QStringLiteral("undo:"), [this](QObject *) { performed.append(QStringLiteral("undo")); });
        // The action does nothing, but it has to be declared for the editor to count as the one
        // who performs it and so be asked to validate the item.
        declareAction(QStringLiteral("updateLockState:"), [](QObject *) {});
    }
    bool validateMenuItem(QAction &item) override
    {
        // Yes when the item's request fits the state. While locked, the unlock tag gives true ==
        // true, yes, and the lock tag false == true, no; while unlocked, the lock tag gives false
        // == false, yes.
        if (ActionItem::action(&item) == u"updateLockState:")
            return (ActionItem::tag(&item) == KLMenuValidation::kUnlockTag) == locked;
        return canFlip;
    }
};

class MainMenu : public ::testing::Test
{
protected:
    MainMenu()
    {
        // The widgets are made without an owner and pass to the window through content, which
        // setCentralWidget hands over; the fixture's pointers must not be deleted.
        auto *content = new QWidget;
        mEditor = new Editor;
        mField = new QLineEdit(content);
        mEditor->setParent(content);
        mWindow.setCentralWidget(content);
        mMenu.fillMenuBar(*mWindow.menuBar());
        mWindow.show();
        // With the focus in the editor, the actions sent to the first responder start there and
        // not in the line edit.
        mEditor->setFocus();
    }

    // A missing item is a failure of its own. Returning false alone would let an EXPECT_FALSE pass
    // for an item that does not exist.
    bool enabled(const QString &action)
    {
        QAction *item = itemWithAction(*mWindow.menuBar(), action);
        EXPECT_NE(item, nullptr) << qPrintable(action);
        return item && enabled(item);
    }
    bool enabled(QAction *item)
    {
        // The enabled state is only as fresh as the last validation, so the item is validated
        // against the window right before it is read.
        platform::MenuValidator::validate({ item }, &mWindow);
        return item->isEnabled();
    }

    // The order of the members matters: they are destroyed in reverse, so the menu goes first,
    // while the window whose bar it filled and the imports it was given still exist.
    QMainWindow mWindow;
    Editor *mEditor = nullptr;
    QLineEdit *mField = nullptr;
    KLQueuedImports mImports;
    KLMainMenu mMenu { [this] { return &mWindow; }, mImports };
};

} // namespace

TEST_F(MainMenu, EditingItemsTravelTheMainWindowsResponderChainWhichValidatesThem)
{
    QAction *undo = itemWithAction(*mWindow.menuBar(), QStringLiteral("undoFromFirstResponder:"));
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence::Undo);
    // The item's action is undoFromFirstResponder:, while the editor declares undo:. The item is
    // enabled and recorded as "undo" only if the menu passes the one on as the other.
    EXPECT_TRUE(enabled(QStringLiteral("undoFromFirstResponder:")));
    undo->trigger();
    EXPECT_EQ(mEditor->performed, QStringList { QStringLiteral("undo") });

    // The editor declares this action and answers yes to its validation, so the item can be off
    // only because the application is not in the edit layout.
    EXPECT_FALSE(enabled(QStringLiteral("flipHorizontal:"))) << "outside the edit layout";
    EXPECT_FALSE(enabled(QStringLiteral("flipVertical:"))) << "nobody performs it";
    // The editor has the focus and does not declare copy:, so nobody in the chain takes it.
    EXPECT_FALSE(enabled(QStringLiteral("copy:")));
}

// The Capture menu's recording items run the recording session, which has
// the helper record over the link; while it records, a new recording waits.
TEST_F(MainMenu, TheRecordingItemsHaveTheHelperRecordPauseAndStop)
{
    KLAppStatus::appStatus().resetForTesting();
    capturetest::FakeHelper helper;
    capturetest::QuietApplication application;
    capturetest::RecordingDelegate delegate;
    capturetest::RecordingDocuments documents;
    const auto process = std::make_shared<KLCaptureAndRecordProcessHandler>(application, delegate, documents);
    KLAppServices::appServices().registerServiceObject(process, kCaptureProcessService);
    process->registerConnection();
    // Waits until the helper has received the operation at any time so far. Each operation is
    // asked for once in this test, so an earlier one cannot satisfy a later wait.
    const auto received = [&helper](const QString &operation) {
        return testsupport::processEventsUntil([&] { return helper.root->operations.contains(operation); });
    };

    QAction *area = itemWithActionAndTag(*mWindow.menuBar(), QStringLiteral("screenRecord:"), KLMenuServices::kAreaRecordTag);
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(enabled(area));
    area->trigger();
    ASSERT_TRUE(received(KLHelperOperations::kStartRecording));
    // The helper keeps operations and arguments as lists in step, so the index of the operation
    // finds its arguments. The first of them is the tag of the item, which tells the helper what
    // to record.
    EXPECT_EQ(helper.root->arguments.at(helper.root->operations.indexOf(KLHelperOperations::kStartRecording)).first().toLongLong(),
              KLMenuServices::kAreaRecordTag);
    // Reports the start as the helper would. Only this report, not the trigger, makes the session
    // count as recording, so the check that a second one is refused comes after it.
    process->results().recordingDidBegin();
    EXPECT_FALSE(enabled(area)) << "one recording at a time";

    QAction *pause = itemWithAction(*mWindow.menuBar(), QStringLiteral("pauseRecording:"));
    ASSERT_TRUE(enabled(pause));
    pause->trigger();
    ASSERT_TRUE(received(KLHelperOperations::kPauseRecording));
    // The title changes when the menu opens, not at the click, so the opening is signalled before
    // the text is read.
    Q_EMIT mMenu.captureMenu()->aboutToShow();
    EXPECT_EQ(pause->text(), KLMenuServices::pauseResumeTitle(true));
    // The same item now sends the resume operation, since the recording is paused.
    pause->trigger();
    ASSERT_TRUE(received(KLHelperOperations::kResumeRecording));
    QAction *cancel = itemWithAction(*mWindow.menuBar(), QStringLiteral("cancelRecording:"));
    ASSERT_TRUE(enabled(cancel));
    cancel->trigger();
    ASSERT_TRUE(received(KLHelperOperations::kCancelRecording)) << "the helper asks the user first";
    // Cancel has only been passed on to the helper, which still has to ask the user, so the
    // recording goes on and can be stopped.
    QAction *stop = itemWithAction(*mWindow.menuBar(), QStringLiteral("stopRecording:"));
    ASSERT_TRUE(enabled(stop));
    stop->trigger();
    ASSERT_TRUE(received(KLHelperOperations::kStopAndSaveRecording));

    KLAppServices::appServices().unregisterService(kCaptureProcessService);
    // The session service goes too, although the test did not register it by hand; left behind, it
    // would carry this recording into later tests.
    KLAppServices::appServices().unregisterService(kRecordSessionService);
    KLAppStatus::appStatus().resetForTesting();
}

TEST_F(MainMenu, TheLibraryItemsReachTheRegisteredChooser)
{
    struct Chooser : KLLibraryChooser
    {
        void chooseLibrary() override { calls.append(QStringLiteral("choose")); }
        void createLibrary() override { calls.append(QStringLiteral("create")); }
        QStringList calls;
    };
    // The test keeps its own share of the chooser, so the calls can still be read after the
    // service is unregistered.
    auto chooser = std::make_shared<Chooser>();
    KLAppServices::appServices().registerServiceObject(chooser, kLibraryChooserService);
    for (const QString &action : { QStringLiteral("chooseLibrary:"), QStringLiteral("createLibrary:") }) {
        ASSERT_TRUE(enabled(action)) << qPrintable(action);
        itemWithAction(*mWindow.menuBar(), action)->trigger();
    }
    KLAppServices::appServices().unregisterService(kLibraryChooserService);
    EXPECT_EQ(chooser->calls, (QStringList { QStringLiteral("choose"), QStringLiteral("create") }));
}

TEST_F(MainMenu, TheEarlierLibraryImportShowsOnlyWhileSuchALibraryIsKnownAndStartsTheImport)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("KelvanoLibrary.libKelvano"))));
    QAction *item = mMenu.importKelvanoLibraryMenuItem();
    ASSERT_NE(item, nullptr);
    // The item is a child of the menu that shows it, which gives the File menu whose opening
    // decides whether the item is visible.
    QMenu *fileMenu = qobject_cast<QMenu *>(item->parent());
    ASSERT_NE(fileMenu, nullptr);
    Q_EMIT fileMenu->aboutToShow();
    // The folder is already on the disk, but nothing has told the search about it; being there is
    // not enough to be offered.
    EXPECT_FALSE(item->isVisible());

    KLKelvanoLibrarySearch::rememberKelvanoLibrary(folder.filePath(QStringLiteral("KelvanoLibrary.libKelvano")));
    Q_EMIT fileMenu->aboutToShow();
    EXPECT_TRUE(item->isVisible());
    ASSERT_TRUE(enabled(QStringLiteral("importKelvanolIbrary:")));
    item->trigger();
    // The menu holds the import for as long as it runs, and while this is not null the other items
    // are off, Help included.
    ASSERT_NE(mMenu.dbMigrateAction(), nullptr);
    EXPECT_FALSE(enabled(QStringLiteral("displayHelp:"))) << "no other item while the import runs";
    auto *panel = mWindow.findChild<QFileDialog *>(QStringLiteral("KelvanoLibraryPanel"));
    ASSERT_NE(panel, nullptr);
    panel->reject();
    // Rejecting the panel ends the import, but the menu lets go of it only as events are
    // processed, so the test waits, for at most five seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return mMenu.dbMigrateAction() == nullptr; }, 5000));

    // The path stays remembered while the folder is deleted. The item must go at the next opening,
    // so the disk is looked at each time the menu opens.
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("KelvanoLibrary.libKelvano"))).removeRecursively());
    Q_EMIT fileMenu->aboutToShow();
    EXPECT_FALSE(item->isVisible()) << "a library no longer on the disk is not offered";
}

TEST_F(MainMenu, MenusAreBroughtUpToDateAsTheyOpen)
{
    ASSERT_NE(mMenu.layerMenu(), nullptr);
    Q_EMIT mMenu.layerMenu()->aboutToShow();
    EXPECT_FALSE(mMenu.layerMenu()->actions().contains(mMenu.bringTopmostItem()))
        << "without a movie the layer menu has no bring-to-front item";

    Q_EMIT mMenu.captureMenu()->aboutToShow();
    QAction *timed = itemWithAction(*mWindow.menuBar(), QStringLiteral("timedFullscreenCapture:"));
    // The title of the timed capture carries its delay in seconds, which is filled in as the menu
    // opens.
    EXPECT_TRUE(timed->text().contains(QStringLiteral("sec"))) << qPrintable(timed->text());
    QAction *area = itemWithAction(*mWindow.menuBar(), QStringLiteral("selectionCapture:"));
    // No hot keys are stored here, so the title has no key after it. The hot key test removes its
    // stored table at the end, which keeps this true in any order.
    EXPECT_EQ(area->text(), QStringLiteral("&Area"));
}

TEST_F(MainMenu, TheCaptureItemsNameAndAnswerTheStoredHotKeysAsTheyChange)
{
    // The table of the first start; then the checks of the launch move the
    // area capture (as when the desktop uses Shift+Ctrl+4), then the user clears it.
    KLDefaultHotKeys::defaultTable().store();
    QAction *area = itemWithAction(*mWindow.menuBar(), QStringLiteral("selectionCapture:"));
    ASSERT_NE(area, nullptr);
    // The menu follows the stored table without being opened, but only once events are processed,
    // hence the wait. In a Qt menu the part after the tab is shown as the item's shortcut.
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->text() == QStringLiteral("&Area\tShift+Ctrl+4"); }, 5000))
        << qPrintable(area->text());
    EXPECT_EQ(area->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_4));

    KLHotKeyTable table = KLDefaultHotKeys::defaultTable();
    KLHotKeyRecord moved = table.record(KLHotKeyActions::kSelectionCapture);
    // The record is a copy, so changing it has no effect until it is put back into the table and
    // the table is stored.
    moved.setCombination(QStringLiteral("Super+Ctrl+4"), 21, 0x140000);
    table.setRecord(KLHotKeyActions::kSelectionCapture, moved);
    table.store();
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->text() == QStringLiteral("&Area\tSuper+Ctrl+4"); }, 5000))
        << qPrintable(area->text());
    // Qt names the Super key META, so the stored text Super+Ctrl+4 has to arrive as this
    // combination.
    EXPECT_EQ(area->shortcut(), QKeySequence(Qt::CTRL | Qt::META | Qt::Key_4));

    moved.unset();
    // The cleared record is stored in place of the moved one. The item must then lose its shortcut
    // and the text after the tab, and not fall back to the default Shift+Ctrl+4.
    table.setRecord(KLHotKeyActions::kSelectionCapture, moved);
    table.store();
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->shortcut().isEmpty(); }, 5000)) << "a cleared hot key answers nothing";
    EXPECT_EQ(area->text(), QStringLiteral("&Area"));
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(KLHotKeyTable::kHotKeysValuesKey);
}

// The lock item follows the selection and its locks as they change.
TEST_F(MainMenu, TheLockItemReadsUnlockWhileTheEditorWouldUnlock)
{
    QAction *lock = itemWithAction(*mWindow.menuBar(), QStringLiteral("updateLockState:"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(ActionItem::tag(lock), KLMenuValidation::kLockTag);
    // Each of the two notifications is tried in both directions, and the states alternate starting
    // from the Lock title. Every step must therefore change the item; a notification that is
    // missed leaves the text of the step before and fails.
    const struct
    {
        QString notification;
        bool locked;
    } changes[] = { { kAnnotationSelectionChangedNotification, true },
                    { kKLAnnotationUpdateLockNotification, false },
                    { kKLAnnotationUpdateLockNotification, true },
                    { kAnnotationSelectionChangedNotification, false } };
    for (const auto &change : changes) {
        SCOPED_TRACE(testing::Message() << change.notification.toStdString() << (change.locked ? ", locked" : ", unlocked"));
        // The state is set before the notification is posted, because the menu asks the editor
        // while it handles it; the text is read right after, without waiting for events.
        mEditor->locked = change.locked;
        platform::NotificationCenter::defaultCenter().post(change.notification, nullptr, {});
        EXPECT_EQ(lock->text(), change.locked ? QStringLiteral("Unlock") : QStringLiteral("Lock"));
        EXPECT_EQ(ActionItem::tag(lock), change.locked ? KLMenuValidation::kUnlockTag : KLMenuValidation::kLockTag);
    }
}

// A desktop without a web browser: no program takes an address.
class NoBrowser : public platform::Workspace
{
public:
    // The workspace is handed over for good when it is made the shared one, so it writes into a
    // list that the test owns and can read. The list must outlive it.
    explicit NoBrowser(QList<QUrl> &asked) : mAsked(asked) {}
    // Notes the address first and then fails, so the test can compare what was asked for with what
    // the sheet shows.
    platform::Error openURL(const QUrl &url) override
    {
        mAsked.append(url);
        return platform::Error::make(platform::kWorkspaceErrorDomain, platform::kWorkspaceCannotOpen, QStringLiteral("none"));
    }
    bool canOpenSettings(platform::SettingsPanel) const override { return false; }
    platform::Error openSettings(platform::SettingsPanel) override { return {}; }

private:
    QList<QUrl> &mAsked;
};

TEST_F(MainMenu, WithoutABrowserTheHelpItemsSaySoAndShowTheAddress)
{
    QList<QUrl> asked;
    platform::Workspace::setShared(std::make_unique<NoBrowser>(asked));
    for (const QString &action : { QStringLiteral("displayHelp:"), QStringLiteral("showVideoTutorials:"),
                                   QStringLiteral("contactSupport:") }) {
        ASSERT_TRUE(enabled(action)) << qPrintable(action);
        itemWithAction(*mWindow.menuBar(), action)->trigger();
        ASSERT_FALSE(asked.isEmpty()) << qPrintable(action);
        QMessageBox *sheet = nullptr;
        // The sheet may come up only after events have run, so the search is repeated and its last
        // result kept in sheet for the checks below.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (sheet = mWindow.findChild<QMessageBox *>()) != nullptr; }, 2000))
            << qPrintable(action) << ": nothing visible happened";
        // The EXPECT above does not stop the test, so without this the next lines would use a null
        // pointer; the other items are still tried.
        if (!sheet)
            continue;
        EXPECT_TRUE(sheet->informativeText().contains(asked.last().toString())) << qPrintable(sheet->informativeText());
        sheet->accept();
        // The closed sheet must be gone before the next item is triggered, or the search would
        // find the old one and compare the wrong address.
        EXPECT_TRUE(QTest::qWaitFor([&] { return mWindow.findChild<QMessageBox *>() == nullptr; }, 2000));
    }
    platform::Workspace::setShared(nullptr);
}

TEST_F(MainMenu, TheSortItemsAreOneChoiceOfEachGroup)
{
    for (const QString &action : { QStringLiteral("sortByField:"), QStringLiteral("sortByOrder:") }) {
        QList<QAction *> items;
        // The lookup by action returns only the first match, so all items with this action are
        // collected here, in order to compare their groups.
        for (QAction *item : mWindow.menuBar()->findChildren<QAction *>())
            if (ActionItem::action(item) == action)
                items.append(item);
        ASSERT_EQ(items.size(), 2) << qPrintable(action);
        QActionGroup *group = items.first()->actionGroup();
        ASSERT_NE(group, nullptr) << qPrintable(action) << " items are check boxes, not one choice";
        EXPECT_TRUE(group->isExclusive());
        // Two exclusive groups of one item each would let both items be checked at once, so the
        // group has to be the same.
        EXPECT_EQ(items.last()->actionGroup(), group);
        EXPECT_TRUE(items.first()->isCheckable());
    }
}

TEST_F(MainMenu, TheHelpMenuEndsWithAboutWhichTheApplicationShows)
{
    struct Application : platform::Responder
    {
        Application()
        {
            declareAction(QStringLiteral("aboutKelvano:"), [this](QObject *) { ++shown; });
        }
        int shown = 0;
    } application;
    // The delegate of the application is reached for actions that nobody in the window performs;
    // the editor does not declare aboutKelvano:, so it comes here.
    platform::ResponderChain::setApplicationDelegate(&application);
    QAction *about = itemWithAction(*mWindow.menuBar(), QStringLiteral("aboutKelvano:"));
    ASSERT_NE(about, nullptr) << "no About item";
    auto *help = qobject_cast<QMenu *>(about->parent());
    ASSERT_NE(help, nullptr);
    // Compares the last entry of the menu itself, so any item added after About fails here.
    EXPECT_EQ(help->actions().last(), about);
    // What's New is there only while its switch is on, and it is off.
    EXPECT_EQ(itemWithAction(*mWindow.menuBar(), QStringLiteral("whatsNew:")), nullptr);
    EXPECT_TRUE(about->text().startsWith(QStringLiteral("About"))) << qPrintable(about->text());
    EXPECT_TRUE(enabled(QStringLiteral("aboutKelvano:")));
    about->trigger();
    // The delegate is a local object, so it is taken out of the chain before it is destroyed.
    platform::ResponderChain::setApplicationDelegate(nullptr);
    EXPECT_EQ(application.shown, 1);
}

TEST_F(MainMenu, NewCanvasAsksForTheNameAndSizeOfTheBlankImage)
{
    ASSERT_TRUE(enabled(QStringLiteral("createEmptyCanvas:")));
    itemWithAction(*mWindow.menuBar(), QStringLiteral("createEmptyCanvas:"))->trigger();
    // The sheet is looked for right after the trigger, so triggering must return with the sheet
    // open instead of waiting for it to be closed.
    auto *sheet = mWindow.findChild<QDialog *>(QStringLiteral("KLEmptyCanvas"));
    ASSERT_NE(sheet, nullptr) << "New Canvas does nothing";
    EXPECT_TRUE(sheet->isVisible());
    sheet->reject();
}

TEST_F(MainMenu, ImportOffersPicturesAndMoviesFirst)
{
    ASSERT_TRUE(enabled(QStringLiteral("openImportPanel:")));
    QStringList offered;
    QString chosen;
    // The panel runs modally: it is read and closed from the event loop it runs.
    QTimer::singleShot(0, &mWindow, [&] {
        auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // This ASSERT leaves only the lambda. If no panel is there, the two lists stay empty and
        // the comparisons at the end fail as well.
        ASSERT_NE(panel, nullptr) << "Import shows no panel";
        offered = panel->nameFilters();
        chosen = panel->selectedNameFilter();
        panel->reject();
    });
    // Does not return until the timer's function has rejected the panel, so the offered filters
    // are filled in by the time they are compared.
    itemWithAction(*mWindow.menuBar(), QStringLiteral("openImportPanel:"))->trigger();
    EXPECT_EQ(offered, KLImportPanel::nameFilters());
    EXPECT_EQ(chosen, KLImportPanel::nameFilters().value(0));
}

TEST_F(MainMenu, AlignIsOffWhileNoneOfItsItemsIs)
{
    QAction *left = itemWithAction(*mWindow.menuBar(), QStringLiteral("alignAnnotations:"));
    ASSERT_NE(left, nullptr);
    // The parent of an align item is the Align submenu, not the layer menu in which that submenu
    // sits.
    auto *align = qobject_cast<QMenu *>(left->parent());
    ASSERT_NE(align, nullptr);
    Q_EMIT mMenu.layerMenu()->aboutToShow();
    // The action of a submenu is the entry that opens it. It has to be off when none of the items
    // inside can be used, and this is worked out as the layer menu opens.
    EXPECT_FALSE(align->menuAction()->isEnabled()) << "outside the edit layout nothing aligns";
}
