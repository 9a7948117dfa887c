/*
 * Represents a drawable shape as an outline path, placed by the location, size and angle of its
 * base class and painted by a KLStyle. Drawing, hit testing and bounds start from
 * transformedPath() or the base's knob geometry, while setPath() swaps the outline and drops its
 * measured box. Styles arrive from a property map or from XML attributes; both fill a ShapeStyle,
 * which loadStyle() applies. Rounded rectangles also have a corner radius, which a knob on one
 * edge changes by dragging.
 */
#include "shared/annotations/KLShapeObject.h"

#include "KnobImages.h"

#include "Angles.h"
#include "ShadowedArea.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/geometry/BezierPathShapes.h"
#include "shared/geometry/BezierPathTransforms.h"
#include "shared/geometry/GeometryFunctions.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

PLATFORM_REGISTER_CLASS(KLDrawableObject, KLShapeObject, "KLShapeObject");

namespace geom = platform::geom;

namespace {

// The shape type for which the corner knob is drawn and hit, and the radius is stored.
constexpr qint64 kRoundedRectangle = 1;

// The shapes of a document mostly share one radius, and a path is shared
// data: the last outline made on the thread is handed out again.
platform::BezierPath roundedUnitRect(qreal radius)
{
    // One entry per thread, so no lock is needed. The radius is compared by its bits, which lets a
    // NaN match itself and keeps 0.0 and -0.0 apart.
    thread_local std::optional<std::pair<quint64, platform::BezierPath>> last;
    const auto bits = std::bit_cast<quint64>(radius);
    if (!last || last->first != bits)
        last.emplace(bits, geometry::bezierPathWithRoundedRect(KLDrawableObject::unitRectAtOrigin(), radius));
    return last->second;
}

} // namespace

KLShapeObject::KLShapeObject()
{
    initializeStyles();
}

// Fills the object passed in as blank, which may be of a derived class, or a new one if it is
// null. Initializing replaces the style, so a style set on the blank beforehand is lost; set it on
// the returned shape instead.
KLShapeObject::Blank KLShapeObject::shapeInRect(const QRectF &rect, platform::BezierPath outline, Blank blank)
{
    Blank shape = blank ? std::move(blank) : std::make_shared<KLShapeObject>();
    shape->setPath(outline);
    shape->initializeShapeWithRect(rect);
    return shape;
}

KLShapeObject::Blank KLShapeObject::withRect(const QRectF &rect, Blank blank)
{
    return shapeInRect(rect, platform::BezierPath::withRect(rect), std::move(blank));
}

KLShapeObject::Blank KLShapeObject::withOvalInRect(const QRectF &rect, Blank blank)
{
    return shapeInRect(rect, platform::BezierPath::withOvalInRect(rect), std::move(blank));
}

KLShapeObject::Blank KLShapeObject::withRoundedRect(const QRectF &rect, Blank blank)
{
    return shapeInRect(rect, geometry::bezierPathWithRoundedRectInRect(rect), std::move(blank));
}

KLShapeObject::Blank KLShapeObject::withRoundCorneredRect(const QRectF &rect, Blank blank)
{
    constexpr qreal kStartRadius = 0.05;
    Blank shape = shapeInRect(rect, geometry::bezierPathWithRoundedRect(rect, kStartRadius), std::move(blank));
    // Written directly: setCornerRadius() would register an undo step for a shape just being made
    // and replace the outline built from the rectangle.
    shape->mCornerRadius = kStartRadius;
    shape->makeControlKnob();
    return shape;
}

KLShapeObject::Blank KLShapeObject::withDiamond(const QRectF &rect, Blank blank)
{
    return shapeInRect(rect, geometry::bezierPathWithDiamondInRect(rect), std::move(blank));
}

KLShapeObject::Blank KLShapeObject::withParallelogram(const QRectF &rect, Blank blank)
{
    return shapeInRect(rect, geometry::bezierPathWithParallelogramInRect(rect), std::move(blank));
}

