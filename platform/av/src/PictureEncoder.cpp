/*
 * Codes single frames into H.264 pictures kept in memory: the track encoder hands its packets to a
 * sink that gathers them in mCoded, and encode() returns what was gathered during its call.
 */
#include "platform/av/PictureEncoder.h"

#include "VideoTrackEncoder.h"

namespace platform {

PictureEncoder::PictureEncoder(QSize size, std::unique_ptr<av::VideoTrackEncoder> encoder)
    : mSize(size), mEncoder(std::move(encoder))
{
    // The sink keeps a pointer to this object, which open() makes on the heap, so the address
    // holds when the owning pointer moves.
    mEncoder->setSink([this](AVPacket &packet) {
        const AVRational base = mEncoder->context().time_base;
        // The bytes are copied, as the packet's memory is not ours to keep.
        mCoded.append({ QByteArray(reinterpret_cast<const char *>(packet.data), packet.size),
                        (packet.flags & AV_PKT_FLAG_KEY) != 0, MediaTime(packet.pts, base.den) });
        return Error();
    });
}

PictureEncoder::~PictureEncoder() = default;

Result<std::unique_ptr<PictureEncoder>> PictureEncoder::open(QSize size, int framesPerSecond)
{
    VideoTrackSettings settings;
    settings.size = size;
    settings.framesPerSecond = std::max(1, framesPerSecond);
    settings.codec = VideoCodec::H264;
    settings.reordersFrames = false;
    settings.maxKeyFrameFrames = kKeyFrameFrames;
    settings.lowLatency = true;
    // Parameter sets go with every key frame, not into a file's header.
    Result<std::unique_ptr<av::VideoTrackEncoder>> encoder
        = av::VideoTrackEncoder::open(settings, false, QStringLiteral("live pictures"));
    if (!encoder)
        return encoder.error();
    return std::unique_ptr<PictureEncoder>(new PictureEncoder(size, std::move(encoder).value()));
}

Result<QList<CodedPicture>> PictureEncoder::encode(const VideoFrame &frame)
{
    // Drops pictures left over from a call that failed, so they do not mix with this frame's.
    mCoded.clear();
    if (Error error = mEncoder->add(frame))
        return error;
    return std::exchange(mCoded, {});
}

} // namespace platform
