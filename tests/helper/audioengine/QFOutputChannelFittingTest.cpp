/*
 * Tests how a source's channels are fitted to those of an output device, by playing constant
 * levels through the unit and reading one sample per device channel. As each source channel has a
 * level of its own, a result can be traced to the channels it was made from. Formats, layouts,
 * device and input callback are set first, then the unit is initialised, and then it renders.
 * Further tests cover mapping by label, the limiter and the analysis of active channels.
 */
#include "helper/audioengine/QFOutputChannelFitting.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::AudioBuffers;
namespace audiostatus = platform::audiostatus;

namespace {

struct Fitted
{
    platform::AudioStatus status;
    std::vector<float> channels;
};

// The device's channels when source channel i plays 0.1 × (i + 1) throughout.
Fitted fit(const QList<quint32> &sourceLabels, int deviceChannels, std::optional<std::pair<quint32, quint32>> stereoPair = std::nullopt,
           bool enable51 = false)
{
    QFOutputChannelFitting unit;
    const int sourceChannels = int(sourceLabels.size());
    unit.setInputFormat(0, { 48000, sourceChannels });
    unit.setOutputFormat(0, { 48000, deviceChannels });
    unit.setInputChannelLayout(QFAudioChannelLayout::withLabels(sourceLabels));
    unit.setOutputDevice(deviceChannels, stereoPair);
    unit.setEnable5_1OutptudevicePlayback(enable51);
    unit.setInputCallback(0, [](AudioBuffers &buffers, qint64) {
        for (int channel = 0; channel < buffers.channels(); ++channel)
            std::fill_n(buffers.channel(channel), buffers.frames(), 0.1f * float(channel + 1));
        return audiostatus::kNoError;
    });
    EXPECT_EQ(unit.initialize(), audiostatus::kNoError);
    AudioBuffers device(deviceChannels, 256);
    device.setFrames(256);
    // The render call fills the device buffers while the status is stored, so it must come before
    // the loop that reads them.
    Fitted fitted { unit.render(0, device, 0), {} };
    // Takes the last of the 256 frames, away from anything that might happen at the start of the
    // slice.
    for (int channel = 0; channel < deviceChannels; ++channel)
        fitted.channels.push_back(device.channel(channel)[255]);
    return fitted;
}

// A label's position sets its level in the tests: the left surround is fourth in kFive and plays
// 0.4, but fifth in kFiveOne, after the woofer, and plays 0.5.
const QList<quint32> kMono = { QFOutputChannelFitting::kLeft };
const QList<quint32> kStereo = { QFOutputChannelFitting::kLeft, QFOutputChannelFitting::kRight };
const QList<quint32> kQuad = { QFOutputChannelFitting::kLeft, QFOutputChannelFitting::kRight, QFOutputChannelFitting::kLeftSurround, QFOutputChannelFitting::kRightSurround };
const QList<quint32> kFive = { QFOutputChannelFitting::kLeft, QFOutputChannelFitting::kRight, QFOutputChannelFitting::kCentre, QFOutputChannelFitting::kLeftSurround,
                               QFOutputChannelFitting::kRightSurround };
const QList<quint32> kFiveOne = { QFOutputChannelFitting::kLeft, QFOutputChannelFitting::kRight, QFOutputChannelFitting::kCentre,
                                  QFOutputChannelFitting::kWoofer, QFOutputChannelFitting::kLeftSurround, QFOutputChannelFitting::kRightSurround };

} // namespace

