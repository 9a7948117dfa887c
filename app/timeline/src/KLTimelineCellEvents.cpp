/*
 * Carries out edge drags on timeline cells and the commands of their context menu. A resize begins
 * in willStartResize, which stores the press point, frame, times and limits; didResize previews
 * from those starting values, and didEndResize commits the outcome and clears the state. The menu
 * is built once, pointed at a cell by menuForCell, validated for its object and run by tag through
 * runItem. Cells are held by plain pointer, so a cell has to outlive the resize or the menu it is
 * stored for.
 */
#include "app/timeline/KLTimelineCellEvents.h"

#include "app/timeline/KLAudioTrackCell.h"
#include "app/timeline/KLMovieClipCell.h"
#include "app/timeline/KLMovieTimelineCell.h"
#include "app/timeline/KLPaletteTabRequest.h"
#include "app/timeline/KLTimelineEditingSupport.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMilliseconds.h"
#include "shared/movie/KLMovieAnimation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"
#include "shared/timeline/KLTimeline.h"
#include "shared/timeline/KLTransitionPlacement.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/system/FileManagerReveal.h"

#include <QAction>
#include <QMenu>

#include <limits>
#include <tuple>

namespace {

// Tab numbers that askForBackgroundMusic sends as text in its notification.
constexpr int kMediaTab = 0;
constexpr int kAudioTab = 3;
// Menu items without a tag of the list.
constexpr int kHideUnhideTag = 100;

quint64 typeOf(const KLMovieTimelineObject *object)
{
    // Null is allowed and gives the largest quint64, so callers can compare types without a check
    // of their own.
    return object ? object->type() : quint64(-1);
}

std::shared_ptr<KLBackGroundAudioTrack> firstBackgroundMusic(const KLMovieTimeManager &manager)
{
    const auto music = manager.queries().bgAudioTracks();
    return music.isEmpty() ? nullptr : music.first();
}

QString assetPathOf(const KLMovieClip &clip)
{
    return clip.asset() ? clip.asset()->path() : QString();
}

// A time on the timeline in the own time of an add-on's parent, where the
// add-on's start and end are kept.
double parentTimeOf(const KLAddonTimelineObject &addon, double time)
{
    // The offset between the add-on's play time and its place on the timeline. If its start plays
    // at 5 but lies at 3, the offset is 2, and timeline time 4 goes into fromPlayTime as 6.
    const double trimStart = addon.toPlayTime(addon.start()) - addon.realStartTime();
    return addon.fromPlayTime(time + trimStart);
}

// How far an add-on's edges may go on the timeline: within its parent, and
// for a volume level between the levels beside it, which never overlap.
std::pair<double, double> addonSpan(const KLAddonTimelineObject &addon)
{
    const std::shared_ptr<KLPrimaryTimelineObject> parent = addon.parentTimelineObject();
    // With no parent to measure against, the present edges are the limits, so the add-on can
    // shrink but not grow.
    if (!parent)
        return { addon.realStartTime(), addon.realEndTime() };
    double from = parent->realStartTime();
    double to = parent->realEndTime();
    if (const auto *audio = dynamic_cast<const KLAudioTrack *>(parent.get())) {
        for (const std::shared_ptr<KLVolumeLevelObject> &level : audio->volumeLevels()) {
            if (level.get() == &addon)
                continue;
            // A level counts as a neighbour when it lies wholly before or wholly after the add-on.
            // In a parent from 0 to 20, with the add-on from 8 to 10, a level ending at 5 and
            // another starting at 14 narrow the span to 5 to 14.
            if (level->realEndTime() <= addon.realStartTime())
                from = std::max(from, level->realEndTime());
            else if (level->realStartTime() >= addon.realEndTime())
                to = std::min(to, level->realStartTime());
        }
    }
    return { from, to };
}

} // namespace

KLTimelineCellEvents::KLTimelineCellEvents(std::weak_ptr<KLMovieInterface> movie, const KLTimeline &timeline,
                                           KLTimelineObjectContainer &container)
    : mMovie(std::move(movie)), mTimeline(timeline), mContainer(container)
{
}

