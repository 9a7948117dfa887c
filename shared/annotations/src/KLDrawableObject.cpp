/*
 * Keeps a drawable's placement, lock and selection state and turns changes to it into undo entries
 * and layer invalidations. The setters for location, angle and size register an action holding the
 * old value, then store the new one through changeInvalidating(), which repaints the area covered
 * before and after. A copy is made by writing the dimensions into a property map and replaying
 * that map through the same setters. The path, bounds and drawing methods are mostly empty
 * defaults here, so a plain object covers no area.
 */
#include "shared/annotations/KLDrawableObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

namespace geom = platform::geom;

KLDrawableObject::KLDrawableObject() = default;

KLDrawableObject::~KLDrawableObject()
{
    // The registered actions capture a raw `this`, so they have to leave the manager before the
    // object is gone. The lock gives null when the manager went first, and then nothing is left to
    // remove.
    if (const std::shared_ptr<KLUndoManager> undoManager = mUndoManager.lock())
        undoManager->removeAllActionsWithTarget(this);
}

QString KLDrawableObject::className() const
{
    return QStringLiteral("KLDrawableObject");
}

// Takes the layers without asking for a repaint, unlike setLayer(), and starts the object
// unlocked.
void KLDrawableObject::initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                     std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    mLayer = std::move(layer);
    mSelectionLayer = std::move(selectionLayer);
    mIsLocked = false;
}

void KLDrawableObject::setLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    mLayer = std::move(layer);
    mSelectionLayer = std::move(selectionLayer);
    updateDirtyRect();
}

void KLDrawableObject::setToolId(const QString &toolId)
{
    if (toolId != mToolId)
        mToolId = toolId;
}

// The registry builds the class that className() names; an unregistered name falls back to a plain
// KLDrawableObject. The map filled here holds no lock state, so a copy of a locked object starts
// unlocked through initWithLayer().
std::shared_ptr<KLDrawableObject> KLDrawableObject::copyWithZone() const
{
    platform::Result<std::unique_ptr<KLDrawableObject>> made
        = platform::ClassRegistry<KLDrawableObject>::shared().create(className());
    std::shared_ptr<KLDrawableObject> copy = made ? std::shared_ptr<KLDrawableObject>(std::move(made).value())
                                                  : std::make_shared<KLDrawableObject>();
    copy->initWithLayer(mLayer, mSelectionLayer);
    QVariantMap properties;
    fillBasicProperties(properties);
    copy->addBasicProperties(properties);
    // The undo manager comes last so that replaying the properties above does not record undo
    // steps for the new copy.
    copy->setCurrentUndoManager(currentUndoManager());
    return copy;
}

void KLDrawableObject::fillBasicProperties(QVariantMap &properties) const
{
    fillDimensionProperties(properties);
}

void KLDrawableObject::fillDimensionProperties(QVariantMap &properties) const
{
    properties.insert(kShapeSizeKey, geom::stringFromSize(size()));
    properties.insert(kShapeLocationKey, geom::stringFromPoint(location()));
    properties.insert(kShapeRotationAngleKey, float(angle()));
    properties.insert(kToolIdKey, toolId());
    properties.insert(kZoomFactorPropertyKey, float(zoomFactor()));
}

// Replays the map through the normal setters, so each value is registered for undo if a manager is
// set. Only the zoom is guarded against a missing value; a map without a tool id, for example,
// sets an empty one.
void KLDrawableObject::addBasicProperties(const QVariantMap &properties)
{
    rotateByAngle(KLPropertyValues::floatNumber(properties.value(kShapeRotationAngleKey)));
    moveToLocation(KLPropertyValues::point(properties.value(kShapeLocationKey)));
    setSize(KLPropertyValues::size(properties.value(kShapeSizeKey)));
    setToolId(properties.value(kToolIdKey).toString());
    // Sizes are divided by the zoom: properties that carry none (a remembered
    // selection area) or carry no usable one keep the object's own.
    const qreal zoom = KLPropertyValues::floatNumber(properties.value(kZoomFactorPropertyKey));
    if (zoom > 0)
        setZoomFactor(zoom);
}

// --- Geometry ---------------------------------------------------------------------

QRectF KLDrawableObject::bounds() const
{
    return QRectF();
}

QRectF KLDrawableObject::boundsWithoutSelection() const
{
    return geom::zeroRect();
}

platform::BezierPath KLDrawableObject::bezierPath() const
{
    return {};
}

platform::BezierPath KLDrawableObject::transformedPath() const
{
    platform::BezierPath path = bezierPath();
    path.transformUsingAffineTransform(transform());
    return path;
}

// Lets callers skip working out bounds() when there is no layer to tell.
bool KLDrawableObject::hasSurfaces() const
{
    return mLayer || mSelectionLayer || !mLinkedLayers.isEmpty();
}

// Runs the change exactly once, with or without layers. The old bounds have to be taken before it,
// or the place the object left would not be repainted: a box 10 wide that moves from x = 0 to x =
// 30 invalidates 0 to 40.
void KLDrawableObject::changeInvalidating(const std::function<void()> &change)
{
    if (!hasSurfaces()) {
        change();
        return;
    }
    const QRectF before = bounds();
    change();
    updateDirtyRect(geom::unionRect(before, bounds()));
}

// The undo action returns to the absolute old location instead of moving by the negated delta. It
// runs moveToLocation(), which in turn registers the location it replaces.
void KLDrawableObject::moveBy(const QPointF &delta)
{
    const QPointF old = storedLocation();
    registerUndo([this, old] { moveToLocation(old); });
    changeInvalidating([&] { storeLocation(old + delta); });
}

