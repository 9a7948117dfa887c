/*
 * Implements a highlighter mark in two forms, told apart by mMarkerType: a freehand stroke and a
 * filled rectangle. Freehand drawing works on mShapePath, rounded each time, while mBasePath
 * serves hit drawing and the selection knob; a rectangle goes through the common transformed path.
 * Many methods branch on isFreehand(), so the type has to be set before paths, widths or bounds
 * are handled. One colour serves both fill and stroke, and setStrokeColor keeps the two equal.
 */
#include "shared/annotations/KLMarkerObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/values/ColorStringConvertor.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

// Registers the class under the same string that className() returns; change the two together.
PLATFORM_REGISTER_CLASS(KLDrawableObject, KLMarkerObject, "KLMarkerObject");

namespace geom = platform::geom;

namespace {

// Shared by writing and reading, so the attribute has one spelling.
const QString kShouldSmoothenAttribute = QStringLiteral("ShouldSmoothen");

QPointF elementPoint(const platform::BezierPath &path, int index)
{
    std::array<QPointF, 3> points;
    const platform::PathElement element = path.elementAt(index, points);
    // A curve element holds two control points before its end point, so its end is the third
    // entry. For the other elements the first entry is taken.
    return element == platform::PathElement::CurveTo ? points[2] : points[0];
}

} // namespace

KLMarkerObject::KLMarkerObject() = default;

std::shared_ptr<KLMarkerObject> KLMarkerObject::withRect(const QRectF &rect)
{
    auto marker = std::make_shared<KLMarkerObject>();
    // The type is set first because isFreehand() steers the methods that follow.
    marker->mMarkerType = kRectangle;
    // The path keeps the rectangle as given; its centre and size are stored separately by the next
    // call.
    marker->mShapePath.appendRect(rect);
    marker->initializeShapeWithRect(rect);
    return marker;
}

QString KLMarkerObject::className() const
{
    return QStringLiteral("KLMarkerObject");
}

void KLMarkerObject::initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                                   std::shared_ptr<KLDrawingViewLayer> selectionLayer)
{
    KLFreehandObject::initWithLayer(std::move(layer), std::move(selectionLayer));
    // Smoothing starts switched on; setAttributes later replaces this with the value stored in the
    // document.
    mShouldSmoothenPath = true;
    initializeStyles();
}

void KLMarkerObject::initializeShapeWithRect(const QRectF &rect)
{
    // Stores the centre rather than the corner: a rectangle at 10, 20 sized 40 by 20 is kept as
    // centre 30, 30 with its size.
    storeGeometry(geom::center(rect), rect.size(), 0.0);
    initializeStyles();
}

// --- Properties -------------------------------------------------------------------------------------

void KLMarkerObject::setProperties(const QVariantMap &properties)
{
    // Read before anything else, since it selects fill or stroke and setStrokeWidth also depends
    // on it.
    mMarkerType = qint32(KLPropertyValues::integerNumber(properties.value(kShapeTypeKey)));
    if (mMarkerType != kFreehand) {
        // A rectangle is painted by a fill, which must be in the style list before its properties
        // are set.
        mDrawStyle->addStyleToList(std::make_unique<KLFill>(sharedStyles()));
        setFillProperties(properties);
        return;
    }
    auto stroke = std::make_unique<KLStroke>(sharedStyles());
    stroke->setLineJoinStyle(platform::LineJoinStyle::Round);
    stroke->setCapStyle(platform::LineCapStyle::Round);
    mDrawStyle->addStyleToList(std::move(stroke));
    setStrokeProperties(properties);
}

void KLMarkerObject::setStrokeProperties(const QVariantMap &properties)
{
    setStrokeCheck(true);
    setStrokeColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
    setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
}

// The fill colour is taken from the stroke colour entry, because a marker has a single colour. The
// fill colour entry is not read here.
void KLMarkerObject::setFillProperties(const QVariantMap &properties)
{
    setStyle(2);
    setFillStyle(2);
    setStrokeColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
    setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
    setFillColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
}

