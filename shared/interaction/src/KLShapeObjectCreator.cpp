/*
 * Turns mouse gestures into shape annotations. A press builds a pending shape of the panel's type,
 * drags size it, and the release either hands it to the datasource or reports a dummy. A click
 * polygon instead stays pending over many presses: mShapePath gains its corners press by press,
 * its last element follows the pointer, and a press near the start, a double click or Escape
 * closes it. mCurrentShape keeps the type in use between events, and mShapePath has to be empty
 * again before the next shape starts.
 */
#include "shared/interaction/KLShapeObjectCreator.h"

#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLToolCursor.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLReshapableShape.h"
#include "shared/geometry/BezierPathEditing.h"
#include "shared/geometry/BezierPathQuartz.h"
#include "shared/geometry/BezierPathShapes.h"
#include "shared/geometry/GeometryFunctions.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Dispatch.h"
#include "platform/graphics/Geometry.h"
#include "platform/input/Event.h"

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLShapeObjectCreator, "KLShapeObjectCreator");

namespace geom = platform::geom;

namespace {
const QString kPolygonSidesKey = QStringLiteral("mPolygonSides");

// How near the first corner a click closes a polygon: the 6 × 6 square
// centred on it.
constexpr qreal kCloseDistance = 3.0;

} // namespace

KLShapeObjectCreator::KLShapeObjectCreator()
{
    // The side count arrives by notification and is read when the next regular polygon is built. A
    // notification without the key sets it to 0, as toInt gives 0 for an invalid QVariant.
    mPolygonSidesObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kPolygonSideDidUpdateNotification, [this](const platform::Notification &notification) {
            mNumberOfPolygonSides = notification.userInfo.value(kPolygonSidesKey).toInt();
        });
}

std::shared_ptr<KLShapeObject> KLShapeObjectCreator::blankShape() const
{
    return std::make_shared<KLShapeObject>();
}

// Outlines are built in the unit rectangle and get their real size from setSize during the drag.
// The click polygon and the free outline start without one, since theirs comes from mShapePath. An
// unknown type gives null, which startShape turns into no pending object.
std::shared_ptr<KLShapeObject> KLShapeObjectCreator::shapeOfType(qint32 type) const
{
    const QRectF unit = KLDrawableObject::unitRectAtOrigin();
    switch (type) {
    case kRectangle:
        return KLShapeObject::withRect(unit, blankShape());
    case kRoundedRectangle:
        return KLShapeObject::withRoundCorneredRect(unit, blankShape());
    case kOval:
        return KLShapeObject::withOvalInRect(unit, blankShape());
    case kClickPolygon:
    case kFreeOutline: {
        std::shared_ptr<KLShapeObject> shape = blankShape();
        shape->initWithLayer(nullptr, nullptr);
        return shape;
    }
    case kDiamond:
        return KLShapeObject::withDiamond(unit, blankShape());
    case kReshapable: {
        auto capsule = std::make_shared<KLReshapableShape>();
        capsule->initWithLayer(nullptr, nullptr);
        capsule->setShapeProvider(&geometry::bezierPathWithRoundedRectInRect);
        return capsule;
    }
    case kRegularPolygon:
        return KLShapeObject::withPolygonInRect(int(mNumberOfPolygonSides), unit, blankShape());
    case kStar:
        return KLShapeObject::withStarInRect(unit, blankShape());
    default:
        return nullptr;
    }
}

// Builds a shape from a property map instead of a gesture, and for fewer types than shapeOfType:
// diamonds, stars, rounded rectangles and reshapable shapes give null, like an empty map. Both
// polygon types start as a parallelogram.
KLAnnotationObject KLShapeObjectCreator::objectWithInfo(const QVariantMap &info)
{
    if (info.isEmpty())
        return nullptr;
    const QRectF unit = KLDrawableObject::unitRectAtOrigin();
    std::shared_ptr<KLShapeObject> shape;
    switch (info.value(kShapeTypeKey).toInt()) {
    case kRectangle:
        shape = KLShapeObject::withRect(unit, blankShape());
        break;
    case kOval:
        shape = KLShapeObject::withOvalInRect(unit, blankShape());
        break;
    case kClickPolygon:
    case kRegularPolygon:
        shape = KLShapeObject::withParallelogram(unit, blankShape());
        break;
    case kFreeOutline:
        shape = shapeOfType(kFreeOutline);
        break;
    default:
        return nullptr;
    }
    shape->addBasicProperties(info);
    shape->shouldFillComposite(true);
    if (const auto source = creatorDatasource())
        shape->setCurrentUndoManager(source->undoManager());
    shape->setToolId(panelProperties().value(kToolIdKey).toString());
    giveLayers(*shape);
    return shape;
}