KLShapeObject::Blank KLShapeObject::withStarInRect(const QRectF &rect, Blank blank)
{
    return shapeInRect(rect, geometry::bezierPathWithStarInRect(rect), std::move(blank));
}

KLShapeObject::Blank KLShapeObject::withPolygonInRect(int sides, const QRectF &rect, Blank blank)
{
    return shapeInRect(rect, geometry::bezierPathWithPolygonInRect(rect, sides), std::move(blank));
}

QString KLShapeObject::className() const
{
    return QStringLiteral("KLShapeObject");
}

void KLShapeObject::initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                  std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    // The base gets its layers first; then the styles start afresh. Properties have to be loaded
    // after this call, or the new KLStyle discards them.
    KLCommonStyles::initWithLayer(std::move(layer), std::move(selectionLayer));
    initializeStyles();
}

void KLShapeObject::initializeStyles()
{
    mPhaseValue = 0.0;
    mFillImage = QImage();
    // Destroys the previous style, so pointers into it must not be kept across this call.
    mDrawStyle = std::make_unique<KLStyle>();
    mShouldFillComposite = false;
}

void KLShapeObject::initializeShapeWithRect(const QRectF &rect)
{
    // The location is the centre of the shape, not a corner; the knob track and the rotations
    // count on that.
    storeGeometry(geom::center(rect), rect.size(), 0.0);
    initializeStyles();
}

void KLShapeObject::makeControlKnob()
{
    // Until this has run, the corner knob is neither drawn nor hit, whatever the shape type. The
    // new knob takes the current zoom at once; later changes reach it through setZoomFactor().
    mControlKnob = KLKnob::knobWithImage(kControlKnobImage, { 12.0, 12.0 });
    mControlKnob->setZoomFactor(zoomFactor());
}

// --- Path and geometry ------------------------------------------------------------------

void KLShapeObject::setPath(const platform::BezierPath &path)
{
    mShapePath = path;
    // The box belongs to the old outline. Assigning mShapePath without this reset would leave
    // bezierPathBounds(), and with it the corner knob, at the old place.
    mShapePathBounds.reset();
}

QRectF KLShapeObject::bezierPathBounds() const
{
    // Measured on first use and kept until the next setPath(), as the knob code asks for it
    // repeatedly.
    if (!mShapePathBounds)
        mShapePathBounds = mShapePath.bounds();
    return *mShapePathBounds;
}

void KLShapeObject::setAsCanonicalPath(const platform::BezierPath &path)
{
    // Location, size and angle are taken from the box of the path as given; only then is a copy
    // brought into canonical form and stored. Measuring after the transform would lose the
    // original place and size.
    const QRectF box = path.bounds();
    moveToLocation(geom::center(box));
    setSize(box.size());
    rotateByAngle(0.0);
    platform::BezierPath canonical = path;
    canonical.transformUsingAffineTransform(geometry::cannonicalTransformForPath(&path));
    setPath(canonical);
    updateDirtyRect();
}

void KLShapeObject::setShapeType(qint64 shapeType)
{
    // Tells observers of the change, but leaves the outline as it is: a new type does not bring a
    // new path.
    mShapeType = shapeType;
    didChangeValueForKey(QStringLiteral("shapeType"));
}

void KLShapeObject::setCornerRadius(qreal radius)
{
    const qreal old = mCornerRadius;
    // Undo runs this same setter with the old radius, which in turn registers the way back for
    // redo. The old value has to be captured before the change.
    registerUndo([this, old] { setCornerRadius(old); });
    changeInvalidating([&] {
        mCornerRadius = radius;
        // The radius applies to the unit rectangle, so it is relative to the shape and the knob
        // keeps it between 0 and 0.5. The previous outline is replaced entirely.
        setPath(roundedUnitRect(radius));
    });
}

