/*
 * Shows each clip of the movie in a view with its own player and keeps these players in step with
 * the main player. initializePlayerLayer() builds the track and clip views and then starts
 * observing; from there notifications drive the work. While the movie plays, clip players run on a
 * clock derived from the main player and are corrected when it jumps; while it stands, time
 * notifications seek them. Changes to the model mostly end in loadPlayerWithClip(), which composes
 * a new player, and transitions are then applied to the views. mClips, keyed by clip identifier,
 * ties clip, view and player together.
 */
#include "app/videoeditor/KLVideoPlayerComposer.h"

#include "app/videoeditor/KLClipPlayerView.h"
#include "app/videoeditor/KLCustomTrackView.h"
#include "app/videoeditor/KLMovieTransformations.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"

#include "shared/movie/KLAnimationInstruction.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLGenericAudioComposer.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLTransitionComposer.h"

#include "platform/av/Player.h"
#include "platform/av/PlayerClock.h"
#include "platform/foundation/Dispatch.h"

#include <algorithm>

namespace {

using platform::MediaTime;

// A flag that is not in the notification counts as set, so a sender that gives no flags asks for a
// full update.
bool flagOf(const QVariantMap &userInfo, const QString &key)
{
    return !userInfo.contains(key) || userInfo.value(key).toBool();
}

KLTimelineObjectList objectsOf(const platform::Notification &notification, const QString &key)
{
    return notification.userInfo.value(key).value<KLTimelineObjectList>();
}

} // namespace

KLVideoPlayerComposer::KLVideoPlayerComposer(platform::Clock &clock, platform::AudioOutput &output)
    : mClock(clock), mOutput(output)
{
}

// Observers go first so that no notification arrives during the teardown. Clip views are made as
// children of their track and go with it, and thus their players go before mMainPlayerClock, the
// clock they were given.
KLVideoPlayerComposer::~KLVideoPlayerComposer()
{
    mObservers.clear();
    mMainPlayer = nullptr;
    for (auto &[index, track] : mTracks)
        delete track.data();
}

// --- Building ----------------------------------------------------------------------------------------------

void KLVideoPlayerComposer::initializePlayerLayer(platform::Player *mainPlayer, const QRectF &viewBounds)
{
    mMainPlayer = mainPlayer;
    setViewBounds(viewBounds);
    // The old clip views, and with them their players, must go before the clock is reset, because
    // the players were made with a reference to it. Track views are kept and used again.
    for (auto &[identifier, entry] : mClips)
        delete entry.view.data();
    mClips.clear();
    mMainPlayerClock.reset();
    if (mainPlayer) {
        mMainPlayerClock = std::make_unique<platform::PlayerClock>(*mainPlayer, mClock);
        mMainPlayerClock->setJumpHandler([this](const MediaTime &time) { mainPlayerJumped(time); });
    }
    if (!mTimeManager)
        return;
    for (qint64 index = 0; index < mTimeManager->compositions().numberOfTracks(); ++index)
        trackView(index);
    const KLClipList playing = mTimeManager->refresh().currentPlayingClips();
    for (const std::shared_ptr<KLMovieClip> &clip : mTimeManager->queries().movieClips()) {
        // A clip listed twice gets one view; makeClipView() would otherwise overwrite the entry
        // and lose the first view.
        if (mClips.count(clip->timelineObjectId()))
            continue;
        KLClipPlayerView *view = makeClipView(clip);
        view->setVisible(playing.contains(clip) && clip->visible());
        loadPlayerWithClip(clip, view);
    }
    // Started after all clips are loaded, so no handler meets a half-filled mClips. Without a time
    // manager this point is not reached and nothing is observed.
    observe();
}

// Makes the view at the first request for a track, and again if the earlier one was deleted
// elsewhere, since the QPointer is then null.
KLCustomTrackView *KLVideoPlayerComposer::trackView(qint64 trackIndex)
{
    QPointer<KLCustomTrackView> &track = mTracks[trackIndex];
    if (!track)
        track = new KLCustomTrackView(trackIndex);
    return track;
}

