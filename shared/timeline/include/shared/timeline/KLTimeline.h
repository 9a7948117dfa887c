#pragma once

#include <QRectF>

#include <memory>
#include <optional>

class KLTimelineTimeManager;

// The start and end of an object on the timeline, in seconds.
struct KLTimelineSpan
{
    double start = 0;
    double end = 0;

    bool operator==(const KLTimelineSpan &) const = default;
};

// The one mapping between movie times (seconds) and horizontal places
// (points, in a track view's coordinates) that every track, cell, the needle
// and the ruler share: x = M + t × A ÷ E, with the content margin M (12
// points), the actual width A that the time range spans at the current zoom
// and the end time E, the movie's play length divided by the zoom-to-fit
// ratio 0.8, so that the movie fills 80 % of A and the rest stays free for
// dragging beyond its end. The content width W, where objects may lie, is at
// least A (larger when zoomed out). The owner sets A and W whenever the
// layout or the zoom changes; E follows the movie unless it is frozen (a
// drag keeps the end time it started with). Without a time manager, or while
// E or A is 0, every time sits at M and every place is time 0. Holds no view
// and draws nothing.
class KLTimeline
{
public:
    static constexpr double kTimelineContentMargin = 12.0;

    double timelineContentMargin() const { return kTimelineContentMargin; }
    // (M, 0, W, 0): only its horizontal extent counts.
    QRectF timelineViewRect() const;
    // W + 2M: the width every track view gets.
    double timelineViewWidth() const;
    // The place of the end time, M + A.
    double trackWidth() const;
    double movieStartTime() const { return 0.0; }
    // E, computed afresh on every call unless frozen.
    double movieEndTime() const;
    // Freezes E at its present value; setFixDuration(false) lets it follow the movie again.
    void fixTimelineDuration();

    // Neither rounded nor clamped: times outside 0 … E give places outside M … M + A.
    double convertTime(double time) const;
    double convertPoint(double x) const;

    // Whether the rectangle lies horizontally within M … M + W, bounds included.
    bool rectFitsInTimeline(const QRectF &rect) const;
    // x clamped to M … M + W.
    double fitPointToTimeline(double x) const;
    // The span an object gets to lie in the timeline: an end that sticks out
    // on the left becomes 0, one that sticks out on the right becomes E, and
    // the object is never shifted as a whole; none when it lies within already
    // (tested against W, not A). The time manager's undoable change of the
    // object's times takes it.
    std::optional<KLTimelineSpan> fittedSpan(const KLTimelineSpan &span) const;

    std::shared_ptr<const KLTimelineTimeManager> timeManager() const { return mTimeManager.lock(); }
    void setTimeManager(const std::shared_ptr<const KLTimelineTimeManager> &timeManager) { mTimeManager = timeManager; }
    double timelineContentViewWidth() const { return mTimelineContentViewWidth; }
    void setTimelineContentViewWidth(double width) { mTimelineContentViewWidth = width; }
    double actualTimelineViewWidth() const { return mActualTimelineViewWidth; }
    void setActualTimelineViewWidth(double width) { mActualTimelineViewWidth = width; }
    bool fixDuration() const { return mFixDuration; }
    void setFixDuration(bool fix) { mFixDuration = fix; }
    double fixedDuration() const { return mFixedDuration; }
    void setFixedDuration(double duration) { mFixedDuration = duration; }

private:
    double followedEndTime() const;

    std::weak_ptr<const KLTimelineTimeManager> mTimeManager;
    double mTimelineContentViewWidth = 0;
    double mActualTimelineViewWidth = 0;
    bool mFixDuration = false;
    double mFixedDuration = 0;
};
