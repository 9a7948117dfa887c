/*
 * Runs an annotation session on a movie: it switches tools, places drawn annotations on the
 * timeline, tracks the selection at the current time and draws what belongs on the layers. A drawn
 * object passes through addObject to addAnnotation, which wraps it in a timed movie annotation,
 * makes room on its track and registers the undo step. Much of the work depends on the document's
 * time manager, and methods return early or with an empty result when there is none. beginSession
 * must come before tools are used, and endSession undoes its links to layers, document and
 * container. The object must be owned by a shared pointer, since tools and select actions receive
 * one.
 */
#include "app/videoeditor/KLVideoEditActionsManager.h"

#include "app/videoeditor/KLVideoAnnotationPlacement.h"
#include "app/videoeditor/KLVideoEditorView.h"

#include "shared/annotations/KLAnnotationsContainerInterface.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLAnnotationCreator.h"
#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLAnnotationToolSessionManagerDelegate.h"
#include "shared/interaction/KLBaseEventActionToolCreator.h"
#include "shared/interaction/KLBaseEventHandler.h"
#include "shared/interaction/KLCursorController.h"
#include "shared/interaction/KLEventActionTool.h"
#include "shared/interaction/KLEventActionToolCreator.h"
#include "shared/interaction/KLPartCode.h"
#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLAssetRemoveAction.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

#include <QLoggingCategory>
#include <QUuid>

#include <algorithm>

namespace {

// Surrounding blanks are ignored, and text that is not a number gives 0.
quint64 actionNumber(const QString &text)
{
    return text.trimmed().toULongLong();
}

// Null for a null annotation as well as for one that is not the bounds of a clip, so callers can
// use it as a test.
const KLClipBoundsObject *clipBounds(const KLAnnotationObject &annotation)
{
    return dynamic_cast<const KLClipBoundsObject *>(annotation.get());
}

KLAnnotationObjects drawablesOf(const QList<std::shared_ptr<KLMovieAnnotation>> &annotations)
{
    KLAnnotationObjects drawables;
    // Timeline entries without a drawable are skipped; the rest keep their order.
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : annotations) {
        if (annotation->annotation())
            drawables.append(annotation->annotation());
    }
    return drawables;
}
} // namespace

// The session as the framework's annotation container: the annotations of
// the current time.
class KLVideoEditActionsManager::CurrentTimeContainer : public KLAnnotationsContainerInterface
{
public:
    explicit CurrentTimeContainer(KLVideoEditActionsManager &session) : mSession(session) {}
    QList<Object> annotations() const override { return mSession.annotations(); }
    void addAnnotation(const Object &annotation) override { mSession.addAnnotation(annotation); }
    void removeAnnotation(const Object &annotation) override
    {
        // An annotation that has no entry on the timeline is left alone.
        if (const auto timed = mSession.movieAnnotationOf(annotation))
            mSession.removal().removeMovieAnnotation(timed);
    }

private:
    // A plain reference, so the container must not be used once the session is destroyed.
    // endSession takes it back from the base class.
    KLVideoEditActionsManager &mSession;
};

KLVideoEditActionsManager::KLVideoEditActionsManager() : mContainer(std::make_shared<CurrentTimeContainer>(*this)) {}

KLVideoEditActionsManager::~KLVideoEditActionsManager() = default;

void KLVideoEditActionsManager::setViewSource(const std::shared_ptr<KLVideoOverlayViewSource> &source)
{
    mLayers.setViewSource(source);
}

std::shared_ptr<KLMovie> KLVideoEditActionsManager::movie() const
{
    const std::shared_ptr<KLMovieDocument> movieDocument = document();
    return movieDocument ? movieDocument->getMovie() : nullptr;
}

std::shared_ptr<KLMovieTimeManager> KLVideoEditActionsManager::timeManager() const
{
    const std::shared_ptr<KLMovie> current = movie();
    return current ? current->timeManager() : nullptr;
}

// --- Lifecycle and tools -------------------------------------------------------------------------

