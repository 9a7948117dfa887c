#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// PDF files of images, one page each. The pixels go into the file as they
// are, without lossy compression.
class KLPdfImageWriter
{
public:
    struct Page
    {
        QImage image;
        // In points.
        QSizeF pageSize;
        // Where the image lies on the page, in points from its top-left corner.
        QRectF imageRect;
    };

    KLPdfImageWriter() = delete;

    // A page the size of the image at its resolution, the image filling it.
    static Page pageFittingImage(const QImage &image);
    // The file's bytes; an error when there is no page or one has no image.
    static platform::Result<QByteArray> pdfData(const QList<Page> &pages, const QString &title = {});
};
