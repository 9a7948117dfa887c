#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"
#include "QFCaptureKit/QFSampleBuffer.h"

#include "platform/av/MovieWriter.h"
#include "platform/foundation/Error.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {
class MovieFileOutput;
}

// The session's own movie recording: between a start and a stop, every
// picture and sound the capture session takes goes into one movie file,
// which starts with the first picture after the start and takes the sound
// in the form the session's microphone gave it last. The session feeds it
// from its streams' threads; start and stop come from the client's thread.
class QFCAPTUREKIT_EXPORT QFMovieFileOutput
{
public:
    // No error: the movie is complete.
    using Completion = std::function<void(const platform::Error &error)>;

    QFMovieFileOutput();
    // Finishes a recording still running and waits for it.
    ~QFMovieFileOutput();
    QFMovieFileOutput(const QFMovieFileOutput &) = delete;
    QFMovieFileOutput &operator=(const QFMovieFileOutput &) = delete;

    // A file already at the path is removed first.
    void startRecordingAtURL(const QString &path);
    // Keeps the completion for the end of the recording, which it hears once
    // on the writer's thread; with nothing recording it is only kept.
    void stopRecordingWithCompletionHandler(Completion completion);
    bool isRecording() const;

    // The session's samples, from its streams' threads.
    void didOutputSampleBuffer(const QFSampleBufferRef &sample);

private:
    void beginMovie(const QFSampleBuffer &firstPicture);
    void finished(const platform::Error &error);

    mutable std::mutex mLock;
    QString mPath;
    bool mRecording = false;
    std::optional<platform::AudioTrackSettings> mSound;
    platform::Error mStartFailure;
    Completion mCompletion;
    std::unique_ptr<platform::MovieFileOutput> mMovie;
};
