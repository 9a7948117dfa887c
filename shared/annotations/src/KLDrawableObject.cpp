#include "shared/annotations/KLDrawableObject.h"

#include "KnobImages.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLIncompatibleAnnotation.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <numbers>

namespace geom = platform::geom;

namespace {

} // namespace

KLDrawableObject::KLDrawableObject()
    : mKnob(KLKnob::knobWithImage(kSelKnobImage, { 12.0, 12.0 }))
{
}

KLDrawableObject::~KLDrawableObject()
{
    if (const std::shared_ptr<KLUndoManager> undoManager = mUndoManager.lock())
        undoManager->removeAllActionsWithTarget(this);
}

QString KLDrawableObject::className() const
{
    return QStringLiteral("KLDrawableObject");
}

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

const KLDrawableObject::Turn &KLDrawableObject::turn() const
{
    const qreal degrees = angle();
    if (degrees != mTurn.degrees) {
        const qreal radians = degrees * std::numbers::pi / 180.0;
        mTurn = { degrees, std::cos(radians), std::sin(radians) };
    }
    return mTurn;
}

// Scaled by (w, h), turned, moved to the centre, in one step.
platform::AffineTransform KLDrawableObject::transform() const
{
    const Turn &t = turn();
    const QPointF l = location();
    const QSizeF s = size();
    return { t.cos * s.width(), t.sin * s.width(), -t.sin * s.height(), t.cos * s.height(), l.x(), l.y() };
}

platform::AffineTransform KLDrawableObject::absTransform() const
{
    const Turn &t = turn();
    const QPointF l = location();
    const qreal w = std::abs(size().width());
    const qreal h = std::abs(size().height());
    return { t.cos * w, t.sin * w, -t.sin * h, t.cos * h, l.x(), l.y() };
}

platform::BezierPath KLDrawableObject::transformedPath() const
{
    platform::BezierPath path = bezierPath();
    path.transformUsingAffineTransform(transform());
    return path;
}

bool KLDrawableObject::hasSurfaces() const
{
    return mLayer || mSelectionLayer || !mLinkedLayers.isEmpty();
}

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

void KLDrawableObject::moveBy(const QPointF &delta)
{
    const QPointF old = mLocation;
    registerUndo([this, old] { moveToLocation(old); });
    changeInvalidating([&] { mLocation += delta; });
}

void KLDrawableObject::moveToLocation(const QPointF &location)
{
    const QPointF old = mLocation;
    registerUndo([this, old] { moveToLocation(old); });
    changeInvalidating([&] { mLocation = location; });
}

void KLDrawableObject::rotateByAngle(qreal angle)
{
    const qreal old = mRotationAngle;
    registerUndo([this, old] { rotateByAngle(old); });
    changeInvalidating([&] { mRotationAngle = angle; });
}

void KLDrawableObject::setSize(const QSizeF &size)
{
    const QSizeF old = mSize;
    registerUndo([this, old] { setSize(old); });
    changeInvalidating([&] {
        mSize = size;
        reshapePath();
    });
}

void KLDrawableObject::updateSize(const QSizeF &size)
{
    changeInvalidating([&] {
        mSize = size;
        reshapePath();
    });
}

void KLDrawableObject::storeGeometry(const QPointF &location, const QSizeF &size, qreal angle)
{
    mLocation = location;
    mSize = size;
    mRotationAngle = angle;
}

void KLDrawableObject::reshapePath() {}

void KLDrawableObject::setPath(const platform::BezierPath &) {}

platform::BezierPath KLDrawableObject::updatePath(const platform::BezierPath &path)
{
    return path;
}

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
    if (mSelectionLayer)
        mSelectionLayer->invalidateRect(bounds());
}

void KLDrawableObject::setLockState(bool locked)
{
    const bool old = mIsLocked;
    registerUndo([this, old] { setLockState(old); });
    mIsLocked = locked;
    if (mKnob)
        mKnob->setImage(knobImage());
    updateDirtyRect();
}

void KLDrawableObject::setCurrentUndoManager(const std::shared_ptr<KLUndoManager> &undoManager)
{
    if (undoManager != mUndoManager.lock())
        mUndoManager = undoManager;
}

qreal KLDrawableObject::zoomFactor() const
{
    return mKnob ? mKnob->zoomFactor() : 1.0;
}

void KLDrawableObject::setZoomFactor(qreal zoomFactor)
{
    if (mKnob)
        mKnob->setZoomFactor(zoomFactor);
}

void KLDrawableObject::changeKnobDrawingToMakeRetinaCompatible(bool change)
{
    if (mKnob)
        mKnob->setChangeDrawingForRetina(change);
}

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

// --- Making objects by class name -----------------------------------------------------

std::shared_ptr<KLDrawableObject> KLDrawableObject::objectForAnnotationElement(const platform::XmlAttributes &attributes)
{
    const QString className = KLPropertyValues::text(attributes, kClassNameAttribute);
    platform::Result<std::unique_ptr<KLDrawableObject>> made
        = platform::ClassRegistry<KLDrawableObject>::shared().create(className);
    if (!made)
        return KLIncompatibleAnnotation::forElement(attributes);
    std::shared_ptr<KLDrawableObject> object = std::move(made).value();
    object->initWithLayer(nullptr, nullptr);
    object->setToolId(KLPropertyValues::text(attributes, kToolIdAttribute));
    return object;
}
