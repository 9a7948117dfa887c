/*
 * Draws arrows in several styles, taken from the properties panel at each press. The dragged curve
 * and the styled arrow last for one press, drag and release and are finished in mouseUp. The
 * clicked straight and curved arrows stay pending across several clicks, follow the pointer in
 * between and are finished by a double click. Undo registration is switched off at the press and
 * has to be on again before the arrow goes to the datasource, so the finishing methods switch it
 * on first and keep their own pointer to the arrow.
 */
#include "shared/interaction/KLArrowCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLToolCursor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLSmoothArrow.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/annotations/KLStyledArrow.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/geometry/BezierPathEditing.h"
#include "shared/geometry/BezierPathQuartz.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"
#include "platform/input/Event.h"

#include <cmath>

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLArrowCreator, "KLArrowCreator");

namespace {

enum ArrowStyle : qint32 {
    kClickedStraight = 2,
    kDraggedCurve = KLSmoothArrow::kDraggedArrow,
    kClickedCurve = KLSmoothArrow::kClickedArrow,
    kStyled = KLStyledArrow::kStyledArrowType,
};

// The shortest styled arrow, in screen points.
constexpr qreal kStyledArrowMinimumLength = 30.0;
} // namespace

qint32 KLArrowCreator::panelArrowStyle() const
{
    return panelProperties().value(kArrowKey).toInt();
}

// --- Answers --------------------------------------------------------------------------------------

bool KLArrowCreator::needsSpaceDrag()
{
    // Answers for the style of the last press, not the panel's present one; true for the two
    // styles drawn by dragging.
    return mArrowStyle == kDraggedCurve || mArrowStyle == kStyled;
}

void KLArrowCreator::drawPendingObject()
{
    const KLAnnotationObject arrow = pendingObject();
    if (arrow && geometry::isValidOpenPath(arrow->transformedPath()))
        arrow->drawInRect(platform::geom::zeroRect());
}

void KLArrowCreator::drawSelectedState()
{
    if (pendingObject() && pendingObject()->selectionState())
        pendingObject()->drawSelectedState();
}

std::optional<QCursor> KLArrowCreator::cursor() const
{
    static const QHash<qint32, QString> kImages = {
        { kClickedStraight, QStringLiteral("A2") },
        { kClickedCurve, QStringLiteral("A3") },
        { kStyled, QStringLiteral("A4") },
    };
    // Follows the panel, so the cursor can change with the style before the next press. Styles
    // without an entry, such as the dragged curve, get A1.
    return KLToolCursor::named(kImages.value(panelArrowStyle(), QStringLiteral("A1")), { 7, 23 });
}

// --- Creations ------------------------------------------------------------------------------------

void KLArrowCreator::terminateArrowCreation()
{
    // Ends the state of a creation without adding the arrow. The pending object is let go at the
    // end, so a caller that wants to add the arrow must hold its own pointer; undo registration is
    // on again by the time it does so.
    resetGuidelinesAndRefreshBounds();
    if (pendingObject())
        pendingObject()->updateDirtyRect();
    enableUndo();
    returnToToolCursor();
    mArrowPath.reset();
    mPrevKnotPoint.reset();
    setPendingObject(nullptr);
}

void KLArrowCreator::cleanupCreation()
{
    // Whatever the style, a dropped creation switches registration on again
    // and forgets its rubber knot.
    if (pendingObject() || mArrowPath)
        terminateArrowCreation();
    KLBaseCreator::cleanupCreation();
}

void KLArrowCreator::addIfItHasExtent(const KLAnnotationObject &arrow)
{
    if (arrow && geometry::isValidOpenPath(arrow->transformedPath()))
        addToDatasource(arrow);
    else
        reportDummyObject();
}

void KLArrowCreator::appendPathForCornerArrowAtPoint(const QPointF &point, const platform::Event &event)
{
    // A style changed in the panel halfway drops the unfinished arrow rather than mixing two
    // kinds.
    if (panelArrowStyle() != mArrowStyle) {
        cleanupCreation();
        if (KLToolsSessionView *view = handlerSourceView())
            view->setNeedsDisplay(true);
        return;
    }
    const auto arrow = std::dynamic_pointer_cast<KLStraightArrow>(pendingObject());
    if (!mArrowPath || mArrowPath->isEmpty() || !arrow)
        return;
    arrow->updateDirtyRect();
    // The last element is the loose segment that follows the pointer. From P0 alone a move makes
    // P0, L; the next move swaps L for a new one. A click at P1 appends to give P0, L, P1: L is
    // now fixed, and P1 is the one replaced by the next move.
    if (mArrowPath->elementCount() > 1)
        mArrowPath = geometry::bezierPathByRemovingTrailingElements(*mArrowPath, 1);
    // With Shift the segment is squared to the last fixed point. The count is taken after the
    // loose segment has gone, so it leads to that point and not to the pointer's former place.
    mArrowPath->lineTo(isShift(event) ? OrthogonalPoint(geometry::onPathPoint(*mArrowPath, mArrowPath->elementCount() - 1), point) : point);
    arrow->setAsCanonicalPath(*mArrowPath);
    createGuidelinesForSelectedObjects({ arrow }, 0);
    arrow->updateDirtyRect();
}

