/*
 * Draws one image at a time as a spray particle: each call to spray() picks the image, a slightly
 * random size and a rect centred on the given point, and drawInRect() paints exactly that image in
 * that rect. The settings come in through setProperties(), either directly or by way of
 * setAttributes() when XML is read. Flow rate is scaled on the way in, so the stored value and the
 * incoming property are different quantities, and reading XML has to allow for that.
 */
#include "shared/annotations/KLSprayObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/values/ColorStringConvertor.h"
#include "shared/values/KLBundleImageLoader.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <QRandomGenerator>

#include <cmath>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLSprayObject, "KLSprayObject");

namespace {

const QString kSprayRectAttribute = QStringLiteral("SprayRect");
const QString kSprayImageNameAttribute = QStringLiteral("SprayImageName");

// Writes six digits after the point, so 0.5 becomes "0.500000"; finer detail is lost in the XML.
QString decimal(double value)
{
    return QString::asprintf("%f", value);
}

} // namespace

QString KLSprayObject::className() const
{
    return QStringLiteral("KLSprayObject");
}

// A rejected name leaves the previous one in place, and the result tells the caller whether to
// load an image.
bool KLSprayObject::setSprayImageName(const QString &name)
{
    if (!KLImageObject::isValidImageName(name))
        return false;
    mSprayImageName = name;
    return true;
}

QImage KLSprayObject::imageNamed(const QString &name)
{
    if (!KLImageObject::isValidImageName(name))
        return {};
    return KLBundleImageLoader::imageNamed(name + QStringLiteral(".png"));
}

void KLSprayObject::setProperties(const QVariantMap &properties)
{
    mSprayType = KLPropertyValues::integerNumber(properties.value(kSprayTypeKey));
    mNozzleSize = KLPropertyValues::floatNumber(properties.value(kSprayNozzleSizeKey));
    // Only a quarter of the incoming rate is kept, rounded up to a whole number: 10 gives 2.5 and
    // is stored as 3. Any rate above zero therefore keeps at least 1.
    mFlowRate = std::ceil(KLPropertyValues::floatNumber(properties.value(kSprayFlowRateKey)) * 0.25);
    mSpreadRate = KLPropertyValues::floatNumber(properties.value(kSpraySpreadRateKey));
    mSprayOpacity = KLPropertyValues::floatNumber(properties.value(kSprayOpacityKey));
    mSprayColor = KLPropertyValues::colour(properties.value(kSprayColorKey));
}

// Each reduction step takes a tenth off the nozzle size, and the fraction is cut off: size 25 with
// reduction 3 gives 25 - 7.5 = 17.5, so 17.
int KLSprayObject::particleSize(double nozzleSize, int reduction)
{
    return int(nozzleSize - reduction * nozzleSize / 10.0);
}

void KLSprayObject::spray(const QString &imageName, const QPointF &point)
{
    // For an invalid name the image is cleared, so drawInRect() paints nothing, while
    // mSprayImageName still holds the last valid name.
    if (setSprayImageName(imageName))
        mDrawingImage = imageNamed(imageName);
    else
        mDrawingImage = QImage();
    // bounded(4) yields 0 to 3, so a particle has between 70% and 100% of the nozzle size before
    // truncation.
    const int side = particleSize(mNozzleSize, int(QRandomGenerator::global()->bounded(4)));
    mImageSprayRect = QRectF(point.x() - side / 2.0, point.y() - side / 2.0, side, side);
    updateDirtyRect();
}

void KLSprayObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || mDrawingImage.isNull())
        return;
    // Blend mode and alpha are changed on the shared current context, so they are bracketed by
    // save and restore to keep them from affecting later drawing.
    context->saveGraphicsState();
    context->setBlendMode(platform::BlendMode::Normal);
    context->setAlpha(mSprayOpacity);
    context->drawImage(mDrawingImage, mImageSprayRect);
    context->restoreGraphicsState();
}

// The outline is the particle's square, already in its final position, not the visible shape
// within the image.
platform::BezierPath KLSprayObject::transformedPath() const
{
    return platform::BezierPath::withRect(mImageSprayRect);
}

void KLSprayObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writer.setStringAttribute(kSprayTypeKey, QString::number(mSprayType), property);
    writer.setStringAttribute(kSprayNozzleSizeKey, decimal(mNozzleSize), property);
    writer.setStringAttribute(kSprayFlowRateKey, decimal(mFlowRate), property);
    writer.setStringAttribute(kSpraySpreadRateKey, decimal(mSpreadRate), property);
    writer.setStringAttribute(kSprayOpacityKey, decimal(mSprayOpacity), property);
    // An unset colour is written as opaque black, so the difference between unset and black does
    // not survive saving.
    writer.setStringAttribute(kSprayColorKey,
                              ColorStringConvertor::stringValue(mSprayColor.value_or(platform::Color { 0, 0, 0, 1 })),
                              property);
    writer.setStringAttribute(kSprayRectAttribute, platform::geom::stringFromRect(mImageSprayRect), property);
    writer.setStringAttribute(kSprayImageNameAttribute, mSprayImageName, property);
}

void KLSprayObject::setAttributes(const platform::XmlAttributes &attributes)
{
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    QVariantMap properties;
    properties.insert(kSprayColorKey, KLPropertyValues::colourVariant(ColorStringConvertor::colorWithString(text(kSprayColorKey))));
    for (const QString &key : { kSprayOpacityKey, kSprayNozzleSizeKey, kSprayFlowRateKey, kSpraySpreadRateKey })
        properties.insert(key, platform::floatValue(text(key)));
    properties.insert(kSprayTypeKey, platform::integerValue(text(kSprayTypeKey)));
    setProperties(properties);
    // serializeWithObject() writes the already scaled rate, and setProperties() has just scaled it
    // once more. The raw value is put back here; otherwise a saved 3 would turn into ceil(0.75) =
    // 1 on loading.
    mFlowRate = platform::floatValue(text(kSprayFlowRateKey));
    if (setSprayImageName(text(kSprayImageNameAttribute)))
        mDrawingImage = imageNamed(mSprayImageName);
    // The rect is restored as saved, not computed again, since its size came from a random choice.
    // It must be set before updateDirtyRect() runs.
    mImageSprayRect = platform::geom::rectFromString(text(kSprayRectAttribute));
    updateDirtyRect();
}
