/*
 * Runs mark mode for one timeline, with at most one track controller alive in mTrack as its
 * session. Begin and end notifications start, reuse or close that session, while the object
 * container is created once and serves every session. Key presses go through KLVideoMarkModeAction
 * rather than calling enter or exit here. Turning a cut into a marked range takes two stages: the
 * request is stored first and carried out by enterPendingMarkMode.
 */
#include "app/timeline/markmode/KLTimelineMarkMode.h"

#include "app/timeline/KLTimelineTracksView.h"
#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/timeline/markmode/KLMarkModeTrackController.h"
#include "app/timeline/markmode/KLMarkModeTrackView.h"
#include "app/timeline/markmode/KLTimeLineMarkObject.h"
#include "app/timeline/markmode/KLVideoMarkModeAction.h"

#include "shared/interaction/KLImageObjectCreator.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/timeline/KLTimelineActions.h"

#include "platform/foundation/Dispatch.h"
#include "platform/input/Event.h"

#include <QApplication>

namespace {

// Yields null when the key is absent or its list is empty, so callers need only one test.
std::shared_ptr<KLTimelineObject> firstOf(const QVariantMap &info, const QString &key)
{
    return info.value(key).value<KLTimelineObjectList>().value(0);
}

} // namespace

// The container shares the time manager's undo manager, which puts its edits on the same undo
// stack as the movie's.
KLTimelineMarkMode::KLTimelineMarkMode(Host host) : mHost(std::move(host)), mContainer(std::make_unique<KLTimelineObjectContainer>())
{
    const std::shared_ptr<KLMovieTimeManager> manager = mHost.movie ? mHost.movie->timeManager() : nullptr;
    mContainer->setMovie(mHost.movie);
    if (manager)
        mContainer->setUndoManager(manager->undoManager());
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    mBeginObserver = center.addObserver(kKLMarkModeSessionBeginTriggerNotification, [this](const platform::Notification &notification) {
        didTriggerEnterMarkModeAction(notification);
    });
    mEndObserver = center.addObserver(kKLMarkModeSessionEndTriggerNotification,
                                      [this](const platform::Notification &) { didTriggerExitMarkModeAction(); });
}

KLTimelineMarkMode::~KLTimelineMarkMode()
{
    if (mTrack)
        mTrack->unload();
}

bool KLTimelineMarkMode::isToolIndependentMarkMode() const
{
    return mTrack && mTrack->action() == kKLMarkModeCut;
}

// Takes the first clip in selection order and skips objects of other types; null when there is
// none or the host gives no selection.
std::shared_ptr<KLTimelineObject> KLTimelineMarkMode::firstSelectedClip() const
{
    if (!mHost.selectedObjects)
        return nullptr;
    for (const std::shared_ptr<KLTimelineObject> &object : mHost.selectedObjects())
        if (object->type() == kKLClipObjectType)
            return object;
    return nullptr;
}

// A running session of another kind is closed first, while one of the same kind is reloaded in
// place. Reuse returns before the notification's range and context are read, so these matter only
// for a new session.
void KLTimelineMarkMode::didTriggerEnterMarkModeAction(const platform::Notification &notification)
{
    const unsigned kind = notification.userInfo.value(kKLMarkModeSessionAction).toUInt();
    if (mTrack && mTrack->action() != kind)
        exitMarkMode();
    const std::shared_ptr<KLTimelineObject> clip = kind == kKLMarkModeTrim ? firstSelectedClip() : nullptr;
    if (mTrack) {
        reuseMarkMode(clip, kind);
        return;
    }
    const std::shared_ptr<KLTimelineObject> range = firstOf(notification.userInfo, kKLMarkModeSessionDefaultRangeObject);
    const std::shared_ptr<KLTimelineObject> context = firstOf(notification.userInfo, kKLMarkModeSessionContextObject);
    // Only when the notification names neither object does the selected clip fill both roles. If
    // it names just one, the other stays null. The clip is looked up for trim alone, so other
    // kinds can start with both null.
    if (!range && !context)
        enterMarkMode(kind, clip, clip);
    else
        enterMarkMode(kind, range, context);
}

void KLTimelineMarkMode::didTriggerExitMarkModeAction()
{
    // Has to be read before exitMarkMode, which clears the session. Ending for a new layout leaves
    // the tool as it is.
    const bool endsMarkMode = isMarkMode() && !mEndingForLayout;
    exitMarkMode();
    if (endsMarkMode)
        executeExitToolAction();
}

bool KLTimelineMarkMode::shouldExecuteExitToolAction() const
{
    return mHost.shouldExecuteExitToolAction && mHost.shouldExecuteExitToolAction();
}

void KLTimelineMarkMode::executeExitToolAction() const
{
    if (shouldExecuteExitToolAction())
        platform::NotificationCenter::defaultCenter().post(kVideoEditToolTriggerActionNotification, nullptr,
                                                           { { kToolActionIdKey, qulonglong(kKLVideoToolNoneAction) } });
}

