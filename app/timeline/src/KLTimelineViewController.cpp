/*
 * Builds the timeline's widgets and keeps them in step with the movie, the zoom and the selection.
 * Notifications about added, removed or replaced objects lead to reloadTimeline, which makes new
 * cells, while zoom and width changes lead to relayoutTimeline, which places the existing ones.
 * Both hold back while cells are dragged or resized. Times and x positions are converted through
 * the shared mTimeline, whose widths have to be set before cells are placed. Presses on cells go
 * through mPointer to the selection in mEditing, whose change handler marks the cells and then
 * tells the delegate.
 */
#include "app/timeline/KLTimelineViewController.h"

#include "app/timeline/KLAudioTrackCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLTimelineCellEvents.h"
#include "app/timeline/KLTimelineCellMover.h"
#include "app/timeline/KLTimelineCellPointer.h"
#include "app/timeline/KLTimelineClipView.h"
#include "app/timeline/KLTimelineDropHandler.h"
#include "app/timeline/KLTimelineObjectsTrackController.h"
#include "app/timeline/KLTimelineScrollView.h"
#include "app/timeline/KLTimelineTrackController.h"
#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/KLTimelineUnionRows.h"
#include "app/timeline/KLVolumeEditCell.h"
#include "app/timeline/KLZoomSliderCell.h"
#include "app/timeline/markmode/KLMarkModeTrackController.h"
#include "app/timeline/markmode/KLTimelineMarkMode.h"
#include "app/timeline/markmode/KLVideoMarkModeAction.h"

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/timeline/KLNeedleDrag.h"
#include "shared/timeline/KLTimelineEditing.h"
#include "shared/timeline/KLTimelineTimeManager.h"
#include "shared/timeline/KLTimelineZoom.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Clock.h"
#include "platform/input/Event.h"
#include "platform/ui/Slider.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>

// The movie's play length, as the timeline's geometry asks for it.
class KLTimelineViewController::TimeSource : public KLTimelineTimeManager
{
public:
    explicit TimeSource(std::weak_ptr<KLMovieInterface> movie) : mMovie(std::move(movie)) {}
    double playerDuration() const override
    {
        // The weak reference keeps the timeline from prolonging the movie's life; once the movie
        // is gone, or has no time manager, the length reads as 0.
        const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
        const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
        return manager ? manager->queries().playerDuration() : 0.0;
    }

private:
    std::weak_ptr<KLMovieInterface> mMovie;
};

namespace {

constexpr double kControlsHeight = 22;
constexpr double kSliderWidth = 120;

} // namespace

KLTimelineViewController::KLTimelineViewController(const std::shared_ptr<KLMovieInterface> &movie)
    : mMovie(movie), mTimeSource(std::make_shared<TimeSource>(movie)), mObjects(std::make_unique<KLTimelineObjectsTrackController>()), mContainer(std::make_unique<KLTimelineObjectContainer>())
{
    mContainer->setMovie(movie);
    if (const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr)
        mContainer->setUndoManager(manager->undoManager());
    mTimeline.setTimeManager(mTimeSource);
    mEditing = std::make_unique<KLTimelineEditing>(movie);
    // The handler can be asked before loadView has made the tracks view, in which case the list is
    // empty.
    mEditing->setShownObjects([this] {
        KLTimelineObjectList shown;
        if (mTracksView)
            for (const std::unique_ptr<KLMovieTimelineCell> &cell : mTracksView->cells())
                shown.append(cell->representedObject());
        return shown;
    });
    mEditing->setUserInteractionHandler([this] {
        if (mDelegate)
            mDelegate->didStartUserInteraction();
    });
    // The cells are marked before the delegate is told, so the delegate finds the timeline already
    // showing the new selection.
    mEditing->selection().setChangeHandler([this] {
        showSelection();
        if (mDelegate)
            mDelegate->didChangeTimelineSelection(mEditing->selection().objects());
    });
    // The name has to match the action given to the zoom slider in loadView, since the slider
    // reaches this controller through it.
    declareAction(QStringLiteral("changeZoom:"), [this](QObject *) { userChangedZoom(); });
    declareAction(QStringLiteral("zoomInTimeline:"), [this](QObject *) { zoomInTimeline(); });
    declareAction(QStringLiteral("zoomOutTimeline:"), [this](QObject *) { zoomOutTimeline(); });
}

