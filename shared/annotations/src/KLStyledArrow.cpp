/*
 * Draws an arrow from a ready-made head and tail outline and lets the user drag its ends and the
 * depth of its head. The geometry is held twice: as start and end points, and as the location,
 * size and angle of the base class. updateArrow() derives the second form from the first and
 * updatePoints() the first from the second, so a change on one side has to be followed by the
 * matching call. arrowShape() turns that geometry into the one outline that bounds, hit testing,
 * drawing and the property dictionary share. The remaining methods carry colour, flags and head
 * width through dictionaries and XML.
 */
#include "shared/annotations/KLStyledArrow.h"

#include "KnobImages.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/geometry/BezierPathClipping.h"
#include "shared/svg/NSBezierPathSVGExtensions.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/StringValues.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsContext.h"

#include <QLocale>

#include <cmath>

// The registered name is the same string className() returns; change the two together.
PLATFORM_REGISTER_CLASS(KLDrawableObject, KLStyledArrow, "KLStyledArrow");

namespace geom = platform::geom;
using platform::AffineTransform;
using platform::BezierPath;

namespace {

// The nearest whole number in single precision, halves away from zero.
qreal whole(qreal value)
{
    // The narrowing to float comes before the rounding, so 2.4999999999 first becomes 2.5 and then
    // gives 3.
    return qreal(std::round(float(value)));
}

BezierPath transformed(BezierPath path, const AffineTransform &transform)
{
    path.transformUsingAffineTransform(transform);
    return path;
}

// Moves (dx, dy), then scales by (sx, sy), then moves (tx, 0).
AffineTransform placing(qreal dx, qreal dy, qreal sx, qreal sy, qreal tx = 0.0)
{
    // Appended steps run after the earlier ones, so tx is not scaled. With dx = -10, sx = 2 and tx
    // = 5, x = 12 goes to 2, then 4, then 9.
    AffineTransform transform = AffineTransform::translation(dx, dy);
    transform.appendTransform(AffineTransform::scaling(sx, sy));
    transform.appendTransform(AffineTransform::translation(tx, 0.0));
    return transform;
}

} // namespace

const KLStyledArrow::Outlines &KLStyledArrow::artwork()
{
    // Read once, on the first call, and then shared by every arrow. If the resource is not found,
    // both outlines stay unset for the rest of the run, and arrowShape() returns an empty path.
    static const Outlines outlines = [] {
        const QString file
            = platform::Bundle::mainBundle().pathForResource(QStringLiteral("arrow_template1"), QStringLiteral("svg"));
        if (file.isEmpty())
            return Outlines {};
        return Outlines { NSBezierPathSVGExtensions::bezierPathWithSVGFile(file, QStringLiteral("head")),
                          NSBezierPathSVGExtensions::bezierPathWithSVGFile(file, QStringLiteral("tail")) };
    }();
    return outlines;
}

KLStyledArrow::KLStyledArrow()
    : mHead(artwork().head), mTail(artwork().tail), mTipKnob(KLKnob::knobWithImage(kSelKnobImage, { 12.0, 12.0 })), mTailKnob(KLKnob::knobWithImage(kSelKnobImage, { 12.0, 12.0 })), mControlKnob(KLKnob::knobWithImage(kControlKnobImage, { 12.0, 12.0 }))
{
}

QString KLStyledArrow::className() const
{
    return QStringLiteral("KLStyledArrow");
}

// --- Points and geometry -------------------------------------------------------------------

void KLStyledArrow::setStartPoint(const QPointF &point)
{
    // The old point is captured before it is overwritten. The undo action runs this same setter,
    // so undoing registers the opposite step in its turn.
    const QPointF old = mStartPoint;
    registerUndo([this, old] { setStartPoint(old); });
    mStartPoint = point;
    updateArrow();
}

void KLStyledArrow::setEndPoint(const QPointF &point)
{
    const QPointF old = mEndPoint;
    registerUndo([this, old] { setEndPoint(old); });
    mEndPoint = point;
    updateArrow();
}