KLTimelineCellEvents::~KLTimelineCellEvents()
{
    // The menu's connections capture this object, so the menu must not outlive it.
    delete mMenu;
}

// The clip of the recording itself goes only while another clip of the
// recording stays; the only clip never. Audio clips go with their clip.
bool KLTimelineCellEvents::isDeletable(const KLMovieTimelineCell &cell) const
{
    const KLMovieTimelineObject *object = cell.representedObject().get();
    if (typeOf(object) == kKLAudioClipObjectType)
        return false;
    const auto *clip = dynamic_cast<const KLMovieClip *>(object);
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    // Objects that are not movie clips, and clips without a manager to ask, count as deletable.
    if (!clip || !manager)
        return true;
    const auto clips = manager->queries().movieClips();
    const std::shared_ptr<KLMovieClip> base = movie->baseClip();
    const QString moviePath = base ? assetPathOf(*base) : QString();
    // A clip of another file needs just a second clip of either kind, while one of the recording
    // needs the count below. With one clip of each, only the other file's clip can go; with two of
    // the recording and one other, all three can. A lone clip ends in the count and is refused
    // there.
    if (clips.size() >= 2 && assetPathOf(*clip) != moviePath)
        return true;
    const auto fromRecording = std::count_if(clips.begin(), clips.end(),
                                             [&moviePath](const std::shared_ptr<KLMovieClip> &each) { return assetPathOf(*each) == moviePath; });
    return fromRecording >= 2;
}

// --- Resizing -------------------------------------------------------------------------------------

bool KLTimelineCellEvents::canResize(const KLMovieTimelineCell &cell)
{
    const quint64 type = typeOf(cell.representedObject().get());
    return type == kKLClipObjectType || type == kKLAnnotationObjectType || type == kKLZoomAnimationObjectType
        || type == kKLVolumeLevelObjectType || type == kKLTransitionObjectType;
}

bool KLTimelineCellEvents::willStartResize(KLMovieTimelineCell &cell, int part, const QPointF &point)
{
    if (!canResize(cell))
        return false;
    // Also the sign that a resize is running: didResize and didEndResize do nothing while this is
    // null.
    mResized = &cell;
    mResizePart = part;
    mResizePress = point;
    // The frame and times at the press stay unchanged through the drag. Previews are computed from
    // the frame and not from the previous move, and didEndResize uses the times to put the object
    // back before its final edit.
    mResizeFrame = cell.frame();
    mResizeStart = cell.representedObject()->start();
    mResizeEnd = cell.representedObject()->end();
    // Cleared first because it is filled below just for a clip that has a trim; commitClipTrim
    // reads null as the whole media being in use.
    mClipTrim.reset();
    // The limits are x positions. By default the left edge stops at the content margin and the
    // right one is free; an add-on gets the span of addonSpan below.
    mResizeBounds = { mTimeline.timelineContentMargin(), std::numeric_limits<double>::max() };
    mTransition = std::dynamic_pointer_cast<KLMovieTransitionInstruction>(cell.representedObject());
    if (mTransition) {
        const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
        // With no manager the longest length is 0, which makes transitionDuration refuse any
        // change.
        mTransitionLongest = manager ? KLTransitionPlacement::maximumDuration(*manager, *mTransition) : 0;
    } else if (const auto *addon = dynamic_cast<const KLAddonTimelineObject *>(cell.representedObject().get())) {
        const auto [from, to] = addonSpan(*addon);
        mResizeBounds = { mTimeline.convertTime(from), mTimeline.convertTime(to) };
    }
    if (const auto *clip = dynamic_cast<const KLMovieClip *>(cell.representedObject().get())) {
        // A copy of the trim as it is at the press: commitClipTrim adds the drag to it and hands
        // it to updateTrim along with the new trim.
        if (const std::shared_ptr<KLAddonTimelineObject> trim = clip->trim())
            mClipTrim = trim->copyAs<KLAddonTimelineObject>();
        if (clip->isOldMovieDocument() && clip->trim())
            KLAlertPresenter::ask({ KLTimelineEditingSupport::localized(QStringLiteral("Migration required")), {}, KLTimelineEditingSupport::localized(QStringLiteral("OK")), {}, {} });
    }
    return true;
}