KLTimelineViewController::~KLTimelineViewController()
{
    // The tracks view was given plain pointers to mPointer and mDrop, which end with this
    // controller, so they are taken back first.
    if (mTracksView) {
        mTracksView->setMouseHandler(nullptr);
        mTracksView->setDragAndDropDelegate(nullptr);
    }
    // The callbacks passed to load use this controller, so pending loads are cancelled before it
    // goes.
    for (KLAudioTrackCell *cell : mAudioCells)
        cell->cancelLoading();
}

KLTimelineScrollView *KLTimelineViewController::scrollView() const
{
    return mScrollView;
}

KLTimelineTracksView *KLTimelineViewController::tracksView() const
{
    return mTracksView;
}

platform::Slider *KLTimelineViewController::zoomSlider() const
{
    return mZoomSlider;
}

QLabel *KLTimelineViewController::zoomLabel() const
{
    return mZoomLabel;
}

KLTimelineMarkMode &KLTimelineViewController::markMode()
{
    // The mark mode is created while the view loads, so the view is asked for before the pointer
    // is dereferenced.
    view();
    return *mMarkMode;
}

void KLTimelineViewController::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("KLVideoTimeline"));
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mScrollView = new KLTimelineScrollView(root);
    mTracksView = new KLTimelineTracksView;
    mScrollView->setTracksView(mTracksView);
    // relayoutTimeline sets the size of the tracks view from the zoom, so the scroll area must not
    // stretch it to the viewport.
    mScrollView->setWidgetResizable(false);
    mScrollView->setResizeHandler([this] { visibleWidthDidChange(); });
    // A press beside the needle jumps to that time at once. A press on the needle moves nothing,
    // and only the following movement drags it, so grabbing the needle does not shift the time.
    mTracksView->setRulerHandler([this](const KLTimelineTracksView::RulerEvent &event) {
        if (event.press && mDelegate)
            mDelegate->didStartUserInteraction();
        if (!event.onNeedle)
            setMovieTimeForTracksX(event.x);
        else if (!event.press)
            dragNeedleTo(event.x);
    });
    column->addWidget(mScrollView, 1);

    auto *controls = new QWidget(root);
    controls->setFixedHeight(int(kControlsHeight));
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(8, 0, 8, 0);
    row->addStretch(1);
    mZoomSlider = new platform::Slider(controls);
    mZoomSlider->setCell(std::make_unique<KLZoomSliderCell>());
    mZoomSlider->setMinValue(kZoomMinimum);
    mZoomSlider->setMaxValue(kZoomMaximum);
    mZoomSlider->setFixedSize(int(kSliderWidth), int(kControlsHeight));
    mZoomSlider->setAction(QStringLiteral("changeZoom:"));
    mZoomSlider->setTarget(this);
    row->addWidget(mZoomSlider);
    mZoomLabel = new QLabel(controls);
    mZoomLabel->setMinimumWidth(48);
    row->addWidget(mZoomLabel);
    column->addWidget(controls);
    setView(root);
    // The mover, the pointer and the drop handler take the tracks view by reference, so this comes
    // after its creation. The mark mode follows because it installs its callbacks in mEditing and
    // reads the tracks view too.
    loadEditing();
    observeModel();
    loadMarkMode(root);
}