// Writes the points into location, size and angle. From (10, 10) to (40, 50) the difference is
// (30, 40), which gives a length of 50 and an angle of about 0.927 radians. The height is a
// constant 1.0 because the visible thickness comes from the scaled head. Equal points give length
// 0 and angle 0.
void KLStyledArrow::updateArrow()
{
    changeInvalidating([&] {
        const QPointF d = mEndPoint - mStartPoint;
        const float length = std::hypot(float(d.x()), float(d.y()));
        storeGeometry(mStartPoint, { qreal(length), 1.0 }, std::atan2(d.y(), d.x()));
    });
}

// Rebuilds the points from location, size and angle, without an undo step because the fields are
// written directly.
void KLStyledArrow::updatePoints()
{
    const QPointF start = location();
    const qreal length = size().width();
    // The end is rounded but the start is not. A length of 100 at 30 degrees from (0, 0) ends at
    // (86.6, 50), which becomes (87, 50).
    const QPointF end(whole(start.x() + length * std::cos(angle())), whole(start.y() + length * std::sin(angle())));
    if (mStartPoint == start && mEndPoint == end)
        return;
    mStartPoint = start;
    mEndPoint = end;
    // Rounding the end has changed length and angle slightly, to about 100.34 for an end at (87,
    // 50), so they are stored again to agree with the points.
    updateArrow();
}

void KLStyledArrow::setSize(const QSizeF &size)
{
    // The base class has to store the size first, since updatePoints() reads the length back from
    // it.
    KLCommonStyles::setSize(size);
    updatePoints();
}

qreal KLStyledArrow::length() const
{
    return size().width();
}

QRectF KLStyledArrow::templateBounds() const
{
    return geom::unionRect(mHead ? mHead->bounds() : QRectF(), mTail ? mTail->bounds() : QRectF());
}

void KLStyledArrow::moveBy(const QPointF &delta)
{
    // Each setter registers its own undo step and stores the geometry. Between the two calls the
    // arrow runs from the new start to the old end; length and angle are right again after the
    // second.
    setStartPoint(mStartPoint + delta);
    setEndPoint(mEndPoint + delta);
}

void KLStyledArrow::flip(bool horizontally)
{
    // A mirror image mirrored again is the original, so the undo action is the same flip. The
    // fields are written directly below, which keeps the point setters from adding undo steps of
    // their own.
    registerUndo([this, horizontally] { flip(horizontally); });
    // Taken before either point moves, so both are mirrored about the same centre. With the centre
    // at x = 50, a start at x = 20 goes to 80.
    const QPointF centre = geom::center(outlineBounds());
    const auto mirrored = [&](QPointF point) {
        if (horizontally)
            point.setX(2.0 * centre.x() - point.x());
        else
            point.setY(2.0 * centre.y() - point.y());
        return point;
    };
    mStartPoint = mirrored(mStartPoint);
    mEndPoint = mirrored(mEndPoint);
    updateArrow();
}

void KLStyledArrow::flipHorizontal()
{
    flip(true);
}

void KLStyledArrow::flipVertical()
{
    flip(false);
}

// Maps template coordinates onto the arrow. Prepended steps run before the earlier ones, so a
// point is first moved to put the left middle of the template on the origin, then scaled, rotated
// and moved to the location. For a 400 by 100 template at the origin and a length of 200, (400,
// 50) becomes (400, 0) and then (200, 0) before the rotation.
AffineTransform KLStyledArrow::transform() const
{
    AffineTransform transform = AffineTransform::translation(location().x(), location().y());
    transform.prependTransform(AffineTransform::rotation(angle()));
    const QRectF box = templateBounds();
    // An empty template has no width or height to divide by; only rotation and translation remain
    // then.
    if (box.width() > 0.0 && box.height() > 0.0) {
        transform.prependTransform(AffineTransform::scaling(length() / box.width(), 1.0 / box.height()));
        transform.prependTransform(AffineTransform::translation(-box.x(), -(box.y() + box.height() / 2)));
    }
    return transform;
}