void KLMarkerObject::setMarkerProperties(const QVariantMap &properties)
{
    // Stroke values go first and the fill settings follow, whichever form the marker has.
    setStrokeProperties(properties);
    setFillProperties(properties);
}

platform::BezierPath KLMarkerObject::transformedPath() const
{
    // A freehand outline is returned as stored, with no transform applied; the rectangle uses the
    // common transform.
    return isFreehand() ? mBasePath : KLCommonStyles::transformedPath();
}

// --- Drawing a freehand stroke --------------------------------------------------------------------------

void KLMarkerObject::lineToPoint(const QPointF &point)
{
    mShapePath.lineTo(point);
    mPreviousPoint = point;
    // Called after the point is added, because the bounds are measured from mShapePath and must
    // include the new segment.
    updateDirtyRect();
}

platform::BezierPath KLMarkerObject::outlineOf(const platform::BezierPath &centre, qreal width) const
{
    // Rounds the centre line before the outline is made, so the outline follows the same curve
    // that drawInRect paints.
    return KLFreehandObject::outlineOf(roundPath(centre), width);
}

void KLMarkerObject::endBrushPathAtPoint(const QPointF &end)
{
    // The smoothing flag decides how the centre line is closed off at the end point; finishStroke
    // then takes the result.
    finishStroke(centreLineEndingAt(end, mShouldSmoothenPath));
}

// --- Drawing ------------------------------------------------------------------------------------------

void KLMarkerObject::drawInRect(const QRectF &)
{
    if (!isFreehand()) {
        // The rectangle goes through the shared helper, which checks for a context itself.
        drawRectangle([this](const platform::BezierPath &path) { mDrawStyle->drawPath(path); });
        return;
    }
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    // Draws the rounded centre line, not the stored outline, so the style's stroke supplies the
    // width.
    mDrawStyle->drawPath(roundPath(mShapePath));
    context->restoreGraphicsState();
}

// Shares the rectangle route with the other overload and differs in handing the transformation on
// to the style.
void KLMarkerObject::drawInRect(const QRectF &, const platform::AffineTransform &transformation)
{
    drawRectangle([&](const platform::BezierPath &path) { mDrawStyle->drawPath(path, transformation); });
}

// Prepares the context, calls the given function with the path and then undoes the setup. The
// function should only draw, leaving the state as it found it.
void KLMarkerObject::drawRectangle(const std::function<void(const platform::BezierPath &)> &drawPath)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    const platform::BezierPath path = KLCommonStyles::transformedPath();
    context->saveGraphicsState();
    // The clip is the object's own bounds, so whatever the style paints has to fit inside what
    // bounds() reports.
    context->clipToRect(bounds());
    // One layer, so the translucent colour is laid once.
    context->beginTransparencyLayer();
    drawPath(path);
    // Closed before the state is restored, so the layer is laid down while the clip still holds
    // and the calls unwind in reverse order.
    context->endTransparencyLayer();
    context->restoreGraphicsState();
}

void KLMarkerObject::drawSelectedState()
{
    if (!isFreehand()) {
        KLCommonStyles::drawSelectedState();
        return;
    }
    // A selected freehand stroke shows one knob, at its end; the start point gets none.
    if (selectionState())
        drawKnobWithType(0, getKnobPointForBrush(1));
}

QPointF KLMarkerObject::getKnobPointForBrush(int which) const
{
    const int count = mBasePath.elementCount();
    // An empty path, or a number other than 0 for the start and 1 for the end, gives the default
    // point 0, 0.
    if (count == 0 || (which != 0 && which != 1))
        return {};
    if (which == 0)
        return elementPoint(mBasePath, 0);
    // Without smoothing the stroke's last line lies three elements before
    // the end; a short stroke answers its first point.
    const int index = mShouldSmoothenPath ? count - 1 : std::max(0, count - 4);
    // With 10 elements the index is 9 when smoothing and 6 without. With 3 elements and no
    // smoothing, 3 - 4 is raised to 0.
    return elementPoint(mBasePath, index);
}