void KLArrowCreator::startArrow(const QVariantMap &properties, const std::optional<QVariantMap> &shadow)
{
    const auto source = creatorDatasource();
    const std::shared_ptr<KLDrawingViewLayer> layer = source ? source->layerForKey(kAnnotationLayer) : nullptr;
    const std::shared_ptr<KLDrawingViewLayer> selection = source ? source->layerForKey(kSelectionLayer) : nullptr;
    if (mArrowStyle == kStyled) {
        auto arrow = std::make_shared<KLStyledArrow>();
        arrow->initWithLayer(layer, selection);
        arrow->setProperties(properties);
        configureNewObject(*arrow, properties, shadow);
        setPendingObject(arrow);
        return;
    }
    std::shared_ptr<KLLineBodyArrow> arrow;
    if (mArrowStyle == kClickedStraight) {
        auto straight = std::make_shared<KLStraightArrow>();
        straight->initStraightArrowWithLayer(layer, selection);
        arrow = straight;
    } else {
        arrow = std::make_shared<KLSmoothArrow>();
        arrow->initWithLayer(layer, selection);
    }
    arrow->setCurrentUndoManager(source ? source->undoManager() : nullptr);
    arrow->setProperties(properties);
    configureNewObject(*arrow, properties, shadow);
    setPendingObject(arrow);
}

void KLArrowCreator::clickStraightArrow(const platform::Event &event, bool started)
{
    const auto arrow = std::dynamic_pointer_cast<KLStraightArrow>(pendingObject());
    if (!arrow)
        return;
    if (started) {
        arrow->moveToLocation(mMouseDownPoint);
        arrow->initialLineCreation();
    }
    if (!mArrowPath) {
        mArrowPath = platform::BezierPath();
        mArrowPath->moveTo(mMouseDownPoint);
        return;
    }
    if (event.clickCount() < 2) {
        mArrowPath->lineTo(mMouseDownPoint);
        arrow->setAsCanonicalPath(*mArrowPath);
        return;
    }
    const platform::BezierPath path = geometry::bezierPathByRemovingLastControlPoint(geometry::bezierPathByRemovingTrailingElements(*mArrowPath, 1));
    // A path without extent is replaced by an empty one, so that addIfItHasExtent reports a dummy
    // instead of adding the arrow.
    arrow->setAsCanonicalPath(geometry::isValidOpenPath(path) ? path : platform::BezierPath());
    terminateArrowCreation();
    addIfItHasExtent(arrow);
}

void KLArrowCreator::clickCurvedArrow(const platform::Event &event)
{
    const auto arrow = std::dynamic_pointer_cast<KLSmoothArrow>(pendingObject());
    if (!arrow)
        return;
    // mPrevKnotPoint is the loose knot that follows the pointer. Forgetting it leaves the knot in
    // the arrow where it is, which fixes it; without one, a single click sets its own knot. The
    // second press of a double click with no move between adds nothing and just ends the curve.
    if (mPrevKnotPoint)
        mPrevKnotPoint.reset();
    else if (event.clickCount() <= 1)
        arrow->addKnotPoint(mMouseDownPoint);
    if (event.clickCount() < 2)
        return;
    terminateArrowCreation();
    addIfItHasExtent(arrow);
}

void KLArrowCreator::followWithKnot(const QPointF &point)
{
    const auto arrow = std::dynamic_pointer_cast<KLSmoothArrow>(pendingObject());
    if (!arrow)
        return;
    // The first move after a click adds a new loose knot, and later ones carry it along.
    if (mPrevKnotPoint) {
        arrow->beginMove();
        arrow->moveKnotPoint(mPrevKnotPoint, point);
    } else {
        mPrevKnotPoint = arrow->addKnotPoint(point);
    }
}

// --- Events -------------------------------------------------------------------------------------------