// The new view has no player yet; callers load it next. They must also make sure the clip has no
// entry, as an existing one is replaced without deleting its view.
KLClipPlayerView *KLVideoPlayerComposer::makeClipView(const std::shared_ptr<KLMovieClip> &clip)
{
    KLCustomTrackView *track = trackView(clip->trackIndex());
    auto *view = new KLClipPlayerView(track);
    view->setFrame(mViewBounds);
    mClips[clip->timelineObjectId()] = { view, clip };
    return view;
}

QList<KLCustomTrackView *> KLVideoPlayerComposer::playerViews() const
{
    QList<KLCustomTrackView *> views;
    for (const auto &[index, track] : mTracks)
        if (track)
            views.append(track);
    return views;
}

// Null both for an unknown clip and for one whose view has been deleted, so callers need one test
// only.
KLClipPlayerView *KLVideoPlayerComposer::clipView(const QString &clipIdentifier) const
{
    const auto found = mClips.find(clipIdentifier);
    return found == mClips.end() ? nullptr : found->second.view.data();
}

// --- Placing ----------------------------------------------------------------------------------------------

void KLVideoPlayerComposer::setViewBounds(const QRectF &bounds)
{
    if (bounds == mViewBounds)
        return;
    mViewBounds = bounds;
    updateClipFrames();
}

// Each clip view covers the whole fitted canvas, not just the clip; the clip's own bounds only set
// the player rectangle inside that view. So a change of the project bounds moves every clip view.
void KLVideoPlayerComposer::placeClipView(KLClipPlayerView *view, const KLMovieClip &clip) const
{
    const QRectF canvas = mTimeManager ? mTimeManager->finalProjectBounds() : QRectF();
    const platform::AffineTransform toView = KLMovieTransformations::fittingTransform(canvas, mViewBounds, true);
    const platform::AffineTransform inView = KLMovieTransformations::fittingTransform(canvas, mViewBounds, false);
    view->setFrame(toView.mapRect(canvas));
    view->setRotation(clip.clipRotationAngle());
    view->setPlayerRect(inView.mapRect(clip.finalBounds()));
}

void KLVideoPlayerComposer::updateClipFrames()
{
    for (auto &[identifier, entry] : mClips)
        if (entry.view)
            placeClipView(entry.view, *entry.clip);
    for (auto &[index, track] : mTracks)
        if (track && !mViewBounds.isEmpty())
            track->resize(mViewBounds.size().toSize());
}

// --- Clip players ------------------------------------------------------------------------------------------

MediaTime KLVideoPlayerComposer::previewFrameDuration(const platform::Composition &composition)
{
    // The first video track's shortest frame sets the pace if it is positive: at 1/60 s the
    // preview draws 60 pictures a second. Otherwise the duration derived from the composition's
    // properties is used.
    const QList<const platform::CompositionTrack *> video = composition.tracksWithKind(platform::MediaKind::Video);
    if (!video.isEmpty() && video.first()->minFrameDuration() > MediaTime(0))
        return video.first()->minFrameDuration();
    return platform::VideoComposition::fromProperties(composition).frameDuration;
}

