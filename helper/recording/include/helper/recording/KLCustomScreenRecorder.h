#pragma once

#include "helper/recording/KLComputerAudioInputRecorder.h"
#include "helper/recording/KLCustomRecorderElementDelegate.h"
#include "helper/recording/KLScreenInputRecorder.h"
#include "helper/recording/KLScreenRecorder.h"
#include "helper/recording/KLSoundInputAudioInputRecorder.h"

#include "platform/av/MediaQueue.h"
#include "platform/av/MovieTimeline.h"

#include <atomic>
#include <memory>
#include <mutex>

// The asset-writer recorder: a movie writer (fragmented QuickTime, tracks in
// the order video, microphone, computer audio) fed by up to three inputs of
// its own, with the movie's session boundaries kept here: the session starts
// at the first usable sample (or at setStartTime's time with an external
// timeline), pauses leave out the same span of every track, and the session
// ends at the latest time less everything paused. The movie is reported once
// for each stop or interruption, none after cancel(), from the thread that
// finished it; a failure to write (a full disk) stops the recording with the
// movie written so far in place.
class KLCustomScreenRecorder : public KLScreenRecorder, public KLCustomRecorderElementDelegate
{
public:
    KLCustomScreenRecorder();
    ~KLCustomScreenRecorder() override;

    void setUseExternalTimeline(bool external) { mUseExternalTimeline = external; }

    bool prepareWithSettings(const RecordingSetup &setup, bool screenRecorderAudio) override;
    void recordVideoToPath(const QString &path) override;
    void stopRecording() override;
    void cancel() override;
    void pauseRecording() override;
    void resumeRecording() override;
    void setStartTime(qint64 time) override { startSessionAttime(time); }
    quint32 recordState() const override { return mTimeline.state(); }
    // Adds the inputs' tracks to the writer (their order is the file's).
    bool prepareForWriting();
    // Frames the screen stream or the writer could not take.
    quint64 droppedFrames() const;

    // The element delegate's side.
    qint64 recordSessionStartTime() const override { return mTimeline.startTime(); }
    void startSessionAttime(qint64 time) override;
    void didStartSessionWithoutOutsideTime(qint64 time) override;
    void didInterruptRecording(const platform::Error &error) override;
    bool usesCustomSessionBoundaryTime() const override { return mUseExternalTimeline; }
    const platform::MovieTimeline &timeline() const override { return mTimeline; }
    platform::MovieWriter *writer() const override { return mWriting ? mWriter.get() : nullptr; }
    void didFailWriting(const platform::Error &error) override;

    // Tests: the screen input's stream is made by this factory.
    void setScreenStreamForTesting(std::unique_ptr<platform::ScreenStream> stream);

private:
    platform::MovieSettings movieSettings() const;
    void stopInputs();
    void finishMovie();
    void report(const QString &path, const platform::Error &error);

    bool mUseExternalTimeline = false;
    platform::MovieTimeline mTimeline;
    std::unique_ptr<KLScreenInputRecorder> mScreenInputRecorder;
    std::unique_ptr<KLComputerAudioInputRecorder> mComputerAudioRecorder;
    std::unique_ptr<KLSoundInputAudioInputRecorder> mSoundInputAudioRecorder;
    std::unique_ptr<platform::ScreenStream> mStreamForTesting;
    std::unique_ptr<platform::MovieWriter> mWriter;
    std::atomic<bool> mWriting = false;
    bool mStopped = false;
    platform::Error mInterruptionError;
    std::mutex mFailureMutex;
    platform::Error mWriteFailure;
    std::shared_ptr<KLCustomScreenRecorder *> mSelf = std::make_shared<KLCustomScreenRecorder *>(this);
    platform::MediaQueue mFinishing { QStringLiteral("movie finishing") };
};