// Does nothing without a tracks view and a timeline. The controller gets its container and is
// prepared before the session is loaded, and the host hears of the change last, when the session
// is complete.
void KLTimelineMarkMode::enterMarkMode(unsigned kind, const std::shared_ptr<KLTimelineObject> &object,
                                       const std::shared_ptr<KLTimelineObject> &context)
{
    if (!mHost.tracksView || !mHost.timeline)
        return;
    if (mHost.didStartUserInteraction)
        mHost.didStartUserInteraction();
    mTrack = std::make_shared<KLMarkModeTrackController>(mHost.movie, *mHost.timeline, mHost.tracksView);
    mTrack->setTimelineObjectContainer(mContainer.get());
    mTrack->prepare();
    mTrack->loadSession(kind, object, context);
    didChangeMarkMode();
}

void KLTimelineMarkMode::didChangeMarkMode() const
{
    if (mHost.didChangeMarkMode)
        mHost.didChangeMarkMode();
}

// Both arguments go unused: the session is reloaded with what the track already holds.
void KLTimelineMarkMode::reuseMarkMode(const std::shared_ptr<KLTimelineObject> &, unsigned)
{
    if (mTrack)
        mTrack->reloadSession();
}

void KLTimelineMarkMode::exitMarkMode()
{
    if (!mTrack)
        return;
    // Focus moves to the host's key view before the track is unloaded, and only if the mark view
    // had it; focus anywhere else is left alone.
    const QWidget *focused = QApplication::focusWidget();
    if (focused && focused == mTrack->trackView() && mHost.keyView)
        mHost.keyView->setFocus(Qt::OtherFocusReason);
    mTrack->unload();
    // The track may be the one that asked for the end: it goes once its work is over.
    platform::dispatchMain([track = std::move(mTrack)] {});
    // The move above has already emptied mTrack, so a host that asks during this call finds mark
    // mode off.
    didChangeMarkMode();
}

void KLTimelineMarkMode::exitPendingTasks()
{
    if (!mTrack)
        return;
    // The flag is up only during this call; an end request handled within it closes the session
    // without leaving the tool.
    mEndingForLayout = true;
    KLVideoMarkModeAction().exitMarkMode();
    mEndingForLayout = false;
}

void KLTimelineMarkMode::enterPendingMarkMode()
{
    // Moving the action out first means it runs once at most, even if entering mark mode leads
    // back here.
    if (const std::unique_ptr<KLVideoMarkModeAction> pending = std::move(mPendingMarkModeAction))
        pending->enterMarkMode();
}

// Ignores null, objects that are not cuts, and a movie without a time manager. A second conversion
// before the pending entry has run replaces the first one's range.
void KLTimelineMarkMode::convertCutObjectToDummyObject(const std::shared_ptr<KLAddonTimelineObject> &cut)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mHost.movie ? mHost.movie->timeManager() : nullptr;
    if (!cut || cut->type() != kKLCutObjectType || !manager)
        return;
    // The range is read while the cut still takes its time out.
    const std::shared_ptr<KLTimelineObject> range = manager->cutsAndTrims().generateTimeRangeFromAddonTimelineObject(*cut);
    mContainer->removeCutObjects({ cut });
    // The movie's new length lays the timeline out again, which enters it.
    mPendingMarkModeAction = std::make_unique<KLVideoMarkModeAction>();
    mPendingMarkModeAction->setDefaultMarkObject(range);
}

bool KLTimelineMarkMode::handlesExportAction() const
{
    return mTrack && mTrack->markedTimeRangeObject() && mTrack->action() == kKLMarkModeCut;
}

// Repeats the test, so a call outside cut mode or without a marked range has no effect.
void KLTimelineMarkMode::handleExportAction()
{
    if (handlesExportAction())
        mTrack->handleExportAction();
}

// Escape counts with any modifiers, but only while there is a session or a tool to leave. M must
// come without Command, Control or Alternate; Shift is not in the mask and case is ignored, so
// Shift+M works too.
bool KLTimelineMarkMode::handlesKeyDown(const platform::Event &event) const
{
    if (event.keyCode() == KLKeyCode::kEscape)
        return isMarkMode() || shouldExecuteExitToolAction();
    const quint64 modifiers = platform::Event::kCommandKeyMask | platform::Event::kControlKeyMask | platform::Event::kAlternateKeyMask;
    return (event.modifierFlags() & modifiers) == 0 && event.charactersIgnoringModifiers().compare(QStringLiteral("m"), Qt::CaseInsensitive) == 0;
}

void KLTimelineMarkMode::keyDown(const platform::Event &event)
{
    if (!handlesKeyDown(event))
        return;
    if (event.keyCode() == KLKeyCode::kEscape)
        escape();
    else
        KLVideoMarkModeAction().enterMarkMode();
}

// Mark mode ends through the end request of its own kind, so that the
// palette's trim tool and the player's trim range go with trim mode; the
// request then leaves the palette's tool.
void KLTimelineMarkMode::escape() const
{
    if (!mTrack)
        executeExitToolAction();
    else if (mTrack->action() == kKLMarkModeTrim)
        KLVideoMarkModeAction().exitTrimMarkMode();
    else
        KLVideoMarkModeAction().exitMarkMode();
}
