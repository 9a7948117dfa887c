#include "platform/audio/SpatialMixerUnit.h"
#include "ToneSource.h"
#include "testsupport/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

// A click at `kClickAt` on input bus 0 of a 3D mixer, and both ears of what comes out.
class ClickThroughMixer
{
public:
    static constexpr qint64 kClickAt = 1000;

    explicit ClickThroughMixer(double rate = 48000)
    {
        EXPECT_EQ(mixer.setInputFormat(0, { rate, 1 }), 0);
        EXPECT_EQ(mixer.setOutputFormat(0, { rate, 2 }), 0);
        EXPECT_EQ(mixer.setIntegerProperty(SpatialMixerUnit::kElementCountProperty, AudioScope::Input, 0, 1), 0);
        EXPECT_EQ(mixer.setInputCallback(0, [](AudioBuffers &buffers, qint64 sampleTime) {
            for (qsizetype i = 0; i < buffers.frames(); ++i)
                buffers.channel(0)[i] = sampleTime + i == kClickAt ? 1.0f : 0.0f;
            return audiostatus::kNoError;
        }),
                  0);
    }

    void render(qsizetype frames)
    {
        if (!mixer.isInitialized()) {
            EXPECT_EQ(mixer.initialize(), 0);
        }
        AudioBuffers slice(2, 512);
        for (qsizetype done = 0; done < frames; done += 512) {
            slice.setFrames(512);
            EXPECT_EQ(mixer.render(0, slice, qint64(left.size())), 0);
            left.insert(left.end(), slice.channel(0), slice.channel(0) + 512);
            right.insert(right.end(), slice.channel(1), slice.channel(1) + 512);
        }
    }

    static double energy(const std::vector<float> &ear, size_t from = 0)
    {
        double sum = 0;
        for (size_t i = from; i < ear.size(); ++i)
            sum += double(ear[i]) * ear[i];
        return sum;
    }
    // The first frame reaching a tenth of the ear's peak.
    static qsizetype onset(const std::vector<float> &ear)
    {
        float peak = 0;
        for (const float sample : ear)
            peak = std::max(peak, std::abs(sample));
        for (size_t i = 0; i < ear.size(); ++i)
            if (std::abs(ear[i]) >= 0.1f * peak)
                return qsizetype(i);
        return -1;
    }

    SpatialMixerUnit mixer;
    std::vector<float> left, right;
};

double energyDecibels(double energyRatio)
{
    return 10 * std::log10(energyRatio);
}

} // namespace

// A source to one side reaches the near ear louder and sooner, through the
// measured responses as through the panner (level only); straight ahead both
// ears alike.
TEST(SpatialMixerUnit, PlacesAClickByLevelAndTimeBetweenTheEars)
{
    struct Case
    {
        quint32 algorithm;
        float azimuth;
        double minimumLevelDifference; // dB, right over left
        double maximumLevelDifference;
        qsizetype minimumTimeDifference; // frames the left ear hears it later
        qsizetype maximumTimeDifference;
    };
    const Case cases[] = {
        { SpatialMixerUnit::HeadRelated, 90, 6, 40, 20, 45 },
        { SpatialMixerUnit::HeadRelated, -90, -40, -6, -45, -20 },
        { SpatialMixerUnit::HeadRelated, 0, -1, 1, -1, 1 },
        { SpatialMixerUnit::HeadRelated, 30, 3, 40, 5, 30 },
        { SpatialMixerUnit::EqualPowerPanning, 0, -0.01, 0.01, 0, 0 },
        { SpatialMixerUnit::EqualPowerPanning, 45, 12.3, 12.9, 0, 0 },
        { SpatialMixerUnit::EqualPowerPanning, 90, 60, 400, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "algorithm " << c.algorithm << ", azimuth " << c.azimuth);
        ClickThroughMixer click;
        ASSERT_EQ(click.mixer.setIntegerProperty(SpatialMixerUnit::kUsesInternalReverbProperty, AudioScope::Global, 0, 0), 0);
        ASSERT_EQ(click.mixer.setIntegerProperty(SpatialMixerUnit::kSpatializationAlgorithmProperty, AudioScope::Input, 0, c.algorithm), 0);
        ASSERT_EQ(click.mixer.setParameter(SpatialMixerUnit::kAzimuth, AudioScope::Input, 0, c.azimuth), 0);
        click.render(4096);
        const double level = energyDecibels(ClickThroughMixer::energy(click.right) / ClickThroughMixer::energy(click.left));
        EXPECT_GE(level, c.minimumLevelDifference);
        EXPECT_LE(level, c.maximumLevelDifference);
        const qsizetype late = ClickThroughMixer::onset(click.left) - ClickThroughMixer::onset(click.right);
        EXPECT_GE(late, c.minimumTimeDifference);
        EXPECT_LE(late, c.maximumTimeDifference);
        // Nothing comes before the click has gone through the mixer's block.
        EXPECT_GE(std::min(ClickThroughMixer::onset(click.left), ClickThroughMixer::onset(click.right)),
                  ClickThroughMixer::kClickAt + SpatialMixerUnit::latencyFrames());
    }
}