// Needs a time manager, which loadPlayerWithClip() checks. The composition must be filled and its
// transition prepared before its duration is read for the instruction.
std::unique_ptr<platform::Player> KLVideoPlayerComposer::makeClipPlayer(const std::shared_ptr<KLMovieClip> &clip) const
{
    platform::Composition composition;
    mTimeManager->compositions().compose(composition, *clip, true);
    KLTransitionComposer(*mTimeManager).prepareTransition(composition, *clip);
    std::optional<platform::VideoComposition> video;
    // An empty composition or an empty clip size gets no video composition; the player is still
    // made and can carry sound.
    if (composition.duration() != MediaTime(0)) {
        platform::VideoComposition drawn = platform::VideoComposition::fromProperties(composition);
        drawn.renderSize = clip->finalBounds().size().toSize();
        drawn.frameDuration = previewFrameDuration(composition);
        platform::VideoCompositionInstruction instruction;
        instruction.timeRange = { MediaTime(0), composition.duration() };
        instruction.layerInstructions
            = { KLAnimationInstruction(mTimeManager).transformationInstructionForComposition(composition, *clip) };
        drawn.instructions = { instruction };
        if (!drawn.renderSize.isEmpty())
            video = drawn;
    }
    // Composed before the next line, which moves the composition into the item and leaves nothing
    // to read from.
    std::optional<platform::AudioMix> mix = KLGenericAudioComposer(mTimeManager).composeForCompositon(composition, *clip);
    auto item = std::make_shared<platform::PlayerItem>(std::move(composition), std::move(video), std::move(mix));
    return std::make_unique<platform::Player>(item, clipClock(), mOutput);
}

void KLVideoPlayerComposer::loadPlayerWithClip(const std::shared_ptr<KLMovieClip> &clip, KLClipPlayerView *view)
{
    if (!mTimeManager || !view)
        return;
    placeClipView(view, *clip);
    // While the movie plays, the new player plays along from the main
    // player's time in the clip's (perhaps moved) time.
    const double rate = mMainPlayer && isPlaying(*clip) && clip->visible() ? mMainPlayer->rate() : 0.0;
    std::unique_ptr<platform::Player> player = makeClipPlayer(clip);
    // While the movie stands, or the clip is not at the play head, a replaced player hands on its
    // own time, so the picture does not jump on a reload. In all other cases the time comes from
    // the main player.
    if (platform::Player *old = view->player(); old && rate == 0.0)
        player->seekToTime(old->currentTime());
    else
        player->seekToTime(seekTime(*clip));
    // Seeked before it is handed over, so the view does not start out with a player at time zero.
    // The old player must not be used after this.
    view->setPlayer(std::move(player));
    if (rate != 0.0)
        view->player()->setRate(rate);
    // All visible clips, not just this one: a transition joins the end of one clip to the
    // beginning of another, so a change to one can alter how its neighbour looks.
    for (auto &[identifier, entry] : mClips)
        if (entry.view && entry.clip->visible())
            applyTransitionTransform(entry.view, *entry.clip, seekTime(*entry.clip));
}

void KLVideoPlayerComposer::reloadAllClips()
{
    for (const std::shared_ptr<KLMovieClip> &clip : mTimeManager ? mTimeManager->queries().movieClips() : KLClipList())
        if (KLClipPlayerView *view = clipView(clip->timelineObjectId()))
            loadPlayerWithClip(clip, view);
}

// --- Time ----------------------------------------------------------------------------------------------

platform::Clock &KLVideoPlayerComposer::clipClock() const
{
    // Clip players made with the main player's clock follow its time instead of drifting on a
    // clock of their own. Without a main player they run on the plain clock.
    return mMainPlayerClock ? static_cast<platform::Clock &>(*mMainPlayerClock) : mClock;
}

// A seek, a new rate or the end: the playing clips' players go to the main
// player's new time at its rate. While the movie stands, the time
// notification seeks them (it may come before the main player lands).
void KLVideoPlayerComposer::mainPlayerJumped(const MediaTime &time)
{
    const double rate = mMainPlayer ? mMainPlayer->rate() : 0.0;
    for (auto &[identifier, entry] : mClips) {
        platform::Player *player = entry.view ? entry.view->player() : nullptr;
        // Skipped only if both stand. When the main player has stopped and a clip player still
        // runs, it is taken along here and stopped by the rate of 0.
        if (!player || (rate == 0.0 && player->rate() == 0.0) || !isPlaying(*entry.clip))
            continue;
        player->seekToTime(clipTime(time, clipOffset(*entry.clip)));
        player->setRate(rate);
    }
}

