/*
 * Takes samples from the capture and routes them on two queues, one for video and one for sound,
 * to the delegate, the preview and the recorder. A video sample is first brought into the coding
 * asked for, then its format is stored, the delegate told, and the preview and the recorder served
 * unless the frame observer drops it for them. Settings shared between threads are guarded by
 * mFieldsLock and copied once for each picture, so delegate and preview are called without the
 * lock. The encoder and the key frame state belong to the video queue alone.
 */
#include "QFCaptureKit/QFCaptureOutput.h"

#include "QFCaptureKit/PXCustomMovieFileOutput.h"
#include "QFCaptureKit/QFCaptureKitFunctions.h"

#include "platform/av/MediaQueue.h"
#include "platform/av/PictureEncoder.h"

#include <cmath>

namespace {

// Pictures waiting to be routed beyond which a new one is dropped, so that a
// stalled delegate cannot make the queue grow without end.
constexpr int kMostWaitingSamples = 60;

} // namespace

// The settings a sample is routed with, taken once as it is taken up.
struct QFCaptureOutput::Routing
{
    QFCaptureOutputDelegate *delegate = nullptr;
    QFCapturePreviewProtocol *preview = nullptr;
    bool compressData = false;
    unsigned codecType = 0;
    bool customDataSaving = false;
    // Shared, so that an observer switched off while a picture is being routed lives until that
    // picture is done.
    std::shared_ptr<QFFPSObserver> observer;
};

QFCaptureOutput::QFCaptureOutput()
    : mVideoQueue(std::make_unique<platform::MediaQueue>(QString::fromLatin1(kVideoQueueName))), mAudioQueue(std::make_unique<platform::MediaQueue>(QString::fromLatin1(kAudioQueueName)))
{
}

QFCaptureOutput::~QFCaptureOutput()
{
    // Queued work holds a plain pointer to this object, so it has to run before the members go.
    drain();
}

void QFCaptureOutput::drain()
{
    mVideoQueue->drain();
    mAudioQueue->drain();
}

void QFCaptureOutput::setDelegate(QFCaptureOutputDelegate *delegate)
{
    std::lock_guard lock(mFieldsLock);
    mDelegate = delegate;
}

void QFCaptureOutput::setPreviewOutput(QFCapturePreviewProtocol *preview)
{
    std::lock_guard lock(mFieldsLock);
    mPreview = preview;
}

void QFCaptureOutput::setCompressData(bool on)
{
    std::lock_guard lock(mFieldsLock);
    mCompressData = on;
}

bool QFCaptureOutput::compressData() const
{
    std::lock_guard lock(mFieldsLock);
    return mCompressData;
}

void QFCaptureOutput::setCodecType(unsigned codecType)
{
    std::lock_guard lock(mFieldsLock);
    mCodecType = codecType;
}

unsigned QFCaptureOutput::codecType() const
{
    std::lock_guard lock(mFieldsLock);
    return mCodecType;
}

void QFCaptureOutput::setCustomDataSaving(bool on)
{
    std::lock_guard lock(mFieldsLock);
    mCustomDataSaving = on;
}

// Switching on makes a fresh observer even when there was one, so what the old one had gathered is
// gone.
void QFCaptureOutput::setShouldEnableFrameDropping(bool on)
{
    std::lock_guard lock(mFieldsLock);
    mObserver = on ? std::make_shared<QFFPSObserver>() : nullptr;
}

bool QFCaptureOutput::shouldEnableFrameDropping() const
{
    std::lock_guard lock(mFieldsLock);
    return mObserver != nullptr;
}

bool QFCaptureOutput::didReceiveData() const
{
    std::lock_guard lock(mFieldsLock);
    return mDidReceiveData;
}

// The recorder is kept three times: under the lock for callers, and once for each queue, which
// uses its copy without locking. As the copies change in turn with the samples, those queued
// before the call still go to the previous recorder.
void QFCaptureOutput::setCustomMovieFileOutput(std::shared_ptr<PXCustomMovieFileOutput> recorder)
{
    {
        std::lock_guard lock(mFieldsLock);
        mRecorder = recorder;
    }
    mVideoQueue->async([this, recorder] {
        mVideoQueueRecorder = recorder;
        // A new movie must wait for a key frame of its own.
        mRecorderHasKeyFrame = false;
    });
    mAudioQueue->async([this, recorder] { mAudioQueueRecorder = recorder; });
}

std::shared_ptr<PXCustomMovieFileOutput> QFCaptureOutput::customMovieFileOutput() const
{
    std::lock_guard lock(mFieldsLock);
    return mRecorder;
}

std::optional<QFFormatDescription> QFCaptureOutput::videoFormatDescription() const
{
    std::lock_guard lock(mFieldsLock);
    return mVideoFormat;
}

std::optional<QFFormatDescription> QFCaptureOutput::audioFormatDescription() const
{
    std::lock_guard lock(mFieldsLock);
    return mAudioFormat;
}