void KLVideoEditActionsManager::beginSession()
{
    mActiveAction = KLVideoEditAction::kNoTool;
    KLAnnotationToolSessionManager::beginSession();
    setSessionAnnotationContainer(mContainer);
    mLayers.begin();
    auto &center = platform::NotificationCenter::defaultCenter();
    // Emptied before registering, so that beginning twice does not leave two observers for one
    // notification.
    mObservers.clear();
    mObservers.push_back(center.addObserver(KLAssetRemoveAction::kMovieImageAssetsPathRemoved,
                                            [this](const platform::Notification &note) { didRemoveImageObjects(note); }));
    mObservers.push_back(center.addObserver(kKLMovieTimeManagerDidUpdateRemoveNotification, [this](const platform::Notification &note) {
        QList<std::shared_ptr<KLMovieAnnotation>> removed;
        // The removed objects can include other timeline objects; only movie annotations concern
        // the layers.
        for (const std::shared_ptr<KLTimelineObject> &object : note.userInfo.value(kKLMovieTimeManagerDidUpdateObjectsKey).value<KLTimelineObjectList>()) {
            if (auto annotation = std::dynamic_pointer_cast<KLMovieAnnotation>(object))
                removed.append(annotation);
        }
        mLayers.didRemoveAnnotations(removed);
    }));
    mLayers.linkDocument(true);
    // acivateAction gets its tools from mTools, so they are loaded before the session is ready for
    // use.
    mTools.load();
    activateSelectMode();
}

void KLVideoEditActionsManager::endSession()
{
    mLayers.end();
    // The observers' callbacks capture this session, so they are not kept beyond its end.
    mObservers.clear();
    mLayers.linkDocument(false);
    KLAnnotationToolSessionManager::endSession();
    setSessionAnnotationContainer(nullptr);
    mSelectedAnnotationsAtTime.clear();
}

void KLVideoEditActionsManager::acivateAction(quint64 actionId)
{
    using namespace KLVideoEditAction;
    // No tool means select mode, which needs no tool object from mTools.
    if (actionId == kNoTool) {
        activateSelectMode();
        return;
    }
    // These two leave the present tool and mActiveAction as they are.
    if (actionId == kCut || actionId == kTrim)
        return;
    // Recorded before the tool is made, so the action stays set even when makeTool gives nothing.
    mActiveAction = actionId;
    const auto self = shared_from_this();
    const std::shared_ptr<KLBaseTool> tool = mTools.makeTool(actionId, actionId == kCrop, self, self);
    if (!tool)
        return;
    activateTool(tool);
    // A creator with an action of its own (the copyright tool's notice) runs it now.
    if (const std::shared_ptr<KLBaseEventHandler> creator = tool->getCreator())
        creator->executeAction();
}

void KLVideoEditActionsManager::didExecuteEditAction(quint64 actionId)
{
    // The old tool is cleaned up before the new one starts. For kCut and kTrim no tool follows,
    // because acivateAction returns early, and the session stays at kNoTool.
    cleanupActiveAction();
    acivateAction(actionId);
}

void KLVideoEditActionsManager::willResignActiveEditAction(quint64 actionId)
{
    const KLAnnotationObjects selection = selectedAnnotations();
    // Selection mode is left entirely only when the single selected annotation was made by another
    // tool than the one resigning. With none or several selected, or one of the same tool, it is
    // merely cleaned up.
    if (selection.size() == 1 && actionNumber(selection.first()->toolId()) != actionId)
        exitSelectionMode();
    else
        cleanupSelectionMode();
}

void KLVideoEditActionsManager::cleanupActiveAction()
{
    cleanupActiveTool();
    mActiveAction = KLVideoEditAction::kNoTool;
}

std::shared_ptr<KLUndoManager> KLVideoEditActionsManager::creatorSessionUndoManager() const
{
    const std::shared_ptr<KLBaseTool> &tool = activeTool();
    const std::shared_ptr<KLBaseEventHandler> creator = tool ? tool->getCreator() : nullptr;
    // The most deeply nested undo manager wins: first that of a tool session inside the creator,
    // then that of a creator which is itself a session, and last this session's own.
    if (const auto nested = std::dynamic_pointer_cast<KLBaseEventActionToolCreator>(creator))
        if (const std::shared_ptr<KLUndoManager> own = nested->toolSessionUndoManager())
            return own;
    if (const auto session = std::dynamic_pointer_cast<KLAnnotationToolSessionManager>(creator))
        return session->undoManager();
    return undoManager();
}