// Gives the project time at which the clip's player stands at zero: the real start less the
// lead-ins of transitions that also have an outgoing side. A clip starting at 10 s with a lead-in
// of 1 s has offset 9, so project time 12 s is 3 s in its player.
double KLVideoPlayerComposer::clipOffset(const KLMovieClip &clip) const
{
    double offset = clip.realStartTime();
    for (const std::shared_ptr<KLMovieTransitionObject> &transition : clip.transitions()) {
        if (transition->alignmentType() != 0 || !mTimeManager)
            continue;
        const auto instruction = mTimeManager->queries().timelineInstructionWithInstructionIdentifier(transition->instructionID());
        if (instruction && instruction->endTransition())
            offset -= transition->duration();
    }
    return offset;
}

// Not clamped: a project time before the offset gives a negative clip time.
MediaTime KLVideoPlayerComposer::clipTime(const MediaTime &projectTime, double offset)
{
    return projectTime - MediaTime::fromSeconds(offset, KLMovieTimeManager::kTimeScale);
}

// Goes by the main player's present time. The overload with seconds is for the times when a seek
// is announced but the main player has not got there yet.
MediaTime KLVideoPlayerComposer::seekTime(const KLMovieClip &clip) const
{
    return clipTime(mMainPlayer ? mMainPlayer->currentTime() : MediaTime(0), clipOffset(clip));
}

MediaTime KLVideoPlayerComposer::seekTime(const KLMovieClip &clip, double seconds) const
{
    return clipTime(MediaTime::fromSeconds(seconds, KLMovieTimeManager::kTimeScale), clipOffset(clip));
}

// True for a clip at the play head, also while the movie is paused. Compared by address, so a copy
// of a clip would not match.
bool KLVideoPlayerComposer::isPlaying(const KLMovieClip &clip) const
{
    if (!mTimeManager)
        return false;
    const KLClipList playing = mTimeManager->refresh().currentPlayingClips();
    return std::any_of(playing.cbegin(), playing.cend(), [&](const std::shared_ptr<KLMovieClip> &clipPlaying) { return clipPlaying.get() == &clip; });
}

// Changes rates without seeking. Players that already have the rate are left alone.
void KLVideoPlayerComposer::syncToMainPlayerRate()
{
    const double rate = mMainPlayer ? mMainPlayer->rate() : 0.0;

    for (auto &[identifier, entry] : mClips)
        if (entry.view && entry.view->player() && entry.view->player()->rate() != rate && isPlaying(*entry.clip))
            entry.view->player()->setRate(rate);
}

// The time comes before the main player's seek has landed: the clip players
// and the transitions go by it, not by the main player's time.
void KLVideoPlayerComposer::currentClipTimeChanged(const platform::Notification &notification)
{
    const double time = float(notification.userInfo.value(kCurrentTimeKey).toDouble());
    // Transitions follow the time in both states, but visibility and seeks below are for a
    // standing movie only; during playback the clip players run by themselves and a seek at each
    // step would disturb them.
    applyTransitionAtTime(time);
    if (!mMainPlayer || mMainPlayer->rate() != 0.0)
        return;
    for (auto &[identifier, entry] : mClips) {
        if (!entry.view)
            continue;
        const bool playing = isPlaying(*entry.clip);
        entry.view->setVisible(playing && entry.clip->visible());
        if (playing && entry.view->player())
            entry.view->player()->seekToTime(seekTime(*entry.clip, time));
    }
}

void KLVideoPlayerComposer::currentClipChanged()
{
    const double rate = mMainPlayer ? mMainPlayer->rate() : 0.0;
    for (auto &[identifier, entry] : mClips) {
        if (!entry.view)
            continue;
        // A clip that is no longer at the play head is paused as well as hidden, or its sound
        // would go on, and it loses its transition so that it does not show a stale one later.
        if (!isPlaying(*entry.clip)) {
            entry.view->hide();
            if (entry.view->player())
                entry.view->player()->pause();
            removeTransitionEffectsOnView(entry.view);
            continue;
        }
        entry.view->setVisible(entry.clip->visible());
        // An invisible clip at the play head keeps the player it has; a new one is loaded when it
        // is shown and the clips change again.
        if (!entry.clip->visible())
            continue;
        loadPlayerWithClip(entry.clip, entry.view);
        // The player is not null here: isPlaying() was true, so there is a time manager, and
        // loadPlayerWithClip() has set a player. It normally starts it too; this covers a player
        // whose rate is still 0.
        if (rate != 0.0 && entry.view->player()->rate() == 0.0) {
            entry.view->player()->seekToTime(seekTime(*entry.clip));
            entry.view->player()->setRate(rate);
        }
    }
}