// Queued behind the waiting pictures, since each of them would set the format again.
void QFCaptureOutput::clearVideoFormatDescription()
{
    mVideoQueue->async([this] {
        std::lock_guard lock(mFieldsLock);
        mVideoFormat.reset();
    });
}

QVariantMap QFCaptureOutput::metaData() const
{
    std::lock_guard lock(mFieldsLock);
    return mMetaData;
}

// The buffer kept here serves snapshots, and its first attachments become the metadata as each
// picture is routed.
void QFCaptureOutput::setActiveVideoBuffer(const QFSampleBufferRef &sample)
{
    std::lock_guard lock(mFieldsLock);
    mActiveVideoBuffer = sample;
}

// The deep copy lets the image outlive the sample's own memory.
QImage QFCaptureOutput::imageFromSampleBuffer(const QFSampleBuffer &sample)
{
    return sample.picture.isNull() ? QImage() : sample.picture.image().copy();
}

// The completion runs on the video queue, after the pictures already waiting. It gets an empty
// image when the output is compressed; otherwise the preview's full resolution image comes first
// and the active buffer is the fallback.
void QFCaptureOutput::takeSnapshotWithCompletionCallback(
    std::function<void(const QImage &, const QVariantMap &)> completion)
{
    mVideoQueue->async([this, completion = std::move(completion)] {
        const Routing now = routing();
        if (now.compressData) {
            completion({}, {});
            return;
        }
        if (now.preview && now.preview->answersFullResolutionImage()) {
            completion(now.preview->fullResolutionImage(), metaData());
            return;
        }
        QFSampleBufferRef active;
        {
            std::lock_guard lock(mFieldsLock);
            // Only the pointer is taken under the lock; the image is copied outside it, and
            // metaData() below needs the lock for itself.
            active = mActiveVideoBuffer;
        }
        completion(active ? imageFromSampleBuffer(*active) : QImage(), metaData());
    });
}

// Returns at once and leaves the work to the queues. Sound is queued without a limit; a picture
// that finds 60 waiting is logged and dropped.
void QFCaptureOutput::captureOutputDidOutputSampleBuffer(const QFSampleBufferRef &sample)
{
    if (!sample)
        return;
    if (!sample->isVideo()) {
        mAudioQueue->async([this, sample] { routeAudio(sample); });
        return;
    }
    if (mVideoQueue->pending() >= kMostWaitingSamples) {
        LogError(QStringLiteral("Video Output not ready for media data"));
        return;
    }
    mVideoQueue->async([this, sample] { routeVideo(sample); });
}

QFCaptureOutput::Routing QFCaptureOutput::routing()
{
    std::lock_guard lock(mFieldsLock);
    return { mDelegate, mPreview, mCompressData, mCodecType, mCustomDataSaving, mObserver };
}

// The format is stored even without a recorder, so that a client can read it before it adds an
// audio track.
void QFCaptureOutput::routeAudio(const QFSampleBufferRef &sample)
{
    {
        std::lock_guard lock(mFieldsLock);
        mAudioFormat = sample->format;
    }
    if (mAudioQueueRecorder)
        mAudioQueueRecorder->appendAudioSampleBuffer(sample).ignore("a recorder out of turn drops the sample");
}

// Gives the sample itself when nothing needs changing, which is so for plain output, the native
// codec type and H.264 that is already coded. Null means that coding failed, and the picture then
// goes nowhere.
QFSampleBufferRef QFCaptureOutput::codedAsAsked(const Routing &now, const QFSampleBufferRef &sample)
{
    if (!now.compressData || now.codecType == kCodecTypeNative)
        return sample;
    const QFFormatDescription &format = sample->format;
    if (now.codecType != kCodecTypeH264) {
        // Other codec types leave the output as it is: pictures, not their bytes.
        if (!format.compressed)
            return sample;
        // Changes go into a copy, because others may hold the delivered sample.
        auto uncompressed = std::make_shared<QFSampleBuffer>(*sample);
        uncompressed->format.compressed = false;
        uncompressed->compressedData.clear();
        return uncompressed;
    }
    if (format.compressed && format.codec == QFFormatDescription::Codec::H264)
        return sample;
    return codedAsH264(sample);
}

