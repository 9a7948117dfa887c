/*
 * Renders sources of constant samples through the format converter into a generic output, so that
 * the expected result is plain arithmetic on the channel values. The chain is configured first,
 * then prepared, then rendered slice by slice, and the tests look at the last frame of the last
 * slice. Covered this way are the mixdown, the stereo widening, the fade cache and the compressor.
 * The playback rate is read back from the unit without rendering.
 */
#include "helper/audioengine/SonvexDataPullUnit.h"
#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "helper/audioengine/QFDestinationUnit.h"
#include "helper/audioengine/SonvexAudioDataSource.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "helper/audioengine/SonvexFormatConverter.h"
#include "platform/audio/DynamicsProcessorUnit.h"
#include "platform/audio/GenericOutputUnit.h"
#include "platform/audio/VarispeedUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// Every channel holds its own value, slice after slice.
struct ConstantSource : SonvexAudioDataSource
{
    // Indexed by channel, so there must be at least as many values as the buffers have channels.
    // The chain ensures it by taking the input's channel count from this list.
    std::vector<float> values;
    platform::AudioStatus pullData(platform::AudioBuffers &buffers, quint32 frames, qint64) override
    {
        for (int channel = 0; channel < buffers.channels(); ++channel)
            std::fill_n(buffers.channel(channel), frames, values[size_t(channel)]);
        return 0;
    }
};

// A data-pull source and a generic output, rendered offline.
struct PullChain
{
    PullChain(std::vector<float> values, int outputChannels, bool compressed = false)
    {
        unit->setEnableDRC(compressed);
        // The values have to be in place before the input format below counts them; the other way
        // round it would announce 0 channels.
        source.values = std::move(values);
        system.setEnableOutputDeviceFormatBasedOptimization(false);
        system.setInputFormatDescription({ 48000, int(source.values.size()) });
        system.setOutputFormatDescription({ 48000, outputChannels });
    }

    bool prepare()
    {
        // Stays empty if the answer has not come by the time the call returns, and that counts as
        // not prepared.
        std::optional<bool> prepared;
        system.prepareSystemWithEffects({}, [&](bool answer) { prepared = answer; });
        return prepared.value_or(false);
    }

    // The last of a few slices, once the resamplers have settled.
    platform::AudioBuffers render(int slices = 8)
    {
        // If the destination's unit is not a generic output, the loop is skipped and the result
        // has no channels.
        auto *output = dynamic_cast<platform::GenericOutputUnit *>(destination->engineNode().unit());
        platform::AudioBuffers slice(output ? output->outputFormat(0).channels : 0, 512);
        for (int i = 0; output && i < slices; ++i) {
            slice.setFrames(512);
            EXPECT_EQ(output->renderSlice(slice), 0);
        }
        return slice;
    }

    // The order of these members matters: the unit keeps a pointer to the source, and the system
    // is built from the unit and the destination. Each is made before what uses it and destroyed
    // after it.
    ConstantSource source;
    std::shared_ptr<SonvexFormatConverter> unit = std::make_shared<SonvexFormatConverter>(&source);
    std::shared_ptr<QFDestinationUnit> destination = SonvexAudioFactory::genericOutput();
    QFDefaultAudioSystem system { unit, destination };
};

} // namespace

TEST(SonvexDataPullUnit, AMultichannelSourceIsMixedDownToStereo)
{
    struct Case
    {
        std::vector<float> values; // left, right, centre, woofer, left rear, right rear
        float left;
        float right;
        quint64 mode;
    };
    // The weights depend on which channels carry sound. With all six, the left is 0.045 + 0.09 +
    // 0.08 + 0.15 = 0.365 and the right 0.44, in mode 3. A centre alone gives half of itself to
    // both sides, and a right channel alone passes unchanged, both in mode 1. Left and centre
    // together give the centre's full 0.4 on both sides, in mode 2.
    for (const Case &c : { Case { { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f }, 0.45f * 0.1f + 0.3f * 0.3f + 0.2f * 0.4f + 0.3f * 0.5f, 0.45f * 0.2f + 0.3f * 0.3f + 0.2f * 0.4f + 0.3f * 0.6f, 3 },
                           Case { { 0, 0, 0.4f, 0, 0, 0 }, 0.2f, 0.2f, 1 }, Case { { 0, 0.3f, 0, 0, 0, 0 }, 0.0f, 0.3f, 1 },
                           Case { { 0.1f, 0, 0.4f, 0, 0, 0 }, 0.4f, 0.4f, 2 } }) {
        PullChain chain(c.values, 2);
        // Width 0 leaves the widening without effect, so only the mix shows in the result.
        chain.unit->setStereoWidth(0);
        ASSERT_TRUE(chain.prepare());
        ASSERT_TRUE(chain.unit->requiresChannelMixer());
        const platform::AudioBuffers slice = chain.render();
        EXPECT_NEAR(slice.channel(0)[511], c.left, 1e-4) << c.values[0] << " " << c.values[2];
        EXPECT_NEAR(slice.channel(1)[511], c.right, 1e-4) << c.values[0] << " " << c.values[2];
        EXPECT_EQ(chain.unit->getAudioSourceMode(), c.mode);
    }
}