void KLVideoPlayerComposer::playFromBeginning()
{
    // Runs on a later turn of the main loop, when the composer may be gone; mAlive expires with
    // it, and the weak pointer is tested before anything else is touched. Clips and times are read
    // then, not now.
    platform::dispatchMain([this, alive = std::weak_ptr<bool>(mAlive)] {
        if (alive.expired())
            return;
        for (auto &[identifier, entry] : mClips) {
            if (!entry.view || !entry.view->player() || !isPlaying(*entry.clip))
                continue;
            entry.view->setVisible(entry.clip->visible());
            // Paused before the seek, so that the player starts from the new time and does not run
            // on from the old one.
            entry.view->player()->pause();
            entry.view->player()->seekToTime(seekTime(*entry.clip));
            entry.view->player()->play();
        }
    });
}

// --- Hit test ----------------------------------------------------------------------------------------------

// Of the playing clips' views the topmost (the highest track, the last
// added) that holds the point decides; without a playing clip nothing is hit.
bool KLVideoPlayerComposer::hitTest(const QPointF &point) const
{
    // Backwards through the tracks and their subviews, hence from the top down. A clip view's
    // frame spans the whole fitted canvas, so the point need not lie on the clip's own picture.
    for (auto track = mTracks.rbegin(); track != mTracks.rend(); ++track) {
        if (!track->second)
            continue;
        const QList<platform::View *> views = track->second->subviews();
        for (auto view = views.rbegin(); view != views.rend(); ++view) {
            auto *clipView = dynamic_cast<KLClipPlayerView *>(*view);
            if (!clipView || clipView->isHidden())
                continue;
            const auto entry = std::find_if(mClips.begin(), mClips.end(), [&](const auto &pair) { return pair.second.view == clipView; });
            if (entry != mClips.end() && isPlaying(*entry->second.clip) && clipView->frame().contains(point))
                return true;
        }
    }
    return false;
}

// --- Following the model ---------------------------------------------------------------------------------

void KLVideoPlayerComposer::observe()
{
    // Cleared first, so a second call does not make each handler run twice. The handlers capture
    // this directly, which holds because the destructor drops them before anything else.
    mObservers.clear();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const auto on = [&](const QString &name, void (KLVideoPlayerComposer::*handler)(const platform::Notification &)) {
        mObservers.push_back(center.addObserver(name, [this, handler](const platform::Notification &n) { (this->*handler)(n); }));
    };
    on(kClipBoundsChangeNotification, &KLVideoPlayerComposer::clipBoundsDidChange);
    on(kClipBoundsChangeEndNotification, &KLVideoPlayerComposer::clipBoundsChangeDidEnd);
    on(kClipRotationAngleChange, &KLVideoPlayerComposer::clipAngleDidChange);
    on(kClipVisibleStateChange, &KLVideoPlayerComposer::clipVisibleStateDidChange);
    on(kKLMovieTimeManagerDidUpdateAddNotification, &KLVideoPlayerComposer::didAddObjects);
    on(kKLMovieTimeManagerDidUpdateRemoveNotification, &KLVideoPlayerComposer::didRemoveObjects);
    on(kKLMovieClipUpdated, &KLVideoPlayerComposer::updateComposition);
    on(kChangeCompositionNotification, &KLVideoPlayerComposer::updateComposition);
    on(kCurrentClipTimeNotification, &KLVideoPlayerComposer::currentClipTimeChanged);
    // Posted for other timeline actions too, such as added clips; didChangeCropRect() picks out
    // the crop by its action identifier.
    on(kKLTimelineActionExecutionNotification, &KLVideoPlayerComposer::didChangeCropRect);
    mObservers.push_back(center.addObserver(kCurrentClipChangedNotification, [this](const platform::Notification &) { currentClipChanged(); }));
    mObservers.push_back(center.addObserver(kPlayFromBeginningNotification, [this](const platform::Notification &) { playFromBeginning(); }));
    mObservers.push_back(center.addObserver(KLCompositionInstructionDidChangeNotification,
                                            [this](const platform::Notification &) { reloadAllClips(); }));
}

