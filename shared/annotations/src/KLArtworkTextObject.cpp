/*
 * Places artwork and a text body, both kept in artwork coordinates, into a box described by
 * location, size and angle. The transform fits the bounds of unifiedPath() to that box, and
 * drawing positions, knobs and hit tests are derived from it. During text editing a KLTextbox is
 * attached to mText, and changes to size, angle or attributes are passed on to it. Text placement
 * works with an unrotated rectangle plus a separate angle, because the text box does its own
 * turning.
 */
#include "shared/annotations/KLArtworkTextObject.h"

#include "KnobImages.h"

#include "Angles.h"

#include "shared/annotations/KLTextKeys.h"

#include "platform/graphics/Geometry.h"

#include <cmath>
#include <numbers>

namespace geom = platform::geom;

namespace {

constexpr qreal kControlKnobSide = 12.0;

// The scale from an extent of artwork to the box; 1 for no extent.
qreal scaleOf(qreal box, qreal artwork)
{
    // A box extent of 200 over artwork of 100 gives 2. A negative extent gives a negative scale,
    // which mirrors the artwork.
    return artwork != 0.0 ? box / artwork : 1.0;
}

} // namespace

KLArtworkTextObject::KLArtworkTextObject()
    : mControlKnob(KLKnob::knobWithImage(kControlKnobImage, { kControlKnobSide, kControlKnobSide }))
{
}

void KLArtworkTextObject::setBody(const platform::BezierPath &body)
{
    // The body must be in the same coordinates as unifiedPath(), since both are placed by the same
    // transform.
    mBody = body;
}

// --- Spaces -------------------------------------------------------------------------------

platform::AffineTransform KLArtworkTextObject::transformWithFlipping(bool flipping) const
{
    const QRectF u = unifiedPath().bounds();
    qreal sx = scaleOf(size().width(), u.width());
    qreal sy = scaleOf(size().height(), u.height());
    // Without flipping the signs are dropped, so a box with negative width or height places the
    // artwork unmirrored at the same size.
    if (!flipping) {
        sx = std::abs(sx);
        sy = std::abs(sy);
    }
    // The steps act on a point in reverse order: the artwork centre goes to the origin, then come
    // scaling, turning and the move to the location. With artwork 100 wide centred at (50, 50), a
    // box 200 wide and no rotation, the point (100, 50) becomes (50, 0), then (100, 0), and lands
    // 100 to the right of the location. Another order would turn or scale about the wrong point.
    platform::AffineTransform transform;
    transform.translate(location().x(), location().y());
    transform.rotateByDegrees(angle());
    transform.scale(sx, sy);
    transform.translate(-u.center().x(), -u.center().y());
    return transform;
}

platform::AffineTransform KLArtworkTextObject::normalizationTransform() const
{
    return transform().inverted();
}

// Places the body as the full transform does but leaves out the rotation. The width factor
// stretches the artwork about its centre, and the shift moves the result sideways in box units.
// The signs of the scales are kept.
QRectF KLArtworkTextObject::placedBody(qreal widthFactor, qreal shift) const
{
    if (mBody.isEmpty())
        return {};
    const QRectF u = unifiedPath().bounds();
    platform::AffineTransform placement;
    placement.translate(location().x() + shift, location().y());
    placement.scale(scaleOf(size().width(), u.width()) * widthFactor, scaleOf(size().height(), u.height()));
    placement.translate(-u.center().x(), -u.center().y());
    return placement.mapRect(mBody.bounds());
}

QRectF KLArtworkTextObject::visibleTextBounds() const
{
    return placedBody(1.0, 0.0);
}

QRectF KLArtworkTextObject::maxBounds()
{
    // The path itself is transformed before its bounds are taken, so the result encloses the
    // rotated body, unlike visibleTextBounds().
    platform::BezierPath placed = mBody;
    placed.transformUsingAffineTransform(transform());
    return placed.bounds();
}

QPointF KLArtworkTextObject::knobPoint(qint64 partCode) const
{
    // The tip is stored in artwork coordinates, so it follows when the object is moved, resized or
    // turned.
    if (partCode == kTipKnob)
        return transform().transformPoint(mCurrentTailTip);
    return KLCommonStyles::knobPoint(partCode);
}

QRectF KLArtworkTextObject::tipKnobRect() const
{
    return mControlKnob->controlKnobRectAtPoint(knobPoint(kTipKnob), 0);
}

bool KLArtworkTextObject::tipKnobContains(const QPointF &point) const
{
    return mControlKnob->hitTestPoint(point, knobPoint(kTipKnob), knobTypeForPartCode(kTipKnob), radians(angle()));
}

qint64 KLArtworkTextObject::hitTestWithTip(const QPointF &point, bool tipKnobCounts) const
{
    // The tip knob comes first so that it can still be grabbed where it overlaps a resize or
    // rotation knob.
    if (tipKnobCounts && tipKnobContains(point))
        return kHitControlPoint;
    // Only knob hits are taken from the base class; text area and body are decided below against
    // the placed artwork.
    const qint64 hit = KLCommonStyles::hitTest(point);
    if (hit == kHitResizeKnob || hit == kHitRotationKnob)
        return hit;
    platform::BezierPath placed = mBody;
    placed.transformUsingAffineTransform(transform());
    if (!placed.isEmpty() && placed.containsPoint(point))
        return kHitTextArea;
    return pointHitsPath(point) ? kHitBody : kHitNone;
}

