/*
 * Describes the backdrop of a spotlight: a blur radius, a canvas colour and a state flag that can
 * be bound, undone and stored as XML. Its setters share one pattern: register the old value for
 * undo, store the new one, mark the area dirty, then notify observers by key. Those keys also
 * appear in bindableKeyPaths() and propertyForKey(), and the three places have to agree. Drawing
 * blends a blurred copy of the picture with the sharp one through a mask, using the radius alone
 * of the three values.
 */
#include "shared/annotations/KLSpotlightBackgroundObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCanvasPicture.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/BlurFilters.h"
#include "platform/graphics/CompositeFilters.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GeometryFilters.h"
#include "platform/graphics/GraphicsContext.h"

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLSpotlightBackgroundObject, "KLSpotlightBackgroundObject");

namespace {

// Writing and reading share these names, so changing one would keep documents already saved from
// giving back that value.
const QString kBackgroundColorElement = QStringLiteral("kBackgroundColor");
const QString kColorValueAttribute = QStringLiteral("ColorValue");
const QString kBlurIntensityElement = QStringLiteral("kBlurIntensity");
const QString kBlurRadiusAttribute = QStringLiteral("BlurRadius");
const QString kColorStateElement = QStringLiteral("kColorState");
const QString kStateAttribute = QStringLiteral("kState");

} // namespace

std::shared_ptr<KLSpotlightBackgroundObject>
KLSpotlightBackgroundObject::findIn(const QList<std::shared_ptr<KLDrawableObject>> &annotations)
{
    // The search starts at index 1, so the first annotation is never returned, even if it would
    // match. A list of one or none gives null, as do entries of other classes or with another tool
    // id.
    for (qsizetype i = 1; i < annotations.size(); ++i) {
        auto background = std::dynamic_pointer_cast<KLSpotlightBackgroundObject>(annotations.at(i));
        if (background && background->toolId() == kToolId)
            return background;
    }
    return nullptr;
}

QString KLSpotlightBackgroundObject::className() const
{
    return QStringLiteral("KLSpotlightBackgroundObject");
}

void KLSpotlightBackgroundObject::setPropertyValue(double radius)
{
    const double old = mPropertyValue;
    // Undo goes through the setter too, so it registers redo and notifies observers as any other
    // change does.
    registerUndo([this, old] { setPropertyValue(old); });
    mPropertyValue = radius;
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("propertyValue"));
}

void KLSpotlightBackgroundObject::setBackgroundState(bool state)
{
    const bool old = mBackgroundState;
    registerUndo([this, old] { setBackgroundState(old); });
    mBackgroundState = state;
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("backgroundState"));
}

void KLSpotlightBackgroundObject::setCanvasColor(const std::optional<platform::Color> &colour)
{
    // Setting the colour already in use adds no undo step, redraws nothing and notifies nobody; an
    // absent colour is ignored as well.
    if (!colour || colour == mCanvasColor)
        return;
    const std::optional<platform::Color> old = mCanvasColor;
    registerUndo([this, old] { setCanvasColor(old); });
    mCanvasColor = colour;
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("canvasColor"));
}

void KLSpotlightBackgroundObject::updateDirtyRect()
{
    // The effect is spread over the canvas, so the whole canvas is marked, not just the object's
    // own area. Without a document the base class decides.
    if (const std::shared_ptr<KLSpotlightDocument> owner = document())
        updateRect(owner->canvasRect());
    else
        KLCommonStyles::updateDirtyRect();
}

void KLSpotlightBackgroundObject::updateDirtyRect(const QRectF &rect)
{
    // The given rectangle is ignored while there is a document, for the same reason as above.
    if (const std::shared_ptr<KLSpotlightDocument> owner = document())
        updateRect(owner->canvasRect());
    else
        KLCommonStyles::updateDirtyRect(rect);
}

QRectF KLSpotlightBackgroundObject::bounds() const
{
    // The image is held weakly: this object does not keep it alive, and has zero bounds once it is
    // gone.
    const std::shared_ptr<KLDrawableObject> image = mImageObject.lock();
    return image ? image->bounds() : platform::geom::zeroRect();
}

