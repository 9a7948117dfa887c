#pragma once

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace platform {

inline const QString kImageIOErrorDomain = QStringLiteral("pixmosa.platform.ImageIO");

// The user information key of a read's error that holds its reason in a few
// words, to follow a file's name: "not a picture", "damaged: incomplete",
// "too large: 20000 × 20000, the limit is …".
inline const QString kImageIOReasonKey = QStringLiteral("ImageIOReason");

enum ImageIOErrorCode : qint64 {
    kImageIOFileNotReadable = 1, // missing, a folder, or no permission
    kImageIOUnknownFormat = 2,   // not an image in a format that can be read
    kImageIOInvalidData = 3,     // corrupt or truncated image data
    kImageIOTooLarge = 4,        // dimensions beyond what may be decoded
    kImageIONotWritable = 5,     // the format cannot be written
    kImageIOWriteFailed = 6,     // encoding or writing the file failed
};

enum class ImageFileFormat { PNG,
                             JPEG,
                             TIFF,
                             BMP,
                             GIF };

struct ImageWriteOptions
{
    // JPEG quality from 0 (smallest) to 1 (best); other formats ignore it.
    qreal quality = 0.9;
    // Pixels per inch stored in the file; without it the image's own
    // resolution (see ImageIO::resolution).
    std::optional<qreal> pixelsPerInch;
};

// Reading and writing image files: PNG, JPEG, TIFF, BMP and GIF are read and
// written (TIFF needs Qt's extra image-format plug-ins; GIF is written through
// giflib, in at most 256 colours, with one transparent index for pixels less
// than half opaque, and no resolution: the format has none). Failures are
// errors of kImageIOErrorDomain, never partial images.
// Orientation tags are not applied (but by readUpright): pixels come back as
// stored.
//
// Resolution. Images carry their resolution as dots per metre. A file without
// one, or with the toolkit's default density, reads as 72 pixels per inch,
// the resolution at which one pixel is one point.
//
// Limits. Decoding refuses images whose pixels would take more than
// kAllocationLimitMB megabytes or whose sides exceed kMaximumSide, and images
// of more than kPixelsOfAnyFile pixels that have fewer than one byte of data
// for every kPixelsPerByte pixels (a file of a few bytes cannot make
// gigabytes of pixels).
//
// All functions may be called from any thread.
class ImageIO
{
public:
    static constexpr int kAllocationLimitMB = 1024;
    static constexpr int kMaximumSide = 32768;
    static constexpr qint64 kPixelsOfAnyFile = qint64(4096) * 4096;
    static constexpr qint64 kPixelsPerByte = 1024;
    static constexpr qreal kDefaultPixelsPerInch = 72.0;

    static Result<QImage> read(const QString &path);
    // The image turned and mirrored as the orientation tag of its file
    // (EXIF or TIFF) asks, so that it stands upright.
    static Result<QImage> readUpright(const QString &path);
    static Result<QImage> readData(const QByteArray &data);
    // The image of a file's bytes, turned as readUpright turns it.
    static Result<QImage> readUprightData(const QByteArray &data);
    // The image scaled down (when larger) so that its longer side is at most
    // `maxPixelSize`, keeping its aspect ratio. Formats that can decode at a
    // reduced size do so.
    static Result<QImage> readThumbnail(const QString &path, int maxPixelSize);
    // The pixel size from the file's header, without decoding the pixels.
    static Result<QSize> readPixelSize(const QString &path);
    // The pixel size as `readUpright` gives the picture: turned as the file
    // says it is to be shown.
    static Result<QSize> readUprightPixelSize(const QString &path);

    // Replaces the file atomically: a failed write leaves any previous file
    // untouched.
    static Error write(const QImage &image, const QString &path, ImageFileFormat format,
                       const ImageWriteOptions &options = {});
    static Result<QByteArray> encode(const QImage &image, ImageFileFormat format,
                                     const ImageWriteOptions &options = {});
    static bool canWrite(ImageFileFormat format);

    // Horizontal and vertical pixels per inch.
    static QSizeF resolution(const QImage &image);
    static void setResolution(QImage &image, qreal pixelsPerInch);
};

} // namespace platform
