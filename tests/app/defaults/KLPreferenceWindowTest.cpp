/*
 * Drives the preferences window as a user and the rest of the program would, by clicks, keys,
 * posted notifications and session calls, and checks which pane, size, place and stored values
 * result. A controller owns the window with its top bar and panes, and a session makes and drops
 * such a controller. The state that outlives both is in the user defaults, so a test builds a
 * second controller to see what the first one left there. The default hot keys are stored before
 * the first controller of a test is built. Changes that go through the event loop are waited for
 * instead of checked at once.
 */
#include "app/defaults/KLGeneralPreferences.h"
#include "app/defaults/KLPreferenceController.h"
#include "app/defaults/KLPreferenceTopBar.h"
#include "app/defaults/KLPreferencesUISession.h"

#include "PreferencesTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLInterfaceImages.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TextContrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMap>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Whether the picture of the name is in the bundle and draws something.
bool drawsSomething(const QString &name)
{
    // A picture that gives an empty bitmap has no rows to scan, so it ends at the false below
    // without a check of its own.
    const QImage bitmap = KLInterfaceImages::imageNamed(name).bitmap(1.0);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // One pixel that is not fully transparent is enough; a bitmap of the right size that
            // is wholly clear still counts as drawing nothing.
            if (qAlpha(bitmap.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

TEST(KLPreferenceController, ThePaneButtonsAndTheAccountRowsHaveTheirPictures)
{
    const QStringList names = {
        "Preferences_TopBar_General",
        "Preferences_TopBar_Capturing",
        "Preferences_TopBar_Record",
        "Preferences_TopBar_Export",
        "Preferences_TopBar_Sharing",
        "Preferences_TopBar_ShortcutKeys",
        "Preferences_TopBar_Security",
        "Sharing24",
        "flickrIcon.png",
        "youtube24",
        "evernote",
        "tumblr_new",
        "dropbox",
        "GoogleDrive",
    };
    for (const QString &name : names)
        EXPECT_TRUE(drawsSomething(name)) << name.toStdString();

    preferencestest::storeDefaultHotKeys();
    KLPreferenceController controller;
    // The tags run from 1 to 7 without a gap. The null check is an ASSERT, because the lines after
    // it dereference the button.
    for (int tag = 1; tag <= 7; ++tag) {
        const QAbstractButton *button = controller.topBar()->button(tag);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull()) << tag;
        EXPECT_FALSE(button->text().isEmpty()) << tag;
    }
}

TEST(KLPreferenceController, SwitchingPanesRemembersTheLastOneForTheNextWindow)
{
    preferencestest::storeDefaultHotKeys();
    // General comes last so that its click starts from the Security pane stored by the round
    // before. Placed first, it could find General already open, and the click would prove nothing.
    const QList<std::pair<int, QString>> panes = {
        { 2, kCapturingToolbarItem },
        { 3, kRecordToolbarItem },
        { 4, kExportToolbarItem },
        { 5, kSharingToolbarItem },
        { 6, kShortCutToolbarItem },
        { 7, kSecurityToolbarItem },
        { 1, kGeneralToolbarItem },
    };
    for (const auto &[tag, identifier] : panes) {
        {
            // The block destroys this controller before the next one is built, so the next can
            // learn the pane from the stored default alone.
            KLPreferenceController controller;
            controller.topBar()->button(tag)->click();
            EXPECT_EQ(KLUserDefaults::stringForKey(kLastSelectedView), identifier);
            EXPECT_EQ(controller.activeView()->objectName(), identifier);
            EXPECT_EQ(controller.topBar()->selectedTag(), tag);
        }
        KLPreferenceController next;
        EXPECT_EQ(next.activeView()->objectName(), identifier) << identifier.toStdString();
    }
    // A stored value that names no pane opens the Shortcut Keys pane.
    KLUserDefaults::setObject(QStringLiteral("Security"), kLastSelectedView);
    // The stored text resembles a pane's name but is not the identifier that a click on tag 7
    // stores, so it matches no pane.
    KLPreferenceController odd;
    EXPECT_EQ(odd.activeView()->objectName(), kShortCutToolbarItem);
    // Tag 9 lies outside 1 to 7; an unknown tag must leave a usable pane open, here still Shortcut
    // Keys.
    odd.switchToSelectedTab(9);
    EXPECT_EQ(odd.activeView()->objectName(), kShortCutToolbarItem);
}

TEST(KLPreferencesUISession, StartsOnTheAskedPaneAndForgetsTheWindowWhenItCloses)
{
    // Declared first, so the services are destroyed after everything else in the test that may
    // still use them.
    preferencestest::RegisteredServices services;
    preferencestest::storeDefaultHotKeys();
    KLUserDefaults::setObject(kCapturingToolbarItem, kLastSelectedView);
    const auto session = KLPreferencesUISession::sessionHandler();
    // Asking twice gives the same session, which is why the state set through one handle is seen
    // through another.
    EXPECT_EQ(session, KLPreferencesUISession::sessionHandler());
    EXPECT_FALSE(session->isSessionRunning());

    session->startSession();
    ASSERT_TRUE(session->isSessionRunning());
    EXPECT_EQ(session->preferenceController()->activeView()->objectName(), kCapturingToolbarItem);
    EXPECT_TRUE(session->preferenceController()->windowIsVisible());

    // The session is still running here: a second start with a tab set moves the open window to
    // pane 4 without an end in between.
    session->setInputTab(4);
    session->startSession();
    EXPECT_EQ(session->preferenceController()->activeView()->objectName(), kExportToolbarItem);

    session->endSession();
    // The session may still count as running when endSession returns, so the event loop is run
    // until the window is forgotten.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session->isSessionRunning(); }));
    // These calls come while there is no window and must do no harm. With a window the last one
    // would store 1, so the 0 read back shows that it stored nothing.
    session->updateUI();
    session->acceptHotKeyForEvent(std::nullopt);
    session->setOverrideSystemDefaultState(1, false);
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("EnableAssistiveDeviceState")), 0);

    // The remembered pane is Export by now. The tab asked for wins over it, and the pane opened
    // this way becomes the remembered one.
    session->setInputTab(6);
    session->startSession();
    EXPECT_EQ(session->preferenceController()->activeView()->objectName(), kShortCutToolbarItem);
    EXPECT_EQ(KLUserDefaults::stringForKey(kLastSelectedView), kShortCutToolbarItem);
    session->endSession();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session->isSessionRunning(); }));
}

