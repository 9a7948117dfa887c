/*
 * Turns image files and bytes in memory into QImages and back, and reports failures as errors with
 * a code, a message and often a path and a short reason. Reads by path go through decodeFile,
 * which loads the bytes and hands them to decode; there the size a header claims is checked before
 * pixels are allocated, and the finished picture is given a resolution if it has none. Writes meet
 * in encodeTo, which picks the encoder and fills either a QSaveFile or a buffer. A
 * default-constructed Error means success and tests false, which the `if (Error error = ...)`
 * lines rely on.
 */
#include "platform/graphics/ImageIO.h"

#include "GifEncoder.h"
#include "ImageFileHeader.h"
#include "PngDecoder.h"
#include "PngEncoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr qreal kMetresPerInch = 0.0254;
// LZW.
constexpr int kTiffCompression = 1;

// Works on a copy of the error's user info and builds a new error from it. An empty path or reason
// adds no key, so a missing key means that nothing was known.
Error makeError(qint64 code, const QString &description, const QString &path = {}, const QString &reason = {})
{
    Error error = Error::make(kImageIOErrorDomain, code, description);
    if (path.isEmpty() && reason.isEmpty())
        return error;
    QVariantMap info = error.userInfo();
    if (!path.isEmpty())
        info.insert(kFilePathErrorKey, path);
    if (!reason.isEmpty())
        info.insert(kImageIOReasonKey, reason);
    return Error(error.domain(), error.code(), info);
}

// An empty path stands for an image held in memory, so a message then reads "The image data is
// ..." in place of a quoted path.
QString displayName(const QString &path)
{
    return path.isEmpty() ? QStringLiteral("data") : QStringLiteral("“%1”").arg(path);
}

// The names must be spelt as Qt spells them, because canWrite looks them up in Qt's list and
// encodeTo passes them to QImageWriter. A value outside the cases gets an empty name.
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
    // A fresh image carries Qt's default density, so comparing with one detects an untouched
    // value. An image whose density was set to that same value counts as having none.
    const QImage probe(1, 1, QImage::Format_Mono);
    return image.dotsPerMeterX() == probe.dotsPerMeterX()
        && image.dotsPerMeterY() == probe.dotsPerMeterY();
}

// To be called right after a call on the reader has failed, while its error and message still
// describe that failure. Anything that is neither an access problem nor an unknown format is
// reported as damaged data.
Error readerError(const QImageReader &reader, const QString &path)
{
    const QString reason = reader.errorString();
    const QString what = displayName(path);
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
    case QImageReader::DeviceError:
        return makeError(kImageIOFileNotReadable,
                         QStringLiteral("The image %1 could not be read: %2").arg(what, reason),
                         path, QStringLiteral("unreadable: %1").arg(reason));
    case QImageReader::UnsupportedFormatError:
        return makeError(kImageIOUnknownFormat,
                         QStringLiteral("%1 is not an image in a known format.").arg(what), path,
                         QStringLiteral("not a picture"));
    default:
        return makeError(kImageIOInvalidData,
                         QStringLiteral("The image %1 is damaged: %2").arg(what, reason), path,
                         QStringLiteral("damaged: %1").arg(reason));
    }
}

// The reason completes the sentence "The image ... is ...", so it has to read well after "is":
// "incomplete" gives "The image “a.bmp” is incomplete." The same words are stored under the reason
// key.
Error damaged(const QString &path, const QString &reason)
{
    return makeError(kImageIOInvalidData,
                     QStringLiteral("The image %1 is %2.").arg(displayName(path), reason), path, reason);
}