QRectF KLTimelineCellEvents::resizedFrame(const QPointF &point) const
{
    QRectF frame = mResizeFrame;
    const double dx = point.x() - mResizePress.x();
    const double narrowest = KLMovieTimelineCell::kMinimumWidth;
    // The limit is applied last and so wins over the minimum width. With a left edge at 100, a
    // drag of -80 and a limit of 40, the edge would reach 20 but stops at 40. A part other than
    // the left knob moves the right edge.
    if (mResizePart == KLMovieTimelineCell::kLeftKnob)
        frame.setLeft(std::max(std::min(frame.left() + dx, frame.right() - narrowest), mResizeBounds.first));
    else
        frame.setRight(std::min(std::max(frame.right() + dx, frame.left() + narrowest), mResizeBounds.second));
    return frame;
}

// The start and end on the timeline of a frame of the resized cell.
std::pair<double, double> KLTimelineCellEvents::timesOf(const QRectF &frame) const
{
    // Works on a copy, so that fixing the duration for the conversion leaves mTimeline as it is.
    KLTimeline snapshot = mTimeline;
    snapshot.fixTimelineDuration();
    return { snapshot.convertPoint(frame.x()), snapshot.convertPoint(frame.right()) };
}

// Sets the resized object's times, the play head on the edge that moves.
// A zoom animation keeps off the others of its clip: a frame that would
// reach one is refused.
bool KLTimelineCellEvents::applyResize(const QRectF &frame, bool undoable)
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    const std::shared_ptr<KLMovieTimelineObject> object = mResized->representedObject();
    if (!manager)
        return false;
    auto [start, end] = timesOf(frame);
    // Tested with timeline times and before the play head or the object is touched, so a refused
    // frame changes nothing. The caller then keeps the cell's last accepted frame.
    if (const auto *animation = dynamic_cast<const KLMovieAnimation *>(object.get()); animation && !animation->validateForStartTime(start, end))
        return false;
    // The play head takes a timeline time, so it is set before start and end are turned into the
    // parent's own time below.
    if (const std::shared_ptr<KLMovieInterface> movie = mMovie.lock())
        movie->setMovieTime(mResizePart == KLMovieTimelineCell::kLeftKnob ? start : end);
    if (const auto *addon = dynamic_cast<const KLAddonTimelineObject *>(object.get()))
        std::tie(start, end) = std::pair(parentTimeOf(*addon, start), parentTimeOf(*addon, end));
    // Previews during the drag run without undo and the final call runs with it. The lambda takes
    // copies named from and to because start and end are structured bindings, which could not be
    // captured directly before C++20.
    if (undoable)
        manager->edits().updateStartTime(start, end, object);
    else
        KLTimelineEditingSupport::withoutUndo(manager->undoManager(), [&, from = start, to = end] {
            manager->edits().updateStartTime(from, to, object);
        });
    return true;
}

// A transition's edge changes its length: over two clips it grows and
// shrinks about its middle, at a clip's start (end) it keeps its left
// (right) edge there. Lengths of 0.5 s or less, or as long as a clip's free
// length, are refused.
std::optional<double> KLTimelineCellEvents::transitionDuration(const QPointF &point) const
{
    // The width of one second, taken as a difference so that the position of time 0 drops out. If
    // times 0 and 1 lie at 20 and 70, a second is 50 wide and a drag of 25 is 0.5 s.
    const double perSecond = mTimeline.convertTime(1) - mTimeline.convertTime(0);
    if (perSecond <= 0)
        return std::nullopt;
    const double change = (point.x() - mResizePress.x()) / perSecond;
    const bool left = mResizePart == KLMovieTimelineCell::kLeftKnob;
    // The left edge lies on the clip the transition ends, the right one on the clip it begins.
    if (!(left ? mTransition->endTransition() : mTransition->beginTransition()))
        return std::nullopt;
    // Moving the left edge to the left lengthens the transition, hence the changed sign: from 2 s,
    // a change of -0.5 s gives 2.5 s at the left edge and 1.5 s at the right one.
    const double duration = mResizeEnd - mResizeStart + (left ? -change : change);
    if (duration <= KLTransitionPlacement::kMinimumDuration || duration >= mTransitionLongest)
        return std::nullopt;
    return duration;
}

