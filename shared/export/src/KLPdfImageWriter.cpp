#include "shared/export/KLPdfImageWriter.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/graphics/ImageIO.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

const QString kPdfErrorDomain = QStringLiteral("pixmosa.shared.export.pdf");
// Painter units are points.
constexpr int kPointsPerInch = 72;

platform::Error pdfError(const QString &description)
{
    return platform::Error::make(kPdfErrorDomain, 1, description);
}

QPageLayout layoutFor(const QSizeF &pageSize)
{
    return QPageLayout(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

} // namespace

KLPdfImageWriter::Page KLPdfImageWriter::pageFittingImage(const QImage &image)
{
    const QSizeF resolution = platform::ImageIO::resolution(image);
    const QSizeF size(image.width() * kPointsPerInch / resolution.width(),
                      image.height() * kPointsPerInch / resolution.height());
    return { image, size, QRectF(QPointF(0, 0), size) };
}

platform::Result<QByteArray> KLPdfImageWriter::pdfData(const QList<Page> &pages, const QString &title)
{
    if (pages.isEmpty())
        return pdfError(QStringLiteral("A PDF file needs at least one page."));
    for (const Page &page : pages) {
        if (page.image.isNull() || page.pageSize.isEmpty())
            return pdfError(QStringLiteral("A page of the PDF file has no picture."));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPointsPerInch);
    writer.setTitle(title);
    writer.setCreator(KLAppInfo::appName());
    writer.setPageLayout(layoutFor(pages.first().pageSize));
    QPainter painter;
    if (!painter.begin(&writer))
        return pdfError(QStringLiteral("The PDF file could not be started."));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const Page &page = pages.at(i);
        if (i > 0) {
            writer.setPageLayout(layoutFor(page.pageSize));
            writer.newPage();
        }
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(page.imageRect, page.image);
    }
    if (!painter.end())
        return pdfError(QStringLiteral("The PDF file could not be finished."));
    return buffer.data();
}
