#pragma once

#include <QRect>
#include <QRectF>
#include <QTransform>

// How the points of one overlay window meet the desktop's, from the place
// the window system gave the window (its geometry once exposed, in Qt's
// global points; on Wayland what the compositor chose, not what was asked)
// and not from the frame it was asked for.
namespace KLOverlayMapping {

// Overlay coordinates (y up from the bottom-left corner of the desktop, the
// union of the displays) to the window's points (top-left origin).
QTransform overlayToWindow(const QRect &window, const QRect &desktop);

// The pixels of a frozen picture under a rectangle of the window's points:
// the picture shows the global frame pictureFrame at pictureScale device
// pixels per point.
QRectF pictureSource(const QRectF &local, const QRect &window, const QRect &pictureFrame, qreal pictureScale);

} // namespace KLOverlayMapping