// The editing commands go to the mark mode's track while it is on.
void KLTimelineViewController::loadMarkMode(QWidget *keyView)
{
    KLTimelineMarkMode::Host host;
    host.movie = mMovie;
    host.timeline = &mTimeline;
    host.tracksView = mTracksView;
    host.keyView = keyView;
    host.didStartUserInteraction = [this] {
        if (mDelegate)
            mDelegate->didStartUserInteraction();
    };
    host.selectedObjects = [this] { return mEditing->selection().objects(); };
    host.shouldExecuteExitToolAction = [this] { return mDelegate && mDelegate->shouldExecuteExitToolAction(); };
    host.didChangeMarkMode = [this] {
        // mMarkMode is still empty while its object is being constructed, hence the test. Null as
        // the action ends the redirection of editing commands.
        KLMarkModeTrackController *track = mMarkMode ? mMarkMode->markModeTrackController() : nullptr;
        mEditing->setMarkModeObjectAction(track ? &track->objectAction() : nullptr);
    };
    mMarkMode = std::make_unique<KLTimelineMarkMode>(std::move(host));
    mEditing->setMarkModeExit([this] { mMarkMode->exitMarkMode(); });
    mEditing->setMarkedAudioClips([this] {
        const KLMarkModeTrackController *track = mMarkMode->markModeTrackController();
        return track ? track->markedAudioClipObjects() : KLAudioTrackList {};
    });
}

void KLTimelineViewController::loadEditing()
{
    mMover = std::make_unique<KLTimelineCellMover>(*mTracksView, mMovie, mTimeline, platform::Clock::steady());
    mMover->setRelayoutHandler([this] { reloadTimeline(); });
    mCellEvents = std::make_unique<KLTimelineCellEvents>(mMovie, mTimeline, *mContainer);
    mCellEvents->setMenuParent(mTracksView);
    // A place without a time falls back to the movie's current time, and to 0 without a movie.
    mCellEvents->setTimeForPlace([this](double x) { return timeForTracksX(x).value_or(mMovie ? mMovie->currentTime() : 0.0); });
    mCellEvents->setRelayoutHandler([this] { reloadTimeline(); });
    mCellEvents->setSplitHandler([this] { mEditing->performCommand(QStringLiteral("split:")); });
    mCellEvents->setHideUnhideHandler([this](KLMovieTimelineCell &cell) { mEditing->hideUnhide({ cell.representedObject() }); });
    // The pointer refers to the mover and the cell events, so both are made before it.
    mPointer = std::make_unique<KLTimelineCellPointer>(*mTracksView, *mMover, mCellEvents.get());
    mPointer->setPressHandler([this](KLMovieTimelineCell *cell, const QMouseEvent &event) {
        // Only the left button is handled here; other presses on a volume level go on to
        // didPressCell and select it like any other cell.
        if (auto *level = dynamic_cast<KLVolumeEditCell *>(cell); level && event.button() == Qt::LeftButton) {
            // Its knobs resize it; its body marks its span.
            if (level->hitTest(event.position()) == KLMovieTimelineCell::kHitBody)
                markVolumeLevel(*level);
            return;
        }
        didPressCell(cell, event.button(), event.modifiers());
    });
    mPointer->setSelectionProvider([this](KLMovieTimelineCell *pressed) { return selectedCells(pressed); });
    mTracksView->setMouseHandler(mPointer.get());
    // Null arrives when a union's knob is pressed and clears the selection.
    mTracksView->unionRows().setSelectionHandler([this](KLMovieTimelineCell *chosen) {
        if (chosen)
            mEditing->selection().replace({ chosen->representedObject() });
        else
            mEditing->selection().clear();
    });
    mDrop = std::make_unique<KLTimelineDropHandler>(*mTracksView, mMovie, mTimeline, *mContainer, *mMover, platform::Clock::steady());
    mDrop->setInteractionHandler([this] {
        if (mDelegate)
            mDelegate->didStartUserInteraction();
    });
    mTracksView->setDragAndDropDelegate(mDrop.get());
}

bool KLTimelineViewController::isDragging() const
{
    // Both helpers are empty until loadEditing has run, and the answer is then false.
    return (mMover && mMover->isPressed()) || (mCellEvents && mCellEvents->isResizing());
}

