#pragma once

#include "shared/devicecapture/KLExtDeviceSession.h"

#include <QVariantMap>

// The session of a device whose pictures the camera framework hands over
// sample by sample, and the base of the helper's camera movie beside a
// screen recording. The output keeps the device's samples as they come
// (compressed ones too) for the preview and the movie writer. A change of
// the picture's size (a phone turned on its side) is told before and, a
// moment later, after, so that a recording whose size no longer fits can be
// ended. A run-time error is the error of the recording it ends only. The
// capture forgets its devices when it stops. Main thread only.
class KLExtDeviceQFSession : public KLExtDeviceSession
{
public:
    // Between the report that the picture's size changes and the one that it has.
    static constexpr int kFrameSizeChangeDelayMilliseconds = 300;

    KLExtDeviceQFSession();
    ~KLExtDeviceQFSession() override;

    int deviceType() const override { return 4; }
    void beginConfiguration() override;
    // The devices set since beginConfiguration() replace those that changed.
    void endConfiguration() override;
    QSizeF videoFrameDimension() const override { return mVideoFrameSize; }
    void recordVideoToPath(const QString &path) override;
    // The writer takes the compression settings given.
    virtual void recordVideoToPath(const QString &path, const QVariantMap &settings);
    virtual void pauseRecording();
    virtual void resumeRecording();
    void stopRunningCaptureSession() override;
    // No more pictures reach the streaming view.
    void removePreviewOutput();

    int answers() const override { return AnswersDataDescription | AnswersSampleBuffer; }
    void captureOutputDidGenerateDataDescription(QFCaptureOutput *output) override;
    void captureOutputDidGenerateSampleBuffer(QFCaptureOutput *output, const QFSampleBufferRef &sample) override;

protected:
    void startCaptureSession() override;

private:
    void watchFrameSize();

    QSizeF mVideoFrameSize;
};