std::shared_ptr<KLDrawingViewLayer> KLVideoEditActionsManager::layerForKey(const QString &) const
{
    // The key plays no part: each request gets the topmost layer.
    return mLayers.topMostLayer();
}

double KLVideoEditActionsManager::zoomFactor() const
{
    const std::shared_ptr<KLMovieDocument> movieDocument = document();
    return movieDocument ? movieDocument->zoomFactor() : 1.0;
}

// --- Annotations at the current time -------------------------------------------------------------

KLAnnotationObjects KLVideoEditActionsManager::annotations() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return {};
    // The movie's current time is play time; it is converted to the manager's time before this
    // query.
    return drawablesOf(manager->queries().annotationsAtTime(manager->fromPlayTime(movie()->currentTime())));
}

KLAnnotationObjects KLVideoEditActionsManager::drawingAnnotations() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return {};
    // Same moment as in annotations(), but asked of the query for drawable annotations;
    // drawAnnotations filters by this list.
    return drawablesOf(manager->queries().drawableAnotationsAtTime(manager->fromPlayTime(movie()->currentTime())));
}

void KLVideoEditActionsManager::updateSelectedAnnotationAtCurrentTime()
{
    // Cleared first, so that without a time manager the list ends up empty and not stale.
    mSelectedAnnotationsAtTime.clear();
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return;
    const double now = movie()->currentTime();
    // These two queries take play time directly, so there is no conversion here.
    const KLAnnotationObjects visible = drawablesOf(manager->queries().annotationsAtRealTime(now));
    const KLClipList playing = manager->queries().clipsAtPlayTime(now);
    for (const KLAnnotationObject &selected : KLAnnotationToolSessionManager::selectedAnnotations()) {
        const KLClipBoundsObject *bounds = clipBounds(selected);
        // Clip bounds count as shown while their clip is playing; other annotations must be among
        // those visible now.
        const bool shown = bounds ? playing.contains(bounds->representedObject()) : visible.contains(selected);
        if (shown)
            mSelectedAnnotationsAtTime.append(selected);
    }
}

void KLVideoEditActionsManager::addToSelection(const KLAnnotationObject &annotation)
{
    // The base class changes the selection first, because the refresh reads it from there.
    KLAnnotationToolSessionManager::addToSelection(annotation);
    updateSelectedAnnotationAtCurrentTime();
}

void KLVideoEditActionsManager::removeSelection(const KLAnnotationObject &annotation)
{
    KLAnnotationToolSessionManager::removeSelection(annotation);
    updateSelectedAnnotationAtCurrentTime();
}

KLAnnotationObjects KLVideoEditActionsManager::selectedClipAnnotations() const
{
    KLAnnotationObjects bounds;
    // Drawn from the selection at the current time, so a selected clip that is not playing now is
    // left out.
    std::copy_if(mSelectedAnnotationsAtTime.begin(), mSelectedAnnotationsAtTime.end(), std::back_inserter(bounds),
                 [](const KLAnnotationObject &annotation) { return clipBounds(annotation) != nullptr; });
    return bounds;
}

void KLVideoEditActionsManager::hitObject(const QPointF &point)
{
    KLAnnotationObjects hit;
    for (const KLAnnotationObject &annotation : annotations()) {
        // Only clip bounds whose hit test gives exactly 4 are collected.
        if (clipBounds(annotation) && annotation->hitTest(point) == 4)
            hit.append(annotation);
    }
    // A point that hits no clip keeps the former target.
    if (!hit.isEmpty())
        didHitOnObject(hit);
}

