#pragma once

#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/timeline/markmode/KLMarkModeObject.h"

#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/timeline/KLTimelineObjectAction.h"
#include "shared/timeline/KLTimelineObjectActionDatasource.h"
#include "shared/timeline/KLTimelineTrackLayout.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <memory>
#include <optional>

class KLMarkModeTrackView;
class KLMovieDummyCell;
class KLMovieInterface;
class KLMovieTimelineObject;
class KLTimeLineMarkObject;
class KLTimeline;
class KLTimelineObject;
class KLTimelineObjectContainer;
class KLTimelineTracksView;
class QMenu;

// The track of mark mode: a transparent view over the timeline's tracks in
// which the user marks one time range, to cut it out (kind 0, also to take
// a volume level away or to export the range) or to trim the movie to it
// (kind 1). The range is a KLTimeLineMarkObject shown by a KLMovieDummyCell:
// its sides are dragged (the player shows the frame under the side that
// moves), in kind 0 the whole range is dragged along its track or a new one
// drawn over a track, in kind 1 a click moves the nearer side there. A range
// never leaves the movie. Delete commits, Escape leaves without a change.
//
// A new range runs ten seconds from the play head, pushed back near the
// movie's end so that it is at least the time of 50 points long where the
// movie allows. A cut must leave more than 33 ms of the movie; a range as
// long as the movie cuts nothing. Every change of the range is announced
// (kKLMarkModeSessionMarkAreaUpdateNotification) with what it covers.
//
// Commits and Escape end mark mode through an end request, which the
// timeline answers by unloading this track. While mark mode is on, the
// timeline's editing commands go to its own object action, whose data
// source it is: the range is the selection, and a delete or cut commits.
// Main thread.
class KLMarkModeTrackController : private KLMarkModeObjectDelegate, public KLTimelineObjectActionDatasource
{
public:
    KLMarkModeTrackController(const std::shared_ptr<KLMovieInterface> &movie, const KLTimeline &timeline,
                              KLTimelineTracksView *tracksView);
    ~KLMarkModeTrackController() override;
    KLMarkModeTrackController(const KLMarkModeTrackController &) = delete;
    KLMarkModeTrackController &operator=(const KLMarkModeTrackController &) = delete;

    void setTimelineObjectContainer(KLTimelineObjectContainer *container) { mContainer = container; }
    // Makes the track's view over the tracks view.
    void prepare();
    KLMarkModeTrackView *trackView() const;
    // The kind, and the range to show: taken from a timeline object (its
    // real times, which it becomes the source of), a ready range as it
    // stands, or the default range without one. The context is not used.
    void loadSession(unsigned kind, const std::shared_ptr<KLTimelineObject> &object,
                     const std::shared_ptr<KLTimelineObject> &context);
    // Announces the range again.
    void reloadSession();
    // The view goes (at the next turn of the event loop) and nothing is observed any more.
    void unload();

    unsigned action() const { return mKind; }
    std::shared_ptr<KLTimeLineMarkObject> markedTimeRangeObject() const { return mRange; }
    std::shared_ptr<KLMovieTimelineObject> sourceObject() const { return mSource.lock(); }
    // The source when it is an addon (a volume level), else none.
    std::shared_ptr<KLMovieTimelineObject> markedTimelineObject() const;
    KLPrimaryObjectList markedClipObjects() const;
    KLAudioTrackList markedAudioClipObjects() const;
    KLMovieDummyCell *rangeCell() const { return mCell.get(); }
    KLMarkModeObject *shapeObject() const { return mShape.get(); }

    // --- What the track's view reports
    // The user moved the range cell (its sides or the whole) to `frame`.
    void timelineCellDidUpdateFrame(const QRectF &frame, const QRectF &from);
    // Kind 1: a click at x moves the nearer side there; the side that moved.
    std::optional<int> handleMouseDownOnEmptyArea(double x);
    // Kind 0: whether a range may be drawn from the point (over a track), which
    // is then the track it is drawn on.
    bool validateAnnotationCreationOnEvent(const QPointF &point);
    void willStartCreationOfAnnotation(std::unique_ptr<KLMarkModeObject> shape);
    // The drawing ended; a range narrower than a point is dropped.
    void didAddObject();
    // Escape, Delete (both keys), else not handled.
    bool handleKeyDown(int keyCode);
    // Kind 0 with a range: the menu, ready to pop up.
    QMenu *contextMenuForEvent();
    // Where a range's sides may lie: the movie's span in the view.
    std::pair<double, double> horizontalLimits() const;

    // --- Commands
    KLTimelineObjectAction &objectAction() { return mObjectAction; }
    // The commit: a trim to the range, the volume level it came from taken
    // away, or the range cut out; then mark mode ends.
    void deleteSelectedTimelineObjects() override;
    // --- KLTimelineObjectActionDatasource
    KLTimelineObjectList selectedTimelineObjects() const override;
    KLTimelineObjectContainer *timelineObjectContainer() const override { return mContainer; }
    std::shared_ptr<KLMovieInterface> movie() const override { return mMovie; }
    // Asks when the cut would leave 33 ms of the movie or less.
    bool validateCutAction() const;
    void handleExportAction();
    // Drops the shown range.
    void removePendingSession();

private:
    std::shared_ptr<KLTimelineObject> defaultRange() const;
    std::shared_ptr<KLTimelineObject> rangeFrom(const std::shared_ptr<KLTimelineObject> &object) const;
    std::optional<KLTimelineTrackLayout::Track> trackWithIndex(qint64 index) const;
    std::optional<KLTimelineTrackLayout::Track> trackAt(const QPointF &point) const;
    // The indexes of the tracks the range's cell lies over, in order.
    QList<qint64> tracksUnderRange() const;
    // The rows a range takes in the view: its track's, or every track's for kind 1.
    std::pair<double, double> rowOf(const std::optional<KLTimelineTrackLayout::Track> &track) const;
    std::unique_ptr<KLMarkModeObject> createShapeObject(const KLTimelineObject &range) const;
    void install(std::unique_ptr<KLMarkModeObject> shape);
    void didUpdateMarkArea() const;
    void didUpdateTimeInfo();
    void addMarkedRangeAsCutObject();
    void addMarkedRangeAsTrimObject();
    void exitMarkMode();
    double movieDuration() const;

    // KLMarkModeObjectDelegate
    std::optional<QRectF> updatedFrame(const QRectF &frame) override;
    bool willUpdateFrame(const QRectF &frame) override;
    void didUpdateFrame(const QRectF &frame) override;
    void didUpdateSelectionState(bool selected) override;

    std::shared_ptr<KLMovieInterface> mMovie;
    const KLTimeline &mTimeline;
    QPointer<KLTimelineTracksView> mTracksView;
    KLTimelineObjectContainer *mContainer = nullptr;
    KLTimelineObjectAction mObjectAction;
    QPointer<KLMarkModeTrackView> mView;
    QPointer<QMenu> mContextMenu;
    unsigned mKind = kKLMarkModeCut;
    std::shared_ptr<KLTimeLineMarkObject> mRange;
    std::unique_ptr<KLMarkModeObject> mShape;
    std::unique_ptr<KLMovieDummyCell> mCell;
    std::optional<KLTimelineTrackLayout::Track> mCreationTrack;
    std::weak_ptr<KLMovieTimelineObject> mSource;
    platform::ObserverToken mTimeObserver;
    bool mUnloaded = false;
};