TEST(KLPreferenceController, ClosingSavesTheHotKeysAndHidesAroundACapture)
{
    preferencestest::storeDefaultHotKeys();
    // The handler writes to this variable by reference, so it is declared before the controller
    // and outlives it.
    bool closed = false;
    KLPreferenceController controller;
    controller.setCloseHandler([&](bool done) { closed = done; });
    controller.window()->show();
    // The window was shown directly, so the controller's own record of being visible is set by
    // hand; closing has to clear it again.
    controller.setPreferenceWindowIsVisible(true);

    // A capture hides the window and ends its sheet; the window comes back after it.
    controller.switchToGeneralView();
    // This puts up the folder sheet as a child dialog of the window, which is how the next line
    // finds it.
    controller.generalPreferences().downloadLocation();
    QDialog *sheet = controller.window()->findChild<QDialog *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return sheet->isVisible(); }));
    // Kept for comparison: a sheet ended by a capture counts as cancelled and must not change the
    // stored location.
    const QString location = KLUserDefaults::stringForKey(QStringLiteral("PackageLoaction "));
    platform::NotificationCenter::defaultCenter().post(kPreferenceWindowDidHideNotification);
    EXPECT_FALSE(controller.window()->isVisible());
    // The window hides within the post itself, but the dialog goes away through the event loop, so
    // only its absence is waited for.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !controller.window()->findChild<QDialog *>(); }));
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("PackageLoaction ")), location);
    platform::NotificationCenter::defaultCenter().post(kMainWindowDidUnHideNotificationForPreference);
    EXPECT_TRUE(controller.window()->isVisible());

    // With the stored table removed first, a table found after the close can only have been
    // written by the close.
    KLUserDefaults::removeObjectForKey(QStringLiteral("HotKeysValues"));
    EXPECT_TRUE(controller.closePreferenceWindow());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(controller.windowIsVisible());
    EXPECT_TRUE(KLHotKeyTable::stored().has_value());
}

// Escape and Ctrl+W close the window as a desktop's dialogs close; while a
// hot key is recorded, the keys are the hot key's.
TEST(KLPreferenceController, EscapeAndControlWCloseTheWindow)
{
    preferencestest::storeDefaultHotKeys();
    const std::pair<const char *, QKeyCombination> keys[] = {
        { "Escape", QKeyCombination(Qt::Key_Escape) },
        { "Ctrl+W", QKeyCombination(Qt::ControlModifier, Qt::Key_W) },
    };
    for (const auto &[name, key] : keys) {
        SCOPED_TRACE(name);
        bool closed = false;
        KLPreferenceController controller;
        controller.setCloseHandler([&](bool done) { closed = done; });
        controller.switchToCapturingView();
        controller.window()->show();
        controller.window()->activateWindow();
        // Without an active window there may be no focus widget, and a key press would not take
        // the path it takes for a user.
        ASSERT_TRUE(QTest::qWaitForWindowActive(controller.window()));
        // A window can be active while none of its widgets has the focus; the key then goes to the
        // window itself.
        QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : controller.window();
        QTest::keyClick(focused, key.key(), key.keyboardModifiers());
        EXPECT_TRUE(closed);
        EXPECT_FALSE(controller.window()->isVisible());
    }
}