void KLTimelineCellEvents::resizeTransition(double duration, bool undoable)
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    if (!manager)
        return;
    if (undoable)
        KLTransitionPlacement::setDuration(*manager, mTransition, duration);
    else
        KLTimelineEditingSupport::withoutUndo(manager->undoManager(), [&] { KLTransitionPlacement::setDuration(*manager, mTransition, duration); });
    // Like the length, the growth counts from the press and is applied to the frame of the press.
    // Over two clips both edges move by the whole growth, so the middle stays and the dragged edge
    // follows the pointer: 0.5 s more at 50 per second moves each edge out by 25.
    const double grown = (duration - (mResizeEnd - mResizeStart)) * (mTimeline.convertTime(1) - mTimeline.convertTime(0));
    QRectF frame = mResizeFrame;
    if (mTransition->endTransition())
        frame.setLeft(frame.left() - grown);
    if (mTransition->beginTransition())
        frame.setRight(frame.right() + grown);
    mResized->setFrame(frame);
}

void KLTimelineCellEvents::didResize(const QPointF &point)
{
    if (!mResized)
        return;
    if (mTransition) {
        // No value means a refused length: the transition and its frame stay at the last one
        // accepted.
        if (const std::optional<double> duration = transitionDuration(point))
            resizeTransition(*duration, false);
        return;
    }
    const QRectF frame = resizedFrame(point);
    // For a clip the drag moves just the frame, and its trim waits for commitClipTrim. For other
    // objects applyResize runs first, and the frame follows if it took the times.
    if (typeOf(mResized->representedObject().get()) == kKLClipObjectType || applyResize(frame, false))
        mResized->setFrame(frame);
}

void KLTimelineCellEvents::didEndResize(const QPointF &point)
{
    if (!mResized)
        return;
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    const std::shared_ptr<KLMovieTimelineObject> object = mResized->representedObject();
    // A clip is committed from the frame the last didResize left, while the other branches first
    // apply the release point themselves.
    if (manager && typeOf(object.get()) == kKLClipObjectType) {
        commitClipTrim();
    } else if (manager && mTransition) {
        didResize(point);
        // The previewed length is read before the length of the press is put back without undo.
        // Setting it again with undo then makes one step that leads back to the length at the
        // press, not to a preview.
        const double duration = mTransition->duration();
        KLTimelineEditingSupport::withoutUndo(manager->undoManager(),
                                              [&] { KLTransitionPlacement::setDuration(*manager, mTransition, mResizeEnd - mResizeStart); });
        resizeTransition(duration, true);
    } else if (manager) {
        didResize(point);
        const QRectF frame = mResized->frame();
        // Back to where it began without a step, then the one step of the resize.
        KLTimelineEditingSupport::withoutUndo(manager->undoManager(),
                                              [&] { manager->edits().updateStartTime(mResizeStart, mResizeEnd, object); });
        // A frame that ends where it began has been restored already and needs no undo step.
        if (frame != mResizeFrame)
            applyResize(frame, true);
    }
    // Cleared whichever branch ran, and before mRelayout is called, so that the handler finds no
    // resize in progress.
    mResized = nullptr;
    mClipTrim.reset();
    mTransition.reset();
    if (mRelayout)
        mRelayout();
}

