#pragma once

#include <QtGlobal>

#include <atomic>
#include <vector>

namespace platform {

// Frames of some channels between one writing and one reading thread,
// without a lock: the writer only moves the end, the reader only the start.
// Made before use; neither side allocates.
class FrameRing
{
public:
    void allocate(int channels, qsizetype capacityFrames);
    void clear();

    qsizetype available() const;
    qsizetype space() const;
    // At most what fits (or is there); the number of frames moved.
    qsizetype write(const float *const *channels, qsizetype frames);
    qsizetype read(float *const *channels, qsizetype frames);

private:
    int mChannels = 0;
    qsizetype mCapacity = 0; // one more than it can hold
    std::vector<float> mStorage;
    std::atomic<qsizetype> mStart = 0;
    std::atomic<qsizetype> mEnd = 0;
};

} // namespace platform
