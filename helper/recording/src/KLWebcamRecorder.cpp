/*
 * Records a camera, with an optional separate microphone, into a movie whose time boundaries
 * follow the camera's samples. startCaptureSession() picks the camera format and starts the
 * stream, and recordVideoToPath() starts the movie. From then on each video sample's time goes
 * through sampleTimeArrived() to the movie and to the delegate, which can line up another
 * recording with it. Run-time errors and failed writes meet in captureSessionRunTimeError(), which
 * shows an alert.
 */
#include "helper/recording/KLWebcamRecorder.h"

#include "helper/recording/QFCustomCaptureDevice.h"

#include "QFCaptureKit/QFCaptureSession.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringFormat.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <cmath>

namespace {

// Pictures as the camera gives them.
constexpr unsigned kDeviceFormatCodec = 0;

bool holds(const platform::FrameRateRange &range, double rate)
{
    return range.minimum <= rate && rate <= range.maximum;
}

QString webcamRecordingString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Recording"));
}

QString runTimeErrorMessage(qint64 code)
{
    switch (code) {
    case kKLDeviceSessionFrameChangeErrorCode:
        return webcamRecordingString(QStringLiteral("Recording_Error_Message_Orientation_Change"));
    case kQFDiskFullErrorCode:
        return webcamRecordingString(QStringLiteral("Recording_Error_Message_Disk_Full"));
    case kQFDeviceDisconnectedErrorCode:
        return webcamRecordingString(QStringLiteral("Recording_Error_Message_Device_Disconnection"));
    // Codes without a text of their own get the general message with the number put in.
    default:
        return platform::formatString(webcamRecordingString(QStringLiteral("External Device Recording Error Message")), { code });
    }
}

} // namespace

// Sizes are compared after rounding to whole pixels, so 1279.6 x 720.2 matches a 1280 x 720
// format. A width or height of zero or less gives no choice.
std::optional<KLWebcamRecorder::FormatChoice> KLWebcamRecorder::formatChoice(const QList<platform::CameraFormat> &formats,
                                                                             QSizeF videoSize)
{
    if (videoSize.width() <= 0 || videoSize.height() <= 0)
        return std::nullopt;
    const QSize wanted(int(std::lround(videoSize.width())), int(std::lround(videoSize.height())));
    for (qsizetype index = 0; index < formats.size(); ++index) {
        if (formats.at(index).size != wanted)
            continue;
        // The first format of the right size wins, even if it offers neither rate; later ones of
        // that size are not looked at. The two rates may come from different ranges: 15 to 24 sets
        // lowRate and 30 to 60 sets highRate, while a single range of 15 to 30 sets both and ends
        // the loop.
        FormatChoice choice { index, std::nullopt, std::nullopt };
        for (const platform::FrameRateRange &range : formats.at(index).frameRates) {
            if (holds(range, 30))
                choice.highRate = 30;
            if (holds(range, 24))
                choice.lowRate = 24;
            if (choice.highRate && choice.lowRate)
                break;
        }
        return choice;
    }
    return std::nullopt;
}

KLAlertRequest KLWebcamRecorder::runTimeErrorAlert(const platform::Error &error)
{
    return KLAlertRequest { webcamRecordingString(QStringLiteral("Recording_Stopped_title")), runTimeErrorMessage(error.code()), webcamRecordingString(QStringLiteral("OK")), {}, {}, false };
}

KLWebcamRecorder::KLWebcamRecorder(const QFPlatformDevice &camera, const std::optional<QFPlatformDevice> &microphone,
                                   QSize videoSize)
{
    setVideoDevice(camera);
    setAudioDevice(microphone);
    setVideoSize(videoSize);
    // The microphone is recorded as it comes.
    setVolumeLevel(1.0);
}

KLWebcamRecorder::~KLWebcamRecorder()
{
    // The session is ended first, while the capture that feeds it is still running.
    endSession();
    stopRunningCaptureSession();
}

