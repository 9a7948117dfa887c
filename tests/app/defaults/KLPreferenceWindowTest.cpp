#include "app/defaults/KLGeneralPreferences.h"
#include "app/defaults/KLPreferenceController.h"
#include "app/defaults/KLPreferenceTopBar.h"
#include "app/defaults/KLPreferencesUISession.h"

#include "PreferencesTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLInterfaceImages.h"
#include "testsupport/EventLoopWait.h"

#include <QAbstractButton>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

// Whether the picture of the name is in the bundle and draws something.
bool drawsSomething(const QString &name)
{
    const QImage bitmap = KLInterfaceImages::imageNamed(name).bitmap(1.0);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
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
    KLPreferenceController odd;
    EXPECT_EQ(odd.activeView()->objectName(), kShortCutToolbarItem);
    odd.switchToSelectedTab(9);
    EXPECT_EQ(odd.activeView()->objectName(), kShortCutToolbarItem);
}

TEST(KLPreferencesUISession, StartsOnTheAskedPaneAndForgetsTheWindowWhenItCloses)
{
    preferencestest::RegisteredServices services;
    preferencestest::storeDefaultHotKeys();
    KLUserDefaults::setObject(kCapturingToolbarItem, kLastSelectedView);
    const auto session = KLPreferencesUISession::sessionHandler();
    EXPECT_EQ(session, KLPreferencesUISession::sessionHandler());
    EXPECT_FALSE(session->isSessionRunning());

    session->startSession();
    ASSERT_TRUE(session->isSessionRunning());
    EXPECT_EQ(session->preferenceController()->activeView()->objectName(), kCapturingToolbarItem);
    EXPECT_TRUE(session->preferenceController()->windowIsVisible());

    session->setInputTab(4);
    session->startSession();
    EXPECT_EQ(session->preferenceController()->activeView()->objectName(), kExportToolbarItem);

    session->endSession();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session->isSessionRunning(); }));
    session->updateUI();
    session->acceptHotKeyForEvent(std::nullopt);
    session->setOverrideSystemDefaultState(1, false);
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("EnableAssistiveDeviceState")), 0);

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
    bool closed = false;
    KLPreferenceController controller;
    controller.setCloseHandler([&](bool done) { closed = done; });
    controller.window()->show();
    controller.setPreferenceWindowIsVisible(true);

    // A capture hides the window and ends its sheet; the window comes back after it.
    controller.switchToGeneralView();
    controller.generalPreferences().downloadLocation();
    QDialog *sheet = controller.window()->findChild<QDialog *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return sheet->isVisible(); }));
    const QString location = KLUserDefaults::stringForKey(QStringLiteral("PackageLoaction "));
    platform::NotificationCenter::defaultCenter().post(kPreferenceWindowDidHideNotification);
    EXPECT_FALSE(controller.window()->isVisible());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !controller.window()->findChild<QDialog *>(); }));
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("PackageLoaction ")), location);
    platform::NotificationCenter::defaultCenter().post(kMainWindowDidUnHideNotificationForPreference);
    EXPECT_TRUE(controller.window()->isVisible());

    KLUserDefaults::removeObjectForKey(QStringLiteral("HotKeysValues"));
    EXPECT_TRUE(controller.closePreferenceWindow());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(controller.windowIsVisible());
    EXPECT_TRUE(KLHotKeyTable::stored().has_value());
}
