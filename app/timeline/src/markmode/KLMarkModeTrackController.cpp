/*
 * Runs a mark mode session, in which a range of the movie is marked and then cut or trimmed.
 * install() sets up three views of the same range: mShape in view coordinates, mRange in movie
 * times and mCell as the drawn frame. Changes to the shape arrive through its delegate calls and
 * are written to mRange, whose time notification then moves the cell and announces the marked
 * area. deleteSelectedTimelineObjects() hands the result to mContainer and leaves the mode; Escape
 * leaves it without a commit.
 */
#include "app/timeline/markmode/KLMarkModeTrackController.h"

#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/markmode/KLMarkModeStrings.h"
#include "app/timeline/markmode/KLMarkModeTrackView.h"
#include "app/timeline/markmode/KLMarkedRangeExport.h"
#include "app/timeline/markmode/KLMovieDummyCell.h"
#include "app/timeline/markmode/KLTimeLineMarkObject.h"
#include "app/timeline/markmode/KLVideoMarkModeAction.h"

#include "shared/interaction/KLKeyCode.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLPrimaryTimelineObject.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/timeline/KLTimeline.h"
#include "shared/ui/NSAlertExtension.h"

#include <QMenu>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

namespace {

// A new range runs this long from the play head.
constexpr double kDefaultRangeLength = 10;
// … and is at least the time of this x long.
constexpr double kDefaultRangeMinimumX = 50;
// What a cut must leave of the movie, at least, in milliseconds.
constexpr qint64 kLeastMovieLeft = 34;

} // namespace

KLMarkModeTrackController::KLMarkModeTrackController(const std::shared_ptr<KLMovieInterface> &movie, const KLTimeline &timeline,
                                                     KLTimelineTracksView *tracksView)
    : mMovie(movie), mTimeline(timeline), mTracksView(tracksView), mObjectAction(this, movie && movie->timeManager() ? movie->timeManager()->undoManager() : nullptr)
{
}

KLTimelineObjectList KLMarkModeTrackController::selectedTimelineObjects() const
{
    return mRange ? KLTimelineObjectList { mRange } : KLTimelineObjectList {};
}

KLMarkModeTrackController::~KLMarkModeTrackController()
{
    unload();
}

void KLMarkModeTrackController::prepare()
{
    // Safe to repeat: loadSession() calls this for each session, but the view is made once.
    if (!mTracksView || mView)
        return;
    mView = new KLMarkModeTrackView(*this, mTracksView);
}

KLMarkModeTrackView *KLMarkModeTrackController::trackView() const
{
    return mView;
}

double KLMarkModeTrackController::movieDuration() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    return manager ? manager->queries().movieDuration() : 0.0;
}

// --- Starting ------------------------------------------------------------------------------------------------------

void KLMarkModeTrackController::loadSession(unsigned kind, const std::shared_ptr<KLTimelineObject> &object,
                                            const std::shared_ptr<KLTimelineObject> &)
{
    // The kind is set first because rowOf() reads it when the shape is laid out. The old source is
    // dropped here since the new object may not be a KLMovieTimelineObject, and the new one is set
    // before install(), which announces the mark area.
    mKind = kind;
    mSource.reset();
    prepare();
    const std::shared_ptr<KLTimelineObject> range = rangeFrom(object);
    if (auto source = std::dynamic_pointer_cast<KLMovieTimelineObject>(object))
        mSource = source;
    install(createShapeObject(*range));
    if (mView)
        mView->setFocus(Qt::OtherFocusReason);
}

void KLMarkModeTrackController::reloadSession()
{
    didUpdateMarkArea();
}

std::shared_ptr<KLTimelineObject> KLMarkModeTrackController::rangeFrom(const std::shared_ptr<KLTimelineObject> &object) const
{
    if (!object)
        return defaultRange();
    const auto timed = std::dynamic_pointer_cast<KLMovieTimelineObject>(object);
    if (!timed)
        return object;
    // A range of its own, so that dragging the mark does not change the object it started from.
    auto range = std::make_shared<KLTimelineObject>(timed->realStartTime(), timed->realEndTime(), kKLMarkedRangeObjectType);
    range->setTrackIndex(timed->trackIndex());
    return range;
}

