/*
 * Callbacks by which a device session reports streaming, picture size and recording. A recording
 * is announced by will-start, did-start and did-finish in that order, but one that fails early can
 * end with did-finish and no did-start.
 */
#pragma once

#include "platform/foundation/Error.h"

#include <QString>

class KLExtDeviceSession;

// What a device session tells its owner, on the main thread.
class KLExternalDeviceSessionDelegate
{
public:
    virtual ~KLExternalDeviceSessionDelegate() = default;
    virtual void didStartStreaming() = 0;
    virtual void willChangeVideoFrameSize() = 0;
    virtual void didChangeVideoFrameSize() = 0;
    virtual void captureHandlerWillStartRecordingToPath(KLExtDeviceSession *session, const QString &path) = 0;
    virtual void captureHandlerDidStartRecordingToPath(KLExtDeviceSession *session, const QString &path) = 0;
    // No error: the movie is complete.
    virtual void captureHandlerDidFinishRecordingToPath(KLExtDeviceSession *session, const QString &path,
                                                        const platform::Error &error)
        = 0;
    // Also follows did-finish when the recording was cut short.
    virtual void sessionDidInterrupt() = 0;
    virtual void sessionDidPause() = 0;
    virtual void sessionDidResume() = 0;
};
