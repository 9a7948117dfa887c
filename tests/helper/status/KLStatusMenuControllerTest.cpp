/*
 * Drives the status menu controller without a panel, against a link to the main application that
 * is away until a test connects it. The fixture joins a link with a queue in a temporary folder, a
 * logging delegate and the controller; a test acts on the controller and reads the effect in the
 * delegate, the queue or the launches. Where the main application matters, a test creates a
 * FakeMainApplication, calls registerConnection, plants answers in its owner and reads the
 * recorded calls afterwards. The application status is shared by the whole process, so the fixture
 * clears it after each test.
 */
#include "helper/status/KLStatusMenuController.h"
#include "helper/link/KLMainAppLink.h"
#include "helper/status/KLStatusMenuDelegate.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLHotKeyRecord.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/ui/ActionItem.h"
#include "platform/ui/MenuValidator.h"

#include "FakeMainApplication.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using helpertest::FakeMainApplication;
using Images = KLStatusItemImages;

// Answers the controller's questions from public fields and logs its commands in lists. Tests flip
// the fields halfway and expect the next validation to follow, so the controller has to ask each
// time instead of keeping an earlier answer.
class RecordingDelegate : public KLStatusMenuDelegate
{
public:
    bool enabled = true;
    bool installing = false;
    bool recorder = true;
    QList<KLCaptureKind> captures;
    QList<bool> remembered;
    QList<KLRecordKind> recordings;
    int quits = 0;

    bool appEnabled() const override { return enabled; }
    bool isDeviceInstallationInProgress() const override { return installing; }
    bool canRecordScreen() const override { return recorder; }
    // Logs the flag, so the list's size counts the calls and its entries tell what was asked for.
    void rememberActiveApplication(bool evenTheSuitesOwn) override { remembered.append(evenTheSuitesOwn); }
    // The second argument is dropped: a test here can check which capture started, not how that
    // flag was set.
    void startCapture(KLCaptureKind kind, bool) override { captures.append(kind); }
    void startRecordingIntoLibrary(KLRecordKind kind) override { recordings.append(kind); }
    void quitHelper() override { ++quits; }
    // These four log nothing, so a test that needs to know whether they ran must first give them a
    // list or a counter.
    void stopAndSaveRecording() override {}
    void pauseRecording() override {}
    void resumeRecording() override {}
    void cancelRecording() override {}
};

class StatusMenu : public ::testing::Test
{
protected:
    StatusMenu()
        : mLink(mApplication, KLPendingActionQueue(mDir.filePath(QStringLiteral("queue")))), mController(mLink, mDelegate)
    {
        // Launch requests end up in a list instead of starting a program. The lambda uses launches
        // through this, and that member exists by the time the constructor's body runs.
        mLink.setLauncher([this](const QStringList &arguments) { launches.append(arguments); });
    }
    // The status outlives the fixture. Without the reset, the Recording flag that the icon test
    // leaves set would still hold in the next test.
    ~StatusMenu() override { KLAppStatus::appStatus().changeAppStatus(0); }

    // The result is dereferenced unchecked, so pass only tags that the menu holds.
    QAction &item(int tag) const { return *mController.menus().statusItemWithTag(tag); }

    bool enabled(QAction &action) { return mController.validateMenuItem(action); }

    // Members are built in the order of declaration: the link needs the folder and the
    // application, the controller needs the link and the delegate. Moving one of them up would
    // hand an unbuilt object to its user.
    QTemporaryDir mDir;
    helpertest::QuietApplication mApplication;
    KLMainAppLink mLink;
    RecordingDelegate mDelegate;
    KLStatusMenuController mController;
    QList<QStringList> launches;
};

} // namespace

