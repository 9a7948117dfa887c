/*
 * Keeps the transform and style stacks and the limits on drawing that concrete renderers share;
 * its own drawing calls do nothing, so a subclass overrides the ones it supports. startRendering
 * must come first, as it seeds both stacks and clears the counters. Pushes and pops have to match,
 * or later elements are drawn with the wrong transform or style.
 */
#include "shared/svg/CSVGRenderer.h"

#include "shared/svg/CSVGStyle.h"
#include "shared/svg/SVGError.h"

using platform::AffineTransform;

CSVGRenderer::CSVGRenderer() = default;

CSVGRenderer::~CSVGRenderer() = default;

void CSVGRenderer::startRendering()
{
    // Turns the y axis over within the height, which must be set by now: with 100, y 0 goes to 100
    // and y 30 to 70.
    AffineTransform flip;
    flip.scale(1.0, -1.0);
    flip.translate(0.0, -mSize.height());
    mTransformStack = { flip };
    mStyleStack = { std::make_shared<CSVGStyle>() };
    mRenderedElements = 0;
    mRenderedSegments = 0;
}

void CSVGRenderer::finishRendering() {}

void CSVGRenderer::countRenderedElement()
{
    // Exactly the maximum is allowed; the next element throws.
    if (++mRenderedElements > kMaximumRenderedElements)
        throw SVGError(kSVGDrawsTooManyElements);
}

void CSVGRenderer::countRenderedSegments(qint64 segments)
{
    mRenderedSegments += segments;
    if (mRenderedSegments > kMaximumRenderedSegments)
        throw SVGError(kSVGDrawsTooMuch);
}

void CSVGRenderer::pushTransform(const AffineTransform &transform)
{
    // Stored already combined with everything beneath, the new transform acting on points first,
    // so the top alone is enough to draw with.
    mTransformStack.push_back(AffineTransform::concat(transform, peekTransform()));
}

void CSVGRenderer::popTransform()
{
    if (!mTransformStack.empty())
        mTransformStack.pop_back();
}

AffineTransform CSVGRenderer::peekTransform() const
{
    return mTransformStack.empty() ? AffineTransform() : mTransformStack.back();
}

void CSVGRenderer::pushStyle(std::shared_ptr<CSVGStyle> style)
{
    mStyleStack.push_back(std::move(style));
}

void CSVGRenderer::popStyle()
{
    if (!mStyleStack.empty())
        mStyleStack.pop_back();
}

std::shared_ptr<CSVGStyle> CSVGRenderer::peekStyle() const
{
    // Null on an empty stack, so callers check before use.
    return mStyleStack.empty() ? nullptr : mStyleStack.back();
}

void CSVGRenderer::renderPath(QStringView) {}
void CSVGRenderer::renderRect(const QRectF &) {}
void CSVGRenderer::renderCircleAt(const QPointF &, double) {}
void CSVGRenderer::renderEllipseAt(const QPointF &, const QSizeF &) {}
void CSVGRenderer::renderLineFrom(const QPointF &, const QPointF &) {}
void CSVGRenderer::renderPolyline(QStringView) {}
void CSVGRenderer::renderPolygon(QStringView) {}
void CSVGRenderer::renderText(const QString &, const QPointF &) {}
void CSVGRenderer::renderStyle(const CSVGStyle &) {}
void CSVGRenderer::renderCubicCurveToPath(platform::BezierPath &, bool, const QPointF &,
                                          const QPointF &, const QPointF &)
{
}
void CSVGRenderer::beginRenderingGroup() {}
void CSVGRenderer::finishRenderingGroup() {}
