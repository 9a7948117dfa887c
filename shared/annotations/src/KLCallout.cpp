/*
 * Draws a callout whose outline is the union of a body and a tail, or a fixed picture whose path
 * is a plain rectangle. The tail is kept as the artwork supplies it; dragging changes just the
 * current tip, and tailTransform turns and stretches a copy of the tail to reach it. Changes to
 * the parts mark the union as stale, and unifiedPath rebuilds it on a later read. Loading must
 * take the artwork first, then restore the saved tip, then apply the styles, since taking artwork
 * replaces the tip.
 */
#include "shared/annotations/KLCallout.h"

#include "ShadowedArea.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCalloutFactory.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/geometry/BezierPathClipping.h"
#include "shared/geometry/BezierPathTransforms.h"
#include "shared/svg/CSVGImage.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLCallout, "KLCallout");

namespace geom = platform::geom;

namespace {

const QString kCalloutKey = QStringLiteral("kCalloutKey");
const QString kCalloutStyleKey = QStringLiteral("kCalloutStyleKey");
const QString kToggleForegroundKey = QStringLiteral("kToggleForegroundKey");
// Both are values of fillStyle(), which is saved as a number in property maps and XML, so
// renumbering them would change how stored documents look.
constexpr qint64 kGlossyFill = 3;
constexpr qint64 kGradientFill = 0;

// Turns XML colour text into the variant form of a property map, so that setAttributes can hand
// its values to loadProperties.
QVariant colourOfText(const QString &text)
{
    return KLPropertyValues::colourVariant(ColorStringConvertor::colorWithString(text));
}

// Fill styles of documents written before the element's version 2.
qint64 currentFillStyle(qint64 style)
{
    // The mapping must run once, and just on old numbers: old 1 becomes 0, the gradient, but a
    // second pass would turn that 0 into 2. Numbers outside 0 to 3 pass unchanged.
    switch (style) {
    case 0: return 2;
    case 1: return 0;
    case 2: return 3;
    case 3: return 4;
    default: return style;
    }
}

} // namespace

KLCallout::KLCallout()
{
    // Neither style object has a host yet; filler() and stroker() attach the shared styles when
    // drawing first asks for them.
    mStroker = std::make_unique<KLStroke>();
    mStroker->setLineJoinStyle(platform::LineJoinStyle::Round);
    mFiller = std::make_unique<KLFill>();
}

// Makes a picture callout, which has no movable tip. The picture may be null: the path then stays
// empty and drawInRect paints nothing.
KLCallout::KLCallout(std::shared_ptr<const CSVGImage> picture) : KLCallout()
{
    initWithLayer(nullptr, nullptr);
    mIsMutable = false;
    mImage = std::move(picture);
}

QString KLCallout::className() const
{
    return QStringLiteral("KLCallout");
}

// --- Artwork ----------------------------------------------------------------------------

void KLCallout::setCalloutType(qint32 type)
{
    // The first type stays; a type the artwork table lacks is refused.
    if (mCalloutType == -1 && type >= 0 && type < kTypeCount)
        mCalloutType = type;
}

void KLCallout::setTail(const platform::BezierPath &tail)
{
    mTail = tail;
    // Marking the union stale instead of computing it lets several parts be set in a row at the
    // cost of one union.
    mNeedReunification = true;
}

void KLCallout::setTailTip(const QPointF &tip)
{
    // The artwork tip and the current tip start out equal, so tailTransform finds equal angles and
    // a ratio of 1 and leaves the tail where it is. To bend the tail, change just the current tip.
    mTailTip = tip;
    setCurrentTailTip(tip);
    mNeedReunification = true;
}

