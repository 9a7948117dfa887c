/*
 * Decides which view draws each annotation of the movie. The list holds surfaces, layers that wrap
 * a track view, with the selection overlay's surface first and the others in the order they were
 * made. Linking an annotation picks or creates a surface by kind and track, enters the annotation
 * in that view's list and sets its layers. begin() has to come first, as it fills mTopMost, and
 * end() gives the views up. The flag mShouldCreateAnnotationLayer is shared by nearly all linking
 * steps and makes the next ordinary annotation open a new surface.
 */
#include "app/videoeditor/KLVideoOverlayLayerList.h"

#include "app/videoeditor/KLPlayerViewStack.h"
#include "app/videoeditor/KLVideoEditActionsManager.h"
#include "app/videoeditor/KLVideoEditorView.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"

#include <QWidget>

#include <algorithm>
#include <map>

// --- Surfaces ------------------------------------------------------------------------------------------

KLOverlaySurface::KLOverlaySurface(KLOverlayTrackView &view) : mWidget(view.overlayWidget()), mView(&view) {}

// The view is handed out only while mWidget is set. Callers take null as a surface whose view is
// gone.
KLOverlayTrackView *KLOverlaySurface::trackView() const
{
    return mWidget ? mView : nullptr;
}

void KLOverlaySurface::setNeedsDisplayInRect(const QRectF &rect)
{
    if (KLOverlayTrackView *view = trackView())
        view->setNeedsDisplayInCanvasRect(rect);
}

void KLOverlaySurface::setNeedsDisplay(bool needsDisplay)
{
    if (needsDisplay && mWidget)
        mWidget->update();
}

QRectF KLOverlaySurface::bounds() const
{
    return mWidget ? QRectF(mWidget->rect()) : QRectF();
}

// Gives null for an empty surface, for a layer of another type and for a view that is gone.
// Callers can therefore pass mTopMost or an annotation's layer unchecked, but must test the
// result.
KLOverlayTrackView *KLVideoOverlayLayerList::trackViewOf(const std::shared_ptr<KLDrawingViewLayer> &surface)
{
    const auto layer = std::dynamic_pointer_cast<KLViewLayer>(surface);
    const auto view = layer ? std::dynamic_pointer_cast<KLOverlaySurface>(layer->view()) : nullptr;
    return view ? view->trackView() : nullptr;
}

QWidget *KLVideoOverlayLayerList::widgetOf(const std::shared_ptr<KLDrawingViewLayer> &surface)
{
    const auto layer = std::dynamic_pointer_cast<KLViewLayer>(surface);
    const auto view = layer ? std::dynamic_pointer_cast<KLOverlaySurface>(layer->view()) : nullptr;
    return view ? view->widget() : nullptr;
}

// Blur is tested first, so a blur annotation gets the effect surface even if it also says it
// belongs in an image layer. A null annotation counts as an ordinary one.
QString KLVideoOverlayLayerList::kindOf(const KLAnnotationObject &annotation)
{
    if (annotation && annotation->className() == QStringLiteral("KLBlur"))
        return kBlurLayerKey;
    if (annotation && annotation->isInImageLayer())
        return kImageLayerKey;
    return kAnnotationLayerKey;
}

// --- The list -------------------------------------------------------------------------------------------

void KLVideoOverlayLayerList::begin()
{
    // Only the list is emptied here; the views of an earlier run are released by end(). mTopMost
    // is dropped so that selectionLayer() wraps the overlay view the source has now.
    mShouldCreateAnnotationLayer = true;
    mSurfaces.clear();
    mTopMost.reset();
    selectionLayer();
}

void KLVideoOverlayLayerList::end()
{
    for (const Surface &surface : std::as_const(mSurfaces)) {
        if (KLOverlayTrackView *view = trackViewOf(surface)) {
            view->annotations().clear();
            // The top-most view comes from the source's overlayView() and is not deleted here,
            // only emptied. The others leave their parent at once but live until the event loop
            // deletes them, so calls still under way on them can finish.
            if (surface != mTopMost) {
                view->cleanUp();
                view->overlayWidget()->setParent(nullptr);
                view->overlayWidget()->deleteLater();
            }
        }
    }
    mSurfaces.clear();
}

