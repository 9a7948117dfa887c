// Compositions as data: edits of tracks in exact media time, the volume of a
// mix, and the instructions of a video composition, without decoding.
#include "platform/av/Composition.h"
#include "platform/av/AudioMix.h"
#include "platform/av/VideoComposition.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Times given in seconds pass through fromSeconds. A frame's length is written as MediaTime(1, 30)
// instead, since no double holds a thirtieth exactly.
MediaTime s(double seconds)
{
    return MediaTime::fromSeconds(seconds);
}

// The second number is a length, not an end: range(5, 2) runs from 5 s to 7 s.
MediaTimeRange range(double start, double duration)
{
    return { s(start), s(duration) };
}

// A source video track of 10 s at 30 frames per second (never opened).
struct Source
{
    std::shared_ptr<const MediaAsset> asset = std::make_shared<MediaAsset>(QStringLiteral("/nowhere/A.mov"));
    MediaTrack track = [] {
        MediaTrack video;
        video.trackId = 1;
        video.kind = MediaKind::Video;
        video.start = MediaTime(0);
        // 6000 units with no time scale named are the 10 s above, so the default scale counts 600
        // to the second.
        video.duration = MediaTime(6000);
        video.minFrameDuration = MediaTime(1, 30);
        return video;
    }();
};

// "target: source" per segment, in seconds; "-" for an empty range.
QString describe(const CompositionTrack &track)
{
    QStringList pieces;
    for (const CompositionSegment &segment : track.segments()) {
        // arg() prints a double with six significant digits, which is why 29/30 s reads 0.966667
        // in the expected texts. These strings are therefore rounded, and exact equality is tested
        // on MediaTime values further down.
        QString text = QStringLiteral("%1-%2:").arg(segment.target.start.seconds()).arg(segment.target.end().seconds());
        text += segment.isEmpty() ? QStringLiteral("-")
                                  : QStringLiteral("%1-%2").arg(segment.source.start.seconds()).arg(segment.source.end().seconds());
        pieces.append(text);
    }
    return pieces.join(u' ');
}

// One row of the table: `edit` works on a new track, and `segments` is the text describe() must
// give afterwards. An empty text means the track has no segments at all.
struct TrackEdit
{
    const char *what;
    std::function<void(CompositionTrack &, const Source &)> edit;
    const char *segments;
};

} // namespace

