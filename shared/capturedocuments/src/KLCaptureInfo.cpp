#include "shared/capturedocuments/KLCaptureInfo.h"

#include "platform/graphics/ImageIO.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcCapture, "pixmosa.shared.capturedocuments")
}

QList<KLCaptureInfo> KLCaptureInfo::fromCaptureResult(const KLCaptureResult &result)
{
    QList<KLCaptureInfo> captures;
    for (const KLCaptureImage &image : result.images) {
        if (!image.capturedImage)
            continue;
        const platform::Result<QImage> decoded = platform::ImageIO::readData(*image.capturedImage);
        if (!decoded) {
            qCWarning(lcCapture) << "A captured image was skipped:" << decoded.error().localizedDescription();
            continue;
        }
        KLCaptureInfo capture;
        capture.capturedImage = *decoded;
        capture.imageScale = image.imageScale;
        capture.captureTitle = image.captureTitle.value_or(QString());
        captures.append(capture);
    }
    return captures;
}
