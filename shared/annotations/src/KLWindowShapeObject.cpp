/*
 * Draws and hit-tests a rectangular annotation: a thin grey outline over a translucent blue fill,
 * with black dashes added while it is selected. The stored centre and size are the source of the
 * geometry; transformedPath() rebuilds the outline from them on each call, and drawing, hit
 * testing and bounds all go through it. Stroke and fill settings arrive separately through
 * setProperties(), while both drawing methods use fixed colours.
 */
#include "shared/annotations/KLWindowShapeObject.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLFill.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Geometry.h"

namespace geom = platform::geom;

namespace {

constexpr qreal kOutlineInset = 1.0;
constexpr qreal kOutlineGrey = 0.51;
constexpr qreal kSolidLineWidth = 1.5;
const QList<qreal> kSelectedDash { 4.0, 4.0 };

} // namespace

KLWindowShapeObject::KLWindowShapeObject()
{
    initializeStyles();
}

// Stores the rectangle as centre and size: (40, 35) sized 20 by 10 becomes centre (50, 40).
std::shared_ptr<KLWindowShapeObject> KLWindowShapeObject::withRect(const QRectF &rect)
{
    auto shape = std::make_shared<KLWindowShapeObject>();
    shape->mShapePath.appendRect(rect);
    shape->storeGeometry(geom::center(rect), rect.size(), 0.0);
    return shape;
}

QString KLWindowShapeObject::className() const
{
    return QStringLiteral("KLWindowShapeObject");
}

void KLWindowShapeObject::initializeStyles()
{
    mPhaseValue = 0.0;
    mDrawStyle = std::make_unique<KLStyle>();
}

// A missing or null stroke value leaves the stroke as it is, whereas the fill is replaced whenever
// its key is present, even with a null value.
void KLWindowShapeObject::setProperties(const QVariantMap &properties)
{
    const std::shared_ptr<KLCommonStyles> host = sharedStyles();
    if (!properties.value(kStrokeKey).isNull()) {
        auto stroke = std::make_unique<KLStroke>(host);
        const qint64 strokeValue = KLPropertyValues::integerNumber(properties.value(kStrokeKey));
        setStrokeCheck(strokeValue != 0);
        // Colour, width and pattern are read only for the value 1; any other non-zero value just
        // turns the stroke check on.
        if (strokeValue == 1) {
            setStrokeColor(KLPropertyValues::colour(properties.value(kStrokeColorKey)));
            setStrokeWidth(KLPropertyValues::floatNumber(properties.value(kStrokeWidthKey)));
            if (properties.contains(kShapeStrokePatternKey)) {
                QList<qreal> pattern;
                for (const QVariant &length : properties.value(kShapeStrokePatternKey).toList())
                    pattern.append(KLPropertyValues::floatNumber(length));
                stroke->setPattern(pattern, int(pattern.size()));
            }
        }
        mDrawStyle->replaceStroke(std::move(stroke));
    }
    if (properties.contains(kFillStyleKey)) {
        mDrawStyle->replaceFill(std::make_unique<KLFill>(host));
        setStyle(KLPropertyValues::integerNumber(properties.value(kStyleKey)));
        setFillStyle(KLPropertyValues::integerNumber(properties.value(kFillStyleKey)));
        if (style() == 1 && fillStyle() == 2)
            setFillColor(KLPropertyValues::colour(properties.value(kFillColorKey)));
    }
}

// Centre (50, 40) and size 20 by 10 give (40, 35, 20, 10), inset to (41, 36, 18, 8). Normalizing
// first turns a negative size into a positive one, so the inset shrinks it.
platform::BezierPath KLWindowShapeObject::transformedPath() const
{
    const QRectF rect(location() - QPointF(size().width() / 2, size().height() / 2), size());
    return platform::BezierPath::withRect(geom::inset(rect.normalized(), kOutlineInset, kOutlineInset));
}

// The whole interior counts as a hit, not just the outline.
qint64 KLWindowShapeObject::hitTest(const QPointF &point) const
{
    return transformedPath().containsPoint(point) ? 1 : 0;
}

QRectF KLWindowShapeObject::bounds() const
{
    return knobBounds();
}

// Undoes the inset of transformedPath(), giving back the full rectangle.
QRectF KLWindowShapeObject::knobBounds() const
{
    return geom::inset(transformedPath().bounds(), -kOutlineInset, -kOutlineInset);
}

QCursor KLWindowShapeObject::cursorAtPoint(const QPointF &) const
{
    return QCursor(Qt::ArrowCursor);
}

void KLWindowShapeObject::drawInRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    const platform::BezierPath path = transformedPath();
    context->saveGraphicsState();
    context->setShouldAntialias(false);
    context->setBlendMode(platform::BlendMode::Normal);
    context->setStrokeColor(kOutlineGrey, kOutlineGrey, kOutlineGrey, 1.0);
    context->strokePath(path);
    if (selectionState()) {
        // The dashes go on a copy, over the solid grey line, so grey shows in the 4-unit gaps.
        platform::BezierPath ants = path;
        ants.setLineDash(kSelectedDash, mPhaseValue);
        context->setStrokeColor(0.0, 0.0, 0.0, 1.0);
        context->strokePath(ants);
    }
    // Filled last at 0.4 opacity, so it also tints the inner part of the outline.
    context->setFillColor(0.757, 0.859, 0.949, 0.4);
    context->fillPath(path);
    context->setShouldAntialias(true);
    context->restoreGraphicsState();
}

// Outline only, 1.5 wide, whether selected or not.
void KLWindowShapeObject::drawSolidLine()
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    platform::BezierPath path = transformedPath();
    path.setLineWidth(kSolidLineWidth);
    context->setStrokeColor(kOutlineGrey, kOutlineGrey, kOutlineGrey, 1.0);
    context->strokePath(path);
}
