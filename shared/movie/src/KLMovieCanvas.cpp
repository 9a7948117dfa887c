/*
 * Keeps the shapes that stand for the project canvas and for clip bounds in step with the movie
 * model. Each shape is wrapped in an annotation and added through the manager's edits, then found
 * again through its queries. Fitting a clip writes its final bounds first, moves the matching
 * shape to the same rectangle and then announces the end of the change. A new crop rectangle is
 * stored in the manager before observers, the delegate and the zoom animations hear of it.
 */
#include "shared/movie/KLMovieCanvas.h"

#include "shared/movie/KLClipBoundsObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVideoCanvasObject.h"

#include "ObjectNotifications.h"

#include "platform/foundation/NotificationCenter.h"

#include <cmath>

namespace {

QPointF centreOf(const QRectF &rect)
{
    return { rect.x() + rect.width() * 0.5, rect.y() + rect.height() * 0.5 };
}

// Places a shape the model makes and keeps in step itself: its geometry
// follows the clip or the project, so it registers no undo of its own.
void placeWithoutUndo(KLDrawableObject &shape, const QRectF &rect)
{
    // The shape's own undo manager is put aside for the move and the resize, then put back, so
    // later edits by the user still register.
    const std::shared_ptr<KLUndoManager> undo = shape.currentUndoManager();
    shape.setCurrentUndoManager(nullptr);
    shape.moveToLocation(centreOf(rect));
    shape.setSize(rect.size());
    shape.setCurrentUndoManager(undo);
}

template<typename Shape>
std::shared_ptr<Shape> unitShape()
{
    // The cast relies on withRect() handing back the very object it was given, which is made here
    // as a Shape.
    return std::static_pointer_cast<Shape>(KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin(), std::make_shared<Shape>()));
}

} // namespace

void KLMovieCanvas::addProjectCanvasRepresentationObject(const QRectF &rect)
{
    const std::shared_ptr<KLVideoCanvasObject> canvas = unitShape<KLVideoCanvasObject>();
    placeWithoutUndo(*canvas, rect);
    // Set only after the placing, so that later changes can be undone but the initial position
    // cannot.
    canvas->setCurrentUndoManager(mManager.undoManager());
    auto annotation = std::make_shared<KLMovieAnnotation>();
    annotation->setTimeManager(mManager.weak_from_this());
    annotation->setType(kKLAnnotationObjectType);
    annotation->setStart(0.0);
    annotation->setDuration(mManager.queries().originalDuration());
    annotation->setAnnotation(canvas);
    mManager.edits().addAnnotation(annotation);
}

std::shared_ptr<KLMovieAnnotation> KLMovieCanvas::getProjectCanvasTimelineObject() const
{
    for (const std::shared_ptr<KLMovieAnnotation> &annotation : mManager.queries().annotations())
        if (annotation->isProjectCanvas())
            return annotation;
    return nullptr;
}

void KLMovieCanvas::applyCropRectToMovieProject(const QRectF &rect)
{
    // An unchanged rectangle would only cause needless recomposition and notifications, and one
    // with both sides zero carries no crop.
    if (rect == mManager.finalProjectBounds() || (rect.width() == 0 && rect.height() == 0))
        return;
    // The new bounds and the composition flag are in place before anything is announced, so an
    // observer that reads the manager back gets the new state.
    mManager.setFinalProjectBounds(rect);
    mManager.refresh().setShouldUpdateComposition(true);
    mManager.post(kKLMovieTimeManagerDimensionDidUpdateNotification);
    mManager.refresh().notifyDelegate();
    didUpdateCropFrame(rect);
}

void KLMovieCanvas::didUpdateCropFrame(const QRectF &rect)
{
    const KLMovieTimeQueries &queries = mManager.queries();
    for (const std::shared_ptr<KLMovieAnimation> &animation : queries.animationObjects())
        if (const auto zoom = std::dynamic_pointer_cast<KLMovieZoomAnimation>(animation))
            zoom->setZoomCanvasRect(rect);
    // One notification is enough for the whole movie, so the first clip stands as its sender; with
    // no clips nothing is posted.
    if (const KLClipList clips = queries.movieClips(); !clips.isEmpty())
        postFromObject(KLCompositionInstructionDidChangeNotification, *clips.first());
}