// The picture coded once, here, so that the preview and the recording take
// the same bytes and nothing codes it again.
QFSampleBufferRef QFCaptureOutput::codedAsH264(const QFSampleBufferRef &sample)
{
    const QSize size = sample->picture.size();
    if (sample->picture.isNull())
        return nullptr;
    // The encoder is kept from picture to picture and opened anew only when the size changes. Its
    // rate comes from the sample that opens it: a duration of 0.04 s gives 25, and an unknown one
    // gives 30.
    if (!mEncoder || mEncoder->size() != size) {
        const double seconds = sample->duration.seconds();
        auto encoder = platform::PictureEncoder::open(size, seconds > 0 ? int(std::lround(1 / seconds)) : 30);
        if (!encoder) {
            LogError(QStringLiteral("Cannot code the camera's pictures: %1").arg(encoder.error().localizedDescription()));
            return nullptr;
        }
        mEncoder = std::move(encoder).value();
    }
    platform::VideoFrame frame = sample->picture;
    frame.setTimes(sample->presentationTime, sample->duration);
    const platform::Result<QList<platform::CodedPicture>> coded = mEncoder->encode(frame);
    // Tuned for low latency, the encoder gives each picture back as it takes it.
    if (!coded || coded->size() != 1)
        return nullptr;
    auto compressed = std::make_shared<QFSampleBuffer>(*sample);
    compressed->format.compressed = true;
    compressed->format.codec = QFFormatDescription::Codec::H264;
    compressed->compressedData = coded->first().bytes;
    // Replaces the camera's attachments with the encoder's answer, from which
    // isCMSampleBufferKeyFrame tells preview and recorder where they may start.
    compressed->attachments = { { { kQFSampleAttachmentDependsOnOthers, !coded->first().keyFrame } } };
    return compressed;
}

// Runs on the video queue. Format and metadata are stored before the delegate hears of the
// picture, so what it reads back from this output belongs to that picture or a later state.
void QFCaptureOutput::routeVideo(const QFSampleBufferRef &delivered)
{
    const Routing now = routing();
    const QFSampleBufferRef sample = codedAsAsked(now, delivered);
    if (!sample)
        return;
    const bool keyFrame = isCMSampleBufferKeyFrame(sample.get());
    bool tellDescription = false;
    {
        std::lock_guard lock(mFieldsLock);
        mVideoFormat = sample->format;
        mMetaData = mActiveVideoBuffer && !mActiveVideoBuffer->attachments.isEmpty()
            ? mActiveVideoBuffer->attachments.first()
            : QVariantMap();
        // The mark is set only when a delegate that answers is there, so one set later still gets
        // its single call.
        if (!mDidReceiveData && now.delegate
            && (now.delegate->answers() & QFCaptureOutputDelegate::AnswersDataDescription)) {
            mDidReceiveData = true;
            tellDescription = true;
        }
    }
    if (tellDescription)
        now.delegate->captureOutputDidGenerateDataDescription(this);
    if (now.delegate && (now.delegate->answers() & QFCaptureOutputDelegate::AnswersSampleBuffer))
        now.delegate->captureOutputDidGenerateSampleBuffer(this, sample);
    bool dropForPreview = false;
    bool dropForRecording = false;
    // The observer is asked only while there is a recorder; without one the preview gets every
    // picture.
    if (mVideoQueueRecorder && now.observer) {
        now.observer->didReceiveFrame(*sample, keyFrame, [&](bool preview, bool recording) {
            dropForPreview = preview;
            dropForRecording = recording;
        });
    }
    if (!dropForPreview && now.preview)
        showInPreview(now, sample, keyFrame);
    if (!dropForRecording && mVideoQueueRecorder)
        record(now, sample, keyFrame);
}

// Needs a preview in the routing. Compressed samples go on as they are, others as images, and the
// delegate is then offered the preview's image even if this sample was held back.
void QFCaptureOutput::showInPreview(const Routing &now, const QFSampleBufferRef &sample, bool keyFrame)
{
    if (now.compressData) {
        // A decoder cannot begin with a picture that depends on others. A preview that does not
        // say whether it has started is given everything.
        const bool waitsForKeyFrame = now.preview->answersIsPreviewStarted() && !now.preview->isPreviewStarted();
        if (!waitsForKeyFrame || keyFrame)
            now.preview->didGenerateSampleBuffer(sample);
    } else if (const QImage image = sample->picture.image(); !image.isNull()) {
        now.preview->didGenerateImage(image);
    }
    if (now.delegate && (now.delegate->answers() & QFCaptureOutputDelegate::AnswersRenderedImage))
        now.delegate->captureOutputDidRenderImage(this, now.preview->fullScreenImage());
}

// Needs the video queue's recorder to be set, which routeVideo checks. Refusals by the recorder
// are ignored, so a picture that comes before it is ready is simply lost.
void QFCaptureOutput::record(const Routing &now, const QFSampleBufferRef &sample, bool keyFrame)
{
    PXCustomMovieFileOutput &recorder = *mVideoQueueRecorder;
    if (now.preview && now.customDataSaving) {
        platform::VideoFrame buffer = recorder.createBuffer();
        if (!buffer.isNull())
            recorder.appendVideoPixelBuffer(buffer, sample->presentationTime).ignore("dropped when out of turn");
        return;
    }
    // A compressed movie starts at a key frame. Whether one was handed over
    // is known here at once; the recorder knows only once it wrote it.
    if (now.compressData && !mRecorderHasKeyFrame && !recorder.isWritingStarted() && !keyFrame)
        return;
    // Once set, this lets dependent pictures through: of a dependent picture, a key frame and two
    // more dependent ones, the first is held back and three are appended.
    mRecorderHasKeyFrame = mRecorderHasKeyFrame || keyFrame;
    recorder.appendVideoSampleBuffer(sample).ignore("a recorder out of turn drops the sample");
}