void KLMarkerObject::drawContentForHitBitmap() const
{
    if (isFreehand())
        drawHitOutline(transformedPath(), false, strokeWidth() + 2.0);
    else
        drawHitOutline(transformedPath(), true, strokeWidth());
}

// --- Geometry -----------------------------------------------------------------------------------------

QRectF KLMarkerObject::boundsForBrush() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    const QSizeF space = mDrawStyle->extraSpaceNeeded();
    // A negative inset enlarges: a space of 5 by 5 turns 100 by 20 into 110 by 30. The path is
    // rounded first, as it is when drawn.
    return geom::inset(roundPath(mShapePath).bounds(), -space.width(), -space.height());
}

QRectF KLMarkerObject::boundsForShape() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    const QSizeF space = mDrawStyle->extraSpaceNeeded();
    const QSizeF knob = selectionKnob() ? selectionKnob()->knobSize() : QSizeF(0, 0);
    // The larger of style space and knob size is used in each direction, so one margin covers both
    // the paint and the selection knobs. With no knob its size counts as zero.
    return geom::inset(knobBounds(), -std::max(space.width(), knob.width()), -std::max(space.height(), knob.height()));
}

QRectF KLMarkerObject::bounds() const
{
    return isFreehand() ? boundsForBrush() : boundsForShape();
}

QRectF KLMarkerObject::boundsWithoutSelection() const
{
    if (mShapePath.isEmpty())
        return geom::zeroRect();
    if (isFreehand())
        return strokeBoundsWithoutSelection();
    // A rectangle also gets room for its shadow here; the freehand branch has its own calculation.
    return addExtraShadowSpaceOccupiedForBounds(mDrawStyle->addExtraSpaceOccupiedForPath(transformedPath()));
}

qint64 KLMarkerObject::hitTest(const QPointF &point) const
{
    return isFreehand() ? strokeHitTest(point) : KLCommonStyles::hitTest(point);
}

void KLMarkerObject::moveBy(const QPointF &delta)
{
    if (!isFreehand()) {
        KLCommonStyles::moveBy(delta);
        return;
    }
    // A freehand stroke has its own way of moving, since transformedPath() applies no transform
    // that could carry the change.
    moveStrokeBy(delta);
}

void KLMarkerObject::setStrokeWidth(qreal width)
{
    // The new width is passed in because strokeWidth() still gives the old one until the next
    // call.
    if (isFreehand())
        rebuildOutline(width);
    KLCommonStyles::setStrokeWidth(width);
}

void KLMarkerObject::setStrokeColor(const std::optional<platform::Color> &colour)
{
    // The fill follows the stroke colour, so a change through either form of the marker reaches
    // both.
    setFillColor(colour);
    KLCommonStyles::setStrokeColor(colour);
}

// --- Properties and XML -------------------------------------------------------------------------------

QStringList KLMarkerObject::bindableKeyPaths() const
{
    // Gives a complete list of its own instead of extending the inherited one.
    return { QStringLiteral("shapeType"), QStringLiteral("strokeWidth"), QStringLiteral("strokeColor"),
             QStringLiteral("fillColor") };
}

const KLBindable::Property *KLMarkerObject::propertyForKey(const QString &key) const
{
    static const Property type = property(&KLMarkerObject::shapeType, &KLMarkerObject::setShapeType);
    // The other bindable keys are resolved by KLCommonStyles.
    return key == u"shapeType" ? &type : KLCommonStyles::propertyForKey(key);
}

void KLMarkerObject::fillBasicProperties(QVariantMap &properties) const
{
    properties.insert(kToolIdKey, toolId());
    properties.insert(kShapeTypeKey, mMarkerType);
    properties.insert(kBezierPathKey, QVariant::fromValue(mShapePath));
    // A freehand stroke is copied by its two paths, a rectangle by its path and dimensions;
    // addBasicProperties must branch the same way.
    if (isFreehand())
        properties.insert(kBasePathKey, QVariant::fromValue(mBasePath));
    else
        fillDimensionProperties(properties);
    properties.insert(kFillColorKey, KLPropertyValues::colourVariant(fillColor()));
    // The fill colour is stored under the stroke key too, and that is the entry the setters read
    // back.
    properties.insert(kStrokeColorKey, KLPropertyValues::colourVariant(fillColor()));
    properties.insert(kStrokeWidthKey, float(strokeWidth()));
    properties.insert(kZoomFactorPropertyKey, float(zoomFactor()));
}