qint32 KLShapeObjectCreator::panelShapeType() const
{
    return panelProperties().value(kShapeTypeKey).toInt();
}

// A click polygon or free outline may have no path yet right after the press, so both methods that
// draw the pending object ask here first. No pending object also means false.
bool KLShapeObjectCreator::pendingHasOutline() const
{
    return pendingObject() && !pendingObject()->transformedPath().isEmpty();
}

// --- Answers --------------------------------------------------------------------------------------

bool KLShapeObjectCreator::needsSpaceDrag()
{
    // Asking also refreshes mCurrentShape from the panel, so the question changes state that the
    // event methods share. The two shapes drawn point by point refuse the space drag.
    mCurrentShape = panelShapeType();
    return mCurrentShape != kClickPolygon && mCurrentShape != kFreeOutline;
}

bool KLShapeObjectCreator::shouldShowGuidelines() const
{
    const auto shape = std::dynamic_pointer_cast<KLShapeObject>(pendingObject());
    return !shape || shape->shapeType() != kFreeOutline;
}

void KLShapeObjectCreator::createGuideline()
{
    const auto source = creatorDatasource();
    if (source && source->guideLinesNeeded() && pendingObject())
        createGuidelinesForSelectedObjects({ pendingObject() }, 0);
}

void KLShapeObjectCreator::drawPendingObject()
{
    if (pendingHasOutline())
        KLBaseCreator::drawPendingObject();
}

void KLShapeObjectCreator::drawPendingObjectWithTransformation(const platform::AffineTransform &transformation)
{
    if (pendingHasOutline())
        pendingObject()->drawInRect(geom::zeroRect(), transformation);
}

void KLShapeObjectCreator::drawSelectedState()
{
    if (pendingObject() && pendingObject()->selectionState())
        pendingObject()->drawSelectedState();
}

std::optional<QCursor> KLShapeObjectCreator::cursor() const
{
    static const QHash<qint32, QString> kImages = {
        { 2, QStringLiteral("S2") },
        { 3, QStringLiteral("S3") },
        { 4, QStringLiteral("S4") },
        { 5, QStringLiteral("S5") },
        { 6, QStringLiteral("S8") },
        { 7, QStringLiteral("S1") },
        { 8, QStringLiteral("S7") },
        { 9, QStringLiteral("S6") },
    };
    return KLToolCursor::named(kImages.value(panelShapeType(), QStringLiteral("S1")), { 7, 23 });
}

QRectF KLShapeObjectCreator::activeCursorRectangle() const
{
    const KLToolsSessionView *view = handlerSourceView();
    return view ? view->visibleRect() : geom::zeroRect();
}

// --- Polygons ---------------------------------------------------------------------------------------

void KLShapeObjectCreator::terminatePolyShapeCreation()
{
    // A regular polygon takes its outline from the unit rectangle, not from mShapePath, so there
    // is nothing to close: the start point is dropped and undo is left to mouseUp.
    if (mCurrentShape == kRegularPolygon) {
        mShapePath.removeAllPoints();
        return;
    }
    if (const auto source = creatorDatasource(); source && source->guideLinesNeeded())
        resetGuidelinesAndRefreshBounds();
    // mouseUp leaves undo off for a click polygon, so it is turned on again here, before the
    // finished shape reaches the datasource.
    enableUndo();
    // The last element is the one that followed the pointer, not a corner. With corners A, B, C
    // and pointer P the path A B C P becomes A B C and is then closed back to A.
    mShapePath = geometry::bezierPathByRemovingTrailingElements(mShapePath, 1);
    mShapePath.closePath();
    if (const auto shape = std::dynamic_pointer_cast<KLShapeObject>(pendingObject());
        shape && geometry::isValidPath(mShapePath))
        shape->setAsCanonicalPath(mShapePath);
    mShapePath.removeAllPoints();
}

void KLShapeObjectCreator::closePolygonShape()
{
    terminatePolyShapeCreation();
    addToDatasource(pendingObject());
    setPendingObject(nullptr);
}