// Ten seconds from the play head, pushed back near the end to be at least
// the time of 50 points long where the movie allows.
std::shared_ptr<KLTimelineObject> KLMarkModeTrackController::defaultRange() const
{
    const double current = mMovie ? mMovie->currentTime() : 0.0;
    const double duration = movieDuration();
    // In a 60 second movie with the play head at 20 this gives 30. At 58 it gives 60; if 50 points
    // are worth 5 seconds, the 2 seconds left are too short and the start moves back to 55.
    const double end = std::min(current + kDefaultRangeLength, duration);
    const double least = mTimeline.convertPoint(kDefaultRangeMinimumX);
    const double start = KLMilliseconds(end - current) < KLMilliseconds(least) ? std::max(duration - least, 0.0) : current;
    auto range = std::make_shared<KLTimelineObject>(start, end, kKLMarkedRangeObjectType);
    range->setTrackIndex(0);
    return range;
}

// --- Tracks --------------------------------------------------------------------------------------------------------

std::optional<KLTimelineTrackLayout::Track> KLMarkModeTrackController::trackWithIndex(qint64 index) const
{
    if (!mTracksView)
        return std::nullopt;
    for (const KLTimelineTrackLayout::Track &track : mTracksView->tracks())
        if (!track.isPlaceholder() && track.trackIndex == index)
            return track;
    return std::nullopt;
}

std::optional<KLTimelineTrackLayout::Track> KLMarkModeTrackController::trackAt(const QPointF &point) const
{
    if (!mTracksView)
        return std::nullopt;
    for (const KLTimelineTrackLayout::Track &track : mTracksView->tracks()) {
        // Just the height of the point counts. Both edges are included, so a point on an edge
        // shared by two tracks goes to the one listed first.
        const QRectF frame = mTracksView->frameOfTrack(track);
        if (!track.isPlaceholder() && point.y() >= frame.top() && point.y() <= frame.bottom())
            return track;
    }
    return std::nullopt;
}

// The top and height of a range: 4 points inside its track for a cut, over
// every track for a trim.
std::pair<double, double> KLMarkModeTrackController::rowOf(const std::optional<KLTimelineTrackLayout::Track> &track) const
{
    if (!mTracksView)
        return { 0, 0 };
    if (mKind == kKLMarkModeTrim) {
        // Uniting with a null rectangle yields the other one, so the first real track sets the
        // area. With placeholders alone the result is a top and height of 0.
        QRectF all;
        for (const KLTimelineTrackLayout::Track &each : mTracksView->tracks())
            if (!each.isPlaceholder())
                all = all.united(mTracksView->frameOfTrack(each));
        return { all.top(), all.height() };
    }
    std::optional<KLTimelineTrackLayout::Track> shown = track;
    // A cut whose track is unknown falls back to track 0, and without that to a strip of content
    // height at the bottom of the view.
    if (!shown && !mTracksView->tracks().isEmpty())
        shown = trackWithIndex(0);
    if (!shown)
        return { double(mTracksView->height()) - KLTimelineTrackLayout::kContentHeight, KLTimelineTrackLayout::kContentHeight };
    const QRectF row = mTracksView->frameOfRow(0, KLTimelineTrackLayout::contentRow(*shown), 1);
    return { row.top(), row.height() };
}

std::pair<double, double> KLMarkModeTrackController::horizontalLimits() const
{
    const QRectF area = mTimeline.timelineViewRect();
    const double right = std::min(area.x() + area.width(), mTimeline.convertTime(movieDuration()));
    // The right limit is the nearer of the visible edge and the movie's end. It is kept from
    // falling left of the left limit, because std::clamp() in handleMouseDownOnEmptyArea()
    // requires ordered bounds.
    return { area.x(), std::max(area.x(), right) };
}

// --- The range -------------------------------------------------------------------------------------------------------

