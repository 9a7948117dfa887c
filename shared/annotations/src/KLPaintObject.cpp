/*
 * A painted area, made by filling the shown image from a clicked point and turning the resulting
 * mask into a path. Along with the path it keeps the inverse of the image's transform at that
 * moment, so that drawing and bounds can carry the paint along when the image is later moved or
 * changed. Path, colour and inverse transform are written to XML and read back from it.
 */
#include "shared/annotations/KLPaintObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPaintHelper.h"
#include "shared/annotations/KLPathBuilder.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/geometry/AffineTransformExtensions.h"
#include "shared/geometry/BezierPathConvertor.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLPaintObject, "KLPaintObject");

QString KLPaintObject::className() const
{
    return QStringLiteral("KLPaintObject");
}

// The colour is replaced even when its key is absent, whereas the tolerance then keeps its value.
void KLPaintObject::setProperties(const QVariantMap &properties)
{
    mPaintColor = KLPropertyValues::colour(properties.value(kPaintColorKey));
    if (properties.contains(kPaintToleranceKey))
        setPaintTolerance(KLPropertyValues::floatNumber(properties.value(kPaintToleranceKey)));
}

void KLPaintObject::setPaintTolerance(double tolerance)
{
    mPaintTolerance = tolerance;
    // Observers are told under the name "tolerance", the same key that propertyForKey answers to.
    didChangeValueForKey(QStringLiteral("tolerance"));
}

// Replaces the path with the area found around the point. If the point is outside the image, or
// the pixel there already has exactly the paint colour, the existing path stays.
void KLPaintObject::paintAtPoint(const QPointF &point, const QImage &shown)
{
    if (const std::shared_ptr<KLImageObject> image = baseImageObject())
        mReverseTransformation = image->imageTransform().inverted();
    mImageSize = shown.size();
    KLPaintHelper fill(shown, point, mPaintTolerance);
    if (!fill.hasSeed() || (mPaintColor && mPaintColor->toQColor().rgba() == fill.seedColor().rgba()))
        return;
    const QImage mask = fill.mask();
    // The mask has to be made first, since the filled rectangle is gathered during the fill.
    platform::BezierPath area = KLPathBuilder(mask, fill.filledRect()).path();
    // The path is built in the mask's coordinates, so the image's offset is added to place it
    // where the image is shown.
    area.transformUsingAffineTransform(platform::AffineTransform::translation(shown.offset().x(), shown.offset().y()));
    mPaintPath = area;
}

// Undoes the image transform from the time of painting, then applies the present one. If the image
// was shifted by 10 when painted and is shifted by 25 now, the paint moves by 15. An unchanged
// image gives the identity, apart from rounding. Without a stored inverse, just the present
// transform applies.
platform::AffineTransform KLPaintObject::canvasTransform() const
{
    platform::AffineTransform transform = mReverseTransformation.value_or(platform::AffineTransform());
    if (const std::shared_ptr<KLImageObject> image = baseImageObject())
        transform.appendTransform(image->imageTransform());
    return transform;
}

void KLPaintObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mPaintColor || mPaintPath.isEmpty())
        return;
    platform::BezierPath path = mPaintPath;
    // With the even-odd rule an outline inside another cuts a hole whatever its direction, so
    // enclosed parts that did not match stay unpainted. It is set on a copy because drawing must
    // not change the object.
    path.setWindingRule(platform::WindingRule::EvenOdd);
    context->saveGraphicsState();
    context->concat(canvasTransform());
    context->setFillColor(mPaintColor->toQColor());
    context->fillPath(path);
    context->restoreGraphicsState();
}

// Transforms the path itself before measuring, so under rotation the rectangle fits the shape
// rather than the corners of its old bounds.
QRectF KLPaintObject::bounds() const
{
    if (mPaintPath.isEmpty())
        return platform::geom::zeroRect();
    platform::BezierPath path = mPaintPath;
    path.transformUsingAffineTransform(canvasTransform());
    return path.bounds();
}

// --- Properties and XML ------------------------------------------------------------------------------

QStringList KLPaintObject::bindableKeyPaths() const
{
    return KLDrawableObject::bindableKeyPaths() + QStringList { QStringLiteral("tolerance") };
}

const KLBindable::Property *KLPaintObject::propertyForKey(const QString &key) const
{
    // Static because callers receive a pointer to it that must outlive the call.
    static const Property tolerance = property(&KLPaintObject::paintTolerance, &KLPaintObject::setPaintTolerance);
    return key == u"tolerance" ? &tolerance : KLDrawableObject::propertyForKey(key);
}

void KLPaintObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writeBezierpathElement(mPaintPath, property, writer);
    writer.setStringAttribute(
        kPaintColorKey, mPaintColor ? ColorStringConvertor::stringValue(*mPaintColor) : QString(), property);
    // The inverse transform has meaning only together with a base image, so it is left out when
    // there is none.
    if (baseImageObject() && mReverseTransformation)
        writer.setStringAttribute(
            kPaintTranformationKey, geometry::stringRepresentation(*mReverseTransformation), property);
}

// The path arrives in pieces: one element announces the number of parts, and the following ones
// each add a part. The object's path is replaced only once the reader hands over a path. Other
// elements go to the base class.
void KLPaintObject::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                          const platform::XmlAttributes &attributes)
{
    if (elementName == kBezierPathElement) {
        mPathReader.start(KLPropertyValues::text(attributes, geometry::kElementCount));
    } else if (elementName == kPathElementsElement) {
        if (const std::optional<platform::BezierPath> path = mPathReader.addElement(attributes)) {
            setPath(*path);
            updateDirtyRect();
        }
    } else {
        KLDrawableObject::parserDidStartElement(parser, elementName, attributes);
    }
}

void KLPaintObject::setAttributes(const platform::XmlAttributes &attributes)
{
    mPaintColor = ColorStringConvertor::colorWithString(KLPropertyValues::text(attributes, kPaintColorKey));
    // A missing attribute leaves the stored transform as it is.
    if (const std::optional<QString> transform = attributes.value(kPaintTranformationKey))
        mReverseTransformation = geometry::transformFromStringRepresentation(*transform);
}