// The sender must be the clip object itself, compared by address. Entries whose view is gone are
// not returned, so callers use entry->view unchecked.
KLVideoPlayerComposer::ClipEntry *KLVideoPlayerComposer::entryForSender(const void *sender)
{
    for (auto &[identifier, entry] : mClips)
        if (entry.clip.get() == sender && entry.view)
            return &entry;
    return nullptr;
}

void KLVideoPlayerComposer::updateComposition(const platform::Notification &notification)
{
    // Missing flags count as set, so the video part is skipped only if both flags are present and
    // false. A notification with just kUpdateVideoParamName = false still reloads the player.
    const bool video = flagOf(notification.userInfo, kUpdateComposionParamName) || flagOf(notification.userInfo, kUpdateVideoParamName);
    const bool audio = flagOf(notification.userInfo, kUpdateAudioParamName);
    KLTimelineObjectList objects = objectsOf(notification, kChangeCompositionObjects);
    // A clip's own update may come without a list of objects; the sender is then the clip to
    // update.
    if (notification.name == kKLMovieClipUpdated && objects.isEmpty())
        if (ClipEntry *entry = entryForSender(notification.sender))
            objects = { entry->clip };
    for (const std::shared_ptr<KLTimelineObject> &object : objects) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        KLClipPlayerView *view = clip ? clipView(clip->timelineObjectId()) : nullptr;
        if (!view)
            continue;
        if (video)
            loadPlayerWithClip(clip, view);
        // For a change of sound alone the running item gets a new mix, and the player is neither
        // replaced nor seeked.
        if (audio && view->player() && view->player()->currentItem()) {
            const std::shared_ptr<platform::PlayerItem> item = view->player()->currentItem();
            item->setAudioMix(KLGenericAudioComposer(mTimeManager).composeForCompositon(item->composition(), *clip));
        }
    }
    applyTransitionAtCurrentTime();
    // Frames and player rectangles are all derived from the final project bounds, so once these
    // differ from the original ones a change to one clip reloads every clip.
    if (mTimeManager && mTimeManager->finalProjectBounds() != mTimeManager->originalProjectBounds())
        reloadAllClips();
}

void KLVideoPlayerComposer::didAddObjects(const platform::Notification &notification)
{
    if (!mTimeManager)
        return;
    const KLClipList clips = mTimeManager->queries().movieClips();
    bool clipsAdded = false;
    for (const std::shared_ptr<KLTimelineObject> &object : objectsOf(notification, kKLMovieTimeManagerDidUpdateObjectsKey)) {
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        // Only clips that are in the movie and have no view yet; a clip announced twice is thus
        // added once. The delegate hears of it after its player is loaded.
        if (clip && clips.contains(clip) && !clipView(clip->timelineObjectId())) {
            KLClipPlayerView *view = makeClipView(clip);
            view->setVisible(isPlaying(*clip));
            loadPlayerWithClip(clip, view);
            if (mDelegate)
                mDelegate->didAddPlayerView(trackView(clip->trackIndex()), clip);
            clipsAdded = true;
        } else if (object->type() == kKLVolumeLevelObjectType) {
            // A volume level has no view of its own. The way leads through its parent object to
            // the clip that object belongs to, whose player is made again with a new audio mix.
            const auto level = std::dynamic_pointer_cast<KLAddonTimelineObject>(object);
            const auto owner = level ? level->parentTimelineObject() : nullptr;
            const auto keyed = owner ? std::dynamic_pointer_cast<KLMovieClip>(owner->keyTimelineObject()) : nullptr;
            if (KLClipPlayerView *view = keyed ? clipView(keyed->timelineObjectId()) : nullptr)
                loadPlayerWithClip(keyed, view);
        }
    }
    // The clips at the play head again, with the new ones: a clip that starts
    // there shows now, also while the movie stands still.
    if (clipsAdded)
        mTimeManager->refresh().updateComposition(mTimeManager->refresh().movieCurrentTime());
}

