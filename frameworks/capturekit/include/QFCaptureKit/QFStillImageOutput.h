#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"
#include "QFCaptureKit/QFSampleBuffer.h"

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QVariantMap>

#include <functional>
#include <mutex>

// Photos of a capture session: the latest picture as JPEG.
class QFCAPTUREKIT_EXPORT QFStillImageOutput
{
public:
    using Completion = std::function<void(const QByteArray &jpeg, const QVariantMap &attachments, const platform::Error &)>;

    int orientation = 0;
    double zoomFactor = 0;
    double minZoomFactor() const { return 1.0; }
    double maxZoomFactor() const { return 0; }

    // Calls completion on the caller's thread: the JPEG of the latest picture
    // and its attachments, or an error when no picture has come yet.
    void captureWithCompletionHandler(const Completion &completion);

    // The session's pictures, from its stream's thread.
    void didOutputSampleBuffer(const QFSampleBufferRef &sample);

private:
    std::mutex mLock;
    QFSampleBufferRef mLatest;
};