QRectF KLStyledArrow::outlineBounds() const
{
    const BezierPath shape = arrowShape();
    if (!shape.isEmpty())
        return shape.bounds();
    // The end may lie left of or above the start, which gives the rectangle a negative width or
    // height until it is standardized.
    return geom::standardized(QRectF(mStartPoint, mEndPoint));
}

QRectF KLStyledArrow::bounds() const
{
    // A knob is drawn at each end and reaches past the outline, so the box grows by the larger
    // knob side. A negative inset enlarges the rectangle.
    const QSizeF knob = mTipKnob->knobSize();
    const qreal grow = std::max(knob.width(), knob.height());
    return geom::inset(outlineBounds(), -grow, -grow);
}

QRectF KLStyledArrow::boundsWithoutSelection() const
{
    const BezierPath shape = arrowShape();
    return shape.isEmpty() ? shape.bounds() : addExtraShadowSpaceOccupiedForBounds(shape.bounds());
}

// --- The head -----------------------------------------------------------------------------

qreal KLStyledArrow::headWidth() const
{
    // A stored width above zero is the user's choice, limited to 0.4 of the length: 120 on an
    // arrow 200 long gives 80. Zero or less means no choice, and the head then follows the
    // template.
    if (mHeadWidth > 0.0)
        return std::min(mHeadWidth, 0.4 * length());
    const QRectF box = templateBounds();
    if (!mHead || !(box.width() > 0.0))
        return 0.0;
    // The head shrinks with an arrow shorter than the template but does not grow with a longer
    // one. For a template 400 wide with a head of 100, a length of 200 gives 50 and a length of
    // 800 gives 100.
    return std::min(length() / box.width(), 1.0) * mHead->bounds().width();
}

void KLStyledArrow::setHeadWidth(qreal width)
{
    // The width is stored as given. headWidth() applies the limit when it is read, so a head held
    // back on a short arrow can widen again when the arrow is lengthened.
    const qreal old = mHeadWidth;
    registerUndo([this, old] { setHeadWidth(old); });
    changeInvalidating([&] { mHeadWidth = width; });
}

QPointF KLStyledArrow::controlPoint() const
{
    // The knob for the head lies on the arrow's axis, as far from the start point as the head is
    // wide.
    const qreal width = headWidth();
    return { whole(mStartPoint.x() + width * std::cos(angle())), whole(mStartPoint.y() + width * std::sin(angle())) };
}

BezierPath KLStyledArrow::arrowShape() const
{
    if (!mHead)
        return {};
    const qreal width = headWidth();
    // The last outline is reused while these four values are unchanged. The template outlines are
    // not part of the comparison, so code that replaces mHead or mTail would have to clear mShape
    // too.
    if (mShape && mShape->start == mStartPoint && mShape->angle == angle() && mShape->length == length()
        && mShape->headWidth == width)
        return mShape->shape;

    // The head at its scale with its left edge on x = 0 and its middle on
    // y = 0; the tail after it at the head's thickness, stretched to end at
    // the arrow's length.
    const QRectF head = mHead->bounds();
    // A head without width gives scale 0, which also keeps the tail from being added below.
    const qreal scale = head.width() > 0.0 ? width / head.width() : 0.0;
    BezierPath shape = transformed(*mHead, placing(-head.x(), -geom::midY(head), scale, scale));
    if (scale > 0.0 && mTail && mTail->bounds().width() > 0.0) {
        const QRectF tail = mTail->bounds();
        // Keeps the template's distance between the left edges of head and tail, at the head's
        // scale. With the head at x = 0 and the tail at x = 80 and 300 wide, scale 0.5 gives
        // offset 40. For a length of 340 the stretch is (340 - 40) / 300 = 1, so the tail runs
        // from 40 to 340.
        const qreal offset = (tail.x() - head.x()) * scale;
        const qreal stretch = (length() - offset) / tail.width();
        // Joining the two gives a single outline where head and tail overlap.
        shape = geometry::pathFromUnionWithPath(
            shape, transformed(*mTail, placing(-tail.x(), -geom::midY(tail), stretch, scale, offset)));
    }
    // The tip (the left middle) on the start point, the length along the
    // arrow's direction.
    const QRectF box = shape.bounds();
    // The tip has to be on the origin before the rotation, because the rotation turns about the
    // origin; only then is it moved to the start point.
    AffineTransform onto = AffineTransform::translation(-box.x(), -geom::midY(box));
    onto.appendTransform(AffineTransform::rotation(angle()));
    onto.appendTransform(AffineTransform::translation(mStartPoint.x(), mStartPoint.y()));
    shape.transformUsingAffineTransform(onto);
    mShape = ShapeCache { mStartPoint, angle(), length(), width, shape };
    return shape;
}

