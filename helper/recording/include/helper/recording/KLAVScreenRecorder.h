#pragma once

#include "helper/recording/KLAVScreenRecorderDelegate.h"
#include "helper/recording/KLScreenRecorder.h"
#include "helper/recording/RecordingSetup.h"

#include <QSizeF>
#include <QVariantMap>

#include <functional>
#include <memory>

class KLCustomScreenRecorder;
class KLDefaultScreenRecorder;

// The screen recorder of one recording: chooses the capture-session recorder
// for high frame rates of large areas on a main display beyond 4K UHD, the
// asset-writer recorder for every other recording, makes it, forwards every
// operation to it and hands the finished movie to its delegate with
// "ToggleSupport" in the information. Driven from the main thread. The
// record controller's tests stand in for it through its virtual operations.
class KLAVScreenRecorder : public KLScreenRecorderDelegate
{
public:
    KLAVScreenRecorder();
    ~KLAVScreenRecorder() override;

    void setDelegate(KLAVScreenRecorderDelegate *delegate) { mDelegate = delegate; }
    void setUseExternalTimeline(bool external) { mUseExternalTimeline = external; }
    bool useExternalTimeline() const { return mUseExternalTimeline; }
    // Whether the capture-session recorder was chosen.
    bool requiresToggle() const { return mRequiresToggle; }

    // screenRecorderAudio: record the microphone of the setup, when this
    // machine has it; without it the rest is recorded all the same.
    virtual bool prepareWithSettings(const RecordingSetup &setup, bool screenRecorderAudio);
    virtual void recordVideoToPath(const QString &path);
    virtual void stopRecording();
    virtual void cancel();
    virtual void pauseRecording();
    virtual void resumeRecording();
    virtual void setStartTime(qint64 time);

    KLDefaultScreenRecorder *defaultScreenRecorder() const { return mDefaultScreenRecorder.get(); }
    KLCustomScreenRecorder *customScreenRecorder() const { return mCustomScreenRecorder.get(); }

    // The choice: 60 frames a second or more, an output of at least the
    // threshold's area (equal counts) and a main display beyond 4K UHD.
    static bool choosesCaptureSession(qint64 framesPerSecond, const QSizeF &outputSize, const QSizeF &threshold, bool is4KSystem);
    // The setup the capture-session recorder is given: with the webcam on,
    // at 30 frames a second.
    static RecordingSetup captureSessionSettings(const RecordingSetup &setup);

    // From the recorders.
    void captureHandlerWillStartRecordingToPath(KLScreenRecorder &recorder, const QString &path) override;
    void captureHandlerDidStartRecordingToPath(KLScreenRecorder &recorder, const QString &path) override;
    void captureHandlerDidFinishRecordingToPath(KLScreenRecorder &recorder, const QString &path, const QVariantMap &info,
                                                const platform::Error &error, const platform::Error &interruptionError) override;
    // Told where the screen movie started when it stopped waiting for an
    // outside start time (from the recording queue).
    void setStartedWithoutOutsideTime(std::function<void(qint64)> handler) { mStartedWithoutOutsideTime = std::move(handler); }
    void captureHandlerDidStartSessionWithoutOutsideTime(qint64 time) override;

private:
    KLScreenRecorder *recorder() const;

    KLAVScreenRecorderDelegate *mDelegate = nullptr;
    std::function<void(qint64)> mStartedWithoutOutsideTime;
    bool mUseExternalTimeline = false;
    bool mRequiresToggle = false;
    std::unique_ptr<KLDefaultScreenRecorder> mDefaultScreenRecorder;
    std::unique_ptr<KLCustomScreenRecorder> mCustomScreenRecorder;
};
