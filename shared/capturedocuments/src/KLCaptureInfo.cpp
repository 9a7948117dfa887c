/*
 * Turns captured images into the records documents are made from, decoding the picture bytes
 * unless the caller already has the pixels. An image that has no bytes or cannot be decoded is
 * logged and skipped.
 */
#include "shared/capturedocuments/KLCaptureInfo.h"

#include "platform/graphics/ImageIO.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcCapture, "pixmosa.shared.capturedocuments")
const QByteArray kPngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
} // namespace

std::optional<KLCaptureInfo> KLCaptureInfo::fromCaptureImage(const KLCaptureImage &image, const QImage &grabbedPixels)
{
    // The bytes are required even when grabbedPixels is given.
    if (!image.capturedImage) {
        qCWarning(lcCapture) << "A captured image without its picture was skipped";
        return std::nullopt;
    }
    KLCaptureInfo capture;
    if (!grabbedPixels.isNull()) {
        capture.capturedImage = grabbedPixels;
    } else {
        const platform::Result<QImage> decoded = platform::ImageIO::readData(*image.capturedImage);
        if (!decoded) {
            qCWarning(lcCapture) << "A captured image was skipped:" << decoded.error().localizedDescription();
            return std::nullopt;
        }
        capture.capturedImage = *decoded;
    }
    // The encoded bytes are kept only if they are PNG already; for another format such as JPEG the
    // field stays empty and only the pixels are passed on.
    if (image.capturedImage->startsWith(kPngSignature))
        capture.capturedImageData = *image.capturedImage;
    capture.imageScale = image.imageScale;
    capture.captureTitle = image.captureTitle.value_or(QString());
    return capture;
}

QList<KLCaptureInfo> KLCaptureInfo::fromCaptureResult(const KLCaptureResult &result)
{
    // Order is kept, but skipped images leave no gap: three images with a bad second one give two
    // captures.
    QList<KLCaptureInfo> captures;
    for (const KLCaptureImage &image : result.images) {
        if (std::optional<KLCaptureInfo> capture = fromCaptureImage(image))
            captures.append(*std::move(capture));
    }
    return captures;
}
