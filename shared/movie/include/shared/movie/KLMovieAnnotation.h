#pragma once

#include "shared/movie/KLPrimaryTimelineObject.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

class KLDrawableObject;

// An annotation of the video for a span of time: the primary object that
// carries one drawable of the annotation model (type 2) and forwards its
// drawing and hit testing to it. The same class carries the crop of the
// whole movie (type 4), the project canvas (with a KLVideoCanvasObject) and
// a clip's bounds on the canvas (with a KLClipBoundsObject, keyed to the
// clip).
class KLMovieAnnotation : public KLPrimaryTimelineObject
{
public:
    KLMovieAnnotation();

    std::shared_ptr<KLDrawableObject> annotation() const { return mAnnotation; }
    void setAnnotation(const std::shared_ptr<KLDrawableObject> &annotation) { mAnnotation = annotation; }
    // The export draws it over the finished frame, not with its clip's track.
    bool isTopmost() const { return mIsTopmost; }
    void setIsTopmost(bool topmost) { mIsTopmost = topmost; }

    // The drawable's; the zero rectangle without one.
    QRectF bounds() const;
    void drawInRect(const QRectF &rect) const;
    qint64 hitTest(const QPointF &point) const;
    QString toolId() const;
    // False for the canvas and for clip bounds, which the timeline does not show.
    bool isTimeEditable() const;
    // False for the canvas.
    bool isDrawable() const;
    bool isClipBounds() const;
    bool isProjectCanvas() const;
    // realStartTime ≤ t ≤ realEndTime, to the millisecond.
    bool containsTimeInOriginalTimeline(double time) const override;

protected:
    std::shared_ptr<KLTimelineObject> newInstance() const override;
    // With a copy of the drawable.
    void copyInto(KLTimelineObject &copy) const override;

private:
    std::shared_ptr<KLDrawableObject> mAnnotation;
    bool mIsTopmost = false;
};
