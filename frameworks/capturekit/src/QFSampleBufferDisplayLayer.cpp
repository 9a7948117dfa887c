#include "QFCaptureKit/QFSampleBufferDisplayLayer.h"

#include "platform/av/MediaQueue.h"
#include "platform/av/PictureDecoder.h"

#include <algorithm>

namespace {

platform::PictureEncoding encodingOf(const QFFormatDescription &format)
{
    return format.codec == QFFormatDescription::Codec::Jpeg ? platform::PictureEncoding::Mjpeg
                                                            : platform::PictureEncoding::H264;
}

} // namespace

QFSampleBufferDisplayLayer::QFSampleBufferDisplayLayer(PictureHandler handler, int mostWaitingSamples)
    : mHandler(std::move(handler)), mMostWaitingSamples(std::max(1, mostWaitingSamples)), mQueue(std::make_unique<platform::MediaQueue>(QStringLiteral("preview decoder")))
{
}

QFSampleBufferDisplayLayer::~QFSampleBufferDisplayLayer()
{
    flush();
    mQueue.reset();
}

bool QFSampleBufferDisplayLayer::isReadyForMoreMediaData() const
{
    std::lock_guard lock(mStateLock);
    return mStatus != Status::Failed && mWaiting < mMostWaitingSamples;
}

QFSampleBufferDisplayLayer::Status QFSampleBufferDisplayLayer::status() const
{
    std::lock_guard lock(mStateLock);
    return mStatus;
}

void QFSampleBufferDisplayLayer::enqueueSampleBuffer(const QFSampleBufferRef &sample)
{
    quint64 generation;
    {
        std::lock_guard lock(mStateLock);
        if (!sample || mStatus == Status::Failed || mWaiting >= mMostWaitingSamples)
            return;
        ++mWaiting;
        generation = mGeneration;
    }
    mQueue->async([this, sample, generation] {
        decode(sample, generation);
        std::lock_guard lock(mStateLock);
        --mWaiting;
    });
}

void QFSampleBufferDisplayLayer::flush()
{
    std::lock_guard lock(mStateLock);
    ++mGeneration;
    mStatus = Status::Unknown;
}

bool QFSampleBufferDisplayLayer::isCurrent(quint64 generation) const
{
    std::lock_guard lock(mStateLock);
    return generation == mGeneration && mStatus != Status::Failed;
}

void QFSampleBufferDisplayLayer::setStatus(Status status, quint64 generation)
{
    std::lock_guard lock(mStateLock);
    // A flush that came meanwhile wins over what the sample it dropped did.
    if (generation == mGeneration)
        mStatus = status;
}

void QFSampleBufferDisplayLayer::drain()
{
    mQueue->drain();
}

void QFSampleBufferDisplayLayer::decode(const QFSampleBufferRef &sample, quint64 generation)
{
    if (!isCurrent(generation))
        return;
    const QFFormatDescription &format = sample->format;
    if (!mDecoder || mDecoderGeneration != generation || mDecoder->size() != format.dimensions
        || mDecoder->encoding() != encodingOf(format)) {
        mDecoder = std::make_unique<platform::PictureDecoder>(encodingOf(format), format.dimensions);
        mDecoderGeneration = generation;
    }
    const QByteArray &bytes = sample->compressedData;
    const platform::VideoFrame picture
        = mDecoder->decode({ reinterpret_cast<const uchar *>(bytes.constData()), size_t(bytes.size()) });
    if (picture.isNull()) {
        setStatus(Status::Failed, generation);
        return;
    }
    setStatus(Status::Rendering, generation);
    mHandler(picture.image().copy());
}
