#include "shared/annotations/KLLineBodyArrow.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/StringValues.h"

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <array>

namespace geom = platform::geom;

// --- The body ----------------------------------------------------------------------------

void KLLineBodyArrow::setArrowType(qint32 arrowType)
{
    mArrowType = arrowType;
    changeInvalidating([&] { updateBodyForType(arrowType); });
    if (mArrowBody)
        mArrowBody->setCurrentUndoManager(currentUndoManager());
    didChangeValueForKey(QStringLiteral("arrowType"));
}

void KLLineBodyArrow::setBody(std::shared_ptr<KLLineObject> body)
{
    body->setToolId(toolId());
    // A new body of an arrow draws with the heads and dash the arrow has.
    if (const DKArrowStroke *stroke = arrowStroke())
        body->getStyleObject()->replaceStroke(stroke->copyWithZone());
    mArrowBody = std::move(body);
}

DKArrowStroke *KLLineBodyArrow::arrowStroke() const
{
    if (!mArrowBody)
        return nullptr;
    for (const KLStyle::Renderer &renderer : mArrowBody->getStyleObject()->getStyleList()) {
        if (const auto *stroke = std::get_if<std::unique_ptr<KLStroke>>(&renderer))
            return dynamic_cast<DKArrowStroke *>(stroke->get());
    }
    return nullptr;
}

void KLLineBodyArrow::setProperties(const QVariantMap &properties)
{
    setArrowType(qint32(KLPropertyValues::integerNumber(properties.value(kArrowKey))));
    if (mArrowBody)
        mArrowBody->getStyleObject()->replaceStroke(std::make_unique<DKArrowStroke>(sharedStyles()));
    setDoubleEndArrowCheck(KLPropertyValues::boolean(properties.value(kDoubleEndedKey)));
    if (DKArrowStroke *stroke = arrowStroke())
        stroke->setArrowHeadAtEnd(1);
    setStrokeColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
    setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
    setStrokeStyle(KLPropertyValues::integerNumber(properties.value(kStrokeStyleKey)));
    setStrokeCheck(true);
    setShadowCheck(KLPropertyValues::boolean(properties.value(kShadowKey)));
}

void KLLineBodyArrow::setPropertiesFromAttributes(const platform::XmlAttributes &attributes, qint64 arrowType,
                                                  qint64 strokeStyle)
{
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    // The width keeps its fraction: files hold it as written ("2.5").
    setProperties({ { kArrowKey, arrowType }, { kStrokeStyleKey, strokeStyle }, { kStrokeColorKey, KLPropertyValues::colourVariant(KLPropertyValues::colourAttribute(attributes, kStrokeColorKey)) }, { kStrokeWidthKey, platform::floatValue(text(kStrokeWidthKey)) }, { kShadowKey, platform::boolValue(text(kShadowKey)) }, { kDoubleEndedKey, platform::boolValue(text(kDoubleEndedKey)) } });
}

void KLLineBodyArrow::writeArrowAttributes(const KLXmlWriter &writer, const KLXmlWriter::Element &property) const
{
    writer.setStringAttribute(kArrowKey, QString::number(mArrowType), property);
    writer.setStringAttribute(kStrokeColorKey, KLPropertyValues::colourText(strokeColor()), property);
    writer.setStringAttribute(kStrokeWidthKey, platform::stringFromFloat(float(strokeWidth())), property);
    writer.setStringAttribute(kStrokeStyleKey, QString::number(strokeStyle()), property);
    writer.setStringAttribute(kShadowKey, KLPropertyValues::flagText(shadowCheck()), property);
    writer.setStringAttribute(kDoubleEndedKey, KLPropertyValues::flagText(mIsDoubleEnded), property);
    writer.setStringAttribute(kLockStateAttribute, KLPropertyValues::flagText(isLocked()), property);
}

void KLLineBodyArrow::setDoubleEndArrowCheck(bool doubleEnded)
{
    const bool old = mIsDoubleEnded;
    registerUndo([this, old] { setDoubleEndArrowCheck(old); });
    mIsDoubleEnded = doubleEnded;
    if (DKArrowStroke *stroke = arrowStroke())
        stroke->setArrowHeadAtStart(doubleEnded ? 1 : 0);
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("doubleEndArrowCheck"));
}

void KLLineBodyArrow::setStrokeWidth(qreal width)
{
    KLCommonStyles::setStrokeWidth(width);
    if (DKArrowStroke *stroke = arrowStroke())
        stroke->setWidth(width);
}

