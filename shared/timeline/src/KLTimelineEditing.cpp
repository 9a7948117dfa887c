/*
 * Carries out the timeline's editing commands for one movie, acting as the datasource that its
 * object action asks for the selection, the container and the clip count. Named commands go
 * through a static table that pairs an availability test with an action, and are run against
 * whichever object action is active: the mark mode one while it exists, else the ordinary one. Two
 * notifications, for timeline actions and for executed tools, also arrive here and clear the
 * selection or end mark mode. Changes to the model go through the container, while the selection
 * holds the objects that the commands work on.
 */
#include "shared/timeline/KLTimelineEditing.h"

#include "shared/timeline/KLHideUnhideAction.h"
#include "shared/timeline/KLTimelineActions.h"

#include "KLTimelineStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/undo/KLUndoManager.h"

#include <QFileInfo>

namespace {

// Gives an empty weak pointer when there is no movie or no time manager; users of it lock it and
// go on without undo.
std::weak_ptr<KLUndoManager> undoManagerOf(const std::shared_ptr<KLMovieInterface> &movie)
{
    const std::shared_ptr<KLMovieTimeManager> manager = movie ? movie->timeManager() : nullptr;
    return manager ? manager->undoManager() : nullptr;
}

} // namespace

// The object action receives this as its datasource and both observers capture it as a raw
// pointer, so none of them may be used after this object is gone.
KLTimelineEditing::KLTimelineEditing(const std::shared_ptr<KLMovieInterface> &movie)
    : mMovie(movie), mObjectAction(this, undoManagerOf(movie))
{
    mContainer.setMovie(movie);
    mContainer.setUndoManager(undoManagerOf(movie));
    mTimelineActionObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLTimelineActionExecutionNotification, nullptr,
        [this](const platform::Notification &notification) { didTriggerTimelineAction(notification.userInfo.value(kKLTimelineActionID).toInt()); });
    mToolObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLToolDidExecuteNotification, nullptr,
        [this](const platform::Notification &notification) { didExecuteTool(notification.userInfo.value(kKLToolActionIdKey).toInt()); });
}

KLTimelineEditing::~KLTimelineEditing() = default;

std::shared_ptr<KLMovieTimeManager> KLTimelineEditing::timeManager() const
{
    const std::shared_ptr<KLMovieInterface> owner = movie();
    return owner ? owner->timeManager() : nullptr;
}

KLTimelineObjectAction &KLTimelineEditing::activeTimelineObjectAction()
{
    // Asked anew at each use, since entering or leaving mark mode changes the answer; a reference
    // kept across exitMarkMode could refer to the wrong action.
    return mMarkModeAction ? *mMarkModeAction : mObjectAction;
}

KLTimelineObjectList KLTimelineEditing::shownObjects() const
{
    // The list comes from a callback; until one is set, the timeline counts as showing nothing, so
    // select all adds nothing.
    return mShownObjects ? mShownObjects() : KLTimelineObjectList();
}

void KLTimelineEditing::userInteraction() const
{
    if (mUserInteraction)
        mUserInteraction();
}

// --- Commands -------------------------------------------------------------------------------------------

