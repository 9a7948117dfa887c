/*
 * Drives the preferences window by key clicks and by tag, and reads the outcome from the top bar's
 * selected tag. Both tests build ShownPreferences, which stores the hot keys before it opens the
 * general pane, then waits for the window to become active. They assert that flag first, because
 * keys and focus depend on an active window.
 */
#include "app/defaults/KLPreferenceController.h"
#include "app/defaults/KLPreferenceTopBar.h"

#include "PreferencesTestSupport.h"
#include "testsupport/AccessibleTree.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The preferences window shown and active, its hot keys the factory's.
struct ShownPreferences
{
    ShownPreferences()
    {
        preferencestest::storeDefaultHotKeys();
        controller.switchToGeneralView();
        controller.window()->show();
        controller.window()->activateWindow();
        active = QTest::qWaitForWindowActive(controller.window());
    }
    int shownTag() const { return controller.topBar()->selectedTag(); }

    KLPreferenceController controller;
    bool active = false;
};

} // namespace

TEST(KLPreferenceKeyboard, TheKeysOfTabbedWindowsGoFromPaneToPaneRoundTheRow)
{
    ShownPreferences shown;
    ASSERT_TRUE(shown.active);
    QWidget *window = shown.controller.window();
    // The steps run on one window, so each expected tag builds on the step before. From pane 1,
    // Ctrl+PageUp wraps to 7 and the next Ctrl+Tab wraps back to 1.
    const struct
    {
        QKeyCombination keys;
        int tag;
    } steps[] = {
        { Qt::CTRL | Qt::Key_Tab, 2 },
        { Qt::CTRL | Qt::Key_PageDown, 3 },
        { Qt::CTRL | Qt::Key_PageUp, 2 },
        { Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 1 },
        { Qt::CTRL | Qt::Key_PageUp, 7 },
        { Qt::CTRL | Qt::Key_Tab, 1 },
        { Qt::ALT | Qt::Key_4, 4 },
        { Qt::ALT | Qt::Key_7, 7 },
        { Qt::ALT | Qt::Key_1, 1 },
    };
    for (const auto &[keys, tag] : steps) {
        // Looked up anew for each step, since a change of pane can move the focus; with no focus
        // widget the window itself takes the key.
        QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(focused, keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(shown.shownTag(), tag) << QKeySequence(keys).toString().toStdString();
    }
}

TEST(KLPreferenceKeyboard, EveryPaneNamesItsControlsAndTheWindowIsOne)
{
    ShownPreferences shown;
    ASSERT_TRUE(shown.active);
    QWidget *window = shown.controller.window();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
    for (int tag = 1; tag <= 7; ++tag) {
        shown.controller.switchToSelectedTab(tag);
        ASSERT_EQ(shown.shownTag(), tag);
        const QAbstractButton *paneButton = shown.controller.topBar()->button(tag);
        EXPECT_TRUE(paneButton->focusPolicy() & Qt::TabFocus) << "the pane's button takes the focus by Tab";
        EXPECT_EQ(testsupport::untoldControls(*window), QStringList()) << "pane " << tag;
    }
}