// Replaces the shape but not the callout's type number, styles, text or size. The picture and the
// glossy body are shared with the source, not duplicated.
void KLCallout::takeArtworkOf(const KLCallout &artwork)
{
    mIsMutable = artwork.mIsMutable;
    mImage = artwork.mImage;
    setBody(artwork.body());
    mTail = artwork.mTail;
    mTailPivot = artwork.mTailPivot;
    mTailTip = artwork.mTailTip;
    setCurrentTailTip(artwork.currentTailTip());
    mGlossyBody = artwork.mGlossyBody;
    mNormalizationTransform = artwork.mNormalizationTransform;
    // The picture branch of unifiedPath builds its rectangle only while the path is empty, so the
    // old path has to be dropped here; the stale flag alone would leave it in use.
    mUnifiedPath = platform::BezierPath();
    mNeedReunification = true;
}

void KLCallout::takeArtworkOfType(qint32 type)
{
    // The factory returns an object for any number, an empty callout for an unknown one, so the
    // pointer can be dereferenced. The temporary lives until the copy is done.
    takeArtworkOf(*KLCalloutFactory::createCallout(type));
}

platform::AffineTransform KLCallout::tailTransform() const
{
    // Both tips are taken relative to the pivot, the one point that the transform leaves in place.
    const QPointF p = mTailPivot;
    const QPointF artworkTip = mTailTip - p;
    const QPointF currentTip = currentTailTip() - p;
    // Angles of the tips from the downward vertical through the pivot.
    const qreal artworkAngle = std::atan2(artworkTip.x(), -artworkTip.y());
    const qreal currentAngle = std::atan2(currentTip.x(), -currentTip.y());
    const qreal artworkLength = std::hypot(artworkTip.x(), artworkTip.y());
    // An artwork tip that lies on the pivot has length 0; the ratio is then 1, which avoids the
    // division and keeps the tail's length.
    const qreal ratio = artworkLength > 0.0 ? std::hypot(currentTip.x(), currentTip.y()) / artworkLength : 1.0;
    platform::AffineTransform transform;
    // The steps act on a point in reverse order: move the pivot to the origin, turn the artwork
    // tip onto the vertical, stretch along it, turn to the current angle, move back. Relative to
    // the pivot, an artwork tip (0, -10) and a current tip (20, 0) give angles 0 and 90 degrees
    // and a ratio of 2: (0, -10) stretches to (0, -20) and turns to (20, 0). The x scale of 1
    // keeps the tail's width.
    transform.translate(p.x(), p.y());
    transform.rotateByRadians(currentAngle);
    transform.scale(1.0, ratio);
    transform.rotateByRadians(-artworkAngle);
    transform.translate(-p.x(), -p.y());
    return transform;
}

platform::BezierPath KLCallout::unifiedPath() const
{
    if (!mIsMutable) {
        // The rectangle starts at the origin, has the picture's size and is built once; later
        // calls return the stored one.
        if (mUnifiedPath.isEmpty() && mImage)
            mUnifiedPath = platform::BezierPath::withRect(QRectF(QPointF(), mImage->size()));
        return mUnifiedPath;
    }
    // With an empty body the flag stays set, so the union is still made once a body arrives. Until
    // then the stored path is returned as it is.
    if (mNeedReunification && !body().isEmpty()) {
        mNeedReunification = false;
        if (mTail.isEmpty()) {
            mUnifiedPath = body();
        } else {
            // The transform is applied to a copy. Changing mTail itself would add a further turn
            // and stretch at each rebuild, as tailTransform measures from the untouched artwork
            // tip.
            platform::BezierPath tail = mTail;
            tail.transformUsingAffineTransform(tailTransform());
            mUnifiedPath = geometry::pathFromUnionWithPath(body(), tail);
        }
    }
    return mUnifiedPath;
}

// --- Geometry and knobs -------------------------------------------------------------------

QRectF KLCallout::bounds() const
{
    // A stroke width of 2 passes on a reach of 10.
    return boundsWithReach(5.0 * strokeWidth());
}

QRectF KLCallout::boundsWithoutSelection() const
{
    platform::BezierPath path = transformedPath();
    if (path.isEmpty())
        return {};
    // The join style is matched to the stroker's so that the measured corners reach as far as the
    // drawn ones. The path is a local copy, so this changes nothing in the object.
    path.setLineJoinStyle(mStroker->lineJoinStyle());
    const platform::BezierPath outline = geometry::strokedPathWithStrokeWidth(path, strokeWidth());
    return addExtraShadowSpaceOccupiedForBounds(geom::unionRect(outline.bounds(), path.bounds()));
}