void KLVideoEditActionsManager::didHitOnObject(const KLAnnotationObjects &objects)
{
    std::shared_ptr<KLMovieClip> target;
    for (const KLAnnotationObject &object : objects) {
        const KLClipBoundsObject *bounds = clipBounds(object);
        const std::shared_ptr<KLMovieClip> clip = bounds ? bounds->representedObject() : nullptr;
        // The clip on the highest track wins, and on a tie the first one: with hits on tracks 1, 3
        // and 2 the target is the clip on 3.
        if (clip && (!target || clip->trackIndex() > target->trackIndex()))
            target = clip;
    }
    // The identifier is kept, not the clip, so targetTrack looks the clip up anew and sees its
    // present track. Objects without a clip clear the target.
    mTimelineObjectId = target ? target->timelineObjectId() : QString();
}

qint64 KLVideoEditActionsManager::targetTrack() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const auto target = manager && !mTimelineObjectId.isEmpty() ? manager->queries().timelineObjectWithIdentifier(mTimelineObjectId) : nullptr;
    // Track 0 stands in when there is no target or it can no longer be found.
    return target ? target->trackIndex() : 0;
}

// --- Adding and removing -----------------------------------------------------------------------------

void KLVideoEditActionsManager::addObject(const KLAnnotationObject &annotation)
{
    if (!annotation)
        return;
    addAnnotation(annotation);
    if (const auto owner = delegate())
        owner->didAddObject(annotation);
    // Selection comes after adding, because the refresh of the selection looks for the annotation
    // on the timeline at the current time.
    if (annotation->isSelectable() && shouldSelectAnnotationOnCreation())
        newSelectAction().executeAddSelection({ annotation }, true);
    annotation->updateDirtyRect();
}

std::shared_ptr<KLMovieAnnotation> KLVideoEditActionsManager::addAnnotation(const KLAnnotationObject &annotation)
{
    // Each added annotation gets a fresh identifier in upper case without braces.
    const std::shared_ptr<KLMovieAnnotation> timed = timelineAnnotationFor(annotation, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    if (!timed)
        return nullptr;
    addTimelineAnnotation(timed);
    // The callback holds a shared pointer, so the annotation stays alive for as long as the undo
    // step exists, and undoing removes this very object.
    mRemoval.registerUndo([timed](KLVideoAnnotationRemoval &removal) { removal.removeMovieAnnotation(timed); });
    if (annotation->isInImageLayer())
        mLayers.placeImageAnnotation(timed);
    return timed;
}

std::shared_ptr<KLMovieAnnotation> KLVideoEditActionsManager::timelineAnnotationFor(const KLAnnotationObject &annotation,
                                                                                    const QString &identifier) const
{
    // Builds the timed annotation without putting it on the timeline; addTimelineAnnotation does
    // that. Null comes back without an annotation or a time manager.
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!annotation || !manager)
        return nullptr;
    auto timed = std::make_shared<KLMovieAnnotation>();
    timed->setTimeManager(manager);
    timed->setType(2);
    QList<qint64> clipTracks;
    for (const std::shared_ptr<KLMovieClip> &clip : manager->queries().movieClips())
        clipTracks.append(clip->trackIndex());
    QList<qint64> annotationTracks;
    for (const std::shared_ptr<KLMovieAnnotation> &other : manager->queries().timeEditableAnnotations())
        annotationTracks.append(other->trackIndex());
    // The track is worked out from the target clip's track and the tracks in use.
    // didCreatePendingObject uses the same inputs, so the pending object is linked at the track it
    // would get here.
    timed->setTrackIndex(KLVideoAnnotationPlacement::trackAbove(targetTrack(), clipTracks, annotationTracks));
    // With an empty identifier the annotation keeps the one it has.
    if (!identifier.isEmpty())
        timed->setTimelineObjectId(identifier);
    const bool copyright = actionNumber(annotation->toolId()) == KLVideoEditAction::kCopyright;
    const KLVideoAnnotationPlacement::Span span = KLVideoAnnotationPlacement::span(
        movie()->currentTime(), movie()->duration(), KLValue::defaultVideoTimelineElementDuration(), copyright);
    timed->setStartTime(span.start, span.end);
    timed->setAnnotation(annotation);
    // An effect view keeps a track number of its own, which must match the annotation's. Views of
    // other kinds are not touched.
    if (KLOverlayTrackView *view = KLVideoOverlayLayerList::trackViewOf(annotation->layer());
        view && view->overlayKind() == KLOverlayTrackView::Kind::Effect)
        view->setTrackIndex(timed->trackIndex());
    return timed;
}