std::unique_ptr<KLMarkModeObject> KLMarkModeTrackController::createShapeObject(const KLTimelineObject &range) const
{
    const double x0 = mTimeline.convertTime(range.start());
    const double x1 = mTimeline.convertTime(range.end());
    const auto [top, height] = rowOf(trackWithIndex(range.trackIndex()));
    auto shape = std::make_unique<KLMarkModeObject>();
    // The shape has no delegate yet, so nothing corrects or refuses these steps. For x 100 to 300,
    // top 20 and height 40, the centre becomes (200, 40), and setSize() then grows the frame
    // around it to start at (100, 20).
    shape->moveToLocation(QPointF(x0 + (x1 - x0) / 2, top + height / 2));
    shape->setSize(QSizeF(x1 - x0, height));
    shape->setHeight(height);
    return shape;
}

void KLMarkModeTrackController::install(std::unique_ptr<KLMarkModeObject> shape)
{
    mShape = std::move(shape);
    mShape->setDelegate(this);
    // Setting the size again, now with the delegate in place, sends the shape through
    // updatedFrame() and willUpdateFrame(), which puts it on its row.
    mShape->setSize(QSizeF(mShape->size().width(), mShape->height()));
    // A shape drawn from right to left has a negative width; normalizing puts the earlier time
    // first.
    const QRectF frame = mShape->objectFrame().normalized();
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    mRange = std::make_shared<KLTimeLineMarkObject>(manager, mTimeline.convertPoint(frame.left()), mTimeline.convertPoint(frame.right()));
    mRange->setTrackIndex(0);
    // Bound to this one range as sender, so the observer has to be renewed with each new range.
    mTimeObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMovieTimeInfoUpdatedNotification, mRange.get(), [this](const platform::Notification &) { didUpdateTimeInfo(); });
    mCell = std::make_unique<KLMovieDummyCell>(mRange, mKind);
    const double x = mTimeline.convertTime(mRange->start());
    mCell->setFrame(QRectF(x, frame.top(), mTimeline.convertTime(mRange->end()) - x, frame.height()));
    didUpdateMarkArea();
    // Comes after the range and the cell exist, since didUpdateSelectionState() passes the state
    // on to both.
    mShape->setSelectionState(true);
    if (mView)
        mView->update();
}

void KLMarkModeTrackController::removePendingSession()
{
    // The observer goes first, so no time change reaches a session that is half taken down.
    // mSource is left alone here; loadSession() and deleteSelectedTimelineObjects() reset it.
    mTimeObserver = {};
    mShape.reset();
    mRange.reset();
    mCell.reset();
    didUpdateMarkArea();
    if (mView)
        mView->update();
}

std::shared_ptr<KLMovieTimelineObject> KLMarkModeTrackController::markedTimelineObject() const
{
    const std::shared_ptr<KLMovieTimelineObject> source = sourceObject();
    // A source of another kind than KLAddonTimelineObject gives null, although the session still
    // has it.
    return std::dynamic_pointer_cast<KLAddonTimelineObject>(source) ? source : nullptr;
}

QList<qint64> KLMarkModeTrackController::tracksUnderRange() const
{
    QList<qint64> indexes;
    if (!mCell || !mTracksView)
        return indexes;
    // Goes by geometry: a trim's cell spans the rows of all tracks, while a cut's lies inside one,
    // so the cell's frame has to be current before this is asked.
    for (const KLTimelineTrackLayout::Track &track : mTracksView->tracks())
        if (!track.isPlaceholder() && mTracksView->frameOfTrack(track).intersects(mCell->frame()))
            indexes.append(track.trackIndex);
    return indexes;
}

KLPrimaryObjectList KLMarkModeTrackController::markedClipObjects() const
{
    KLPrimaryObjectList covered;
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    // The condition covers the whole choice: without a manager or a range the list is empty, so
    // the body never dereferences either as null.
    for (const qint64 track : manager &&mRange ? tracksUnderRange() : QList<qint64>())
        covered += manager->queries().primaryTimelineObjectsCoveringTimelineObject(*mRange, track);
    return covered;
}

KLAudioTrackList KLMarkModeTrackController::markedAudioClipObjects() const
{
    KLAudioTrackList covered;
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    for (const qint64 track : manager &&mRange ? tracksUnderRange() : QList<qint64>())
        covered += manager->queries().audioTrackTimelineObjectsCoveringTimelineObject(*mRange, track);
    return covered;
}