TEST(Composition, TrackEditsPlaceSplitPushAndScaleSegmentsExactly)
{
    const TrackEdit edits[] = {
        { "an insertion past the end is reached by an empty range",
          [](CompositionTrack &t, const Source &a) { t.insertTimeRange(range(0, 2), a.asset, a.track, s(3)); },
          "0-3:- 3-5:0-2" },
        { "an insertion inside a segment splits it and pushes the rest",
          [](CompositionTrack &t, const Source &a) {
              // Source 0-4 lies at 0-4 when source 8-9 goes in at 1 s. The first second stays, and
              // the remaining source 1-4 moves a second later, to 2-5.
              t.insertTimeRange(range(0, 4), a.asset, a.track, s(0));
              t.insertTimeRange(range(8, 1), a.asset, a.track, s(1));
          },
          "0-1:0-1 1-2:8-9 2-5:1-4" },
        { "a removal across segments pulls what follows earlier",
          [](CompositionTrack &t, const Source &a) {
              // Source 0-4 and 6-8 lie end to end at 0-8. Removing 3-5 takes the last second of
              // the one and the first of the other, and source 7-8 moves from 5 s to 3 s.
              t.insertTimeRange(range(0, 4), a.asset, a.track, s(0));
              t.insertTimeRange(range(6, 2), a.asset, a.track, s(4));
              t.removeTimeRange(range(3, 2));
          },
          "0-3:0-3 3-4:7-8" },
        { "cuts of 2-3 s and 5-7 s, each counted after the last was removed",
          [](CompositionTrack &t, const Source &a) {
              // The source starts at 20 s, so its 2-3 s lie at 22-23. Once they are gone, its 5-7
              // s have moved from 25-27 to 24-26, hence the second range. Cutting in this order
              // with the uncorrected times would take the wrong second.
              t.insertTimeRange(range(0, 10), a.asset, a.track, s(20));
              t.removeTimeRange(range(22, 1));
              t.removeTimeRange(range(24, 2));
          },
          "0-20:- 20-22:0-2 22-24:3-5 24-27:7-10" },
        { "a range reaching past the source plays nothing beyond it",
          [](CompositionTrack &t, const Source &a) { t.insertTimeRange(range(8, 4), a.asset, a.track, s(0)); },
          "0-2:8-10 2-4:-" },
        { "one frame stretched to two seconds is that frame held",
          [](CompositionTrack &t, const Source &a) {
              // The second insertion reads from the track it edits, so `t` is source and
              // destination at once. It appends the last thirtieth of the first second, and
              // scaling then widens only the target to 1-3 s while the source range stays one
              // frame long.
              t.insertTimeRange(range(0, 1), a.asset, a.track, s(0));
              t.insertTimeRange({ MediaTime(29, 30), MediaTime(1, 30) }, t, s(1));
              t.scaleTimeRange({ s(1), MediaTime(1, 30) }, s(2));
          },
          "0-1:0-1 1-3:0.966667-1" },
        { "scaling stretches the pieces within the range and moves what follows",
          [](CompositionTrack &t, const Source &a) {
              // Before scaling the track holds 0-2, an empty 2-3 and source 5-6 at 3-4. Stretching
              // 1-3 to four seconds doubles both pieces within it, splitting the first segment at
              // 1 s, and moves the last from 3 s to 5 s.
              t.insertTimeRange(range(0, 2), a.asset, a.track, s(0));
              t.insertEmptyTimeRange(range(2, 1));
              t.insertTimeRange(range(5, 1), a.asset, a.track, s(3));
              t.scaleTimeRange(range(1, 2), s(4));
          },
          "0-1:0-1 1-3:1-2 3-5:- 5-6:5-6" },
        { "refused: an empty range and a source of another kind",
          [](CompositionTrack &t, const Source &a) {
              t.insertTimeRange(range(0, 0), a.asset, a.track, s(0));
              // Only the kind differs from a track that would be accepted, so nothing else can be
              // the ground for the refusal.
              MediaTrack sound = a.track;
              sound.kind = MediaKind::Audio;
              t.insertTimeRange(range(0, 1), a.asset, sound, s(0));
          },
          "" },
    };
    const Source source;
    for (const TrackEdit &edit : edits) {
        // Each row starts from an empty track, so no edit sees the result of another.
        CompositionTrack track(1, MediaKind::Video);
        edit.edit(track, source);
        EXPECT_EQ(describe(track), QString::fromLatin1(edit.segments)) << edit.what;
    }
}

TEST(Composition, AHeldFrameShowsItsOneFrameThroughoutAndSegmentsMapTimesExactly)
{
    const Source source;
    CompositionTrack track(1, MediaKind::Video);
    // The frame goes in at 5 s behind an empty range 0-5, and is then stretched to fill 5-7.
    track.insertTimeRange({ MediaTime(0), MediaTime(1, 30) }, source.asset, source.track, s(5));
    track.scaleTimeRange({ s(5), MediaTime(1, 30) }, s(2));
    const CompositionSegment *held = track.segmentAt(s(6.999));
    ASSERT_TRUE(held);
    for (const double t : { 5.0, 6.0, 6.999 }) {
        const MediaTime shown = held->sourceTimeAt(s(t));
        // The source range is half open: reaching 1/30 would already be the next frame. At 6.999 s
        // the mapping gives 1.999 / 2 of a thirtieth, just below the limit.
        EXPECT_GE(shown, MediaTime(0)) << t;
        EXPECT_LT(shown, MediaTime(1, 30)) << t;
    }
    // The end belongs to no segment, so 7 s gives null. The gap in front of the frame does have a
    // segment, one that is empty; callers have to tell the two apart.
    EXPECT_EQ(track.segmentAt(s(7)), nullptr);
    EXPECT_TRUE(track.segmentAt(s(4.5))->isEmpty());
    EXPECT_EQ(track.timeRange().end(), s(7));
    // Holding a frame for two seconds leaves the source's own frame duration in force.
    EXPECT_EQ(track.minFrameDuration(), MediaTime(1, 30));
}

