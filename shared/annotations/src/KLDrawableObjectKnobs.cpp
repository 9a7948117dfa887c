// The knobs of KLDrawableObject: handle geometry, hit testing, cursors,
// resizing against the opposite handle and rotation by knob.
#include "shared/annotations/KLDrawableObject.h"

#include "KnobImages.h"

#include "Angles.h"

#include "shared/geometry/GeometryFunctions.h"

#include "platform/graphics/Geometry.h"

#include <cmath>
#include <numbers>

namespace geom = platform::geom;

namespace {

const QString kRotationKnobImage = QStringLiteral("rotationKnob");

// Part codes are single bits: 1 to 128 are the eight handles and 512 to 4096 the four rotation
// knobs. 256 belongs to neither mask.
constexpr qint64 kHandleBits = 255;
constexpr qint64 kRotationKnobBits = 512 | 1024 | 2048 | 4096;

// Degrees of the direction from the centre to the point, through single
// precision.
qreal directionInDegrees(const QPointF &point, const QPointF &centre)
{
    // The result lies between -180 and 180: a point at (0, 10) seen from (0, 0) gives 90. A point
    // on the centre itself gives 0.
    const float angle = std::atan2(float(point.y() - centre.y()), float(point.x() - centre.x()));
    return qreal(float(angle * 180.0f / std::numbers::pi_v<float>));
}

QPointF rotated(const QPointF &point, qreal angleInDegrees, const QPointF &centre)
{
    return RotationTransform(radians(angleInDegrees), centre).transformPoint(point);
}

struct ResizeStep
{
    qreal width;
    qreal height;
    QPointF centreMove;
};

// How the box changes when the handle opposite `anchorCode` moves by (dx, dy)
// in the object's unrotated frame: the anchor stays, so the centre moves by
// half the change.
ResizeStep resizeStep(qint64 anchorCode, qreal dx, qreal dy, bool aspect)
{
    // With anchor 1 the handle at the far corner moves: dx = 10 and dy = 4 add 10 to the width and
    // 4 to the height and shift the centre by (5, 2). With anchor 64 the same move takes 10 and 4
    // off, yet the centre still shifts by (5, 2), because it follows the dragged side.
    switch (anchorCode) {
    case 1:
        return { dx, dy, { dx / 2, dy / 2 } };
    case 2:
        // An edge handle changes one side only. With `aspect` the other side gets the same amount,
        // so dy = 10 adds 10 to both, while the centre moves along the dragged axis alone.
        return { aspect ? dy : 0.0, dy, { 0.0, dy / 2 } };
    case 4:
        return { -dx, dy, { dx / 2, dy / 2 } };
    case 8:
        return { -dx, aspect ? -dx : 0.0, { dx / 2, 0.0 } };
    case 16:
        return { dx, -dy, { dx / 2, dy / 2 } };
    case 32:
        return { aspect ? -dy : 0.0, -dy, { 0.0, dy / 2 } };
    case 64:
        return { -dx, -dy, { dx / 2, dy / 2 } };
    case 128:
        return { dx, aspect ? dx : 0.0, { dx / 2, 0.0 } };
    default:
        return { dx, dy, { dx / 2, dy / 2 } };
    }
}

} // namespace

// --- Handle geometry ------------------------------------------------------------

QPointF KLDrawableObject::canonicalCornerPoint(qint64 partCode) const
{
    // Codes 1, 2 and 4 run along the minimum y edge and 16, 32 and 64 along the maximum y edge;
    // 128 and 8 are the middles of the sides. The points are in the frame of the untransformed
    // path, so callers have to map them. Any other code gives (0, 0).
    const QRectF box = bezierPathBounds();
    switch (partCode) {
    case 1:
        return { geom::minX(box), geom::minY(box) };
    case 2:
        return { geom::midX(box), geom::minY(box) };
    case 4:
        return { geom::maxX(box), geom::minY(box) };
    case 8:
        return { geom::maxX(box), geom::midY(box) };
    case 16:
        return { geom::minX(box), geom::maxY(box) };
    case 32:
        return { geom::midX(box), geom::maxY(box) };
    case 64:
        return { geom::maxX(box), geom::maxY(box) };
    case 128:
        return { geom::minX(box), geom::midY(box) };
    default:
        return {};
    }
}

