/*
 * Records the screen with up to two sound inputs into one movie. The order is prepareWithSettings,
 * recordVideoToPath, then stopRecording or cancel; stopping ends the inputs and leaves closing the
 * movie to mFinishing, which reports to the delegate. The inputs use this object as their
 * delegate: their times go to mTimeline, and the first write failure stops the recording on the
 * main thread.
 */
#include "helper/recording/KLCustomScreenRecorder.h"

#include "RecordingLog.h"
#include "helper/recording/KLRecordingErrors.h"

#include "platform/av/MediaEngine.h"
#include "platform/foundation/Dispatch.h"

#include <QFile>

KLCustomScreenRecorder::KLCustomScreenRecorder() = default;

KLCustomScreenRecorder::~KLCustomScreenRecorder()
{
    *mSelf = nullptr;
    stopInputs();
    // A queued finishMovie uses this object's writer and delegate, so the queue is emptied before
    // the members go.
    mFinishing.drain();
}

void KLCustomScreenRecorder::setScreenStreamForTesting(std::unique_ptr<platform::ScreenStream> stream)
{
    mStreamForTesting = std::move(stream);
}

bool KLCustomScreenRecorder::prepareWithSettings(const RecordingSetup &setup, bool screenRecorderAudio)
{
    mInterruptionError = {};
    // A stream set for testing is moved out here and so serves one preparation; the next one
    // creates a real stream.
    mScreenInputRecorder = std::make_unique<KLScreenInputRecorder>(mStreamForTesting ? std::move(mStreamForTesting)
                                                                                     : platform::ScreenStream::create());
    mScreenInputRecorder->setDelegate(this);
    if (!mScreenInputRecorder->prepareWithSettings(setup))
        return false;
    bool result = true;
    if (setup.recordsComputerAudio) {
        mComputerAudioRecorder = std::make_unique<KLComputerAudioInputRecorder>();
        mComputerAudioRecorder->setDelegate(this);
        result = mComputerAudioRecorder->prepareWithSettings(setup);
    }
    if (result && screenRecorderAudio) {
        mSoundInputAudioRecorder = std::make_unique<KLSoundInputAudioInputRecorder>();
        mSoundInputAudioRecorder->setDelegate(this);
        result = mSoundInputAudioRecorder->prepareWithSettings(setup);
    }
    return result;
}

platform::MovieSettings KLCustomScreenRecorder::movieSettings() const
{
    platform::MovieSettings settings;
    settings.video = mScreenInputRecorder->trackSettings();
    settings.fragmented = true;
    // This order decides the track numbers and must match prepareForWriting. With both inputs, the
    // sound input is settings.audio and the computer's sound the first of moreAudio; alone, the
    // computer's sound is settings.audio.
    for (const KLAudioInputRecorder *input :
         { static_cast<const KLAudioInputRecorder *>(mSoundInputAudioRecorder.get()), static_cast<const KLAudioInputRecorder *>(mComputerAudioRecorder.get()) }) {
        if (!input)
            continue;
        if (!settings.audio)
            settings.audio = input->trackSettings();
        else
            settings.moreAudio.append(input->trackSettings());
    }
    return settings;
}

bool KLCustomScreenRecorder::prepareForWriting()
{
    // Only inputs that exist take a number: both give 0 and 1, and the computer's sound alone gets
    // 0. An order other than that of movieSettings would put sound into the wrong track.
    int track = 0;
    if (mSoundInputAudioRecorder)
        mSoundInputAudioRecorder->setTrack(track++);
    if (mComputerAudioRecorder)
        mComputerAudioRecorder->setTrack(track++);
    return mWriter != nullptr;
}

void KLCustomScreenRecorder::recordVideoToPath(const QString &path)
{
    if (!mScreenInputRecorder) {
        qCWarning(lcRecording) << "Failed to add video input";
        report(path, KLRecordingErrors::noSession());
        return;
    }
    // Stopped while the desktop still asked which screen to share: nothing
    // was recorded, and nothing starts now.
    if (mStopped) {
        qCInfo(lcRecording) << "the recording was stopped before it started; nothing is recorded";
        report(path, KLRecordingErrors::noSession());
        return;
    }
    platform::Result<std::unique_ptr<platform::MovieWriter>> writer = platform::MediaEngine::shared().createMovie(path, movieSettings());
    if (!writer) {
        report(path, KLRecordingErrors::fromWriter(writer.error()));
        return;
    }
    mWriter = std::move(writer).value();
    // The inputs need their track numbers before they are started below.
    prepareForWriting();
    if (delegate())
        delegate()->captureHandlerWillStartRecordingToPath(*this, path);
    const bool screen = mScreenInputRecorder->startRecording();
    // A sound input that does not start costs only a warning, and the movie goes on. Without the
    // screen there is no movie, so that case ends in didFailWriting.
    if (mComputerAudioRecorder && !mComputerAudioRecorder->startRecording())
        qCWarning(lcRecording) << "Failed to add computerAudioRecorder input";
    if (mSoundInputAudioRecorder && !mSoundInputAudioRecorder->startRecording())
        qCWarning(lcRecording) << "Failed to add System Sound input";
    // Until this is set, startSessionAttime only notes times and does not start the timeline.
    mWriting = true;
    if (!screen)
        didFailWriting(KLRecordingErrors::noSession());
    else if (delegate())
        delegate()->captureHandlerDidStartRecordingToPath(*this, path);
}