void KLDrawableObject::moveToLocation(const QPointF &location)
{
    const QPointF old = storedLocation();
    registerUndo([this, old] { moveToLocation(old); });
    changeInvalidating([&] { storeLocation(location); });
}

// Sets the angle and does not add to it: an object at 30 degrees that gets 45 ends at 45, not 75.
// The undo action depends on this, as it passes the old angle back.
void KLDrawableObject::rotateByAngle(qreal angle)
{
    const qreal old = storedAngle();
    registerUndo([this, old] { rotateByAngle(old); });
    changeInvalidating([&] { storeAngle(angle); });
}

void KLDrawableObject::setSize(const QSizeF &size)
{
    const QSizeF old = storedSize();
    registerUndo([this, old] { setSize(old); });
    changeInvalidating([&] {
        storeSize(size);
        // Reshaping belongs inside the change, so that the bounds measured afterwards are those of
        // the reshaped path.
        reshapePath();
    });
}

// Does the same as setSize() but registers no undo action; a caller that needs one has to provide
// it.
void KLDrawableObject::updateSize(const QSizeF &size)
{
    changeInvalidating([&] {
        storeSize(size);
        reshapePath();
    });
}

void KLDrawableObject::reshapePath() {}

void KLDrawableObject::setPath(const platform::BezierPath &) {}

platform::BezierPath KLDrawableObject::updatePath(const platform::BezierPath &path)
{
    return path;
}

// Mirroring is stored as a negative width: 40 by 20 becomes -40 by 20, and a second flip restores
// it. Code that needs a length must therefore take the absolute value, as rotationKnobPoint()
// does.
void KLDrawableObject::flipHorizontal()
{
    setSize({ -size().width(), size().height() });
}

void KLDrawableObject::flipVertical()
{
    setSize({ size().width(), -size().height() });
}

// --- Selection, lock and state ---------------------------------------------------------

void KLDrawableObject::setSelectionState(bool selected)
{
    mIsSelected = selected;
    // Invalidates directly and not through updateDirtyRect(), which skips the selection layer once
    // mIsSelected is false and would leave the old selection on screen after a deselect.
    if (mSelectionLayer)
        mSelectionLayer->invalidateRect(bounds());
}

void KLDrawableObject::setLockState(bool locked)
{
    const bool old = mIsLocked;
    registerUndo([this, old] { setLockState(old); });
    // The flag has to change before knobImage() is called, because that picks the lock image or
    // the normal one by the lock state.
    mIsLocked = locked;
    if (KLKnob *knob = selectionKnob())
        knob->setImage(knobImage());
    updateDirtyRect();
}

void KLDrawableObject::setCurrentUndoManager(const std::shared_ptr<KLUndoManager> &undoManager)
{
    if (undoManager != mUndoManager.lock())
        mUndoManager = undoManager;
}

// Without a live undo manager the action is dropped and the change still takes place. The object
// itself is the target, which is how the destructor finds its actions again.
void KLDrawableObject::registerUndo(std::function<void()> action) const
{
    if (const std::shared_ptr<KLUndoManager> undoManager = mUndoManager.lock())
        undoManager->registerUndo(this, std::move(action));
}

// --- Drawing ------------------------------------------------------------------------------

void KLDrawableObject::drawInRect(const QRectF &) {}

void KLDrawableObject::drawInRect(const QRectF &, const platform::AffineTransform &) {}

void KLDrawableObject::drawSelectionRectangle() {}

void KLDrawableObject::drawMarchingAntsWithPhaseValue(qreal phase)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    const qreal zoom = zoomFactor();
    platform::BezierPath path = transformedPath();
    // Line width and dashes are divided by the zoom to keep their size on screen: at zoom 2 the
    // line is 0.5 wide and the dashes are 2 long. The solid grey stroke goes first, so that it
    // shows through the gaps of the black dashes.
    path.setLineWidth(1.0 / zoom);
    context->saveGraphicsState();
    context->setStrokeColor(0.51, 0.51, 0.51, 1.0);
    context->strokePath(path);
    path.setLineDash({ 4.0 / zoom, 4.0 / zoom }, phase);
    context->setStrokeColor(0.0, 0.0, 0.0, 1.0);
    context->strokePath(path);
    context->restoreGraphicsState();
}

// --- Dirty rectangles -------------------------------------------------------------------

void KLDrawableObject::updateDirtyRect()
{
    if (hasSurfaces())
        updateDirtyRect(bounds());
}

void KLDrawableObject::updateDirtyRect(const QRectF &rect)
{
    if (mLayer)
        mLayer->invalidateRect(rect);
    // A selection layer that is the same as the drawing layer has already been told above.
    // updateRect() has no such check and tells a shared layer twice.
    if (mIsSelected && mSelectionLayer && mSelectionLayer != mLayer)
        mSelectionLayer->invalidateRect(rect);
}

void KLDrawableObject::updateRect(const QRectF &rect)
{
    if (mLayer)
        mLayer->invalidateRect(rect);
    if (mIsSelected && mSelectionLayer)
        mSelectionLayer->invalidateRect(rect);
}

// Linked layers are reached only through this method; updateDirtyRect() and updateRect() leave
// them out.
void KLDrawableObject::updateLinkedLayerDirtyRect(const QRectF &rect)
{
    for (const std::shared_ptr<KLDrawingViewLayer> &layer : mLinkedLayers) {
        if (layer)
            layer->invalidateRect(rect);
    }
}

// --- Capabilities -------------------------------------------------------------------------

void KLDrawableObject::resetProperties(const QList<std::shared_ptr<KLDrawableObject>> &) {}

void KLDrawableObject::setTextData(const QString &) {}
