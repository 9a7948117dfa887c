#include "helper/recording/KLScreenInputRecorder.h"

#include "RecordingLog.h"
#include "RecordingTime.h"
#include "helper/recording/KLRecordingSettings.h"
#include "helper/recording/KLScreenRecorder.h"

#include "platform/av/MovieTimeline.h"

Q_LOGGING_CATEGORY(lcRecording, "pixmosa.helper.recording")

KLScreenInputRecorder::KLScreenInputRecorder(std::unique_ptr<platform::ScreenStream> stream)
    : mStream(std::move(stream))
{
}

KLScreenInputRecorder::~KLScreenInputRecorder()
{
    cleanup();
}

bool KLScreenInputRecorder::prepareWithSettings(const RecordingSetup &setup)
{
    mIsFirstSample = true;
    mFirstFrameTime.reset();
    const KLRecordingSettings::ScreenSettings screen = KLRecordingSettings::screenSettings(setup, setup.displays);
    mPreparing = true;
    const platform::Error error = mStream->prepare(screen.stream);
    mPreparing = false;
    if (error) {
        qCWarning(lcRecording).noquote() << "the screen cannot be recorded:" << error.localizedDescription();
        return false;
    }
    mTrack = screen.track;
    mFrameDuration = kNanosecondScale / std::max(mTrack.framesPerSecond, 1);
    return true;
}

bool KLScreenInputRecorder::startRecording()
{
    if (mRunning)
        return true;
    if (const platform::Error error = mStream->start([this](const platform::ScreenFrame &frame) { captureOutput(frame); })) {
        qCWarning(lcRecording).noquote() << "the screen stream did not start:" << error.localizedDescription();
        return false;
    }
    mRunning = true;
    return true;
}

void KLScreenInputRecorder::captureOutput(const platform::ScreenFrame &frame)
{
    // A writer input that has as many frames waiting takes no more.
    if (mRecordingQueue.pending() >= kQueuedFrames) {
        ++mDropped;
        return;
    }
    mRecordingQueue.async([this, frame] { appendSample(frame); });
}

void KLScreenInputRecorder::appendSample(platform::ScreenFrame frame)
{
    if (!mDelegate)
        return;
    const qint64 pts = frame.grabbedAtNanoseconds;
    const bool wasRecording = mDelegate->recordState() != KLScreenRecorder::NotRecording;
    if (!mDelegate->usesCustomSessionBoundaryTime())
        mDelegate->startSessionAttime(pts);
    else if (!wasRecording)
        startSessionWithoutOutsideTime(pts);
    const quint32 state = mDelegate->recordState();
    if (state == KLScreenRecorder::NotRecording || state == KLScreenRecorder::Paused || !mDelegate->writer())
        return;
    const std::optional<qint64> movieTime = mDelegate->timeline().movieTime(pts);
    if (!movieTime)
        return;
    appendSampleBuffer(std::move(frame.image), *movieTime, wasRecording);
}

// An outside start time that has not come a second after the first frame
// (no camera, or one that stalls) no longer holds the movie back: the
// session starts at this frame.
void KLScreenInputRecorder::startSessionWithoutOutsideTime(qint64 pts)
{
    if (!mFirstFrameTime)
        mFirstFrameTime = pts;
    else if (pts - *mFirstFrameTime >= kExternalStartWaitNanoseconds) {
        mDelegate->startSessionAttime(pts);
        mDelegate->didStartSessionWithoutOutsideTime(pts);
    }
}

// The first frame written after a session that had started before it came
// covers the time from the session's start.
void KLScreenInputRecorder::appendSampleBuffer(platform::VideoFrame frame, qint64 movieTime, bool externalSessionStartState)
{
    if (mIsFirstSample.exchange(false) && externalSessionStartState)
        movieTime = 0;
    frame.setTimes(platform::MediaTime(movieTime, kNanosecondScale), platform::MediaTime(mFrameDuration, kNanosecondScale));
    if (const platform::Error error = mDelegate->writer()->addVideoFrame(frame))
        mDelegate->didFailWriting(error);
}

void KLScreenInputRecorder::stopRecording()
{
    // A stop during the preparation withdraws the stream's question to the user.
    if (mPreparing)
        mStream->stop();
    cleanup();
}

void KLScreenInputRecorder::cancelRecording()
{
    stopRecording();
}

void KLScreenInputRecorder::cleanup()
{
    if (mRunning) {
        mStream->stop();
        mRunning = false;
    }
    mRecordingQueue.drain();
    mDelegate = nullptr;
}

quint64 KLScreenInputRecorder::droppedFrames() const
{
    return mDropped + mStream->statistics().dropped;
}
