/*
 * Renders audio units offline, singly or joined in a graph, and compares what comes out with tones
 * and constants known beforehand. Control runs from the output end: a test asks a unit for a
 * slice, the unit pulls from its input callback or from the unit connected to it, and a tone
 * source at the far end counts the frames taken from it. Formats and callbacks are set before
 * initialize(), since an initialized unit can refuse a new format, while parameters may move
 * between slices. Several level and pitch checks skip the first 4800 frames, to keep the start of
 * the filters out of the result.
 */
#include "ToneSource.h"
#include "platform/audio/AudioGraph.h"
#include "platform/audio/AudioUnitFactory.h"
#include "platform/audio/DynamicsProcessorUnit.h"
#include "platform/audio/FormatConverterUnit.h"
#include "platform/audio/GenericOutputUnit.h"
#include "platform/audio/MergerUnit.h"
#include "platform/audio/MixerUnit.h"
#include "platform/audio/PeakLimiterUnit.h"
#include "platform/audio/SplitterUnit.h"
#include "platform/audio/VarispeedUnit.h"
#include "testsupport/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {

// Renders `frames` frames of the output node in slices of `slice`, as
// interleaved samples.
std::vector<float> renderOffline(GenericOutputUnit &output, qsizetype frames, qsizetype slice = 512)
{
    // The channel count is read from the output unit, so its output format must be set before this
    // is called.
    const int channels = output.outputFormat(0).channels;
    // The buffers are made once at the largest slice size and only their frame count changes, so
    // `slice` must not exceed kMaximumFramesPerSlice.
    AudioBuffers buffers(channels, kMaximumFramesPerSlice);
    std::vector<float> interleaved;
    for (qsizetype done = 0; done < frames; done += slice) {
        // The last slice is cut to what is left: 4800 frames in slices of 512 make nine full
        // slices and one of 192.
        buffers.setFrames(std::min(slice, frames - done));
        // An ASSERT would not compile here, because it returns nothing from a function that has to
        // return a vector. A failed slice is reported and rendering goes on.
        EXPECT_EQ(output.renderSlice(buffers), audiostatus::kNoError);
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            for (int channel = 0; channel < channels; ++channel)
                interleaved.push_back(buffers.channel(channel)[i]);
    }
    return interleaved;
}

std::unique_ptr<GenericOutputUnit> outputAt(AudioFormat format)
{
    // The format is set before the unit is handed to a graph, which initializes its units later.
    auto output = std::make_unique<GenericOutputUnit>();
    output->setOutputFormat(0, format);
    return output;
}

} // namespace

TEST(AudioUnitFactory, MakesTheBuiltUnitsAndNamesTheOthers)
{
    // All three are registered under the format converter type, so only the subtype tells them
    // apart.
    for (const quint32 subType : { audiocodes::kSubTypeVarispeed, audiocodes::kSubTypeConverter, audiocodes::kSubTypeSplitter })
        EXPECT_TRUE(AudioUnitFactory::make({ audiocodes::kTypeFormatConverter, subType, audiocodes::kManufacturerSystem, 0, 2 }));
    // The type and the manufacturer are known ones, so the subtype alone makes the lookup fail.
    // The error text has to show the three codes as readable characters, which is what tells a
    // reader of a log which unit was asked for.
    const Result<std::unique_ptr<AudioUnit>> unknown
        = AudioUnitFactory::make({ audiocodes::kTypeEffect, fourCharCode("xyzw"), audiocodes::kManufacturerSystem, 0, 2 });
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().code(), kAudioUnitNotAvailable);
    EXPECT_TRUE(unknown.error().localizedDescription().contains(QStringLiteral("'aufx' 'xyzw' 'appl'")));
}

