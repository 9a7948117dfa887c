#pragma once

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

// Shadow helpers: the offset as an angle and a distance, the room a shadow
// needs, the shadow set in the current drawing context so that it follows
// the current transform, and a cheap unblurred shadow.
//
// Angles are radians unless the name says degrees; sines, cosines, arc
// tangents and the distance are taken in single precision.
namespace geometry {

// Sets the offset to distance·(cos angle, sin angle).
void setShadowAngle(platform::Shadow &shadow, qreal angle, qreal distance);
void setShadowAngleInDegrees(platform::Shadow &shadow, qreal angle, qreal distance);
qreal shadowAngle(const platform::Shadow &shadow);
qreal shadowAngleInDegrees(const platform::Shadow &shadow);
// The length of the offset.
qreal distance(const platform::Shadow &shadow);
// The blur radius plus the magnitude of the larger (by sign, not by
// magnitude) of the offset's width and height.
qreal extraSpace(const platform::Shadow &shadow);

// Sets the shadow in the current drawing context with its offset and blur
// taken through the context's current transform (translation aside), so it
// turns and scales with what is drawn; `flipped` negates the offset's height
// first. Nothing happens without a current context.
void setAbsolute(const platform::Shadow &shadow);
void setAbsoluteFlipped(const platform::Shadow &shadow, bool flipped);

// What drawApproximateShadowWithPath draws; the bits combine.
enum ShadowDrawingOperation : int {
    kShadowDrawFill = 1,
    kShadowDrawStroke = 2,
};
// Draws the path moved by the shadow's offset in the shadow's colour, filled
// and/or stroked `strokeWidth` wide, without blur, in the current drawing
// context; the context's fill and stroke colours stay set to the shadow's.
// An empty path is a caller's error: it is reported and nothing is drawn.
void drawApproximateShadowWithPath(
    const platform::Shadow &shadow, const platform::BezierPath &path, int operation, int strokeWidth);

} // namespace geometry