QPointF KLDrawableObject::rotationKnobPoint(qint64 partCode, const QPointF &centre, const QSizeF &size) const
{
    // Dividing by the zoom keeps the gap between box and knob constant on screen. The absolute
    // values below matter for flipped objects, whose negative size would otherwise swap the knobs
    // and pull them inwards.
    const qreal o = kRotationOffset / zoomFactor();
    const qreal halfWidth = std::abs(size.width()) / 2 + o;
    const qreal halfHeight = std::abs(size.height()) / 2 + o;
    QPointF offset;
    switch (partCode) {
    case 512:
        offset = { -halfWidth, halfHeight };
        break;
    case 1024:
        offset = { halfWidth, halfHeight };
        break;
    case 2048:
        offset = { -halfWidth, -halfHeight };
        break;
    default:
        offset = { halfWidth, -halfHeight };
        break;
    }
    // The offset is turned by hand because it starts from the centre and does not pass through
    // transform(). An offset of (25, 15) under a quarter turn, with cos 0 and sin 1, becomes (-15,
    // 25).
    const Turn &t = turn();
    return centre + QPointF(offset.x() * t.cos - offset.y() * t.sin, offset.x() * t.sin + offset.y() * t.cos);
}

QPointF KLDrawableObject::knobPoint(qint64 partCode) const
{
    if (partCode & kRotationKnobBits)
        return rotationKnobPoint(partCode, location(), size());
    return transform().transformPoint(canonicalCornerPoint(partCode));
}

// Differs from knobPoint() only for the handles, which go through absTransform() here. Rotation
// knobs come out the same in both.
QPointF KLDrawableObject::pointForKnob(qint64 partCode) const
{
    if (partCode & kRotationKnobBits)
        return rotationKnobPoint(partCode, location(), size());
    return absTransform().transformPoint(canonicalCornerPoint(partCode));
}

QRectF KLDrawableObject::knobRect(qint64 partCode) const
{
    if (!selectionKnob())
        return geom::zeroRect();
    return selectionKnob()->controlKnobRectAtPoint(knobPoint(partCode), knobTypeForPartCode(partCode));
}

QRectF KLDrawableObject::getABSKnobRect(qint64 partCode) const
{
    if (!selectionKnob())
        return geom::zeroRect();
    return selectionKnob()->controlKnobRectAtPoint(pointForKnob(partCode), knobTypeForPartCode(partCode));
}

// The four corners are enough because the edge handles lie between them. The negative inset widens
// the result by 2 on each side; rotation knobs are not included.
QRectF KLDrawableObject::knobBounds() const
{
    QRectF knobs;
    for (qint64 corner : { 16, 64, 1, 4 })
        knobs = geom::unionRect(knobs, knobRect(corner));
    return geom::inset(knobs, -2.0, -2.0);
}

// --- Hit testing -------------------------------------------------------------------

qint64 KLDrawableObject::hitTest(const QPointF &point) const
{
    // The body is only the fallback: a knob that is hit returns from the loop first, so knobs win
    // where they overlap the path.
    const qint64 body = pointHitsPath(point) ? kHitBody : kHitNone;
    if (!selectionKnob() || !knobsAreTested())
        return body;
    const int type = knobTypeForPartCode(1);
    // The loop visits one bit at a time and goes beyond the eight handles only if the object has
    // rotation knobs.
    const qint64 last = rotateKnobs() == kNoRotation ? 128 : kLastRotationKnob;
    const qreal turn = radians(angle());
    for (qint64 code = 1; code <= last; code <<= 1) {
        if (!supportsKnob(code) || !selectionKnob()->hitTestPoint(point, knobPoint(code), type, turn))
            continue;
        if (code & kRotationKnobBits)
            return kHitRotationKnob;
        // A handle that does not suit the present mode is passed over and the search goes on. In
        // rotate mode the handles turn the object, so they are reported as rotation knobs.
        if (code & kHandleBits && knobCodeMatchesMode(code))
            return knobBehaviour() == kRotateMode ? kHitRotationKnob : kHitResizeKnob;
    }
    return body;
}

