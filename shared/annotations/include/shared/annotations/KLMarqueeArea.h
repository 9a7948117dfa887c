#pragma once

#include "platform/graphics/BezierPath.h"

#include <QImage>

#include <memory>

class KLImageObject;

// The marquee's work on the pixels of a document's base image: the part
// under an outline lifted out as an image annotation of its own, and the
// part under an outline deleted from the base image.
class KLMarqueeArea
{
public:
    // The picture under the outline (canvas coordinates) as a new image
    // annotation "Image_Part": the whole-point rectangle around the outline
    // on the base image as it lies on the canvas (see KLCanvasPicture), shown
    // only inside the outline. Null when the outline misses the picture.
    static std::shared_ptr<KLImageObject> areaImage(const QImage &canvasPicture, const platform::BezierPath &outline);
    // Leaves the area under the outline (canvas coordinates) out of the base
    // image, undoably on the image's undo manager; undo brings it back.
    static void maskImageToPath(const std::shared_ptr<KLImageObject> &base, const platform::BezierPath &outline);
};