qint64 KLCallout::hitTest(const QPointF &point) const
{
    return hitTestWithTip(point, mIsMutable);
}

qint64 KLCallout::knobAtCursorPoint(const QPointF &point) const
{
    // The tip knob is tested before the base class's knobs, so it wins where they overlap. Picture
    // callouts have no tip to grab.
    if (mIsMutable && tipKnobContains(point))
        return kTipKnob;
    return KLArtworkTextObject::knobAtCursorPoint(point);
}

void KLCallout::setTailTipUndoably(const QPointF &tip)
{
    const QPointF old = currentTailTip();
    // The undo step calls this same method with the old tip, which registers the opposite step in
    // turn and so provides redo.
    registerUndo([this, old] {
        setTailTipUndoably(old);
        updateDirtyRect();
    });
    setCurrentTailTip(tip);
    reunifyPath();
}

void KLCallout::moveControlPointPartCode(qint64, const QPointF &, const QPointF &to)
{
    // The area is marked dirty before the change and again after it, so that both the old and the
    // new place of the callout are repainted.
    updateDirtyRect();
    // The union has to be measured before the tip moves, because the scale below compares the
    // present size with this old extent.
    const QRectF oldUnion = unifiedPath().bounds();
    // The dragged point is mapped by normalizationTransform() into the coordinates in which the
    // tip is kept.
    setTailTipUndoably(normalizationTransform().transformPoint(to));
    const QSizeF old = size();
    const QRectF newUnion = unifiedPath().bounds();
    const QPointF middle = newUnion.center();
    // The scale from artwork to canvas stays; an extent of no size keeps 1.
    const qreal sx = oldUnion.width() != 0.0 ? old.width() / oldUnion.width() : 1.0;
    const qreal sy = oldUnion.height() != 0.0 ? old.height() / oldUnion.height() : 1.0;
    // This maps the new union to the canvas about its middle: scale first, then rotate by the
    // object's angle.
    platform::AffineTransform placement;
    placement.translate(middle.x(), middle.y());
    placement.rotateByDegrees(angle());
    placement.scale(sx, sy);
    placement.translate(-middle.x(), -middle.y());
    // Shifts the centre so that the mapped tip lands on the cursor. With middle (50, 50), no
    // rotation, scale 2 and tip (50, 0), the tip maps to (50, -50); for a target of (300, 100) the
    // location becomes (300, 200), and the tip lies 100 below it, on the target.
    moveToLocation(middle - placement.transformPoint(currentTailTip()) + to);
    // The size follows the union at the unchanged scale: a width of 200 over an old union of 100
    // gives 2, so a union grown to 130 makes the callout 260 wide.
    setSize(QSizeF(sx * newUnion.width(), sy * newUnion.height()));
    updateDirtyRect();
}

bool KLCallout::resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &anchorPoint, qint64 anchorCode)
{
    if (isLocked())
        return false;
    // Width and font size are read before the base class resizes, since the font scaling
    // afterwards needs the values from before the change.
    const qreal oldWidth = size().width();
    const qreal oldFontSize = fontSize();
    const bool resized = KLArtworkTextObject::resizeFromPoint(from, to, anchorPoint, anchorCode);
    scaleFontAfterResize(oldFontSize, oldWidth, anchorCode);
    return resized;
}

// --- Drawing ------------------------------------------------------------------------------

KLFill &KLCallout::filler()
{
    // The host is attached on first use, as the constructor leaves it unset. Code in this class
    // should therefore reach the style through this accessor and not through mFiller.
    if (!mFiller->host())
        mFiller->setHost(sharedStyles());
    return *mFiller;
}

KLStroke &KLCallout::stroker()
{
    if (!mStroker->styles())
        mStroker->setHost(sharedStyles());
    return *mStroker;
}

