/*
 * Blurs or pixellates the part of a picture that lies under the shape and draws the result over
 * it. Stills, live frames and offline frames differ in how the strength is worked out, and then
 * all go through drawArea(). That method converts the shape to whole pixels, has blurArea() filter
 * them together with a margin, and draws the cropped part back at the shape's place. Stills keep
 * their last result in a cache; live frames are first reduced to at most kFrameWidth, and offline
 * frames need only a Snapshot.
 */
#include "shared/annotations/KLBlur.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCanvasPicture.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/BlurFilters.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GeometryFilters.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PixellateFilter.h"

#include <algorithm>
#include <cmath>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLBlur, "KLBlur");

namespace filters = platform::filters;
namespace geom = platform::geom;

namespace {

// The lowest strength of each kind on every path, and the highest the frame
// path maps the intensity 100 to.
struct StrengthRange
{
    double lowest;
    double highest;
};

std::optional<StrengthRange> strengthRange(qint32 type)
{
    switch (type) {
    case KLBlur::kBoxBlur:
    case KLBlur::kMotionBlur:
        return StrengthRange { 10.0, 100.0 };
    case KLBlur::kGaussianBlur:
        return StrengthRange { 20.0, 60.0 };
    case KLBlur::kPixellate:
        return StrengthRange { 5.0, 100.0 };
    default:
        return std::nullopt;
    }
}

// How far from a pixel the filter reads, in pixels.
int reach(qint32 type, double strength)
{
    // Gaussian blur is given three times its strength, the others their strength, plus two pixels
    // to spare. Gaussian 20 gives 62 and box blur 10 gives 12.
    const double distance = type == KLBlur::kGaussianBlur ? 3.0 * strength : strength;
    return int(std::ceil(distance)) + 2;
}

} // namespace

KLBlur::KLBlur()
{
    // The area is always filtered as an upright rectangle, taken from the bounds of the
    // transformed path, so rotation knobs are switched off.
    setRotatebleWithKnobs(kNoRotation);
}

std::shared_ptr<KLBlur> KLBlur::withRect(const QRectF &rect)
{
    auto blur = std::make_shared<KLBlur>();
    // Path and stored geometry must come from the same rectangle, since the transformed path
    // depends on both.
    blur->mShapePath.appendPath(platform::BezierPath::withRect(rect));
    blur->initializeShapeWithRect(rect);
    return blur;
}

QString KLBlur::className() const
{
    return QStringLiteral("KLBlur");
}

void KLBlur::initializeShapeWithRect(const QRectF &rect)
{
    // The location is the centre, not a corner: a rectangle at (10, 20) of size 100 by 50 is
    // stored as centre (60, 45) with that size and angle 0.
    storeGeometry(geom::center(rect), rect.size(), 0.0);
}

void KLBlur::setBlurType(qint32 type)
{
    const qint32 old = mBlurType;
    // The old value is restored through the setter, so undoing registers its own reverse step,
    // repaints and notifies bindings.
    registerUndo([this, old] { setBlurType(old); });
    mBlurType = type;
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("blurType"));
}

void KLBlur::setBlurIntensity(qreal intensity)
{
    const double old = mBlurIntensity;
    registerUndo([this, old] { setBlurIntensity(old); });
    mBlurIntensity = intensity;
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("blurIntensity"));
}

void KLBlur::setSourceImage(const QImage &image)
{
    mSourceImage = image;
    updateDirtyRect();
}

// --- Filters ---------------------------------------------------------------------------------------

std::optional<double> KLBlur::stillStrength(qint32 type, double intensity)
{
    const std::optional<StrengthRange> range = strengthRange(type);
    if (!range)
        return std::nullopt;
    // On stills the intensity is the strength itself, raised to the lowest value if needed and not
    // capped above. Gaussian 5 becomes 20, while 35 stays 35.
    return std::max(intensity, range->lowest);
}

std::optional<double> KLBlur::frameStrength(qint32 type, double intensity, double scale)
{
    const std::optional<StrengthRange> range = strengthRange(type);
    if (!range)
        return std::nullopt;
    // On frames the intensity is a percentage of the range. Gaussian 50 gives (60 - 20) * 50 / 100
    // + 20 = 40, and a frame reduced to half size gets 20, so that the blur looks equally strong
    // once drawn at full size.
    return ((range->highest - range->lowest) * intensity / 100.0 + range->lowest) * scale;
}

