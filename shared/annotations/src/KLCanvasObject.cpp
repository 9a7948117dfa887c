/*
 * Represents the drawing's background area: a coloured rectangle that can be resized by its own
 * corner and side knobs. Its geometry is kept as centre, size and angle, and the rectangle is
 * derived from these on request. Bounds updates and knob resizes end by posting a size
 * notification, so that the document can follow. Colour changes share one routine that handles
 * undo, repainting and observers.
 */
#include "shared/annotations/KLCanvasObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCropKnob.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/documents/QuartzUtils.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>
#include <numbers>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLCanvasObject, "KLCanvasObject");

namespace geom = platform::geom;

namespace {

const QString kBgColorAttribute = QStringLiteral("BgColor");
const QString kCheckerImage = QStringLiteral("Checker.png");

enum KnobImage { LeftTop,
                 RightTop,
                 LeftBottom,
                 RightBottom,
                 CentreVertical,
                 CentreHorizontal };

// The names are indexed by KnobImage, so both lists must keep the same order.
const char *const kKnobImageNames[] = { "Canvas_Corners_LeftTop", "Canvas_Corners_RightTop",
                                        "Canvas_Corners_LeftBottom", "Canvas_Corners_RightBottom", "Canvas_Corners_center_vert",
                                        "Canvas_Corners_center_hor" };

std::optional<KnobImage> knobImageForPartCode(qint64 partCode)
{
    // Part codes are single bits. The pairs 2 and 32, and 8 and 128, share a picture, and any
    // other value, such as 0 or a sum of codes, has none.
    switch (partCode) {
    case 1:
        return LeftBottom;
    case 2:
    case 32:
        return CentreHorizontal;
    case 4:
        return RightBottom;
    case 8:
    case 128:
        return CentreVertical;
    case 16:
        return LeftTop;
    case 64:
        return RightTop;
    default:
        return std::nullopt;
    }
}

// What the canvas shows where the "Checker" picture is missing.
platform::Pattern checkerPattern()
{
    const platform::Pattern pattern = GetCGPatternNamed(kCheckerImage);
    if (!pattern.isNull())
        return pattern;
    return platform::Pattern::checkerboard(Qt::white, QColor(204, 204, 204), 8.0);
}

} // namespace

KLCanvasObject::KLCanvasObject()
{
    loadKnobs();
}

std::shared_ptr<KLCanvasObject> KLCanvasObject::withRect(const QRectF &rect)
{
    auto canvas = std::make_shared<KLCanvasObject>();
    // The path is given the rectangle as well as the stored geometry, because bounds() reports a
    // zero rectangle while the path is empty.
    canvas->mShapePath.appendRect(rect);
    canvas->initializeShapeWithRect(rect);
    return canvas;
}

QString KLCanvasObject::className() const
{
    return QStringLiteral("KLCanvasObject");
}

void KLCanvasObject::loadKnobs()
{
    // The loop runs over mKnobImages, so that array must not be longer than the list of names.
    for (int i = 0; i < int(mKnobImages.size()); ++i)
        mKnobImages[i] = KLKnob::imageNamed(QString::fromLatin1(kKnobImageNames[i]));
    // The knob is created at 12 by 12 and then set to knobSize(). Ownership passes to the object
    // in replaceSelectionKnob, so knob must not be used after that.
    std::unique_ptr<KLCropKnob> knob = KLCropKnob::cropKnobWithImage(QStringLiteral("SelKnob"), { 12.0, 12.0 });
    knob->setSize(knobSize());
    knob->setZoomFactor(1.0);
    replaceSelectionKnob(std::move(knob));
}

void KLCanvasObject::initializeShapeWithRect(const QRectF &rect)
{
    storeGeometry(geom::center(rect), rect.size(), 0.0);
    loadKnobs();
}

// --- Rectangle -------------------------------------------------------------------------

void KLCanvasObject::setCanvasRect(const QRectF &rect)
{
    // The location is the centre of the rectangle, not its corner.
    moveToLocation(geom::center(rect));
    setSize(rect.size());
}

QPointF KLCanvasObject::getCanvasOrigin() const
{
    // Origins are rounded down to whole numbers while the size is not rounded: a centre of (50.5,
    // 40) with a size of 100 by 80 gives (0.5, 0), which becomes (0, 0).
    return { std::floor(location().x() - size().width() / 2), std::floor(location().y() - size().height() / 2) };
}

QRectF KLCanvasObject::getCanvasRect() const
{
    return { getCanvasOrigin(), size() };
}

void KLCanvasObject::updateCanvasBounds(const QRectF &rect)
{
    // The old rectangle is taken before anything changes. The undo step calls this method again,
    // which registers the way forward and posts the size notification too.
    const QRectF previous = getCanvasRect();
    registerUndo([this, previous] { updateCanvasBounds(previous); });
    changeInvalidating([&] {
        // The angle is passed on unchanged, and the path is reshaped after the geometry is stored,
        // both within one invalidating change.
        storeGeometry(geom::center(rect), rect.size(), angle());
        reshapePath();
    });
    postSizeChange({ { kDocumentUpdateSizeMethodKey, QVariant(qulonglong(1)) } });
}

void KLCanvasObject::postSizeChange(const QVariantMap &userInfo) const
{
    // The sender is posted as a pointer to the KLDrawableObject base, so an observer that compares
    // senders has to compare that base pointer.
    platform::NotificationCenter::defaultCenter().post(
        kDocumentUpdateSizeNotification, static_cast<const KLDrawableObject *>(this), userInfo);
}