void KLCallout::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    if (!mIsMutable) {
        // A picture is painted alone, without fill, stroke, shadow or text, so this branch
        // restores the state itself and leaves.
        context->concat(artworkAbsTransform());
        if (mImage)
            mImage->drawInRect(unifiedPath().bounds());
        context->restoreGraphicsState();
        return;
    }
    const platform::BezierPath path = transformedPath();
    if (shadowCheck()) {
        // The shadow is set up before the transparency layer begins, so fill, stroke and text cast
        // one shadow together. Without the layer each of them would cast its own onto the parts
        // below.
        drawShadowToPath(path);
        context->clipToRect(bounds());
        // The layer needs to cover only what the callout and its shadow paint.
        const std::optional<platform::Shadow> shadow = context->shadow();
        // Half of the stroke lies outside the path, and 1 is added as a margin: a width of 6 gives
        // 4, and no stroke gives 1.
        const qreal stroke = strokeCheck() ? strokeWidth() / 2.0 + 1.0 : 1.0;
        // The narrower clip is left out when there is no shadow or when the transform collapses
        // the plane and has no inverse.
        if (shadow && context->transform().determinant() != 0.0)
            context->clipToRect(shadowedArea(geom::inset(path.bounds(), -stroke, -stroke), *shadow,
                                             context->transform()));
        context->beginTransparencyLayer();
    }
    filler().drawPath(path);
    if (fillStyle() == kGlossyFill && mGlossyBody) {
        context->saveGraphicsState();
        // The alpha is set outside the layer and so applies to the finished glossy picture as a
        // whole, not to each of its overlapping shapes.
        context->setAlpha(fillColor() ? fillColor()->alpha : 1.0);
        context->beginTransparencyLayer();
        // The last matrix added acts first: the picture goes from its own artwork coordinates to
        // the normalised ones, and from there to the canvas.
        context->concat(transform());
        context->concat(mNormalizationTransform);
        mGlossyBody->draw();
        context->endTransparencyLayer();
        context->restoreGraphicsState();
    }
    if (strokeCheck())
        stroker().drawPath(path);
    if (!text().isEmpty())
        drawText();
    // This test must match the one that opened the layer, as an unpaired begin or end would upset
    // the context's state.
    if (shadowCheck())
        context->endTransparencyLayer();
    context->restoreGraphicsState();
}

void KLCallout::drawSelectedState()
{
    KLArtworkTextObject::drawSelectedState();
    if (mIsMutable)
        drawControlPoint(kTipKnob);
}

void KLCallout::drawContentForHitBitmap() const
{
    drawHitOutline(transformedPath(), true, strokeWidth() + 2.0);
}

// --- Text ---------------------------------------------------------------------------------

void KLCallout::textBoxFrameDidChange(const QRectF &frame)
{
    updateDirtyRect();
    const QSizeF old = size();
    // Negative extents are kept negative, so a callout whose size has a minus sign does not flip
    // when its text box changes.
    const QSizeF grown(old.width() < 0 ? -frame.width() : frame.width(),
                       old.height() < 0 ? -frame.height() : frame.height());
    // Moves the centre by half the growth so that the top left corner stays put. From 100 by 40 to
    // 120 by 60 the shift is (10, -10): the left edge is 50 before and 60 after from a centre that
    // moved by 10, and the top works out likewise.
    moveToLocation(location()
                   + QPointF((grown.width() - old.width()) / 2.0, -(grown.height() - old.height()) / 2.0));
    setSize(grown);
    updateDirtyRect();
}

// --- Properties and XML ---------------------------------------------------------------------

