/*
 * Writes images as the pages of a PDF, each page with its own size. One painter stays active from
 * the first page to finish, so pages are added in order and finish comes last. pdfData runs the
 * whole sequence into memory.
 */
#include "shared/export/KLPdfImageWriter.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/graphics/ImageIO.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>

namespace {

const QString kPdfErrorDomain = QStringLiteral("pixmosa.shared.export.pdf");
// Painter units are points.
constexpr int kPointsPerInch = 72;

platform::Error pdfError(const QString &description)
{
    return platform::Error::make(kPdfErrorDomain, 1, description);
}

// ExactMatch keeps a size close to a standard paper size from being replaced by it. With no
// margins, a picture at 0, 0 touches the page's edges.
QPageLayout layoutFor(const QSizeF &pageSize)
{
    return QPageLayout(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace

KLPdfImageWriter::KLPdfImageWriter(QIODevice &device, const QString &title)
    : mWriter(&device)
{
    mWriter.setResolution(kPointsPerInch);
    mWriter.setTitle(title);
    mWriter.setCreator(KLAppInfo::appName());
}

// Covers a writer dropped after an error, before finish could end the painter.
KLPdfImageWriter::~KLPdfImageWriter()
{
    if (mPainter.isActive())
        mPainter.end();
}

platform::Error KLPdfImageWriter::addPage(const Page &page)
{
    if (page.image.isNull() || page.pageSize.isEmpty())
        return pdfError(QStringLiteral("A page of the PDF file has no picture."));
    // The layout applies to the page started next, so it is set before begin or newPage. begin
    // opens the first page itself, which is why newPage is called only from the second on.
    mWriter.setPageLayout(layoutFor(page.pageSize));
    if (mPageCount == 0 && !mPainter.begin(&mWriter))
        return pdfError(QStringLiteral("The PDF file could not be started."));
    if (mPageCount > 0 && !mWriter.newPage())
        return pdfError(QStringLiteral("The PDF file could not take another page."));
    // Without this hint Qt may store pictures in a PDF with lossy JPEG compression.
    mPainter.setRenderHint(QPainter::LosslessImageRendering);
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    mPainter.drawImage(page.imageRect, page.image);
    ++mPageCount;
    return {};
}

platform::Error KLPdfImageWriter::finish()
{
    // The painter starts with the first page, so without pages there is nothing to end.
    if (mPageCount == 0)
        return pdfError(QStringLiteral("A PDF file needs at least one page."));
    if (!mPainter.end())
        return pdfError(QStringLiteral("The PDF file could not be finished."));
    return {};
}

KLPdfImageWriter::Page KLPdfImageWriter::pageFittingImage(const QImage &image)
{
    const QSizeF resolution = platform::ImageIO::resolution(image);
    // 1200 x 600 pixels at 144 per inch make a page of 600 x 300 points.
    const QSizeF size(image.width() * kPointsPerInch / resolution.width(),
                      image.height() * kPointsPerInch / resolution.height());
    return { image, size, QRectF(QPointF(0, 0), size) };
}

platform::Result<QByteArray> KLPdfImageWriter::pdfData(const QList<Page> &pages, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The block destroys the writer before the buffer's bytes are taken. An empty list of
        // pages fails in finish.
        KLPdfImageWriter writer(buffer, title);
        for (const Page &page : pages) {
            if (platform::Error error = writer.addPage(page))
                return error;
        }
        if (platform::Error error = writer.finish())
            return error;
    }
    return buffer.data();
}
