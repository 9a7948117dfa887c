#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantMap>

class KLScreenRecorder;

// What either screen recorder tells its owner (KLAVScreenRecorder). The end
// comes on whichever thread finished the movie.
class KLScreenRecorderDelegate
{
public:
    virtual ~KLScreenRecorderDelegate() = default;

    virtual void captureHandlerWillStartRecordingToPath(KLScreenRecorder &recorder, const QString &path) = 0;
    virtual void captureHandlerDidStartRecordingToPath(KLScreenRecorder &recorder, const QString &path) = 0;
    // The movie at `path` (none when nothing was written), the recorder's
    // information, why writing failed and why the recording was cut short
    // (null errors when neither happened).
    virtual void captureHandlerDidFinishRecordingToPath(KLScreenRecorder &recorder, const QString &path, const QVariantMap &info,
                                                        const platform::Error &error, const platform::Error &interruptionError)
        = 0;
    // The movie waited in vain for an outside start time and started at its
    // own frame of this moment (steady nanoseconds), on the recording queue.
    virtual void captureHandlerDidStartSessionWithoutOutsideTime(qint64) {}
};
