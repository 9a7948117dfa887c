#pragma once

#include "helper/recording/KLExternalDeviceRecorder.h"

#include "shared/appservices/KLAlertPresenter.h"

#include <QSize>

#include <optional>

// The camera movie beside a screen recording: the chosen camera at 640 × 480
// with the chosen microphone, written by the camera framework's recorder
// from uncompressed pictures without frame reordering. The camera's own
// sample times start the camera movie and, through the record controller,
// the screen movie, so that both begin at the same instant. A run-time error
// of the capture (the camera unplugged or taken by another program, the
// sound server gone) or a write of the movie that failed (a full disk) ends
// the whole recording and shows the alert of runTimeErrorAlert. Main thread;
// the samples come on the framework's queue and are handed over.
class KLWebcamRecorder : public KLExternalDeviceRecorder
{
public:
    // The format chosen for a picture size: the first format of exactly that
    // size, recorded at 30 frames a second when one of its ranges holds 30
    // (else at its own fastest), 24 the slowest when one holds 24.
    struct FormatChoice
    {
        qsizetype formatIndex = -1;
        std::optional<double> highRate;
        std::optional<double> lowRate;
        bool operator==(const FormatChoice &) const = default;
    };
    static std::optional<FormatChoice> formatChoice(const QList<platform::CameraFormat> &formats, QSizeF videoSize);
    // "The recording was stopped", with the cause by the error's code and an OK button.
    static KLAlertRequest runTimeErrorAlert(const platform::Error &error);

    KLWebcamRecorder(const QFPlatformDevice &camera, const std::optional<QFPlatformDevice> &microphone,
                     QSize videoSize = QSize(640, 480));
    ~KLWebcamRecorder() override;

    bool hasPicture() const;
    void recordVideoToPath(const QString &path) override;
    // The settings are the recorder's own: those given are not used.
    void recordVideoToPath(const QString &path, const QVariantMap &settings) override;

    void captureOutputDidGenerateSampleBuffer(QFCaptureOutput *output, const QFSampleBufferRef &sample) override;
    void movieRecorderDidFailWithError(PXCustomMovieFileOutput *recorder, const platform::Error &error) override;

protected:
    void startCaptureSession() override;
    void captureSessionRunTimeError(const platform::Error &error) override;

private:
    void configureVideoSize();
    void sampleTimeArrived(const platform::MediaTime &time);
};