// Appended to the annotations; the clips and annotations at its track and
// above move up a track to make room.
void KLVideoEditActionsManager::addTimelineAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager || !annotation)
        return;
    // The count before adding is the index just past the end, so the annotation is appended.
    manager->addTimelineObjectAtIndex(annotation, manager->queries().annotations().size());
    // Gathered completely before a track changes, so that each entry is judged once. With the new
    // annotation on track 2 and others on 1, 2 and 3, the first stays and the others go to 3 and
    // 4.
    KLPrimaryObjectList above;
    for (const std::shared_ptr<KLMovieClip> &clip : manager->queries().movieClips())
        above.append(clip);
    for (const std::shared_ptr<KLMovieAnnotation> &other : manager->queries().timeEditableAnnotations())
        above.append(other);
    bool moved = false;
    for (const std::shared_ptr<KLPrimaryTimelineObject> &object : above) {
        // The new annotation is already on the timeline and may be in the list, so it is skipped;
        // otherwise it would push itself up. An object on the same track has to move too.
        if (object != annotation && object->trackIndex() >= annotation->trackIndex()) {
            manager->updateTrackIndex(object->trackIndex() + 1, object, false);
            moved = true;
        }
    }
    // One update after the loop covers all the moves, and none is posted when nothing moved.
    if (moved)
        manager->postContentLayerUpdate();
}

std::shared_ptr<KLMovieAnnotation> KLVideoEditActionsManager::movieAnnotationOf(const KLAnnotationObject &annotation) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    // Null when there is no manager or no annotation to look up.
    return manager && annotation ? manager->queries().movieAnnotationForAnnotation(annotation.get()) : nullptr;
}

void KLVideoEditActionsManager::executeRemoveAnnotationAction(const KLAnnotationObject &annotation)
{
    mRemoval.removeMovieAnnotation(movieAnnotationOf(annotation));
}

void KLVideoEditActionsManager::executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations)
{
    QList<std::shared_ptr<KLMovieAnnotation>> timed;
    for (const KLAnnotationObject &annotation : annotations) {
        // Annotations without a timeline entry are left out, so the removal gets no null entries
        // from here.
        if (const auto found = movieAnnotationOf(annotation))
            timed.append(found);
    }
    mRemoval.removeMovieAnnotations(timed);
}

void KLVideoEditActionsManager::didRemoveImageObjects(const platform::Notification &notification)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return;
    const QStringList paths = notification.userInfo.value(KLAssetRemoveAction::kImagePaths).toStringList();
    QList<std::shared_ptr<KLMovieAnnotation>> using_;
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : manager->queries().annotations()) {
        // An entry without a drawable, or with one that is not an image, gives null and is passed
        // over.
        const auto *image = dynamic_cast<const KLImageObject *>(annotation->annotation().get());
        if (image && paths.contains(image->imagePath()))
            using_.append(annotation);
    }
    // Collected first and removed in one call, so the loop does not remove entries while it is
    // walking them.
    mRemoval.removeMovieAnnotations(using_);
}

KLAnnotateSelectAction KLVideoEditActionsManager::newSelectAction()
{
    return KLAnnotateSelectAction(shared_from_this(), annotationsSelectionContainer());
}

// --- Drawing -----------------------------------------------------------------------------------------

void KLVideoEditActionsManager::drawAnnotations(const KLAnnotationObjects &annotations, const QRectF &rect)
{
    const KLAnnotationObjects now = drawingAnnotations();
    for (qsizetype index = 0; index < annotations.size(); ++index) {
        const KLAnnotationObject &annotation = annotations.at(index);
        // Annotations that do not draw on an independent layer, or are not drawable at the current
        // time, are skipped.
        if (annotation->isIndependentLayer() && now.contains(annotation))
            annotation->drawInRect(rect);
    }
    // The object still being drawn is not on the timeline yet, so it is painted separately, and
    // last, to lie on top.
    if (const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(currentHandler()))
        creator->drawPendingObject();
}