void KLSpotlightBackgroundObject::drawBackgroundObject(const QImage &picture, const QRectF &rect,
                                                       const QImage &mask) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Limited to the part of `rect` that the picture really covers, which is also where the result
    // is drawn.
    const QRectF covered = platform::geom::intersection(KLCanvasPicture::extent(picture), rect);
    if (!context || picture.isNull() || platform::geom::isEmpty(covered))
        return;
    // The crop takes whole pixels, so the flipped area is rounded outwards: an x range of 10.3 to
    // 20.6 becomes 10 to 21.
    const QImage sharp = platform::filters::crop(picture, KLCanvasPicture::flipped(covered, picture).toAlignedRect());
    const QImage blurred = platform::filters::boxBlur(sharp, mPropertyValue);
    QImage placedMask = mask;
    // The mask is shifted to the offset of the cropped piece, so the two line up in the blend. It
    // is done on a local QImage, so the caller's mask keeps its own offset.
    placedMask.setOffset(sharp.offset());
    QImage blended = platform::filters::blendWithMask(sharp, blurred, placedMask);
    // The offset mattered only for the blend; the place on the canvas comes from `covered`.
    blended.setOffset(QPoint());
    // Saving and restoring keeps the blend mode and alpha set here from affecting whatever is
    // drawn next.
    context->saveGraphicsState();
    context->setBlendMode(platform::BlendMode::Normal);
    context->setAlpha(1.0);
    context->drawImage(blended, covered);
    context->restoreGraphicsState();
}

QStringList KLSpotlightBackgroundObject::bindableKeyPaths() const
{
    return { QStringLiteral("propertyValue"), QStringLiteral("canvasColor"), QStringLiteral("backgroundState") };
}

QStringList KLSpotlightBackgroundObject::bindableKeyPathsForObject(const KLBindable &) const
{
    return bindableKeyPaths();
}

const KLBindable::Property *KLSpotlightBackgroundObject::propertyForKey(const QString &key) const
{
    // Built on the first call and shared by all objects of the class, so the returned pointers
    // stay valid and belong to the class, not the caller.
    static const Property radius
        = property(&KLSpotlightBackgroundObject::propertyValue, &KLSpotlightBackgroundObject::setPropertyValue);
    static const Property state
        = property(&KLSpotlightBackgroundObject::backgroundState, &KLSpotlightBackgroundObject::setBackgroundState);
    static const Property colour
        = property(&KLSpotlightBackgroundObject::canvasColor, &KLSpotlightBackgroundObject::setCanvasColor);
    if (key == u"propertyValue")
        return &radius;
    if (key == u"backgroundState")
        return &state;
    if (key == u"canvasColor")
        return &colour;
    // Keys of the base class still resolve here, although bindableKeyPaths() lists only the three
    // above.
    return KLCommonStyles::propertyForKey(key);
}

void KLSpotlightBackgroundObject::serializeWithObject(const KLXmlWriter &writer,
                                                      const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    const auto child = [&](const QString &name, const QString &attribute, const QString &value) {
        const KLXmlWriter::Element made = writer.createElement(name);
        writer.setParentElement(made, property);
        writer.setStringAttribute(attribute, value, made);
    };
    // The element is written even without a colour, with an empty value.
    child(kBackgroundColorElement, kColorValueAttribute,
          mCanvasColor ? ColorStringConvertor::stringValue(*mCanvasColor) : QString());
    // The format keeps six decimals, so 12.5 is stored as 12.500000, and anything finer is lost on
    // saving.
    child(kBlurIntensityElement, kBlurRadiusAttribute, QString::asprintf("%f", mPropertyValue));
    child(kColorStateElement, kStateAttribute, mBackgroundState ? QStringLiteral("YES") : QStringLiteral("NO"));
    writeShadowProperty(property, writer);
}

void KLSpotlightBackgroundObject::parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                                                        const platform::XmlAttributes &attributes)
{
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    if (elementName == kAnnotationElement) {
        // An element without its end: the next annotation is the parent's.
        platform::XmlParserDelegate *parent = parserDelegate();
        // The delegate is handed back before the element is passed on, so that a delegate the
        // parent sets while handling it is not overwritten. With no parent, the element is
        // dropped.
        parser.setDelegate(parent);
        if (parent)
            parent->parserDidStartElement(parser, elementName, attributes);
    } else if (elementName == kBackgroundColorElement) {
        setCanvasColor(ColorStringConvertor::colorWithString(text(kColorValueAttribute)));
    } else if (elementName == kBlurIntensityElement) {
        setPropertyValue(platform::floatValue(text(kBlurRadiusAttribute)));
    } else if (elementName == kColorStateElement) {
        setBackgroundState(platform::boolValue(text(kStateAttribute)));
    }
}
