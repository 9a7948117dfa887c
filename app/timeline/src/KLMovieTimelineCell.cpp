/*
 * Keeps a timeline cell's frame and tells which part of it a point hits; updateFrame derives the
 * frame from the object's real times, and setFrame holds it to the minimum width.
 */
#include "app/timeline/KLMovieTimelineCell.h"

#include "shared/movie/KLMovieTimelineObject.h"
#include "shared/timeline/KLTimeline.h"

#include <algorithm>

KLMovieTimelineCell::KLMovieTimelineCell(std::shared_ptr<KLMovieTimelineObject> object) : mObject(std::move(object)) {}

KLMovieTimelineCell::~KLMovieTimelineCell() = default;

void KLMovieTimelineCell::setFrame(const QRectF &frame)
{
    mFrame = frame;
    mFrame.setWidth(std::max(frame.width(), kMinimumWidth));
}

void KLMovieTimelineCell::updateFrame(const KLTimeline &timeline, double y, double height)
{
    const double start = timeline.convertTime(mObject->realStartTime());
    const double end = timeline.convertTime(mObject->realEndTime());
    setFrame(QRectF(start, y, end - start, height));
}

KLMovieTimelineCell::HitCode KLMovieTimelineCell::hitTest(const QPointF &point, int *partCode) const
{
    if (mHidden || !mFrame.contains(point))
        return kHitNothing;
    // A third of the width at most, so that a body stays between the knobs: in a cell 9 wide a
    // knob takes no more than 3.
    const double knob = std::min(kKnobWidth, mFrame.width() / 3);
    int part = 0;
    if (point.x() < mFrame.x() + knob)
        part = kLeftKnob;
    else if (point.x() > mFrame.right() - knob)
        part = kRightKnob;
    if (partCode)
        *partCode = part;
    return part ? kHitKnob : kHitBody;
}