void KLTimelineViewController::observeModel()
{
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    if (!manager)
        return;
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    for (const QString &name : { kKLMovieTimeManagerDidUpdateAddNotification, kKLMovieTimeManagerDidUpdateRemoveNotification,
                                 kKLMovieTimeManagerDidUpdateReplaceNotification, kReloadTimelineNotification })
        mObservers.push_back(center.addObserver(name, manager.get(), [this](const platform::Notification &) { reloadTimeline(); }));
    mObservers.push_back(center.addObserver(kKLMovieTimeManagerDurationDidUpdateNotification, manager.get(),
                                            [this](const platform::Notification &) { movieDurationDidUpdate(); }));
    // The sender is left open because the times of any object may change; objectTimesDidChange
    // then looks for the cell that shows the sender.
    mObservers.push_back(center.addObserver(kKLMovieTimeInfoUpdatedNotification, nullptr,
                                            [this](const platform::Notification &note) { objectTimesDidChange(note.sender); }));
}

// A cell follows its object's new times in its row (an undone resize among
// them); while cells are dragged or resized the drag places them.
void KLTimelineViewController::objectTimesDidChange(const void *object)
{
    if (!mTracksView || isDragging())
        return;
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : mTracksView->cells()) {
        // The sender is a bare address. The cast makes sure that the address of the
        // KLTimelineObject part is compared, since base and derived addresses of one object can
        // differ.
        if (static_cast<const KLTimelineObject *>(cell->representedObject().get()) != object || !cell->spansObjectTimes())
            continue;
        // The frame is repainted before and after the move: the first call clears the old place,
        // the second draws the new one. Row position and height are passed back unchanged.
        mTracksView->update(cell->frame().toAlignedRect());
        cell->updateFrame(mTimeline, cell->frame().y(), cell->frame().height());
        mTracksView->update(cell->frame().toAlignedRect());
    }
}

double KLTimelineViewController::playerDuration() const
{
    return mTimeSource->playerDuration();
}

double KLTimelineViewController::visibleContentWidth() const
{
    return KLTimelineZoom::visibleContentWidth(mScrollView ? mScrollView->viewport()->width() : 0);
}

double KLTimelineViewController::zoomToFit() const
{
    return KLTimelineZoom::zoomToFit(visibleContentWidth(), playerDuration());
}

double KLTimelineViewController::zoomValue() const
{
    // The value is rounded to single precision: a slider at 0.1 yields about 0.1000000015.
    // Comparisons with a double set earlier may therefore fail.
    return mZoomSlider ? double(float(mZoomSlider->doubleValue())) : 0;
}

// Unlike userChangedZoom, this leaves mFollowsFit alone, so while the timeline follows the fit,
// the next resize or reload replaces the value set here.
void KLTimelineViewController::setZoomValue(double zoom)
{
    view();
    mZoomSlider->setDoubleValue(zoom);
    changeZoom();
}

void KLTimelineViewController::changeZoom()
{
    // The slider is the one place where the zoom is kept, so callers set it before changeZoom;
    // layout, clip view and label all read it back from there.
    relayoutTimeline();
    mScrollView->clipView()->setZoomValue(zoomValue());
    mScrollView->clipView()->update();
    mZoomLabel->setText(KLTimelineZoom::label(zoomValue()));
}

void KLTimelineViewController::userChangedZoom()
{
    // Once the user has picked a zoom, later changes of width or length no longer refit the
    // timeline.
    mFollowsFit = false;
    changeZoom();
}

void KLTimelineViewController::zoomInTimeline()
{
    mZoomSlider->setDoubleValue(mZoomSlider->maxValue());
    userChangedZoom();
}

void KLTimelineViewController::zoomOutTimeline()
{
    mZoomSlider->setDoubleValue(mZoomSlider->minValue());
    userChangedZoom();
}