TEST(AudioUnit, FormatsAndParametersAreCheckedAndAnUnconnectedInputIsAnError)
{
    // The steps follow the life of a unit. Element 1 is refused because the limiter has a single
    // input, and a format without channels is refused for any element.
    PeakLimiterUnit limiter;
    EXPECT_EQ(limiter.setInputFormat(1, {}), audiostatus::kInvalidElement);
    EXPECT_EQ(limiter.setInputFormat(0, { 48000, 0 }), audiostatus::kFormatNotSupported);
    EXPECT_EQ(limiter.setParameter(99, AudioScope::Global, 0, 1), audiostatus::kInvalidParameter);
    // A value out of range is no error: 100 is accepted and stored as 40, the top of the range.
    // Only an unknown parameter such as 99 is reported.
    EXPECT_EQ(limiter.setParameter(PeakLimiterUnit::kPreGain, AudioScope::Global, 0, 100), audiostatus::kNoError);
    EXPECT_EQ(limiter.parameter(PeakLimiterUnit::kPreGain), 40.0f); // limited to its range
    AudioBuffers buffers(2, 256);
    buffers.setFrames(256);
    // The same call gives two different errors: before initialize() the unit is not ready, and
    // after it the missing input is what stops the render.
    EXPECT_EQ(limiter.render(0, buffers, 0), audiostatus::kUninitialized);
    ASSERT_EQ(limiter.initialize(), audiostatus::kNoError);
    // The format itself is valid. It is refused because the unit is already initialized.
    EXPECT_EQ(limiter.setInputFormat(0, { 44100, 2 }), audiostatus::kCannotDoInCurrentContext);
    EXPECT_EQ(limiter.render(0, buffers, 0), audiostatus::kNoConnection);
}

// A tone at 44.1 kHz through the converter to 48 kHz keeps its pitch, and
// the output asks for input at the input's rate.
TEST(FormatConverterUnit, ConvertsTheRateKeepingThePitch)
{
    // The source is declared before the graph so that it outlives the converter, whose callback
    // updates the count in `tone.asked`.
    ToneSource tone { 440, 44100 };
    auto converter = std::make_unique<FormatConverterUnit>();
    converter->setInputFormat(0, { 44100, 2 });
    converter->setOutputFormat(0, { 48000, 2 });
    converter->setInputCallback(0, tone.callback());
    AudioGraph graph;
    const AudioGraph::Node from = graph.addNode(std::move(converter));
    const AudioGraph::Node to = graph.addNode(outputAt({ 48000, 2 }));
    ASSERT_EQ(graph.connect(from, 0, to, 0), audiostatus::kNoError);
    ASSERT_EQ(graph.initialize(), audiostatus::kNoError);
    // The graph hands out its units by their base type. The cast holds because this node was made
    // by outputAt(). One second is rendered, so about 44100 input frames should be taken.
    const std::vector<float> samples = renderOffline(*static_cast<GenericOutputUnit *>(graph.unit(to)), 48000);
    // The samples are interleaved stereo, so skipping 2 * 4800 values drops the first 4800 frames.
    // Pitch is read from the second channel and level from the first, which covers both.
    EXPECT_NEAR(testsupport::loudestFrequency(std::span(samples).subspan(2 * 4800), 2, 1, 48000), 440, 5);
    // The converter looks ahead of what it gives by its filter's length.
    EXPECT_NEAR(double(tone.asked), 44100, 1200);
    // A sine of peak 0.5 has an RMS level of 0.5 / sqrt(2), about 0.354, which the conversion must
    // not change.
    EXPECT_NEAR(testsupport::level(std::span(samples).subspan(2 * 4800), 2, 0), 0.5 / std::sqrt(2.0), 0.02);
}

TEST(FormatConverterUnit, MapsChannels)
{
    auto converter = std::make_unique<FormatConverterUnit>();
    converter->setInputFormat(0, { 48000, 2 });
    converter->setOutputFormat(0, { 48000, 3 });
    // Entry n of the map names the input channel that feeds output channel n, and -1 leaves that
    // output silent. With { 1, -1, 0 } the outputs carry -0.5, 0 and 0.25.
    ASSERT_EQ(converter->setChannelMap({ 1, -1, 0 }), audiostatus::kNoError);
    converter->setInputCallback(0, [](AudioBuffers &buffers, qint64) {
        std::fill_n(buffers.channel(0), buffers.frames(), 0.25f);
        std::fill_n(buffers.channel(1), buffers.frames(), -0.5f);
        return audiostatus::kNoError;
    });
    ASSERT_EQ(converter->initialize(), audiostatus::kNoError);
    AudioBuffers buffers(3, 128);
    buffers.setFrames(128);
    ASSERT_EQ(converter->render(0, buffers, 0), audiostatus::kNoError);
    EXPECT_EQ(buffers.channel(0)[100], -0.5f);
    EXPECT_EQ(buffers.channel(1)[100], 0.0f);
    EXPECT_EQ(buffers.channel(2)[100], 0.25f);
}

