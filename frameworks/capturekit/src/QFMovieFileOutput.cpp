#include "QFCaptureKit/QFMovieFileOutput.h"

#include "QFCaptureKit/PXCustomMovieFileOutput.h"

#include "platform/av/MovieFileOutput.h"

#include <QFile>

#include <cmath>

namespace {

constexpr qint64 kNoPictureErrorCode = -11800;

platform::MovieSettings movieSettings(const QFSampleBuffer &picture, const std::optional<platform::AudioTrackSettings> &sound)
{
    platform::MovieSettings settings;
    settings.video.size = picture.format.dimensions;
    const double seconds = picture.duration.seconds();
    settings.video.framesPerSecond = seconds > 0 ? int(std::lround(1.0 / seconds)) : 30;
    settings.video.reordersFrames = false;
    settings.video.scalesFrames = true;
    settings.audio = sound;
    settings.fragmented = true;
    return settings;
}

} // namespace

QFMovieFileOutput::QFMovieFileOutput() = default;

QFMovieFileOutput::~QFMovieFileOutput()
{
    std::unique_ptr<platform::MovieFileOutput> movie;
    {
        const std::lock_guard lock(mLock);
        mRecording = false;
        movie = std::move(mMovie);
    }
    // Its end still reports to this object: it is let go (and waited for) first.
    movie.reset();
}

void QFMovieFileOutput::startRecordingAtURL(const QString &path)
{
    QFile::remove(path);
    std::unique_ptr<platform::MovieFileOutput> earlier;
    const std::lock_guard lock(mLock);
    earlier = std::move(mMovie);
    mPath = path;
    mStartFailure = {};
    mRecording = true;
}

void QFMovieFileOutput::stopRecordingWithCompletionHandler(Completion completion)
{
    platform::Error unwritten;
    {
        const std::lock_guard lock(mLock);
        mCompletion = std::move(completion);
        const bool wasRecording = std::exchange(mRecording, false);
        if (mMovie) {
            mMovie->stop();
            return;
        }
        if (!wasRecording)
            return;
        unwritten = !mStartFailure.isNull() ? mStartFailure
                                            : platform::Error::make(kQFCaptureErrorDomain, kNoPictureErrorCode,
                                                                    QStringLiteral("No picture came while recording."));
    }
    finished(unwritten);
}

bool QFMovieFileOutput::isRecording() const
{
    const std::lock_guard lock(mLock);
    return mRecording;
}

void QFMovieFileOutput::didOutputSampleBuffer(const QFSampleBufferRef &sample)
{
    if (!sample)
        return;
    const std::lock_guard lock(mLock);
    const qint64 capturedAt = sample->presentationTime.convertedTo(kQFSampleTimescale).value();
    if (sample->isVideo()) {
        if (!mRecording)
            return;
        if (!mMovie && mStartFailure.isNull())
            beginMovie(*sample);
        if (mMovie)
            mMovie->appendVideo(sample->picture, capturedAt);
        return;
    }
    if (!mMovie) {
        if (sample->format.sampleRate > 0 && sample->format.channels > 0) {
            mSound = platform::AudioTrackSettings();
            mSound->sampleRate = sample->format.sampleRate;
            mSound->channels = sample->format.channels;
        }
        return;
    }
    // The movie's sound keeps the form it began in.
    if (mRecording && mSound && sample->format.sampleRate == mSound->sampleRate && sample->format.channels == mSound->channels)
        mMovie->appendAudio(0, sample->audio, sample->format.sampleRate, capturedAt);
}

// Under the lock, at the first picture: its size and rate are the movie's.
void QFMovieFileOutput::beginMovie(const QFSampleBuffer &firstPicture)
{
    platform::Result<std::unique_ptr<platform::MovieFileOutput>> movie = platform::MovieFileOutput::create(
        mPath, movieSettings(firstPicture, mSound), [this](const QString &, const platform::Error &error) { finished(error); });
    if (movie)
        mMovie = std::move(movie).value();
    else
        mStartFailure = movie.error();
}

void QFMovieFileOutput::finished(const platform::Error &error)
{
    Completion completion;
    {
        const std::lock_guard lock(mLock);
        completion = std::exchange(mCompletion, {});
    }
    if (completion)
        completion(error);
}