namespace {

// Each command: whether it is available now, and what it does.
struct Command
{
    // The name is the key that validateCommand and performCommand look up, compared exactly, with
    // its trailing colon.
    QString name;
    std::function<bool(KLTimelineEditing &, KLTimelineObjectAction &)> enabled;
    std::function<void(KLTimelineEditing &, KLTimelineObjectAction &)> perform;
};

// In mark mode a cut or a delete commits the marked range, whenever there is one.
bool hasSelection(const KLTimelineObjectAction &action)
{
    return action.datasource() && !action.datasource()->selectedTimelineObjects().isEmpty();
}

const QList<Command> &commandTable()
{
    using Editing = KLTimelineEditing;
    using Action = KLTimelineObjectAction;
    // The lambdas capture nothing and receive the editing object and the action when called, so
    // one table, built at first use, serves every instance. Because it is constant and static,
    // pointers to its entries stay valid.
    static const QList<Command> table {
        { QStringLiteral("copy:"), [](Editing &, Action &a) { return a.shouldEnableCopy(); }, [](Editing &, Action &a) { a.copyItems(); } },
        { QStringLiteral("cut:"), [](Editing &e, Action &a) { return e.isMarkModeOn() ? hasSelection(a) : a.shouldEnableCut(); },
          [](Editing &e, Action &a) { e.isMarkModeOn() ? a.deleteItems() : a.cutItems(); } },
        { QStringLiteral("paste:"), [](Editing &, Action &a) { return a.shouldEnablePaste(); }, [](Editing &, Action &a) { a.pasteItems(); } },
        { QStringLiteral("delete:"), [](Editing &e, Action &a) { return e.isMarkModeOn() ? hasSelection(a) : a.shouldEnableDelete(); },
          [](Editing &, Action &a) { a.deleteItems(); } },
        { QStringLiteral("duplicate:"), [](Editing &, Action &a) { return a.shouldEnableDuplicate(); },
          [](Editing &, Action &a) { a.duplicateItems(); } },
        { QStringLiteral("split:"), [](Editing &, Action &a) { return a.shouldEnableSplit(); }, [](Editing &, Action &a) { a.splitItems(); } },
        { QStringLiteral("selectAll:"), [](Editing &e, Action &) { return e.shouldEnableSelectAll(); },
          [](Editing &e, Action &) { e.selectAllItems(); } },
        { QStringLiteral("invertSelection:"), [](Editing &e, Action &) { return e.shouldEnableSelectAll(); },
          [](Editing &e, Action &) { e.invertSelectionItems(); } },
        { QStringLiteral("hideUnhideClip:"), [](Editing &e, Action &) { return KLHideUnhideAction::shouldEnable(e.selectedClips()); },
          [](Editing &e, Action &) { e.hideUnhideClips(); } },
    };
    return table;
}

const Command *commandNamed(const QString &name)
{
    for (const Command &command : commandTable())
        if (command.name == name)
            return &command;
    return nullptr;
}

} // namespace

const QStringList &KLTimelineEditing::commands()
{
    // Built from the command table, in its order, so a command added there appears here with no
    // second list to maintain.
    static const QStringList names = [] {
        QStringList all;
        for (const Command &command : commandTable())
            all.append(command.name);
        return all;
    }();
    return names;
}

bool KLTimelineEditing::validateCommand(const QString &command)
{
    const Command *found = commandNamed(command);
    // An unknown name is simply not available; it raises no error.
    return found && found->enabled(*this, activeTimelineObjectAction());
}

void KLTimelineEditing::performCommand(const QString &command)
{
    // Availability is checked again here, so a caller may send a command without asking first. It
    // also guarantees that the lookup below finds an entry and can be dereferenced.
    if (!validateCommand(command))
        return;
    userInteraction();
    commandNamed(command)->perform(*this, activeTimelineObjectAction());
}

// Not in mark mode, and only with clips or annotations to select.
bool KLTimelineEditing::shouldEnableSelectAll() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager || isMarkModeOn())
        return false;
    return !manager->queries().movieClips().isEmpty() || !manager->queries().annotations().isEmpty();
}

void KLTimelineEditing::selectAllItems()
{
    // Objects already selected keep their place in the selection order; the others follow in the
    // order shown.
    mSelection.add(shownObjects());
}

void KLTimelineEditing::invertSelectionItems()
{
    // Built from the shown objects, so a selected object that is not shown drops out as well. The
    // finished list goes in with one replace, which reports one change and not one for each
    // object.
    KLTimelineObjectList inverted;
    for (const std::shared_ptr<KLTimelineObject> &object : shownObjects())
        if (!mSelection.contains(*object))
            inverted.append(object);
    mSelection.replace(inverted);
}

void KLTimelineEditing::hideUnhideClips()
{
    hideUnhide(selectedClips());
}

void KLTimelineEditing::hideUnhide(const KLTimelineObjectList &objects)
{
    // The action can be a temporary because its undo step holds the objects and the weak undo
    // manager itself.
    KLHideUnhideAction(undoManagerOf(movie())).execute(objects);
}

KLTimelineObjectList KLTimelineEditing::selectedClips() const
{
    // Keeps the order of selection, so the last entry is the clip selected most recently;
    // handleTimelineAction relies on that for its reference clip. The type test is also what lets
    // callers cast the entries to KLMovieClip.
    KLTimelineObjectList clips;
    for (const std::shared_ptr<KLTimelineObject> &object : mSelection.objects())
        if (object->type() == kKLClipObjectType)
            clips.append(object);
    return clips;
}

// --- What the palette's tools ask ---------------------------------------------------------------------

