#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QIODevice;

// PDF files of images, one page each, written page by page into a device,
// so that only the page being written holds its picture. The pixels go into
// the file as they are, without lossy compression (Flate).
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

    explicit KLPdfImageWriter(QIODevice &device, const QString &title = {});
    ~KLPdfImageWriter();
    KLPdfImageWriter(const KLPdfImageWriter &) = delete;
    KLPdfImageWriter &operator=(const KLPdfImageWriter &) = delete;

    // An error when the page has no picture or the file could not be started.
    platform::Error addPage(const Page &page);
    int pageCount() const { return mPageCount; }
    // Ends the file; an error when it has no page or could not be finished.
    platform::Error finish();

    // A page the size of the image at its resolution, the image filling it.
    static Page pageFittingImage(const QImage &image);
    // The bytes of a whole file; an error when there is no page or one has no image.
    static platform::Result<QByteArray> pdfData(const QList<Page> &pages, const QString &title = {});

private:
    QPdfWriter mWriter;
    QPainter mPainter;
    int mPageCount = 0;
};