KLVideoOverlayLayerList::Surface KLVideoOverlayLayerList::selectionLayer()
{
    if (mTopMost)
        return mTopMost;
    const std::shared_ptr<KLVideoOverlayViewSource> source = mSource.lock();
    KLVideoEditorView *overlay = source ? source->overlayView() : nullptr;
    if (!overlay)
        return nullptr;
    overlay->setIsTopMostLayer(true);
    mTopMost = std::make_shared<KLViewLayer>(std::make_shared<KLOverlaySurface>(*overlay));
    // First in the list although the overlay lies on top: mSurfaces.last() is then the newest
    // ordinary surface, and the overlay's only if there is no other. When the source has no
    // overlay yet, nothing is stored and a later call tries again.
    mSurfaces.prepend(mTopMost);
    return mTopMost;
}

// Keeps the order of the list, so last() of the result is the surface added last on that track.
// Surfaces whose view is gone are left out, which lets the overload below use trackViewOf()
// without a check.
QList<KLVideoOverlayLayerList::Surface> KLVideoOverlayLayerList::layersForTrack(qint64 track) const
{
    QList<Surface> found;
    for (const Surface &surface : mSurfaces) {
        if (const KLOverlayTrackView *view = trackViewOf(surface); view && view->trackIndex() == track)
            found.append(surface);
    }
    return found;
}

QList<KLVideoOverlayLayerList::Surface> KLVideoOverlayLayerList::layersForTrack(qint64 track, bool effectViews) const
{
    QList<Surface> found;
    const KLOverlayTrackView::Kind kind = effectViews ? KLOverlayTrackView::Kind::Effect : KLOverlayTrackView::Kind::Editor;
    for (const Surface &surface : layersForTrack(track)) {
        if (trackViewOf(surface)->overlayKind() == kind)
            found.append(surface);
    }
    return found;
}

KLVideoOverlayLayerList::Surface KLVideoOverlayLayerList::blurViewFor(qint64 track) const
{
    const QList<Surface> effects = layersForTrack(track, true);
    return effects.isEmpty() ? nullptr : effects.first();
}

// The overlay's surface does not count. A track on which it is the only surface of that kind still
// gets one of its own.
bool KLVideoOverlayLayerList::shouldCreateLayer(qint64 track, bool effectView) const
{
    const QList<Surface> existing = layersForTrack(track, effectView);
    return std::none_of(existing.begin(), existing.end(), [this](const Surface &surface) { return surface != mTopMost; });
}

KLVideoOverlayLayerList::Surface KLVideoOverlayLayerList::appendSurface(KLOverlayTrackView *view, qint64 track)
{
    if (!view)
        return nullptr;
    // The track index is set before the surface enters the list, since every later search compares
    // it. A null view, when the source could make none, adds nothing.
    view->setTrackIndex(track);
    Surface surface = std::make_shared<KLViewLayer>(std::make_shared<KLOverlaySurface>(*view));
    mSurfaces.append(surface);
    return surface;
}

KLVideoOverlayLayerList::Surface KLVideoOverlayLayerList::newEffectSurface(qint64 track)
{
    const std::shared_ptr<KLVideoOverlayViewSource> source = mSource.lock();
    return source ? appendSurface(source->makeEffectView(), track) : nullptr;
}