// At one rate the converter asks for each slice when and as it is asked,
// so that units which read its source's other outputs in the same slice see
// the same frames, and a frame comes out at its own time.
TEST(FormatConverterUnit, AtOneRateTakesEachSliceInStep)
{
    // No formats are set, so the unit's defaults apply: two channels, and the same rate on both
    // sides.
    FormatConverterUnit converter;
    std::vector<std::pair<qint64, qsizetype>> asked;
    converter.setInputCallback(0, [&](AudioBuffers &buffers, qint64 sampleTime) {
        asked.emplace_back(sampleTime, buffers.frames());
        // Each sample carries its own time as its value, so a frame that comes out late, early or
        // twice shows up as a wrong number. A float holds whole numbers of this size exactly,
        // which allows the checks for equality.
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            buffers.channel(0)[i] = buffers.channel(1)[i] = float(sampleTime + i);
        return audiostatus::kNoError;
    });
    ASSERT_EQ(converter.initialize(), audiostatus::kNoError);
    AudioBuffers buffers(2, 512);
    // The start times follow on from each other, 512 + 100 = 612, and the short slice in the
    // middle would expose a converter that fetches input in fixed blocks.
    const std::pair<qint64, qsizetype> slices[] = { { 0, 512 }, { 512, 100 }, { 612, 512 } };
    for (const auto &[time, frames] : slices) {
        buffers.setFrames(frames);
        ASSERT_EQ(converter.render(0, buffers, time), audiostatus::kNoError);
        // First and last frame are checked, one on each channel: the slice at 512 of 100 frames
        // must run from 512 to 611, without any delay.
        EXPECT_EQ(buffers.channel(1)[0], float(time));
        EXPECT_EQ(buffers.channel(0)[frames - 1], float(time + frames - 1));
    }
    const std::vector<std::pair<qint64, qsizetype>> expected(std::begin(slices), std::end(slices));
    // One request for each slice, with the same time and length: nothing is fetched ahead and
    // nothing is split.
    EXPECT_EQ(asked, expected);
}

// The playback rate changes how fast the input is taken, slice by slice,
// without a gap in the output.
TEST(VarispeedUnit, TakesInputByThePlaybackRate)
{
    // The last case changes the playback rate and the sample rate together, to show that the two
    // ratios multiply.
    struct Case
    {
        float rate;
        double inputRate;
        double outputRate;
    };
    for (const Case &c : { Case { 1.0f, 48000, 48000 }, Case { 1.02f, 48000, 48000 }, Case { 0.98f, 48000, 44100 } }) {
        SCOPED_TRACE(c.rate);
        ToneSource tone { 1000, c.inputRate };
        auto varispeed = std::make_unique<VarispeedUnit>();
        varispeed->setInputFormat(0, { c.inputRate, 2 });
        varispeed->setOutputFormat(0, { c.outputRate, 2 });
        varispeed->setInputCallback(0, tone.callback());
        ASSERT_EQ(varispeed->initialize(), audiostatus::kNoError);
        // The rate is a parameter, so it can be set on a unit that is already initialized.
        ASSERT_EQ(varispeed->setParameter(VarispeedUnit::kPlaybackRate, AudioScope::Global, 0, c.rate), audiostatus::kNoError);
        AudioBuffers buffers(2, 480);
        std::vector<float> samples;
        for (int slice = 0; slice < 200; ++slice) {
            buffers.setFrames(480);
            ASSERT_EQ(varispeed->render(0, buffers, slice * 480), audiostatus::kNoError);
            for (qsizetype i = 0; i < 480; ++i)
                samples.insert(samples.end(), { buffers.channel(0)[i], buffers.channel(1)[i] });
        }
        // 200 slices of 480 give 96000 output frames. At rate 0.98 from 48000 to 44100 Hz they
        // need 96000 * 0.98 * 48000 / 44100 = 102400 input frames. The tolerance of 600 leaves
        // room for what the filter reads ahead.
        const double expected = 96000.0 * c.rate * c.inputRate / c.outputRate;
        EXPECT_NEAR(double(tone.asked), expected, 600);
        const double heard = testsupport::loudestFrequency(std::span(samples).subspan(9600), 2, 0, int(c.outputRate), 900, 1100, 1);
        // Playing faster raises the pitch: 1.02 turns 1000 Hz into 1020 Hz and 0.98 into 980 Hz.
        // The change of sample rate has no part in it.
        EXPECT_NEAR(heard, 1000 * c.rate * c.inputRate / c.inputRate, 3);
        qsizetype longestQuiet = 0;
        // `run` counts neighbouring frames near zero on the first channel and starts again at any
        // louder one. A 1 kHz tone of 0.5 moves by about 0.065 a frame where it crosses zero, so a
        // whole tone leaves at most one frame this quiet at a time.
        for (qsizetype i = 4800, run = 0; i < qsizetype(samples.size()) / 2; ++i) {
            run = std::fabs(samples[size_t(2 * i)]) < 1e-3f ? run + 1 : 0;
            longestQuiet = std::max(longestQuiet, run);
        }
        EXPECT_LT(longestQuiet, 4); // a gap in the output would be a slice long
    }
}