// Distance and the bus's gain lower the level, occlusion more; at 44.1 kHz the
// responses are the set's own, at 96 kHz resampled, with the same level.
TEST(SpatialMixerUnit, DistanceGainAndRateTellOnTheLevel)
{
    auto levelOf = [](double rate, float distance, float gain, float occlusion) {
        ClickThroughMixer click(rate);
        EXPECT_EQ(click.mixer.setIntegerProperty(SpatialMixerUnit::kUsesInternalReverbProperty, AudioScope::Global, 0, 0), 0);
        click.mixer.setParameter(SpatialMixerUnit::kDistance, AudioScope::Input, 0, distance);
        click.mixer.setParameter(SpatialMixerUnit::kGain, AudioScope::Input, 0, gain);
        click.mixer.setParameter(SpatialMixerUnit::kOcclusion, AudioScope::Input, 0, occlusion);
        click.render(8192);
        return energyDecibels(ClickThroughMixer::energy(click.left) + ClickThroughMixer::energy(click.right));
    };
    const double near = levelOf(48000, 1, 0, 0);
    EXPECT_NEAR(levelOf(48000, 2, 0, 0) - near, -6.0, 1.0);
    EXPECT_NEAR(levelOf(48000, 1, -12, 0) - near, -12.0, 0.1);
    EXPECT_LT(levelOf(48000, 1, 0, -20) - near, -20.0);
    // The same response at a higher rate: a click, one frame long, carries
    // less energy through it.
    EXPECT_NEAR(levelOf(44100, 1, 0, 0) - near, energyDecibels(48000.0 / 44100.0), 0.2);
    EXPECT_NEAR(levelOf(96000, 1, 0, 0) - near, energyDecibels(48000.0 / 96000.0), 0.2);
}

// The room keeps sounding after the direct sound is over, and only while it is switched on.
TEST(SpatialMixerUnit, TheInternalRoomAddsATailToTheBlend)
{
    for (const quint32 reverb : { 0u, 1u }) {
        SCOPED_TRACE(testing::Message() << "reverb " << reverb);
        ClickThroughMixer click;
        ASSERT_EQ(click.mixer.setIntegerProperty(SpatialMixerUnit::kUsesInternalReverbProperty, AudioScope::Global, 0, reverb), 0);
        click.mixer.setParameter(SpatialMixerUnit::kReverbBlend, AudioScope::Input, 0, 50);
        click.render(48000);
        // Well after the longest response (about 600 frames).
        const double tail = ClickThroughMixer::energy(click.left, 6000) + ClickThroughMixer::energy(click.right, 6000);
        if (reverb)
            EXPECT_GT(tail, 1e-4);
        else
            EXPECT_EQ(tail, 0.0);
    }
}

// A source turned while it plays moves without a click: no step between
// neighbouring frames of a low tone larger than the tone makes by itself.
TEST(SpatialMixerUnit, ASourceTurnedWhilePlayingIsFadedOver)
{
    SpatialMixerUnit mixer;
    ASSERT_EQ(mixer.setInputFormat(0, { 48000, 1 }), 0);
    mixer.setIntegerProperty(SpatialMixerUnit::kUsesInternalReverbProperty, AudioScope::Global, 0, 0);
    mixer.setInputCallback(0, [](AudioBuffers &buffers, qint64 sampleTime) {
        for (qsizetype i = 0; i < buffers.frames(); ++i)
            buffers.channel(0)[i] = 0.5f * float(std::sin(2 * M_PI * 200 * double(sampleTime + i) / 48000));
        return audiostatus::kNoError;
    });
    ASSERT_EQ(mixer.initialize(), 0);
    AudioBuffers slice(2, 512);
    float largestStep = 0, previous = 0;
    float settledStep = 0;
    for (int n = 0; n < 200; ++n) {
        if (n >= 20)
            mixer.setParameter(SpatialMixerUnit::kAzimuth, AudioScope::Input, 0, float(n % 2 ? 90 : -90));
        slice.setFrames(512);
        ASSERT_EQ(mixer.render(0, slice, qint64(n) * 512), 0);
        for (qsizetype i = 0; i < 512; ++i) {
            const float step = std::abs(slice.channel(1)[i] - previous);
            (n < 20 ? settledStep : largestStep) = std::max(n < 20 ? settledStep : largestStep, step);
            previous = slice.channel(1)[i];
        }
    }
    EXPECT_GT(settledStep, 0.0f);
    EXPECT_LT(largestStep, 6 * settledStep);
}

// A steady tone comes out at its own pitch in both ears, from any direction
// and either algorithm, with the room on.
TEST(SpatialMixerUnit, ATonePassesAtItsOwnPitch)
{
    for (const quint32 algorithm : { quint32(SpatialMixerUnit::HeadRelated), quint32(SpatialMixerUnit::EqualPowerPanning) }) {
        SCOPED_TRACE(testing::Message() << "algorithm " << algorithm);
        SpatialMixerUnit mixer;
        ToneSource tone;
        tone.sampleRate = 48000;
        ASSERT_EQ(mixer.setInputCallback(0, tone.callback()), 0);
        mixer.setIntegerProperty(SpatialMixerUnit::kSpatializationAlgorithmProperty, AudioScope::Input, 0, algorithm);
        mixer.setParameter(SpatialMixerUnit::kAzimuth, AudioScope::Input, 0, -60);
        mixer.setParameter(SpatialMixerUnit::kReverbBlend, AudioScope::Input, 0, 20);
        ASSERT_EQ(mixer.initialize(), 0);
        AudioBuffers slice(2, 512);
        std::vector<float> interleaved;
        for (qint64 n = 0; n < 60; ++n) {
            slice.setFrames(512);
            ASSERT_EQ(mixer.render(0, slice, n * 512), 0);
            for (qsizetype i = 0; i < 512 && n >= 10; ++i)
                interleaved.insert(interleaved.end(), { slice.channel(0)[i], slice.channel(1)[i] });
        }
        EXPECT_NEAR(testsupport::loudestFrequency(interleaved, 2, 0, 48000), 440, 5);
        EXPECT_NEAR(testsupport::loudestFrequency(interleaved, 2, 1, 48000), 440, 5);
    }
}