void KLMarkModeTrackController::didUpdateMarkArea() const
{
    KLTimelineObjectList objects;
    // A session begun from an object reports just that object; otherwise the clips under the range
    // are reported. If there are none, info stays empty, without even the action mode.
    if (const std::shared_ptr<KLMovieTimelineObject> source = sourceObject())
        objects.append(source);
    else
        for (const std::shared_ptr<KLPrimaryTimelineObject> &clip : markedClipObjects())
            objects.append(clip);
    QVariantMap info;
    if (!objects.isEmpty()) {
        info.insert(kKLMarkModeSessionMarkSourceObjects, QVariant::fromValue(objects));
        info.insert(kKLMarkModeSessionActionMode, mKind == kKLMarkModeTrim ? QStringLiteral("Trim") : QStringLiteral("Cut"));
    }
    platform::NotificationCenter::defaultCenter().post(kKLMarkModeSessionMarkAreaUpdateNotification, mRange.get(), info);
}

// The range's times changed (here or in a panel): it ends at the movie's end
// at the latest, and the cell follows.
void KLMarkModeTrackController::didUpdateTimeInfo()
{
    if (!mRange || !mCell)
        return;
    const double duration = movieDuration();
    // In a 60 second movie, 55 to 65 becomes 55 to 60, and 70 to 80 collapses to 60 to 60.
    // Comparing whole milliseconds keeps tiny rounding differences from triggering the correction.
    if (KLMilliseconds(mRange->end()) > KLMilliseconds(duration)) {
        mRange->setStartTime(std::min(mRange->start(), duration), duration);
        // Relies on the corrected times sending the observed notification again; that second run
        // moves the cell.
        return;
    }
    const QRectF frame = mCell->frame();
    const double x = mTimeline.convertTime(mRange->start());
    mCell->setFrame(QRectF(x, frame.y(), mTimeline.convertTime(mRange->end()) - x, frame.height()));
    didUpdateMarkArea();
    if (mView)
        mView->update();
}

void KLMarkModeTrackController::timelineCellDidUpdateFrame(const QRectF &frame, const QRectF &)
{
    if (!mRange)
        return;
    const double start = mTimeline.convertPoint(frame.left());
    const double end = mTimeline.convertPoint(frame.right());
    // The player shows the frame under the side that moves.
    if (mMovie && KLMilliseconds(mRange->start()) != KLMilliseconds(start))
        mMovie->setMovieTime(start);
    else if (mMovie && KLMilliseconds(mRange->end()) != KLMilliseconds(end))
        mMovie->setMovieTime(end);
    // Stored last, because the comparisons above need the old times to tell which side moved. If
    // both did, the player shows the start.
    mRange->setStartTime(start, end);
}

std::optional<int> KLMarkModeTrackController::handleMouseDownOnEmptyArea(double x)
{
    if (mKind != kKLMarkModeTrim || !mRange || !mCell)
        return std::nullopt;
    const auto [left, right] = horizontalLimits();
    x = std::clamp(x, left, right);
    const double time = mTimeline.convertPoint(x);
    // For a range of 10 to 20, a press at 25 or 17 moves the end and one at 5 or 12 moves the
    // start. At 15, exactly halfway, the start moves.
    const bool movesEnd = time > mRange->end() || (time >= mRange->start() && time - mRange->start() > mRange->end() - time);
    QRectF frame = mCell->frame();
    if (movesEnd)
        frame.setRight(x);
    else
        frame.setLeft(x);
    const QRectF from = mCell->frame();
    mCell->setFrame(frame);
    timelineCellDidUpdateFrame(frame, from);
    // Names the knob that now lies under the pointer; an empty result means the press was not
    // handled.
    return movesEnd ? KLMovieTimelineCell::kRightKnob : KLMovieTimelineCell::kLeftKnob;
}

// --- Drawing a range -------------------------------------------------------------------------------------------------