// A rate that moves with every slice, as a drift follower moves it, keeps the
// tone whole, without a step between two frames: swinging around 1, creeping
// up from it in slices of 240, and resting at 1 between short corrections
// (where the clock's drift is followed, the input passes through unfiltered at
// rest); with the long filter and with the short one that follows a clock's
// drift. No frame is lost or doubled on the way.
TEST(VarispeedUnit, TakesARateThatChangesEverySlice)
{
    struct Case
    {
        const char *what;
        qsizetype slice;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        float (*rateAt)(int slice);
    };
    // Swinging stays within 1 percent of the input rate, creeping reaches about 1.008 after 800
    // slices, and resting holds 1 for 70 slices of each hundred and 1.002 for the other 30.
    const Case cases[] = {
        { "swinging", 480, [](int slice) { return 1.0f + 0.01f * float(std::sin(slice / 20.0)); } },
        { "creeping", 240, [](int slice) { return 1.0f + 0.00001f * float(slice); } },
        { "resting", 480, [](int slice) { return slice % 100 < 70 ? 1.0f : 1.002f; } },
    };
    // Each of the three movements runs once with either filter.
    for (const auto &[c, drift] : { std::pair { cases[0], false }, std::pair { cases[1], false }, std::pair { cases[2], false },
                                    std::pair { cases[0], true }, std::pair { cases[1], true }, std::pair { cases[2], true } }) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(drift ? "following a clock's drift" : "any rate");
        ToneSource tone { 440, 48000 };
        auto varispeed = std::make_unique<VarispeedUnit>();
        // The choice of filter is made before initialize(), like the formats.
        varispeed->setFollowsClockDrift(drift);
        varispeed->setInputFormat(0, { 48000, 2 });
        varispeed->setOutputFormat(0, { 48000, 2 });
        varispeed->setInputCallback(0, tone.callback());
        ASSERT_EQ(varispeed->initialize(), audiostatus::kNoError);
        AudioBuffers buffers(2, c.slice);
        float loudest = 0;
        float largestStep = 0;
        float previous[2] = { 0, 0 };
        double taken = 0;
        for (int slice = 0; slice < 800; ++slice) {
            // The rate is set just before the slice it applies to, so `taken` adds up exactly what
            // that slice should use: 480 frames at 1.01 count as 484.8.
            varispeed->setParameter(VarispeedUnit::kPlaybackRate, AudioScope::Global, 0, c.rateAt(slice));
            taken += double(c.slice) * double(c.rateAt(slice));
            buffers.setFrames(c.slice);
            ASSERT_EQ(varispeed->render(0, buffers, slice * c.slice), audiostatus::kNoError);
            for (int channel = 0; channel < 2; ++channel)
                for (qsizetype i = 0; i < c.slice; ++i) {
                    const float sample = buffers.channel(channel)[i];
                    loudest = std::max(loudest, std::fabs(sample));
                    largestStep = std::max(largestStep, std::fabs(sample - previous[channel]));
                    // The last sample of each channel is kept from one slice to the next, so a
                    // step at the seam between two slices is measured like any other.
                    previous[channel] = sample;
                }
        }
        // Together the two limits hold the peak near the tone's 0.5: an overshoot at a rate change
        // breaks the first, a tone that fades breaks the second.
        EXPECT_LT(loudest, 0.52f);
        EXPECT_GT(loudest, 0.48f);
        // A 444 Hz tone of 0.5 moves by at most 0.029 from one frame to the next.
        EXPECT_LT(largestStep, 0.032f);
        // The allowance of 64 frames is fixed, although hundreds of thousands are taken, so an
        // error that builds up slice by slice would exceed it.
        EXPECT_NEAR(double(tone.asked), taken, 64);
    }
}

