/*
 * Runs the editing overlay above the movie and keeps its views in step with the play time and the
 * timeline. load() builds the overlay view, the mask and the session and subscribes to the
 * notifications; cleanup() takes them down again. Time and timeline changes arrive here, find
 * their views through the session's layer list, and show, hide or refresh them. The factory
 * supplies image, effect and mask views, and the delegate the container they live in. The session
 * exists only between load() and cleanup(), so methods that use it outside load() test for it.
 */
#include "app/videoeditor/KLMovieOverlayerController.h"

#include "app/videoeditor/KLOverlaySessionEvents.h"
#include "app/videoeditor/KLVideoEditActionsManager.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"
#include "app/videoeditor/KLVideoMediaDrop.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLImageObjectCreator.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLMovieImageGenerationPool.h"
#include "shared/undo/KLUndoManager.h"

#include <QCoreApplication>
#include <QThread>

namespace {
// Images are loaded this long before they show.
constexpr double kImageLookAhead = 0.5;

// These are compared with the type() of timeline objects; they tell clips from annotations before
// any cast.
constexpr quint64 kClipType = 1;
constexpr quint64 kAnnotationType = 2;

std::shared_ptr<KLMovieAnnotation> asAnnotation(const std::shared_ptr<KLTimelineObject> &object)
{
    // A null object, another type or a failed cast all give null, so callers need a single test.
    return object && object->type() == kAnnotationType ? std::dynamic_pointer_cast<KLMovieAnnotation>(object) : nullptr;
}
} // namespace

KLMovieOverlayerController::KLMovieOverlayerController() : mImagePool(std::make_shared<KLMovieImageGenerationPool>()) {}

KLMovieOverlayerController::~KLMovieOverlayerController()
{
    // The undo manager can outlive this controller, while the commands are a member of it. Actions
    // left behind would point to a target that is gone.
    if (mUndoManager)
        mUndoManager->removeAllActionsWithTarget(&mCommands);
    cleanup();
}

void KLMovieOverlayerController::load()
{
    mCommands.setUserInteractionEnabled(true);
    mOverlayView = new KLVideoEditorView();
    // The session's events do not exist yet, so prepare() cannot set the event handler here; that
    // is done further down.
    prepare(mOverlayView, true);
    // The mask asks for its path whenever it needs one. The weak reference keeps the mask from
    // holding the controller alive, and once the controller is gone the path is empty.
    if (mFactory)
        mMaskView = mFactory->maskView([weak = weak_from_this()] {
            const auto overlay = weak.lock();
            return overlay ? overlay->clipBoundPath() : QPainterPath();
        });
    mSession = std::make_shared<KLVideoEditActionsManager>();
    mSessionEvents = std::make_shared<KLOverlaySessionEvents>(mSession);
    mSession->setDocument(mDocument);
    // Needs the controller to be owned by a shared pointer already, so load() cannot be called
    // from a constructor.
    const auto self = shared_from_this();
    mSession->setDatasource(self);
    mSession->setDelegate(self);
    mSession->setViewSource(self);
    mSession->setSessionUndoManager(mUndoManager);
    // Comes before beginSession(), so that notifications sent while the session starts are
    // received as well.
    observe();
    mOverlayView->setEventHandler(mSessionEvents);
    mSession->beginSession();
}

void KLMovieOverlayerController::observe()
{
    auto &center = platform::NotificationCenter::defaultCenter();
    // The handlers capture this, so their registrations are kept in mObservers, where cleanup()
    // ends them.
    const auto on = [this, &center](const QString &name, std::function<void(const platform::Notification &)> handler) {
        mObservers.push_back(center.addObserver(name, std::move(handler)));
    };
    on(kKLToolDidExecuteNotification, [this](const platform::Notification &note) { mCommands.didTriggerVideoEditAction(note.userInfo); });
    on(kKLToolWillResignNotification, [this](const platform::Notification &note) { mCommands.willResignActiveEditAction(note.userInfo); });
    on(kKLTimelineActionExecutionNotification, [this](const platform::Notification &note) { mCommands.didTriggerVideoTimelineAction(note.userInfo); });
    on(kKLMovieTimeInfoUpdatedNotification, [this](const platform::Notification &) { refreshView(); });
    on(kKLMovieTimeManagerTimelineUpdateNotification, [this](const platform::Notification &) {
        if (mFactory)
            mFactory->timelineDidUpdate();
    });
    // The notification carries a list of objects. Without the key the list is empty and nothing
    // happens.
    on(kKLMovieTimeManagerDidUpdateAddNotification, [this](const platform::Notification &note) {
        for (const std::shared_ptr<KLTimelineObject> &object : note.userInfo.value(kKLMovieTimeManagerDidUpdateObjectsKey).value<KLTimelineObjectList>())
            didAddTimelineObject(object);
    });
    on(kKLMovieTimeManagerDidUpdateRemoveNotification, [this](const platform::Notification &note) {
        for (const std::shared_ptr<KLTimelineObject> &object : note.userInfo.value(kKLMovieTimeManagerDidUpdateObjectsKey).value<KLTimelineObjectList>())
            didRemoveTimelineObject(object);
    });
    on(kKLDocumentUpdateContentLayerNotification, [this](const platform::Notification &) {
        // Restacking moves widgets, which only the main thread may do. A call from another thread
        // is logged and dropped, not passed over.
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            qWarning("Edit Save callback not in main thread");
            return;
        }
        if (mSession)
            mSession->layers().restack();
    });
}

