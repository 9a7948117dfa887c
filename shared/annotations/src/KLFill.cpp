/*
 * Paints the inside of a path with a colour, an image or a gradient. All settings come from a host
 * styles object that is held weakly, so the painting methods do nothing once it is gone or when
 * there is no current graphics context. drawPath() chooses by fill style; the gradient branch
 * first copies the host's colours into members, then applyFillFromPoint() draws with them.
 * Creating a fill for a live host also writes default colours into that host.
 */
#include "shared/annotations/KLFill.h"

#include "shared/annotations/KLCommonStyles.h"
#include "shared/geometry/BezierPathTransforms.h"

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace geom = platform::geom;

namespace {

const platform::Color kTransparent { 0.0, 0.0, 0.0, 0.0 };

// A colour that is not set counts as fully transparent black, so it paints nothing visible.
KLFill::Components componentsOf(const std::optional<platform::Color> &colour)
{
    const platform::Color c = colour.value_or(kTransparent);
    return { c.red, c.green, c.blue, c.alpha };
}

QColor colourOf(const KLFill::Components &c)
{
    return platform::Color { c[0], c[1], c[2], c[3] }.toQColor();
}

// Carries the end colours on beyond the gradient's own range, so that the whole clipped path is
// covered.
constexpr platform::GradientDrawingOptions kExtendedBothEnds
    = platform::GradientDrawingOption::DrawsBeforeStartLocation | platform::GradientDrawingOption::DrawsAfterEndLocation;

} // namespace

KLFill::KLFill(std::weak_ptr<KLCommonStyles> host)
    : mHostObject(std::move(host))
{
    defaultProperties();
}

// Overwrites the host's fill, start, end and stop values, so a fill has to be created before
// stored values are applied to the host. The class name decides between blue for a callout and
// white for the rest.
void KLFill::defaultProperties()
{
    const std::shared_ptr<KLCommonStyles> styles = host();
    if (!styles)
        return;
    if (styles->className() == u"KLCallout") {
        styles->setFillColor(platform::Color { 0.0, 0.4, 1.0, 1.0 });
        styles->setStartColor(platform::Color { 0.0, 0.47, 1.0, 1.0 });
    } else {
        styles->setFillColor(platform::Color { 1.0, 1.0, 1.0, 1.0 });
        styles->setStartColor(platform::Color { 1.0, 1.0, 1.0, 1.0 });
    }
    styles->setColorStopValue(50.0);
    styles->setEndColor(platform::Color { 0.33, 0.33, 0.33, 1.0 });
}

// Style 0 means no fill; a host that is gone counts as disabled too.
bool KLFill::isEnabled() const
{
    const std::shared_ptr<KLCommonStyles> styles = host();
    return styles && styles->style() != 0;
}

void KLFill::drawPath(const platform::BezierPath &path)
{
    if (!isEnabled())
        return;
    switch (host()->fillStyle()) {
    case kSolidFill:
    case kPlainFill:
        fillPath(path);
        break;
    case kImageFill:
        fillImageToPath(path);
        break;
    // Any other style ends up here as well, but fillGradientToPath() paints only radial and linear
    // ones.
    default:
        fillGradientToPath(path);
        break;
    }
}

// The transform is not used; the path is painted as it is given.
void KLFill::drawPath(const platform::BezierPath &path, const platform::AffineTransform &)
{
    drawPath(path);
}

void KLFill::fillPath(const platform::BezierPath &path) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const std::shared_ptr<KLCommonStyles> styles = host();
    if (!context || !styles)
        return;
    context->setFillColor(styles->fillColor().value_or(kTransparent).toQColor());
    context->fillPath(path);
}

void KLFill::fillImageToPath(const platform::BezierPath &path) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const std::shared_ptr<KLCommonStyles> styles = host();
    if (!context || !styles)
        return;
    const QImage image = styles->getImage();
    if (image.isNull())
        return;
    const QRectF bounds = path.bounds();
    // Clip, blend mode and alpha are set for this image alone, and the restore below takes them
    // back.
    context->saveGraphicsState();
    context->setClipPath(path);
    context->setBlendMode(platform::BlendMode::Normal);
    context->setAlpha(1.0);
    context->drawImage(image, bounds, bounds);
    context->restoreGraphicsState();
}