void KLShapeObjectCreator::cleanupCreation()
{
    if (mCurrentShape == kClickPolygon || mCurrentShape == kRegularPolygon)
        terminatePolyShapeCreation();
    KLBaseCreator::cleanupCreation();
}

void KLShapeObjectCreator::continuePolygon(const platform::Event &event)
{
    const QPointF first = geometry::onPathPoint(mShapePath, 0);
    const QRectF closing(first.x() - kCloseDistance, first.y() - kCloseDistance, 2 * kCloseDistance, 2 * kCloseDistance);
    // With the first corner at (100, 100) the square runs from 97 to 103 both ways: a press at
    // (102, 99) closes the polygon, one at (110, 100) adds a corner. A double click closes it
    // wherever it lands.
    if (geom::containsPoint(closing, mMouseDownPoint) || event.clickCount() == 2) {
        terminatePolyShapeCreation();
        const KLAnnotationObject polygon = pendingObject();
        if (polygon && geometry::isValidPath(polygon->transformedPath()))
            addToDatasource(polygon);
        setPendingObject(nullptr);
        returnToToolCursor();
        return;
    }
    // This adds an element on top of the one that followed the pointer. The next move replaces the
    // new one, so the earlier one stays behind as the fixed corner, with any Shift alignment it
    // had.
    mShapePath.lineTo(mMouseDownPoint);
    if (const auto shape = std::dynamic_pointer_cast<KLShapeObject>(pendingObject()))
        shape->setAsCanonicalPath(mShapePath);
}

// --- Events -------------------------------------------------------------------------------------------

void KLShapeObjectCreator::mouseDown(const platform::Event &event)
{
    markFirstResizeDrag();
    disableUndo();
    KLBaseCreator::mouseDown(event);
    switchToCrosshairCursor();
    const QVariantMap properties = panelProperties();
    mCurrentShape = properties.value(kShapeTypeKey).toInt();
    // A path that is not empty means a polygon is under way, so this press extends or closes it
    // rather than starting a new shape.
    if (mCurrentShape == kClickPolygon && !mShapePath.isEmpty()) {
        continuePolygon(event);
        return;
    }
    startShape(properties, panelShadowProperties());
}

void KLShapeObjectCreator::startShape(const QVariantMap &properties, const std::optional<QVariantMap> &shadow)
{
    const std::shared_ptr<KLShapeObject> shape = shapeOfType(mCurrentShape);
    // For the click polygon and the free outline this is the first point. Regular polygons and
    // stars do not draw from it, and finishShape clears it.
    if (mCurrentShape == kClickPolygon || mCurrentShape == kFreeOutline || mCurrentShape == kRegularPolygon
        || mCurrentShape == kStar)
        mShapePath.moveTo(mMouseDownPoint);
    if (!shape) {
        setPendingObject(nullptr);
        return;
    }
    shape->setProperties(properties);
    configureNewObject(*shape, properties, shadow);
    shape->moveToLocation(mMouseDownPoint);
    setPendingObject(shape);
}

void KLShapeObjectCreator::mouseDragged(const platform::Event &event)
{
    KLBaseCreator::mouseDragged(event);
    const auto shape = std::dynamic_pointer_cast<KLShapeObject>(pendingObject());
    if (!shape || mCurrentShape == kClickPolygon)
        return;
    const QPointF drag = mMouseDragPoint;
    switchToCrosshairCursor();
    if (mCurrentShape == kFreeOutline) {
        mShapePath.lineTo(drag);
        if (!geometry::isValidPath(mShapePath))
            return;
        shape->setAsCanonicalPath(mShapePath);
        createGuideline();
    } else if (!isShift(event)) {
        shape->moveToLocation(BisectLine(drag, mMouseDownPoint));
        shape->setSize(QSizeF(mMouseDowntoDragOffset.x(), mMouseDowntoDragOffset.y()));
    } else {
        const QPointF square = MakePointEquidistant(mMouseDowntoDragOffset);
        // moveToLocation takes the centre, hence the half. From a press at (10, 20) with a square
        // offset of (40, 40) the centre is (30, 40) and the size 40 × 40, which keeps the pressed
        // corner at (10, 20).
        shape->moveToLocation(mMouseDownPoint + square / 2.0);
        shape->setSize(QSizeF(square.x(), square.y()));
    }
    giveLayers(*shape);
}

