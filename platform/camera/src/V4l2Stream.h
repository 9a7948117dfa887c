#pragma once

#include "V4l2Node.h"

#include "platform/av/PictureDecoder.h"
#include "platform/camera/Cameras.h"

#include <atomic>
#include <memory>
#include <thread>

struct v4lconvert_data;

namespace platform {

// A camera's pictures by memory-mapped streaming: the node's buffers are
// queued, filled by the driver and read on a thread of the stream's own,
// which ends the stream with kCameraDisconnected when the device goes.
class V4l2Stream : public CameraStream
{
public:
    // Opens the node at `path` with the settings' format and rate.
    static Result<std::unique_ptr<CameraStream>> open(const QString &path, const CameraStreamSettings &settings,
                                                      FrameHandler frames, EndHandler ended);
    ~V4l2Stream() override;

    const CameraStreamSettings &settings() const override { return mSettings; }

private:
    struct MappedBuffer
    {
        void *start = nullptr;
        size_t length = 0;
    };

    V4l2Stream(std::unique_ptr<V4l2Node> node, CameraStreamSettings settings, FrameHandler frames, EndHandler ended);
    Error configure();
    Error mapBuffers();
    void run();
    // Reads one filled buffer and queues it again; an error ends the stream.
    Error readBuffer(quint64 &sequence);
    CameraFrame frameOf(const uchar *bytes, size_t length, quint32 flags, qint64 stamp);
    VideoFrame converted(const uchar *bytes, size_t length);

    std::unique_ptr<V4l2Node> mNode;
    CameraStreamSettings mSettings;
    FrameHandler mFrames;
    EndHandler mEnded;
    qsizetype mStride = 0;
    quint32 mSizeImage = 0;
    QList<MappedBuffer> mBuffers;
    std::unique_ptr<PictureDecoder> mDecoder;
    v4lconvert_data *mConverter = nullptr;
    FramePool mPool;
    int mStopFd = -1;
    std::thread mThread;
};

} // namespace platform
