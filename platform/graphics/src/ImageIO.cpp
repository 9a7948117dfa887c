#include "platform/graphics/ImageIO.h"

#include "PngEncoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr qreal kMetresPerInch = 0.0254;
// LZW.
constexpr int kTiffCompression = 1;

Error makeError(qint64 code, const QString &description, const QString &path = {})
{
    Error error = Error::make(kImageIOErrorDomain, code, description);
    if (path.isEmpty())
        return error;
    QVariantMap info = error.userInfo();
    info.insert(kFilePathErrorKey, path);
    return Error(error.domain(), error.code(), info);
}

QString displayName(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("data") : QStringLiteral("“%1”").arg(path);
}

QByteArray formatName(ImageFileFormat format)
{
    switch (format) {
    case ImageFileFormat::PNG:
        return "png";
    case ImageFileFormat::JPEG:
        return "jpeg";
    case ImageFileFormat::TIFF:
        return "tiff";
    case ImageFileFormat::BMP:
        return "bmp";
    case ImageFileFormat::GIF:
        return "gif";
    }
    return {};
}

// The density an image has when nobody gave it one; it depends on the screen.
bool hasDefaultDensity(const QImage &image)
{
    const QImage probe(1, 1, QImage::Format_Mono);
    return image.dotsPerMeterX() == probe.dotsPerMeterX()
        && image.dotsPerMeterY() == probe.dotsPerMeterY();
}

Error readerError(const QImageReader &reader, const QString &path)
{
    const QString reason = reader.errorString();
    const QString what = displayName(path);
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
    case QImageReader::DeviceError:
        return makeError(kImageIOFileNotReadable,
                         QStringLiteral("The image %1 could not be read: %2").arg(what, reason),
                         path);
    case QImageReader::UnsupportedFormatError:
        return makeError(kImageIOUnknownFormat,
                         QStringLiteral("%1 is not an image in a known format.").arg(what), path);
    default:
        return makeError(kImageIOInvalidData,
                         QStringLiteral("The image %1 is damaged: %2").arg(what, reason), path);
    }
}

// Checks what the header says before any pixel is decoded.
Error checkDimensions(const QSize &size, const QString &path)
{
    if (!size.isValid())
        return {};
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.width() > ImageIO::kMaximumSide || size.height() > ImageIO::kMaximumSide
        || bytes > qint64(ImageIO::kAllocationLimitMB) * 1024 * 1024)
        return makeError(kImageIOTooLarge,
                         QStringLiteral("The image %1 is too large (%2 × %3 pixels).")
                             .arg(displayName(path))
                             .arg(size.width())
                             .arg(size.height()),
                         path);
    return {};
}

QSize thumbnailSize(const QSize &size, int maxPixelSize)
{
    const int longer = std::max(size.width(), size.height());
    if (longer <= maxPixelSize)
        return size;
    const qreal factor = qreal(maxPixelSize) / longer;
    return QSize(std::max(1, int(std::lround(size.width() * factor))),
                 std::max(1, int(std::lround(size.height() * factor))));
}

// Decoders of some formats fill in what a truncated file lacks and report
// success; the end of the data tells whether it is all there.
bool isTruncated(const QByteArray &data, const QByteArray &format)
{
    if (format == "jpeg") {
        // The end-of-image marker must follow the first scan: entropy-coded
        // data never holds it, and markers of embedded thumbnails come before.
        const qsizetype scan = data.indexOf("\xff\xda");
        const qsizetype end = data.lastIndexOf("\xff\xd9");
        return scan < 0 || end < scan;
    }
    if (format == "bmp") {
        // The header's file size.
        if (data.size() < 6)
            return true;
        const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
        const quint32 fileSize = bytes[2] | (bytes[3] << 8) | (bytes[4] << 16)
                                 | (quint32(bytes[5]) << 24);
        return data.size() < qsizetype(fileSize);
    }
    if (format == "gif")
        return !data.endsWith(';'); // the trailer
    return false;
}

Result<QImage> decode(const QByteArray &data, const QString &path, int maxPixelSize = 0)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(ImageIO::kAllocationLimitMB);
    if (!reader.canRead())
        return readerError(reader, path);
    const QSize size = reader.size();
    if (Error error = checkDimensions(size, path))
        return error;
    if (isTruncated(data, reader.format()))
        return makeError(kImageIOInvalidData,
                         QStringLiteral("The image %1 is incomplete.").arg(displayName(path)),
                         path);
    if (maxPixelSize > 0 && size.isValid())
        reader.setScaledSize(thumbnailSize(size, maxPixelSize));
    QImage image = reader.read();
    if (image.isNull())
        return readerError(reader, path);
    if (maxPixelSize > 0 && !size.isValid())
        image = image.scaled(thumbnailSize(image.size(), maxPixelSize), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    if (hasDefaultDensity(image))
        ImageIO::setResolution(image, ImageIO::kDefaultPixelsPerInch);
    return image;
}

Result<QImage> decodeFile(const QString &path, int maxPixelSize = 0)
{
    const QFileInfo info(path);
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return makeError(kImageIOFileNotReadable,
                         QStringLiteral("The image %1 could not be opened: %2")
                             .arg(displayName(path), info.isDir() ? QStringLiteral("it is a folder")
                                                                  : file.errorString()),
                         path);
    if (file.size() > qint64(ImageIO::kAllocationLimitMB) * 1024 * 1024)
        return makeError(kImageIOTooLarge,
                         QStringLiteral("The image file %1 is too large.").arg(displayName(path)),
                         path);
    return decode(file.readAll(), path, maxPixelSize);
}