KLOverlayTrackView *KLMovieOverlayerController::prepare(QWidget *view, bool dragAndDrop)
{
    // Null when the view is null or no track view; the layer list receives that result from the
    // make methods.
    auto *track = dynamic_cast<KLOverlayTrackView *>(view);
    // Only editor views get the document, this controller as delegate and, on request, drag and
    // drop.
    if (auto *editor = dynamic_cast<KLVideoEditorView *>(view)) {
        editor->setMovieDocument(mDocument);
        editor->setDelegate(this);
        if (dragAndDrop)
            editor->enableDragAndDropBehavior();
    }
    // Views made after load() get their event handler here.
    if (track && mSessionEvents)
        track->setEventHandler(mSessionEvents);
    return track;
}

void KLMovieOverlayerController::cleanup()
{
    // The observers go first, so that nothing the ending session posts comes back into a half
    // dismantled controller.
    mObservers.clear();
    if (mSession) {
        mSession->endSession();
        mSession.reset();
    }
    if (mOverlayView) {
        // The view loses its delegate before it is deleted, so it cannot call back here while it
        // goes.
        mOverlayView->setDelegate(nullptr);
        delete mOverlayView.data();
    }
    delete mMaskView.data();
}

void KLMovieOverlayerController::setFullScreen(bool fullScreen, const std::weak_ptr<KLOverlayEventHandler> &player)
{
    // In full screen the editing commands are switched off and the player's handler stands next in
    // line for the input.
    mCommands.setNextUserInteractionHandler(player);
    mCommands.setUserInteractionEnabled(!fullScreen);
    if (mFactory)
        mFactory->refreshEffects();
}

// --- Time ------------------------------------------------------------------------------------------

void KLMovieOverlayerController::willSeekAtTime(double seconds)
{
    // Before a seek this only hides the views that have nothing at the target time. Showing views
    // is left to showContentsAtTime(), once the time is reached.
    const std::shared_ptr<KLMovieTimeManager> manager = mSession ? mSession->timeManager() : nullptr;
    if (!manager)
        return;
    QList<std::shared_ptr<KLDrawingViewLayer>> shown;
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : manager->queries().annotationsAtTime(manager->fromPlayTime(seconds))) {
        if (annotation->annotation())
            shown.append(annotation->annotation()->layer());
    }
    for (const KLVideoOverlayLayerList::Surface &surface : mSession->layers().viewLayers()) {
        QWidget *view = KLVideoOverlayLayerList::widgetOf(surface);
        // The overlay view itself stays visible, since it is not tied to an annotation.
        if (view && view != mOverlayView && !shown.contains(surface))
            view->hide();
    }
}

QStringList KLMovieOverlayerController::imagePaths() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mSession ? mSession->timeManager() : nullptr;
    const std::shared_ptr<KLMovie> movie = mSession ? mSession->movie() : nullptr;
    if (!manager || !movie)
        return {};
    // Looks half a second ahead, unless that passes the end. In a movie of 10 seconds, 4.0 becomes
    // 4.5, but 9.8 stays 9.8 because 10.3 is too late.
    double time = manager->fromPlayTime(movie->currentTime());
    if (time + kImageLookAhead <= movie->duration())
        time += kImageLookAhead;
    QStringList paths;
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : manager->queries().annotationsAtTime(time)) {
        const auto *image = dynamic_cast<const KLImageObject *>(annotation->annotation().get());
        // Image objects outside the image layer are left out, as no image view will ask for their
        // picture.
        if (image && image->isInImageLayer())
            paths.append(image->imagePath());
    }
    return paths;
}