void KLLineBodyArrow::setStrokeStyle(qint64 strokeStyle)
{
    static constexpr std::array<qreal, 2> kDashed { 5.0, 5.0 };
    static constexpr std::array<qreal, 2> kDotted { 0.5, 1.5 };
    if (DKArrowStroke *stroke = arrowStroke()) {
        if (strokeStyle == 0)
            stroke->setDash(DKLineDash::dashWithPattern(nullptr, 0));
        else if (strokeStyle == 1)
            stroke->setDash(DKLineDash::dashWithPattern(kDashed.data(), int(kDashed.size())));
        else if (strokeStyle == 2)
            stroke->setDash(DKLineDash::dashWithPattern(kDotted.data(), int(kDotted.size())));
    }
    KLCommonStyles::setStrokeStyle(strokeStyle);
}

void KLLineBodyArrow::setSize(const QSizeF &size)
{
    if (mArrowBody)
        mArrowBody->setSize({ size.width() == 0.0 ? 1.0 : size.width(), size.height() == 0.0 ? 1.0 : size.height() });
}

void KLLineBodyArrow::setToolId(const QString &toolId)
{
    KLCommonStyles::setToolId(toolId);
    if (mArrowBody)
        mArrowBody->setToolId(toolId);
}

void KLLineBodyArrow::setLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                               std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    KLCommonStyles::setLayer(layer, selectionLayer);
    if (mArrowBody)
        mArrowBody->setLayer(std::move(layer), std::move(selectionLayer));
}

void KLLineBodyArrow::setCurrentUndoManager(const std::shared_ptr<KLUndoManager> &undoManager)
{
    KLCommonStyles::setCurrentUndoManager(undoManager);
    if (mArrowBody)
        mArrowBody->setCurrentUndoManager(undoManager);
}

bool KLLineBodyArrow::isLocked() const
{
    return mArrowBody && mArrowBody->isLocked();
}

void KLLineBodyArrow::setLockState(bool locked)
{
    if (mArrowBody)
        mArrowBody->setLockState(locked);
}

void KLLineBodyArrow::setSelectionState(bool selected)
{
    KLCommonStyles::setSelectionState(selected);
    if (mArrowBody)
        mArrowBody->setSelectionState(selected);
}

qint64 KLLineBodyArrow::objectStyleTags() const
{
    return (mArrowBody ? mArrowBody->objectStyleTags() : 0) | kDoubleEndedStyleTag;
}

QStringList KLLineBodyArrow::bindableKeyPaths() const
{
    return KLCommonStyles::bindableKeyPaths()
        + QStringList { QStringLiteral("arrowType"), QStringLiteral("doubleEndArrowCheck"),
                        QStringLiteral("strokeWidth"), QStringLiteral("strokeColor"), QStringLiteral("strokeStyle"),
                        QStringLiteral("shadowCheck") };
}

const KLBindable::Property *KLLineBodyArrow::propertyForKey(const QString &key) const
{
    static const PropertyTable table {
        { QStringLiteral("arrowType"), property(&KLLineBodyArrow::arrowType, &KLLineBodyArrow::setArrowType) },
        { QStringLiteral("doubleEndArrowCheck"),
          property(&KLLineBodyArrow::doubleEndArrowCheck, &KLLineBodyArrow::setDoubleEndArrowCheck) },
    };
    const auto found = table.constFind(key);
    return found != table.cend() ? &*found : KLCommonStyles::propertyForKey(key);
}

// --- Hit testing ---------------------------------------------------------------------------

qint64 KLLineBodyArrow::hitTest(const QPointF &point) const
{
    const qint64 bodyHit = mArrowBody ? mArrowBody->hitTest(point) : kHitNone;
    if (bodyHit != kHitNone)
        return bodyHit;
    return pointHitsPath(point) ? kHitBody : kHitNone;
}

platform::BezierPath KLLineBodyArrow::hitTestPath() const
{
    const DKArrowStroke *stroke = arrowStroke();
    if (!stroke)
        return {};
    return stroke->arrowPathFromOriginalPath(mArrowBody->transformedPath()).value_or(platform::BezierPath());
}

void KLLineBodyArrow::drawContentForHitBitmap() const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    platform::BezierPath outline = hitTestPath();
    context->setFillColor(0.0, 0.0, 0.0);
    context->setStrokeColor(0.0, 0.0, 0.0);
    context->fillPath(outline);
    outline.setLineWidth(strokeWidth());
    context->strokePath(outline);
}

// --- Passed on to the body -------------------------------------------------------------------

void KLLineBodyArrow::flipHorizontal()
{
    if (mArrowBody)
        mArrowBody->flipHorizontal();
}

void KLLineBodyArrow::flipVertical()
{
    if (mArrowBody)
        mArrowBody->flipVertical();
}

void KLLineBodyArrow::setPath(const platform::BezierPath &path)
{
    if (mArrowBody)
        mArrowBody->setPath(path);
}