QRectF KLShapeObject::boundsWithoutSelection() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    // Starts from the placed outline, adds the room the style needs and then that of the shadow;
    // knobs are left out, unlike in bounds().
    return addExtraShadowSpaceOccupiedForBounds(mDrawStyle->addExtraSpaceOccupiedForPath(transformedPath()));
}

QRectF KLShapeObject::bounds() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    const QSizeF styleSpace = mDrawStyle->extraSpaceNeeded();
    const QSizeF knob = selectionKnob() ? selectionKnob()->knobSize() : QSizeF(0, 0);
    // Style and knob overlap around the same edge, so the larger of the two is enough, not their
    // sum. A style space of 6 and a knob of 12 grow the box by 12 on each side.
    const qreal dx = std::max(styleSpace.width(), knob.width());
    const qreal dy = std::max(styleSpace.height(), knob.height());
    return geom::inset(knobBounds(), -dx, -dy);
}

void KLShapeObject::setZoomFactor(qreal zoomFactor)
{
    KLCommonStyles::setZoomFactor(zoomFactor);
    if (mControlKnob)
        mControlKnob->setZoomFactor(zoomFactor);
}

// --- Drawing ---------------------------------------------------------------------------------

void KLShapeObject::drawNormally(const platform::BezierPath &path, const std::function<void()> &drawStyle)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    // Clip and shadow set below end with the matching restore, so they do not reach whatever is
    // drawn next. Both ways out of this method have to restore.
    context->saveGraphicsState();
    // Has to come before the context is asked for its shadow, as the choice below depends on the
    // answer.
    drawShadowToPath(path);
    context->clipToRect(bounds());
    // The layer lets the fill and the stroke cast one shadow. Without a
    // shadow, at full opacity and in the normal blend mode, painting them
    // straight gives the same pixels (painting over is associative).
    const std::optional<platform::Shadow> shadow = context->shadow();
    if (!shadow && context->alpha() == 1.0 && context->blendMode() == platform::BlendMode::Normal) {
        drawStyle();
        context->restoreGraphicsState();
        return;
    }
    // The layer needs to cover only what the shape and its shadow paint.
    if (shadow && context->transform().determinant() != 0.0)
        context->clipToRect(
            shadowedArea(mDrawStyle->addExtraSpaceOccupiedForPath(path), *shadow, context->transform()));
    // The layer must end before the state is restored, while shadow, opacity and blend mode still
    // apply to the finished layer. A transform with determinant 0 has no inverse, and then the
    // shadow clip above is left out.
    context->beginTransparencyLayer();
    drawStyle();
    context->endTransparencyLayer();
    context->restoreGraphicsState();
}

void KLShapeObject::drawCutOut(const platform::BezierPath &path)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    // In copy mode a colour replaces what is there, alpha included. That is how the transparent
    // fill below punches a hole; in normal mode it would change nothing.
    context->setBlendMode(platform::BlendMode::Copy);
    platform::BezierPath outline = path;
    outline.setLineWidth(1.0);
    context->setStrokeColor(0.51, 0.51, 0.51, 1.0);
    context->strokePath(outline);
    // Black dashes of 4 on and 4 off go over the grey line, so both colours alternate while the
    // shape is selected. mPhaseValue shifts where the dashes begin.
    if (selectionState()) {
        outline.setLineDash({ 4.0, 4.0 }, mPhaseValue);
        context->setStrokeColor(0.0, 0.0, 0.0, 1.0);
        context->strokePath(outline);
    }
    // Comes after the outline, so the hole also clears the inner half of the line and about half a
    // unit stays visible outside. The style is painted last, or the fill would erase it.
    context->setFillColor(0.0, 0.0, 0.0, 0.0);
    context->fillPath(path);
    mDrawStyle->drawPath(path);
    context->restoreGraphicsState();
}