void KLCallout::loadProperties(const QVariantMap &properties)
{
    using namespace KLPropertyValues;
    // Has an effect only while no type is set, so loading properties into a callout that has a
    // type does not change it.
    setCalloutType(qint32(integerNumber(properties.value(kCalloutKey))));
    const qint64 fill = integerNumber(properties.value(kFillStyleKey));
    setFillStyle(fill);
    setStyle(integerNumber(properties.value(kStyleKey)));
    // The fill style decides which colours are read: one for solid and glossy, two and a stop
    // value for the gradient. For other styles the present colours are left alone.
    if (fill == KLFill::kSolidFill || fill == kGlossyFill) {
        setFillColor(colour(properties.value(kSolidColorKey)));
    } else if (fill == kGradientFill) {
        setStartColor(colour(properties.value(kFirstColorKey)));
        setEndColor(colour(properties.value(kSecondColorKey)));
        setColorStopValue(number(properties.value(kColorMixtureRatioKey)));
    }
    setStrokeCheck(integerNumber(properties.value(kStrokeKey)) == 1);
    setStrokeColor(colour(properties.value(kStrokeColorKey)));
    setStrokeWidth(number(properties.value(kStrokeWidthKey)));
    setStrokeStyle(integerNumber(properties.value(kStrokeStyleKey)));
    setShadowCheck(boolean(properties.value(kShadowKey)));
}

// Text attributes are loaded here and not in loadProperties, because setAttributes reads them from
// the XML itself and then needs just the rest.
void KLCallout::setProperties(const QVariantMap &properties)
{
    loadProperties(properties);
    textAttributes().setProperties(properties);
}

void KLCallout::fillBasicProperties(QVariantMap &properties) const
{
    fillShadowProperties(properties);
    fillDimensionProperties(properties);
    properties.insert(kCalloutKey, mCalloutType);
    properties.insert(kFillStyleKey, fillStyle());
    properties.insert(kStyleKey, style());
    properties.insert(kSolidColorKey, KLPropertyValues::colourVariant(fillColor()));
    properties.insert(kFirstColorKey, KLPropertyValues::colourVariant(startColor()));
    properties.insert(kSecondColorKey, KLPropertyValues::colourVariant(endColor()));
    properties.insert(kColorMixtureRatioKey, float(colorStopValue()));
    properties.insert(kStrokeKey, strokeCheck());
    properties.insert(kStrokeColorKey, KLPropertyValues::colourVariant(strokeColor()));
    properties.insert(kStrokeWidthKey, float(strokeWidth()));
    properties.insert(kStrokeStyleKey, strokeStyle());
    properties.insert(kShadowKey, shadowCheck());
    properties.insert(kCalloutTailLocationKey, geom::stringFromPoint(currentTailTip()));
    // Empty text is left out; addBasicProperties then reads an absent key, which gives an empty
    // string again.
    if (!text().isEmpty())
        properties.insert(kTextElement, text());
    properties.insert(textAttributes().properties());
}

void KLCallout::addBasicProperties(const QVariantMap &properties)
{
    // The artwork comes first because it overwrites the current tip with its own; the saved tip is
    // put back next, and the path is united again with it.
    takeArtworkOfType(qint32(KLPropertyValues::integerNumber(properties.value(kCalloutKey))));
    setCurrentTailTip(geom::pointFromString(properties.value(kCalloutTailLocationKey).toString()));
    reunifyPath();
    setProperties(properties);
    setText(properties.value(kTextElement).toString());
    KLArtworkTextObject::addBasicProperties(properties);
}

const KLBindable::Property *KLCallout::propertyForKey(const QString &key) const
{
    // The table is static, so the pointer returned into it stays valid after the call. Keys it
    // lacks are passed to the base class.
    static const PropertyTable table {
        { QStringLiteral("calloutType"), property(&KLCallout::calloutType, &KLCallout::setCalloutType) },
    };
    const auto found = table.constFind(key);
    return found != table.cend() ? &*found : KLArtworkTextObject::propertyForKey(key);
}

QStringList KLCallout::bindableKeyPaths() const
{
    return KLArtworkTextObject::bindableKeyPaths()
        + QStringList { QStringLiteral("calloutType"), QStringLiteral("fillStyle"), QStringLiteral("style"),
                        QStringLiteral("fillColor"), QStringLiteral("startColor"), QStringLiteral("endColor"),
                        QStringLiteral("colorStopValue"), QStringLiteral("strokeCheck"), QStringLiteral("strokeWidth"),
                        QStringLiteral("strokeColor"), QStringLiteral("strokeStyle"), QStringLiteral("shadowCheck") }
    + KLTextAttributes::bindableKeyPathsOfOwner();
}

