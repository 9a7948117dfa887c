#pragma once

#include "platform/graphics/ImageFilters.h"

// Compositing and masks. Images are placed by their offsets (see
// ImageFilters.h); the result takes the size and offset of the image that is
// drawn on (the background, or the masked image), and the parts of the other
// images that lie outside it are dropped.
namespace platform::filters {

// How a source pixel s combines with the background pixel b beneath it, both
// premultiplied; written for colours c in 0 … 1 with alphas sa and ba. The
// result's alpha is sa + ba − sa·ba except for Addition.
enum class CompositeMode {
    // s + b·(1 − sa): the source painted over the background.
    SourceOver,
    // s·b + s·(1 − ba) + b·(1 − sa).
    Multiply,
    // s + b − s·b.
    Screen,
    // The darker of source and background, where both cover.
    Darken,
    // The lighter of source and background, where both cover.
    Lighten,
    // |s·ba − b·sa| plus the parts that only one covers.
    Difference,
    // s + b, colour and alpha, capped at 1.
    Addition,
};

QImage composite(const QImage &source, const QImage &background, CompositeMode mode = CompositeMode::SourceOver,
                 const FilterOptions &options = {});

// Masks are grey images: white (1) selects, black (0) does not, greys
// interpolate. Format_Grayscale8 masks are read as they are, Format_Alpha8
// masks by their alpha, any other format by the luminance of its
// premultiplied colour, so transparent parts count as black. Where the mask
// does not reach it counts as black.

// `input` where the mask is white, `background` where it is black, mixed
// in proportion for greys (input·m + background·(1 − m) on premultiplied
// pixels). Where `input` does not reach it is transparent.
QImage blendWithMask(
    const QImage &input, const QImage &background, const QImage &mask, const FilterOptions &options = {});

// `image` kept where the mask is white and made transparent where it is black
// (image·m): the image seen through the mask.
QImage maskImage(const QImage &image, const QImage &mask, const FilterOptions &options = {});

// `image` made transparent where the mask is white and kept where it is black
// (image·(1 − m)): the mask rubbed out of the image.
QImage eraseWithMask(const QImage &image, const QImage &mask, const FilterOptions &options = {});

} // namespace platform::filters
