#pragma once

#include "platform/audio/AudioUnit.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace platform {

class AudioFileReader;

// Plays a region of an audio file ('augn' 'afpl' 'appl'): no input, one
// output in whose format (rate and channels) the file is read. A region is
// scheduled from a file frame on for some frames, then started with the next
// render; a reading thread of the unit decodes ahead into a lock-free ring,
// so that the render thread only copies. When the region has been played
// whole (or reading it failed) its completion is called once, on the
// reading thread. Driven on one thread.
class AudioFilePlayerUnit : public AudioUnit
{
public:
    // 0 when the region was played whole, else the status that ended it.
    using RegionCompletion = std::function<void(AudioStatus result)>;
    // What scheduling reports for a file that cannot be read.
    static constexpr AudioStatus kFileNotReadable = -43;

    AudioFilePlayerUnit();
    ~AudioFilePlayerUnit() override;

    // The file the regions are of: its errors when it cannot be read.
    Error setScheduledFile(const QString &path);
    const QString &scheduledFile() const { return mPath; }
    // Replaces the region (the one playing stops at once): `frames` file
    // frames from `startFrame`, fewer where the file ends first.
    AudioStatus scheduleRegion(qint64 startFrame, qint64 frames, RegionCompletion completion);
    // Decodes the region's first second before it starts.
    AudioStatus prime();
    // The region starts with the next render.
    AudioStatus startAtNextRender();
    // The region's frames played, at the output's rate; -1 before it started.
    qint64 currentPlayTime() const;
    // Drops the region.
    void reset();

protected:
    AudioStatus process(int outputBus, AudioBuffers &buffers, qint64 sampleTime) override;

private:
    struct Region;
    void replaceRegion(Region *region);

    QString mPath;
    std::atomic<Region *> mRegion = nullptr;
    std::atomic<int> mRenderers = 0;
};

} // namespace platform