void KLVideoEditActionsManager::drawingOnTopMostLayer(const QRectF &rect)
{
    // The selection comes first, so the tool's own drawing covers it.
    drawSelectionInRect(rect);
    if (const auto tool = std::dynamic_pointer_cast<KLEventActionToolCreator>(currentHandler()))
        tool->drawToolInRect(rect);
}

void KLVideoEditActionsManager::drawSelectionInRect(const QRectF &rect)
{
    const KLAnnotationObjects selected = selectedAnnotations();
    // Walks the annotations of the current time and not the selection, so selected ones outside
    // that time get no knobs and the drawing order is the timeline's.
    for (const KLAnnotationObject &annotation : annotations()) {
        if (!selected.contains(annotation) || !annotation->selectionState())
            continue;
        const auto *image = annotation->isInImageLayer()
            ? dynamic_cast<KLImageLayerViewInterface *>(KLVideoOverlayLayerList::trackViewOf(annotation->layer()))
            : nullptr;
        // An image annotation whose view is hiding its image gets no selection marks. If no image
        // view is found, the marks are drawn.
        if (!annotation->isInImageLayer() || !image || image->showsImage())
            annotation->drawSelectedState();
    }
    if (const auto tool = std::dynamic_pointer_cast<KLEventActionToolCreator>(currentHandler()))
        tool->drawToolSelectionStateInRect(rect);
}

KLAnnotationObject KLVideoEditActionsManager::pendingBlurObject() const
{
    // Offered only while the blur tool is creating; in both selection modes there is no pending
    // blur.
    if (mActiveAction != KLVideoEditAction::kBlur || isSelectionMode() || isSelectionTriggeredMode())
        return nullptr;
    const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(currentHandler());
    return creator ? creator->pendingObject() : nullptr;
}

// --- Answers to the framework -------------------------------------------------------------------------

bool KLVideoEditActionsManager::shouldSelectAnnotation(const KLAnnotationObject &annotation) const
{
    // While a tool is active, a clip's bounds cannot be selected, so a press over the video goes
    // to the tool.
    return !(clipBounds(annotation) && activeTool());
}

bool KLVideoEditActionsManager::shouldSelectAnnotationPart(const KLAnnotationObject &annotation, qint32 partCode) const
{
    if (!isCreationToolActive())
        return shouldSelectAnnotation(annotation);
    // With a creation tool active, only the handles of an already selected annotation respond. A
    // press on its body is refused here, which leaves it to the tool.
    const bool handle = partCode == KLPartCode::kResizeKnob || partCode == KLPartCode::kControlPoint
        || partCode == KLPartCode::kRotateKnob || partCode == KLPartCode::kTextBoxResizeKnob;
    return handle && annotation->selectionState();
}

bool KLVideoEditActionsManager::shouldEnableLayer(const KLAnnotationObject &annotation) const
{
    if (!annotation || clipBounds(annotation))
        return false;
    const std::shared_ptr<KLMovieAnnotation> timed = movieAnnotationOf(annotation);
    // An annotation without a timeline entry is enabled; one that is already topmost is not.
    return !(timed && timed->isTopmost());
}

void KLVideoEditActionsManager::didCreatePendingObject()
{
    // The base class goes first; only then is the creator asked for its pending object.
    KLAnnotationToolSessionManager::didCreatePendingObject();
    const auto creator = std::dynamic_pointer_cast<KLAnnotationCreator>(currentHandler());
    const KLAnnotationObject pending = creator ? creator->pendingObject() : nullptr;
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!pending || !manager)
        return;
    QList<qint64> clipTracks;
    for (const std::shared_ptr<KLMovieClip> &clip : manager->queries().movieClips())
        clipTracks.append(clip->trackIndex());
    QList<qint64> annotationTracks;
    for (const std::shared_ptr<KLMovieAnnotation> &other : manager->queries().timeEditableAnnotations())
        annotationTracks.append(other->trackIndex());
    mLayers.linkPendingObject(pending, KLVideoAnnotationPlacement::trackAbove(targetTrack(), clipTracks, annotationTracks));
}