// The limit of the decoder that an image of this size and data passes over,
// in words; nothing when it passes none.
QString exceededLimit(const QSize &size, qsizetype dataSize)
{
    constexpr qint64 kBytesPerPixel = 4;
    // Widened before multiplying, since two int sides can overflow: 50,000 × 50,000 is 2.5
    // billion, more than an int holds.
    const qint64 pixels = qint64(size.width()) * size.height();
    // Counts four bytes a pixel whatever the real format, so each megabyte of the limit allows
    // 262,144 pixels.
    const qint64 allocationPixels = qint64(ImageIO::kAllocationLimitMB) * 1024 * 1024 / kBytesPerPixel;
    // A tiny file may not claim a huge picture: the pixels allowed grow with the bytes present.
    // The floor lets small files through whose few bytes honestly describe many pixels, such as a
    // plain colour.
    const qint64 pixelsOfData = std::max(ImageIO::kPixelsOfAnyFile, qint64(dataSize) * ImageIO::kPixelsPerByte);
    // Only the first limit passed is named, in the order side, total pixels, pixels for the amount
    // of data.
    if (size.width() > ImageIO::kMaximumSide || size.height() > ImageIO::kMaximumSide)
        return QStringLiteral("%L1 pixels a side").arg(ImageIO::kMaximumSide);
    if (pixels > allocationPixels)
        return QStringLiteral("%L1 pixels").arg(allocationPixels);
    if (pixels > pixelsOfData)
        return QStringLiteral("%L1 pixels for a file of %L2 bytes").arg(pixelsOfData).arg(dataSize);
    return {};
}

// Checks the size of the image the decoder is about to make, before it
// allocates a pixel.
Error checkDimensions(const QSize &size, qsizetype dataSize, const QString &path)
{
    // QSize counts as empty when either side is below one, so invalid and negative sizes end here
    // and the limits below compare positive sides only.
    if (size.isEmpty())
        return damaged(path, QStringLiteral("damaged: its header gives no size"));
    const QString limit = exceededLimit(size, dataSize);
    if (limit.isEmpty())
        return {};
    const QString reason = QStringLiteral("too large: %1 × %2, the limit is %3").arg(size.width()).arg(size.height()).arg(limit);
    return makeError(kImageIOTooLarge, QStringLiteral("The image %1 is %2.").arg(displayName(path), reason), path, reason);
}

QSize thumbnailSize(const QSize &size, int maxPixelSize)
{
    // The longer side is brought down to maxPixelSize and the other follows in proportion; a
    // picture that already fits keeps its size, so nothing is enlarged.
    const int longer = std::max(size.width(), size.height());
    if (longer <= maxPixelSize)
        return size;
    // 4000 × 3000 with a maximum of 256 gives a factor of 0.064 and 256 × 192. For 1000 × 2 with a
    // maximum of 100 the short side would round from 0.2 to 0, so it is held at 1 to keep the
    // image valid.
    const qreal factor = qreal(maxPixelSize) / longer;
    return QSize(std::max(1, int(std::lround(size.width() * factor))),
                 std::max(1, int(std::lround(size.height() * factor))));
}

// The pixels turned and mirrored as the file's orientation tag asks.
QImage uprightImage(const QImage &image, QImageIOHandler::Transformations transformations)
{
    // Qt's orientation values are combinations of these three bits, with the quarter turn applied
    // last, so the order of the steps matters. A half turn is mirror plus flip, and 270 degrees is
    // all three, which is why neither has a case of its own.
    QImage upright = image;
    if (transformations & QImageIOHandler::TransformationMirror)
        upright = upright.mirrored(true, false);
    if (transformations & QImageIOHandler::TransformationFlip)
        upright = upright.mirrored(false, true);
    if (transformations & QImageIOHandler::TransformationRotate90)
        upright = upright.transformed(QTransform().rotate(90));
    return upright;
}

// The resolution of a picture that has none of its own.
QImage withDensity(QImage image)
{
    if (hasDefaultDensity(image))
        ImageIO::setResolution(image, ImageIO::kDefaultPixelsPerInch);
    return image;
}

// A PNG file of the kinds PngDecoder takes, whole; nothing for the others.
std::optional<Result<QImage>> decodePng(const QByteArray &data, const QString &path)
{
    // An empty optional means "not handled here" and sends decode on to Qt's reader. A Result
    // holding an error is final: the file was taken on and found bad, and Qt is not tried after
    // it.
    if (!PngDecoder::isPng(data))
        return std::nullopt;
    const PngDecoder::Header header = PngDecoder::readHeader(data);
    if (!header.decodable)
        return std::nullopt;
    if (Error error = checkDimensions(header.size, data.size(), path))
        return Result<QImage>(error);
    QString failure;
    std::optional<QImage> image = PngDecoder::decode(data, &failure);
    if (!image)
        return Result<QImage>(damaged(path, QStringLiteral("damaged: %1").arg(failure)));
    return Result<QImage>(withDensity(std::move(*image)));
}