void KLShapeObject::drawInRect(const QRectF &)
{
    // The rectangle is ignored: the whole shape is painted, and the clip limits it to bounds().
    const platform::BezierPath path = transformedPath();
    if (mShouldFillComposite)
        drawCutOut(path);
    else
        drawNormally(path, [&] { mDrawStyle->drawPath(path); });
}

void KLShapeObject::drawInRect(const QRectF &, const platform::AffineTransform &transformation)
{
    const platform::BezierPath path = transformedPath();
    drawNormally(path, [&] { mDrawStyle->drawPath(path, transformation); });
}

void KLShapeObject::drawSolidLine()
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    platform::BezierPath path = transformedPath();
    path.setLineWidth(1.0);
    context->setStrokeColor(0.51, 0.51, 0.51, 1.0);
    context->strokePath(path);
}

void KLShapeObject::drawContentForHitBitmap() const
{
    drawHitOutline(transformedPath(), true, strokeWidth());
}

void KLShapeObject::drawSelectedState()
{
    // The base paints first, so that the corner knob lies on top of its selection.
    KLCommonStyles::drawSelectedState();
    if (mShapeType == kRoundedRectangle)
        drawControlPoint(kCornerRadiusKnob);
}

void KLShapeObject::drawSelectedStateWithoutControlKnobs()
{
    KLCommonStyles::drawSelectedState();
}

void KLShapeObject::drawControlPoint(qint64 partCode)
{
    // The knob is turned with the shape, by the same angle that knobPoint() uses to place it.
    if (partCode == kCornerRadiusKnob && mControlKnob)
        mControlKnob->drawKnobWithType(knobTypeForPartCode(partCode), knobPoint(partCode), radians(angle()));
}

// --- The corner-radius knob -----------------------------------------------------------------

KLShapeObject::KnobTrack KLShapeObject::cornerKnobTrack() const
{
    // The knob runs along one half of the minimum-y edge, from 40 past the centre to 40 before the
    // end, here still without rotation. With x0 = 0 and w = 300 that is 190 to 260. At w = 180
    // only 130 to 140 would be left, less than 20, so both margins become a tenth of the width:
    // 108 to 162.
    const QRectF box = bezierPathBounds();
    // The width is taken without its sign, so left stays below right for a flipped shape too;
    // callers mirror the x themselves.
    const qreal width = std::abs(size().width());
    const qreal x0 = location().x() + geom::minX(box) * width;
    const qreal w = geom::width(box) * width;
    const qreal edge = location().y() + geom::minY(box) * size().height();
    const qreal centre = x0 + w / 2;
    qreal right = x0 + w - 40.0;
    qreal left = centre + 40.0;
    if (right - left < 20.0) {
        right = x0 + w - 0.1 * w;
        left = centre + 0.1 * w;
    }
    return { centre, right, left, edge };
}

QPointF KLShapeObject::knobPoint(qint64 partCode) const
{
    if (partCode != kCornerRadiusKnob || mShapeType != kRoundedRectangle)
        return KLCommonStyles::knobPoint(partCode);
    const KnobTrack track = cornerKnobTrack();
    // Radius 0 puts the knob at the right end of the track and 0.5 at the left. On the track from
    // 190 to 260, radius 0.05 gives 190 + 0.9 * 70 = 253.
    qreal x = track.left + (1.0 - 2.0 * mCornerRadius) * (track.right - track.left);
    // A flipped shape has the knob on the other side of the centre: with the centre at 150, 253
    // becomes 47. Mirroring comes before the rotation, since the track is given in the unrotated
    // shape.
    if (size().width() < 0)
        x = 2.0 * track.centre - x;
    return RotationTransform(radians(angle()), location()).transformPoint({ x, track.edge });
}

bool KLShapeObject::hitsControlKnob(const QPointF &point) const
{
    // The knob's existence is checked first, as it is used right after; the type check keeps other
    // shapes from reacting to a leftover knob.
    return mControlKnob && mShapeType == kRoundedRectangle
        && mControlKnob->hitTestPoint(point, knobPoint(kCornerRadiusKnob), knobTypeForPartCode(kCornerRadiusKnob),
                                      radians(angle()));
}