TEST(SplitterAndMixer, SplitAndMixAgainByVolume)
{
    ToneSource tone { 440, 48000 };
    AudioGraph graph;
    auto splitter = std::make_unique<SplitterUnit>();
    splitter->setInputFormat(0, { 48000, 2 });
    splitter->setOutputFormat(0, { 48000, 2 });
    splitter->setOutputFormat(1, { 48000, 2 });
    splitter->setInputCallback(0, tone.callback());
    auto mixer = MixerUnit::stereo(2);
    mixer->setInputFormat(0, { 48000, 2 });
    mixer->setInputFormat(1, { 48000, 2 });
    mixer->setOutputFormat(0, { 48000, 2 });
    // Volume is set on the mixer's input 1 alone, so the two copies of the tone arrive at 1 and
    // 0.5.
    mixer->setParameter(MixerUnit::kVolume, AudioScope::Input, 1, 0.5f);
    EXPECT_EQ(mixer->setOutputFormat(0, { 48000, 6 }), audiostatus::kFormatNotSupported);
    const AudioGraph::Node split = graph.addNode(std::move(splitter));
    const AudioGraph::Node mix = graph.addNode(std::move(mixer));
    const AudioGraph::Node out = graph.addNode(outputAt({ 48000, 2 }));
    ASSERT_EQ(graph.connect(split, 0, mix, 0), audiostatus::kNoError);
    ASSERT_EQ(graph.connect(split, 1, mix, 1), audiostatus::kNoError);
    ASSERT_EQ(graph.connect(mix, 0, out, 0), audiostatus::kNoError);
    ASSERT_EQ(graph.initialize(), audiostatus::kNoError);
    auto *output = static_cast<GenericOutputUnit *>(graph.unit(out));
    std::vector<float> samples = renderOffline(*output, 4800);
    // The copies are in phase and add up to 1.5 times the tone: a peak of 0.75, or about 0.53 RMS.
    EXPECT_NEAR(testsupport::level(samples, 2, 0), 1.5 * 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_EQ(tone.asked, 4800); // pulled once per slice for both outputs
    // The connection is named by the node and the input it leads to. The graph stays initialized,
    // and the mixer must treat the open input as silence, where the limiter reports an error.
    ASSERT_EQ(graph.disconnect(mix, 1), audiostatus::kNoError);
    EXPECT_EQ(graph.connections().size(), 2u);
    samples = renderOffline(*output, 4800);
    EXPECT_NEAR(testsupport::level(samples, 2, 0), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(MergerUnit, PutsTheInputsChannelsSideBySide)
{
    // Input 0 gets no callback, and the output has one channel more than the inputs fill, so both
    // kinds of empty channel are covered.
    auto merger = std::make_unique<MergerUnit>(2);
    merger->setInputFormat(0, { 48000, 1 });
    merger->setInputFormat(1, { 48000, 1 });
    merger->setOutputFormat(0, { 48000, 3 });
    merger->setInputCallback(1, [](AudioBuffers &buffers, qint64) {
        std::fill_n(buffers.channel(0), buffers.frames(), 0.75f);
        return audiostatus::kNoError;
    });
    ASSERT_EQ(merger->initialize(), audiostatus::kNoError);
    AudioBuffers buffers(3, 64);
    buffers.setFrames(64);
    // The channel is filled with 1 beforehand, so that the zero found later proves the merger
    // wrote silence and did not just leave the buffer alone.
    std::fill_n(buffers.channel(0), 64, 1.0f);
    ASSERT_EQ(merger->render(0, buffers, 0), audiostatus::kNoError);
    EXPECT_EQ(buffers.channel(0)[10], 0.0f); // not connected
    EXPECT_EQ(buffers.channel(1)[10], 0.75f);
    EXPECT_EQ(buffers.channel(2)[10], 0.0f);
}

// A peak on one channel lowers the limiter's one gain; nothing leaves above
// full scale.
TEST(PeakLimiterUnit, KeepsPeaksAtFullScale)
{
    auto limiter = std::make_unique<PeakLimiterUnit>();
    limiter->setInputFormat(0, { 48000, 2 });
    // The first channel is 6 dB over full scale and the second well under it. Bringing 2.0 down to
    // 1.0 takes a gain of 0.5, which must also halve the second channel to 0.25.
    limiter->setInputCallback(0, [](AudioBuffers &buffers, qint64) {
        std::fill_n(buffers.channel(0), buffers.frames(), 2.0f);
        std::fill_n(buffers.channel(1), buffers.frames(), 0.5f);
        return audiostatus::kNoError;
    });
    ASSERT_EQ(limiter->initialize(), audiostatus::kNoError);
    AudioBuffers buffers(2, 4096);
    buffers.setFrames(4096);
    ASSERT_EQ(limiter->render(0, buffers, 0), audiostatus::kNoError);
    // The peak is sought over the whole slice, its start included, while the levels below are read
    // at the last frame, once the gain has settled.
    EXPECT_LE(*std::max_element(buffers.channel(0), buffers.channel(0) + 4096), 1.0f);
    EXPECT_NEAR(buffers.channel(0)[4095], 1.0f, 0.01f);
    EXPECT_NEAR(buffers.channel(1)[4095], 0.25f, 0.01f);
}

TEST(DynamicsProcessorUnit, CompressesAboveTheThresholdTowardsTheHeadRoom)
{
    // gainForLevel() gives the static curve in decibels, so the unit needs neither input nor
    // initialize() here.
    DynamicsProcessorUnit dynamics;
    dynamics.setParameter(DynamicsProcessorUnit::kThreshold, AudioScope::Global, 0, -30);
    dynamics.setParameter(DynamicsProcessorUnit::kHeadRoom, AudioScope::Global, 0, 10);
    // A ratio of 1 turns the expansion off, which leaves only the compression and the master gain
    // in the first two checks.
    dynamics.setParameter(DynamicsProcessorUnit::kExpansionRatio, AudioScope::Global, 0, 1);
    dynamics.setParameter(DynamicsProcessorUnit::kMasterGain, AudioScope::Global, 0, 18);
    EXPECT_FLOAT_EQ(dynamics.gainForLevel(-40), 18);
    // With x dB over the threshold and head room h the output lies x * h / (x + h) over it. Here
    // 10 * 10 / 20 = 5, so 5 dB are taken off before the 18 dB of master gain.
    EXPECT_FLOAT_EQ(dynamics.gainForLevel(-20), -5 + 18); // 10 dB over: 5 dB out
    dynamics.setParameter(DynamicsProcessorUnit::kExpansionRatio, AudioScope::Global, 0, 2);
    dynamics.setParameter(DynamicsProcessorUnit::kExpansionThreshold, AudioScope::Global, 0, -60);
    EXPECT_FLOAT_EQ(dynamics.gainForLevel(-70), -10 + 18); // 10 dB under: 20 dB under

    dynamics.applyPlaythroughPreset(false);
    EXPECT_FLOAT_EQ(dynamics.gainForLevel(-20), 0);
    // This preset leaves -20 dB untouched and puts 20 dB at 30 over, which places its threshold at
    // -10, with a head room of 30.
    EXPECT_FLOAT_EQ(dynamics.gainForLevel(20), 30 * 30 / 60.0f - 30); // 30 dB over: 15 out
    dynamics.applyPlaythroughPreset(true);
    // With `true` the preset gives the same gains at these two levels as the threshold, head room
    // and master gain set by hand above.
    EXPECT_FLOAT_EQ(dynamics.gainForLevel(-40), 18);
    EXPECT_FLOAT_EQ(dynamics.gainForLevel(-20), -5 + 18);
}
