#include "QFCaptureKit/QFStillImageOutput.h"

#include "QFCaptureKit/PXCustomMovieFileOutput.h"

#include <QBuffer>
#include <QImageWriter>

void QFStillImageOutput::didOutputSampleBuffer(const QFSampleBufferRef &sample)
{
    std::lock_guard lock(mLock);
    mLatest = sample;
}

void QFStillImageOutput::captureWithCompletionHandler(const Completion &completion)
{
    QFSampleBufferRef latest;
    {
        std::lock_guard lock(mLock);
        latest = mLatest;
    }
    if (!latest || latest->picture.isNull()) {
        if (completion)
            completion({}, {}, platform::Error::make(kQFCaptureErrorDomain, -11805, QStringLiteral("No picture has come from the camera yet.")));
        return;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    platform::Error error;
    if (!writer.write(latest->picture.image()))
        error = platform::Error::make(kQFCaptureErrorDomain, -11800, writer.errorString());
    if (completion)
        completion(error ? QByteArray() : jpeg, latest->attachments.value(0), error);
}
