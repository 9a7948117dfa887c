#pragma once

#include "platform/capture/DisplayGeometry.h"

#include <QImage>

namespace platform {
class DisplayInfo;
}

// The attached displays, asked of the window system when made (an instance is
// made where it is needed and holds that one answer), with the geometry of
// the capture code over them (DisplayGeometry). A list the window system
// cannot give counts as no displays: zero counts and zero rectangles, never an
// error. Main thread only.
class KLMultipleScreenCaptureUtility
{
public:
    // The displays of platform::DisplayInfo::shared().
    KLMultipleScreenCaptureUtility();
    explicit KLMultipleScreenCaptureUtility(platform::DisplayInfo &info);
    explicit KLMultipleScreenCaptureUtility(QList<platform::Display> displays);

    static constexpr int maximumAllowedDisplays() { return platform::DisplayGeometry::kMaximumAllowedDisplays; }

    const platform::DisplayGeometry &geometry() const { return mGeometry; }
    const QList<platform::Display> &attachedDisplays() const { return mGeometry.displays(); }
    int onlineDisplayCount() const { return int(mGeometry.displayCount()); }
    int activeDisplayCount() const { return onlineDisplayCount(); }
    // The id of the display at that place of the list; 0 outside it.
    quint32 displayIdForDisplayAtIndex(int index) const;
    // The frame (screen coordinates) of the display of that id; empty for none.
    QRectF displayBounds(quint32 displayId) const;

    // The picture of the desktop's background window on that display; a null
    // image where there is none or it cannot be pictured.
    QImage desktopImageForDisplayId(quint32 displayId) const;

    // The frame (screen coordinates) of the display under a screen point, the
    // displays as the window system has them now; empty off every display.
    static QRectF displayRectInScreenCoordinatesForPoint(const QPointF &screen);

private:
    platform::DisplayGeometry mGeometry;
};