// Steps 1 and 2 lift their own obstacle before the next step starts, so a refusal can come only
// from the rule under test. Step 3 leaves PrepareRecording set on purpose, because step 4 starts
// from it.
TEST_F(StatusMenu, EnablesItemsByTheRulesInTheirOrder)
{
    QAction &record = item(KLStatusMenus::kFullScreenRecordingTag);
    QAction &capture = item(KLStatusMenus::kFullScreenTag);
    FakeMainApplication main;
    // Asserted, because without a connection the first three steps would test the rule for an
    // absent main application.
    ASSERT_TRUE(mLink.registerConnection());
    // The planted yes makes sure that a refusal in steps 1 and 2 is the controller's own.
    main.owner().answers.insert(KLOwnerOperations::kValidateMenuItem, true);

    // 1. The recorder installs the sound device: the recording items are off, whatever follows.
    mDelegate.installing = true;
    EXPECT_FALSE(enabled(record));
    EXPECT_TRUE(enabled(capture));
    // Two items were validated but one question was sent: the recording item was refused before
    // the main application came into play.
    EXPECT_EQ(main.owner().callsOf(KLOwnerOperations::kValidateMenuItem).size(), 1);
    mDelegate.installing = false;

    // 2. The first seconds of hot-key handling: everything is off, the main application is not asked.
    main.owner().calls.clear();
    mDelegate.enabled = false;
    EXPECT_FALSE(enabled(capture));
    // Step 1 left a call in the log, so the log is cleared first; otherwise this check would fail
    // on the old entry.
    EXPECT_TRUE(main.owner().calls.isEmpty());
    mDelegate.enabled = true;

    // 3. Connected, the main application decides, with the item's tag and action.
    main.owner().answers.insert(KLOwnerOperations::kValidateMenuItem, false);
    // Set before both answers are tried. The no and the yes below are given under the same status,
    // which shows that the answer outranks it.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::PrepareRecording);
    EXPECT_FALSE(enabled(capture));
    // The question travels as one map argument holding the tag and the operation's name.
    const QVariantMap asked = main.owner().callsOf(KLOwnerOperations::kValidateMenuItem).last().arguments.first().toMap();
    EXPECT_EQ(asked.value(QStringLiteral("Tag")).toLongLong(), KLStatusMenus::kFullScreenTag);
    EXPECT_EQ(asked.value(QStringLiteral("Action")).toString(), KLOwnerOperations::kCaptureImage);
    main.owner().answers.insert(KLOwnerOperations::kValidateMenuItem, true);
    EXPECT_TRUE(enabled(capture)) << "its answer holds even while a recording is prepared";

    // 4. Away: on unless a recording is being prepared.
    mLink.clearConnection();
    // The planted answer is still yes, so this refusal can come only from the PrepareRecording
    // flag.
    EXPECT_FALSE(enabled(capture));
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::PrepareRecording);
    EXPECT_TRUE(enabled(capture));
    EXPECT_TRUE(enabled(record));
}

// The two browser items are off unconditionally, the two recording items only while the delegate
// cannot record. Flipping the recorder field back at the end tells the two reasons apart.
TEST_F(StatusMenu, WhatThisBuildCannotDoStaysOffWhateverTheMainApplicationSays)
{
    FakeMainApplication main;
    ASSERT_TRUE(mLink.registerConnection());
    main.owner().answers.insert(KLOwnerOperations::kValidateMenuItem, true);
    mDelegate.recorder = false;
    for (const int tag : { KLStatusMenus::kOpenBrowserURLTag, KLStatusMenus::kSnapBrowserURLTag,
                           KLStatusMenus::kFullScreenRecordingTag, KLStatusMenus::kSelectionRecordingTag })
        EXPECT_FALSE(enabled(item(tag))) << tag;
    // The planted yes was never fetched: these refusals come before any question is sent.
    EXPECT_TRUE(main.owner().callsOf(KLOwnerOperations::kValidateMenuItem).isEmpty());
    EXPECT_TRUE(enabled(item(KLStatusMenus::kFullScreenTag)));
    mDelegate.recorder = true;
    EXPECT_TRUE(enabled(item(KLStatusMenus::kFullScreenRecordingTag)));
    EXPECT_FALSE(enabled(item(KLStatusMenus::kSnapBrowserURLTag)));
}

