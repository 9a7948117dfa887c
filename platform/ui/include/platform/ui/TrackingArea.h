#pragma once

#include <QRectF>
#include <QVariantMap>

namespace platform {

// A region of a view that reports the pointer entering and leaving it
// (View::mouseEntered / mouseExited, with the area's number in the event).
// The rect is in the view's coordinates and stays as given, unless the area
// follows the view's visible rect.
struct TrackingArea
{
    enum Option : unsigned {
        // When it reports: only while its window is the active window, while
        // any window of the program is active, or always.
        ActiveInKeyWindow = 0x20,
        ActiveInActiveApp = 0x40,
        ActiveAlways = 0x80,
        // The area is the view's visible rect, whatever its size and place.
        InVisibleRect = 0x200,
    };

    QRectF rect;
    unsigned options = ActiveAlways;
    QVariantMap userInfo;
    // Given by View::addTrackingArea().
    int number = 0;
};

} // namespace platform
