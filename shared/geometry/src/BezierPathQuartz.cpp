/*
 * Converts paths to and from Qt painter paths and passes them to the drawing context as the
 * current path or as an inverse clip. Some conversions close a last sub-path that was left open,
 * and others keep the path as it is. The functions that look up the current context do nothing to
 * it when there is none.
 */
#include "shared/geometry/BezierPathQuartz.h"

#include "PathWalker.h"

#include "platform/graphics/Geometry.h"

using platform::BezierPath;
using platform::GraphicsContext;
using platform::PathElement;

namespace geometry {

namespace {

bool lastSubpathIsOpen(const BezierPath &path)
{
    // Starts as closed so that a path without segments counts as having nothing to close. A move
    // leaves the flag alone, so it keeps the state of the last segment or close before it.
    bool closed = true;
    PathWalker walker(path);
    while (walker.next()) {
        if (walker.type() == PathElement::ClosePath)
            closed = true;
        else if (walker.type() != PathElement::MoveTo)
            closed = false;
    }
    return !closed;
}

// The path with its last sub-path closed when it was left open.
BezierPath withClosedEnd(const BezierPath &path)
{
    if (!lastSubpathIsOpen(path))
        return path;
    BezierPath closed = path;
    closed.closePath();
    return closed;
}

// The clip box of the context with the path cut out of it (even-odd).
BezierPath inverseClipPath(const BezierPath &path, const GraphicsContext &context)
{
    // Points inside both the box and the path are enclosed twice, which even-odd counts as
    // outside, leaving the area around the path.
    BezierPath inverse = BezierPath::withRect(context.clipBoundingBox());
    inverse.appendPath(path);
    inverse.setWindingRule(platform::WindingRule::EvenOdd);
    return inverse;
}

} // namespace

std::optional<QPainterPath> quartzPath(const BezierPath &path)
{
    if (path.isEmpty())
        return std::nullopt;
    return withClosedEnd(path).toPainterPath();
}

std::optional<QPainterPath> mutableQuartzPath(const BezierPath &path)
{
    if (path.isEmpty())
        return std::nullopt;
    // Unlike quartzPath, this leaves an open last sub-path open.
    return path.toPainterPath();
}

QPainterPath getCGPath(const BezierPath &path)
{
    return path.toPainterPath();
}

bool isValidPath(const BezierPath &path)
{
    return !path.isEmpty() && !platform::geom::isEmpty(path.bounds());
}

bool isValidOpenPath(const BezierPath &path)
{
    if (path.isEmpty())
        return false;
    const QRectF bounds = path.bounds();
    // One positive side is enough, so a straight horizontal line with a height of zero passes.
    return bounds.width() > 0.0 || bounds.height() > 0.0;
}

// Starts a new path in the current context and returns that context, or null when there is none.
GraphicsContext *setQuartzPath(const BezierPath &path)
{
    GraphicsContext *context = GraphicsContext::current();
    if (context)
        setQuartzPathInContext(path, *context, true);
    return context;
}

void setQuartzPathInContext(const BezierPath &path, GraphicsContext &context, bool isNewPath)
{
    // When isNewPath is false, the path is added to whatever the context has already collected.
    if (isNewPath)
        context.beginPath();
    context.addPath(withClosedEnd(path));
    context.setLineWidth(path.lineWidth());
    context.setLineCapStyle(path.lineCapStyle());
    context.setLineJoinStyle(path.lineJoinStyle());
    context.setMiterLimit(path.miterLimit());
    context.setLineDash(path.lineDash());
}

BezierPath bezierPathWithCGPath(const QPainterPath &path)
{
    return BezierPath::fromPainterPath(path);
}

BezierPath bezierPathWithPathFromContext(const GraphicsContext &context)
{
    return context.currentPath();
}

void addInverseClip(const BezierPath &path)
{
    // The inverse is built from the context's clip box before the clip is changed, because the
    // argument is evaluated first.
    if (GraphicsContext *context = GraphicsContext::current())
        context->setClipPath(inverseClipPath(path, *context));
}

void sumInverseClip(const BezierPath &path)
{
    if (GraphicsContext *context = GraphicsContext::current())
        context->clipToPath(inverseClipPath(path, *context));
}

} // namespace geometry