TEST(SonvexDataPullUnit, StereoPlayThroughIsWidenedByItsWidth)
{
    for (const float width : { 0.0f, 1.0f }) {
        PullChain chain({ 0.5f, 0.5f }, 2);
        chain.unit->setStereoWidth(width);
        ASSERT_TRUE(chain.prepare());
        EXPECT_FALSE(chain.unit->requiresChannelMixer());
        const platform::AudioBuffers slice = chain.render();
        // At width 0, k is 0 and the 0.5 passes unchanged. At width 1, k is about -0.236, and 0.5
        // * 0.529 * 1.354 gives about 0.358: sound that is equal in both channels gets quieter as
        // the width grows.
        const double k = -double(width) / (3 * std::sqrt(2.0));
        const double expected = 0.5 * (1 + 2 * k) * (1 - 1.5 * k);
        EXPECT_NEAR(slice.channel(0)[511], expected, 1e-3) << width;
        EXPECT_NEAR(slice.channel(1)[511], expected, 1e-3) << width;
    }
}

TEST(SonvexDataPullUnit, AFadesCacheOutlivesTheFadeEndingOnTheRenderThread)
{
    PullChain chain({ 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f }, 6);
    chain.system.setOutputDeviceChannelCount(6);
    ASSERT_TRUE(chain.prepare());
    // The cache is set up before the fade starts, and the render after it fills the cache with the
    // slice read below.
    ASSERT_TRUE(chain.unit->cacheFadeSurroundData());
    chain.unit->startFading();
    chain.render();
    QFSourceUnit::FadeBuffers table {};
    int count = 6;
    // Starts at 0 so that the 1 expected below can only have been written by the call.
    float multiple = 0;
    EXPECT_EQ(chain.unit->numberFramesWithAudioBuffers(table, count, multiple), 512);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(multiple, 1.0f);
    // The table was taken before the fade ended and holds pointers into the cache. Another thread
    // may still be reading through such pointers, so ending the fade may set the channel count to
    // 0 but must not free the samples.
    chain.unit->stopFading();
    EXPECT_EQ(chain.unit->cachedSurroundChannels(), 0);
    for (int channel = 0; channel < 6; ++channel)
        EXPECT_NEAR(table[size_t(channel)][511], 0.1f * float(channel + 1), 1e-4) << "still readable after the fade: " << channel;
}

TEST(SonvexFormatConverter, ItsCompressorFollowsAndItsRateReachesTheVarispeed)
{
    PullChain chain({ 0.9f, 0.9f }, 2, true);
    chain.unit->setStereoWidth(0);
    ASSERT_TRUE(chain.prepare());
    ASSERT_NE(chain.unit->drcUnit(), nullptr);
    EXPECT_EQ(chain.unit->getOutputAudioUnit(), chain.unit->drcUnit());
    const auto *dynamics = dynamic_cast<const platform::DynamicsProcessorUnit *>(chain.unit->drcUnit()->audioUnit());
    ASSERT_NE(dynamics, nullptr);
    // The compressor's own curve gives the gain in dB for a level of 20 * log10(0.9), about -0.92
    // dB; the power turns it into a factor.
    const double gain = std::pow(10.0, dynamics->gainForLevel(float(20 * std::log10(0.9))) / 20);
    // 200 slices are 102400 frames, over two seconds at 48 kHz, which gives the compressor time to
    // settle on its gain.
    const platform::AudioBuffers slice = chain.render(200);
    EXPECT_NEAR(slice.channel(0)[511], 0.9 * gain, 0.01);

    chain.unit->setValue(1.005f, SonvexFormatConverter::kPlaybackRate);
    EXPECT_FLOAT_EQ(*chain.unit->engineNode().unit()->parameter(platform::VarispeedUnit::kPlaybackRate), 1.005f);
}
