/*
 * Copies, clips and moves images whose offset is their position in a larger plane. Only
 * createCGImage() drops that position; the others carry it on.
 */
#include "shared/utilities/CIImageTransform.h"

#include "platform/graphics/ImageFilters.h"

#include <QPainter>

QImage CIImageTransform::createCGImage(const QImage &image)
{
    QImage bitmap = platform::filters::toFilterFormat(image);
    bitmap.setOffset({});
    return bitmap;
}

QImage CIImageTransform::getImage(const QImage &image, const QPainterPath &path)
{
    if (image.isNull())
        return {};
    QImage clipped(image.size(), platform::filters::kFilterFormat);
    if (clipped.isNull())
        return {};
    clipped.fill(Qt::transparent);
    {
        QPainter painter(&clipped);
        painter.setRenderHint(QPainter::Antialiasing);
        // The path is in the plane's coordinates, so the painter is shifted until the image's
        // offset falls on pixel (0, 0).
        painter.translate(-image.offset());
        painter.setClipPath(path);
        painter.drawImage(image.offset(), image);
    }
    clipped.setOffset(image.offset());
    return clipped;
}

QImage CIImageTransform::transformImageToLocation(const QImage &image, QPointF location)
{
    QImage moved = image;
    // Moves add up, each rounded to whole pixels first.
    moved.setOffset(image.offset() + location.toPoint());
    return moved;
}
