#pragma once

#include <QRectF>
#include <QString>
#include <QtGlobal>

namespace platform {

// One display as the capture code sees it. Frames are in the global y-up
// coordinates of the interface: points, origin at the bottom-left corner of
// the main display, y growing upwards.
struct Display
{
    // The window system's number for it, never 0 (on X11 the RandR output,
    // or the monitor's name atom for a monitor without outputs).
    quint32 id = 0;
    QString name;
    QRectF frame;
    // Device pixels per point.
    qreal scale = 1.0;
    // The display whose bottom-left corner is the origin.
    bool isMain = false;
    // Part of a set of displays showing the same picture.
    bool isInMirrorSet = false;
    // The display of its mirror set that it shows the picture of; 0 for the
    // first display of a set and for a display in none.
    quint32 mirrorOf = 0;

    bool operator==(const Display &) const = default;
};

} // namespace platform
