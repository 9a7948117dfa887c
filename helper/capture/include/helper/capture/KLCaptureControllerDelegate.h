#pragma once

#include "shared/records/KLCaptureResult.h"

#include "platform/foundation/Error.h"

#include <QImage>
#include <QList>

// What the capture controller tells its delegate (the helper's application
// delegate) when a capture ends, on the main thread; each capture ends once.
class KLCaptureControllerDelegate
{
public:
    virtual ~KLCaptureControllerDelegate() = default;

    // With the pixels each image was encoded from, in order, for a saver in
    // this process that then need not decode them again.
    virtual void captureDidEndWithInfo(const KLCaptureResult &result, const QList<QImage> &grabbedPixels) = 0;
    virtual void captureDidEndWithImage(const KLCaptureImage &image) = 0;
    virtual void captureDidEndWithError(const platform::Error &error) = 0;
    virtual void captureDidCancelled() = 0;
    // After a capture's pictures or its failure were told: the windows the
    // capture hid may come back.
    virtual void showAllWindow() {}
};
