#pragma once

#include "SampleRing.h"

#include "platform/sound/AudioOutput.h"

#include <array>
#include <atomic>
#include <optional>

namespace platform {

// A player's sound on its way to the process's output: the player's thread
// writes the mixed sound of the item into the ring; the output's thread
// takes it from there and notes, block by block, which moment of the item
// went out at which frame of the stream (the anchors), so that the player
// can tell which moment is being heard: its clock. Where the ring runs dry
// the stream gets silence and the item's moment holds.
class PlayerAudioSource : public AudioSource
{
public:
    static constexpr qsizetype kRingMoments = 1 << 15; // 0.68 s

    PlayerAudioSource() : mRing(kRingMoments, AudioOutput::kChannels) {}

    SampleRing &ring() { return mRing; }
    // The sound written next starts at the item's moment; only while the
    // output does not ask this source.
    void restart(qint64 startMoment);

    void render(float *samples, qsizetype frames, qint64 streamFrame) override;

    // The item's moment heard when the stream has been heard up to that
    // frame; nothing before the first sound since the restart is heard.
    std::optional<qint64> heardMoment(qint64 heardStreamFrame) const;
    // The frame of the stream that carried (or carries) the item's moment,
    // while the anchors remember it.
    std::optional<qint64> streamFrameOfMoment(qint64 moment) const;

private:
    static constexpr size_t kAnchors = 64;
    struct Anchor
    {
        std::atomic<quint32> sequence { 0 };
        std::atomic<qint64> streamFrame { 0 };
        std::atomic<qint64> moment { 0 };
        std::atomic<qint64> advancing { 0 }; // how many of the block's moments were the item's
    };
    struct AnchorValue
    {
        qint64 streamFrame;
        qint64 moment;
        qint64 advancing;
    };
    // The anchors from the newest back, while `visit` answers false.
    template<typename Visit>
    std::optional<qint64> findAnchor(Visit visit) const;
    void addAnchor(qint64 streamFrame, qint64 moment, qint64 advancing);

    SampleRing mRing;
    qint64 mStartMoment = 0;
    std::array<Anchor, kAnchors> mAnchors;
    std::atomic<quint64> mAnchorCount { 0 };
};

} // namespace platform