qint64 KLShapeObject::hitTest(const QPointF &point) const
{
    // The corner knob is asked before the base, so it wins where it overlaps other parts.
    // knobAtCursorPoint() follows the same order, and the two should stay alike.
    return hitsControlKnob(point) ? kHitControlPoint : KLCommonStyles::hitTest(point);
}

qint64 KLShapeObject::knobAtCursorPoint(const QPointF &point) const
{
    return hitsControlKnob(point) ? kCornerRadiusKnob : KLCommonStyles::knobAtCursorPoint(point);
}

void KLShapeObject::moveControlPointPartCode(qint64, const QPointF &, const QPointF &to)
{
    // Called before and after the change, so that both the old and the new look of the shape are
    // marked for redrawing.
    updateDirtyRect();
    const KnobTrack track = cornerKnobTrack();
    // Undoes knobPoint() step by step: first the rotation, then the mirroring, then the position
    // on the track. At x = 253 on the track from 190 to 260 the radius is 0.5 - 0.5 * 63 / 70 =
    // 0.05.
    qreal x = RotationTransform(radians(-angle()), location()).transformPoint(to).x();
    if (size().width() < 0)
        x = 2.0 * track.centre - x;
    // Past either end of the track the radius keeps its last value; it is not moved to the limit.
    if (x >= track.left && x <= track.right)
        setCornerRadius(0.5 - 0.5 * (x - track.left) / (track.right - track.left));
    updateDirtyRect();
}

// --- Properties ---------------------------------------------------------------------------

void KLShapeObject::setProperties(const QVariantMap &properties)
{
    using namespace KLPropertyValues;
    // The has... flags record whether the map has a group at all, so a map without a fill or
    // stroke leaves the present one alone. Shape type and shadow have no such flag: if their keys
    // are missing, they are reset to 0 and off.
    ShapeStyle style;
    style.shapeType = integerNumber(properties.value(kShapeTypeKey));
    style.hasFill = properties.contains(kFillStyleKey);
    style.style = integerNumber(properties.value(kStyleKey));
    style.fillStyle = integerNumber(properties.value(kFillStyleKey));
    style.fillImage = properties.value(kFillImageKey).value<QImage>();
    style.fillColour = colour(properties.value(kSolidColorKey));
    style.hasGradient = properties.contains(kFirstColorKey);
    style.startColour = colour(properties.value(kFirstColorKey));
    style.endColour = colour(properties.value(kSecondColorKey));
    style.colourStop = floatNumber(properties.value(kColorMixtureRatioKey));
    style.hasStroke = properties.contains(kStrokeKey);
    style.stroke = boolean(properties.value(kStrokeKey));
    style.strokeColour = colour(properties.value(kStrokeColorKey));
    style.strokeWidth = floatNumber(properties.value(kStrokeWidthKey));
    style.strokeStyle = integerNumber(properties.value(kStrokeStyleKey));
    // Left unset without the key, so that loadStyle() keeps the current way of drawing.
    if (properties.contains(kFillComposite))
        style.fillComposite = boolean(properties.value(kFillComposite));
    style.shadow = boolean(properties.value(kShadowKey));
    loadStyle(style);
}

