/*
 * Turns an image into the bytes of a PDF or picture file and writes them to an export destination.
 * The MIME type picks the encoder, and the scale changes the resolution the file states while the
 * pixels stay as they are. Exporting encodes first, then writes, then commits, and a failure at
 * any step comes back as a write error naming the destination.
 */
#include "shared/export/KLImageExporter.h"

#include "shared/export/KLExportErrors.h"
#include "shared/export/KLPdfImageWriter.h"

#include <QPainter>

namespace {

const QString kPdfType = QStringLiteral("application/pdf");

// An image without an alpha channel comes back as it is.
QImage overWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // A new QImage starts at a default resolution, so without these two lines the flattened
    // picture would lose the one set from the scale.
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

} // namespace

std::optional<platform::ImageFileFormat> KLImageExporter::imageFormatForType(const QString &type)
{
    using platform::ImageFileFormat;
    if (type == QStringLiteral("image/png"))
        return ImageFileFormat::PNG;
    if (type == QStringLiteral("image/jpeg"))
        return ImageFileFormat::JPEG;
    if (type == QStringLiteral("image/tiff"))
        return ImageFileFormat::TIFF;
    if (type == QStringLiteral("image/gif"))
        return ImageFileFormat::GIF;
    if (type == QStringLiteral("image/bmp"))
        return ImageFileFormat::BMP;
    return std::nullopt;
}

bool KLImageExporter::isExportType(const QString &type)
{
    return type == kPdfType || imageFormatForType(type).has_value();
}

platform::Result<QByteArray> KLImageExporter::encode(const QImage &image, const QString &type, double scale,
                                                     const QString &title)
{
    QImage written = image;
    // At scale 2 an image of 72 pixels per inch is written at 144, so it measures half as much on
    // paper. The change is made to a copy of the caller's image.
    if (scale != 1.0) {
        const QSizeF resolution = platform::ImageIO::resolution(image);
        platform::ImageIO::setResolution(written, resolution.width() * scale);
    }
    // PDF has to be handled before the lookup below, which knows only the picture formats and
    // would refuse it.
    if (type == kPdfType)
        return KLPdfImageWriter::pdfData({ KLPdfImageWriter::pageFittingImage(written) }, title);
    const std::optional<platform::ImageFileFormat> format = imageFormatForType(type);
    if (!format)
        return platform::Error::make(platform::kImageIOErrorDomain, platform::kImageIONotWritable,
                                     QStringLiteral("Images are not exported as “%1”.").arg(type));
    // JPEG has no alpha channel, so see-through parts need a defined colour before encoding.
    if (*format == platform::ImageFileFormat::JPEG)
        written = overWhite(written);
    return platform::ImageIO::encode(written, *format, { .pixelsPerInch = platform::ImageIO::resolution(written).width() });
}

platform::Error KLImageExporter::exportImage(const QImage &image, const QString &type, KLExportDestination &destination,
                                             double scale, const QString &title)
{
    // Encoding comes before any write, so an unknown type fails with nothing sent to the
    // destination.
    const platform::Result<QByteArray> data = encode(image, type, scale, title);
    if (!data)
        return KLExportErrors::writeFailed(destination.destination(), data.error());
    if (platform::Error error = destination.writeData(*data))
        return KLExportErrors::writeFailed(destination.destination(), error);
    if (platform::Error error = destination.commit())
        return KLExportErrors::writeFailed(destination.destination(), error);
    return {};
}