// --- Properties ---------------------------------------------------------------------------

void KLStyledArrow::setArrowType(qint32)
{
    // The value passed in is not used: observers are notified, and the object's state stays as it
    // was.
    didChangeValueForKey(QStringLiteral("arrowType"));
}

void KLStyledArrow::setDoubleEndArrowCheck(bool doubleEnded)
{
    mIsDoubleEnded = doubleEnded;
    updateDirtyRect();
    didChangeValueForKey(QStringLiteral("doubleEndArrowCheck"));
}

QStringList KLStyledArrow::bindableKeyPaths() const
{
    return KLCommonStyles::bindableKeyPaths()
        + QStringList { QStringLiteral("arrowType"), QStringLiteral("doubleEndArrowCheck"),
                        QStringLiteral("strokeWidth"), QStringLiteral("strokeColor"), QStringLiteral("strokeStyle"),
                        QStringLiteral("shadowCheck") };
}

const KLBindable::Property *KLStyledArrow::propertyForKey(const QString &key) const
{
    static const PropertyTable table {
        { QStringLiteral("arrowType"), property(&KLStyledArrow::arrowType, &KLStyledArrow::setArrowType) },
        { QStringLiteral("doubleEndArrowCheck"),
          property(&KLStyledArrow::doubleEndArrowCheck, &KLStyledArrow::setDoubleEndArrowCheck) },
    };
    // Keys outside this table, such as strokeWidth, are looked up in the base class. The returned
    // pointer refers to the static table and stays valid.
    const auto found = table.constFind(key);
    return found != table.cend() ? &*found : KLCommonStyles::propertyForKey(key);
}

void KLStyledArrow::setZoomFactor(qreal zoomFactor)
{
    KLCommonStyles::setZoomFactor(zoomFactor);
    mTipKnob->setZoomFactor(zoomFactor);
    mTailKnob->setZoomFactor(zoomFactor);
    mControlKnob->setZoomFactor(zoomFactor);
}

// --- Interaction ----------------------------------------------------------------------------

qint64 KLStyledArrow::hitTest(const QPointF &point) const
{
    // The order decides where targets overlap: ends first, then the head's control point, then the
    // body. On an arrow 20 long a chosen head is at most 8 wide, so its control point lies close
    // to the tip, and the tip is tried first.
    if (mTipKnob->hitTestPoint(point, mStartPoint, 0, 0.0) || mTailKnob->hitTestPoint(point, mEndPoint, 0, 0.0))
        return kHitResizeKnob;
    if (mControlKnob->hitTestPoint(point, controlPoint(), 0, 0.0))
        return kHitControlPoint;
    return arrowShape().containsPoint(point) ? kHitBody : kHitNone;
}

QCursor KLStyledArrow::cursorAtPoint(const QPointF &point) const
{
    switch (hitTest(point)) {
    case kHitResizeKnob:
        return QCursor(Qt::SizeHorCursor);
    case kHitBody:
        return QCursor(Qt::OpenHandCursor);
    default:
        return QCursor();
    }
}

