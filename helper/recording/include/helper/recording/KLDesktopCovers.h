#pragma once

#include "platform/capture/Display.h"

#include <QList>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

class KLDesktopOverlayView;

// The windows that hide the desktop while a screen is recorded: one over
// each display that shows a picture of its own (of a set of mirrored
// displays, one serves the set), just above the desktop's window and below
// every program's, each drawing what the stored settings choose
// (KLDesktopHideSettings). Where no window may lie below the others (a
// Wayland session), none is made and that is logged. Main thread only.
class KLDesktopCovers
{
public:
    struct Screen
    {
        platform::Display display;
        // The display's bounds in global coordinates (top-left origin, points).
        QRectF bounds;
    };
    using Screens = std::function<QList<Screen>()>;

    // The displays now, by default those the window system reports.
    explicit KLDesktopCovers(Screens screens = {});
    ~KLDesktopCovers();

    // Builds a cover over each display, or removes them all when hiding is off.
    void prepareDesktopHideSettings();
    // Draws the existing covers anew with the stored settings.
    void changeDesktopHideSettings();
    void removeWindowOverDesktop();

    const std::vector<std::unique_ptr<KLDesktopOverlayView>> &desktopWindowArray() const { return mCovers; }

    // The displays that get a cover, in order: those that show no other display's picture.
    static QList<Screen> coveredScreens(const QList<Screen> &screens);
    static QList<Screen> attachedScreens();

private:
    std::unique_ptr<KLDesktopOverlayView> makeCover(const Screen &screen);
    static void configure(KLDesktopOverlayView &view, const Screen &screen);

    Screens mScreens;
    std::vector<std::unique_ptr<KLDesktopOverlayView>> mCovers;
    QList<Screen> mCoveredScreens;
};
