#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"
#include "QFCaptureKit/QFFPSObserver.h"
#include "QFCaptureKit/QFSampleBuffer.h"

#include <QImage>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class PXCustomMovieFileOutput;
class QFCaptureOutput;

namespace platform {
class MediaQueue;
class PictureEncoder;
} // namespace platform

// Told of every picture; each call is optional: a delegate answers only the
// ones its answers() names.
class QFCAPTUREKIT_EXPORT QFCaptureOutputDelegate
{
public:
    enum Answer {
        AnswersDataDescription = 1,
        AnswersSampleBuffer = 2,
        AnswersRenderedImage = 4,
    };

    virtual ~QFCaptureOutputDelegate() = default;
    virtual int answers() const = 0;
    virtual void captureOutputDidGenerateDataDescription(QFCaptureOutput *) {}
    virtual void captureOutputDidGenerateSampleBuffer(QFCaptureOutput *, const QFSampleBufferRef &) {}
    virtual void captureOutputDidRenderImage(QFCaptureOutput *, const QImage &) {}
};

// What shows the pictures of an output.
class QFCAPTUREKIT_EXPORT QFCapturePreviewProtocol
{
public:
    virtual ~QFCapturePreviewProtocol() = default;
    // Whether the preview answers isPreviewStarted() and fullResolutionImage().
    virtual bool answersIsPreviewStarted() const { return false; }
    virtual bool answersFullResolutionImage() const { return false; }
    virtual bool isPreviewStarted() const { return false; }
    virtual QImage fullResolutionImage() const { return {}; }
    virtual QImage fullScreenImage() const { return {}; }
    virtual void didGenerateImage(const QImage &) {}
    virtual void didGenerateSampleBuffer(const QFSampleBufferRef &) {}
};

// Routes a capture's samples, each kind on a serial queue of its own:
// pictures to the delegate, the preview and the recorder, sound to the
// recorder only. Its settings may change from the main thread while samples
// flow: each sample is routed with the settings of the moment it is taken
// up, and a recorder handed over lands between two samples on each queue.
class QFCAPTUREKIT_EXPORT QFCaptureOutput
{
public:
    static constexpr const char *kVideoQueueName = "com.quenfield.velmora.videoRecordingQueue";
    static constexpr const char *kAudioQueueName = "com.quenfield.velmora.audioRecordingQueue";
    // With compressData on: the camera's own format passed through, or the
    // pictures coded as H.264 once, here. Any other codec type hands on
    // pictures without their bytes.
    static constexpr unsigned kCodecTypeNative = 0;
    static constexpr unsigned kCodecTypeH264 = 1;

    QFCaptureOutput();
    ~QFCaptureOutput();
    QFCaptureOutput(const QFCaptureOutput &) = delete;
    QFCaptureOutput &operator=(const QFCaptureOutput &) = delete;

    void setDelegate(QFCaptureOutputDelegate *delegate);
    void setPreviewOutput(QFCapturePreviewProtocol *preview);
    void setCompressData(bool on);
    bool compressData() const;
    void setCodecType(unsigned codecType);
    unsigned codecType() const;
    void setCustomDataSaving(bool on);
    void setShouldEnableFrameDropping(bool on);
    bool shouldEnableFrameDropping() const;
    bool didReceiveData() const;

    // Handed over between two samples of each queue; null detaches it.
    void setCustomMovieFileOutput(std::shared_ptr<PXCustomMovieFileOutput> recorder);
    std::shared_ptr<PXCustomMovieFileOutput> customMovieFileOutput() const;

    std::optional<QFFormatDescription> videoFormatDescription() const;
    std::optional<QFFormatDescription> audioFormatDescription() const;
    void clearVideoFormatDescription();
    QVariantMap metaData() const;
    void setActiveVideoBuffer(const QFSampleBufferRef &sample);

    // The latest picture, on the video queue: none for compressed samples.
    void takeSnapshotWithCompletionCallback(std::function<void(const QImage &, const QVariantMap &)> completion);
    static QImage imageFromSampleBuffer(const QFSampleBuffer &sample);
    void zoom(double) {}

    // A sample of the capture, from any thread: queued on its kind's queue.
    void captureOutputDidOutputSampleBuffer(const QFSampleBufferRef &sample);
    // Waits until both queues have routed what came before (tests, teardown).
    void drain();

private:
    struct Routing;

    void routeAudio(const QFSampleBufferRef &sample);
    void routeVideo(const QFSampleBufferRef &delivered);
    Routing routing();
    QFSampleBufferRef codedAsAsked(const Routing &routing, const QFSampleBufferRef &sample);
    QFSampleBufferRef codedAsH264(const QFSampleBufferRef &sample);
    void showInPreview(const Routing &routing, const QFSampleBufferRef &sample, bool keyFrame);
    void record(const Routing &routing, const QFSampleBufferRef &sample, bool keyFrame);

    mutable std::mutex mFieldsLock;
    QFCaptureOutputDelegate *mDelegate = nullptr;
    QFCapturePreviewProtocol *mPreview = nullptr;
    bool mCompressData = false;
    unsigned mCodecType = 0;
    bool mCustomDataSaving = false;
    bool mDidReceiveData = false;
    std::shared_ptr<PXCustomMovieFileOutput> mRecorder;
    // The recorder as each queue sees it, touched on that queue only.
    std::shared_ptr<PXCustomMovieFileOutput> mVideoQueueRecorder;
    std::shared_ptr<PXCustomMovieFileOutput> mAudioQueueRecorder;
    // Whether the video queue has handed its recorder a key frame yet.
    bool mRecorderHasKeyFrame = false;
    // Codes the pictures for codec type 1, on the video queue.
    std::unique_ptr<platform::PictureEncoder> mEncoder;
    std::shared_ptr<QFFPSObserver> mObserver;
    std::optional<QFFormatDescription> mVideoFormat;
    std::optional<QFFormatDescription> mAudioFormat;
    QFSampleBufferRef mActiveVideoBuffer;
    QVariantMap mMetaData;
    std::unique_ptr<platform::MediaQueue> mVideoQueue;
    std::unique_ptr<platform::MediaQueue> mAudioQueue;
};