// An annotation that is the last of the current time still on the
// top-most surface (it has just been made) leaves it first; it gets the
// surface of its kind on its track, made when needed.
KLVideoOverlayLayerList::Surface KLVideoOverlayLayerList::layerForKey(const QString &key,
                                                                      const std::shared_ptr<KLMovieAnnotation> &annotation)
{
    const KLAnnotationObject drawable = annotation ? annotation->annotation() : nullptr;
    const std::shared_ptr<KLVideoOverlayViewSource> source = mSource.lock();
    if (!drawable || !source)
        return nullptr;
    const KLAnnotationObjects now = mSession.annotations();
    if (mTopMost && drawable->layer() == mTopMost && !now.isEmpty() && now.last() == drawable)
        drawable->setLayer(nullptr, nullptr);
    const auto surfaceOf = std::dynamic_pointer_cast<KLViewLayer>(drawable->layer());
    Surface result;
    // An annotation that already sits on a listed surface keeps it, whatever the key says. To
    // choose again, its layer must be cleared first, as link() does with detachFirst.
    if (surfaceOf && mSurfaces.contains(surfaceOf)) {
        result = surfaceOf;
    } else if (key == kImageLayerKey) {
        // Each image gets a surface of its own, and the flag makes the next ordinary annotation
        // open another one above it. With text A, an image and text B on one track, A gets editor
        // surface 1, the image its own, and B editor surface 2. Without the flag B would join
        // surface 1, under the image.
        mShouldCreateAnnotationLayer = true;
        result = appendSurface(source->makeImageView(), annotation->trackIndex());
    } else if (key == kBlurLayerKey) {
        // Blurs of one track share its first effect surface. The flag is set even when that
        // surface exists already, so what follows the blur starts a new editor surface.
        mShouldCreateAnnotationLayer = true;
        result = blurViewFor(annotation->trackIndex());
        if (!result)
            result = newEffectSurface(annotation->trackIndex());
    } else if (mShouldCreateAnnotationLayer || shouldCreateLayer(annotation->trackIndex(), false)) {
        mShouldCreateAnnotationLayer = false;
        result = appendSurface(source->makeEditorView(), annotation->trackIndex());
    } else {
        // Reached only when shouldCreateLayer() has found an editor surface on this track, so
        // mSurfaces is not empty. A topmost annotation takes the last surface of the whole list,
        // any other the last editor surface of its track.
        const QList<Surface> track = layersForTrack(annotation->trackIndex(), false);
        result = annotation->isTopmost() || track.isEmpty() ? mSurfaces.last() : track.last();
    }
    if (!result)
        result = mTopMost;
    // Tested before appending, since linking the same annotation again must not list it twice.
    if (KLOverlayTrackView *view = trackViewOf(result); view && !view->annotations().contains(drawable))
        view->annotations().append(drawable);
    return result;
}

// Takes the annotation off the view's list only; its layer stays set and is the caller's to clear.
void KLVideoOverlayLayerList::detachFromView(const KLAnnotationObject &annotation)
{
    if (KLOverlayTrackView *view = trackViewOf(annotation->layer()))
        view->annotations().removeAll(annotation);
}

void KLVideoOverlayLayerList::link(const std::shared_ptr<KLMovieAnnotation> &annotation, bool link, bool detachFirst)
{
    const KLAnnotationObject drawable = annotation->annotation();
    if (!drawable)
        return;
    // Clearing the layer makes layerForKey() choose anew. The dirty rectangle is updated while the
    // annotation still has its layer, as afterwards it has no surface to mark.
    if (detachFirst && drawable->layer()) {
        detachFromView(drawable);
        drawable->updateDirtyRect();
        drawable->setLayer(nullptr, nullptr);
    }
    const Surface surface = link ? layerForKey(kindOf(drawable), annotation) : nullptr;
    const Surface selection = link ? mTopMost : nullptr;
    // Setting the same layers again is skipped. When unlinking, both are null, so an annotation
    // that has no layers leaves here too.
    if (drawable->layer() == surface && drawable->selectionLayer() == selection)
        return;
    if (!link) {
        detachFromView(drawable);
        drawable->updateDirtyRect();
    }
    drawable->setLayer(surface, selection);
}

// Track by track, the top-most annotations last so that their views come
// after every other.
void KLVideoOverlayLayerList::linkDocument(bool linkAll)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mSession.timeManager();
    if (!manager)
        return;
    QList<std::shared_ptr<KLMovieAnnotation>> topMost;
    // The map runs from the lowest track to the highest, so new surfaces are appended from bottom
    // to top. The flag is cleared at the start of each track, and its first ordinary annotation
    // then gets a new surface only if the track has none.
    const QMap<qint64, KLMovieAnnotationList> perTrack = manager->queries().annotationsPerTrack();
    for (const KLMovieAnnotationList &track : perTrack) {
        mShouldCreateAnnotationLayer = false;
        for (const std::shared_ptr<KLMovieAnnotation> &annotation : track) {
            if (annotation->isTopmost())
                topMost.append(annotation);
            else
                link(annotation, linkAll, false);
        }
    }
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : topMost) {
        mShouldCreateAnnotationLayer = false;
        // Detached first, unlike the others: a topmost annotation would otherwise keep its old
        // surface, which may no longer come last.
        link(annotation, linkAll, true);
    }
}