bool isOpaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied
                            || image.format() == QImage::Format_ARGB32
                        ? image
                        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        // The whole row at once, which vectorises.
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        QRgb common = 0xff000000;
        for (int x = 0; x < argb.width(); ++x)
            common &= row[x];
        if (qAlpha(common) != 255)
            return false;
    }
    return true;
}

QImage withResolution(QImage image, const ImageWriteOptions &options)
{
    const QSizeF resolution = options.pixelsPerInch
                                  ? QSizeF(*options.pixelsPerInch, *options.pixelsPerInch)
                                  : ImageIO::resolution(image);
    image.setDotsPerMeterX(int(std::lround(resolution.width() / kMetresPerInch)));
    image.setDotsPerMeterY(int(std::lround(resolution.height() / kMetresPerInch)));
    return image;
}

// The pixels in a layout the encoder takes without converting row by row,
// with the resolution to store. Opaque images lose their alpha channel, which
// makes files smaller and encoding faster without changing a pixel.
QImage prepareForWriting(const QImage &image, const ImageWriteOptions &options)
{
    if (image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_RGB32)
        return withResolution(image, options);
    if (isOpaque(image))
        return withResolution(image.convertToFormat(QImage::Format_RGB32), options);
    return withResolution(image.convertToFormat(QImage::Format_ARGB32), options);
}

// PNG's encoder reads opaque 32-bit pixels as RGB where they are.
Error writePng(QIODevice *device, const QImage &image, const ImageWriteOptions &options, const QString &path)
{
    const bool thirtyTwoBits = image.format() == QImage::Format_ARGB32_Premultiplied
                               || image.format() == QImage::Format_ARGB32;
    const bool opaque = isOpaque(image);
    const QByteArray data = opaque && thirtyTwoBits
                                ? PngEncoder::encode(withResolution(image, options), PngEncoder::Alpha::Ignored)
                                : PngEncoder::encode(prepareForWriting(image, options), PngEncoder::Alpha::Kept);
    if (data.isEmpty())
        return makeError(kImageIOWriteFailed,
                         QStringLiteral("The image %1 could not be written: there is not enough memory.")
                             .arg(displayName(path)),
                         path);
    if (device->write(data) != data.size())
        return makeError(kImageIOWriteFailed,
                         QStringLiteral("The image %1 could not be written: %2")
                             .arg(displayName(path), device->errorString()),
                         path);
    return {};
}

Error encodeTo(QIODevice *device, const QImage &image, ImageFileFormat format,
               const ImageWriteOptions &options, const QString &path)
{
    if (image.isNull())
        return makeError(kImageIOWriteFailed, QStringLiteral("There is no image to write."), path);
    if (!ImageIO::canWrite(format))
        return makeError(kImageIONotWritable,
                         QStringLiteral("Images cannot be written as %1.")
                             .arg(QString::fromLatin1(formatName(format)).toUpper()),
                         path);
    if (format == ImageFileFormat::PNG)
        return writePng(device, image, options, path);
    QImageWriter writer(device, formatName(format));
    switch (format) {
    case ImageFileFormat::JPEG:
        writer.setQuality(int(std::lround(std::clamp(options.quality, 0.0, 1.0) * 100)));
        break;
    case ImageFileFormat::TIFF:
        writer.setCompression(kTiffCompression);
        break;
    default:
        break;
    }
    if (!writer.write(prepareForWriting(image, options)))
        return makeError(kImageIOWriteFailed,
                         QStringLiteral("The image %1 could not be written: %2")
                             .arg(displayName(path), writer.errorString()),
                         path);
    return {};
}

} // namespace

Result<QImage> ImageIO::read(const QString &path)
{
    return decodeFile(path);
}

Result<QImage> ImageIO::readData(const QByteArray &data)
{
    return decode(data, {});
}

Result<QImage> ImageIO::readThumbnail(const QString &path, int maxPixelSize)
{
    return decodeFile(path, std::max(1, maxPixelSize));
}

Result<QSize> ImageIO::readPixelSize(const QString &path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid())
        return readerError(reader, path);
    return size;
}

Error ImageIO::write(const QImage &image, const QString &path, ImageFileFormat format,
                     const ImageWriteOptions &options)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return makeError(kImageIOWriteFailed,
                         QStringLiteral("The image %1 could not be created: %2")
                             .arg(displayName(path), file.errorString()),
                         path);
    if (Error error = encodeTo(&file, image, format, options, path))
        return error;
    if (!file.commit())
        return makeError(kImageIOWriteFailed,
                         QStringLiteral("The image %1 could not be saved: %2")
                             .arg(displayName(path), file.errorString()),
                         path);
    return {};
}

Result<QByteArray> ImageIO::encode(const QImage &image, ImageFileFormat format,
                                   const ImageWriteOptions &options)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (Error error = encodeTo(&buffer, image, format, options, {}))
        return error;
    return buffer.data();
}

bool ImageIO::canWrite(ImageFileFormat format)
{
    return QImageWriter::supportedImageFormats().contains(formatName(format));
}

QSizeF ImageIO::resolution(const QImage &image)
{
    if (hasDefaultDensity(image) || image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0)
        return QSizeF(kDefaultPixelsPerInch, kDefaultPixelsPerInch);
    // Files store whole dots per metre; a tenth of a pixel per inch is finer
    // than any stored value and gives back 72 and 144 exactly.
    const auto perInch = [](int dotsPerMeter) {
        return std::round(dotsPerMeter * kMetresPerInch * 10.0) / 10.0;
    };
    return QSizeF(perInch(image.dotsPerMeterX()), perInch(image.dotsPerMeterY()));
}

void ImageIO::setResolution(QImage &image, qreal pixelsPerInch)
{
    const int dotsPerMeter = int(std::lround(pixelsPerInch / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

} // namespace platform