TEST(Composition, TracksGetIdentifiersInOrderAndCompositionEditsReachEveryTrack)
{
    const Source source;
    Composition composition;
    EXPECT_EQ(composition.addTrack(MediaKind::Video), 1);
    EXPECT_EQ(composition.addTrack(MediaKind::Audio, 7), 7);
    EXPECT_EQ(composition.addTrack(MediaKind::Audio, 7), 8); // taken: the next one
    composition.removeTrack(8);
    EXPECT_EQ(composition.addTrack(MediaKind::Video), 9); // never given twice
    composition.track(1)->insertTimeRange(range(0, 6), source.asset, source.track, s(0));
    composition.track(9)->insertTimeRange(range(0, 2), source.asset, source.track, s(1));
    composition.removeTimeRange(range(2, 1));
    // Removing 2-3 s cuts track 1 in its middle, but takes only the end of track 9, whose source
    // lies at 1-3.
    EXPECT_EQ(describe(*composition.track(1)), QStringLiteral("0-2:0-2 2-5:3-6"));
    EXPECT_EQ(describe(*composition.track(9)), QStringLiteral("0-1:- 1-2:0-1"));
    composition.insertEmptyTimeRange(range(4, 1)); // only where a track reaches past it
    EXPECT_EQ(describe(*composition.track(9)), QStringLiteral("0-1:- 1-2:0-1"));
    // Track 1 had 5 s left, and the empty second put in at 4 s makes it 6. Track 9 ends at 2 s and
    // stays as it was.
    EXPECT_EQ(composition.duration(), s(6));
    EXPECT_EQ(composition.tracksWithKind(MediaKind::Video).size(), 2);
}

TEST(Composition, SumsOfTimesAreExactAcrossTimeScales)
{
    // 5/3000 + 3/3000: the sum takes the least common multiple of both scales. Equality compares
    // the times and not their scales, so the scale is checked on its own.
    EXPECT_EQ(MediaTime(1, 600) + MediaTime(1, 1000), MediaTime(8, 3000));
    EXPECT_EQ((MediaTime(1, 600) + MediaTime(1, 1000)).timescale(), 3000);
    EXPECT_EQ(MediaTime(1, 3) - MediaTime(1, 3), MediaTime(0));
    // scaled(to, from) multiplies by to / from: 1/3 × 2 / (1/30) = 20.
    EXPECT_EQ(MediaTime(10, 30).scaled(s(2), MediaTime(1, 30)), s(20)); // a third of a second stretched sixty times
    EXPECT_EQ(MediaTime(1, 3).scaled(MediaTime(1, 3), s(2)), MediaTime(1, 18));
    EXPECT_EQ(MediaTime(1199, 600).scaled(MediaTime(1, 30), s(2)), MediaTime(1199, 36000)); // exact, in a finer scale
    // Where no 32-bit time scale holds the result: the finer of the two scales, rounded.
    const MediaTime odd(1, 2147483629); // a prime: thirds of it fit no 32-bit scale
    // The exact result would need three times the prime as its scale, which is more than 32 bits
    // hold.
    EXPECT_EQ(MediaTime(1, 3).scaled(odd, MediaTime(1, 1)).timescale(), odd.timescale());
    EXPECT_EQ(MediaTime(2, 3).scaled(MediaTime(1, 1), MediaTime(3, 1), MediaTime::Rounding::Down), MediaTime(2, 9));
}