TEST(QFOutputChannelFitting, FitsEverySourceLayoutToTheDevice)
{
    struct Case
    {
        const char *what;
        QList<quint32> source;
        int device;
        // One level per device channel. Stereo on mono is the mean, (0.1 + 0.2) / 2 = 0.15, while
        // 5.1 on mono gives 0.1, the level of the left channel. On a stereo device, 4.0 and 5.1
        // keep left and right and drop the rest.
        std::vector<float> expected;
    };
    // The mixdown weighs left or right with 0.45, the centre with 0.3, the woofer with 0.2 and the
    // surround of the same side with 0.3. For 5.1 the left output is 0.45 × 0.1 + 0.3 × 0.3 + 0.2
    // × 0.4 + 0.3 × 0.5 = 0.365, and the right is 0.44. The other four device channels stay
    // silent.
    const Case cases[] = {
        { "mono on mono", kMono, 1, { 0.1f } },
        { "stereo on mono", kStereo, 1, { 0.15f } },
        { "5.1 on mono", kFiveOne, 1, { 0.1f } },
        { "mono on stereo", kMono, 2, { 0.1f, 0.1f } },
        { "stereo on stereo", kStereo, 2, { 0.1f, 0.2f } },
        { "4.0 on stereo", kQuad, 2, { 0.1f, 0.2f } },
        { "5.1 on stereo", kFiveOne, 2, { 0.1f, 0.2f } },
        { "mono on 5.1", kMono, 6, { 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f } },
        { "stereo on 5.1", kStereo, 6, { 0.1f, 0.2f, 0, 0, 0, 0 } },
        // Mixed down to left and right; what the source lacks counts as silent.
        { "4.0 on 5.1", kQuad, 6, { 0.45f * 0.1f + 0.3f * 0.3f, 0.45f * 0.2f + 0.3f * 0.4f, 0, 0, 0, 0 } },
        { "5.0 on 5.1", kFive, 6, { 0.045f + 0.09f + 0.12f, 0.09f + 0.09f + 0.15f, 0, 0, 0, 0 } },
        { "5.1 on 5.1", kFiveOne, 6, { 0.045f + 0.09f + 0.08f + 0.15f, 0.09f + 0.09f + 0.08f + 0.18f, 0, 0, 0, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Fitted fitted = fit(c.source, c.device);
        ASSERT_EQ(fitted.status, audiostatus::kNoError);
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(fitted.channels.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(fitted.channels[i], c.expected[i], 1e-6) << "channel " << i;
    }
}

TEST(QFOutputChannelFitting, MapsChannelsByLabel)
{
    // The pair gives the device channels for left and right, counted from 1. With { 2, 1 }, the
    // left level of 0.1 comes out on the second channel and the right level of 0.2 on the first.
    EXPECT_EQ(fit(kStereo, 2, std::pair<quint32, quint32> { 2, 1 }).channels, (std::vector<float> { 0.2f, 0.1f }));
    // With 5.1 playback enabled, the six channels pass through unmixed; the same source and device
    // give the mixdown when it is off.
    const std::vector<float> kept = fit(kFiveOne, 6, std::nullopt, true).channels;
    EXPECT_EQ(kept, (std::vector<float> { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f }));

    QFOutputChannelFitting unit;
    unit.setOutputDevice(2);
    EXPECT_EQ(unit.getOutputDeviceChannelIndexWithId(QFOutputChannelFitting::kLeft), 0);
    EXPECT_EQ(unit.getOutputDeviceChannelIndexWithId(QFOutputChannelFitting::kRight), 1);
    // Setting the device again replaces the layout: with eight channels, the left label is
    // expected at index 7.
    unit.setOutputDevice(8);
    EXPECT_EQ(unit.outputDeviceChannelLayout().channelDescriptions.value(7).channelLabel, QFOutputChannelFitting::kLeft);
}

// Each channel has a limiter of its own: a loud left does not quieten the right.
TEST(QFOutputChannelFitting, OneChannelsPeakNeverLowersAnothersLevel)
{
    QFOutputChannelFitting unit;
    unit.setInputFormat(0, { 48000, 2 });
    unit.setOutputFormat(0, { 48000, 2 });
    unit.setLimiterProtection(true);
    unit.setInputCallback(0, [](AudioBuffers &buffers, qint64) {
        // The left channel lies well above full scale and the right well below it, so only the
        // left gives a limiter something to do.
        std::fill_n(buffers.channel(0), buffers.frames(), 2.0f);
        std::fill_n(buffers.channel(1), buffers.frames(), 0.5f);
        return audiostatus::kNoError;
    });
    ASSERT_EQ(unit.initialize(), audiostatus::kNoError);
    AudioBuffers device(2, 1024);
    device.setFrames(1024);
    // Four consecutive slices, each starting 1024 frames after the last, let the limiter settle.
    // The levels are read at the very end of the fourth.
    for (int slice = 0; slice < 4; ++slice)
        ASSERT_EQ(unit.render(0, device, slice * 1024), audiostatus::kNoError);
    // The left may end slightly above 1, but the right must be exactly 0.5: a gain shared by both
    // channels would have lowered it.
    EXPECT_LT(device.channel(0)[1023], 1.05f);
    EXPECT_EQ(device.channel(1)[1023], 0.5f);
}

TEST(QFOutputChannelFitting, ChannelActivityGoesByMagnitude)
{
    // The second channel is not written before the first analysis, so the mono result relies on
    // new buffers being silent.
    AudioBuffers source(2, 64);
    source.setFrames(64);
    std::fill_n(source.channel(0), 64, -0.25f); // a signal below zero throughout
    std::vector<int> active;
    // Looking for samples above zero would find none here and report silence. The active list
    // holds channel indices, so the sounding left channel gives { 0 }.
    EXPECT_EQ(QFOutputChannelFitting::analyseSource(source, QFAudioChannelLayout::withLabels(kStereo), active), QFOutputChannelFitting::SourceMode::Mono);
    EXPECT_EQ(active, (std::vector<int> { 0 }));
    std::fill_n(source.channel(1), 64, -0.5f);
    EXPECT_EQ(QFOutputChannelFitting::analyseSource(source, QFAudioChannelLayout::withLabels(kStereo), active), QFOutputChannelFitting::SourceMode::Stereo);
    // Clears both channels, so the same buffers must now be reported as silent after having
    // counted as stereo.
    source.silence();
    EXPECT_EQ(QFOutputChannelFitting::analyseSource(source, QFAudioChannelLayout::withLabels(kStereo), active), QFOutputChannelFitting::SourceMode::Silent);
}
