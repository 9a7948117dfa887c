#pragma once

#include "testsupport/PrivateBus.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <QDBusConnection>
#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BusService;

namespace programtest {

// The colour of the top bar's plates (make_images.py).
constexpr QRgb kTopBarPlate = 0xff2f3a4a;

// The top bar's slots: the Screen button's and the Area button's.
constexpr int kTopBarScreenSlot = 3;
constexpr int kTopBarAreaSlot = 4;

// A point on a button of the main window's top bar, whose inside is at
// `window` on the screen: the bar has 18 slots, 52 points each after a
// margin of 6, its four groups of slots sharing the room the slots leave in
// three equal gaps; the button is 20 points into its slot (beside a slot's
// pop-up), at the height of the bar's plates in `column`, the picture of the
// screen's column of that x from the window's top down; none while the bar
// does not show.
inline int topBarButtonX(const QRect &window, int slot)
{
    const int gap = std::max(0, window.width() - 2 * 6 - 18 * 52) / 3;
    return window.x() + 6 + 52 * slot + gap + 20;
}
inline std::optional<QPoint> topBarButton(const QRect &window, int slot, const QImage &column)
{
    for (int y = 0; y < column.height(); ++y)
        if (column.pixel(0, y) == kTopBarPlate)
            return QPoint(topBarButtonX(window, slot), window.y() + y + 12);
    return std::nullopt;
}

// The inside of the main window (the client the window manager framed) on the root.
inline std::optional<QRect> mainWindowRect(TestDesktop &desktop)
{
    const xcb_window_t window = desktop.viewableWindowTitled("Pixmosa");
    if (!window)
        return std::nullopt;
    const QRect rect = desktop.rootRect(window);
    return rect.isEmpty() ? std::nullopt : std::optional<QRect>(rect);
}

} // namespace programtest

class StatusNotifierWatcher;

// The desktop the suite's programs run on in a test, as a user's desktop
// runs them: an X server of the test's own with a window manager, and a
// session bus of its own whose panel takes status items.
class ProgramDesktop
{
public:
    explicit ProgramDesktop(QSize screen = { 1280, 1024 });
    ~ProgramDesktop();
    ProgramDesktop(const ProgramDesktop &) = delete;
    ProgramDesktop &operator=(const ProgramDesktop &) = delete;

    // Whether the server, the window manager and the panel all serve.
    bool isReady() const { return mReady; }

    // The environment of a program on this desktop, with Qt's logging rules.
    QProcessEnvironment environment(const QString &loggingRules = QStringLiteral("pixmosa.app.*.info=true")) const;
    // The programs started from now on publish their widgets on the
    // session's bus as they do for a screen reader (AccessibleWidgets);
    // whether the desktop's launcher of that bus serves.
    bool publishAccessibleWidgets();
    // The service names of the status items registered with the panel.
    QStringList statusItems() const;
    // Chooses the item of that title in the menu of the status item registered last,
    // as the panel does when the user clicks it (DBusMenu); whether the item
    // was there, enabled, and took the click.
    bool chooseStatusMenuItem(const QString &title) const;
    // The titles of the enabled items that show in that menu, as the panel reads them.
    QStringList statusMenuItems() const;
    // The addresses the programs asked the desktop to open: a stand-in for
    // xdg-open takes them, so that no browser a machine may have opens on
    // the test's screen.
    QStringList openedAddresses() const;

    // Whether some program holds the key with exactly these X11 modifiers,
    // and a wait until one does that looks four times a second.
    bool isKeyHeld(quint32 keysym, quint16 modifiers);
    bool waitUntilKeyHeld(quint32 keysym, quint16 modifiers);
    // Presses the key until the condition holds (a program acts on keys a
    // few seconds after it holds them), waiting that long after each press:
    // long enough for what a press starts to end, so that no press starts
    // it twice. Whether it came to hold.
    bool pressKeyUntil(quint32 keysym, const QList<quint32> &modifierKeysyms, const std::function<bool()> &done,
                       std::chrono::milliseconds afterEachPress = std::chrono::seconds(1));

    XvfbDisplay display;
    TestDesktop windows;
    PrivateBus bus;

private:
    // The menu of the status item registered last, read over a connection of the panel's.
    struct StatusMenu
    {
        QDBusConnection panel;
        QString item;
        QString path;
        QList<std::pair<QString, int>> shownItems;
    };
    void openStatusMenu(const std::function<void(const StatusMenu &)> &use) const;

    QTemporaryDir mOpener;
    StatusNotifierWatcher *mPanel = nullptr;
    std::unique_ptr<BusService> mPanelService;
    bool mReady = false;
    std::unique_ptr<BusService> mAccessibilityService;
};
