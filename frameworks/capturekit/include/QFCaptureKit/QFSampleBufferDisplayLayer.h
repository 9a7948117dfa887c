#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"
#include "QFCaptureKit/QFSampleBuffer.h"

#include <QImage>

#include <functional>
#include <memory>
#include <mutex>

namespace platform {
class MediaQueue;
class PictureDecoder;
} // namespace platform

// Decodes compressed samples one after another on a thread of its own and
// hands each picture to its handler. It takes a bounded number of samples at
// a time: while that many wait it is not ready for more. A sample that does
// not decode, or decodes damaged (a picture it depends on never came), fails
// the layer: it takes nothing more until it is flushed, and the next sample
// it is given should then be a key frame.
class QFCAPTUREKIT_EXPORT QFSampleBufferDisplayLayer
{
public:
    using PictureHandler = std::function<void(const QImage &)>;

    enum class Status {
        Unknown,   // nothing decoded yet
        Rendering, // the latest sample decoded
        Failed,    // a sample did not decode; flush() starts over
    };

    static constexpr int kDefaultMostWaitingSamples = 3;

    // The handler runs on the decoding thread.
    explicit QFSampleBufferDisplayLayer(PictureHandler handler, int mostWaitingSamples = kDefaultMostWaitingSamples);
    // Waits for the sample being decoded; what waits is dropped.
    ~QFSampleBufferDisplayLayer();
    QFSampleBufferDisplayLayer(const QFSampleBufferDisplayLayer &) = delete;
    QFSampleBufferDisplayLayer &operator=(const QFSampleBufferDisplayLayer &) = delete;

    // Any thread.
    bool isReadyForMoreMediaData() const;
    Status status() const;
    // Queues a compressed sample; one the layer is not ready for is dropped.
    void enqueueSampleBuffer(const QFSampleBufferRef &sample);
    // Drops what waits, forgets the decoder's pictures and clears a failure.
    void flush();
    // Waits until every sample queued so far has been decoded or dropped.
    void drain();

private:
    void decode(const QFSampleBufferRef &sample, quint64 generation);
    bool isCurrent(quint64 generation) const;
    void setStatus(Status status, quint64 generation);

    PictureHandler mHandler;
    const int mMostWaitingSamples;
    mutable std::mutex mStateLock;
    int mWaiting = 0;
    Status mStatus = Status::Unknown;
    // Raised by flush(): samples queued before it are dropped unseen.
    quint64 mGeneration = 0;
    // Touched on the decoding thread only.
    std::unique_ptr<platform::PictureDecoder> mDecoder;
    quint64 mDecoderGeneration = 0;
    std::unique_ptr<platform::MediaQueue> mQueue;
};