// Unlike hitTest(), this returns the part code itself, tests with knob type 0 and does not ask
// supportsKnob(). The value for a miss depends on whether the object has rotation knobs, so
// callers cannot compare with a single constant.
qint64 KLDrawableObject::knobAtPoint(const QPointF &point) const
{
    const bool rotates = rotateKnobs() != kNoRotation;
    if (selectionKnob()) {
        const qint64 last = rotates ? kLastRotationKnob : 128;
        for (qint64 code = 1; code <= last; code <<= 1) {
            if (geom::containsPoint(selectionKnob()->controlKnobRectAtPoint(knobPoint(code), 0), point))
                return code;
        }
    }
    return rotates ? kNoKnobWithRotation : kCentrePartCode;
}

qint64 KLDrawableObject::knobAtCursorPoint(const QPointF &point) const
{
    if (selectionKnob()) {
        const qint64 last = rotateKnobs() == kNoRotation ? 128 : kNoKnobWithRotation;
        for (qint64 code = 1; code <= last; code <<= 1) {
            // Cursor tests use the points from pointForKnob(), so the point has to be in the
            // absTransform() frame, not in that of knobAtPoint().
            if (geom::containsPoint(selectionKnob()->controlKnobRectAtPoint(pointForKnob(code), knobTypeForPartCode(code)), point))
                return code;
        }
    }
    return kNoCursorKnob;
}

void KLDrawableObject::moveControlPointPartCode(qint64, const QPointF &, const QPointF &) {}

// --- Cursors --------------------------------------------------------------------------

QCursor KLDrawableObject::cursorAtPoint(const QPointF &point) const
{
    const qint64 code = knobAtCursorPoint(point);
    if (!pointHitsPath(point))
        return cursorForKnob(code);
    // Over the body the open hand is the default; only a knob that the present mode uses replaces
    // it.
    if (code == kNoCursorKnob || !knobCodeMatchesMode(code))
        return QCursor(Qt::OpenHandCursor);
    return cursorForKnob(code);
}

QCursor KLDrawableObject::cursorForKnob(qint64 partCode) const
{
    if (isLocked())
        return QCursor(Qt::ArrowCursor);
    QString name = QStringLiteral("arrow");
    if (knobBehaviour() == kResizeMode || knobBehaviour() == kCornerResizeMode) {
        // Only handles the object offers for resizing count. One that is not offered leaves
        // `handles` at 0 and the name stays "arrow".
        const qint64 handles = partCode & resizeKnobs();
        if ((partCode & kHandleBits) && resizeKnobs() == 0)
            name = QStringLiteral("arrow");
        else if (handles & (1 | 64))
            name = QStringLiteral("NW-SE");
        else if (handles & (16 | 4))
            name = QStringLiteral("NE-SW");
        else if (handles & (128 | 8))
            name = QStringLiteral("E-W");
        else if (handles & (32 | 2))
            name = QStringLiteral("N-S");
        else if ((partCode & kRotationKnobBits) && isRotatable())
            name = partCode & 4096 ? QStringLiteral("RotateSE")
                : partCode & 1024  ? QStringLiteral("RotateNE")
                : partCode & 2048  ? QStringLiteral("RotateSW")
                : partCode & 512   ? QStringLiteral("RotateNW")
                                   : QStringLiteral("rotate");
    } else if (!((partCode & kHandleBits) && rotateKnobs() == 0)) {
        // The index is the bit number of the part code: code 8 is bit 3 and gives "RotateE".
        // Reordering the table would change which handle shows which cursor.
        static const char *const kRotateNames[] = { "RotateSW", "RotateS", "RotateSE", "RotateE",
                                                    "RotateNW", "RotateN", "RotateNE", "RotateW" };
        for (int bit = 0; bit < 8; ++bit) {
            if (partCode & rotateKnobs() & (qint64(1) << bit)) {
                name = QString::fromLatin1(kRotateNames[bit]);
                break;
            }
        }
    }
    return getCursorForKey(name);
}

// --- Resizing and rotation -------------------------------------------------------------

QPointF KLDrawableObject::getResizeAnchorForPoint(const QPointF &point, qint64 *anchorPartCode) const
{
    // The fixed point of a resize is the handle opposite the one under the point. Its code is what
    // resizeFromPoint() expects as `anchorCode`; callers that need only the position may pass
    // null.
    const qint64 anchor = partcodeOppositeKnob(knobAtPoint(point));
    if (anchorPartCode)
        *anchorPartCode = anchor;
    return transform().transformPoint(canonicalCornerPoint(anchor));
}