QImage KLBlur::applyBlur(qint32 type, const QImage &image, double strength)
{
    switch (type) {
    case kBoxBlur:
        return filters::boxBlur(image, strength);
    case kGaussianBlur:
        return filters::gaussianBlur(image, strength);
    case kMotionBlur:
        return filters::motionBlur(image, strength, 0.0);
    case kPixellate:
        return filters::pixellate(image, strength, KLCanvasPicture::extent(image).center());
    default:
        return {};
    }
}

QImage KLBlur::blurArea(qint32 type, const QImage &image, const QRect &area, double strength)
{
    // An unknown type must stop here, because reach() would still return a margin for it.
    if (!strengthRange(type) || image.isNull())
        return {};
    const int margin = reach(type, strength);
    // The margin gives pixels at the edge of the area their real neighbours. Columns 100 to 199
    // with a margin of 12 are read from 88 to 211, cut off where the image ends. The image offset
    // counts as its position, so crops keep their place in the whole picture.
    const QRect source = area.adjusted(-margin, -margin, margin, margin) & QRect(image.offset(), image.size());
    QImage neighbourhood = filters::crop(image, source);
    if (neighbourhood.isNull())
        return {};
    QImage blurred;
    if (type == kPixellate) {
        // The cells stay lined up on the whole picture's centre.
        blurred = filters::pixellate(neighbourhood, strength, KLCanvasPicture::extent(image).center());
    } else {
        blurred = applyBlur(type, neighbourhood, strength);
    }
    // Cuts the margin off again, whose outer pixels were filtered without all their neighbours.
    return filters::crop(blurred, area);
}

// --- Drawing ---------------------------------------------------------------------------------------

void KLBlur::drawArea(const QImage &image, const QRectF &rect, qint32 type, double strength, double scale,
                      Cache *cache)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Shape coordinates times the scale give image pixels, so at 0.5 a shape 200 wide covers 100
    // pixels.
    const QRectF scaledRect(rect.topLeft() * scale, rect.size() * scale);
    const QRectF covered = geom::intersection(KLCanvasPicture::extent(image), geom::standardized(scaledRect));
    // Rounding outwards to whole pixels can step past the border, hence the second clipping to the
    // image. The area is in the flipped coordinates of the image and is converted back before
    // drawing.
    const QRect area = KLCanvasPicture::flipped(covered, image).toAlignedRect() & QRect(image.offset(), image.size());
    if (!context || area.isEmpty())
        return;
    QImage part;
    // A new picture, a moved shape or a changed setting each miss the cache, so no setter has to
    // clear it. The scale is not compared, because the one caller that passes a cache uses 1.0.
    if (cache && cache->imageKey == image.cacheKey() && cache->area == area && cache->type == type
        && cache->strength == strength) {
        part = cache->part;
    } else {
        part = blurArea(type, image, area, strength);
        // An empty result is stored as well and is not computed again for the same input.
        if (cache)
            *cache = { image.cacheKey(), area, type, strength, part };
    }
    if (part.isNull())
        return;
    const QRectF target = KLCanvasPicture::flipped(QRectF(area), image);
    context->saveGraphicsState();
    context->setBlendMode(platform::BlendMode::Normal);
    // Full opacity and normal blending make the part replace what lies below; an inherited alpha
    // would let the sharp picture show through.
    context->setAlpha(1.0);
    context->drawImage(part, QRectF(target.topLeft() / scale, target.size() / scale));
    context->restoreGraphicsState();
}

void KLBlur::drawInRect(const QRectF &)
{
    if (!mSourceImage.isNull())
        drawBlurForImage(mSourceImage);
}

void KLBlur::drawBlurForImage(const QImage &image)
{
    const std::optional<double> strength = stillStrength(mBlurType, mBlurIntensity);
    if (strength && !image.isNull())
        drawArea(image, transformedPath().bounds(), mBlurType, *strength, 1.0, &mCache);
}

void KLBlur::drawBlurForFrame(const QImage &image)
{
    // The scale must be the ratio that scaledFrame() uses: a frame twice as wide as kFrameWidth
    // gives 0.5, and a narrower one stays at 1.
    if (!image.isNull())
        drawBlurForScaledFrame(scaledFrame(image), image.width() > kFrameWidth ? double(kFrameWidth) / image.width() : 1.0);
}

QImage KLBlur::scaledFrame(const QImage &image)
{
    if (image.width() <= kFrameWidth)
        return image;
    const double scale = double(kFrameWidth) / image.width();
    return filters::affineTransform(image, QTransform::fromScale(scale, scale));
}