void KLLineBodyArrow::initialLineCreation()
{
    if (mArrowBody)
        mArrowBody->initialLineCreation();
}

void KLLineBodyArrow::continueLineCreation()
{
    if (mArrowBody)
        mArrowBody->continueLineCreation();
}

void KLLineBodyArrow::setAsCanonicalPath(const platform::BezierPath &path)
{
    if (mArrowBody)
        mArrowBody->setAsCanonicalPath(path);
}

platform::BezierPath KLLineBodyArrow::updatePath(const platform::BezierPath &path)
{
    return mArrowBody ? mArrowBody->updatePath(path) : platform::BezierPath();
}

QRectF KLLineBodyArrow::bounds() const
{
    return mArrowBody ? mArrowBody->bounds() : geom::zeroRect();
}

QRectF KLLineBodyArrow::boundsWithoutSelection() const
{
    return mArrowBody ? mArrowBody->boundsWithoutSelection() : geom::zeroRect();
}

void KLLineBodyArrow::moveToLocation(const QPointF &location)
{
    if (mArrowBody)
        mArrowBody->moveToLocation(location);
}

void KLLineBodyArrow::moveBy(const QPointF &delta)
{
    if (mArrowBody)
        mArrowBody->moveBy(delta);
}

void KLLineBodyArrow::rotateByAngle(qreal angle)
{
    if (mArrowBody)
        mArrowBody->rotateByAngle(angle);
}

void KLLineBodyArrow::reshapePath()
{
    if (mArrowBody)
        mArrowBody->reshapePath();
}

QPointF KLLineBodyArrow::location() const
{
    return mArrowBody ? mArrowBody->location() : QPointF();
}

QSizeF KLLineBodyArrow::size() const
{
    return mArrowBody ? mArrowBody->size() : QSizeF(0, 0);
}

qreal KLLineBodyArrow::angle() const
{
    return mArrowBody ? mArrowBody->angle() : 0.0;
}

platform::BezierPath KLLineBodyArrow::bezierPath() const
{
    return mArrowBody ? mArrowBody->bezierPath() : platform::BezierPath();
}

platform::BezierPath KLLineBodyArrow::transformedPath() const
{
    return mArrowBody ? mArrowBody->transformedPath() : platform::BezierPath();
}

platform::AffineTransform KLLineBodyArrow::transform() const
{
    return mArrowBody ? mArrowBody->transform() : platform::AffineTransform();
}

void KLLineBodyArrow::drawInRect(const QRectF &rect)
{
    if (mArrowBody)
        mArrowBody->drawInRect(rect);
}

void KLLineBodyArrow::drawSelectedState()
{
    if (mArrowBody)
        mArrowBody->drawSelectedState();
}

void KLLineBodyArrow::updateDirtyRect()
{
    if (mArrowBody)
        mArrowBody->updateDirtyRect();
}

void KLLineBodyArrow::drawKnob(qint64 partCode)
{
    if (mArrowBody)
        mArrowBody->drawKnob(partCode);
}

int KLLineBodyArrow::knobTypeForPartCode(qint64 partCode) const
{
    return mArrowBody ? mArrowBody->knobTypeForPartCode(partCode) : 0;
}

QPointF KLLineBodyArrow::knobPoint(qint64 partCode) const
{
    return mArrowBody ? mArrowBody->knobPoint(partCode) : QPointF();
}

QPointF KLLineBodyArrow::canonicalCornerPoint(qint64 partCode) const
{
    return mArrowBody ? mArrowBody->canonicalCornerPoint(partCode) : QPointF();
}

qint64 KLLineBodyArrow::knobAtPoint(const QPointF &point) const
{
    return mArrowBody ? mArrowBody->knobAtPoint(point) : 0;
}

QRectF KLLineBodyArrow::knobRect(qint64 partCode) const
{
    return mArrowBody ? mArrowBody->knobRect(partCode) : geom::zeroRect();
}

qint64 KLLineBodyArrow::partcodeOppositeKnob(qint64 partCode) const
{
    return mArrowBody ? mArrowBody->partcodeOppositeKnob(partCode) : 0;
}

QPointF KLLineBodyArrow::getResizeAnchorForPoint(const QPointF &point, qint64 *anchorPartCode) const
{
    if (mArrowBody)
        return mArrowBody->getResizeAnchorForPoint(point, anchorPartCode);
    if (anchorPartCode)
        *anchorPartCode = 0;
    return {};
}

bool KLLineBodyArrow::resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                                      qint64 anchorCode)
{
    return mArrowBody && mArrowBody->resizeFromPoint(from, to, anchorPoint, anchorCode);
}

