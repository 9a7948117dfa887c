#pragma once

#include "platform/graphics/Geometry.h"

#include <QImage>
#include <QRectF>

// A surface that annotations draw into and invalidate. Annotations use only
// invalidateRect(); the owners of a surface use the rest, which answers
// "nothing" unless the surface has more to say.
class KLDrawingViewLayer
{
public:
    virtual ~KLDrawingViewLayer() = default;

    // Marks a rectangle of the surface, in canvas coordinates, as needing to
    // be drawn again.
    virtual void invalidateRect(const QRectF &rect) = 0;

    virtual QImage image() const { return {}; }
    virtual QRectF bounds() const { return platform::geom::zeroRect(); }
    virtual bool isDirty() const { return false; }
    virtual QRectF dirtyRect() const { return platform::geom::zeroRect(); }
    virtual void validate() {}
    virtual void lockFocus() {}
    virtual void unlockFocus() {}
};