KLAnnotationObject KLVideoEditActionsManager::firstSelected() const
{
    // Uses the list for the current time, so a selected annotation that is not showing is not
    // returned.
    return mSelectedAnnotationsAtTime.isEmpty() ? nullptr : mSelectedAnnotationsAtTime.first();
}

void KLVideoEditActionsManager::gestureOnImageView(const KLAnnotationObject &annotation, bool started)
{
    KLOverlayTrackView *view = annotation ? KLVideoOverlayLayerList::trackViewOf(annotation->layer()) : nullptr;
    // Casting a null view gives null, so a missing annotation, a missing view and a view that
    // holds no image all end at the same check.
    auto *image = dynamic_cast<KLImageLayerViewInterface *>(view);
    if (!image)
        return;
    image->setLayerDrawingOptimizationEnabled(started);
    // The layer is refreshed only after the optimisation is off, so the final state is drawn in
    // the normal way.
    if (!started)
        image->updateLayer();
}

void KLVideoEditActionsManager::didStartAnnotationActionDragOnEvent(const platform::Event &event)
{
    KLAnnotationToolSessionManager::didStartAnnotationActionDragOnEvent(event);
    gestureOnImageView(firstSelected(), true);
}

void KLVideoEditActionsManager::didEndAnnotationActionDragOnEvent(const platform::Event &event)
{
    KLAnnotationToolSessionManager::didEndAnnotationActionDragOnEvent(event);
    gestureOnImageView(firstSelected(), false);
    const std::shared_ptr<KLUndoManager> undo = undoManager();
    // Writing the clips' bounds after the gesture must not record undo steps of its own. The
    // manager is fetched once, so the one enabled again is the one that was disabled.
    if (undo)
        undo->disableUndo();
    updateBoundsOfClips(selectedClipAnnotations());
    if (undo)
        undo->enableUndo();
}

void KLVideoEditActionsManager::willStartAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event)
{
    KLAnnotationToolSessionManager::willStartAnnotationActionResize(annotation, event);
    gestureOnImageView(annotation, true);
}

void KLVideoEditActionsManager::didEndAnnotationActionResize(const KLAnnotationObject &annotation, const platform::Event &event)
{
    // The image view returns to normal drawing before the base class finishes the resize, the
    // reverse of the order at the start.
    gestureOnImageView(annotation, false);
    KLAnnotationToolSessionManager::didEndAnnotationActionResize(annotation, event);
    const std::shared_ptr<KLUndoManager> undo = undoManager();
    if (undo)
        undo->disableUndo();
    updateBoundsOfClips(selectedClipAnnotations());
    if (undo)
        undo->enableUndo();
}

void KLVideoEditActionsManager::willStartAnnotationActionRotate()
{
    gestureOnImageView(firstSelected(), true);
}

void KLVideoEditActionsManager::didEndAnnotationActionRotate()
{
    // Ends what willStartAnnotationActionRotate began, provided the same annotation is still first
    // in the selection at the current time.
    gestureOnImageView(firstSelected(), false);
}

void KLVideoEditActionsManager::updateBoundsOfClips(const KLAnnotationObjects &bounds)
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    if (!manager)
        return;
    for (const KLAnnotationObject &annotation : bounds) {
        const KLClipBoundsObject *object = clipBounds(annotation);
        const std::shared_ptr<KLMovieClip> clip = object ? object->representedObject() : nullptr;
        // Bounds without a clip have nothing to update, and the loop goes on to the next.
        if (!clip)
            continue;
        // The upright rectangle around the transformed path is stored, so for a rotated clip it is
        // larger than the clip itself.
        manager->canvas().updateFinalBounds(annotation->transformedPath().bounds(), clip);
        // The new bounds must be stored and the composition marked before the delegate is told, so
        // that it finds both in place. Observers hear last, with the clip as sender, once for each
        // clip.
        manager->refresh().setShouldUpdateComposition(true);
        manager->refresh().notifyDelegate();
        platform::NotificationCenter::defaultCenter().post(kClipBoundsChangeEndNotification, clip.get());
    }
}