bool KLStyledArrow::resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &, qint64)
{
    // An end is taken when the point is less than 10 away on both axes: for an end at (100, 100),
    // (109, 91) counts and (110, 100) does not. The test uses the present ends, so a continuing
    // drag must pass the last position as from, not the first. On a very short arrow the start
    // wins.
    const auto near = [&](const QPointF &end) {
        return std::abs(from.x() - end.x()) < 10.0 && std::abs(from.y() - end.y()) < 10.0;
    };
    if (near(mStartPoint))
        setStartPoint(to);
    else if (near(mEndPoint))
        setEndPoint(to);
    else
        return false;
    return true;
}

// Sets the head width from the dragged point's projection onto the axis. From (0, 0) to (200, 0),
// a drag to (60, 30) gives t = 0.3, the point (60, 0) and a width of 60.
void KLStyledArrow::moveControlPointPartCode(qint64, const QPointF &, const QPointF &to)
{
    const QPointF axis = mEndPoint - mStartPoint;
    // The squared length is the divisor below, so an arrow whose ends coincide is left alone.
    const qreal squaredLength = QPointF::dotProduct(axis, axis);
    if (isLocked() || squaredLength == 0.0)
        return;
    const qreal t = QPointF::dotProduct(to - mStartPoint, axis) / squaredLength;
    const QPointF projected = mStartPoint + t * axis;
    const QPointF onAxis(std::trunc(projected.x()), std::trunc(projected.y()));
    const auto distance = [](const QPointF &a, const QPointF &b) {
        return std::hypot(float(a.x() - b.x()), float(a.y() - b.y()));
    };
    const float fromStart = distance(mStartPoint, onAxis);
    const float fromEnd = distance(mEndPoint, onAxis);
    // Past either end the two distances add up to more than the length.
    const bool beyond = std::round(fromStart + fromEnd) != std::round(distance(mStartPoint, mEndPoint));
    // Beyond either end the stored width is kept as the candidate; otherwise it is at least 40.
    // The limit of 0.4 of the length is applied afterwards and beats that minimum: an arrow 50
    // long gets 20.
    const qreal candidate = beyond ? mHeadWidth : std::max(qreal(fromStart), 40.0);
    setHeadWidth(std::min(candidate, 0.4 * length()));
}

void KLStyledArrow::drawSelectedState()
{
    // The images are chosen at each drawing, so a change of the lock shows the next time the knobs
    // are drawn.
    const bool locked = isLocked();
    mTipKnob->setImage(KLKnob::imageNamed(locked ? kLockImage : kSelKnobImage));
    mTailKnob->setImage(KLKnob::imageNamed(locked ? kLockImage : kSelKnobImage));
    mControlKnob->setImage(KLKnob::imageNamed(locked ? kLockImage : kControlKnobImage));
    mTipKnob->drawKnobWithType(0, mStartPoint);
    mTailKnob->drawKnobWithType(0, mEndPoint);
    mControlKnob->drawKnobWithType(0, controlPoint());
}

void KLStyledArrow::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    // Saved and restored around the drawing so that the settings made here do not reach the next
    // object.
    context->saveGraphicsState();
    const BezierPath shape = arrowShape();
    context->setShouldAntialias(true);
    drawShadowToPath(shape);
    // The arrow is a filled outline, so the stroke colour serves as its fill. Without a colour the
    // fill is fully transparent.
    context->setFillColor(strokeColor().value_or(platform::Color { 0.0, 0.0, 0.0, 0.0 }).toQColor());
    context->fillPath(shape);
    context->restoreGraphicsState();
}

// --- Copies and XML ----------------------------------------------------------------------------

void KLStyledArrow::setProperties(const QVariantMap &properties)
{
    setStrokeColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
    setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
    setShadowCheck(KLPropertyValues::boolean(properties.value(kShadowKey)));
    setArrowType(kStyledArrowType);
    setDoubleEndArrowCheck(KLPropertyValues::boolean(properties.value(kDoubleEndedKey)));
}

