/*
 * Draws a capture area and answers hits on it, adding a close button to what the base shape does.
 * Whether the shape is closed is held by the button knob alone: it exists or it does not. Drawing
 * and hit testing both take the button's place from knobPoint(), so the picture and the clickable
 * spot agree. The path used for the outline, the clearing and the button is the transformed one,
 * so they follow the shape's rotation together.
 */
#include "shared/capture/KLCaptureShapeObject.h"

#include "shared/capture/KLCaptureShapeGeometry.h"

#include "shared/annotations/KLKnob.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/graphics/GraphicsContext.h"

#include <numbers>

namespace {

constexpr qreal kCloseButtonSide = 20.0;
constexpr qint64 kCornerKnobs[] = { 1, 4, 16, 64 };

} // namespace

KLCaptureShapeObject::KLCaptureShapeObject()
{
    initializeCaptureStyles();
}

KLCaptureShapeObject::~KLCaptureShapeObject() = default;

QString KLCaptureShapeObject::className() const
{
    return QStringLiteral("KLCaptureShapeObject");
}

void KLCaptureShapeObject::initializeCaptureStyles()
{
    mIsDrawStyleObjectDrawing = false;
    mDrawKnobOutside = false;
    mIsWindowObject = false;
    initializeStyles();
    if (KLKnob *knob = selectionKnob()) {
        knob->resetZoomFactor();
        knob->setChangeDrawingForRetina(false);
    }
    // During construction there is no close button yet; this matters when the styles are
    // initialized again later.
    if (mCloseButtonKnob)
        mCloseButtonKnob->setChangeDrawingForRetina(false);
}

void KLCaptureShapeObject::setCaptureProperties(const QVariantMap &properties)
{
    setProperties(properties);
    mIsFlipped = KLPropertyValues::boolean(properties.value(kIsFlippedKey));
}

bool KLCaptureShapeObject::isScreenObject() const
{
    return getInfo().contains(kScreenIdKey);
}

void KLCaptureShapeObject::drawOutline(const platform::BezierPath &path) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    platform::BezierPath outline = path;
    // Unselected shapes, and windows even when selected, get a plain outline: 3 wide in
    // half-transparent black with the stroke check, otherwise 2 wide in solid black.
    if (!selectionState() || mIsWindowObject) {
        outline.setLineWidth(strokeCheck() ? 3.0 : 2.0);
        context->setStrokeColor(0.0, 0.0, 0.0, strokeCheck() ? 0.5 : 1.0);
        context->strokePath(outline);
        return;
    }
    // A solid grey line goes underneath, so that the gaps between the black dashes stay visible on
    // any background.
    outline.setLineWidth(3.0);
    context->setStrokeColor(0.33, 0.33, 0.33, 0.5);
    context->strokePath(outline);
    // The pattern repeats after 4 + 4 = 8, twice maxPhaseValue(), so the ants do not jump when the
    // phase wraps.
    outline.setLineDash({ 4.0, 4.0 }, phaseValue());
    context->setStrokeColor(0.0, 0.0, 0.0, 1.0);
    context->strokePath(outline);
}

void KLCaptureShapeObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // A screen without the stroke check leaves here, so its close button is not drawn either.
    if (!context || (isScreenObject() && !strokeCheck()))
        return;
    const platform::BezierPath path = transformedPath();
    context->saveGraphicsState();
    if (isFillComposite()) {
        drawOutline(path);
        if (fillStyle() == 2) {
            // Copy replaces the pixels, where a fully transparent fill in Normal mode would change
            // nothing. It comes after the outline, so the half of the line lying inside the path
            // is cleared too.
            context->setBlendMode(platform::BlendMode::Copy);
            context->setFillColor(0.0, 0.0, 0.0, 0.0);
            context->fillPath(path);
            context->setBlendMode(platform::BlendMode::Normal);
        }
        if (knobBehaviour() == kCornerResizeMode) {
            for (const qint64 corner : kCornerKnobs)
                drawKnob(corner);
        }
    }
    if (mIsDrawStyleObjectDrawing && drawStyle())
        drawStyle()->drawPath(path);
    context->restoreGraphicsState();
    // Drawn after the state is restored and last, so the button lies over the outline and the
    // cleared inside.
    drawCloseState();
}

void KLCaptureShapeObject::drawSelectedState()
{
    if (!selectionState() || !isAreaObject())
        return;
    // Knob codes are single bits, 1, 2, 4 up to 128, which makes eight; the corners are 1, 4, 16
    // and 64.
    for (qint64 knob = 1; knob <= 128; knob <<= 1)
        drawKnob(knob);
}

void KLCaptureShapeObject::drawCloseState()
{
    if (mCloseButtonKnob)
        mCloseButtonKnob->drawKnobWithType(0, knobPoint(kCloseButtonKnob), 0.0);
}

void KLCaptureShapeObject::setIsClosed(bool closed)
{
    // The old knob goes in either case, so closing twice makes a fresh button.
    mCloseButtonKnob.reset();
    if (closed) {
        mCloseButtonKnob = KLKnob::knobWithImage(kCloseButtonImage, QSizeF(kCloseButtonSide, kCloseButtonSide));
        mCloseButtonKnob->setZoomFactor(1.0);
        mCloseButtonKnob->resetZoomFactor();
        mCloseButtonKnob->setChangeDrawingForRetina(false);
    }
    updateDirtyRect();
}

QSizeF KLCaptureShapeObject::closeButtonSize() const
{
    return mCloseButtonKnob ? mCloseButtonKnob->controlKnobSize() : QSizeF(0, 0);
}

QPointF KLCaptureShapeObject::knobPoint(qint64 partCode) const
{
    if (partCode != kCloseButtonKnob)
        return KLShapeObject::knobPoint(partCode);
    // The button sits at the corner of the path's bounding box, which for a rotated shape or a
    // circle can lie off the outline. Without a button the width is 0 and the point is the corner
    // itself.
    const platform::BezierPath path = transformedPath();
    const QRectF bounds = path.isEmpty() ? QRectF() : path.bounds();
    return KLCaptureShapeGeometry::closeButtonPoint(bounds, closeButtonSize().width(), mDrawKnobOutside, mIsFlipped);
}

qint64 KLCaptureShapeObject::hitTest(const QPointF &point) const
{
    const qint64 hit = KLShapeObject::hitTest(point);
    // The knob takes radians while angle() is in degrees: 90 becomes about 1.57.
    const qreal angleInRadians = angle() * std::numbers::pi / 180.0;
    if (mCloseButtonKnob && mCloseButtonKnob->hitTestPoint(point, knobPoint(kCloseButtonKnob), 0, angleInRadians))
        return kHitCloseButton;
    return hit;
}

QCursor KLCaptureShapeObject::cursorAtPoint(const QPointF &point) const
{
    return hitTest(point) == kHitCloseButton ? QCursor(Qt::ArrowCursor) : KLShapeObject::cursorAtPoint(point);
}
