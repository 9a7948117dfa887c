#pragma once

#include "platform/graphics/AffineTransform.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

// The filters the annotation and export code use, by their filter names.
// Each answers a null image when its input image is null.
class CIFilterUtility
{
public:
    // The image over the background; null for any filter name other than
    // "CISourceOverCompositing".
    static QImage compositeImage(const QImage &image, const QImage &background, const QString &filterName);
    // The part of the image inside the rect (image coordinates); null when it misses.
    static QImage cropImage(const QImage &image, const QRectF &rect);
    // An image of the colour; a finite size stands in for an endless extent.
    static QImage imageWithConstantColor(const QColor &color, QSize size);
    static QImage transformImage(const QImage &image, const platform::AffineTransform &transform);
    // Square cells of side `intensity` lined up on the image's centre.
    static QImage pixellateImage(const QImage &image, double intensity);
    // "CIGaussianBlur" or "CIBoxBlur" of the given radius; null for any other name.
    static QImage blurImage(const QImage &image, double radius, const QString &filterName);
};