void KLTimelineViewController::visibleWidthDidChange()
{
    if (mTracksView->cells().empty())
        return;
    if (mFollowsFit)
        mZoomSlider->setDoubleValue(zoomToFit());
    changeZoom();
}

void KLTimelineViewController::updateWidths()
{
    const double duration = playerDuration();
    // The actual width depends on zoom and length alone, while the content width also takes the
    // visible width into account. Both must be current before cells are placed or times converted.
    mTimeline.setActualTimelineViewWidth(KLTimelineZoom::actualWidth(zoomValue(), duration));
    mTimeline.setTimelineContentViewWidth(KLTimelineZoom::contentWidth(zoomValue(), visibleContentWidth(), duration));
}

void KLTimelineViewController::reloadTimeline()
{
    view();
    // A reload in the middle of a drag would replace the cells being dragged. It is dropped, not
    // queued; the relayout handlers of the mover and the cell events lead back here.
    if (isDragging())
        return;
    mMarkMode->exitPendingTasks();
    // These pointers refer to cells held by the tracks view. Loads are cancelled and the list
    // emptied before setCells replaces the cells, or the pointers would dangle.
    for (KLAudioTrackCell *cell : mAudioCells)
        cell->cancelLoading();
    mAudioCells.clear();
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    std::vector<std::unique_ptr<KLMovieTimelineCell>> cells;
    if (manager) {
        cells = mObjects->loadCells(*manager, mTracksView->devicePixelRatioF());
        // The addon cells are worked out from the cells loaded so far. That call finishes before
        // the first push_back, so growing the vector does not disturb it.
        for (std::unique_ptr<KLMovieTimelineCell> &addon : KLTimelineTrackController::loadCells(*manager, cells))
            cells.push_back(std::move(addon));
    }
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : cells) {
        if (auto *clip = dynamic_cast<KLMovieClipCell *>(cell.get()))
            clip->setNeedsDisplayHandler([view = mTracksView] {
                if (view)
                    view->update();
            });
        if (auto *audio = dynamic_cast<KLAudioTrackCell *>(cell.get()))
            mAudioCells.push_back(audio);
    }
    mTracksView->setCells(std::move(cells));
    // The selection keeps the objects that still have a cell.
    mEditing->selection().retain([this](const KLTimelineObject &object) { return mTracksView->cellRepresenting(object) != nullptr; });
    // The new cells carry no marks yet, so the selection is shown again even if its objects stayed
    // the same.
    showSelection();
    if (mFollowsFit)
        mZoomSlider->setDoubleValue(zoomToFit());
    // The relayout in here sets the height of the tracks view and with it the scroll bar's range,
    // so it has to come before the bar is moved to its maximum.
    changeZoom();
    // The lowest track first: the tracks rise from the bottom.
    mScrollView->verticalScrollBar()->setValue(mScrollView->verticalScrollBar()->maximum());
    loadAudioCell(0);
}

// One audio clip after another, each when the one before has its levels.
void KLTimelineViewController::loadAudioCell(std::size_t index)
{
    if (index >= mAudioCells.size())
        return;
    // Each finished load starts the next: with three clips the indices run 0, 1, 2, and 3 ends the
    // chain. The index stays valid because reloadTimeline cancels the loads before it empties the
    // list.
    mAudioCells[index]->load([this, index, view = mTracksView] {
        if (!view)
            return;
        view->update();
        loadAudioCell(index + 1);
    });
}

bool KLTimelineViewController::movieHasCuts() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr;
    return manager && !manager->queries().allCuts().isEmpty();
}