void KLShapeObjectCreator::mouseMoved(const platform::Event &event)
{
    KLBaseCreator::mouseMoved(event);
    if (mCurrentShape != kClickPolygon)
        return;
    // The panel may have switched to another shape since the last press; the open polygon is then
    // finished off instead of following the pointer.
    if (panelShapeType() != kClickPolygon) {
        cleanupCreation();
        return;
    }
    const auto shape = std::dynamic_pointer_cast<KLShapeObject>(pendingObject());
    if (mShapePath.isEmpty() || !shape)
        return;
    QPointF point = locationInSourceView(event);
    // With one element there is just the first corner, so a segment is added. From two on, the
    // last is replaced: A B P becomes A B Q. With Shift, Q is aligned against the element before
    // it, here index 3 - 2 = 1, which is B.
    if (mShapePath.elementCount() >= 2) {
        if (isShift(event))
            point = OrthogonalPoint(geometry::onPathPoint(mShapePath, mShapePath.elementCount() - 2), point);
        mShapePath = geometry::bezierPathByRemovingTrailingElements(mShapePath, 1);
    }
    mShapePath.lineTo(point);
    shape->setAsCanonicalPath(mShapePath);
    giveLayers(*shape);
    createGuideline();
    shape->updateDirtyRect();
}

void KLShapeObjectCreator::mouseUp(const platform::Event &event)
{
    if (mCurrentShape != kClickPolygon)
        enableUndo();
    KLBaseCreator::mouseUp(event);
    if (pendingObject())
        giveLayers(*pendingObject());
    if (mCurrentShape == kClickPolygon) {
        markFirstResizeDrag();
        return;
    }
    finishShape();
}

void KLShapeObjectCreator::finishShape()
{
    const auto shape = std::dynamic_pointer_cast<KLShapeObject>(pendingObject());
    if (mCurrentShape == kFreeOutline) {
        if (shape && geometry::isValidPath(mShapePath)) {
            mShapePath.closePath();
            shape->setAsCanonicalPath(mShapePath);
            addToDatasource(shape);
        } else {
            reportDummyObject();
        }
        mShapePath.removeAllPoints();
        setPendingObject(nullptr);
        returnToToolCursor();
        return;
    }
    const QSizeF size = shape ? shape->size() : QSizeF(0, 0);
    // Refuses flat shapes and the 1 × 1 size: 40 × 0 is a dummy, while -40 × 30 from a drag to the
    // left passes the size test. A missing shape counts as 0 × 0, so null does not reach
    // addToDatasource.
    if (size.width() == 0.0 || size.height() == 0.0 || size == QSizeF(1, 1) || !canAddBoxShape())
        reportDummyObject();
    else
        addToDatasource(shape);
    if (shape)
        shape->updateDirtyRect();
    setPendingObject(nullptr);
    returnToToolCursor();
    mShapePath.removeAllPoints();
}

void KLShapeObjectCreator::keyDown(const platform::Event &event)
{
    // The polygon is closed first, and Escape still goes on to the base like the other keys.
    if (event.keyCode() == KLKeyCode::kEscape && (mCurrentShape == kClickPolygon || mCurrentShape == kRegularPolygon)
        && !mShapePath.isEmpty())
        terminatePolyShapeCreation();
    KLBaseCreator::keyDown(event);
}

void KLShapeObjectCreator::flagsChanged(const platform::Event &event)
{
    KLBaseCreator::flagsChanged(event);
    const KLToolsSessionView *view = handlerSourceView();
    if (!pendingObject() || mCurrentShape != kClickPolygon || !view)
        return;
    // Pressing or releasing Shift moves no mouse, so a move at the current position is made up to
    // realign the open segment.
    const platform::Event moved = platform::Event::mouseEvent(platform::EventType::MouseMoved,
                                                              view->mouseLocationInWindow(), event.modifierFlags(), 0.0,
                                                              view->eventWindow(), 0, 0.0);
    // Sent later on the main queue and through the view. The weak pointer lets the move lapse if
    // the creator is gone by then, and the view is looked up anew.
    platform::dispatchMain([creator = weak_from_this(), moved] {
        const auto alive = std::dynamic_pointer_cast<KLShapeObjectCreator>(creator.lock());
        if (KLToolsSessionView *target = alive ? alive->handlerSourceView() : nullptr)
            target->mouseMoved(moved);
    });
}
