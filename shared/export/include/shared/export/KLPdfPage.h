#pragma once

#include "shared/export/KLPdfImageWriter.h"

#include <QImage>
#include <QRectF>

// One page of an exported PDF of captures: a square of 800 × 800 points
// with the capture drawn in it, fitted (scaled down, keeping its shape,
// sizes rounded down) when it is larger than the page either way, at its
// size otherwise, centred. The page holds its picture until it is written.
// Rectangles are in the page's own coordinates: points, y up from the
// bottom-left corner.
class KLPdfPage
{
public:
    static constexpr double kPageSide = 800;

    explicit KLPdfPage(QImage image) : mImage(std::move(image)) {}

    const QImage &image() const { return mImage; }
    static QRectF mediaBox() { return QRectF(0, 0, kPageSide, kPageSide); }
    // Where the picture goes on the page; the picture's extent is its size
    // in pixels.
    static QRectF targetRect(const QSizeF &extent, const QRectF &box = mediaBox());
    // The page as the writer draws it (y down from the top-left corner).
    KLPdfImageWriter::Page writerPage() const;

private:
    QImage mImage;
};
