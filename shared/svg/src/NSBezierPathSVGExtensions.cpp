/*
 * Turns an SVG drawing into a single Bézier path. An image is made from the document or file, its
 * recorded render objects are searched depth first, and the paths found are joined in that order.
 * The result is then flipped vertically, using the image's height. No value is returned when there
 * is no image or it holds no path.
 */
#include "shared/svg/NSBezierPathSVGExtensions.h"

#include "shared/svg/CRenderPath.h"
#include "shared/svg/CSVGImage.h"

using platform::BezierPath;

namespace {

// The paths recorded in object, appended in order.
std::optional<BezierPath> FindPath(const CRenderObject &object)
{
    if (const auto *shape = dynamic_cast<const CRenderPath *>(&object))
        return shape->path();
    const auto *collection = dynamic_cast<const CRenderCollection *>(&object);
    // Objects that are neither paths nor collections add nothing, and neither does a collection
    // without paths.
    if (!collection)
        return std::nullopt;
    std::optional<BezierPath> found;
    for (const std::unique_ptr<CRenderObject> &child : collection->renderObjects()) {
        if (std::optional<BezierPath> path = FindPath(*child)) {
            // The first path is taken over whole and later ones are appended to it, so found stays
            // empty until there is a path.
            if (found)
                found->appendPath(*path);
            else
                found = std::move(path);
        }
    }
    return found;
}

std::optional<BezierPath> outlineOf(const CSVGImage *image)
{
    if (!image)
        return std::nullopt;
    std::optional<BezierPath> path = FindPath(image->renderer().rootRenderObject());
    if (path) {
        platform::AffineTransform flip;
        // The later call acts on points first, so y becomes -(y - height): at a height of 100, a y
        // of 30 moves to 70.
        flip.scale(1.0, -1.0);
        flip.translate(0.0, -image->size().height());
        path->transformUsingAffineTransform(flip);
    }
    return path;
}

} // namespace

std::optional<BezierPath>
NSBezierPathSVGExtensions::bezierPathWithSVGDocument(std::shared_ptr<CSVGDocument> document,
                                                     const QString &identifier)
{
    // The temporary image lives until the end of this statement, which covers the whole call that
    // uses the raw pointer.
    return outlineOf(CSVGImage::imageWithDocument(std::move(document), identifier).get());
}

std::optional<BezierPath> NSBezierPathSVGExtensions::bezierPathWithSVGFile(const QString &path,
                                                                           const QString &identifier)
{
    return outlineOf(CSVGImage::imageWithContentsOfFile(path, identifier).get());
}

std::optional<BezierPath> NSBezierPathSVGExtensions::bezierPathWithSVGFile(const QString &path)
{
    return bezierPathWithSVGFile(path, QString());
}
