#pragma once

#include "shared/annotations/KLDrawingViewLayer.h"

// A surface without pixels that collects what was invalidated since the last
// validate().
class KLBaseLayer : public KLDrawingViewLayer
{
public:
    // Grows the dirty region by the rectangle (an empty one adds nothing).
    void invalidateRect(const QRectF &rect) override;
    bool isDirty() const override { return !platform::geom::isEmpty(mDirtyRect); }
    // The union of everything invalidated; the zero rect when clean.
    QRectF dirtyRect() const override { return mDirtyRect; }
    void validate() override { mDirtyRect = platform::geom::zeroRect(); }

private:
    QRectF mDirtyRect;
};
