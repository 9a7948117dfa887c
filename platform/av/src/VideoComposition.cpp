/*
 * Says what is drawn at each time: a list of instructions, each with a time range and the layers
 * it draws, and for each layer ramps of transform and opacity. The ramps are kept sorted by start
 * as they are set, which the binary search behind transformAt() and opacityAt() relies on. The
 * instructions are a plain list in the order given, and validate() checks them against a
 * composition.
 */
#include "platform/av/VideoComposition.h"

#include "platform/av/Composition.h"
#include "platform/av/MovieError.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A ramp with the same start as an earlier one goes in after it, so rampAt() picks the one set
// last.
template<typename Ramp>
void insertByStart(QList<Ramp> &ramps, Ramp ramp)
{
    const auto after = std::upper_bound(ramps.begin(), ramps.end(), ramp.range.start,
                                        [](const MediaTime &start, const Ramp &other) { return start < other.range.start; });
    ramps.insert(after, std::move(ramp));
}

// The ramp that holds at the time and how far along it is (1 after its end);
// null before the first.
template<typename Ramp>
const Ramp *rampAt(const QList<Ramp> &ramps, const MediaTime &time, double &progress)
{
    const auto after = std::upper_bound(ramps.cbegin(), ramps.cend(), time,
                                        [](const MediaTime &t, const Ramp &ramp) { return t < ramp.range.start; });
    if (after == ramps.cbegin())
        return nullptr;
    // The last ramp that has started wins, even if an earlier one has not ended. With ramps over
    // 0–10 s and 4–6 s, the second holds from 4 s on, also after 6 s.
    const Ramp &ramp = *(after - 1);
    // A ramp of no length counts as finished at once, which also keeps the division below from
    // dividing by zero.
    progress = ramp.range.duration <= MediaTime(0) || time >= ramp.range.end()
        ? 1.0
        : (time - ramp.range.start).seconds() / ramp.range.duration.seconds();
    return &ramp;
}

double between(double from, double to, double progress)
{
    return from + (to - from) * progress;
}

QString rangeText(const MediaTimeRange &range)
{
    return QStringLiteral("%1–%2 s").arg(range.start.seconds()).arg(range.end().seconds());
}

} // namespace

void LayerInstruction::setTransformRamp(const QTransform &from, const QTransform &to, const MediaTimeRange &range)
{
    insertByStart(mTransformRamps, TransformRamp { range, from, to });
}

void LayerInstruction::setOpacityRamp(float from, float to, const MediaTimeRange &range)
{
    insertByStart(mOpacityRamps, OpacityRamp { range, from, to });
}

QTransform LayerInstruction::transformAt(const MediaTime &time) const
{
    double p = 0;
    const TransformRamp *ramp = rampAt(mTransformRamps, time, p);
    if (!ramp)
        return {};
    const QTransform &a = ramp->from;
    const QTransform &b = ramp->to;
    // Each matrix element is blended on its own, so halfway between no turn and a half turn m11
    // and m22 are both 0, not those of a quarter turn.
    return QTransform(between(a.m11(), b.m11(), p), between(a.m12(), b.m12(), p), between(a.m21(), b.m21(), p),
                      between(a.m22(), b.m22(), p), between(a.dx(), b.dx(), p), between(a.dy(), b.dy(), p));
}

float LayerInstruction::opacityAt(const MediaTime &time) const
{
    double p = 0;
    const OpacityRamp *ramp = rampAt(mOpacityRamps, time, p);
    // Opaque before the first ramp. A ramp from 1 to 0 over 2–4 s gives 1 at 1 s, 0.75 at 2.5 s
    // and 0 from 4 s on.
    return ramp ? float(between(ramp->from, ramp->to, p)) : 1.0f;
}

// Builds one instruction over the whole composition that draws every video track, with no ramps
// set on the layers.
VideoComposition VideoComposition::fromProperties(const Composition &composition)
{
    VideoComposition video;
    video.renderSize = composition.naturalSize().toSize();
    double fastest = 0;
    VideoCompositionInstruction instruction;
    instruction.timeRange = { MediaTime(0), composition.duration() };
    for (const CompositionTrack *track : composition.tracksWithKind(MediaKind::Video)) {
        fastest = std::max(fastest, track->nominalFrameRate());
        instruction.layerInstructions.append(LayerInstruction(track->trackId()));
    }
    // The fastest track sets the pace, rounded to whole frames a second: 29.97 gives 1/30 s. Below
    // 1, as when no track knows its rate, 30 is used, so the timescale is never 0.
    video.frameDuration = MediaTime(1, fastest >= 1 ? qint32(std::lround(fastest)) : 30);
    video.instructions.append(instruction);
    return video;
}

const VideoCompositionInstruction *VideoComposition::instructionAt(const MediaTime &time) const
{
    const auto found = std::find_if(instructions.cbegin(), instructions.cend(),
                                    [&time](const VideoCompositionInstruction &instruction) { return instruction.timeRange.containsTime(time); });
    // Points into the instructions list, so it holds only while that list is unchanged.
    return found == instructions.cend() ? nullptr : &*found;
}

Error VideoComposition::validate(const Composition &composition) const
{
    const auto invalid = [](const QString &what) { return Error::make(kMovieErrorDomain, kMovieBadInput, what); };
    // The end of what is covered so far. Each instruction must start exactly there, so the list
    // has to be in time order: after 0–2 s, one that starts at 3 s is reported as a gap from 2 s
    // to 3 s.
    MediaTime expected(0);
    for (const VideoCompositionInstruction &instruction : instructions) {
        const MediaTimeRange &range = instruction.timeRange;
        if (range.isEmpty())
            return invalid(QStringLiteral("an instruction of no length at %1 s").arg(range.start.seconds()));
        if (range.start < expected)
            return invalid(QStringLiteral("the instruction of %1 overlaps the one before it").arg(rangeText(range)));
        if (range.start > expected)
            return invalid(QStringLiteral("nothing is drawn from %1 s to %2 s").arg(expected.seconds()).arg(range.start.seconds()));
        expected = range.end();
        for (const LayerInstruction &layer : instruction.layerInstructions) {
            const CompositionTrack *track = composition.track(layer.trackId());
            if (!track || track->kind() != MediaKind::Video)
                return invalid(QStringLiteral("the instruction of %1 draws track %2, which is no video track")
                                   .arg(rangeText(range))
                                   .arg(layer.trackId()));
        }
    }
    // Only a shortfall is an error; instructions may run past the composition's end. An empty list
    // passes only for a composition without length.
    if (expected < composition.duration())
        return invalid(QStringLiteral("nothing is drawn after %1 s").arg(expected.seconds()));
    return {};
}

} // namespace platform