bool KLMarkModeTrackController::validateAnnotationCreationOnEvent(const QPointF &point)
{
    const std::optional<KLTimelineTrackLayout::Track> track = trackAt(point);
    if (!track)
        return false;
    // Remembered for the drawing that follows: it gives the new shape its row, and updatedFrame()
    // falls back on it when the shape's centre is over no track. A refused point leaves the
    // earlier value in place.
    mCreationTrack = track;
    return true;
}

void KLMarkModeTrackController::willStartCreationOfAnnotation(std::unique_ptr<KLMarkModeObject> shape)
{
    // Clearing the old range first matters because install() resizes the shape before making the
    // new range, and didUpdateFrame() would otherwise write those times into the old one.
    removePendingSession();
    const auto [top, height] = rowOf(mCreationTrack);
    shape->setHeight(height);
    install(std::move(shape));
}

void KLMarkModeTrackController::didAddObject()
{
    // A click without a real drag leaves a shape under one point wide, which is discarded. The
    // width is negative for a leftward drag, hence the absolute value.
    if (mShape && std::abs(mShape->objectFrame().width()) < 1)
        removePendingSession();
}

// --- The shape's changes -----------------------------------------------------------------------------------------------

std::optional<QRectF> KLMarkModeTrackController::updatedFrame(const QRectF &frame)
{
    std::optional<KLTimelineTrackLayout::Track> track = trackAt(frame.normalized().center());
    if (!track)
        track = mCreationTrack;
    const auto [top, height] = rowOf(track);
    QRectF corrected = frame;
    // Only the vertical place is corrected; x and width pass through, and their limits are checked
    // in willUpdateFrame().
    corrected.moveTop(top);
    corrected.setHeight(height);
    return corrected;
}

bool KLMarkModeTrackController::willUpdateFrame(const QRectF &frame)
{
    const QRectF normal = frame.normalized();
    const auto [left, right] = horizontalLimits();
    // A frame past a limit is refused whole, not clipped: with limits 0 and 500, a move to 480 to
    // 520 leaves the shape where it was.
    return normal.left() >= left && normal.right() <= right;
}

void KLMarkModeTrackController::didUpdateFrame(const QRectF &frame)
{
    if (!mRange)
        return;
    double x = frame.x();
    const double width = frame.width();
    // A leftward shape at x 300 with width -100 covers 200 to 300, so the range still gets its
    // start before its end.
    if (width < 0)
        x += width;
    mRange->setStartTime(mTimeline.convertPoint(x), mTimeline.convertPoint(x + std::abs(width)));
    if (mCell) {
        // Takes just the row from the shape. The cell's x and width follow the range's times in
        // didUpdateTimeInfo(), and the frame is read after setStartTime() so that such an update
        // is kept.
        const QRectF cell = mCell->frame();
        mCell->setFrame(QRectF(cell.x(), frame.normalized().top(), cell.width(), std::abs(frame.height())));
    }
}

void KLMarkModeTrackController::didUpdateSelectionState(bool selected)
{
    if (mRange)
        mRange->setSelectionState(selected);
    if (mCell)
        mCell->setSelectionState(selected);
}

// --- Keys, commit and export -----------------------------------------------------------------------------------------

bool KLMarkModeTrackController::handleKeyDown(int keyCode)
{
    switch (keyCode) {
    case KLKeyCode::kEscape:
        exitMarkMode();
        return true;
    case KLKeyCode::kDelete:
    case KLKeyCode::kForwardDelete:
        // Delete is the commit key here: it applies the cut or trim, while Escape drops the range.
        // True tells the caller that the key was used.
        deleteSelectedTimelineObjects();
        return true;
    default:
        return false;
    }
}

// The end request of the mode's own kind: trim mode's releases the palette's trim tool.
void KLMarkModeTrackController::exitMarkMode()
{
    if (mKind == kKLMarkModeTrim)
        KLVideoMarkModeAction().exitTrimMarkMode();
    else
        KLVideoMarkModeAction().exitMarkMode();
}

