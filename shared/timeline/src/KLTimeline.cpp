/*
 * Maps movie time to x in the timeline and back by one linear scale: the actual view width spans
 * movieEndTime, shifted right by the content margin. The end time is either read live from the
 * time manager or held at a fixed value, and both conversions go through movieEndTime so that they
 * agree.
 */
#include "shared/timeline/KLTimeline.h"

#include "shared/timeline/KLTimelineTimeManager.h"
#include "shared/values/KLValue.h"

#include <algorithm>

QRectF KLTimeline::timelineViewRect() const
{
    return QRectF(kTimelineContentMargin, 0, mTimelineContentViewWidth, 0);
}

double KLTimeline::timelineViewWidth() const
{
    return mTimelineContentViewWidth + 2 * kTimelineContentMargin;
}

double KLTimeline::trackWidth() const
{
    return convertTime(movieEndTime());
}

double KLTimeline::followedEndTime() const
{
    const std::shared_ptr<const KLTimelineTimeManager> manager = mTimeManager.lock();
    return manager ? manager->playerDuration() / KLValue::timelineZoomToFitRatio() : 0.0;
}

double KLTimeline::movieEndTime() const
{
    return mFixDuration ? mFixedDuration : followedEndTime();
}

// The value is taken from followedEndTime, not movieEndTime, so a second call fixes the current
// length and not the one fixed before.
void KLTimeline::fixTimelineDuration()
{
    mFixDuration = true;
    mFixedDuration = followedEndTime();
}

double KLTimeline::convertTime(double time) const
{
    const double end = movieEndTime();
    // No length means no scale, so every time falls on the left margin. Otherwise, with a width of
    // 1000 and an end of 50, time 10 lies 200 points past the margin.
    if (end == 0)
        return kTimelineContentMargin;
    // The quotient first, the margin last.
    return kTimelineContentMargin + time * (mActualTimelineViewWidth / end);
}

double KLTimeline::convertPoint(double x) const
{
    if (mActualTimelineViewWidth == 0)
        return 0.0;
    return (movieEndTime() / mActualTimelineViewWidth) * (x - kTimelineContentMargin);
}

bool KLTimeline::rectFitsInTimeline(const QRectF &rect) const
{
    const double first = kTimelineContentMargin;
    const double last = kTimelineContentMargin + mTimelineContentViewWidth;
    const double left = rect.x();
    const double right = rect.x() + rect.width();
    return left >= first && left <= last && right >= first && right <= last;
}

double KLTimeline::fitPointToTimeline(double x) const
{
    return std::clamp(x, kTimelineContentMargin, kTimelineContentMargin + mTimelineContentViewWidth);
}

std::optional<KLTimelineSpan> KLTimeline::fittedSpan(const KLTimelineSpan &span) const
{
    const double startX = convertTime(span.start);
    const double endX = convertTime(span.end);
    if (rectFitsInTimeline(QRectF(startX, 0, endX - startX, 0)))
        return std::nullopt;
    const auto outside = [this](double x) {
        return x < kTimelineContentMargin || x > kTimelineContentMargin + mTimelineContentViewWidth;
    };
    // Each end is judged by itself, so an end that lies inside keeps its time.
    KLTimelineSpan fitted = span;
    if (outside(startX))
        fitted.start = movieStartTime();
    if (outside(endX))
        fitted.end = movieEndTime();
    return fitted;
}