void KLShapeObject::loadStyle(const ShapeStyle &style)
{
    // Set directly, without the change notice that setShapeType() sends.
    mShapeType = style.shapeType;
    const std::shared_ptr<KLCommonStyles> host = sharedStyles();
    if (style.hasFill) {
        // The new fill has to be in place before the setters run, or their values would go to the
        // fill being replaced. The stroke below follows the same order.
        mDrawStyle->replaceFill(std::make_unique<KLFill>(host));
        setStyle(style.style);
        setFillStyle(style.fillStyle);
        // The image is taken over for this fill style alone; for others the one in the map is
        // passed over.
        if (fillStyle() == 5)
            setImage(style.fillImage);
        setFillColor(style.fillColour);
        if (style.hasGradient) {
            setStartColor(style.startColour);
            setEndColor(style.endColour);
            setColorStopValue(style.colourStop);
        }
    }
    if (style.hasStroke) {
        mDrawStyle->replaceStroke(std::make_unique<KLStroke>(host));
        setStrokeCheck(style.stroke);
        setStrokeColor(style.strokeColour);
        setStrokeWidth(style.strokeWidth);
        setStrokeStyle(style.strokeStyle);
    }
    if (style.fillComposite)
        mShouldFillComposite = *style.fillComposite;
    setShadowCheck(style.shadow);
}

void KLShapeObject::fillBasicProperties(QVariantMap &properties) const
{
    KLCommonStyles::fillBasicProperties(properties);
    properties.insert(kShapeTypeKey, mShapeType);
    properties.insert(kBezierPathKey, QVariant::fromValue(mShapePath));
    // The key is left out for other shapes; its presence is what makes addBasicProperties()
    // rebuild the outline and create the knob.
    if (mShapeType == kRoundedRectangle)
        properties.insert(kCornerRadiusKey, mCornerRadius);
}

void KLShapeObject::addBasicProperties(const QVariantMap &properties)
{
    // Order matters: the stored path is set first, and a stored corner radius then replaces it
    // with a fresh outline. The knob is made last, after the shape has its type and radius.
    KLCommonStyles::addBasicProperties(properties);
    setPath(properties.value(kBezierPathKey).value<platform::BezierPath>());
    setProperties(properties);
    setObjectAngle(KLPropertyValues::floatNumber(properties.value(kCommonStyleAngleKey)));
    if (properties.contains(kCornerRadiusKey)) {
        setCornerRadius(KLPropertyValues::number(properties.value(kCornerRadiusKey)));
        makeControlKnob();
    }
}

QStringList KLShapeObject::bindableKeyPaths() const
{
    return KLCommonStyles::bindableKeyPaths()
        + QStringList { QStringLiteral("shapeType"), QStringLiteral("style"), QStringLiteral("fillStyle"),
                        QStringLiteral("fillColor"), QStringLiteral("startColor"), QStringLiteral("endColor"),
                        QStringLiteral("colorStopValue"), QStringLiteral("strokeCheck"), QStringLiteral("strokeWidth"),
                        QStringLiteral("strokeColor"), QStringLiteral("strokeStyle"), QStringLiteral("shadowCheck") };
}

const KLBindable::Property *KLShapeObject::propertyForKey(const QString &key) const
{
    // Shared by all shapes and never destroyed before the program ends, so the returned pointer
    // stays valid. Other keys are looked up in the base.
    static const Property shapeType = property(&KLShapeObject::shapeType, &KLShapeObject::setShapeType);
    return key == u"shapeType" ? &shapeType : KLCommonStyles::propertyForKey(key);
}

// --- XML -------------------------------------------------------------------------------------------

void KLShapeObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    // Writes the attributes that setAttributes() reads, so a name or number format changed here
    // has to change there too. Fractional values are narrowed to float before they become text.
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writeBezierpathElement(mShapePath, property, writer);
    writeTextContent(writer, property);
    KLCommonStyles::serializeWithObject(writer, property);
    writer.setStringAttribute(kShapeTypeAttribute, QString::number(mShapeType), property);
    writer.setStringAttribute(kCommonStyleStyle, QString::number(style()), property);
    writer.setStringAttribute(kCommonStyleFillStyle, QString::number(fillStyle()), property);
    writer.setStringAttribute(kCommonStyleStartlColor, KLPropertyValues::colourText(startColor()), property);
    writer.setStringAttribute(kCommonStyleEndColor, KLPropertyValues::colourText(endColor()), property);
    writer.setStringAttribute(kCommonStyleFillColor, KLPropertyValues::colourText(fillColor()), property);
    writer.setStringAttribute(kStrokeColorKey, KLPropertyValues::colourText(strokeColor()), property);
    writer.setStringAttribute(kCommonStyleColorStop, platform::stringFromFloat(float(colorStopValue())), property);
    writer.setStringAttribute(kCommonStyleAngle, platform::stringFromFloat(float(objectAngle())), property);
    writer.setStringAttribute(kCommonStyleStroke, KLPropertyValues::flagText(strokeCheck()), property);
    writer.setStringAttribute(kCommonStyleWidth, platform::stringFromFloat(float(strokeWidth())), property);
    writer.setStringAttribute(kStrokeStyleKey, QString::number(strokeStyle()), property);
    writer.setStringAttribute(kCommonStyleIsShadowSet, KLPropertyValues::flagText(shadowCheck()), property);
    if (mShapeType == kRoundedRectangle)
        writer.setStringAttribute(kCornerRadiusKey, platform::stringFromFloat(float(mCornerRadius)), property);
    writeShadowProperty(property, writer);
}

// The attributes' values reach the style as setProperties() would take them
// from the map the other readers give it, numbers through the same steps.
void KLShapeObject::setAttributes(const platform::XmlAttributes &attributes)
{
    // A missing attribute comes back as an empty string, so the parsers below decide what it
    // means.
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    const auto colour = [&](const QString &name) { return ColorStringConvertor::colorWithString(text(name)); };
    const auto integer = [&](const QString &name) { return KLPropertyValues::integerNumber(platform::integerValue(text(name))); };
    ShapeStyle style;
    style.startColour = colour(kCommonStyleStartlColor);
    style.endColour = colour(kCommonStyleEndColor);
    style.fillColour = colour(kCommonStyleFillColor);
    style.strokeColour = colour(kStrokeColorKey);
    setObjectAngle(platform::floatValue(text(kCommonStyleAngle)));
    KLCommonStyles::setAttributes(attributes);

    const qint64 shapeType = platform::integerValue(text(kShapeTypeAttribute));
    // Type 0 is loaded as a rounded rectangle, so it gets the knob and is saved as type 1 from
    // then on.
    style.shapeType = KLPropertyValues::integerNumber(shapeType == 0 ? qint64(kRoundedRectangle) : shapeType);
    // Unlike a property map, the attributes count as complete: fill, gradient and stroke are
    // replaced even if some of them are missing.
    style.hasFill = true;
    style.fillStyle = integer(kCommonStyleFillStyle);
    style.style = integer(kCommonStyleStyle);
    style.hasGradient = true;
    style.colourStop = platform::floatValue(text(kCommonStyleColorStop));
    style.hasStroke = true;
    style.stroke = platform::integerValue(text(kCommonStyleStroke)) != 0;
    style.strokeWidth = platform::floatValue(text(kCommonStyleWidth));
    style.strokeStyle = integer(kStrokeStyleKey);
    style.shadow = platform::doubleValue(text(kCommonStyleIsShadowSet)) != 0.0;

    // A rounded rectangle always has its radius and knob, also in a file
    // that lost the attribute.
    if (attributes.contains(kCornerRadiusKey) || shapeType == 0 || shapeType == kRoundedRectangle) {
        // Assigned directly, so loading leaves no undo step. Without the attribute the radius is
        // 0, which means square corners.
        mCornerRadius = attributes.contains(kCornerRadiusKey) ? platform::floatValue(text(kCornerRadiusKey)) : 0.0;
        makeControlKnob();
        // The outline is added to the path already present, where addBasicProperties() replaces
        // it. The work is done on a copy and stored through setPath(), so that the measured box is
        // dropped as well.
        platform::BezierPath outline = mShapePath;
        outline.appendPath(roundedUnitRect(mCornerRadius));
        setPath(outline);
    }
    loadStyle(style);
}
