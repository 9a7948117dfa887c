#pragma once

#include "platform/foundation/Error.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

class KLMultipleScreenCaptureUtility;

// The pixels the capture modes take from the screen: a rectangle of one
// display, one window, and the frozen picture of all displays. Rectangles and
// points are screen coordinates (y up). The pointer is drawn in only where
// asked and the grabber can (ScreenGrabber composites it); where it cannot
// put the pointer in or leave it out (the desktop portal), the picture is as
// the desktop gives it. A grab that fails is an error, never a blank
// picture. Stateless; main thread only.
class KLMultipleScreenCapture
{
public:
    // The rectangle of the display of that id; display id 0 grabs nothing.
    static platform::Result<QImage> imageForDisplay(quint32 displayId, const QRectF &rect, bool withCursor);

    // The window of that id; scale receives the picture's scale (1 on a
    // display of fewer than two pixels per point under shapeOrigin).
    static platform::Result<QImage> windowImage(quint32 windowId, const QPointF &shapeOrigin, bool withCursor,
                                                qreal *scale = nullptr);

    // One picture of the union of all displays, each display drawn at its
    // place; the displays after the first one of a mirror set are left out.
    // Places no display covers stay transparent. The pointer is drawn when
    // cursorNeeded and "CaptureMousePointer" is on.
    static platform::Result<QImage> frozenImageOfAllDisplays(const KLMultipleScreenCaptureUtility &screens,
                                                             bool cursorNeeded);

private:
    // Whether to ask the grabber for the pointer: only where it was wanted
    // and the grabber can draw it in.
    static bool pointerAsAsked(bool withCursor);
};