KLTimelineObjectList KLTimelineEditing::zoomAnimationTargetTimelineObjects() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return {};
    const KLClipList clips = manager->queries().movieClips();
    // A movie's only clip is the target even when it is not selected and the player's time lies
    // outside it. With several clips, a target must be both selected and playing at the current
    // time, so the result may be empty.
    if (clips.size() == 1)
        return { clips.first() };
    const KLClipList playing = manager->queries().clipsAtPlayTime(movie()->currentTime());
    KLTimelineObjectList targets;
    for (const std::shared_ptr<KLTimelineObject> &clip : selectedClips())
        if (playing.contains(std::static_pointer_cast<KLMovieClip>(clip)))
            targets.append(clip);
    return targets;
}

KLTimelineObjectList KLTimelineEditing::selectedZoomAnimationObjects() const
{
    KLTimelineObjectList animations;
    for (const std::shared_ptr<KLTimelineObject> &object : mSelection.objects())
        if (object->type() == kKLZoomAnimationObjectType)
            animations.append(object);
    return animations;
}

KLAudioTrackList KLTimelineEditing::targetAudioClips() const
{
    // Marked audio clips take precedence over the selection; an empty marked list counts as none
    // and falls through to it.
    if (mMarkedAudioClips) {
        if (const KLAudioTrackList marked = mMarkedAudioClips(); !marked.isEmpty())
            return marked;
    }
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    KLAudioTrackList targets;
    if (!manager)
        return targets;
    for (const std::shared_ptr<KLTimelineObject> &clip : selectedClips())
        targets.append(manager->queries().audioTracksOfClip(static_cast<const KLMovieClip &>(*clip)));
    // A track selected together with its clip was already added through that clip, so the contains
    // test keeps it from being listed twice.
    for (const std::shared_ptr<KLTimelineObject> &object : mSelection.objects()) {
        const auto audio = std::dynamic_pointer_cast<KLAudioTrack>(object);
        if (audio && object->type() == kKLAudioClipObjectType && !targets.contains(audio))
            targets.append(audio);
    }
    return targets;
}

bool KLTimelineEditing::isAudioTrackPresent() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    // With clips selected, the question narrows to the audio that targetAudioClips would hand out,
    // so a movie with sound can still answer false. Without them, any audio track of the movie
    // will do.
    if (!selectedClips().isEmpty())
        return !targetAudioClips().isEmpty();
    return manager && !manager->queries().audioTracks().isEmpty();
}

bool KLTimelineEditing::isBackgroundMusicPresent() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    return manager && !manager->queries().bgAudioTracks().isEmpty();
}

// --- KLTimelineObjectActionDatasource ---------------------------------------------------------------------

std::optional<qsizetype> KLTimelineEditing::clipCellCount() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    // Answers 0 and not an empty optional when there is no time manager. cutOrDeleteAllowed
    // refuses in either case, since no count of selected clips is below 0.
    return manager ? manager->queries().movieClips().size() : 0;
}

void KLTimelineEditing::deleteSelectedTimelineObjects()
{
    // objects() returns a reference to the live list, so a copy must be taken before clear()
    // empties it. Clearing first also means that the selection's change handler runs while the
    // objects are still in the model.
    const KLTimelineObjectList selected = mSelection.objects();
    mSelection.clear();
    const std::shared_ptr<KLUndoManager> undo = mContainer.undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // Removal runs from the last selected to the first, inside one undo group, so that a single
    // undo brings them all back.
    for (auto object = selected.crbegin(); object != selected.crend(); ++object)
        mContainer.removeTimelineObject(*object);
    if (undo)
        undo->endUndoGrouping();
}

// Only objects the timeline shows can be selected.
void KLTimelineEditing::selectAnnotations(const KLTimelineObjectList &objects)
{
    // The shown list is fetched once for the whole loop, as every call goes through the callback.
    // Objects that are not shown are left out silently.
    const KLTimelineObjectList shown = shownObjects();
    KLTimelineObjectList selectable;
    for (const std::shared_ptr<KLTimelineObject> &object : objects)
        if (shown.contains(object))
            selectable.append(object);
    mSelection.add(selectable);
}

// --- Timeline actions ----------------------------------------------------------------------------------

bool KLTimelineEditing::doesHandleTimelineAction(int action)
{
    // A range test, so it depends on the numeric order of the action constants: a new action that
    // belongs here must lie between these two.
    return action >= kKLClipsAddedTimelineAction && action <= kKLTrimAppliedTimelineAction;
}

// The one selected clip, when exactly one is selected.
std::shared_ptr<KLMovieClip> KLTimelineEditing::selectedClip() const
{
    const KLTimelineObjectList clips = selectedClips();
    return clips.size() == 1 ? std::dynamic_pointer_cast<KLMovieClip>(clips.first()) : nullptr;
}

