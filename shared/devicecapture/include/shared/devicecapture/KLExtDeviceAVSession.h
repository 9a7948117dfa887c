#pragma once

#include "shared/devicecapture/KLExtDeviceSession.h"

// The webcam session: the camera framework's capture of the chosen camera
// and microphone, its pictures shown in the streaming view, photos from the
// latest picture within a time limit, movies through the framework's
// recorder. The camera's format is chosen by the recording's profile level
// (highFrameRateFormatForProfile). A run-time error stays the error of every
// recording that ends after it. Main thread only.
class KLExtDeviceAVSession : public KLExtDeviceSession
{
public:
    // How long a photo may take before the completion hears there is none.
    static constexpr int kPhotoTimeLimitMilliseconds = 2000;

    KLExtDeviceAVSession();
    ~KLExtDeviceAVSession() override;

    int deviceType() const override { return 2; }
    // The devices set since beginConfiguration() replace the running ones.
    void endConfiguration() override;
    QSizeF videoFrameDimension() const override { return mVideoFrameSize; }
    void captureImage(std::function<void(const std::optional<QImage> &)> completion) override;
    void recordVideoToPath(const QString &path) override;

    // The output while a capture runs (tests).
    const QFCaptureOutput *captureOutput() const { return captureDataOutput().get(); }

    int answers() const override { return AnswersDataDescription; }
    void captureOutputDidGenerateDataDescription(QFCaptureOutput *output) override;

protected:
    void startCaptureSession() override;

private:
    void configureDevices();
    void setVideoFrameSize();

    QSizeF mVideoFrameSize;
};
