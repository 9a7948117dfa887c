/*
 * Copies a marquee selection out of a canvas picture as a new, unlocked image object, and masks
 * such an area out of an existing image with undo. maskImageToPath() and unmaskImage() register
 * each other as the inverse step, so undo and redo alternate between them. Both the outline as
 * given and its form after the image has taken it travel along with these steps.
 */
#include "shared/annotations/KLMarqueeArea.h"

#include "shared/annotations/KLCanvasPicture.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GeometryFilters.h"

namespace geom = platform::geom;

namespace {

const QString kAreaImageName = QStringLiteral("Image_Part");

// Takes the mapped outline out of the image's mask paths, undoably.
void unmaskImage(const std::weak_ptr<KLImageObject> &base, const platform::BezierPath &outline,
                 const platform::BezierPath &mapped)
{
    const std::shared_ptr<KLImageObject> image = base.lock();
    if (!image)
        return;
    image->removeFillMaskPath(mapped);
    if (const std::shared_ptr<KLUndoManager> undo = image->currentUndoManager())
        undo->registerUndo(image.get(), [image = base, outline] { KLMarqueeArea::maskImageToPath(image.lock(), outline); });
}

} // namespace

std::shared_ptr<KLImageObject> KLMarqueeArea::areaImage(const QImage &canvasPicture, const platform::BezierPath &outline)
{
    // An outline reaching past the picture yields the part that has pixels: x from -10 to 40 on a
    // picture starting at 0 gives 0 to 40.
    const QRectF area
        = geom::intersection(geom::integral(outline.bounds()), KLCanvasPicture::extent(canvasPicture));
    if (outline.isEmpty() || geom::isEmpty(area))
        return nullptr;
    QImage part = platform::filters::crop(canvasPicture, KLCanvasPicture::flipped(area, canvasPicture).toAlignedRect());
    if (part.isNull())
        return nullptr;
    part.setOffset(QPoint());

    std::shared_ptr<KLImageObject> image = KLImageObject::withRect(KLDrawableObject::unitRectAtOrigin());
    image->setImage(part);
    image->setImageName(kAreaImageName);
    platform::BezierPath clip = outline;
    // The new image holds just the cropped area, so the clip moves with it: an outline point at
    // (105, 52) in an area starting at (100, 50) becomes (5, 2).
    clip.transformUsingAffineTransform(platform::AffineTransform::translation(-area.x(), -area.y()));
    image->addClipPath(clip);
    image->setSize(area.size());
    image->moveToLocation(area.center());
    image->setLockState(false);
    return image;
}

void KLMarqueeArea::maskImageToPath(const std::shared_ptr<KLImageObject> &base, const platform::BezierPath &outline)
{
    if (!base)
        return;
    // addFillMaskInPath() works on this copy, so outline stays in its original form, which redo
    // needs, while mapped is what undo removes again.
    platform::BezierPath mapped = outline;
    base->addFillMaskInPath(mapped);
    if (const std::shared_ptr<KLUndoManager> undo = base->currentUndoManager()) {
        // The undo step holds the image weakly, so it does not keep a discarded image alive;
        // unmaskImage() returns early once the image is gone.
        const std::weak_ptr<KLImageObject> image = base;
        undo->registerUndo(base.get(), [image, outline, mapped] { unmaskImage(image, outline, mapped); });
    }
}
