#pragma once

#include <QtGlobal>

#include <vector>

namespace platform {

// The most frames a unit renders in one slice.
constexpr qsizetype kMaximumFramesPerSlice = 4096;

// Float samples of some channels, one buffer per channel (non-interleaved),
// with room for a fixed number of frames set up before rendering, so that the
// render thread only changes how many of them are in use.
class AudioBuffers
{
public:
    AudioBuffers() = default;
    AudioBuffers(int channels, qsizetype capacityFrames) { allocate(channels, capacityFrames); }
    AudioBuffers(const AudioBuffers &other);
    AudioBuffers &operator=(const AudioBuffers &other);

    // Not on the render thread: sets the channels and the room, all silent.
    void allocate(int channels, qsizetype capacityFrames);

    int channels() const { return int(mPointers.size()); }
    qsizetype capacity() const { return mCapacity; }
    qsizetype frames() const { return mFrames; }
    // At most the capacity.
    void setFrames(qsizetype frames) { mFrames = qBound<qsizetype>(0, frames, mCapacity); }

    float *channel(int index) { return mPointers[size_t(index)]; }
    const float *channel(int index) const { return mPointers[size_t(index)]; }
    float *const *channelPointers() { return mPointers.data(); }
    const float *const *channelPointers() const { return mPointers.data(); }

    // Zeroes the frames in use.
    void silence();
    // Multiplies the frames in use by `gain`.
    void scale(float gain);

private:
    void point();

    std::vector<float> mStorage;
    std::vector<float *> mPointers;
    qsizetype mCapacity = 0;
    qsizetype mFrames = 0;
};

} // namespace platform
