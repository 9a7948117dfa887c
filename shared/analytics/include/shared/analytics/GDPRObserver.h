#pragma once

#include "platform/foundation/Error.h"

// The privacy requests: download the data collected about the user, erase it,
// delete it.
enum GDPRRequestKind : qint32 {
    kGDPRDownloadRequest = 0,
    kGDPREraseRequest = 1,
    kGDPRDeleteRequest = 2,
};

// Told of the privacy requests' progress, on the main thread.
class GDPRObserver
{
public:
    virtual ~GDPRObserver() = default;
    virtual void startProgress(GDPRRequestKind kind) = 0;
    // The request succeeded.
    virtual void stopProgress(GDPRRequestKind kind) = 0;
    virtual void didCompleteWithError(const platform::Error &error, GDPRRequestKind kind) = 0;
};