void KLLineBodyArrow::rotateWithKnob(qint64 partCode, const QPointF &point)
{
    if (mArrowBody)
        mArrowBody->rotateWithKnob(partCode, point);
}

void KLLineBodyArrow::moveControlPointPartCode(qint64 partCode, const QPointF &from, const QPointF &to)
{
    if (mArrowBody)
        mArrowBody->moveControlPointPartCode(partCode, from, to);
}

qint64 KLLineBodyArrow::getControlPointPartCodeAtPoint(const QPointF &point) const
{
    return mArrowBody ? mArrowBody->getControlPointPartCodeAtPoint(point) : 0;
}

qreal KLLineBodyArrow::zoomFactor() const
{
    return mArrowBody ? mArrowBody->zoomFactor() : KLCommonStyles::zoomFactor();
}

void KLLineBodyArrow::setZoomFactor(qreal zoomFactor)
{
    KLCommonStyles::setZoomFactor(zoomFactor);
    if (mArrowBody)
        mArrowBody->setZoomFactor(zoomFactor);
}

// The shadow is the body's; the arrow's observers hear of its changes.

bool KLLineBodyArrow::shadowCheck() const
{
    return mArrowBody && mArrowBody->shadowCheck();
}

void KLLineBodyArrow::setShadowCheck(bool shadow)
{
    if (mArrowBody)
        mArrowBody->setShadowCheck(shadow);
    didChangeValueForKey(QStringLiteral("shadowCheck"));
}

std::optional<platform::Color> KLLineBodyArrow::shadowColor() const
{
    return mArrowBody ? mArrowBody->shadowColor() : std::nullopt;
}

void KLLineBodyArrow::setShadowColor(const std::optional<platform::Color> &colour)
{
    if (mArrowBody)
        mArrowBody->setShadowColor(colour);
    didChangeValueForKey(QStringLiteral("shadowColor"));
}

qreal KLLineBodyArrow::shadowOpacity() const
{
    return mArrowBody ? mArrowBody->shadowOpacity() : 0.0;
}

void KLLineBodyArrow::setShadowOpacity(qreal opacity)
{
    if (mArrowBody)
        mArrowBody->setShadowOpacity(opacity);
    didChangeValueForKey(QStringLiteral("shadowOpacity"));
}

qreal KLLineBodyArrow::shadowBlurRadius() const
{
    return mArrowBody ? mArrowBody->shadowBlurRadius() : 0.0;
}

void KLLineBodyArrow::setShadowBlurRadius(qreal radius)
{
    if (mArrowBody)
        mArrowBody->setShadowBlurRadius(radius);
    didChangeValueForKey(QStringLiteral("shadowBlurRadius"));
}

qreal KLLineBodyArrow::horizontalOffset() const
{
    return mArrowBody ? mArrowBody->horizontalOffset() : 0.0;
}

void KLLineBodyArrow::setHorizontalOffset(qreal offset)
{
    if (mArrowBody)
        mArrowBody->setHorizontalOffset(offset);
    didChangeValueForKey(QStringLiteral("horizontalOffset"));
}

qreal KLLineBodyArrow::verticalOffset() const
{
    return mArrowBody ? mArrowBody->verticalOffset() : 0.0;
}

void KLLineBodyArrow::setVerticalOffset(qreal offset)
{
    if (mArrowBody)
        mArrowBody->setVerticalOffset(offset);
    didChangeValueForKey(QStringLiteral("verticalOffset"));
}

QSizeF KLLineBodyArrow::shadowOffset() const
{
    return mArrowBody ? mArrowBody->shadowOffset() : QSizeF(0, 0);
}

// --- Copies ------------------------------------------------------------------------------------

void KLLineBodyArrow::fillBasicProperties(QVariantMap &properties) const
{
    KLDrawableObject::fillBasicProperties(properties);
    if (mArrowBody)
        mArrowBody->fillShadowProperties(properties);
    properties.insert(kBezierPathKey, QVariant::fromValue(bezierPath()));
    properties.insert(kArrowKey, mArrowType);
    properties.insert(kStrokeColorKey, KLPropertyValues::colourVariant(strokeColor()));
    properties.insert(kStrokeWidthKey, float(strokeWidth()));
    properties.insert(kStrokeStyleKey, strokeStyle());
    properties.insert(kShadowKey, shadowCheck());
    properties.insert(kDoubleEndedKey, mIsDoubleEnded);
}

void KLLineBodyArrow::addBasicProperties(const QVariantMap &properties)
{
    setProperties(properties);
    KLCommonStyles::addBasicProperties(properties);
    addBodyProperties(properties);
    setPath(properties.value(kBezierPathKey).value<platform::BezierPath>());
}

void KLLineBodyArrow::addBodyProperties(const QVariantMap &) {}
