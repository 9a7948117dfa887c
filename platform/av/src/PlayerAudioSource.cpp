/*
 * Passes sound from a ring to the output and remembers where each block went in the stream.
 * render() adds these anchors without a lock, while heardMoment() and streamFrameOfMoment() search
 * them from the player's side. restart() must come before the source is added to the output.
 */
#include "PlayerAudioSource.h"

#include <algorithm>

namespace platform {

void PlayerAudioSource::restart(qint64 startMoment)
{
    mRing.clear();
    mStartMoment = startMoment;
    // Old anchors are not wiped; a count of zero hides them.
    mAnchorCount.store(0);
}

void PlayerAudioSource::render(float *samples, qsizetype frames, qint64 streamFrame)
{
    // Read before addTo(), which moves the read count on.
    const qint64 moment = mStartMoment + mRing.readCount();
    const qsizetype taken = mRing.addTo(samples, frames);
    addAnchor(streamFrame, moment, taken);
}

void PlayerAudioSource::addAnchor(qint64 streamFrame, qint64 moment, qint64 advancing)
{
    const quint64 count = mAnchorCount.load(std::memory_order_relaxed);
    Anchor &anchor = mAnchors[count % kAnchors];
    const quint32 sequence = anchor.sequence.load(std::memory_order_relaxed);
    // An odd sequence marks the anchor as being written; findAnchor() reads again until it sees
    // the same even number before and after.
    anchor.sequence.store(sequence + 1, std::memory_order_release);
    anchor.streamFrame.store(streamFrame, std::memory_order_relaxed);
    anchor.moment.store(moment, std::memory_order_relaxed);
    anchor.advancing.store(advancing, std::memory_order_relaxed);
    anchor.sequence.store(sequence + 2, std::memory_order_release);
    mAnchorCount.store(count + 1, std::memory_order_release);
}

template<typename Visit>
std::optional<qint64> PlayerAudioSource::findAnchor(Visit visit) const
{
    const quint64 count = mAnchorCount.load(std::memory_order_acquire);
    // Visits at most the newest 64: a count of 70 goes through slots 5 to 0, then 63 to 6.
    for (quint64 back = 0; back < std::min<quint64>(count, kAnchors); ++back) {
        const Anchor &anchor = mAnchors[(count - 1 - back) % kAnchors];
        AnchorValue value {};
        quint32 before = 0;
        do {
            before = anchor.sequence.load(std::memory_order_acquire);
            value = { anchor.streamFrame.load(std::memory_order_relaxed), anchor.moment.load(std::memory_order_relaxed),
                      anchor.advancing.load(std::memory_order_relaxed) };
        } while ((before & 1) || anchor.sequence.load(std::memory_order_acquire) != before);
        if (const std::optional<qint64> found = visit(value))
            return found;
    }
    return std::nullopt;
}

std::optional<qint64> PlayerAudioSource::heardMoment(qint64 heardStreamFrame) const
{
    return findAnchor([heardStreamFrame](const AnchorValue &anchor) -> std::optional<qint64> {
        if (anchor.streamFrame > heardStreamFrame)
            return std::nullopt;
        // An anchor at frame 1000 and moment 5000 with 300 advancing gives 5200 at frame 1200 and
        // holds at 5300 from frame 1300 on.
        return anchor.moment + std::min(heardStreamFrame - anchor.streamFrame, anchor.advancing);
    });
}

std::optional<qint64> PlayerAudioSource::streamFrameOfMoment(qint64 moment) const
{
    return findAnchor([moment](const AnchorValue &anchor) -> std::optional<qint64> {
        // The end is left out, so a block of pure silence, with 0 advancing, matches no moment.
        if (moment < anchor.moment || moment >= anchor.moment + anchor.advancing)
            return std::nullopt;
        return anchor.streamFrame + (moment - anchor.moment);
    });
}

} // namespace platform