Result<QImage> decode(const QByteArray &data, const QString &path, int maxPixelSize = 0, bool upright = false)
{
    // Only full-size reads try the PNG decoder; a thumbnail goes to Qt's reader, which may be able
    // to scale while it decodes.
    if (maxPixelSize == 0) {
        if (std::optional<Result<QImage>> png = decodePng(data, path))
            return std::move(*png);
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The pixels must come out as stored: a quarter turn made by the reader would swap the sides
    // and fail the comparison with the header's size below. Orientation is applied at the end, on
    // request.
    reader.setAutoTransform(false);
    // This setting is static in Qt, so it holds for every QImageReader in the process and not just
    // for this one.
    reader.setAllocationLimit(ImageIO::kAllocationLimitMB);
    if (!reader.canRead())
        return readerError(reader, path);
    // The reader's own size is kept for formats whose header gives no better one; for BMP and GIF
    // the bytes decide.
    const detail::ImageFileHeader header(data, reader.format(), reader.size());
    const QSize size = header.canvasSize();
    if (Error error = checkDimensions(size, data.size(), path))
        return error;
    // Asked after the size check, so a file that is both oversized and cut short is reported as
    // too large.
    if (!header.isComplete())
        return damaged(path, QStringLiteral("incomplete"));
    // Decoders that can decode at a reduced size do; the others decode whole.
    const bool decoderScales = maxPixelSize > 0
        && reader.supportsOption(QImageIOHandler::ScaledSize);
    // The size the decoder is expected to produce. The buffer, the scaling request and the check
    // after reading all have to use this same value.
    const QSize decodedSize = decoderScales ? thumbnailSize(size, maxPixelSize) : size;
    if (decoderScales)
        reader.setScaledSize(decodedSize);
    // Decoders write into the image they are given when its size and format
    // are theirs; cleared first, it never shows what the memory held before,
    // whatever pixels a decoder leaves out. (A decoder that allocates its own
    // either clears it, or, for BMP, has all its rows: see isComplete.)
    QImage image(decodedSize, reader.imageFormat());
    // If the reader cannot name its pixel format, the image is null here, the fill does nothing
    // and the decoder allocates its own.
    image.fill(0);
    if (!reader.read(&image))
        return readerError(reader, path);
    // The limits and the completeness check were worked out from the header, so a picture of
    // another size was not covered by them and is refused.
    if (image.size() != decodedSize)
        return damaged(path, QStringLiteral("not of the size its header gives"));
    // thumbnailSize has already kept the proportions; ignoring the aspect ratio here makes the
    // result exactly that size, including a side held at 1.
    if (maxPixelSize > 0 && !decoderScales)
        image = image.scaled(thumbnailSize(size, maxPixelSize), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    // Done after any scaling, so fewer pixels are turned. Swapping the sides leaves the longer one
    // within the maximum.
    if (upright)
        image = uprightImage(image, reader.transformation());
    return withDensity(std::move(image));
}

// On success the file is left open at its start for the caller. A folder is recognised before any
// attempt to open it, so its message does not depend on what the system would report.
Error openForReading(QFile &file)
{
    const QString path = file.fileName();
    const QFileInfo info(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return makeError(kImageIOFileNotReadable,
                         QStringLiteral("The image %1 could not be opened: %2")
                             .arg(displayName(path), info.isDir() ? QStringLiteral("it is a folder") : file.errorString()),
                         path);
    return {};
}

Result<QImage> decodeFile(const QString &path, int maxPixelSize = 0, bool upright = false)
{
    QFile file(path);
    if (Error error = openForReading(file))
        return error;
    // Checked before readAll brings the whole file into memory. The number of megabytes is the one
    // that also limits the decoded pixels.
    if (file.size() > qint64(ImageIO::kAllocationLimitMB) * 1024 * 1024)
        return makeError(kImageIOTooLarge,
                         QStringLiteral("The image file %1 is too large.").arg(displayName(path)),
                         path, QStringLiteral("too large: the limit is %L1 MB").arg(ImageIO::kAllocationLimitMB));
    return decode(file.readAll(), path, maxPixelSize, upright);
}

bool isOpaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    // Other layouts with alpha are converted so that each row can be read as 32-bit values with
    // alpha in the top byte. An image already in such a layout is shared, not copied.
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied
            || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        // The whole row at once, which vectorises.
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        // ANDing the pixels keeps the alpha byte at 255 only if every pixel has 255: 0xff and 0x7f
        // leave 0x7f. The search ends after the first row that is not opaque.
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
    // A resolution in the options wins over the image's own. Without one, ImageIO::resolution puts
    // the fixed default in place of a density that merely came from the screen.
    const QSizeF resolution = options.pixelsPerInch
        ? QSizeF(*options.pixelsPerInch, *options.pixelsPerInch)
        : ImageIO::resolution(image);
    // Files and QImage count whole dots per metre: 144 pixels per inch is 5669.29, stored as 5669.
    // The image is a by-value copy, so the caller's keeps its density.
    image.setDotsPerMeterX(int(std::lround(resolution.width() / kMetresPerInch)));
    image.setDotsPerMeterY(int(std::lround(resolution.height() / kMetresPerInch)));
    return image;
}

// The pixels in a layout the encoder takes without converting row by row,
// with the resolution to store. Opaque images lose their alpha channel, which
// makes files smaller and encoding faster without changing a pixel.
QImage prepareForWriting(const QImage &image, const ImageWriteOptions &options)
{
    // Neither format has alpha, so there is nothing to test or drop, and grey pictures stay at one
    // byte a pixel.
    if (image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_RGB32)
        return withResolution(image, options);
    if (isOpaque(image))
        return withResolution(image.convertToFormat(QImage::Format_RGB32), options);
    return withResolution(image.convertToFormat(QImage::Format_ARGB32), options);
}

// The file's bytes, written to the device whole.
Error writeEncoded(QIODevice *device, const QByteArray &data, const QString &path)
{
    // A short write and the -1 of a failed one both differ from the size, so one comparison
    // catches both.
    if (device->write(data) != data.size())
        return makeError(kImageIOWriteFailed,
                         QStringLiteral("The image %1 could not be written: %2")
                             .arg(displayName(path), device->errorString()),
                         path);
    return {};
}

Error writeGif(QIODevice *device, const QImage &image, const QString &path)
{
    // The encoder signals failure with an empty array and puts the cause in `failure`. No write
    // options reach this function, so quality and resolution settings have no effect on a GIF.
    QString failure;
    const QByteArray data = GifEncoder::encode(image, &failure);
    if (data.isEmpty())
        return makeError(kImageIOWriteFailed,
                         QStringLiteral("The image %1 could not be written: %2").arg(displayName(path), failure), path);
    return writeEncoded(device, data, path);
}

// PNG's encoder reads opaque 32-bit pixels as RGB where they are.
Error writePng(QIODevice *device, const QImage &image, const ImageWriteOptions &options, const QString &path)
{
    // Format_RGB32 is left out on purpose of the direct route: prepareForWriting hands it on
    // unconverted anyway.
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
    return writeEncoded(device, data, path);
}

Error encodeTo(QIODevice *device, const QImage &image, ImageFileFormat format,
               const ImageWriteOptions &options, const QString &path)
{
    // A null image is refused before a format is considered, so the encoders and conversions below
    // have pixels to work on.
    if (image.isNull())
        return makeError(kImageIOWriteFailed, QStringLiteral("There is no image to write."), path);
    if (!ImageIO::canWrite(format))
        return makeError(kImageIONotWritable,
                         QStringLiteral("Images cannot be written as %1.")
                             .arg(QString::fromLatin1(formatName(format)).toUpper()),
                         path);
    // PNG and GIF leave here, before a QImageWriter is created; the switch below only sees the
    // formats Qt writes.
    if (format == ImageFileFormat::PNG)
        return writePng(device, image, options, path);
    if (format == ImageFileFormat::GIF)
        return writeGif(device, image, path);
    QImageWriter writer(device, formatName(format));
    switch (format) {
    case ImageFileFormat::JPEG:
        // Quality runs from 0 to 1 and Qt's scale from 0 to 100, so 0.85 becomes 85. Values
        // outside the range are clamped first, because Qt reads a negative quality as its default.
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

Result<QImage> ImageIO::readUpright(const QString &path)
{
    return decodeFile(path, 0, true);
}

Result<QImage> ImageIO::readData(const QByteArray &data)
{
    return decode(data, {});
}

Result<QImage> ImageIO::readUprightData(const QByteArray &data)
{
    return decode(data, {}, 0, true);
}

Result<QImage> ImageIO::readThumbnail(const QString &path, int maxPixelSize)
{
    // decode takes 0 to mean full size, so zero and negative maxima are raised to 1 and cannot
    // bring back the whole picture. The thumbnail keeps the stored orientation.
    return decodeFile(path, std::max(1, maxPixelSize));
}

Result<QSize> ImageIO::readPixelSize(const QString &path)
{
    QFile file(path);
    if (Error error = openForReading(file))
        return error;
    // Enough for the headers whose sizes Qt reports differently, taken before
    // the reader moves on in the file.
    constexpr qint64 kHeaderBytes = 64;
    const QByteArray head = file.peek(kHeaderBytes);
    QImageReader reader(&file);
    const QByteArray format = reader.format();
    // Only the size is used: with just the first bytes at hand, isComplete would say nothing about
    // the file. The decoder's limits are not applied either, so a size may be returned for a
    // picture that read refuses as too large.
    const QSize size = detail::ImageFileHeader(head, format, reader.size()).canvasSize();
    if (size.isEmpty())
        return readerError(reader, path);
    return size;
}

Result<QSize> ImageIO::readUprightPixelSize(const QString &path)
{
    const Result<QSize> size = readPixelSize(path);
    if (!size)
        return size;
    QImageReader reader(path);
    // Only the quarter-turn bit swaps the sides, and Qt's 270-degree value contains it: 4000 ×
    // 3000 turned by 270 degrees is 3000 × 4000. Mirroring, flipping and a half turn keep the
    // size.
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? size->transposed() : *size;
}

Error ImageIO::write(const QImage &image, const QString &path, ImageFileFormat format,
                     const ImageWriteOptions &options)
{
    // QSaveFile collects the bytes in a temporary file and replaces the target at commit. Each
    // return before that drops the new data and leaves an existing file at the path as it was.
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
    // PNG files are written by our own encoder and GIF files by giflib (Qt
    // has no GIF writer); the others by Qt's writers, whose list opens every
    // image plug-in Qt has, so a capture's PNG does not ask for it.
    if (format == ImageFileFormat::PNG || format == ImageFileFormat::GIF)
        return true;
    return QImageWriter::supportedImageFormats().contains(formatName(format));
}

QSizeF ImageIO::resolution(const QImage &image)
{
    // Zero or negative densities give no usable resolution and are treated as if none had been
    // set.
    if (hasDefaultDensity(image) || image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0)
        return QSizeF(kDefaultPixelsPerInch, kDefaultPixelsPerInch);
    // Files store whole dots per metre; a tenth of a pixel per inch is finer
    // than any stored value and gives back 72 and 144 exactly.
    const auto perInch = [](int dotsPerMeter) {
        // 72 pixels per inch is stored as 2835 dots per metre, which converts back to 72.009 and
        // rounds to 72.0; 144 comes back from 5669 as 143.993 and rounds to 144.0.
        return std::round(dotsPerMeter * kMetresPerInch * 10.0) / 10.0;
    };
    return QSizeF(perInch(image.dotsPerMeterX()), perInch(image.dotsPerMeterY()));
}

void ImageIO::setResolution(QImage &image, qreal pixelsPerInch)
{
    // Rounds to the nearest whole dot, the step that resolution undoes when it rounds to tenths.
    // Only the density changes; the pixels stay as they are.
    const int dotsPerMeter = int(std::lround(pixelsPerInch / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

} // namespace platform