QRectF KLArtworkTextObject::boundsWithReach(qreal strokeReach) const
{
    if (unifiedPath().isEmpty())
        return {};
    const QRectF knobs = knobBounds().normalized();
    const QSizeF knob = selectionKnob() ? selectionKnob()->knobSize() : QSizeF();
    const qreal reach = shadowBlurRadius() + strokeReach;
    // The knob size and the shadow's reach compete, and the larger wins. With a knob of 12, blur
    // 5, stroke reach 2 and offset -8, the reach is 15, so both sides grow by 15. The absolute
    // value makes the direction of the shadow irrelevant.
    const qreal dx = std::max(knob.width(), reach + std::abs(horizontalOffset()));
    const qreal dy = std::max(knob.height(), reach + std::abs(verticalOffset()));
    return knobs.adjusted(-dx, -dy, dx, dy);
}

void KLArtworkTextObject::drawControlPoint(qint64 partCode)
{
    if (partCode != kTipKnob)
        return;
    // The image is chosen at each drawing, so a change of the lock state shows without further
    // bookkeeping.
    mControlKnob->setImage(KLKnob::imageNamed(isLocked() ? kLockImage : kControlKnobImage));
    mControlKnob->drawKnobWithType(knobTypeForPartCode(kTipKnob), knobPoint(kTipKnob), radians(angle()));
}

void KLArtworkTextObject::rotateByAngle(qreal angle)
{
    KLCommonStyles::rotateByAngle(angle);
    if (KLTextbox *box = textBox())
        box->setRotation(angle);
}

void KLArtworkTextObject::setSize(const QSizeF &size)
{
    // The new size must be stored first, because textBounds() and the placement of the box are
    // computed from it.
    KLCommonStyles::setSize(size);
    if (KLTextbox *box = textBox()) {
        box->changeFrame(textBounds());
        resetTextEditorViewInCallout();
    }
}

void KLArtworkTextObject::setZoomFactor(qreal zoomFactor)
{
    KLCommonStyles::setZoomFactor(zoomFactor);
    // The tip knob belongs to this class, so the zoom has to be passed to it here.
    mControlKnob->setZoomFactor(zoomFactor);
}

QCursor KLArtworkTextObject::cursorAtPoint(const QPointF &point) const
{
    const qint64 knob = tipKnobContains(point) ? kTipKnob : knobAtCursorPoint(point);
    const QRectF knobArea = knob == kTipKnob ? tipKnobRect() : getABSKnobRect(knob);
    // Over the artwork but outside the knob the cursor shows editing or dragging; everywhere else
    // the knob decides.
    if (pointHitsPath(point) && !geom::containsPoint(knobArea, point))
        return QCursor(mIsEditing ? Qt::IBeamCursor : Qt::OpenHandCursor);
    return cursorForKnob(knob);
}

// --- Text -----------------------------------------------------------------------------------

void KLArtworkTextObject::setText(const QString &text)
{
    const QString old = mText.text();
    if (old == text)
        return;
    // The undo step calls this same method, which registers the opposite step and so makes redo
    // work. Unchanged text has already returned and leaves no empty step.
    registerUndo([this, old] { setText(old); });
    mText.setText(text);
}

void KLArtworkTextObject::beginTextEditingWithBox(KLTextbox *box)
{
    if (!box)
        return;
    mIsEditing = true;
    updateDirtyRect();
    box->setString(text());
    box->setTextProperties(textAttributes().properties());
    box->setDrawVerticalCenterText(true);
    box->setTextBoxDataSource(this);
    // The box is filled before mText takes it over, and positioned last, because the reset works
    // on whatever box textBox() returns.
    mText.setTextBox(box);
    resetTextEditorViewInCallout();
}

void KLArtworkTextObject::resetTextEditorViewInCallout()
{
    KLTextbox *box = textBox();
    if (!box)
        return;
    const QPointF centre = location();
    platform::AffineTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotateByDegrees(angle());
    turn.translate(-centre.x(), -centre.y());
    // The box turns itself, so it needs the place where its unrotated top left corner ends up.
    // With the centre at (0, 0), the corner (-50, -20) and 90 degrees, the origin becomes (20,
    // -50).
    box->changeOrigin(turn.transformPoint(visibleTextBounds().topLeft()));
    box->setRotation(angle());
}

void KLArtworkTextObject::endTextEditing()
{
    mIsEditing = false;
    updateDirtyRect();
    mText.setTextBox(nullptr);
}

void KLArtworkTextObject::changeFontSize(qreal size)
{
    mText.changeFontSize(size, this);
}

void KLArtworkTextObject::setTextData(const QString &text)
{
    mText.takeStoredText(text);
}

void KLArtworkTextObject::propertyWillChangeForKey(const QString &)
{
    // Marks the area occupied before the change. The notice after the change marks the new area,
    // once the text box is up to date, so both get repainted.
    updateDirtyRect();
}

void KLArtworkTextObject::propertyDidChangeForKey(const QString &)
{
    mText.updateTextBox(this);
    updateDirtyRect();
}

KLBindable *KLArtworkTextObject::bindableObjectForKey(const QString &key)
{
    // Lets key paths that start with mTextAttributes continue into the text attributes when
    // KLBindable resolves them.
    return key == u"mTextAttributes" ? &textAttributes() : KLCommonStyles::bindableObjectForKey(key);
}

void KLArtworkTextObject::scaleFontAfterResize(qreal oldFontSize, qreal oldWidth, qint64 anchorCode)
{
    // Call this after the resize: the old width is passed in, while the new one is read from
    // size().
    mText.scaleFontAfterResize(oldFontSize, oldWidth, size().width(), anchorCode, this);
}

void KLArtworkTextObject::drawText()
{
    mText.draw(textBounds(), angle(), location(), true, false);
}