TEST_F(StatusMenu, OpeningTheMenuAsksTheMainApplicationForItsKeyEquivalents)
{
    FakeMainApplication main;
    ASSERT_TRUE(mLink.registerConnection());
    // Builds a record in the variant form that the answer carries. The character is set
    // separately, since withCombination receives only the combination and two numbers.
    const auto hotKey = [](const QString &combination, int keyCode, const QString &character) {
        KLHotKeyRecord record = KLHotKeyRecord::withCombination(combination, keyCode, 0x120000);
        record.setShortcutCharacter(character);
        return record.toVariant();
    };
    // The hot keys are listed by name, not by tag. The controller has to match the names to its
    // items, and the loop below checks that by tag.
    const QVariantMap hotKeys { { QStringLiteral("Fullscreen Capture"), hotKey(QStringLiteral("Shift+Ctrl+3"), 20, QStringLiteral("3")) },
                                { QStringLiteral("Open current URL in Kelvano"), hotKey(QStringLiteral("Shift+Ctrl+7"), 26, QStringLiteral("7")) },
                                { QStringLiteral("Snap active browser URL"), hotKey(QStringLiteral("Shift+Ctrl+8"), 28, QStringLiteral("8")) } };
    // One reply carries both parts: the hot keys by name and the tags of the items to hide.
    main.owner().answers.insert(KLOwnerOperations::kApplyKeyCodeToStatusMenu,
                                QVariantMap { { QStringLiteral("HotKeysValues"), hotKeys },
                                              { QStringLiteral("HiddenTags"), QVariantList { qint64(KLStatusMenus::kUpdateTag) } } });
    mController.menuWillOpen(mController.menus().statusMenu.get());
    const auto asked = main.owner().callsOf(KLOwnerOperations::kApplyKeyCodeToStatusMenu);
    ASSERT_EQ(asked.size(), 1);
    // All tags travel nested in a single list argument, not as one argument for each tag.
    ASSERT_EQ(asked.first().arguments.size(), 1) << "one list of the menu's tags";
    EXPECT_TRUE(asked.first().arguments.first().toList().contains(qint64(KLStatusMenus::kFullScreenTag)));
    // Checks only that a shortcut has arrived, not which one. The browser items get theirs too,
    // although validation keeps them off.
    for (const int tag : { KLStatusMenus::kFullScreenTag, KLStatusMenus::kOpenBrowserURLTag, KLStatusMenus::kSnapBrowserURLTag })
        EXPECT_FALSE(item(tag).shortcut().isEmpty()) << tag;
    EXPECT_FALSE(item(KLStatusMenus::kUpdateTag).isVisible());
}

// Calls hideUnUsedOptions directly with both values, so the state of the link plays no part here.
TEST_F(StatusMenu, TheItemsThatNeedTheMainApplicationHideWhileItIsAway)
{
    mController.hideUnUsedOptions(true);
    for (const int tag : { KLStatusMenus::kOpenBrowserURLTag, KLStatusMenus::kSnapBrowserURLTag, KLStatusMenus::kUpdateTag })
        EXPECT_FALSE(item(tag).isVisible()) << tag;
    // A capture works without the main application, so its item has to survive the hiding.
    EXPECT_TRUE(item(KLStatusMenus::kFullScreenTag).isVisible());
    mController.hideUnUsedOptions(false);
    for (const int tag : { KLStatusMenus::kOpenBrowserURLTag, KLStatusMenus::kSnapBrowserURLTag, KLStatusMenus::kUpdateTag })
        EXPECT_TRUE(item(tag).isVisible()) << tag;
}

TEST_F(StatusMenu, ItemsActOnTheirOwnOrQueueWhileTheMainApplicationIsAway)
{
    // The operation is the same for the captures tried here; the item's tag picks the kind, so the
    // timed item gives TimedFullScreen and the window item further down gives Window.
    mController.performAction(KLOwnerOperations::kCaptureImage, &item(KLStatusMenus::kTimedFullScreenTag));
    EXPECT_EQ(mDelegate.captures, QList<KLCaptureKind> { KLCaptureKind::TimedFullScreen });
    EXPECT_EQ(mDelegate.remembered, QList<bool> { false }) << "the application in front is kept first, unless it is ours";
    mController.performAction(KLOwnerOperations::kManualUpdate, &item(KLStatusMenus::kUpdateTag));
    const auto waiting = mLink.pendingActions().entries();
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(waiting.first().action.selectorName, QStringLiteral("manualUpdate:"));
    EXPECT_EQ(waiting.first().action.argumentList, QVariantList { qint64(103) });
    // The count covers both commands so far: the capture and the queued update led to one launch
    // between them.
    EXPECT_EQ(launches.size(), 1);

    // Connected, a capture starts here all the same (the delegate tells the
    // main application); the other items go to the main application.
    FakeMainApplication main;
    ASSERT_TRUE(mLink.registerConnection());
    mController.performAction(KLOwnerOperations::kCaptureImage, &item(KLStatusMenus::kWindowTag));
    // Still empty, although the update queued earlier is waiting: neither connecting nor starting
    // a capture has sent the owner anything.
    EXPECT_TRUE(main.owner().operations().isEmpty());
    EXPECT_EQ(mDelegate.captures, (QList<KLCaptureKind> { KLCaptureKind::TimedFullScreen, KLCaptureKind::Window }));
    EXPECT_EQ(mDelegate.remembered.size(), 1) << "the main application keeps it itself";
    mController.performAction(KLOwnerOperations::kManualUpdate, &item(KLStatusMenus::kUpdateTag));
    EXPECT_EQ(main.owner().operations(), QStringList { QStringLiteral("manualUpdate:") });
}

