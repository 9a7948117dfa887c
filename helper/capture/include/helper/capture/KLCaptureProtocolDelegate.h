#pragma once

#include "helper/capture/KLCaptureImageInfo.h"

#include "platform/foundation/Error.h"

#include <QList>

// How a capture mode reports to the capture controller; each capture reports
// one of the three ends once.
class KLCaptureProtocolDelegate
{
public:
    virtual ~KLCaptureProtocolDelegate() = default;

    virtual void getCapturedImageList(const QList<KLCaptureImageInfo> &images) = 0;
    virtual void captureDidCancelled() = 0;
    virtual void captureDidEndWithError(const platform::Error &error) = 0;
};
