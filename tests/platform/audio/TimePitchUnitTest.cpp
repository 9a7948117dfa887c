#include "platform/audio/TimePitchUnit.h"
#include "ToneMeasurement.h"
#include "testsupport/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace platform;

namespace {

constexpr double kToneLevel = 0.25 / std::numbers::sqrt2;

double shifted(double frequency, float cents)
{
    return frequency * std::pow(2.0, double(cents) / 1200);
}

// The quietest level of the blocks of `block` frames of the samples.
double quietestBlock(const std::vector<float> &samples, size_t block)
{
    double quietest = 1e9;
    for (size_t at = 0; at + block <= samples.size(); at += block)
        quietest = std::min(quietest, testsupport::level(std::span(samples).subspan(at, block), 1, 0));
    return quietest;
}

} // namespace

TEST(TimePitchUnit, MovesAToneByItsCentsAndKeepsItsLevel)
{
    for (const float cents : { 0.0f, 350.0f, -350.0f, 800.0f, -800.0f, 1200.0f, -1200.0f, 2400.0f, -2400.0f }) {
        SCOPED_TRACE(cents);
        TimePitchUnit unit;
        unit.setParameter(TimePitchUnit::kPitch, AudioScope::Global, 0, cents);
        ToneMeasurement measurement(unit);
        measurement.render(24000); // past the delay
        const std::vector<float> samples = measurement.render(48000);
        EXPECT_NEAR(testsupport::loudestFrequency(samples, 1, 0, 48000, 100, 2000, 1), shifted(440, cents), 2);
        EXPECT_NEAR(testsupport::level(samples, 1, 0), kToneLevel, 0.1 * kToneLevel);
        EXPECT_GT(quietestBlock(samples, 512), 0.8 * kToneLevel);
    }
}

// Whatever the slices a player asks for, and while the pitch changes, the
// sound goes on without a gap and each pitch is heard once its grains are
// through.
TEST(TimePitchUnit, SlicesOfAnyLengthPlayOnThroughChangesOfPitch)
{
    TimePitchUnit unit;
    ToneMeasurement measurement(unit);
    const qsizetype slices[] = { 7, 4096, 64, 511, 13, 1000, 4096, 2, 333 };
    size_t next = 0;
    auto play = [&](qsizetype frames) {
        std::vector<float> samples;
        while (qsizetype(samples.size()) < frames) {
            const std::vector<float> slice = measurement.render(slices[next++ % std::size(slices)]);
            samples.insert(samples.end(), slice.begin(), slice.end());
        }
        return samples;
    };
    play(TimePitchUnit::kDelay);
    for (const float cents : { 800.0f, -500.0f, 2400.0f, 0.0f, -2400.0f, 1100.0f }) {
        SCOPED_TRACE(cents);
        unit.setParameter(TimePitchUnit::kPitch, AudioScope::Global, 0, cents);
        EXPECT_GT(quietestBlock(play(12000), 512), 0.5 * kToneLevel);
        const std::vector<float> settled = play(24000);
        EXPECT_NEAR(testsupport::loudestFrequency(settled, 1, 0, 48000, 100, 2000, 1), shifted(440, cents), 2);
        EXPECT_GT(quietestBlock(settled, 512), 0.8 * kToneLevel);
    }
}

namespace {

// A unit fed a quiet tone (or silence) with one loud click in it, rendered
// in 512-frame slices.
class ClickTrack
{
public:
    ClickTrack(TimePitchUnit &unit, qint64 clickAt, float toneAmplitude) : mUnit(unit)
    {
        EXPECT_EQ(unit.setInputFormat(0, { 48000, 2 }), audiostatus::kNoError);
        unit.setInputCallback(0, [clickAt, toneAmplitude](AudioBuffers &buffers, qint64 sampleTime) {
            for (qsizetype i = 0; i < buffers.frames(); ++i) {
                const qint64 t = sampleTime + i;
                const float sample = toneAmplitude * float(std::sin(2 * std::numbers::pi * 440 * double(t) / 48000)) + (t == clickAt ? kClick : 0.0f);
                for (int channel = 0; channel < buffers.channels(); ++channel)
                    buffers.channel(channel)[i] = sample;
            }
            return audiostatus::kNoError;
        });
        EXPECT_EQ(unit.initialize(), audiostatus::kNoError);
    }

    static constexpr float kClick = 0.8f;

    void render(qint64 frames)
    {
        AudioBuffers buffers(2, 512);
        for (const qint64 end = mTime + frames; mTime < end; mTime += 512) {
            buffers.setFrames(512);
            ASSERT_EQ(mUnit.render(0, buffers, mTime), audiostatus::kNoError);
            samples.insert(samples.end(), buffers.channel(0), buffers.channel(0) + 512);
        }
    }

    // Where the output is loudest, and how loud.
    std::pair<qint64, float> peak() const
    {
        const auto loudest = std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        return { qint64(loudest - samples.begin()), std::abs(*loudest) };
    }

    std::vector<float> samples;

private:
    TimePitchUnit &mUnit;
    qint64 mTime = 0;
};

} // namespace

// Crisp onsets start the phases again at a click, so that it comes out as
// a click; smooth ones let the phases run on and smear it over the window.
TEST(TimePitchUnit, CrispOnsetsKeepAClickSharp)
{
    for (const float cents : { 500.0f, -700.0f, 1200.0f }) {
        SCOPED_TRACE(cents);
        float peaks[2] = {};
        for (const int smooth : { 0, 1 }) {
            TimePitchUnit unit;
            unit.setParameter(TimePitchUnit::kPitch, AudioScope::Global, 0, cents);
            unit.setParameter(TimePitchUnit::kSmoothness, AudioScope::Global, 0, float(smooth));
            ClickTrack track(unit, 30000, 0.05f);
            track.render(40000);
            peaks[smooth] = track.peak().second;
        }
        EXPECT_GT(peaks[0], 0.3f * ClickTrack::kClick);
        EXPECT_GT(peaks[0], 2.5f * peaks[1]);
    }
}

// The grains keep their places on the output through changes of pitch: a
// click long after six of them comes out where it does from a unit that was
// at its last pitch all along.
TEST(TimePitchUnit, ALateClickKeepsItsDelayThroughChangesOfPitch)
{
    constexpr qint64 kClickAt = 200000;
    TimePitchUnit steady;
    steady.setParameter(TimePitchUnit::kPitch, AudioScope::Global, 0, 600);
    ClickTrack steadyTrack(steady, kClickAt, 0);
    steadyTrack.render(kClickAt + 20000);

    TimePitchUnit changed;
    ClickTrack changedTrack(changed, kClickAt, 0);
    for (const float cents : { 800.0f, -500.0f, 1100.0f, -1200.0f, 300.0f, 600.0f }) {
        changed.setParameter(TimePitchUnit::kPitch, AudioScope::Global, 0, cents);
        changedTrack.render(30000);
    }
    changedTrack.render(kClickAt + 20000 - qint64(changedTrack.samples.size()));
    const auto [steadyAt, steadyPeak] = steadyTrack.peak();
    const auto [changedAt, changedPeak] = changedTrack.peak();
    EXPECT_GT(steadyAt, kClickAt);
    EXPECT_NEAR(double(changedAt), double(steadyAt), 2);
    EXPECT_NEAR(changedPeak, steadyPeak, 0.05f);
}
