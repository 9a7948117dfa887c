#include "shared/movierender/KLAudioSampleGenerator.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"

#include "platform/av/AudioSampleSequence.h"
#include "platform/av/Composition.h"
#include "platform/av/CompositionTrack.h"
#include "platform/av/MediaAsset.h"
#include "platform/av/MediaEngine.h"
#include "platform/foundation/Dispatch.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kFullScale = 32767.0;

// Rounded to the nearest whole number and clamped, as std::lround would,
// without its call: a float times 32767 lies half-way between two whole
// numbers only at ±16383.5, where rounding to even (what the addition of
// 1.5 × 2^52 does) gives the same answer. NaN reads as the bottom.
int sixteenBit(float sample)
{
    constexpr double kRounder = 6755399441055744.0;
    const double rounded = (double(sample) * kFullScale + kRounder) - kRounder;
    return rounded >= 32767.0 ? 32767 : rounded > -32768.0 ? int(rounded)
                                                           : -32768;
}

// The peaks of groups of frames, carried across blocks and pieces. A frame's
// value is its sample, or the mean of its two samples cut to a whole number;
// below zero it counts as zero.
struct WaveformReduction
{
    qint64 framesPerValue = 0;
    int channels = 1;
    qint64 counted = 0;
    int peak = 0;
    QList<double> values;

    void add(const float *interleaved, qsizetype frames)
    {
        if (channels == 1) {
            for (qsizetype frame = 0; frame < frames; ++frame)
                count(sixteenBit(interleaved[frame]));
            return;
        }
        for (qsizetype frame = 0; frame < frames; ++frame)
            count((sixteenBit(interleaved[2 * frame]) + sixteenBit(interleaved[2 * frame + 1])) / 2);
    }

    void count(int value)
    {
        peak = std::max(value, peak);
        if (++counted > framesPerValue) {
            values.append(std::floor(peak * KLAudioSampleGenerator::kTopLevel / kFullScale));
            counted = 0;
            peak = 0;
        }
    }

    platform::Error readSegment(const platform::CompositionSegment &segment, const std::atomic<bool> &cancelled)
    {
        platform::Result<std::unique_ptr<platform::MovieReader>> movie = platform::MediaEngine::shared().openMovie(segment.asset->path());
        if (!movie)
            return movie.error();
        const int rate = segment.sourceTrack.sampleRate;
        platform::Result<std::unique_ptr<platform::AudioSampleSequence>> sound
            = (*movie)->soundOfTrackFrom(segment.sourceTrack.trackId, segment.source.start, rate, channels);
        if (!sound)
            return sound.error();
        qint64 left = qint64(std::llround(segment.source.duration.seconds() * rate));
        while (left > 0 && !cancelled.load()) {
            platform::Result<std::vector<float>> block = (*sound)->next();
            if (!block)
                return block.error();
            const qsizetype frames = qsizetype(std::min<qint64>(left, qint64(block->size()) / channels));
            if (frames == 0)
                break;
            add(block->data(), frames);
            left -= frames;
        }
        return {};
    }
};

} // namespace

KLAudioSampleGenerator::KLAudioSampleGenerator(std::shared_ptr<KLAudioTrack> audioTrack) : mAudioTrack(std::move(audioTrack))
{
    mQueue.setMaxThreadCount(1);
    mQueue.setObjectName(QStringLiteral("Audio sampler"));
}

KLAudioSampleGenerator::~KLAudioSampleGenerator()
{
    cancel();
    mQueue.waitForDone();
}

std::optional<platform::Composition> KLAudioSampleGenerator::compositionAfterApplyingCuts(const KLAudioTrack &track)
{
    if (!track.asset() || !track.track())
        return std::nullopt;
    platform::Composition composition;
    const int id = composition.addTrack(platform::MediaKind::Audio);
    platform::CompositionTrack &audio = *composition.track(id);
    if (!audio.insertTimeRange({ platform::MediaTime(0), track.track()->duration }, track.asset(), *track.track(),
                               platform::MediaTime(0)))
        return std::nullopt;
    // From the last to the first, so that the cuts still to come keep their places.
    const KLCutList cuts = track.cuts();
    for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut)
        audio.removeTimeRange({ platform::MediaTime::fromSeconds((*cut)->start(), 1000),
                                platform::MediaTime::fromSeconds((*cut)->duration(), 1000) });
    return composition;
}

// Each piece of the track that is left after the cuts, at the track's own
// rate; one or two channels as they are, more mixed down to two.
KLAudioSampleGenerator::Levels KLAudioSampleGenerator::readLevels(const platform::Composition &composition, double interval,
                                                                  const std::atomic<bool> &cancelled)
{
    Levels levels;
    levels.outcome = Outcome::Read;
    const QList<const platform::CompositionTrack *> tracks = composition.tracksWithKind(platform::MediaKind::Audio);
    const QList<platform::CompositionSegment> segments = tracks.isEmpty() ? QList<platform::CompositionSegment>() : tracks.first()->segments();
    WaveformReduction reduction;
    bool anything = false;
    for (const platform::CompositionSegment &segment : segments) {
        const platform::MediaTrack &source = segment.sourceTrack;
        if (segment.isEmpty() || source.channelCount < 1 || source.sampleRate < 1 || segment.source.duration <= platform::MediaTime(0))
            continue;
        anything = true;
        reduction.framesPerValue = qint64(source.sampleRate * interval);
        reduction.channels = std::min(2, source.channelCount);
        if (platform::Error error = reduction.readSegment(segment, cancelled)) {
            levels.outcome = Outcome::Failed;
            levels.error = error;
            break;
        }
        if (cancelled.load()) {
            levels.outcome = Outcome::Cancelled;
            break;
        }
    }
    levels.values = reduction.values;
    if (!anything)
        levels.outcome = Outcome::Empty;
    return levels;
}

void KLAudioSampleGenerator::generateSamplesAtTimeInterval(double interval, CompletionHandler completion)
{
    PLATFORM_ASSERT_MAIN_THREAD();
    std::optional<platform::Composition> composition = mAudioTrack ? compositionAfterApplyingCuts(*mAudioTrack) : std::nullopt;
    const std::shared_ptr<std::atomic<bool>> cancelled = mCancelled;
    mQueue.start([composition = std::move(composition), interval, cancelled, completion = std::move(completion)] {
        Levels levels;
        if (cancelled->load())
            levels.outcome = Outcome::Cancelled;
        else if (composition)
            levels = readLevels(*composition, interval, *cancelled);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [completion, levels] { completion(levels); });
    });
}
