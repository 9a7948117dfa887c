#pragma once

#include "testsupport/GnomeSession.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

// The main application's window on a GNOME desktop in a test, as a user
// there reaches it: given the keyboard (the helper's alerts answered on the
// way), its top bar's buttons found on the screen, its menus opened with the
// keyboard.
class GnomeMainWindow
{
public:
    // The programs' windows, as the shell names them.
    inline static const QString kWindowClass = QStringLiteral("com.quenfield.Pixmosa");
    inline static const QString kHelperWindowClass = QStringLiteral("com.quenfield.PixmosaHelper");
    // A point in the empty part of the library's list (GNOME centres the window).
    static constexpr QPoint kLibraryList { 960, 800 };

    explicit GnomeMainWindow(GnomeSession &desktop)
        : mDesktop(desktop)
    {
    }

    // The helper's alert at the start, which keeps the main window's menus
    // off while it shows ("Some of the hot keys could not be enabled!" where
    // the desktop gives no global keys), answered with its OK as a user does;
    // true once no window of the helper shows.
    bool answerHelperAlert();
    // The keyboard given to the main window, the helper's alerts answered as
    // a user answers them (Escape takes their OK); false when it never had it.
    bool focus();
    // The top bar on the screen, wherever GNOME placed the window: from the
    // window's left edge inside its frame, as wide, at the top row of the
    // bar's plates, one row high; none while the bar does not show.
    std::optional<QRect> topBar();
    // A point on the top bar's button in that slot; none while the bar does not show.
    std::optional<QPoint> topBarButton(int slot);
    // A menu of the menu bar opened with Alt and its mnemonic, and its item
    // chosen with its own once the menu shows (a key typed before goes to the
    // window); false when the window did not get the keyboard or the menu
    // did not open. The clock, when given, is started as the item is chosen.
    bool chooseFromMenu(quint32 menuKey, quint32 itemKey, QElapsedTimer *chosen = nullptr);

private:
    GnomeSession &mDesktop;
};
