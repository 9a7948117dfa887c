#pragma once

#include "platform/capture/Display.h"
#include "platform/graphics/AffineTransform.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <optional>

namespace platform {

// The geometry of the displays that captures and recordings compute with, in
// three systems:
//  - screen coordinates: the global y-up points of Display::frame (origin at
//    the main display's bottom-left corner), also those of the pointer and of
//    window frames;
//  - global coordinates: the same points with the origin at the main
//    display's top-left corner and y growing downwards, those of window
//    bounds and window lists;
//  - overlay coordinates: screen coordinates moved so that the bottom-left
//    corner of the union of all displays is the origin (the overlay covering
//    every display draws in them).
// M is the main display's frame in global coordinates, U the union of all
// display frames in screen coordinates and H the main display's height.
//
// A value over a list of displays; no window system is asked. At most
// kMaximumAllowedDisplays displays count, the main display first.
class DisplayGeometry
{
public:
    static constexpr int kMaximumAllowedDisplays = 8;

    explicit DisplayGeometry(QList<Display> displays);

    const QList<Display> &displays() const { return mDisplays; }
    qsizetype displayCount() const { return mDisplays.size(); }
    // The display with that id.
    std::optional<Display> display(quint32 id) const;
    // The main display; a null display (id 0) when there are none.
    Display mainDisplay() const;

    // M.
    QRectF mainDisplayFrame() const;
    // U, the union of the frames (screen coordinates).
    QRectF unionDisplayRect() const;
    // The union of the displays' bounds in global coordinates.
    QRectF unionRectInGlobalCoordinates() const;
    // A display's bounds in global coordinates.
    QRectF globalBounds(const Display &display) const;

    // (x, y) ↦ (x, H − y): screen to global and back.
    AffineTransform flipTransform() const;
    // Overlay to global: (x, y) ↦ (x + U.x, H − (y + U.y)).
    AffineTransform globalTransform() const;
    // Global to overlay: (x, y) ↦ (x − U.x, H − y − U.y).
    AffineTransform localTransform() const;
    // The translation by (−M.x − U.x, M.y + M.h − 2·R.y − R.h − U.y) that draws
    // the global rectangle r, flipped, into the overlay.
    AffineTransform drawTransform(const QRectF &r) const;

    // A global rectangle in overlay coordinates: its origin through
    // localTransform() and lowered by its height.
    QRectF transformRectToView(const QRectF &global) const;
    // An overlay rectangle in global coordinates: its origin through
    // globalTransform(), not moved by its height.
    QRectF transformRectFromView(const QRectF &local) const;

    // The displays whose global bounds hold the point or meet the rectangle.
    QList<Display> displaysAtPoint(const QPointF &global) const;
    QList<Display> displaysInRect(const QRectF &global) const;
    // The display under a global point: the first that holds it, else the
    // main display.
    Display displayAtPoint(const QPointF &global) const;
    bool isDisplayValidAtPoint(const QPointF &global) const;
    // The pixels a point of the display under a screen point holds, across
    // (that of the main display off every display): what turns a size on the
    // screen into that of its picture.
    qreal pixelsPerPointAt(const QPointF &screen) const;
    // The screen frame of the display under a screen point; none off every display.
    std::optional<QRectF> displayRectInScreenCoordinatesForPoint(const QPointF &screen) const;
    // Whether some display has the rectangle's size.
    bool isEqualToScreen(const QRectF &rect) const;

    // More than one display is attached.
    bool checkForMultipleDisplays() const;
    // More than one picture is shown: some display shows another picture than
    // the main display's (a display beside it, or a mirror set of its own).
    bool areMultipleScreensConnected() const;

    // The pixels that show rect (screen coordinates) in a picture of the whole
    // union of the displays of that size, edges rounded outwards; empty where
    // rect misses the union.
    QRect rectInUnionImage(const QRectF &rect, const QSize &imageSize) const;

    // The scale of a window's picture: the picture's own scale, but 1 when it
    // is more and the display under the shape's origin (screen coordinates)
    // has fewer than two pixels per point.
    qreal windowImageScale(qreal imageScale, const QPointF &shapeOrigin) const;

private:
    qreal mainHeight() const;

    QList<Display> mDisplays;
};

} // namespace platform