// The edge dragged takes media in or out of the clip's trim, within the media.
void KLTimelineCellEvents::commitClipTrim()
{
    const auto clip = std::dynamic_pointer_cast<KLMovieClip>(mResized->representedObject());
    if (!clip)
        return;
    KLTimeline snapshot = mTimeline;
    snapshot.fixTimelineDuration();
    // Both positions go through the same snapshot, so a constant offset cancels out, and an edge
    // that did not move gives 0.
    const double startChange = snapshot.convertPoint(mResized->frame().x()) - snapshot.convertPoint(mResizeFrame.x());
    const double endChange = snapshot.convertPoint(mResized->frame().right()) - snapshot.convertPoint(mResizeFrame.right());
    // A drag too small to count in milliseconds makes no edit.
    if (KLMilliseconds(startChange) == 0 && KLMilliseconds(endChange) == 0)
        return;
    // Without a trim the clip uses its whole media, from 0 to its duration.
    const double trimStart = mClipTrim ? mClipTrim->start() : 0.0;
    const double trimEnd = mClipTrim ? mClipTrim->end() : clip->duration();
    auto trim = std::make_shared<KLAddonTimelineObject>();
    trim->setType(kKLTrimObjectType);
    // Start is clamped first because it is the lower limit for end. In 10 s of media trimmed to 2
    // to 8, moving the left edge by -3 s gives -1, held to 0; moving the right edge by 5 s gives
    // 13, held to 10. The second clamp needs start to be no later than the duration, which holds
    // while the old trim ends within the media.
    const double start = std::clamp(trimStart + startChange, 0.0, trimEnd);
    const double end = std::clamp(trimEnd + endChange, start, clip->duration());
    trim->setStartTime(start, end);
    mContainer.updateTrim(trim, mClipTrim, clip);
}

// --- The context menu ---------------------------------------------------------------------------

QAction *KLTimelineCellEvents::addItem(const QString &title, int tag)
{
    QAction *item = mMenu->addAction(title);
    // The tag identifies the item from here on. Titles are localized and some change with the
    // state, so they cannot serve for that.
    item->setData(tag);
    QObject::connect(item, &QAction::triggered, mMenu, [this, item] { runItem(item); });
    return item;
}

void KLTimelineCellEvents::loadMenu()
{
    // One menu serves all cells; validateItems fits its items to the object at hand.
    if (mMenu)
        return;
    mMenu = new QMenu(mMenuParent);
    mMenu->setObjectName(QStringLiteral("KLTimelineContextMenu"));
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Remove Transition")), kRemoveTransition);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Split at Play Head")), kSplit);
    // The three join tags are also the values that setJoinMethod stores in the clip, so
    // renumbering them would change what a clip is given.
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Join Method: Fit")), kJoinMethod0);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Join Method: Fill")), kJoinMethod1);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Join Method: Original Size")), kJoinMethod2);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Move Play Head to Clip Start")), kClipItem);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Delete Background Music")), kDeleteMusic);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Mute")), kMuteMusic);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Show File")), kShowMusicFile);
    addItem(KLTimelineEditingSupport::localized(QStringLiteral("Loop")), kLoopMusic);
    mHideUnhideItem = addItem(KLTimelineEditingSupport::localized(QStringLiteral("Hide")), kHideUnhideTag);
    // Validated again on opening, since the play head or the object may have changed after
    // menuForCell.
    QObject::connect(mMenu, &QMenu::aboutToShow, mMenu, [this] { validateItems(); });
}

QAction *KLTimelineCellEvents::itemWithTag(int tag) const
{
    if (!mMenu)
        return nullptr;
    for (QAction *item : mMenu->actions())
        if (item->data().toInt() == tag)
            return item;
    return nullptr;
}

std::shared_ptr<KLMovieTimelineObject> KLTimelineCellEvents::menuObject() const
{
    return mMenuCell ? mMenuCell->representedObject() : nullptr;
}

void KLTimelineCellEvents::didTriggerContextMenu(const QPoint &globalPoint, KLMovieTimelineCell &cell, double x)
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    // Has to come before menuForCell, whose validation compares the play head with the clip to
    // enable the split.
    if (movie && mTimeForX)
        movie->setMovieTime(mTimeForX(x));
    // popup returns at once, so the cell stored by menuForCell is still needed when an item is
    // triggered later.
    if (QMenu *menu = menuForCell(cell))
        menu->popup(globalPoint);
}

