#pragma once

#include "helper/recording/KLScreenRecorderDelegate.h"
#include "helper/recording/RecordingSetup.h"

#include <QVariantMap>

// What both screen recorders do, as their owner drives them from the main
// thread: prepare from the recording's setup, record to
// a movie file, pause and resume any number of times, then stop (the movie is
// finished and reported) or cancel (nothing is reported). One recorder serves
// one recording. Times are nanoseconds of the steady clock.
class KLScreenRecorder
{
public:
    // The record state: 0 not recording, 1 recording, 2 paused, 3 recording
    // again after a resume.
    enum RecordState : quint32 {
        NotRecording = 0,
        Recording = 1,
        Paused = 2,
        Resumed = 3,
    };

    virtual ~KLScreenRecorder() = default;

    void setDelegate(KLScreenRecorderDelegate *delegate) { mDelegate = delegate; }
    KLScreenRecorderDelegate *delegate() const { return mDelegate; }

    // `screenRecorderAudio`: the microphone goes into the screen movie.
    virtual bool prepareWithSettings(const RecordingSetup &setup, bool screenRecorderAudio) = 0;
    virtual void recordVideoToPath(const QString &path) = 0;
    virtual void stopRecording() = 0;
    virtual void cancel() = 0;
    virtual void pauseRecording() = 0;
    virtual void resumeRecording() = 0;
    // The movie's start from outside (a camera recording beside it).
    virtual void setStartTime(qint64 time) = 0;
    virtual quint32 recordState() const = 0;

private:
    KLScreenRecorderDelegate *mDelegate = nullptr;
};