bool KLCanvasObject::resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint,
                                     qint64 anchorCode)
{
    const QPointF oldLocation = location();
    const QSizeF oldSize = size();
    bool resized = KLCommonStyles::resizeFromPoint(from, to, anchorPoint, anchorCode);
    // An extent of 1 or less, including a negative one from dragging past the opposite side,
    // undoes the resize: 100 by 0.8 returns to the old location and size and reports false. The
    // notification is posted in both cases.
    if (size().width() <= 1.0 || size().height() <= 1.0) {
        moveToLocation(oldLocation);
        setSize(oldSize);
        resized = false;
    }
    postSizeChange({});
    return resized;
}

// --- Colour -------------------------------------------------------------------------------

void KLCanvasObject::setCanvasColor(const std::optional<platform::Color> &colour)
{
    changeCanvasColour(colour, &KLCanvasObject::setCanvasColor);
}

void KLCanvasObject::changeColor(const std::optional<platform::Color> &colour)
{
    changeCanvasColour(colour, &KLCanvasObject::changeColor);
}

void KLCanvasObject::changeCanvasColour(const std::optional<platform::Color> &colour,
                                        void (KLCanvasObject::*undoneBy)(const std::optional<platform::Color> &))
{
    // An equal colour returns early, so it leaves no undo step and triggers no repaint.
    if (colour == mCanvasColor)
        return;
    const std::optional<platform::Color> old = mCanvasColor;
    // The setter that was called is passed in as undoneBy, so undo goes back through that same
    // setter and registers its redo there.
    registerUndo([this, old, undoneBy] { (this->*undoneBy)(old); });
    mCanvasColor = colour;
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("canvasColor"));
}

QStringList KLCanvasObject::bindableKeyPaths() const
{
    return KLCommonStyles::bindableKeyPaths() + QStringList { QStringLiteral("canvasColor") };
}

const KLBindable::Property *KLCanvasObject::propertyForKey(const QString &key) const
{
    static const Property canvasColor = property(&KLCanvasObject::canvasColor, &KLCanvasObject::setCanvasColor);
    return key == u"canvasColor" ? &canvasColor : KLCommonStyles::propertyForKey(key);
}

// --- Drawing and hit testing ------------------------------------------------------------------

void KLCanvasObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Without a canvas colour nothing is painted, and whatever was drawn beneath stays visible.
    if (!context || !mCanvasColor)
        return;
    context->beginTransparencyLayer();
    context->setFillColor(mCanvasColor->toQColor());
    context->fillRect(getCanvasRect());
    context->endTransparencyLayer();
}

void KLCanvasObject::drawCheckerBoardInRect(const QRectF &rect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->beginTransparencyLayer();
    context->setFillPattern(checkerPattern());
    context->fillRect(rect);
    context->endTransparencyLayer();
}

void KLCanvasObject::drawKnob(qint64 partCode)
{
    KLKnob *knob = selectionKnob();
    const std::optional<KnobImage> image = knobImageForPartCode(partCode);
    // A missing selection knob or a part code without a picture draws nothing.
    if (!knob || !image)
        return;
    // angle() is in degrees and the knob is given radians: 90 becomes about 1.571.
    knob->drawKnobWithType(knobTypeForPartCode(partCode), knobPoint(partCode), angle() * std::numbers::pi / 180.0,
                           mKnobImages[*image]);
}

QImage KLCanvasObject::knobImage() const
{
    return isLocked() ? KLCommonStyles::knobImage() : mKnobImages[LeftTop];
}

QCursor KLCanvasObject::cursorAtPoint(const QPointF &point) const
{
    return cursorForKnob(knobAtPoint(point));
}

qint64 KLCanvasObject::hitTest(const QPointF &point) const
{
    const qint64 hit = KLCommonStyles::hitTest(point);
    // Hits on the body get a code of their own, so callers can tell the canvas from another
    // object; knob hits and misses pass unchanged.
    return hit == kHitBody ? kHitCanvasBody : hit;
}

bool KLCanvasObject::pointHitsPath(const QPointF &point) const
{
    return transformedPath().containsPoint(point);
}

QRectF KLCanvasObject::bounds() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    const QSizeF knob = selectionKnob() ? selectionKnob()->knobSize() : QSizeF(0, 0);
    // The area grows by a whole knob on each side, so 12 by 12 knobs make it 24 wider and 24
    // higher than knobBounds().
    return geom::inset(knobBounds(), -knob.width(), -knob.height());
}

void KLCanvasObject::updateDirtyRect(const QRectF &rect)
{
    KLCommonStyles::updateDirtyRect(rect);
    // The linked layer is marked as well, so that it is repainted together with the canvas.
    updateLinkedLayerDirtyRect(rect);
}

// --- XML -------------------------------------------------------------------------------------

void KLCanvasObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writer.setStringAttribute(kBgColorAttribute,
                              mCanvasColor ? ColorStringConvertor::stringValue(*mCanvasColor) : QString(), property);
    // Colour and path go on the new property element, and the base class then writes into that
    // element too, not into the one passed in.
    writeBezierpathElement(mShapePath, property, writer);
    KLCommonStyles::serializeWithObject(writer, property);
}

void KLCanvasObject::setAttributes(const platform::XmlAttributes &attributes)
{
    KLCommonStyles::setAttributes(attributes);
    // Colour is set through changeColor, so a loaded colour that differs from the present one also
    // registers an undo step and notifies observers.
    changeColor(ColorStringConvertor::colorWithString(KLPropertyValues::text(attributes, kBgColorAttribute)));
    // Set after the base class has read its attributes, so that the canvas ends up without
    // rotation by knobs.
    setRotatebleWithKnobs(kNoRotation);
}
