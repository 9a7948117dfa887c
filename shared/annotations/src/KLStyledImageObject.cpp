/*
 * Adds a border, a shadow and an opacity to an image object and takes them through drawing,
 * copying and XML. XML attributes are first translated into a property dictionary, which
 * loadProperties() then applies. A copy is filled from a dictionary as well and then receives
 * several values directly. Drawing puts the shadow and border around the picture's outline before
 * the base class draws the picture itself.
 */
#include "shared/annotations/KLStyledImageObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/system/ScreenFacts.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLStyledImageObject, "KLStyledImageObject");

namespace geom = platform::geom;

namespace {

} // namespace

QString KLStyledImageObject::className() const
{
    return QStringLiteral("KLStyledImageObject");
}

QStringList KLStyledImageObject::bindableKeyPaths() const
{
    return KLCommonStyles::bindableKeyPaths()
        + QStringList { QStringLiteral("shadowCheck"), QStringLiteral("strokeColor"), QStringLiteral("strokeCheck"),
                        QStringLiteral("strokeWidth"), QStringLiteral("imageOpacity") };
}

void KLStyledImageObject::loadProperties(const QVariantMap &properties)
{
    // The stroke key stands for the whole group: without it, border and opacity keep their present
    // values. With it, colour and width are loaded even when the flag is 0, and a missing opacity
    // becomes 1.0. The shadow flag is set in either case.
    if (properties.contains(kStrokeKey)) {
        setStrokeCheck(KLPropertyValues::integerNumber(properties.value(kStrokeKey)) != 0);
        setStrokeColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
        setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
        setImageOpacity(properties.contains(kImageOpacityKey)
                            ? KLPropertyValues::floatNumber(properties.value(kImageOpacityKey))
                            : 1.0);
    }
    setShadowCheck(KLPropertyValues::boolean(properties.value(kShadowKey)));
}

void KLStyledImageObject::addBasicProperties(const QVariantMap &properties)
{
    KLImageObject::addBasicProperties(properties);
    // Runs after the base class, so where both set the same value, this one stands.
    setProperties(properties);
}

std::shared_ptr<KLDrawableObject> KLStyledImageObject::copyWithZone() const
{
    auto copy = std::make_shared<KLStyledImageObject>();
    // The copy is set up with this object's layers while it is being filled and is detached from
    // them at the end.
    copy->initWithLayer(layer(), selectionLayer());
    QVariantMap properties;
    fillBasicProperties(properties);
    copy->addBasicProperties(properties);
    // These values are taken straight from this object, after the dictionary, and so replace what
    // the dictionary gave for them.
    copy->setImageOpacity(imageOpacity());
    copy->setShadowOpacity(shadowOpacity());
    copy->setShadowCheck(shadowCheck());
    copy->setShadowColor(shadowColor());
    copy->setHorizontalOffset(horizontalOffset());
    copy->setVerticalOffset(verticalOffset());
    copyImageObjectInto(*copy);
    // The finished copy belongs to no layer; whoever inserts it has to give it one. The undo
    // manager is passed on only after the setters above have run.
    copy->setLayer(nullptr, nullptr);
    copy->setCurrentUndoManager(currentUndoManager());
    return copy;
}

void KLStyledImageObject::drawInRect(const QRectF &rect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    platform::AffineTransform unrotated = platform::AffineTransform::translation(location().x(), location().y());
    // The path is scaled by the object's size and moved to its location, still without the angle.
    // At a size of 200 by 100, the path point (1, 1) lands 200 and 100 from the location.
    unrotated.scale(size().width(), size().height());
    platform::BezierPath outline = bezierPath();
    outline.transformUsingAffineTransform(unrotated);
    const qreal scale = platform::ScreenFacts::mainScreenScale().value_or(1.0);
    const qreal grow = strokeWidth() * scale / 2;
    platform::BezierPath frame = platform::BezierPath::withRect(geom::inset(outline.bounds(), -grow, -grow));
    // Turns the frame about the object's location. This must come after the rectangle is built:
    // the bounds of an outline already turned would be a larger upright box.
    platform::AffineTransform turn = platform::AffineTransform::translation(location().x(), location().y());
    turn.rotateByDegrees(angle());
    turn.translate(-location().x(), -location().y());
    frame.transformUsingAffineTransform(turn);

    context->saveGraphicsState();
    // Drawn first, so that border and picture lie on top of it.
    drawShadowToPath(frame);
    if (strokeWidth() > 0) {
        frame.setLineWidth(scale * strokeWidth());
        context->setStrokeColor(strokeColor().value_or(platform::Color { 0.0, 0.0, 0.0, 0.0 }).toQColor());
        context->strokePath(frame);
    }
    // The clip is set after the border is stroked, so it limits only the picture. Restoring the
    // state below removes it.
    context->clipToRect(bounds());
    KLImageObject::drawInRect(rect);
    context->restoreGraphicsState();
}

void KLStyledImageObject::serializeImagePropertiesWithObject(const KLXmlWriter &writer,
                                                             const KLXmlWriter::Element &element) const
{
    writer.setStringAttribute(kImageFileNameAttribute, imageName(), element);
    // A missing colour is written as an empty text.
    writer.setStringAttribute(kStrokeColorKey,
                              strokeColor() ? ColorStringConvertor::stringValue(*strokeColor()) : QString(), element);
    writer.setStringAttribute(kCommonStyleStroke, KLPropertyValues::flagText(strokeCheck()), element);
    writer.setStringAttribute(kCommonStyleWidth, platform::stringFromFloat(float(strokeWidth())), element);
    writer.setStringAttribute(kCommonStyleIsShadowSet, KLPropertyValues::flagText(shadowCheck()), element);
    writer.setStringAttribute(kImageOpacityKey, platform::stringFromFloat(float(imageOpacity())), element);
    writeShadowProperty(element, writer);
}

void KLStyledImageObject::setAttributes(const platform::XmlAttributes &attributes)
{
    KLImageObject::setAttributes(attributes);
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    QVariantMap properties;
    properties.insert(kStrokeColorKey,
                      KLPropertyValues::colourVariant(ColorStringConvertor::colorWithString(text(kStrokeColorKey))));
    // Always inserted, so loadProperties() always takes its stroke branch for XML. The attribute
    // names differ from the dictionary keys, and this method translates between them.
    properties.insert(kStrokeKey, platform::boolValue(text(kCommonStyleStroke)));
    properties.insert(kStrokeWidthKey, platform::floatValue(text(kCommonStyleWidth)));
    properties.insert(kShadowKey, platform::floatValue(text(kCommonStyleIsShadowSet)));
    // The opacity is passed on only when the element has one; otherwise loadProperties() uses 1.0,
    // where a converted empty text would not mean opaque.
    if (attributes.contains(kImageOpacityKey))
        properties.insert(kImageOpacityKey, platform::floatValue(text(kImageOpacityKey)));
    loadProperties(properties);
}