// Needs a non-null clip. The annotation takes over the clip's start and duration as they are now,
// and its key id is the clip's identifier, which ties the two together.
std::shared_ptr<KLMovieAnnotation> KLMovieCanvas::addClipBoundObject(const std::shared_ptr<KLMovieClip> &clip, bool updateRect)
{
    const std::shared_ptr<KLClipBoundsObject> bounds = unitShape<KLClipBoundsObject>();
    const QRectF placed = clip->finalBounds();
    // The shape has not been given the manager's undo manager yet, so turning it here leaves no
    // undo step there.
    if (clip->clipRotationAngle() != 0.0)
        bounds->rotateByAngle(clip->clipRotationAngle());
    bounds->setRepresentedObject(clip);
    placeWithoutUndo(*bounds, placed);
    bounds->setCurrentUndoManager(mManager.undoManager());
    auto annotation = std::make_shared<KLMovieAnnotation>();
    annotation->setTimeManager(clip->timeManager());
    annotation->setType(kKLAnnotationObjectType);
    annotation->setStart(clip->start());
    annotation->setDuration(clip->duration());
    annotation->setAnnotation(bounds);
    annotation->setKeyTimelineObjectId(clip->timelineObjectId());
    mManager.edits().addAnnotation(annotation);
    // A clip without an identifier has no bounds annotation to be found.
    fitClipBounds(clip, mManager.originalProjectBounds(), updateRect,
                  clip->timelineObjectId().isEmpty() ? nullptr : annotation);
    didEndUpdateFinalBoundsForClip(clip);
    return annotation;
}

void KLMovieCanvas::updateBoundsRectForClip(const std::shared_ptr<KLMovieClip> &clip, const QRectF &projectRect,
                                            bool shouldUpdateRect)
{
    fitClipBounds(clip, projectRect, shouldUpdateRect, nullptr);
}

// Takes the annotation directly when the caller has just made it; with null it is looked up by
// clip. The clip's bounds are updated even if no annotation is found.
void KLMovieCanvas::fitClipBounds(const std::shared_ptr<KLMovieClip> &clip, const QRectF &projectRect,
                                  bool shouldUpdateRect, std::shared_ptr<KLMovieAnnotation> bounds)
{
    QRectF fitted = clip->finalBounds();
    if (shouldUpdateRect) {
        const QRectF media = clip->originalBounds();
        const quint64 join = clip->joinMethod();
        const QRectF current = clip->finalBounds();
        // Join methods other than centre, fit and none anchor the fitted media at the project's
        // origin. For those three, a clip already as wide or as high as the project, in whole
        // units, goes through aspectCenterRectFor(), and the rest are fitted and centred. A clip
        // on layer 1 that matches neither side keeps its bounds. For example, 640 by 480 media in
        // a 1920 by 1080 project scales by 2.25 to 1440 by 1080 and is centred at x 240.
        if (join != kKLJoinCenter && join != kKLJoinFit && join != kKLJoinNone)
            fitted = aspectFitRectFor(projectRect, media);
        else if (std::floor(current.width()) == std::floor(projectRect.width())
                 || std::floor(current.height()) == std::floor(projectRect.height()))
            fitted = aspectCenterRectFor(projectRect, media);
        else if (clip->layerIndex() != 1)
            fitted = centeredRectFor(aspectFitRectFor(projectRect, media), projectRect);
    }
    updateFinalBounds(fitted, clip);
    if (!bounds)
        bounds = mManager.queries().clipBoundAnnotationFor(*clip);
    if (bounds && bounds->annotation())
        placeWithoutUndo(*bounds->annotation(), fitted);
    didEndUpdateFinalBoundsForClip(clip);
}

void KLMovieCanvas::updateFinalBounds(const QRectF &rect, const std::shared_ptr<KLMovieClip> &clip)
{
    if (!clip)
        return;
    clip->setFinalBounds(rect);
    postFromObject(kClipBoundsChangeNotification, *clip);
}

void KLMovieCanvas::didEndUpdateFinalBoundsForClip(const std::shared_ptr<KLMovieClip> &clip)
{
    if (clip)
        postFromObject(kClipBoundsChangeEndNotification, *clip);
}

QRectF KLMovieCanvas::aspectFitRectFor(const QRectF &a, const QRectF &b)
{
    // The smaller ratio wins, so b's shape is kept and neither side exceeds a. The origin stays at
    // a's corner; centring is left to centeredRectFor().
    const double scale = std::min(a.width() / b.width(), a.height() / b.height());
    return { a.x(), a.y(), b.width() * scale, b.height() * scale };
}

QRectF KLMovieCanvas::centeredRectFor(const QRectF &a, const QRectF &b)
{
    return { b.x() + b.width() / 2 - a.width() / 2, b.y() + b.height() / 2 - a.height() / 2, a.width(), a.height() };
}

QRectF KLMovieCanvas::aspectCenterRectFor(const QRectF &a, const QRectF &b)
{
    const double narrower = b.width() < a.width() ? b.width() / a.width() : 1.0;
    const double scale = b.height() > narrower * b.height() ? narrower : b.height() / a.height();
    return { a.x(), a.y(), b.width() * scale, b.height() * scale };
}
