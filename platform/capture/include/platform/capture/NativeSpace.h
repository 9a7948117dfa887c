#pragma once

#include "platform/capture/Display.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>

namespace platform {

// A display as the window system lays it out: a rectangle of device pixels
// with the origin at the top-left corner of the desktop and y growing
// downwards (X11's root window, the desktop portal's screenshots).
struct NativeDisplay
{
    quint32 id = 0;
    QString name;
    QRect pixels;
    qreal scale = 1.0;
    bool isPrimary = false;
};

// Where the window system's pixel coordinates meet the capture code's global
// y-up points: the one place that converts between them.
//
// A display keeps the place of its top-left corner and divides its size by
// its scale factor (as Qt lays out screens of several scale factors), so a
// point maps through the display it lies on. The main display is the primary
// one (the first when none is primary); its bottom-left corner becomes the
// origin. Displays with the same pixel rectangle show one picture: they form
// a mirror set, in which each later display mirrors the first.
class NativeSpace
{
public:
    NativeSpace() = default;
    explicit NativeSpace(QList<NativeDisplay> displays);

    // The displays, the main one first, then in the order given.
    const QList<Display> &displays() const { return mDisplays; }
    bool isEmpty() const { return mDisplays.isEmpty(); }

    QPointF pointFromNative(const QPointF &pixel) const;
    QPointF pointToNative(const QPointF &point) const;
    // A rectangle maps through the display its centre lies on (else the main one).
    QRectF rectFromNative(const QRectF &pixels) const;
    // The device pixels covering the rectangle, edges rounded outwards.
    QRect rectToNative(const QRectF &rect) const;

    // The scale factor of the display under the point (y-up), else of the main display.
    qreal scaleAtPoint(const QPointF &point) const;

private:
    const NativeDisplay *nativeDisplayAtPixel(const QPointF &pixel) const;
    const NativeDisplay *nativeDisplayAtPoint(const QPointF &point) const;
    QPointF logicalTopLeftToPoint(const QPointF &logical) const;
    QPointF pointToLogicalTopLeft(const QPointF &point) const;

    QList<NativeDisplay> mNative; // the main display first
    QList<Display> mDisplays;
    QPointF mOrigin; // the main display's bottom-left corner in top-left logical coordinates
};

} // namespace platform
