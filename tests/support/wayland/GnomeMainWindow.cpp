#include "testsupport/GnomeMainWindow.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/XKeysyms.h"

namespace {

using namespace std::chrono_literals;

// Qt's window decoration on Wayland: its border round the window.
constexpr int kDecorationBorder = 3;
// A point in the helper's alert, which GNOME places in the screen's
// top-left corner beside the centred main window.
constexpr QPoint kHelperAlert(100, 60);

} // namespace

bool GnomeMainWindow::answerHelperAlert()
{
    const auto shows = [this] { return !mDesktop.windowSize(kHelperWindowClass).isEmpty(); };
    // Posted once the helper has tried the hot keys, a moment after the main application's start.
    if (!testsupport::processEventsUntil(shows, 20s))
        return true;
    return testsupport::processEventsUntil(
        [&] {
            if (!shows())
                return true;
            if (mDesktop.focusedWindowClass() == kHelperWindowClass)
                mDesktop.input().pressKey(kXkEscape);
            else
                mDesktop.input().click(kHelperAlert);
            testsupport::processEventsUntil([&] { return !shows() || mDesktop.focusedWindowClass() == kHelperWindowClass; }, 2s);
            return false;
        },
        60s);
}

bool GnomeMainWindow::focus()
{
    return mDesktop.giveKeyboardTo(kWindowClass, kLibraryList, kHelperWindowClass);
}

QRect GnomeMainWindow::place()
{
    const QSize frame = mDesktop.windowSize(kWindowClass);
    if (frame.isEmpty())
        return {};
    const int x = (GnomeSession::kScreen.width() - frame.width()) / 2 + kDecorationBorder;
    return QRect(x, 0, frame.width() - 2 * kDecorationBorder, frame.height());
}

std::optional<int> GnomeMainWindow::topBarY()
{
    const QRect window = place();
    if (window.isEmpty())
        return std::nullopt;
    // The Screen button's column: its plate shows whatever the library shows.
    const QImage screen = mDesktop.screen();
    const int x = programtest::topBarButtonX(window, programtest::kTopBarScreenSlot);
    for (int y = 0; y < screen.height() / 2; ++y)
        if (screen.pixel(x, y) == programtest::kTopBarPlate)
            return y;
    return std::nullopt;
}

std::optional<QPoint> GnomeMainWindow::topBarButton(int slot)
{
    const std::optional<int> bar = topBarY();
    if (!bar)
        return std::nullopt;
    return QPoint(programtest::topBarButtonX(place(), slot), *bar + 12);
}

bool GnomeMainWindow::chooseFromMenu(quint32 menuKey, quint32 itemKey, QElapsedTimer *chosen)
{
    if (!focus())
        return false;
    const std::optional<int> bar = topBarY();
    if (!bar)
        return false;
    // Below the menu bar, over the library's list, where nothing else changes.
    const QRect belowMenuBar(place().x() + 270, *bar + 40, 120, 150);
    const QImage closed = mDesktop.screen().copy(belowMenuBar);
    mDesktop.input().pressKey(menuKey, { kXkAltL });
    if (!testsupport::processEventsUntil([&] { return mDesktop.screen().copy(belowMenuBar) != closed; }, 30s))
        return false;
    if (chosen)
        chosen->start();
    mDesktop.input().pressKey(itemKey);
    return true;
}