void KLWebcamRecorder::startCaptureSession()
{
    setRecording(false);
    // The session is created before captureDataOutput() is used, which hasPicture() shows can be
    // null. Format and devices are set before the stream starts at the end.
    createCaptureSession(kQFCaptureSessionPreset640x480);
    captureDataOutput()->setCompressData(false);
    captureDataOutput()->setCodecType(kDeviceFormatCodec);
    configureVideoSize();
    setVideoQFDevice(std::make_shared<QFCustomCaptureDevice>(kQFMediaTypeVideo));
    if (usesSeparateMicrophone())
        setAudioQFDevice(std::make_shared<QFCustomCaptureDevice>(kQFMediaTypeAudio));
    startCaptureSessionRunning();
}

// The camera's format of the wanted size, at 30 frames a second when it can.
void KLWebcamRecorder::configureVideoSize()
{
    // This is a copy of the device, so the changes take effect only through setVideoDevice()
    // below. Without a matching format the camera keeps its current settings.
    std::optional<QFPlatformDevice> camera = videoDevice();
    if (!camera)
        return;
    if (const std::optional<FormatChoice> choice = formatChoice(camera->formats, videoSize())) {
        camera->activeFormat = camera->formats.at(choice->formatIndex);
        // A format that cannot do 30 runs at its own highest rate; lowRate plays no part here.
        camera->activeFrameRate = choice->highRate.value_or(camera->activeFormat->maxFrameRate());
        setVideoDevice(camera);
    }
}

bool KLWebcamRecorder::hasPicture() const
{
    // The description is missing until the output knows the video's format, so an existing output
    // alone is not enough.
    return captureDataOutput() && captureDataOutput()->videoFormatDescription().has_value();
}

void KLWebcamRecorder::recordVideoToPath(const QString &path)
{
    startRecordingToPath(path, [](PXCustomMovieFileOutput &writer) {
        // Frames go to the writer uncompressed, as captureDataOutput() was told to deliver them.
        // The boundary times come from outside, through sampleTimeArrived().
        writer.setCompressedData(false);
        writer.setUseExternalEndTime(true);
        writer.setExteralBounaryTimeOnMaiThread(true);
    });
}

// The options are ignored; this overload records just as the one above.
void KLWebcamRecorder::recordVideoToPath(const QString &path, const QVariantMap &)
{
    recordVideoToPath(path);
}

// Each camera sample while recording moves both movies' boundaries to its time.
void KLWebcamRecorder::captureOutputDidGenerateSampleBuffer(QFCaptureOutput *output, const QFSampleBufferRef &sample)
{
    if (sample && sample->isVideo()) {
        // The call may be queued to this object's thread, so it holds a guarded pointer and a copy
        // of the time, not the sample.
        QPointer<KLWebcamRecorder> self(this);
        const platform::MediaTime time = sample->presentationTime;
        QMetaObject::invokeMethod(this, [self, time] {
            if (self)
                self->sampleTimeArrived(time);
        });
    }
    KLExtDeviceQFSession::captureOutputDidGenerateSampleBuffer(output, sample);
}

void KLWebcamRecorder::sampleTimeArrived(const platform::MediaTime &time)
{
    // Checked on arrival, because the recording may have ended while the call was waiting.
    if (!isRecording() || !movieFileOutput())
        return;
    movieFileOutput()->setStartTime(time);
    // The delegate counts in nanoseconds: 1.5 seconds becomes 1500000000.
    if (recorderDelegate())
        recorderDelegate()->externalRecorderDidStartSessionAtTime(qint64(std::llround(time.seconds() * 1e9)));
}

// The session ends the recording (through the record controller) first. The
// alert is modal: it comes from the event loop, as the recording's end (and
// this recorder's) may come while it is up.
void KLWebcamRecorder::captureSessionRunTimeError(const platform::Error &error)
{
    KLExternalDeviceRecorder::captureSessionRunTimeError(error);
    if (!error.isNull())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [alert = runTimeErrorAlert(error)] { KLAlertPresenter::show(alert); },
            Qt::QueuedConnection);
}

// A movie that can no longer be written stops the whole recording, as a camera that went does.
void KLWebcamRecorder::movieRecorderDidFailWithError(PXCustomMovieFileOutput *recorder, const platform::Error &error)
{
    // Only a failure of the current movie during a recording counts as a run-time error; one from
    // an earlier writer just goes to the base.
    if (isRecording() && recorder == movieFileOutput().get())
        captureSessionRunTimeError(error);
    KLExternalDeviceRecorder::movieRecorderDidFailWithError(recorder, error);
}