void KLTimelineViewController::relayoutTimeline()
{
    view();
    if (isDragging())
        return;
    // Pending mark mode work is left before the cells move and taken up again at the end of the
    // pass, when their frames are final.
    mMarkMode->exitPendingTasks();
    updateWidths();
    const bool cuts = movieHasCuts();
    const double rulerHeight = mScrollView->clipView()->rulerHeight();
    // The tracks view fills at least the viewport: tracks of 200 and a ruler of 20 in a viewport
    // of 300 give 300, while tracks of 400 give 420 and can be scrolled.
    const double height = std::max(double(mScrollView->viewport()->height()), mObjects->trackViewHeight(cuts) + rulerHeight);
    // Rounding up keeps the last fraction of a pixel: a width of 1000.2 becomes 1001.
    mTracksView->resize(int(std::ceil(mTimeline.timelineViewWidth())), int(height));
    // One end time for the whole pass: the movie's length is asked once, not for every place.
    mTimeline.fixTimelineDuration();
    mObjects->layout(mTimeline, *mTracksView, cuts);
    if (const std::shared_ptr<KLMovieTimeManager> manager = mMovie ? mMovie->timeManager() : nullptr)
        KLTimelineTrackController::layout(mTimeline, *manager, mTracksView->cells());
    // The rows are grouped by the cells' bottom edges and heights, so they are rebuilt only after
    // both layouts have placed the cells.
    mTracksView->unionRows().update(mTracksView->cells());
    mTimeline.setFixDuration(false);
    mTracksView->update();
    // The widths may have changed, so the same time now lies at another x and the needle is placed
    // again.
    didUpdatePlayerTime(mPlayerTime);
    mMarkMode->enterPendingMarkMode();
}

void KLTimelineViewController::movieDurationDidUpdate()
{
    // Widgets may only be touched on the main thread, so a notification from another thread is
    // posted there. The guard turns null when the view is destroyed, and the posted call then does
    // nothing.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        QPointer<QWidget> guard = view();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this, guard] {
                if (guard)
                    movieDurationDidUpdate();
            },
            Qt::QueuedConnection);
        return;
    }
    // The relayout can move the scroll position by resizing the view or following the needle, so
    // it is put back afterwards. Qt keeps it in range: a saved 500 with a new maximum of 300 ends
    // at 300.
    const int x = mScrollView->horizontalScrollBar()->value();
    // A timeline that fits goes on fitting the new length (an undone split
    // gives the length back after the reload of the removed piece).
    if (mFollowsFit) {
        mZoomSlider->setDoubleValue(zoomToFit());
        changeZoom();
    } else {
        relayoutTimeline();
    }
    mScrollView->horizontalScrollBar()->setValue(x);
}

void KLTimelineViewController::didUpdatePlayerTime(double seconds)
{
    // The time is stored even without a view, so the first relayout can place the needle.
    mPlayerTime = seconds;
    if (!mTracksView)
        return;
    mTracksView->setNeedleX(mTimeline.convertTime(seconds));
    QScrollBar *bar = mScrollView->horizontalScrollBar();
    const QRect viewport = mScrollView->viewport()->rect();
    KLPlayHeadPaging::Update update;
    update.needle = mTracksView->needleFrame();
    // Needle and visible area are both reduced to a height of 1, as only horizontal paging is
    // decided here.
    update.needle.setHeight(1);
    update.documentVisible = QRectF(bar->value(), 0, viewport.width(), 1);
    update.trackVisible = update.documentVisible;
    update.trackViewWidth = mTracksView->width();
    update.interactiveScroll = mScrollView->isInteractiveScroll();
    // Without a position the bar stays where it is, so the view does not scroll on every time
    // update.
    if (const std::optional<double> x = mPaging.scrollPositionForUpdate(update))
        bar->setValue(int(std::lround(*x)));
}

std::optional<double> KLTimelineViewController::timeForTracksX(double x) const
{
    return KLTimelineZoom::timeForPointer(x, mTracksView ? mTracksView->width() : 0, mTimeline.convertPoint(x), playerDuration());
}

void KLTimelineViewController::setMovieTimeForTracksX(double x)
{
    if (const std::optional<double> time = timeForTracksX(x); time && mMovie)
        mMovie->setMovieTime(*time);
}