void KLArrowCreator::mouseDown(const platform::Event &event)
{
    markFirstResizeDrag();
    KLBaseCreator::mouseDown(event);
    // Stays off between the clicks of a clicked arrow; terminateArrowCreation or finishStyledArrow
    // switches it on again.
    disableUndo();
    const QVariantMap properties = panelProperties();
    mArrowStyle = properties.value(kArrowKey).toInt();
    switchToCrosshairCursor();
    // An arrow already pending means a further click of the same creation, so no new one is made.
    const bool started = !pendingObject();
    if (started)
        startArrow(properties, panelShadowProperties());
    switch (mArrowStyle) {
    case kClickedStraight:
        clickStraightArrow(event, started);
        break;
    case kStyled:
        if (const auto arrow = std::dynamic_pointer_cast<KLStyledArrow>(pendingObject())) {
            // Both ends begin at the press. The drag then moves the start point, so the arrow's
            // end stays where the button went down.
            arrow->setStartPoint(mMouseDownPoint);
            arrow->setEndPoint(mMouseDownPoint);
        }
        break;
    case kDraggedCurve:
        if (const auto arrow = std::dynamic_pointer_cast<KLSmoothArrow>(pendingObject()))
            arrow->addKnotPoint(mMouseDownPoint);
        break;
    default:
        clickCurvedArrow(event);
        break;
    }
}

void KLArrowCreator::mouseDragged(const platform::Event &event)
{
    KLBaseCreator::mouseDragged(event);
    switch (mArrowStyle) {
    case kClickedStraight:
        appendPathForCornerArrowAtPoint(mMouseDragPoint, event);
        break;
    case kStyled:
        if (const auto arrow = std::dynamic_pointer_cast<KLStyledArrow>(pendingObject()))
            arrow->setStartPoint(mMouseDragPoint);
        break;
    case kDraggedCurve:
        followWithKnot(mMouseDragPoint);
        break;
    default:
        break;
    }
}

void KLArrowCreator::mouseMoved(const platform::Event &event)
{
    KLBaseCreator::mouseMoved(event);
    // Between clicks no button is held, so the clicked styles have to follow plain moves; the
    // dragged ones ignore them.
    if (mArrowStyle == kClickedStraight)
        appendPathForCornerArrowAtPoint(locationInSourceView(event), event);
    else if (mArrowStyle == kClickedCurve)
        followWithKnot(locationInSourceView(event));
}

void KLArrowCreator::mouseUp(const platform::Event &event)
{
    KLBaseCreator::mouseUp(event);
    switch (mArrowStyle) {
    case kClickedStraight:
        markFirstResizeDrag();
        break;
    case kDraggedCurve:
        finishDraggedCurve();
        break;
    case kStyled:
        finishStyledArrow();
        break;
    default:
        break;
    }
}

void KLArrowCreator::finishDraggedCurve()
{
    const auto arrow = std::dynamic_pointer_cast<KLSmoothArrow>(pendingObject());
    // Without a loose knot there was no drag, just a press and release, so nothing is added.
    if (!mPrevKnotPoint || !arrow) {
        terminateArrowCreation();
        reportDummyObject();
        return;
    }
    arrow->endMove();
    // Puts the loose knot at the release point, before terminateArrowCreation forgets it.
    arrow->moveKnotPoint(mPrevKnotPoint, mMouseUpPoint);
    terminateArrowCreation();
    addToDatasource(arrow);
}

void KLArrowCreator::finishStyledArrow()
{
    const auto arrow = std::dynamic_pointer_cast<KLStyledArrow>(pendingObject());
    if (!arrow)
        return;
    enableUndo();
    const QSizeF size = arrow->size();
    if (std::abs(size.width()) < 1.0 || std::abs(size.height()) < 1.0 || !KLEngine::sharedEngine().activeDocument()) {
        reportDummyObject();
        setPendingObject(nullptr);
        return;
    }
    const auto source = creatorDatasource();
    // The minimum is in screen points and the size in document units: at zoom 2.0 it is 30 / 2 =
    // 15, so a width of 10 becomes 15 and the height stays.
    const qreal shortest = kStyledArrowMinimumLength / (source ? source->zoomFactor() : 1.0);
    if (shortest > size.width())
        arrow->setSize(QSizeF(shortest, size.height()));
    addToDatasource(arrow);
    arrow->updateDirtyRect();
    setPendingObject(nullptr);
}

void KLArrowCreator::keyDown(const platform::Event &event)
{
    if (event.keyCode() == KLKeyCode::kEscape && pendingObject())
        cleanupCreation();
    KLBaseCreator::keyDown(event);
}