bool KLTimelineEditing::validateTimelineAction(int action) const
{
    // The actions from add-before to add-at-track-end place a clip relative to another, so they
    // need exactly one selected clip that the movie still holds. Outside that range only the
    // clips-added action is valid, and it needs no selection.
    if (action < kKLAddClipBeforeTimelineAction || action > kKLAddClipAtTrackEndTimelineAction)
        return action == kKLClipsAddedTimelineAction;
    const std::shared_ptr<KLMovieClip> clip = selectedClip();
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    return clip && manager && manager->queries().movieClips().contains(clip);
}

std::shared_ptr<KLMovieClip> KLTimelineEditing::clipForFile(KLAssetsManager &assets, const QString &path)
{
    const std::shared_ptr<KLAsset> asset = assets.addAssetWithPath(path, KLAsset::kVideoAsset);
    // A file inside the document's folder is stored by its path within that folder; for one
    // outside, the optional is empty and the full path is kept with the relative flag off.
    const std::optional<QString> inside = KLAsset::pathInsideFolder(path, assets.documentPath());
    asset->setIsRelativePath(inside.has_value());
    asset->setRelativePath(inside.value_or(path));
    std::shared_ptr<KLMovieClip> clip = KLMovieClip::movieClipWithAsset(asset);
    clip->setType(kKLClipObjectType);
    clip->setJoinMethod(kKLJoinFit);
    return clip;
}

void KLTimelineEditing::handleTimelineAction(int action, const QVariantMap &info)
{
    // The file's path comes in the action's info; without one, or without a time manager, nothing
    // happens and no alert is shown.
    const QString path = info.value(kKLVideoClipAddActionAsset).toString();
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (path.isEmpty() || !manager)
        return;
    // A file the media facility cannot read leaves the timeline as it is.
    if (!(KLAsset(path, KLAsset::kVideoAsset).duration() > 0)) {
        KLAlertRequest alert;
        alert.messageText = timelineString(QStringLiteral("Unreadable Movie Title"));
        alert.informativeText = timelineString(QStringLiteral("Unreadable Movie Message")).arg(QFileInfo(path).fileName());
        alert.defaultButton = timelineString(QStringLiteral("OK"));
        KLAlertPresenter::show(alert);
        return;
    }
    std::shared_ptr<KLMovieClip> clip = clipForFile(movie()->assetManager(), path);
    const KLTimelineObjectList clips = selectedClips();
    // Of several selected clips, the one selected last is the reference. The new clip joins its
    // track, or track 0 when no clip is selected.
    const auto reference = clips.isEmpty() ? nullptr : std::static_pointer_cast<KLMovieClip>(clips.last());
    clip->setTrackIndex(reference ? reference->trackIndex() : 0);
    if (reference && action == kKLAddClipAfterTimelineAction)
        clip->setStart(reference->realEndTime());
    // If the reference ends at 12 s and the last clip of its track at 30 s, the add-after action
    // starts the new clip at 12 and the track-end action at 30. The list stays empty without a
    // reference, so last() is never called on nothing.
    const KLClipList track = reference ? manager->queries().clipsForTrack(reference->trackIndex()) : KLClipList();
    if (action == kKLAddClipAtTrackEndTimelineAction && !track.isEmpty())
        clip->setStart(track.last()->realEndTime());
    userInteraction();
    mContainer.addTimelineObject(clip);
}

void KLTimelineEditing::didTriggerTimelineAction(int action)
{
    // Cropping returns before the clear, so it is the one action that leaves the selection as it
    // was.
    if (action == kKLCropTimelineAction)
        return;
    mSelection.clear();
    if (action != kKLCutAppliedTimelineAction && action != kKLTrimAppliedTimelineAction)
        return;
    // The selection was cleared above, so the ordinary object action would find nothing to delete
    // here. What a cut or trim removes is therefore up to the mark mode action, which must run
    // before exitMarkMode.
    activeTimelineObjectAction().deleteItems();
    exitMarkMode();
}

void KLTimelineEditing::didExecuteTool(int tool)
{
    if (!isMarkModeOn())
        return;
    // Choosing no tool clears the selection but stays in mark mode, and the two mark mode tools
    // change nothing here. Any other tool ends the mode.
    if (tool == kKLVideoToolNoneAction)
        mSelection.clear();
    else if (tool != kKLMarkModeFirstToolAction && tool != kKLMarkModeSecondToolAction)
        exitMarkMode();
}