QMenu *KLTimelineCellEvents::menuForCell(KLMovieTimelineCell &cell)
{
    const quint64 type = typeOf(cell.representedObject().get());
    // Without a hide handler an audio clip gets no menu.
    const bool audioClip = type == kKLAudioClipObjectType && mHideUnhide;
    if (type != kKLClipObjectType && type != kKLBackgroundMusicObjectType && type != kKLTransitionObjectType && !audioClip)
        return nullptr;
    loadMenu();
    mMenuCell = &cell;
    // Set to null for other objects, so that a transition from an earlier menu cannot be removed
    // through this one.
    mSelectedTransition = type == kKLTransitionObjectType ? cell.representedObject() : nullptr;
    validateItems();
    return mMenu;
}

// Each item shows only for the object it is for, enabled as that object allows.
void KLTimelineCellEvents::validateItems()
{
    if (!mMenu)
        return;
    const std::shared_ptr<KLMovieTimelineObject> object = menuObject();
    for (QAction *item : mMenu->actions())
        validateItem(*item, object.get());
    prepareHideUnhide();
}

void KLTimelineCellEvents::validateItem(QAction &item, const KLMovieTimelineObject *object) const
{
    const int tag = item.data().toInt();
    const quint64 type = typeOf(object);
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    const auto *clip = dynamic_cast<const KLMovieClip *>(object);
    // A tag that fits neither the object nor one of the ranges below leaves its item hidden and
    // disabled.
    bool visible = false;
    bool enabled = false;
    if (tag == kRemoveTransition) {
        visible = enabled = type == kKLTransitionObjectType;
    } else if (tag >= kSplit && tag <= kClipItem) {
        // The range tests rely on the order of the tags: those from kSplit to kClipItem belong to
        // movie clips, with the join methods in a row among them, and those from kDeleteMusic to
        // kLoopMusic to the music. A new tag placed inside a range takes on its rules.
        visible = clip != nullptr;
        if (clip && tag >= kJoinMethod0 && tag <= kJoinMethod2) {
            // The clip of the recording itself keeps how it joins.
            const std::shared_ptr<KLMovieClip> base = movie ? movie->baseClip() : nullptr;
            visible = !base || assetPathOf(*clip) != assetPathOf(*base);
        }
        enabled = visible;
        if (clip && tag == kSplit) {
            const double now = movie ? movie->currentTime() : 0;
            // Both pieces must keep at least kSplitMargin, so a clip shorter than two margins
            // offers no split at any play head position. A split handler must be set as well.
            enabled = now >= clip->realStartTime() + kSplitMargin && now <= clip->realEndTime() - kSplitMargin && mSplit;
        } else if (clip && (tag == kJoinMethod0 || tag == kJoinMethod1)) {
            enabled = visible && clip->joinMethod() != quint64(tag);
        }
    } else if (tag >= kDeleteMusic && tag <= kLoopMusic) {
        visible = enabled = type == kKLBackgroundMusicObjectType;
        // The titles follow the first background track and name the action that would come next: a
        // volume of 0 counts as muted and shows UnMute.
        const std::shared_ptr<KLBackGroundAudioTrack> music = manager ? firstBackgroundMusic(*manager) : nullptr;
        if (tag == kMuteMusic)
            item.setText(KLTimelineEditingSupport::localized(music && music->volume() == 0 ? QStringLiteral("UnMute") : QStringLiteral("Mute")));
        if (tag == kLoopMusic)
            item.setText(KLTimelineEditingSupport::localized(music && music->loop() ? QStringLiteral("Remove Loop") : QStringLiteral("Loop")));
    }
    // This item has its own rules in prepareHideUnhide, which validateItems calls after the loop.
    if (&item == mHideUnhideItem.data())
        return;
    item.setVisible(visible);
    item.setEnabled(enabled);
}