bool KLDrawableObject::resizeFromPoint(const QPointF &from, const QPointF &to, const QPointF &, qint64 anchorCode)
{
    const QPointF centre = location();
    // Both points are turned back around the present centre, so that the drag is measured along
    // the object's own sides. At 90 degrees a vertical drag therefore changes the width. The step
    // is added to the current size, so successive calls in a drag have to pass successive points,
    // not the starting point each time.
    const QPointF previous = rotated(from, -angle(), centre);
    const QPointF current = rotated(to, -angle(), centre);
    const ResizeStep step
        = resizeStep(anchorCode, current.x() - previous.x(), current.y() - previous.y(), isAspectRatioResize());
    const qreal width = size().width() + step.width;
    const qreal height = size().height() + step.height;
    // The centre shift was worked out in the unrotated frame and has to be turned forward again,
    // or the anchor of a rotated object would drift.
    const QPointF movedCentre = rotated(centre + step.centreMove, angle(), centre);
    const QRectF fitted = fitBounds({ movedCentre.x() - width / 2, movedCentre.y() - height / 2, width, height });
    // fitBounds() may return another box than it was given, so centre and size are both taken from
    // its result. Each setter registers its own undo action.
    moveToLocation(geom::center(fitted));
    setSize(fitted.size());
    return true;
}

// Gives the direction of the knob with the object's rotation taken out. For a square, knob 1024 is
// at 45 degrees however far the object is turned.
qreal KLDrawableObject::angleOfKnob(qint64 partCode) const
{
    const QPointF centre = location();
    return directionInDegrees(rotated(knobPoint(partCode), -angle(), centre), centre);
}

// rotateByAngle() sets an absolute angle, so the knob's own direction is subtracted: with a knob
// at 45 and the pointer at 135 degrees the object ends at 90. The difference is not brought into a
// fixed range.
void KLDrawableObject::rotateWithKnob(qint64 partCode, const QPointF &point)
{
    const qreal pointAngle = directionInDegrees(point, location());
    rotateByAngle(pointAngle - angleOfKnob(partCode));
}

// --- Knob mode and drawing ---------------------------------------------------------

void KLDrawableObject::changeSelectionKnobTo(qint32 mode)
{
    // A mode for which the object has no knobs is ignored entirely: the return comes before the
    // behaviour is changed.
    QImage image;
    if ((mode == kResizeMode || mode == kCornerResizeMode) && resizeKnobs() != 0)
        image = mode == kResizeMode ? knobImage() : cornerResizeKnob();
    else if (mode == kRotateMode && rotateKnobs() != kNoRotation)
        image = rotateknobImage();
    else
        return;
    if (selectionKnob()) {
        selectionKnob()->setImage(image);
        // The knob size is in logical units: an image 24 pixels wide at a pixel ratio of 2 gives
        // 12. A null image leaves the old size.
        if (!image.isNull())
            selectionKnob()->setSize(image.size() / image.devicePixelRatio());
    }
    setKnobBehaviour(mode);
    updateDirtyRect();
}

QImage KLDrawableObject::knobImage() const
{
    return KLKnob::imageNamed(isLocked() ? kLockImage : kSelKnobImage);
}

QImage KLDrawableObject::rotateknobImage() const
{
    return KLKnob::imageNamed(isLocked() ? kLockImage : kRotationKnobImage);
}

QImage KLDrawableObject::cornerResizeKnob() const
{
    return KLKnob::imageNamed(isLocked() ? kLockImage : kSelKnobImage);
}

void KLDrawableObject::drawSelectedState()
{
    if (!knobsAreTested())
        return;
    // Draws the eight handles only; rotation knobs are hit tested but not drawn here. The
    // conditions match those for handles in hitTest(), so that a visible handle also reacts.
    for (qint64 code = 1; code <= 128; code <<= 1) {
        if (knobCodeMatchesMode(code) && supportsKnob(code))
            drawKnob(code);
    }
}

void KLDrawableObject::drawKnob(qint64 partCode)
{
    if (selectionKnob())
        selectionKnob()->drawKnobWithType(knobTypeForPartCode(partCode), knobPoint(partCode), radians(angle()));
}

void KLDrawableObject::drawKnobWithType(int type, const QPointF &point)
{
    if (selectionKnob())
        selectionKnob()->drawKnobWithType(type, point, radians(angle()));
}