bool KLMarkModeTrackController::validateCutAction() const
{
    if (!mRange)
        return true;
    // In a movie of 10000 ms, a range of 9966 ms leaves 34 and passes; one of 9970 ms leaves 30,
    // so the alert is shown and the cut refused.
    const qint64 left = KLMilliseconds(movieDuration()) - KLMilliseconds(std::abs(mRange->end() - mRange->start()));
    if (left >= kLeastMovieLeft)
        return true;
    const std::unique_ptr<QMessageBox> alert
        = NSAlertExtension::klAlertWithMessageText(markModeString(QStringLiteral("Entire movie cut limitation error title")),
                                                   markModeString(QStringLiteral("OK")), {}, {},
                                                   markModeString(QStringLiteral("Entire movie cut limitation error message")));
    alert->setObjectName(QStringLiteral("KLEntireMovieCutAlert"));
    NSAlertExtension::runModal(*alert);
    return false;
}

void KLMarkModeTrackController::addMarkedRangeAsCutObject()
{
    // mRange must be set; the caller checks it. A range as long as the movie is dropped without a
    // message.
    if (!mContainer || KLMilliseconds(std::abs(mRange->end() - mRange->start())) >= KLMilliseconds(movieDuration()))
        return;
    mContainer->addCutObjectWithRange(*mRange, markedClipObjects());
}

void KLMarkModeTrackController::addMarkedRangeAsTrimObject()
{
    if (!mContainer)
        return;
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    // The container gets an object of its own, independent of mRange, which belongs to the
    // session.
    auto trim = std::make_shared<KLMovieTimelineObject>(mRange->start(), mRange->end(), kKLTrimObjectType);
    trim->setTimeManager(manager);
    mContainer->setTimelineTrim(trim);
}

void KLMarkModeTrackController::deleteSelectedTimelineObjects()
{
    if (mKind == kKLMarkModeTrim && mRange)
        addMarkedRangeAsTrimObject();
    if (mKind == kKLMarkModeCut && mRange && validateCutAction()) {
        const std::shared_ptr<KLMovieTimelineObject> source = sourceObject();
        // For a volume level the deletion means the object itself, so it is removed from the
        // container and the movie is not cut.
        if (source && source->type() == kKLVolumeLevelObjectType) {
            if (mContainer)
                mContainer->removeTimelineObject(source);
        } else {
            addMarkedRangeAsCutObject();
        }
    }
    // Reached on each path, so the mode also ends after a refused cut.
    exitMarkMode();
    mSource.reset();
}

QMenu *KLMarkModeTrackController::contextMenuForEvent()
{
    if (mKind != kKLMarkModeCut || !mRange || !mView)
        return nullptr;
    if (!mContextMenu) {
        // Made on first use and owned by the view, so it goes when the view does.
        mContextMenu = new QMenu(mView);
        mContextMenu->setObjectName(QStringLiteral("KLMarkModeContextMenu"));
        QAction *exportItem = mContextMenu->addAction(markModeString(QStringLiteral("Export Selected Region")));
        exportItem->setObjectName(QStringLiteral("handleExportAction:"));
        QObject::connect(exportItem, &QAction::triggered, mView, [this] { handleExportAction(); });
    }
    for (QAction *item : mContextMenu->actions())
        item->setEnabled(mKind == kKLMarkModeCut && mRange);
    return mContextMenu;
}

void KLMarkModeTrackController::handleExportAction()
{
    // Checked again on triggering, since the range may have been dropped while the menu was open.
    if (mRange)
        KLMarkedRangeExport::exportRange(*mRange, mView ? mView->window() : nullptr);
}

void KLMarkModeTrackController::unload()
{
    if (mUnloaded)
        return;
    // Makes a second call harmless; the destructor calls unload() even if it has already run.
    mUnloaded = true;
    mTimeObserver = {};
    // A menu still up asks nothing of a track that has gone.
    if (mContextMenu) {
        mContextMenu->hide();
        for (QAction *item : mContextMenu->actions())
            QObject::disconnect(item, nullptr, nullptr, nullptr);
    }
    if (mView) {
        // The view was built with a reference to this controller and lives on until the event loop
        // deletes it, so it is detached first.
        mView->detach();
        mView->hide();
        mView->deleteLater();
    }
}