// Hiding belongs to the audio clips, through the timeline's hide action.
void KLTimelineCellEvents::prepareHideUnhide()
{
    if (!mHideUnhideItem)
        return;
    const bool audioClip = typeOf(menuObject().get()) == kKLAudioClipObjectType && mHideUnhide;
    mHideUnhideItem->setVisible(audioClip);
    mHideUnhideItem->setEnabled(audioClip);
    // The title depends on the track, which a KLAudioTrackCell alone provides here; for another
    // cell it stays as it was.
    if (const auto *cell = dynamic_cast<const KLAudioTrackCell *>(mMenuCell); cell && audioClip)
        mHideUnhideItem->setText(KLTimelineEditingSupport::localized(cell->audioTrack()->isHidden() ? QStringLiteral("UnHide") : QStringLiteral("Hide")));
}

void KLTimelineCellEvents::runItem(QAction *item)
{
    // A null or disabled item is ignored, so the cases below rely on the last validation.
    if (!item || !item->isEnabled())
        return;
    const int tag = item->data().toInt();
    switch (tag) {
    case kRemoveTransition: removeTransition(); break;
    case kSplit:
        if (mSplit)
            mSplit();
        break;
    case kJoinMethod0:
    case kJoinMethod1:
    case kJoinMethod2: setJoinMethod(tag); break;
    case kClipItem: playFromClipStart(); break;
    // Deleting asks for confirmation first; muting and looping go ahead without a question.
    case kDeleteMusic: askForBackgroundMusic(kMediaTab, kShouldTriggerDeleteAction, true); break;
    case kMuteMusic: askForBackgroundMusic(kAudioTab, kShouldTriggerMuteAction, false); break;
    case kShowMusicFile: showMusicFile(); break;
    case kLoopMusic: askForBackgroundMusic(kAudioTab, kShouldTriggerLoopAction, false); break;
    case kHideUnhideTag:
        if (mHideUnhide && mMenuCell)
            mHideUnhide(*mMenuCell);
        break;
    default: break;
    }
}

void KLTimelineCellEvents::removeTransition()
{
    if (!mSelectedTransition)
        return;
    // The member is emptied before the container is called, so a second trigger finds nothing to
    // remove. The argument keeps the transition alive during the call.
    mContainer.removeTimelineObject(std::exchange(mSelectedTransition, nullptr));
}

void KLTimelineCellEvents::setJoinMethod(int tag)
{
    if (auto clip = std::dynamic_pointer_cast<KLMovieClip>(menuObject()))
        clip->setJoinMethod(quint64(tag));
}

void KLTimelineCellEvents::playFromClipStart()
{
    const std::shared_ptr<KLMovieInterface> movie = mMovie.lock();
    // The real start is the clip's place on the timeline, which is what the play head takes.
    if (const std::shared_ptr<KLMovieTimelineObject> object = menuObject(); movie && object)
        movie->setMovieTime(object->realStartTime());
}

void KLTimelineCellEvents::askForBackgroundMusic(int tab, const QString &request, bool confirm)
{
    if (confirm) {
        const KLAlertRequest question { KLTimelineEditingSupport::localized(QStringLiteral("Are you sure?")),
                                        KLTimelineEditingSupport::localized(QStringLiteral("The background music will be deleted from the video. Are you sure you want to continue?")),
                                        KLTimelineEditingSupport::localized(QStringLiteral("Confirm")),
                                        KLTimelineEditingSupport::localized(QStringLiteral("Cancel")),
                                        {} };
        // Answer 0 is the confirming button, the first of the two; any other answer ends here with
        // nothing posted.
        if (KLAlertPresenter::ask(question) != 0)
            return;
    }
    // The music itself is not changed here. The notification's name is also the key for the tab
    // number, sent as text, and the request is a second key with the value 1.
    platform::NotificationCenter::defaultCenter().post(kSwitchToAudioTabAction, nullptr,
                                                       { { kSwitchToAudioTabAction, QString::number(tab) }, { request, 1 } });
}

void KLTimelineCellEvents::showMusicFile() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = KLTimelineEditingSupport::manager(mMovie);
    // Uses the same first track as the menu titles; without a manager or music nothing is
    // revealed.
    if (const std::shared_ptr<KLBackGroundAudioTrack> music = manager ? firstBackgroundMusic(*manager) : nullptr)
        platform::FileManagerReveal::showItem(music->assetPath());
}