// The annotations that start while the clip plays.
void KLVideoOverlayLayerList::linkClip(const KLMovieClip &clip)
{
    QList<std::shared_ptr<KLMovieAnnotation>> topMost;
    // Every annotation is detached first, so a clip's annotations choose their surfaces anew even
    // if they were linked before.
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : clip.annotations()) {
        if (annotation->isTopmost())
            topMost.append(annotation);
        else
            link(annotation, true, true);
    }
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : topMost) {
        mShouldCreateAnnotationLayer = false;
        link(annotation, true, true);
    }
}

void KLVideoOverlayLayerList::addToContainer(QWidget *view, QWidget *neighbour, bool above)
{
    const std::shared_ptr<KLVideoOverlayViewSource> source = mSource.lock();
    QWidget *container = source ? source->containerView() : nullptr;
    if (!view || !container)
        return;
    if (view->parentWidget() != container)
        view->setParent(container);
    // Raised before it is placed, so that a view without a usable neighbour ends up on top. The
    // neighbour must share the container, because stacking works between siblings only, and it may
    // be the view itself when layerForKey() fell back to the overlay.
    view->raise();
    if (neighbour && neighbour->parentWidget() == container && neighbour != view) {
        if (above)
            KLPlayerViewStack::placeDirectlyAbove(view, neighbour);
        else
            view->stackUnder(neighbour);
    }
    // Needed after setParent(), which hides a widget. The source lays the view out last, when it
    // is already in the container.
    view->show();
    source->layoutView(view);
}

void KLVideoOverlayLayerList::linkPendingObject(const KLAnnotationObject &pending, qint64 track)
{
    const std::shared_ptr<KLVideoOverlayViewSource> source = mSource.lock();
    if (!pending || !source)
        return;
    KLVideoEditorView *overlay = source->overlayView();
    const bool overlayShown = overlay && overlay->parentWidget();
    Surface surface;
    if (kindOf(pending) == kBlurLayerKey) {
        // A blur follows the session's target track, not the track passed in. If an effect surface
        // has to be made for it, its view goes under the overlay, or on top when the overlay is
        // not shown.
        const qint64 clipTrack = mSession.targetTrack();
        surface = blurViewFor(clipTrack);
        if (!surface && (surface = newEffectSurface(clipTrack)))
            addToContainer(widgetOf(surface), overlayShown ? overlay : nullptr, false);
    } else {
        const QList<Surface> editors = layersForTrack(track, false);
        // Without an editor surface on the track the object goes to the overlay, provided that is
        // shown; failing this, it gets no drawing layer but still the selection layer.
        surface = !editors.isEmpty() ? editors.last() : (overlayShown ? mTopMost : nullptr);
    }
    if (KLOverlayTrackView *view = trackViewOf(surface); view && !view->annotations().contains(pending))
        view->annotations().append(pending);
    pending->setLayer(surface, mTopMost);
}

void KLVideoOverlayLayerList::placeImageAnnotation(const std::shared_ptr<KLMovieAnnotation> &annotation)
{
    const std::shared_ptr<KLVideoOverlayViewSource> source = mSource.lock();
    if (!annotation || !annotation->annotation() || !source)
        return;
    const QList<Surface> editors = mSession.targetClipIdentifier().isEmpty() ? QList<Surface>()
                                                                             : layersForTrack(annotation->trackIndex(), false);
    const Surface surface = layerForKey(kImageLayerKey, annotation);
    // With a target clip and an editor surface on the track, the image goes directly above the
    // last such view; in all other cases directly under the overlay.
    if (editors.isEmpty())
        addToContainer(widgetOf(surface), source->overlayView(), false);
    else
        addToContainer(widgetOf(surface), widgetOf(editors.last()), true);
    // layerForKey() only chooses the surface and lists the annotation there; the layers themselves
    // are set by its callers.
    if (annotation->annotation()->layer() != surface || annotation->annotation()->selectionLayer() != mTopMost)
        annotation->annotation()->setLayer(surface, mTopMost);
    // Shown now, paused or not, rather than at the play head's next step.
    if (auto *image = dynamic_cast<KLImageLayerViewInterface *>(trackViewOf(surface)))
        image->refreshIfNeeded();
}

