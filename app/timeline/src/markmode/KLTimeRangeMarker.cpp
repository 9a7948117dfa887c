/*
 * Draws a new range in three steps: begin asks the track for permission, dragTo creates the shape
 * on the first move and resizes it afterwards, and end reports it if it is still the track's
 * shape.
 */
#include "app/timeline/markmode/KLTimeRangeMarker.h"

#include "app/timeline/markmode/KLMarkModeTrackController.h"

#include <algorithm>

bool KLTimeRangeMarker::begin(const QPointF &point)
{
    mShape = nullptr;
    mDrawing = mTrack.validateAnnotationCreationOnEvent(point);
    mAnchor = point;
    return mDrawing;
}

void KLTimeRangeMarker::dragTo(const QPointF &point)
{
    if (!mDrawing)
        return;
    const auto [left, right] = mTrack.horizontalLimits();
    const double x = std::clamp(point.x(), left, right);
    const double anchor = std::clamp(mAnchor.x(), left, right);
    // The track owns the shape, and this raw pointer is only used while the track still holds it;
    // otherwise a new shape is started.
    if (!mShape || mTrack.shapeObject() != mShape) {
        auto shape = std::make_unique<KLMarkModeObject>();
        shape->moveToLocation(QPointF(anchor, mAnchor.y()));
        shape->setSize(QSizeF(0, mObjectHeight));
        mShape = shape.get();
        mTrack.willStartCreationOfAnnotation(std::move(shape));
    }
    const QRectF shown = mShape->objectFrame();
    // Dragging left of the anchor gives a negative width: anchor 200 and pointer 150 make -50.
    mShape->setFrame(QRectF(anchor, shown.y(), x - anchor, mShape->height()));
}

void KLTimeRangeMarker::end()
{
    if (mDrawing && mShape && mTrack.shapeObject() == mShape)
        mTrack.didAddObject();
    mDrawing = false;
    mShape = nullptr;
}