void KLCustomScreenRecorder::startSessionAttime(qint64 time)
{
    if (mWriting)
        mTimeline.start(time);
    mTimeline.note(time);
}

void KLCustomScreenRecorder::didStartSessionWithoutOutsideTime(qint64 time)
{
    if (delegate())
        delegate()->captureHandlerDidStartSessionWithoutOutsideTime(time);
}

void KLCustomScreenRecorder::pauseRecording()
{
    mTimeline.pause();
}

void KLCustomScreenRecorder::resumeRecording()
{
    mTimeline.resume();
}

// The computer's sound is gone; the picture records on without it.
void KLCustomScreenRecorder::didInterruptRecording(const platform::Error &error)
{
    qCWarning(lcRecording).noquote() << "the computer's sound stopped; the picture records on:" << error.localizedDescription();
    // Kept apart from mWriteFailure: report passes it on as a separate argument, so a movie can
    // finish well and still tell that its sound broke off.
    mInterruptionError = error;
    if (mComputerAudioRecorder)
        mComputerAudioRecorder->stopRecording();
}

void KLCustomScreenRecorder::didFailWriting(const platform::Error &error)
{
    {
        const std::lock_guard lock(mFailureMutex);
        // Inputs may fail one after another. The first error is the one reported, and later ones
        // neither replace it nor queue another stop.
        if (mWriteFailure)
            return;
        mWriteFailure = KLRecordingErrors::fromWriter(error);
    }
    qCWarning(lcRecording).noquote() << "the recording stops:" << error.localizedDescription();
    // Inputs fail on their queues; the recording stops on the main thread.
    platform::dispatchMain([self = std::weak_ptr(mSelf)] {
        if (const auto alive = self.lock(); alive && *alive)
            (*alive)->stopRecording();
    });
}

void KLCustomScreenRecorder::stopInputs()
{
    if (mComputerAudioRecorder)
        mComputerAudioRecorder->stopRecording();
    if (mSoundInputAudioRecorder)
        mSoundInputAudioRecorder->stopRecording();
    if (mScreenInputRecorder)
        mScreenInputRecorder->stopRecording();
}

void KLCustomScreenRecorder::stopRecording()
{
    // A stop by the user and one queued by didFailWriting can both arrive; the second does
    // nothing.
    if (mStopped)
        return;
    mStopped = true;
    // Before recordVideoToPath there is nothing to close. mStopped stays set, so a later start
    // reports noSession instead of recording.
    if (!mWriter)
        return;
    stopInputs();
    const qint64 end = mTimeline.finish();
    // The timeline counts nanoseconds: an end of 2500000000 is logged as 2.5 s.
    qCInfo(lcRecording) << "the movie ends after" << double(end) / 1e9 << "s;" << droppedFrames() << "frames dropped";
    // Closing the movie happens on the queue, so the caller does not wait for it.
    mFinishing.async([this] { finishMovie(); });
}

void KLCustomScreenRecorder::finishMovie()
{
    mWriting = false;
    const platform::Error finished = mWriter->finish();
    platform::Error failure;
    {
        const std::lock_guard lock(mFailureMutex);
        // An error met while writing outranks the result of closing, which may only be its
        // consequence.
        failure = mWriteFailure ? mWriteFailure : KLRecordingErrors::fromWriter(finished);
    }
    report(mWriter->path(), failure);
}

void KLCustomScreenRecorder::report(const QString &path, const platform::Error &error)
{
    if (delegate())
        delegate()->captureHandlerDidFinishRecordingToPath(*this, path, {}, error, mInterruptionError);
}

void KLCustomScreenRecorder::cancel()
{
    mStopped = true;
    stopInputs();
    mTimeline.finish();
    if (!mWriter)
        return;
    mWriting = false;
    // Read now, because the writer is gone by the time the file is removed.
    const QString path = mWriter->path();
    // The writer is released on the queue that also runs finishMovie, and sync waits for that, so
    // the file is removed only after the writer has let go of it.
    mFinishing.sync([this] { mWriter.reset(); });
    QFile::remove(path);
}

quint64 KLCustomScreenRecorder::droppedFrames() const
{
    return mScreenInputRecorder ? mScreenInputRecorder->droppedFrames() : 0;
}
