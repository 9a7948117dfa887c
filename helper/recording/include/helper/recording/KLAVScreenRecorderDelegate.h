#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <QVariantMap>

class KLAVScreenRecorder;

// What the screen recorder tells the record controller. The end comes on
// whichever thread finished the movie; the controller moves to the main
// thread itself.
class KLAVScreenRecorderDelegate
{
public:
    virtual ~KLAVScreenRecorderDelegate() = default;

    virtual void captureHandlerWillStartRecordingToPath(KLAVScreenRecorder &recorder, const QString &path) = 0;
    virtual void captureHandlerDidStartRecordingToPath(KLAVScreenRecorder &recorder, const QString &path) = 0;
    // `info` always holds "ToggleSupport": whether the capture-session
    // recorder made the movie (with its track titles then).
    virtual void captureHandlerDidFinishRecordingToPath(KLAVScreenRecorder &recorder, const QString &path, const QVariantMap &info,
                                                        const platform::Error &error, const platform::Error &interruptError)
        = 0;
};