// The window is as high as the pane it shows, whatever was shown before, and
// its top edge stays where it is: a short pane after a tall one shrinks it.
TEST(KLPreferenceController, TheWindowFitsThePaneItShows)
{
    preferencestest::storeDefaultHotKeys();
    // Measures a pane in a window that has shown no other since it was made visible, which gives
    // the height to expect later. The wait uses EXPECT, since an ASSERT returns without a value
    // and cannot stand in a lambda that returns an int.
    const auto heightAlone = [](int tag) {
        KLPreferenceController controller;
        controller.switchToSelectedTab(tag);
        controller.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
        return controller.window()->height();
    };
    QMap<int, int> alone;
    for (const int tag : { 1, 2, 5, 7 })
        alone[tag] = heightAlone(tag);
    // If these two panes were equally high, a window that never resized could pass the switches
    // between them below.
    EXPECT_NE(alone[1], alone[5]);

    KLPreferenceController controller;
    controller.switchToGeneralView();
    controller.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
    const int top = controller.window()->geometry().top();
    // The order goes from 1 to 5 twice, once from the start and once after other panes, so a
    // height left over from an earlier pane would show.
    for (const int tag : { 1, 5, 2, 7, 1, 5 }) {
        controller.switchToSelectedTab(tag);
        // Lets the pending layout and resize events take effect before the window is measured.
        QApplication::processEvents();
        EXPECT_EQ(controller.window()->height(), alone[tag]) << tag;
        EXPECT_EQ(controller.window()->geometry().top(), top) << tag;
    }
}

// The window opens over the middle of the main window, or of the screen when
// there is none, and wholly on the screen.
TEST(KLPreferenceController, OpensCentredOnTheMainWindow)
{
    preferencestest::storeDefaultHotKeys();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // In a room of 1920 by 1080 at the origin this window starts at 540, 310 and is 960 by 540, so
    // its middle is 1019, 579 against the screen's 959, 539. The two answers are 100 apart in
    // manhattan length, far beyond the tolerance of 2 below.
    QWidget mainWindow;
    // Off the screen's middle, with room around it for the preferences.
    mainWindow.setGeometry(QRect(room.topLeft() + QPoint(room.width() / 4 + 60, room.height() / 4 + 40), room.size() / 2));
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

    KLPreferenceController over;
    over.centreOn(&mainWindow);
    // A rectangle's centre is rounded to whole pixels, so two centred frames may differ by a pixel
    // each way.
    EXPECT_LE((over.window()->frameGeometry().center() - mainWindow.frameGeometry().center()).manhattanLength(), 2);

    mainWindow.hide();
    // The pointer is still given, but a hidden main window counts as none, so the screen's middle
    // is used.
    KLPreferenceController alone;
    alone.centreOn(&mainWindow);
    EXPECT_LE((alone.window()->frameGeometry().center() - room.center()).manhattanLength(), 2);
}

// The General pane shows the stored tool side, 0 the left as the main window
// reads it, 1 the right, and a click stores the side clicked; the chosen
// side's mark stands out from the other's.
TEST(KLGeneralPreferences, TheToolSideBarShowsTheStoredSide)
{
    preferencestest::storeDefaultHotKeys();
    KLPreferenceController controller;
    KLGeneralPreferences &pane = controller.generalPreferences();
    controller.switchToGeneralView();
    controller.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.window()));
    for (const auto &[stored, title] : { std::pair { 0, "Left" }, std::pair { 1, "Right" } }) {
        SCOPED_TRACE(title);
        KLUserDefaults::setInteger(stored, QStringLiteral("ToolPosition"));
        // The pane was built before the value was stored, so it has to read the settings again.
        pane.initializeGeneralPreferenceSettings();
        QRadioButton *chosen = pane.sideBarButton(stored);
        // The sides are 0 and 1, so 1 - stored is always the other one.
        QRadioButton *other = pane.sideBarButton(1 - stored);
        EXPECT_EQ(chosen->text(), QString::fromLatin1(title));
        EXPECT_TRUE(chosen->isChecked());
        EXPECT_FALSE(other->isChecked());

        // The marks are alike but for the dot of the chosen one.
        const QImage on = chosen->grab().toImage();
        const QImage off = other->grab().toImage();
        // A ratio of 1 means equal colours, the lowest there is, so any difference raises it.
        double strongest = 1;
        // The square starts at the left edge, where the mark is drawn. With buttons 20 high and 60
        // and 66 wide it is 20 by 20, which stays inside both images.
        const int side = std::min({ on.height(), off.height(), on.width(), off.width() });
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                strongest = std::max(strongest, testsupport::contrastRatio(on.pixelColor(x, y), off.pixelColor(x, y)));
        EXPECT_GE(strongest, 3.0);
    }
    // The loop left 1 stored, so this click must keep it, and the click on the left side must then
    // change it to 0.
    pane.sideBarButton(1)->click();
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("ToolPosition")), 1);
    pane.sideBarButton(0)->click();
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("ToolPosition")), 0);
}