void KLStyledArrow::fillBasicProperties(QVariantMap &properties) const
{
    KLDrawableObject::fillBasicProperties(properties);
    fillShadowProperties(properties);
    properties.insert(kBezierPathKey, QVariant::fromValue(arrowShape()));
    properties.insert(kArrowKey, kStyledArrowType);
    properties.insert(kStrokeColorKey, KLPropertyValues::colourVariant(strokeColor()));
    properties.insert(kStrokeWidthKey, float(strokeWidth()));
    properties.insert(kStrokeStyleKey, strokeStyle());
    properties.insert(kShadowKey, shadowCheck());
    properties.insert(kDoubleEndedKey, mIsDoubleEnded);
    // The stored width goes out, not the limited one from headWidth(), so a copy keeps the user's
    // choice even while the arrow is too short to show it.
    properties.insert(kArrowHeadSizeKey, float(mHeadWidth));
}

void KLStyledArrow::addBasicProperties(const QVariantMap &properties)
{
    // Written directly rather than through setHeadWidth(), so loading adds no undo step for it.
    mHeadWidth = KLPropertyValues::floatNumber(properties.value(kArrowHeadSizeKey));
    setProperties(properties);
    KLCommonStyles::addBasicProperties(properties);
}

void KLStyledArrow::serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const
{
    // The attributes go on a new child of the given element, and the base class writes to that
    // child as well.
    const KLXmlWriter::Element property = writer.createElement(kAnnotationPropertyElement);
    writer.setParentElement(property, element);
    KLCommonStyles::serializeWithObject(writer, property);
    writer.setStringAttribute(kArrowKey, QString::number(kStyledArrowType), property);
    writer.setStringAttribute(kStrokeColorKey, KLPropertyValues::colourText(strokeColor()), property);
    writer.setStringAttribute(kStrokeWidthKey, platform::stringFromFloat(float(strokeWidth())), property);
    writer.setStringAttribute(kStrokeStyleKey, QString::number(strokeStyle()), property);
    writer.setStringAttribute(kShadowKey, KLPropertyValues::flagText(shadowCheck()), property);
    writer.setStringAttribute(kDoubleEndedKey, KLPropertyValues::flagText(mIsDoubleEnded), property);
    // The shortest text that reads back as the same double, so repeated saving and loading does
    // not shift the width.
    writer.setStringAttribute(kArrowHeadSizeKey, QString::number(mHeadWidth, 'g', QLocale::FloatingPointShortest),
                              property);
    // Colour and shadow flag are written a second time under the common style names;
    // setAttributes() reads those last.
    writer.setStringAttribute(kCommonStyleFillColor, KLPropertyValues::colourText(strokeColor()), property);
    writer.setStringAttribute(kCommonStyleIsShadowSet, KLPropertyValues::flagText(shadowCheck()), property);
    writeShadowProperty(property, writer);
}

void KLStyledArrow::setAttributes(const platform::XmlAttributes &attributes)
{
    const auto text = [&](const QString &name) { return KLPropertyValues::text(attributes, name); };
    // The width keeps its fraction, and the stroke style is kept although
    // it does not draw, so that the element writes back as it was read.
    setProperties({ { kStrokeWidthKey, platform::floatValue(text(kStrokeWidthKey)) },
                    { kStrokeColorKey, KLPropertyValues::colourVariant(KLPropertyValues::colourAttribute(attributes, kStrokeColorKey)) },
                    { kShadowKey, platform::boolValue(text(kShadowKey)) },
                    { kDoubleEndedKey, platform::boolValue(text(kDoubleEndedKey)) } });
    setStrokeStyle(platform::integerValue(text(kStrokeStyleKey)));
    KLCommonStyles::setAttributes(attributes);
    mHeadWidth = platform::doubleValue(text(kArrowHeadSizeKey));
    // The end points are computed from location, size and angle, so this has to follow the base
    // class call, which may change them.
    updatePoints();
    // These come last so that the common style values decide over the ones set at the top of this
    // method.
    setStrokeColor(KLPropertyValues::colourAttribute(attributes, kCommonStyleFillColor));
    setShadowCheck(platform::boolValue(text(kCommonStyleIsShadowSet)));
}