void KLTimelineViewController::dragNeedleTo(double x)
{
    const std::optional<KLNeedleDrag::Step> step = KLNeedleDrag::step(mTimeline, mTracksView->needleX(), x, playerDuration());
    if (!step)
        return;
    // The needle moves at once to the place the step allows, without waiting for the movie to
    // report its new time.
    mTracksView->setNeedleX(step->lineX);
    if (mMovie)
        mMovie->setMovieTime(step->time);
}

void KLTimelineViewController::didPressCell(KLMovieTimelineCell *cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    KLTimelineSelection &selection = mEditing->selection();
    const std::shared_ptr<KLMovieTimelineObject> object = cell ? cell->representedObject() : nullptr;
    // A press on empty space, or on a cell without an object, clears the selection whatever the
    // button or modifiers.
    if (!object) {
        selection.clear();
        return;
    }
    const bool extends = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    // A plain press on a selected cell keeps the selection, which a drag then moves.
    if ((button == Qt::RightButton || !extends) && selection.contains(*object))
        return;
    // With A and B selected, a left press with Shift or Control on A leaves B, and on C gives A, B
    // and C. A plain or right press on C leaves only C.
    if (button == Qt::RightButton || !extends)
        selection.replace({ object });
    else if (selection.contains(*object))
        selection.remove({ object });
    else
        selection.add({ object });
}

// Mark mode with the level's span as the marked range: Delete then takes the level away.
void KLTimelineViewController::markVolumeLevel(const KLVolumeEditCell &cell)
{
    KLVideoMarkModeAction action;
    // The object is set before mark mode is entered, so that its span is there as the range from
    // the start.
    action.setDefaultMarkObject(cell.representedObject());
    action.enterMarkMode();
}

// A selected cell moves with the rest of the selection, any other alone.
std::vector<KLMovieTimelineCell *> KLTimelineViewController::selectedCells(KLMovieTimelineCell *pressed) const
{
    if (!pressed->isSelected())
        return { pressed };
    // The pressed cell comes first and is skipped in the loop, so it appears once. It must not be
    // null.
    std::vector<KLMovieTimelineCell *> cells { pressed };
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : mTracksView->cells())
        if (cell->isSelected() && cell.get() != pressed)
            cells.push_back(cell.get());
    return cells;
}

void KLTimelineViewController::showSelection()
{
    if (!mTracksView)
        return;
    for (const std::unique_ptr<KLMovieTimelineCell> &cell : mTracksView->cells())
        cell->setSelected(mEditing->selection().contains(*cell->representedObject()));
    // The union rows read the selected state from the cells, so they are told after all cells have
    // been marked.
    mTracksView->unionRows().selectionDidChange();
    mTracksView->update();
}

void KLTimelineViewController::didChangeTimelineObjectSelection(const QVariantMap &info)
{
    const KLTimelineObjectList objects = info.value(kSelectedObjs).value<KLTimelineObjectList>();
    if (objects.isEmpty())
        return;
    // While mark mode is on, the first selection change from outside only ends it; the objects
    // passed along are not selected.
    if (markMode().isMarkMode()) {
        KLVideoMarkModeAction().exitMarkMode();
        return;
    }
    // 0 adds and 1 removes; other values change nothing. A missing entry reads as 0 and therefore
    // adds.
    const int kind = info.value(kSelectActionType).toInt();
    KLTimelineObjectList shown;
    // Objects without a cell in this timeline are left out, in keeping with reloadTimeline, which
    // retains only objects that have one.
    for (const std::shared_ptr<KLTimelineObject> &object : objects)
        if (mTracksView && mTracksView->cellRepresenting(*object))
            shown.append(object);
    if (kind == 0)
        mEditing->selection().add(shown);
    else if (kind == 1)
        mEditing->selection().remove(shown);
}

bool KLTimelineViewController::doesHandlesKeyDownEvent(const platform::Event &event)
{
    // Keys are offered to the mark mode alone, and asking for it loads the view if need be.
    return markMode().handlesKeyDown(event);
}

void KLTimelineViewController::keyDown(const platform::Event &event)
{
    markMode().keyDown(event);
}
