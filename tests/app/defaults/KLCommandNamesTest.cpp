// Each command has one name wherever the user meets it: the status menu in
// the desktop's panel and the Shortcut Keys pane say it alike, and the main
// window's Capture menu says it without the "Capture" its own title says.
#include "app/defaults/KLPreferenceController.h"
#include "app/defaults/KLShortCutKeyTableViewController.h"
#include "app/defaults/KLShortCutPreferences.h"
#include "app/import/KLQueuedImports.h"
#include "app/shell/KLMainMenu.h"
#include "helper/status/KLStatusMenus.h"

#include "PreferencesTestSupport.h"
#include "platform/ui/ActionItem.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLMenuKeyEquivalents.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// One command with the wording expected in each place. An empty menuAction means the Capture menu
// is not checked for it, and a missing menuTag means the action alone identifies the menu item.
struct CommandNames
{
    QString action; // the hot-key action
    int statusTag;  // its item in the status menu, or in the recording menu
    bool inRecordingMenu;
    QString name;       // %1 the application's name
    QString menuAction; // its item in the Capture menu; none when empty
    std::optional<qint64> menuTag;
    QString menuName;
};

// Drops every ampersand, so "&Area" becomes "Area". The title is taken by value, so the menu item
// keeps its own. A doubled ampersand, which Qt shows as one, would vanish too.
QString withoutMnemonic(QString title)
{
    return title.remove(QLatin1Char('&'));
}

// Returns the first match in menu order, looking only at the menu's direct items and not inside
// submenus. The tag is needed where items share an action: both recording items send
// "screenRecord:" and differ only in their tags. Without a tag, the action decides. Null when
// nothing matches.
QAction *captureMenuItem(const QMenu &menu, const QString &action, std::optional<qint64> tag)
{
    for (QAction *item : menu.actions()) {
        if (platform::ActionItem::action(item) == action && (!tag || platform::ActionItem::tag(item) == *tag))
            return item;
    }
    return nullptr;
}

} // namespace

TEST(CommandNames, TheStatusMenuTheShortcutKeysPaneAndTheCaptureMenuAgree)
{
    using A = KLHotKeyActions;
    using S = KLStatusMenus;
    // The order of these rows is free, because the loop below looks each one up by its action. A
    // new hot-key action needs a row here, or the comparison of counts fails.
    const QList<CommandNames> commands = {
        { A::kShowKelvano, S::kShowAppTag, false, "Show %1", {}, {}, {} },
        { A::kFullscreenCapture, S::kFullScreenTag, false, "Capture Full Screen", "fullscreenCapture:", 6, "Full Screen" },
        { A::kTimedFullscreenCapture, S::kTimedFullScreenTag, false, "Capture Full Screen with Delay (5 sec)",
          "timedFullscreenCapture:", -6, "Full Screen with Delay (5 sec)" },
        { A::kSelectionCapture, S::kSelectionTag, false, "Capture Area", "selectionCapture:", -2, "Area" },
        { A::kObjectCapture, S::kWindowTag, false, "Capture Window", "objectCapture:", 3, "Window" },
        { A::kMenuCapture, S::kMenuCaptureTag, false, "Capture Menu", "menuCapture:", 7, "Menu" },
        { A::kCaptureFloatingPanels, S::kFloatingPanelsTag, false, "Capture Floating Panels", {}, {}, {} },
        { A::kFullscreenRecording, S::kFullScreenRecordingTag, false, "Record Full Screen", "screenRecord:",
          S::kFullScreenRecordingTag, "Record Full Screen" },
        { A::kSelectionRecording, S::kSelectionRecordingTag, false, "Record Area", "screenRecord:",
          S::kSelectionRecordingTag, "Record Area" },
        { A::kSnapActiveBrowserURL, S::kSnapBrowserURLTag, false, "Capture the Browser's Page", "captureURLFromActiveBrowser:", {}, "Capture the Browser's Page" },
        { A::kOpenCurrentURL, S::kOpenBrowserURLTag, false, "Open the Browser's Page in %1", "openActiveBrowserURLInKelvano:", {}, "Open the Browser's Page" },
        { A::kStopVideoRecording, S::kStopTag, true, "Stop Recording", {}, {}, {} },
        { A::kPauseVideoRecording, S::kPauseTag, true, "Pause Recording", {}, {}, {} },
    };

    preferencestest::RegisteredServices services;
    preferencestest::storeDefaultHotKeys();
    // The delay has to match the "5 sec" written in the expected names. It is stored in the
    // defaults here and given to the status menu separately below.
    KLUserDefaults::setInteger(5, QStringLiteral("CountDowntimer"));
    const KLStatusMenus status = buildStatusMenus(nullptr);
    status.setTimedFullScreenDelay(5);
    KLPreferenceController preferences;
    preferences.switchToShortCutView();
    const KLShortCutKeyTableViewController &table = preferences.shortCutPreferences().table();
    QMainWindow window;
    KLQueuedImports imports;
    // The main menu keeps using the window and the queue of imports, so both are declared before
    // it and destroyed after it.
    KLMainMenu mainMenu([&window] { return &window; }, imports);
    mainMenu.fillMenuBar(*window.menuBar());
    // The menu is never opened in this test, so the signal Qt sends just before showing one is
    // emitted by hand, for whatever updates the items at that moment.
    Q_EMIT mainMenu.captureMenu()->aboutToShow();

    // The loop walks the table's rows, not the expected commands. Equal counts make sure that a
    // command missing from the pane is noticed as well.
    ASSERT_EQ(table.numberOfRows(), commands.size());
    for (qsizetype row = 0; row < table.numberOfRows(); ++row) {
        const auto found = std::find_if(commands.cbegin(), commands.cend(), [&](const CommandNames &command) {
            return KLHotKeyActions::mapKeys(row) == command.action;
        });
        // A fatal check, because the end iterator must not be dereferenced below.
        ASSERT_NE(found, commands.cend()) << "row " << row;
        const CommandNames &command = *found;
        const std::string what = command.action.toStdString();
        // The application's name is filled in only where there is a place for it, since
        // QString::arg warns about a string without a marker.
        const QString name = command.name.contains(QStringLiteral("%1")) ? command.name.arg(KLAppInfo::appName()) : command.name;
        EXPECT_EQ(table.descriptionLabel(row)->text(), name) << what << ": the Shortcut Keys pane";
        // Stop and Pause are looked up in the recording menu, the rest in the status menu.
        QAction *item = command.inRecordingMenu ? status.recordItemWithTag(command.statusTag) : status.statusItemWithTag(command.statusTag);
        ASSERT_NE(item, nullptr) << what;
        EXPECT_EQ(menuItemTitle(*item), name) << what << ": the status menu";
        if (command.menuAction.isEmpty())
            continue;
        QAction *menuItem = captureMenuItem(*mainMenu.captureMenu(), command.menuAction, command.menuTag);
        ASSERT_NE(menuItem, nullptr) << what;
        // Mnemonics are stripped only here; the status menu's title has to match as it stands. The
        // wording may differ on purpose: "Capture Area" there is "Area" here, and the browser
        // command loses its "in %1".
        EXPECT_EQ(withoutMnemonic(menuItemTitle(*menuItem)), command.menuName) << what << ": the Capture menu";
    }
}