void KLBlur::drawBlurForScaledFrame(const QImage &scaled, double scale)
{
    // drawArea() divides by the scale, so zero must not get through.
    if (scaled.isNull() || scale <= 0.0)
        return;
    const std::optional<double> strength = frameStrength(mBlurType, mBlurIntensity, scale);
    // Frames do without a cache, as each call may bring a different picture.
    if (strength)
        drawArea(scaled, transformedPath().bounds(), mBlurType, *strength, scale, nullptr);
}

KLBlur::Snapshot KLBlur::snapshot() const
{
    // Copies the values, so drawOfflineBlur() can work without reading the object again.
    return { transformedPath().bounds(), mBlurType, mBlurIntensity };
}

void KLBlur::drawOfflineBlur(const Snapshot &blur, const QImage &image)
{
    // Offline frames are not reduced, so the scale is 1 and the percentage mapping matches that of
    // live frames.
    const std::optional<double> strength = frameStrength(blur.type, blur.intensity, 1.0);
    if (strength && !image.isNull())
        drawArea(image, blur.rect, blur.type, *strength, 1.0, nullptr);
}

// --- Geometry and hit testing ------------------------------------------------------------------------

QRectF KLBlur::bounds() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    const QSizeF knob = selectionKnob() ? selectionKnob()->knobSize() : QSizeF(0, 0);
    return geom::inset(knobBounds(), -knob.width(), -knob.height());
}

bool KLBlur::rectHitsPath(const QRectF &rect) const
{
    return geom::intersects(rect, transformedPath().bounds());
}

bool KLBlur::pointHitsPath(const QPointF &point) const
{
    return transformedPath().containsPoint(point);
}

void KLBlur::updateDirtyRect()
{
    // Both overloads set the flag, so a full and a partial update count alike as a change.
    mDirty = true;
    KLDrawableObject::updateDirtyRect();
}

void KLBlur::updateDirtyRect(const QRectF &rect)
{
    mDirty = true;
    KLDrawableObject::updateDirtyRect(rect);
}

// --- Properties and XML ------------------------------------------------------------------------------

QStringList KLBlur::bindableKeyPaths() const
{
    return KLDrawableObject::bindableKeyPaths() + QStringList { QStringLiteral("blurType"), QStringLiteral("blurIntensity") };
}

const KLBindable::Property *KLBlur::propertyForKey(const QString &key) const
{
    // The two entries are shared by all blurs and live until the program ends, so handing out
    // their addresses is fine.
    static const Property type = property(&KLBlur::blurType, &KLBlur::setBlurType);
    static const Property intensity = property(&KLBlur::blurIntensity, &KLBlur::setBlurIntensity);
    if (key == u"blurType")
        return &type;
    if (key == u"blurIntensity")
        return &intensity;
    return KLDrawableObject::propertyForKey(key);
}

void KLBlur::fillBasicProperties(QVariantMap &properties) const
{
    KLDrawableObject::fillBasicProperties(properties);
    properties.insert(kBezierPathKey, QVariant::fromValue(mShapePath));
    properties.insert(kBlurIntensityKey, float(mBlurIntensity));
    properties.insert(kBlurTypeKey, mBlurType);
}

void KLBlur::addBasicProperties(const QVariantMap &properties)
{
    KLDrawableObject::addBasicProperties(properties);
    setPath(properties.value(kBezierPathKey).value<platform::BezierPath>());
    // The values go through the setters, so loading also registers undo steps and notifies
    // bindings.
    setBlurType(qint32(KLPropertyValues::integerNumber(properties.value(kBlurTypeKey))));
    setBlurIntensity(KLPropertyValues::floatNumber(properties.value(kBlurIntensityKey)));
}

void KLBlur::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writeBezierpathElement(mShapePath, property, writer);
    // The base class is given the property element rather than its parent, so its output joins the
    // attributes written below.
    KLDrawableObject::serializeWithObject(writer, property);
    writer.setStringAttribute(kBlurIntensityKey, platform::stringFromFloat(float(mBlurIntensity)), property);
    writer.setStringAttribute(kBlurTypeKey, QString::number(mBlurType), property);
}

void KLBlur::setAttributes(const platform::XmlAttributes &attributes)
{
    KLDrawableObject::setAttributes(attributes);
    setBlurIntensity(platform::floatValue(KLPropertyValues::text(attributes, kBlurIntensityKey)));
    setBlurType(qint32(platform::integerValue(KLPropertyValues::text(attributes, kBlurTypeKey))));
    // Repeated after the base class has read its attributes, so that rotation stays off whatever
    // they contain.
    setRotatebleWithKnobs(kNoRotation);
}