// Tries the filter on its own first, then through the import command, where a refused file has to
// drop out without stopping the accepted one.
TEST_F(StatusMenu, ImportsOnlyFilesTheLibraryTakes)
{
    const QDir dir(mDir.path());
    // Creates an empty folder or file and returns its full path. With no content to look at, only
    // the name and the kind can decide.
    const auto make = [&dir](const QString &name, bool folder) {
        if (folder)
            dir.mkpath(name);
        else
            QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
        return dir.filePath(name);
    };
    // Being a folder is not enough, as Plain.folder shows, and the case of the extension does not
    // matter: Clip.MOV and Shot.PNG pass.
    const struct
    {
        const char *name;
        bool folder;
        bool accepted;
    } cases[] = {
        { "Shot.pixmosa", true, true },
        { "Old.kelvano", true, true },
        { "Plain.folder", true, false },
        { "Clip.MOV", false, true },
        { "Shot.png", false, true },
        { "Paper.pdf", false, false },
        { "Shot.PNG", false, true },
    };
    for (const auto &c : cases) {
        const QString path = make(QString::fromLatin1(c.name), c.folder);
        EXPECT_EQ(KLStatusMenuController::shouldAcceptDrag({ path }), c.accepted) << c.name;
    }
    // The extension would pass, but the file was never made, so a path that does not exist is
    // refused.
    EXPECT_FALSE(KLStatusMenuController::shouldAcceptDrag({ dir.filePath(QStringLiteral("Gone.png")) }));

    // Replaces the file dialog and returns one refused and one accepted file, both made by the
    // loop above. It holds dir by reference, so it may run only while this test's body does.
    mController.setImportChooser([&] { return QStringList { dir.filePath(QStringLiteral("Paper.pdf")), dir.filePath(QStringLiteral("Clip.MOV")) }; });
    // The import item is looked up by its action instead of a tag. Nothing guarantees a match,
    // hence the assertion before the pointer is used.
    QAction *import = nullptr;
    for (QAction *action : mController.menus().statusMenu->actions())
        if (platform::ActionItem::action(action) == KLOwnerOperations::kImportItems)
            import = action;
    ASSERT_NE(import, nullptr);
    mController.performAction(KLOwnerOperations::kImportItems, import);
    const auto waiting = mLink.pendingActions().entries();
    ASSERT_EQ(waiting.size(), 1);
    // The outer list holds the arguments, the inner one the paths. Only the absolute path of
    // Clip.MOV is left.
    EXPECT_EQ(waiting.first().action.argumentList,
              QVariantList { QVariant(QVariantList { QFileInfo(dir.filePath(QStringLiteral("Clip.MOV"))).absoluteFilePath() }) });
}