void KLMovieOverlayerController::didPlayAtTime()
{
    // The pool gets the coming paths first, so loading can begin before their views are shown.
    if (const QStringList paths = imagePaths(); !paths.isEmpty())
        mImagePool->generateImagesFromPaths(paths);
    // The session learns of the new time before showContentsAtTime() reads its drawing
    // annotations.
    if (mSession)
        mSession->playTimeDidChange();
    showContentsAtTime();
    if (mFactory)
        mFactory->didPlayAtTime();
}

// The views are transparent over the moving picture: one that draws again
// makes everything under it draw again, so a view whose annotations and
// selection at the new time are those it showed is left as it is. Image
// views load their picture when it changes; effect views follow the frames
// (the factory's didPlayAtTime()).
void KLMovieOverlayerController::showContentsAtTime()
{
    if (!mSession)
        return;
    const KLAnnotationObjects drawn = mSession->drawingAnnotations();
    const KLAnnotationObjects selected = mSession->selectedAnnotations();
    for (const KLVideoOverlayLayerList::Surface &surface : mSession->layers().viewLayers()) {
        QWidget *view = KLVideoOverlayLayerList::widgetOf(surface);
        KLOverlayTrackView *track = KLVideoOverlayLayerList::trackViewOf(surface);
        if (!view || !track)
            continue;
        // A widget without a parent would open as a window of its own, so such a view is not
        // shown.
        if (view->parentWidget())
            view->show();
        if (auto *image = dynamic_cast<KLImageLayerViewInterface *>(view))
            image->refreshIfNeeded();
        // Image views have been dealt with just above, and effect views are not repainted here.
        if (track->overlayKind() != KLOverlayTrackView::Kind::Editor)
            continue;
        // What this view should show is the whole selection plus those of its own annotations that
        // are drawn now. One that is both stands in the list twice.
        KLAnnotationObjects shown = selected;
        for (const KLAnnotationObject &annotation : track->annotations())
            if (drawn.contains(annotation))
                shown.append(annotation);
        if (track->showsOtherAnnotations(shown))
            view->update();
    }
}

void KLMovieOverlayerController::updateContents()
{
    if (!mSession)
        return;
    // Unlike showContentsAtTime(), this repaints every view without comparing. It serves changes
    // in which the annotations stay the same but their look or place may not.
    for (const KLVideoOverlayLayerList::Surface &surface : mSession->layers().viewLayers()) {
        if (QWidget *view = KLVideoOverlayLayerList::widgetOf(surface)) {
            if (view->parentWidget())
                view->show();
            if (auto *image = dynamic_cast<KLImageLayerViewInterface *>(view))
                image->refreshIfNeeded();
            view->update();
        }
    }
}

void KLMovieOverlayerController::refreshView()
{
    // The notification can come from another thread, where widgets must not be touched; the
    // refresh is then skipped.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    // Text still being edited is finished first, so the repaint shows its final state.
    if (mOverlayView)
        mOverlayView->finishEditing();
    updateContents();
}

// --- The timeline -------------------------------------------------------------------------------------

void KLMovieOverlayerController::didAddTimelineObject(const std::shared_ptr<KLTimelineObject> &object)
{
    // Clips and other objects give null here and need no view of their own.
    const std::shared_ptr<KLMovieAnnotation> annotation = asAnnotation(object);
    if (!annotation || !annotation->annotation() || !mSession)
        return;
    mCommands.removeTextBox();
    const KLAnnotationObject drawable = annotation->annotation();
    // An annotation that already has a layer keeps it, and only its area is marked for drawing.
    if (!drawable->layer()) {
        KLVideoOverlayLayerList &layers = mSession->layers();
        // The list chooses the surface by kind and annotation. It may be one already in use, which
        // is why the parent is checked before the view is moved.
        const auto surface = layers.layerForKey(KLVideoOverlayLayerList::kindOf(drawable), annotation);
        drawable->setLayer(surface, layers.selectionLayer());
        QWidget *view = KLVideoOverlayLayerList::widgetOf(surface);
        QWidget *container = containerView();
        if (view && container && view->parentWidget() != container) {
            // Changing the parent hides a widget, so it has to be shown again.
            view->setParent(container);
            view->show();
            // Stacking works only between siblings, so it follows the change of parent. The
            // overlay view has to stay on top.
            view->stackUnder(mOverlayView);
            layoutView(view);
        }
    }
    // Marked last, when the annotation has a layer to mark.
    drawable->updateDirtyRect();
}

