#pragma once

#include "platform/graphics/BezierPath.h"

#include <QImage>
#include <QRectF>

#include <optional>

// Hit tests against what an annotation really paints: the annotation draws
// what it paints, in black, into a grey bitmap of the area in question that
// starts white, and the area is hit where a pixel is no longer white.
class KLPaintedHitTest
{
public:
    virtual ~KLPaintedHitTest();

    // A grey bitmap of the rectangle, white where the object paints nothing;
    // none when it cannot be made (too large, no memory).
    std::optional<QImage> pathBitmapInRect(const QRectF &rect) const;
    // What the object paints into the hit bitmap, in the current graphics
    // context.
    virtual void drawContentForHitBitmap() const = 0;

protected:
    // Whether the object paints anything inside the rectangle; false when
    // no bitmap can be made.
    bool paintsAnythingIn(const QRectF &rect) const;
    // The path in black, filled or not, stroked at the width.
    static void drawHitOutline(platform::BezierPath path, bool filled, qreal lineWidth);
};