void KLFill::fillGradientToPath(const platform::BezierPath &path)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const std::shared_ptr<KLCommonStyles> styles = host();
    if (!context || !styles)
        return;
    const qint64 fillStyle = styles->fillStyle();
    if (fillStyle != kRadialFill && fillStyle != kLinearFill)
        return;
    const QRectF bounds = path.bounds();
    const QPointF centre = geom::center(bounds);
    const qreal stop = styles->colorStopValue();
    context->saveGraphicsState();
    // The clip has to be set before the linear branch changes the coordinate system, because the
    // path is in the original coordinates.
    context->clipToPath(path);
    // applyFillFromPoint() reads the colours from the members, so they are refreshed before each
    // drawing.
    getGradientColorsAndOpacity();
    if (fillStyle == kLinearFill) {
        // Turns the path back around its centre, so that the gradient runs along x and its extent
        // can be read from plain bounds. `back` undoes this on the context, which makes the
        // gradient appear at the object's angle.
        platform::AffineTransform toObjectFrame = platform::AffineTransform::rotation(-styles->angle() * std::numbers::pi / 180.0);
        toObjectFrame.translate(-centre.x(), -centre.y());
        platform::BezierPath turned = path;
        turned.transformUsingAffineTransform(toObjectFrame);
        const QRectF frame = turned.bounds();
        // Stops from 97 to 100 are held at 97. At 100 the start and end points would coincide and
        // leave the gradient without a length.
        const qreal clampedStop = stop >= 97.0 && stop <= 100.0 ? 97.0 : stop;
        platform::AffineTransform back = platform::AffineTransform::translation(centre.x(), centre.y());
        back.rotateByDegrees(styles->angle());
        context->concat(back);
        // The stop is a percentage of the turned width: a frame from -50 to 50 with stop 50 starts
        // the blend at 0 and ends it at 50. Everything before 0 has the plain start colour.
        applyFillFromPoint({ geom::minX(frame) + geom::width(frame) * clampedStop / 100.0, geom::minY(frame) },
                           { geom::maxX(frame), geom::minY(frame) }, 0.0, 0.0);
    } else {
        // The stop is scaled like degrees to radians: 50 gives about 0.873, so a path 100 wide
        // gets a radius of about 87.3. The lower limit of 0.025 applies to stops below about 1.43
        // and keeps the radius from reaching zero on a path that has a width.
        const qreal endRadius = geom::width(bounds) * std::max(0.025, stop * std::numbers::pi / 180.0);
        applyFillFromPoint(centre, centre, 0.0, endRadius);
    }
    context->restoreGraphicsState();
}

// The radii matter only for the radial style; the linear one uses just the two points.
void KLFill::applyFillFromPoint(const QPointF &from, const QPointF &to, qreal startRadius, qreal endRadius) const
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    const std::shared_ptr<KLCommonStyles> styles = host();
    if (!context || !styles)
        return;
    const platform::Gradient gradient({ { 0.0, colourOf(mStartComponents) }, { 1.0, colourOf(mEndComponents) } },
                                      platform::GradientInterpolation::Straight);
    if (styles->fillStyle() == kRadialFill)
        context->drawRadialGradient(gradient, from, startRadius, to, endRadius, kExtendedBothEnds);
    else if (styles->fillStyle() == kLinearFill)
        context->drawLinearGradient(gradient, from, to, kExtendedBothEnds);
}

void KLFill::getGradientColorsAndOpacity()
{
    const std::shared_ptr<KLCommonStyles> styles = host();
    if (!styles)
        return;
    mStartComponents = componentsOf(styles->startColor());
    mEndComponents = componentsOf(styles->endColor());
}

// Room for the shadow on each axis. The offset counts without its sign: (-3, 4) with a blur of 5
// needs 8 by 9.
QSizeF KLFill::extraSpaceNeeded() const
{
    const std::shared_ptr<KLCommonStyles> styles = host();
    if (!styles)
        return { 0, 0 };
    const QSizeF offset = styles->shadowOffset();
    const qreal blur = styles->shadowBlurRadius();
    return { std::fabs(offset.width()) + blur, std::fabs(offset.height()) + blur };
}

QRectF KLFill::addExtraSpaceOccupiedForPath(const platform::BezierPath &path) const
{
    return geometry::strokedPath(path).bounds();
}

// Nothing of this fill is passed on: the new one receives neither this host nor the copied
// gradient colours.
std::unique_ptr<KLFill> KLFill::copyWithZone() const
{
    return std::make_unique<KLFill>();
}