void KLMovieOverlayerController::didRemoveTimelineObject(const std::shared_ptr<KLTimelineObject> &object)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mSession ? mSession->timeManager() : nullptr;
    if (!object || !manager)
        return;
    // A removed clip has no drawing itself, but the annotation bound to it, if there is one, must
    // be redrawn.
    std::shared_ptr<KLMovieAnnotation> annotation = asAnnotation(object);
    if (annotation)
        mCommands.removeTextBox();
    else if (const auto clip = object->type() == kClipType ? std::dynamic_pointer_cast<KLMovieClip>(object) : nullptr)
        annotation = manager->queries().clipBoundAnnotationFor(*clip);
    if (annotation && annotation->annotation())
        annotation->annotation()->updateDirtyRect();
    // Runs for other objects too, since losing any of them can change the effects and the project
    // bounds the mask shows.
    refreshUI();
}

void KLMovieOverlayerController::didChangeTimelineObjectSelection(const QVariantMap &info)
{
    // Type 0 selects and type 1 deselects; other values are ignored. A missing entry reads as 0
    // and so selects.
    const int type = info.value(kSelectActionType).toInt();
    if (type != 0 && type != 1)
        return;
    didSelectTimelineObjects(info.value(kSelectedObjs).value<KLTimelineObjectList>(), type == 0);
}

void KLMovieOverlayerController::didSelectTimelineObjects(const QList<std::shared_ptr<KLTimelineObject>> &objects, bool select)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mSession ? mSession->timeManager() : nullptr;
    if (!manager)
        return;
    KLAnnotationObjects annotations;
    for (const std::shared_ptr<KLTimelineObject> &object : objects) {
        std::shared_ptr<KLMovieAnnotation> annotation = asAnnotation(object);
        // A clip stands for the annotation bound to it, so choosing the clip on the timeline
        // selects that annotation on the canvas.
        if (!annotation && object && object->type() == kClipType)
            if (const auto clip = std::dynamic_pointer_cast<KLMovieClip>(object))
                annotation = manager->queries().clipBoundAnnotationFor(*clip);
        if (annotation && annotation->annotation())
            annotations.append(annotation->annotation());
    }
    // Objects without a drawing leave the canvas selection as it was.
    if (annotations.isEmpty())
        return;
    KLAnnotateSelectAction action(mSession, mSession->annotationsSelectionContainer());
    if (select)
        action.executeAddSelection(annotations, true);
    else
        action.executeDeselection(annotations);
}

QList<std::shared_ptr<KLTimelineObject>> KLMovieOverlayerController::timelineObjectsForOverlayElements(const KLAnnotationObjects &annotations) const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mSession ? mSession->timeManager() : nullptr;
    QList<std::shared_ptr<KLTimelineObject>> objects;
    for (const KLAnnotationObject &annotation : annotations) {
        // Annotations without a timeline object are left out, so the result can be shorter than
        // the input and positions need not match.
        if (const auto found = manager ? manager->queries().movieAnnotationForAnnotation(annotation.get()) : nullptr)
            objects.append(found);
    }
    return objects;
}

void KLMovieOverlayerController::createAnnotationLayers(const std::shared_ptr<KLMovieClip> &clip)
{
    if (mSession && clip)
        mSession->layers().linkClip(*clip);
}

QPainterPath KLMovieOverlayerController::clipBoundPath() const
{
    QPainterPath path;
    const std::shared_ptr<KLMovieTimeManager> manager = mSession ? mSession->timeManager() : nullptr;
    // An empty path means there is nothing to mark out: no view, no session, or crop mode.
    if (!mOverlayView || !manager || isCropMode())
        return path;
    // Built from the current bounds on each call, so the path follows a resized view. The project
    // bounds are mapped into the view's coordinates.
    KLMovieTransformations transformations(mOverlayView->bounds());
    path.addRect(transformations.projectToVCSCGTransform().mapRect(manager->finalProjectBounds()));
    return path;
}

// --- The view stack -----------------------------------------------------------------------------------

