#pragma once

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <QPainterPath>

#include <optional>

// The painter's form of a path (QPainterPath, what QPainter draws, clips
// and strokes with), setting a path into a drawing context, and clipping to
// the outside of a path.
//
// A painter path has no close element of its own: closing adds a line back
// to the start, and converting back makes no close (see
// BezierPath::fromPainterPath). So the painter form only draws; a drawing
// context keeps the element list of the paths set into it, closes included.
// The painter path's fill rule follows the path's winding rule.
namespace geometry {

// The path with its last sub-path closed when it was left open (earlier open
// sub-paths stay open; a lone move stays a lone move); nothing for a path
// without elements.
std::optional<QPainterPath> quartzPath(const platform::BezierPath &path);
// The same elements, nothing closed; nothing for a path without elements.
std::optional<QPainterPath> mutableQuartzPath(const platform::BezierPath &path);
// The same elements, nothing closed; an empty painter path for a path
// without elements.
QPainterPath getCGPath(const platform::BezierPath &path);
// The two tests of a path worth keeping. A closed outline (a shape) is valid
// with elements and bounds of positive width and height; an open path (a
// line, an arrow) with elements and bounds of positive width or height, so
// that a level or upright line counts.
bool isValidPath(const platform::BezierPath &path);
bool isValidOpenPath(const platform::BezierPath &path);

// Makes the path, with its last sub-path closed as in quartzPath(), the
// current path of the current drawing context and sets the context's line
// width, cap, join, miter limit and dash to the path's; answers that
// context, or null when there is none.
platform::GraphicsContext *setQuartzPath(const platform::BezierPath &path);
// The same on `context`: the current path is emptied first when `isNewPath`
// is set, then the path with its last sub-path closed is added (nothing for
// a path without elements; the line attributes are set all the same).
void setQuartzPathInContext(const platform::BezierPath &path, platform::GraphicsContext &context, bool isNewPath);

// A path with the painter path's elements and winding rule.
platform::BezierPath bezierPathWithCGPath(const QPainterPath &path);
// The context's current path: the elements set into it, closes included.
platform::BezierPath bezierPathWithPathFromContext(const platform::GraphicsContext &context);

// Replaces the clip of the current drawing context by its clip box minus the
// inside of the path (a non-rectangular previous clip is lost).
void addInverseClip(const platform::BezierPath &path);
// Narrows the clip of the current drawing context to the outside of the path.
void sumInverseClip(const platform::BezierPath &path);

} // namespace geometry