TEST_F(StatusMenu, TheIconFollowsTheStateAndTheAnimationAlternatesTheRecordingPictures)
{
    // On a light panel an open menu selects a blue_BG picture that is not a template. On a dark
    // one the glow has a darkmode template instead, and the plain recording picture becomes a
    // template while the menu is closed.
    const struct
    {
        Images::State state;
        bool menuOpen;
        bool dark;
        const char *image;
        bool isTemplate;
    } cases[] = {
        { Images::Idle, false, false, "Status_item_icon", true },
        { Images::Idle, true, false, "Status_item_icon_blue_BG", false },
        { Images::Recording, false, false, "statusBar_recording", false },
        { Images::Recording, false, true, "statusBar_recording", true },
        { Images::Recording, true, false, "statusBar_recording_blue_BG", false },
        { Images::RecordingGlow, false, false, "statusBar_recording_glow", false },
        { Images::RecordingGlow, true, false, "statusBar_recording_glow_blue_BG", false },
        { Images::RecordingGlow, true, true, "statusBar_recording_glow_darkmode", true },
        { Images::Paused, false, false, "statusBar_pause", true },
        { Images::Paused, true, false, "statusBar_pause_blue_BG", false },
    };
    for (const auto &c : cases) {
        const Images::Picture picture = Images::pictureForState(c.state, c.menuOpen, c.dark);
        EXPECT_EQ(picture.imageName, QString::fromLatin1(c.image));
        EXPECT_EQ(picture.isTemplate, c.isTemplate) << c.image;
        EXPECT_FALSE(Images::icon(picture).isNull()) << c.image << " has artwork";
    }

    mController.updateStatusBarImage(Images::Recording);
    // Fixes the phase, then updateImage is called by hand instead of waiting for the interval:
    // from index 0 the first step shows the glow, the second the plain picture again.
    mController.setImageIndex(0);
    mController.updateImage();
    EXPECT_EQ(mController.imageState(), Images::RecordingGlow);
    mController.updateImage();
    EXPECT_EQ(mController.imageState(), Images::Recording);
    EXPECT_EQ(KLStatusMenuController::kAnimationInterval, std::chrono::milliseconds(500));

    // Opening the menu during a recording shows the highlighted picture.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Recording);
    mController.menuWillOpen(mController.menus().recordStatusMenu.get());
    EXPECT_EQ(mController.shownPicture().imageName, QStringLiteral("statusBar_recording_blue_BG"));
    // The highlighted picture does not end the animation: it is still running with the menu open.
    EXPECT_TRUE(mController.isAnimating());
    mController.menuDidClose(mController.menus().recordStatusMenu.get());
    EXPECT_EQ(mController.shownPicture().imageName, QStringLiteral("statusBar_recording"));
}

// Both functions are static, so no fixture is needed.
TEST(KLStatusMenuController, TheRecordingsDurationAndTheHintsWidth)
{
    const struct
    {
        qint64 seconds;
        const char *shown;
    } durations[] = { { 0, "R 00:00" }, { 61, "R 01:01" }, { 3599, "R 59:59" }, { 3600, "R 1:00:00" }, { 36125, "R 10:02:05" } };
    // Hours appear from 3600 seconds on and are not padded, minutes and seconds are: 36125 is 10 *
    // 3600 + 2 * 60 + 5 and gives 10:02:05, while 3599 stays at 59:59.
    for (const auto &d : durations)
        EXPECT_EQ(KLStatusMenuController::durationTitle(QStringLiteral("R "), d.seconds), QString::fromLatin1(d.shown));
    const struct
    {
        const char *language;
        int extra;
    } widths[] = { { "de", 20 }, { "fr", 50 }, { "ja", 50 }, { "en", 0 }, { "", 0 } };
    for (const auto &w : widths)
        EXPECT_EQ(KLStatusMenuController::spotlightExtraWidth(QString::fromLatin1(w.language)), w.extra) << w.language;
}

TEST_F(StatusMenu, ASecondScreenRefusalReplacesTheHintAtOnce)
{
    mController.screenRecordCancelMenuIconWithMode(QStringLiteral("Screen capture"));
    ScreenRecordSpotlightController *first = mController.screenRecordSpotlight();
    ASSERT_NE(first, nullptr);
    // The second refusal may delete the first window, and a QPointer turns null then. A raw
    // pointer would dangle in the check below.
    QPointer<QWidget> firstWindow = first->window();
    EXPECT_TRUE(firstWindow->isVisible());

    mController.screenRecordCancelMenuIconWithMode(QStringLiteral("Recording"));
    // No event loop runs between the second request and this check, so a hint that was still
    // fading out would be caught as visible.
    EXPECT_TRUE(firstWindow.isNull() || !firstWindow->isVisible()) << "the old hint closes without fading";
    ScreenRecordSpotlightController *second = mController.screenRecordSpotlight();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->window()->isVisible());
    EXPECT_TRUE(second->hint().isAutoDisposeTimerActive()) << "shown for a full 30 s";
    // The text has to name the second refusal, not the one the first hint was opened for.
    EXPECT_TRUE(second->textLabel1()->text().contains(QStringLiteral("Recording")));
}