QList<KLOverlayLayerView> KLMovieOverlayerController::viewLayers() const
{
    QList<KLOverlayLayerView> layers;
    if (!mSession)
        return layers;
    for (const KLVideoOverlayLayerList::Surface &surface : mSession->layers().viewLayers()) {
        KLOverlayTrackView *view = KLVideoOverlayLayerList::trackViewOf(surface);
        // The overlay view is in the session's list but is left out here, as are surfaces without
        // a track view.
        if (view && view->overlayWidget() != mOverlayView)
            layers.append({ view->overlayWidget(), view->trackIndex(), view->overlayKind() == KLOverlayTrackView::Kind::Effect });
    }
    return layers;
}

void KLMovieOverlayerController::didUpdateOverlayFrames()
{
    updateContents();
}

KLOverlayTrackView *KLMovieOverlayerController::makeEditorView()
{
    // The view has no parent yet; didAddTimelineObject() puts it into the container.
    return prepare(new KLVideoEditorView(), true);
}

KLOverlayTrackView *KLMovieOverlayerController::makeImageView()
{
    return mFactory ? prepare(mFactory->imageAnnotationView(mDocument), false) : nullptr;
}

KLOverlayTrackView *KLMovieOverlayerController::makeEffectView()
{
    if (!mFactory)
        return nullptr;
    // The effect view may outlive the session. It holds the session weakly and gets no pending
    // blur once the session is gone.
    return prepare(mFactory->effectView([weak = std::weak_ptr<KLVideoEditActionsManager>(mSession)] {
        const auto session = weak.lock();
        return session ? session->pendingBlurObject() : nullptr;
    }),
                   false);
}

QWidget *KLMovieOverlayerController::containerView() const
{
    return mDelegate ? mDelegate->containerView() : nullptr;
}

// A view placed under the overlay view goes under the mask too: the mask
// dims everything but the selection.
void KLMovieOverlayerController::layoutView(QWidget *view)
{
    // Keeps the order from the top: overlay view, mask, track views. The mask is moved only when
    // it shares the new view's parent, as stacking needs siblings.
    if (view && mMaskView && mOverlayView && view != mMaskView && mMaskView->parentWidget() == view->parentWidget())
        mMaskView->stackUnder(mOverlayView);
    if (mDelegate)
        mDelegate->layoutView(view);
}

// --- The session's data source and delegate --------------------------------------------------------------

double KLMovieOverlayerController::zoomFactor() const
{
    // Without a document the canvas counts as unscaled.
    return mDocument ? mDocument->zoomFactor() : 1.0;
}

void KLMovieOverlayerController::didStartEditing()
{
    if (mDelegate)
        mDelegate->didStartUserInteraction();
}

bool KLMovieOverlayerController::handlesKeyDownEvent(const platform::Event &event)
{
    // While a text box is open the keys belong to the text, so the delegate is not asked and
    // shortcuts do not fire during typing.
    if (mCommands.textBoxIsVisible())
        return false;
    return mDelegate && mDelegate->handlesKeyDownEvent(event);
}

void KLMovieOverlayerController::handleKeyDownEvent(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->handleKeyDownEvent(event);
}

void KLMovieOverlayerController::scrollWheel(const platform::Event &event)
{
    if (mDelegate)
        mDelegate->scrollWheel(event);
}

// --- KLVideoEditorViewDelegate ------------------------------------------------------------------------------

void KLMovieOverlayerController::drawAnnotationsRect(const KLAnnotationObjects &annotations, const QRectF &rect)
{
    if (mSession)
        mSession->drawAnnotations(annotations, rect);
}

void KLMovieOverlayerController::resetCursorRects()
{
    if (mSession)
        mSession->resetCursorRects();
}

void KLMovieOverlayerController::drawingOnTopMostLayer(const QRectF &rect)
{
    if (mSession)
        mSession->drawingOnTopMostLayer(rect);
}

void KLMovieOverlayerController::refreshUI()
{
    // Effects and mask are refreshed together; the mask's repaint fetches the bounds path anew.
    if (mFactory)
        mFactory->refreshEffects();
    if (mMaskView)
        mMaskView->update();
}

void KLMovieOverlayerController::didTriggerDragAndDropOfImages(const QStringList &paths, const QPointF &point)
{
    // The delegate hears of the interaction before anything is added to the movie.
    if (mDelegate)
        mDelegate->didStartUserInteraction();
    // The drop helper lives only for this call and works on the running session; without one the
    // paths are ignored.
    if (mSession)
        KLVideoMediaDrop(*mSession, mDelegate).addDraggedPaths(paths, point);
}