void KLVideoOverlayLayerList::sortViewLists()
{
    const std::shared_ptr<KLMovieTimeManager> manager = mSession.timeManager();
    if (!manager)
        return;
    for (const Surface &surface : std::as_const(mSurfaces)) {
        KLOverlayTrackView *view = trackViewOf(surface);
        if (!view)
            continue;
        // The view's list is rebuilt from the annotations the time manager knows; others, such as
        // a pending object not yet in the movie, drop out. The sort is stable: tracks 3, 1, 3
        // become 1, 3, 3 with the two on track 3 in their old order.
        QList<std::shared_ptr<KLMovieAnnotation>> timed;
        for (const KLAnnotationObject &annotation : view->annotations()) {
            if (const auto found = manager->queries().movieAnnotationForAnnotation(annotation.get()))
                timed.append(found);
        }
        std::stable_sort(timed.begin(), timed.end(), [](const auto &first, const auto &second) { return first->trackIndex() < second->trackIndex(); });
        view->annotations().clear();
        for (const std::shared_ptr<KLMovieAnnotation> &annotation : timed)
            view->annotations().append(annotation->annotation());
    }
}

// Next to the last surface of the track below; a track at or below 0 goes
// under the first surface of the track above, or first when that surface
// is the first of the list. Without a neighbour: on top, at the end.
void KLVideoOverlayLayerList::putBack(const Surface &surface)
{
    // The surface must have a live view and must already be out of mSurfaces, or it would be
    // listed twice; restack() sees to both.
    const qint64 track = trackViewOf(surface)->trackIndex();
    const QList<Surface> neighbours = layersForTrack(track > 0 ? track - 1 : track + 1);
    if (neighbours.isEmpty()) {
        addToContainer(widgetOf(surface), nullptr, true);
        mSurfaces.append(surface);
        return;
    }
    const Surface neighbour = neighbours.last();
    const qsizetype at = mSurfaces.indexOf(neighbour);
    mSurfaces.insert(track > 0 ? at + 1 : std::max<qsizetype>(at - 1, 0), surface);
    addToContainer(widgetOf(surface), widgetOf(neighbour), track > 0);
}

void KLVideoOverlayLayerList::restack()
{
    // Unlinking everything first lets each annotation choose again. Editor and effect surfaces are
    // found again by track, while images get new surfaces, so their old ones are left empty and go
    // below.
    linkDocument(false);
    linkDocument(true);
    sortViewLists();
    QList<Surface> removed;
    // Ordered by track, so lower tracks go back first and can serve as neighbours for the tracks
    // above them.
    std::map<qint64, Surface> homeless;
    for (const Surface &surface : std::as_const(mSurfaces)) {
        KLOverlayTrackView *view = trackViewOf(surface);
        if (!view || surface == mTopMost)
            continue;
        if (view->annotations().isEmpty()) {
            removed.append(surface);
            view->overlayWidget()->setParent(nullptr);
            view->overlayWidget()->deleteLater();
        } else if (!view->overlayWidget()->parentWidget() && !mSession.targetClipIdentifier().isEmpty()) {
            homeless[view->trackIndex()] = surface;
        }
    }
    for (const auto &[track, surface] : homeless) {
        mSurfaces.removeAll(surface);
        putBack(surface);
    }
    // Removed only now, because the list must not change while the loop above walks through it.
    for (const Surface &surface : std::as_const(removed))
        mSurfaces.removeAll(surface);
}

void KLVideoOverlayLayerList::didRemoveAnnotations(const QList<std::shared_ptr<KLMovieAnnotation>> &removed)
{
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : removed) {
        const KLAnnotationObject drawable = annotation->annotation();
        if (!drawable || !drawable->layer())
            continue;
        drawable->updateDirtyRect();
        // This copy of the pointer keeps the surface alive after it has left mSurfaces.
        const auto surface = std::dynamic_pointer_cast<KLViewLayer>(drawable->layer());
        KLOverlayTrackView *view = trackViewOf(surface);
        if (view) {
            view->annotations().removeAll(drawable);
            if (view->annotations().isEmpty() && surface != mTopMost) {
                // Losing an editor or effect view makes the next ordinary annotation open a new
                // surface; an image view does not matter for that, as it holds no such annotation.
                if (view->overlayKind() != KLOverlayTrackView::Kind::Image)
                    mShouldCreateAnnotationLayer = true;
                mSurfaces.removeAll(surface);
                view->cleanUp();
                view->overlayWidget()->setParent(nullptr);
                view->overlayWidget()->deleteLater();
            }
        }
        drawable->setLayer(nullptr, nullptr);
    }
    if (KLOverlayTrackView *overlay = trackViewOf(mTopMost))
        overlay->overlayWidget()->update();
}