void KLCallout::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    KLArtworkTextObject::serializeWithObject(writer, property);
    // The attribute names can mislead: kCalloutStyleKey carries fillStyle() and
    // kToggleForegroundKey carries style(). setAttributes reads them back with the same meaning.
    const auto set = [&](const QString &name, const QString &value) { writer.setStringAttribute(name, value, property); };
    set(kCalloutKey, QString::number(mCalloutType));
    set(kCalloutStyleKey, QString::number(fillStyle()));
    if (!text().isEmpty())
        writeTextData(storedText(), property, writer);
    textAttributes().serializeWithObject(writer, property);
    set(kCalloutTailLocationKey, geom::stringFromPoint(currentTailTip()));
    set(kToggleForegroundKey, QString::number(style()));
    set(kCommonStyleFillColor, KLPropertyValues::colourText(fillColor()));
    set(kCommonStyleStartlColor, KLPropertyValues::colourText(startColor()));
    set(kCommonStyleEndColor, KLPropertyValues::colourText(endColor()));
    set(kCommonStyleColorStop, platform::stringFromFloat(float(colorStopValue())));
    set(kCommonStyleStroke, KLPropertyValues::flagText(strokeCheck()));
    set(kStrokeColorKey, KLPropertyValues::colourText(strokeColor()));
    set(kCommonStyleWidth, platform::stringFromFloat(float(strokeWidth())));
    set(kStrokeStyleKey, QString::number(strokeStyle()));
    set(kCommonStyleIsShadowSet, KLPropertyValues::flagText(shadowCheck()));
    writeShadowProperty(property, writer);
}

void KLCallout::setAttributes(const platform::XmlAttributes &attributes)
{
    KLArtworkTextObject::setAttributes(attributes);
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    qint64 fill = platform::integerValue(text(kCalloutStyleKey));
    // Read as a decimal number and cut towards zero, so a text of "2.7" gives 2.
    qint64 strokeStyle = qint64(std::trunc(platform::doubleValue(text(kStrokeStyleKey))));
    qint64 toggle = platform::integerValue(text(kToggleForegroundKey));
    // For version 1.0 the stroke style and the toggle in the element are ignored in favour of
    // fixed values, and the fill number is converted before it reaches loadProperties.
    if (xmlVersionNumber() == u"1.0") {
        strokeStyle = 0;
        toggle = 1;
        fill = currentFillStyle(fill);
    }
    textAttributes().loadAttributes(attributes);
    const qint64 type = platform::integerValue(text(kCalloutKey));
    // Collecting the attributes in a map sends XML through the same loadProperties as saved
    // properties, including its choice of colours by fill style.
    const QVariantMap properties { { kCalloutKey, type }, { kFillStyleKey, fill }, { kStyleKey, toggle }, { kStrokeStyleKey, strokeStyle }, { kSolidColorKey, colourOfText(text(kCommonStyleFillColor)) }, { kFirstColorKey, colourOfText(text(kCommonStyleStartlColor)) }, { kSecondColorKey, colourOfText(text(kCommonStyleEndColor)) }, { kStrokeColorKey, colourOfText(text(kStrokeColorKey)) }, { kColorMixtureRatioKey, platform::doubleValue(text(kCommonStyleColorStop)) }, { kStrokeKey, platform::integerValue(text(kCommonStyleStroke)) }, { kStrokeWidthKey, platform::doubleValue(text(kCommonStyleWidth)) }, { kShadowKey, platform::boolValue(text(kCommonStyleIsShadowSet)) } };
    // A type outside the table leaves the artwork as it is. The tip is read after this step, since
    // new artwork would replace it.
    if (type >= 0 && type < kTypeCount)
        takeArtworkOfType(qint32(type));
    setCurrentTailTip(geom::pointFromString(text(kCalloutTailLocationKey)));
    reunifyPath();
    loadProperties(properties);
}
