#pragma once

#include "platform/graphics/ImageFilters.h"

// Blurs. Their cost per pixel does not depend on the radius: every blur is
// made of running sums over rows and columns. Radii are capped at 8192.
namespace platform::filters {

// What the blur sees beyond the image's edges.
enum class BlurEdge {
    // The edge pixels repeat outwards: edges stay as opaque as the image.
    Clamp,
    // Transparent pixels: edges fade out, as a blur of the image on an empty
    // canvas would.
    Transparent,
};

// The size of the result.
enum class BlurExtent {
    // The image's own rectangle.
    Original,
    // Grown on every side by as far as the blur reaches, so that a blur with
    // transparent edges keeps all of its fade; the result's offset moves up
    // and to the left by the same amount.
    Grown,
};

struct BlurOptions
{
    BlurEdge edge = BlurEdge::Clamp;
    BlurExtent extent = BlurExtent::Original;
};

// A Gaussian blur whose radius is the standard deviation (sigma) of the
// Gaussian, in pixels: a radius of 10 spreads a point over about 60 pixels
// (three sigmas to either side). From a radius
// of 2 up, three passes of an extended box in each direction give exactly that
// variance with a piecewise-quadratic kernel whose response to an edge stays
// within one percent of the Gaussian's; smaller radii convolve with the
// sampled Gaussian. A radius ≤ 0 answers the image in kFilterFormat.
QImage gaussianBlur(
    const QImage &image, double radius, const BlurOptions &blur = {}, const FilterOptions &options = {});
// The same blur of the image's alpha alone, answered as a Format_Alpha8
// image: a quarter of the work, for shadows and masks that are coloured
// afterwards. A radius ≤ 0 answers the alpha as it is.
QImage gaussianBlurAlpha(
    const QImage &image, double radius, const BlurOptions &blur = {}, const FilterOptions &options = {});
// How many pixels beyond a pixel gaussianBlur() with that radius reads (and,
// with BlurExtent::Grown, how far the result grows on each side); 0 for a
// radius that leaves images alone.
int gaussianBlurReach(double radius);

// The mean over a square of side 2·radius + 1 centred on each pixel; fractional
// radii weight the outermost rows and columns by the fraction. A radius ≤ 0
// answers the image in kFilterFormat.
QImage boxBlur(const QImage &image, double radius, const BlurOptions &blur = {}, const FilterOptions &options = {});

// The mean along a segment of length 2·radius + 1 centred on each pixel, at
// `angle` radians counter-clockwise from the x axis as seen on screen (0 smears
// horizontally, π/2 vertically). Along the axes this is an exact box; at other
// angles the segment is followed with linear interpolation between rows (or
// columns), which softens across it by up to half a pixel. A radius ≤ 0
// answers the image in kFilterFormat.
QImage motionBlur(
    const QImage &image, double radius, double angle, const BlurOptions &blur = {}, const FilterOptions &options = {});

} // namespace platform::filters
