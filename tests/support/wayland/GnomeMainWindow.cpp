#include "testsupport/GnomeMainWindow.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/XKeysyms.h"

#include <algorithm>

namespace {

using namespace std::chrono_literals;

// Qt's window decoration on Wayland: its border round the window.
constexpr int kDecorationBorder = 3;
// The top bar's own colour in the dark palette GNOME has the programs use,
// found as a run of that many pixels.
constexpr QRgb kTopBarBackground = 0xff191919;
constexpr int kBackgroundRun = 6;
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

std::optional<QRect> GnomeMainWindow::topBar()
{
    const QSize frame = mDesktop.windowSize(kWindowClass);
    if (frame.isEmpty())
        return std::nullopt;
    const QImage screen = mDesktop.screen();
    for (int y = 0; y < screen.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        if (std::find(row, row + screen.width(), programtest::kTopBarPlate) == row + screen.width())
            continue;
        // The top row of the plates; the bar's own colour begins at the window's left edge.
        for (int x = 0; x + kBackgroundRun <= screen.width(); ++x)
            if (std::all_of(row + x, row + x + kBackgroundRun, [](QRgb pixel) { return pixel == kTopBarBackground; }))
                return QRect(x, y, frame.width() - 2 * kDecorationBorder, 1);
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QPoint> GnomeMainWindow::topBarButton(int slot)
{
    const std::optional<QRect> bar = topBar();
    if (!bar)
        return std::nullopt;
    return QPoint(programtest::topBarButtonX(*bar, slot), bar->y() + 12);
}

bool GnomeMainWindow::chooseFromMenu(quint32 menuKey, quint32 itemKey, QElapsedTimer *chosen)
{
    // After a capture the window shows again a moment after the library has it.
    std::optional<QRect> bar;
    if (!testsupport::processEventsUntil([&] { return (bar = topBar()).has_value(); }, 60s) || !focus())
        return false;
    // Below the menu bar, over the library's list, where nothing else changes.
    const QRect belowMenuBar(bar->x() + 270, bar->y() + 40, 120, 150);
    const QImage closed = mDesktop.screen().copy(belowMenuBar);
    mDesktop.input().pressKey(menuKey, { kXkAltL });
    if (!testsupport::processEventsUntil([&] { return mDesktop.screen().copy(belowMenuBar) != closed; }, 30s))
        return false;
    if (chosen)
        chosen->start();
    mDesktop.input().pressKey(itemKey);
    return true;
}