void KLVideoPlayerComposer::didRemoveObjects(const platform::Notification &notification)
{
    for (const std::shared_ptr<KLTimelineObject> &object : objectsOf(notification, kKLMovieTimeManagerDidUpdateObjectsKey)) {
        // A zoom is not looked up by clip: all players are made again, and the loop goes on with
        // the other removed objects.
        if (object->type() == kKLZoomAnimationObjectType) {
            reloadAllClips();
            continue;
        }
        const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object);
        const auto found = clip ? mClips.find(clip->timelineObjectId()) : mClips.end();
        if (found == mClips.end())
            continue;
        // The view goes on the next turn: a clip may vanish while its own player calls back.
        if (KLClipPlayerView *view = found->second.view) {
            view->hide();
            view->deleteLater();
        }
        // The entry goes at once, even though the view lives on for a moment, so later
        // notifications no longer find the clip.
        mClips.erase(found);
    }
}

void KLVideoPlayerComposer::clipVisibleStateDidChange(const platform::Notification &notification)
{
    ClipEntry *entry = entryForSender(notification.sender);
    if (!entry)
        return;
    // Away from the play head a clip can only be hidden by this change, not shown, even if it has
    // just become visible.
    if (isPlaying(*entry->clip))
        entry->view->setVisible(entry->clip->visible());
    else if (!entry->clip->visible())
        entry->view->hide();
}

void KLVideoPlayerComposer::clipAngleDidChange(const platform::Notification &notification)
{
    // The angle belongs to the view, so the player can stay as it is.
    if (ClipEntry *entry = entryForSender(notification.sender))
        entry->view->setRotation(entry->clip->clipRotationAngle());
}

// While a clip's bounds are dragged, its view shows the picture it showed
// when the drag began, placed anew at every step; the player comes back,
// reloaded at the same time and rate, when the drag ends.
void KLVideoPlayerComposer::clipBoundsDidChange(const platform::Notification &notification)
{
    for (auto &[identifier, entry] : mClips) {
        if (!entry.view)
            continue;
        // All clips are placed again, since the canvas they are fitted to may change along with
        // the dragged clip. The still image is taken at the first step only; later steps find it
        // already shown.
        placeClipView(entry.view, *entry.clip);
        if (entry.clip.get() == notification.sender && !entry.view->showsStillImage())
            entry.view->setStillImage(entry.view->shownImage());
    }
}

void KLVideoPlayerComposer::clipBoundsChangeDidEnd(const platform::Notification &notification)
{
    ClipEntry *entry = entryForSender(notification.sender);
    if (!entry)
        return;
    entry->view->setStillImage({});
    // Time and rate are read before the reload, which destroys the old player. They are set again
    // afterwards because the reload may choose the main player's time. A view without a player
    // takes the time from the main player and stands still.
    platform::Player *old = entry->view->player();
    const MediaTime time = old ? old->currentTime() : seekTime(*entry->clip);
    const double rate = old ? old->rate() : 0.0;
    loadPlayerWithClip(entry->clip, entry->view);
    entry->view->player()->seekToTime(time);
    entry->view->player()->setRate(rate);
}

void KLVideoPlayerComposer::didChangeCropRect(const platform::Notification &notification)
{
    if (notification.userInfo.value(kKLTimelineActionID).toInt() == kKLCropTimelineAction)
        reloadAllClips();
}

