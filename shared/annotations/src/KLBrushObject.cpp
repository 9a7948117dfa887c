/*
 * Represents a freehand brush stroke as an outline, mShapePath, which is drawn, measured and saved
 * together with the base path mBasePath. The stroke colour is copied to the fill colour, and a
 * width change rebuilds the outline before the base class gets the new width. Property maps and
 * XML attributes both end in the same setters, so loading goes through that colour copy and that
 * rebuild as well. Paths therefore have to be in place before the width is set.
 */
#include "shared/annotations/KLBrushObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLKnob.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLBrushObject, "KLBrushObject");

namespace geom = platform::geom;

namespace {

// How far a selected stroke's bounds reach beyond its outline.
constexpr qreal kSelectionMargin = 3.0;

} // namespace

QString KLBrushObject::className() const
{
    return QStringLiteral("KLBrushObject");
}

void KLBrushObject::initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                  std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    KLFreehandObject::initWithLayer(std::move(layer), std::move(selectionLayer));
    initializeStyles();
}

void KLBrushObject::setProperties(const QVariantMap &properties)
{
    // setBrushProperties stays separate from this step so that addBasicProperties can apply the
    // same values without adding a further KLStroke to the style list.
    mDrawStyle->addStyleToList(std::make_unique<KLStroke>(sharedStyles()));
    setBrushProperties(properties);
}

void KLBrushObject::setBrushProperties(const QVariantMap &properties)
{
    // A key absent from the map reaches KLPropertyValues as an invalid QVariant, so the four
    // setters run whatever the map holds. The width setter also rebuilds the outline.
    setStrokeCheck(true);
    setStrokeColor(KLPropertyValues::colour(properties.value(kSolidColorKey)));
    setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
    setShadowCheck(KLPropertyValues::boolean(properties.value(kShadowKey)));
}

void KLBrushObject::endBrushPathAtPoint(const QPointF &end)
{
    finishStroke(centreLineEndingAt(end, true));
}

// --- Drawing ------------------------------------------------------------------------------------------

void KLBrushObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    // Saving and restoring the state keeps what the shadow call and the draw style change in the
    // context from reaching the object drawn next.
    context->saveGraphicsState();
    drawShadowToPath(mShapePath);
    mDrawStyle->drawPath(roundPath(mShapePath));
    context->restoreGraphicsState();
}

void KLBrushObject::drawSelectedState()
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !selectionState())
        return;
    // The selection mark is made first and the outline is then filled over it in the brush colour.
    // Without a fill colour the mark is all that this method adds.
    KLKnob(QSizeF(2, 2)).setSelectionForPath(mShapePath);
    if (const std::optional<platform::Color> colour = fillColor()) {
        context->saveGraphicsState();
        context->setFillColor(colour->toQColor());
        context->fillPath(mShapePath);
        context->restoreGraphicsState();
    }
}

void KLBrushObject::drawContentForHitBitmap() const
{
    // The width handed to the hit outline is 2 more than the stroke width, so a stroke of 6 is
    // passed as 8.
    drawHitOutline(transformedPath(), false, strokeWidth() + 2.0);
}

QRectF KLBrushObject::bounds() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    const QSizeF space = mDrawStyle->extraSpaceNeeded();
    const qreal selected = selectionState() ? kSelectionMargin : 0.0;
    // Negative insets grow the rectangle on all four sides. With an extra space of 4 by 4 and the
    // object selected, each side moves out by 7, so a 100 by 20 outline gives bounds of 114 by 34.
    return geom::inset(mShapePath.bounds(), -space.width() - selected, -space.height() - selected);
}

QCursor KLBrushObject::cursorAtPoint(const QPointF &point) const
{
    return QCursor(pointHitsPath(point) ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void KLBrushObject::setStrokeWidth(qreal width)
{
    // The new width is passed as an argument because the base class has not received it yet; code
    // that reads strokeWidth() during the rebuild would still see the old one.
    rebuildOutline(width);
    KLFreehandObject::setStrokeWidth(width);
}

void KLBrushObject::setStrokeColor(const std::optional<platform::Color> &colour)
{
    KLFreehandObject::setStrokeColor(colour);
    // The selected state, the property map and the XML all read fillColor(), so a stroke colour
    // set without this copy would be missing from them.
    setFillColor(colour);
}

// --- Properties and XML -------------------------------------------------------------------------------

QStringList KLBrushObject::bindableKeyPaths() const
{
    return KLFreehandObject::bindableKeyPaths()
        + QStringList { QStringLiteral("strokeWidth"), QStringLiteral("fillColor"), QStringLiteral("shadowCheck") };
}

// The keys written here are the ones addBasicProperties reads, so a new entry has to be added to
// both. Width and zoom factor are narrowed to float.
void KLBrushObject::fillBasicProperties(QVariantMap &properties) const
{
    properties.insert(kToolIdKey, toolId());
    properties.insert(kBezierPathKey, QVariant::fromValue(mShapePath));
    properties.insert(kBasePathKey, QVariant::fromValue(mBasePath));
    properties.insert(kSolidColorKey, KLPropertyValues::colourVariant(fillColor()));
    properties.insert(kStrokeWidthKey, float(strokeWidth()));
    properties.insert(kShadowKey, shadowCheck());
    properties.insert(kZoomFactorPropertyKey, float(zoomFactor()));
    fillShadowProperties(properties);
}

void KLBrushObject::addBasicProperties(const QVariantMap &properties)
{
    setToolId(properties.value(kToolIdKey).toString());
    // Both paths are loaded before setBrushProperties, because its setStrokeWidth call runs
    // rebuildOutline, which should find the stroke being loaded and not the one held before.
    setPath(properties.value(kBezierPathKey).value<platform::BezierPath>());
    setBasePath(properties.value(kBasePathKey).value<platform::BezierPath>());
    setBrushProperties(properties);
    setShadowProperties(properties);
    useSolidFill(1);
    setZoomFactor(KLPropertyValues::floatNumber(properties.value(kZoomFactorPropertyKey)));
}

void KLBrushObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writeBezierpathElement(mShapePath, property, writer);
    writeShadowProperty(property, writer);
    writeBasePath(writer, property);
    const std::optional<platform::Color> colour = fillColor();
    // A brush without a colour is written as an empty string, so the attribute is present in
    // either case.
    writer.setStringAttribute(kBrushColorKey, colour ? ColorStringConvertor::stringValue(*colour) : QString(), property);
    writer.setStringAttribute(kBrushSizeKey, platform::stringFromFloat(float(strokeWidth())), property);
    writer.setStringAttribute(kShadowKey, KLPropertyValues::flagText(shadowCheck()), property);
    writer.setStringAttribute(kLockStateAttribute, KLPropertyValues::flagText(isLocked()), property);
}

void KLBrushObject::setAttributes(const platform::XmlAttributes &attributes)
{
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    setStrokeCheck(true);
    setStrokeColor(ColorStringConvertor::colorWithString(text(kBrushColorKey)));
    setStrokeWidth(platform::floatValue(text(kBrushSizeKey)));
    // The flag is read as a number, and a value other than 0 turns the shadow on.
    setShadowCheck(platform::integerValue(text(kShadowKey)) != 0);
    mDrawStyle->addStyleToList(std::make_unique<KLFill>(sharedStyles()));
    setStyle(1);
    setFillStyle(2);
    // setStrokeColor has already copied the colour to the fill; it is set once more after the
    // KLFill has been added and the fill style chosen.
    setFillColor(strokeColor());
    setLockState(platform::boolValue(text(kLockStateAttribute)));
    updateDirtyRect();
}