void KLMarkerObject::addBasicProperties(const QVariantMap &properties)
{
    setToolId(properties.value(kToolIdKey).toString());
    // Has to precede the isFreehand() test below, which picks the entries to read.
    mMarkerType = qint32(KLPropertyValues::integerNumber(properties.value(kShapeTypeKey)));
    setPath(properties.value(kBezierPathKey).value<platform::BezierPath>());
    if (isFreehand())
        setBasePath(properties.value(kBasePathKey).value<platform::BezierPath>());
    else
        KLCommonStyles::addBasicProperties(properties);
    // Runs after the paths are in place, because setStrokeWidth rebuilds the outline of a freehand
    // stroke.
    setMarkerProperties(properties);
    useSolidFill(1);
    setZoomFactor(KLPropertyValues::floatNumber(properties.value(kZoomFactorPropertyKey)));
}

void KLMarkerObject::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    writeBezierpathElement(mShapePath, property, writer);
    KLDrawableObject::serializeWithObject(writer, property);
    if (isFreehand()) {
        writeBasePath(writer, property);
        // Stroke flag and width are written for freehand marks, style and fill style numbers for
        // rectangles.
        writer.setStringAttribute(kCommonStyleStroke, KLPropertyValues::flagText(strokeCheck()), property);
        writer.setStringAttribute(kCommonStyleWidth, platform::stringFromFloat(float(strokeWidth())), property);
    } else {
        writer.setStringAttribute(kCommonStyleStyle, QString::number(style()), property);
        writer.setStringAttribute(kCommonStyleFillStyle, QString::number(fillStyle()), property);
    }
    writer.setStringAttribute(kShouldSmoothenAttribute, KLPropertyValues::flagText(mShouldSmoothenPath), property);
    writer.setStringAttribute(kShapeTypeAttribute, QString::number(mMarkerType), property);
    writer.setStringAttribute(kCommonStyleFillColor, KLPropertyValues::colourText(strokeColor()), property);
    // This attribute supplies the marker's colour on reading: setAttributes puts it under the
    // stroke key, from which fill and stroke are both set.
    writer.setStringAttribute(kStrokeColorKey, KLPropertyValues::colourText(fillColor()), property);
}

void KLMarkerObject::setAttributes(const platform::XmlAttributes &attributes)
{
    // The attributes are first gathered into a map with property keys, so the setters used for
    // tools and copies can be used here as well.
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    QVariantMap properties;
    properties.insert(kFillColorKey,
                      KLPropertyValues::colourVariant(ColorStringConvertor::colorWithString(text(kCommonStyleFillColor))));
    properties.insert(kStrokeColorKey,
                      KLPropertyValues::colourVariant(ColorStringConvertor::colorWithString(text(kStrokeColorKey))));
    KLDrawableObject::setAttributes(attributes);
    properties.insert(kShapeTypeKey, platform::integerValue(text(kShapeTypeAttribute)));
    properties.insert(kFillStyleKey, platform::integerValue(text(kCommonStyleFillStyle)));
    properties.insert(kStyleKey, platform::integerValue(text(kCommonStyleStyle)));
    properties.insert(kStrokeKey, platform::integerValue(text(kCommonStyleStroke)));
    properties.insert(kStrokeWidthKey, platform::floatValue(text(kCommonStyleWidth)));
    setSmoothenState(platform::boolValue(text(kShouldSmoothenAttribute)));
    // Set before setStrokeProperties, whose width setter asks isFreehand() to decide on rebuilding
    // the outline.
    mMarkerType = qint32(properties.value(kShapeTypeKey).toLongLong());
    setStrokeProperties(properties);
    // The fill is added to the style before its colour and style are set below.
    mDrawStyle->addStyleToList(std::make_unique<KLFill>(sharedStyles()));
    setFillProperties(properties);
}