// --- Transitions ---------------------------------------------------------------------------------------------

void KLVideoPlayerComposer::applyTransitionAtCurrentTime()
{
    applyTransitionAtTime(mMainPlayer ? mMainPlayer->currentTime().seconds() : 0.0);
}

void KLVideoPlayerComposer::applyTransitionAtTime(double seconds)
{
    // Clips away from the play head are left as they are; currentClipChanged() takes their effects
    // off.
    for (auto &[identifier, entry] : mClips)
        if (entry.view && entry.clip->visible() && isPlaying(*entry.clip))
            applyTransitionTransform(entry.view, *entry.clip, seekTime(*entry.clip, seconds));
}

void KLVideoPlayerComposer::applyTransitionTransform(KLClipPlayerView *view, const KLMovieClip &clip, const MediaTime &clipTime)
{
    if (!mTimeManager)
        return;
    const QRectF canvas = KLMovieTransformations::fittingTransform(mTimeManager->finalProjectBounds(), mViewBounds, true)
                              .mapRect(mTimeManager->finalProjectBounds());
    // A short clip can be entering and leaving at once. The later state then wins, but a faded
    // alpha is kept if the new state is opaque: 0.4 from the first and 1.0 from the second give
    // 0.4.
    std::optional<KLPreviewTransition> shown;
    const auto show = [&](unsigned type, double t, KLPreviewTransition::Side side) {
        // Both ends count as inside the transition. Outside it the clip gets no state from this
        // side.
        if (t < 0.0 || t > 1.0)
            return;
        KLPreviewTransition state = KLPreviewTransition::at(type, t, side, canvas.size(), view->bounds().size());
        if (shown && state.alpha == 1.0 && shown->alpha != 1.0)
            state.alpha = shown->alpha;
        shown = state;
        view->show();
        if (state.resetsFrame)
            view->setFrame(canvas);
    };
    for (const std::shared_ptr<KLMovieTransitionInstruction> &instruction : mTimeManager->queries().transitionInstructions()) {
        const auto end = instruction->endTransition();
        const auto begin = instruction->beginTransition();
        const unsigned type = unsigned(instruction->transitionType());
        if (end && end->parentTimelineObjectId() == clip.timelineObjectId()) {
            // With clips on both sides the transition covers the stated duration before and after
            // the cut, hence twice. A clip real from 10 to 20 s, with 1 s at its end and no
            // lead-in, starts leaving 9 s after its start: at 19.5 s the progress is 0.5 / 2 =
            // 0.25, at the cut 0.5.
            const double lasts = begin ? 2 * end->duration() : end->duration();
            // The clip player's time less the lead-ins: the time since the clip's real start.
            const double sinceStart = clipTime.seconds() - (clip.realStartTime() - clipOffset(clip));
            const double startsAt = clip.realEndTime() - clip.realStartTime() - end->duration();
            show(type, float((sinceStart - startsAt) / lasts), KLPreviewTransition::kOutgoing);
        }
        if (begin && begin->parentTimelineObjectId() == clip.timelineObjectId()) {
            // The lead-in is part of the offset, so the player's zero is the start of the
            // transition. A clip real from 20 s with a 1 s lead-in has offset 19: at 20 s its time
            // is 1 and the progress 1 / 2 = 0.5, the same as on the outgoing side.
            const double lasts = end ? 2 * begin->duration() : begin->duration();
            show(type, float(clipTime.seconds() / lasts), KLPreviewTransition::kIncoming);
        }
    }
    // With no transition at this time an earlier state must be taken off, or the clip would stay
    // as its last step left it.
    if (shown)
        view->setTransition(*shown);
    else
        removeTransitionEffectsOnView(view);
}

// Accepts a null view, and leaves a view without a transition alone to spare it a needless change.
void KLVideoPlayerComposer::removeTransitionEffectsOnView(KLClipPlayerView *view)
{
    if (view && !view->transition().isNone())
        view->setTransition({});
}