TEST(Composition, AMixHoldsOneBeforeItsFirstRampAndTheEndVolumeAfterEach)
{
    AudioMixInputParameters volume(3);
    // The calls are not in order of time: the volume at 8 s is set after the ramp at 12 s and
    // still applies between the two ramps. Halfway through 5-7 the gain is 0.4, and halfway
    // through 12-15 it is 0.4 again.
    volume.setVolumeRamp(0.0f, 0.8f, range(5, 2));
    volume.setVolumeRamp(0.8f, 0.0f, range(12, 3));
    volume.setVolume(0.3f, s(8));
    const std::pair<double, float> expected[] = { { 0, 1.0f }, { 5, 0.0f }, { 6, 0.4f }, { 7.5, 0.8f }, { 8, 0.3f }, { 11, 0.3f }, { 13.5, 0.4f }, { 20, 0.0f } };
    for (const auto &[time, gain] : expected)
        EXPECT_FLOAT_EQ(volume.volumeAt(s(time)), gain) << time;
    AudioMix mix;
    mix.inputParameters.append(volume);
    // The addresses are compared: the answer points into the mix's own list and is no copy, so
    // changing the list can leave it dangling.
    EXPECT_EQ(mix.parametersForTrack(3), &mix.inputParameters.first());
    EXPECT_EQ(mix.parametersForTrack(4), nullptr);
}

TEST(Composition, LayerRampsInterpolateAndTheValidationFindsOverlapsAndGaps)
{
    LayerInstruction layer(1);
    layer.setTransform(QTransform::fromScale(0.5, 0.5), s(0));
    layer.setTransformRamp(QTransform::fromScale(0.5, 0.5), QTransform::fromScale(1.5, 1.5), range(2, 2));
    // The expected values sit at the middles of the ramps: 3 s is halfway through 2-4, giving
    // scale 1.0, and 1.5 s is halfway through 1-2, giving opacity 0.5.
    layer.setOpacityRamp(1.0f, 0.0f, range(1, 1));
    EXPECT_EQ(layer.transformAt(s(1)), QTransform::fromScale(0.5, 0.5));
    EXPECT_EQ(layer.transformAt(s(3)), QTransform::fromScale(1.0, 1.0));
    EXPECT_EQ(layer.transformAt(s(9)), QTransform::fromScale(1.5, 1.5));
    EXPECT_FLOAT_EQ(layer.opacityAt(s(1.5)), 0.5f);

    const Source source;
    Composition composition;
    const int video = composition.addTrack(MediaKind::Video);
    composition.track(video)->insertTimeRange(range(0, 4), source.asset, source.track, s(0));
    // Builds one instruction per pair of start and duration, each drawing the one video track, and
    // returns what validate() finds. A null result means no objection. The pairs { 0, 3 }, { 2, 2
    // } cover 0-3 and 2-4 and so overlap for a second.
    const auto instructions = [&](std::initializer_list<std::pair<double, double>> spans) {
        VideoComposition made;
        for (const auto &[start, duration] : spans) {
            VideoCompositionInstruction instruction;
            instruction.timeRange = range(start, duration);
            instruction.layerInstructions.append(LayerInstruction(video));
            made.instructions.append(instruction);
        }
        return made.validate(composition);
    };
    EXPECT_TRUE(instructions({ { 0, 2 }, { 2, 2 } }).isNull());
    EXPECT_FALSE(instructions({ { 0, 3 }, { 2, 2 } }).isNull()); // overlap
    EXPECT_FALSE(instructions({ { 0, 1 }, { 2, 2 } }).isNull()); // gap
    EXPECT_FALSE(instructions({ { 0, 2 } }).isNull());           // nothing drawn after 2 s
    // Instructions derived from the composition itself have to pass the same validation.
    EXPECT_TRUE(VideoComposition::fromProperties(composition).validate(composition).isNull());
}
