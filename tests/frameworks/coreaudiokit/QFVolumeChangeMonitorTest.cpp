/*
 * Checks how QFVolumeChangeMonitor ties a source device to a target, using two null sinks on a
 * sound server. At begin the source takes over the target's volumes and mute. After that volumes
 * go from source to target only, while mute goes both ways. Changes made through the mixer reach
 * the other sink by way of the event loop, so the tests poll the sinks until the expected state
 * shows.
 */
#include "QFCoreAudioKit/QFVolumeChangeMonitor.h"

#include "QFCoreAudioKit/AudioDeviceList.h"

#include "platform/sound/PulseSoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"

#include <gtest/gtest.h>

using platform::SoundDirection;

namespace {

class VolumeFollow : public PrivateSoundServerTest
{
protected:
    VolumeFollow() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=SonvexAudio"),
                                              QStringLiteral("module-null-sink sink_name=Speakers") }) {}

    // Looks the id up by sink name in a fresh device list, so it does not depend on the monitor.
    static AudioDeviceID id(const char *name) { return AudioDeviceList(false).getDeviceIdForDeviceWithUID(QString::fromUtf8(name)); }

    platform::MixerDevice sink(const char *name) const { return PrivateSoundServerTest::sink(QString::fromUtf8(name)).value(); }

    // The size is checked before the channels are read. Volumes are compared within 0.001 because
    // PulseAudio keeps them as integers, so 0.8 need not come back exactly.
    bool volumesNear(const char *name, double left, double right) const
    {
        const QList<double> volumes = sink(name).volumes;
        return volumes.size() == 2 && std::abs(volumes[0] - left) < 1e-3 && std::abs(volumes[1] - right) < 1e-3;
    }

    void setVolumes(const char *name, QList<double> volumes) const
    {
        // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
        ASSERT_TRUE(mixer->setDeviceVolumes(SoundDirection::Output, QString::fromUtf8(name), volumes).isNull());
    }
};

} // namespace

TEST_F(VolumeFollow, TheSourceStartsAtTheTargetsLevelsAndItsChangesAreCopied)
{
    // Left and right differ so that swapped or averaged channels would show.
    setVolumes("Speakers", { 0.8, 0.4 });
    ASSERT_TRUE(mixer->setDeviceMuted(SoundDirection::Output, QStringLiteral("Speakers"), true).isNull());
    QFVolumeChangeMonitor monitor(id("SonvexAudio"), id("Speakers"));
    ASSERT_TRUE(monitor.begin());
    // Read without running the event loop, so begin itself must have copied the levels.
    EXPECT_TRUE(volumesNear("SonvexAudio", 0.8, 0.4));
    EXPECT_TRUE(sink("SonvexAudio").muted);

    setVolumes("SonvexAudio", { 0.5, 0.25 });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return volumesNear("Speakers", 0.5, 0.25); }));

    // Mute both ways.
    ASSERT_TRUE(mixer->setDeviceMuted(SoundDirection::Output, QStringLiteral("SonvexAudio"), false).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !sink("Speakers").muted; }));
    ASSERT_TRUE(mixer->setDeviceMuted(SoundDirection::Output, QStringLiteral("Speakers"), true).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return sink("SonvexAudio").muted; }));

    // The target's own volume stays its own; the mute after it shows the change was seen.
    setVolumes("Speakers", { 0.9, 0.9 });
    ASSERT_TRUE(mixer->setDeviceMuted(SoundDirection::Output, QStringLiteral("Speakers"), false).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !sink("SonvexAudio").muted; }));
    EXPECT_TRUE(volumesNear("SonvexAudio", 0.5, 0.25));
}

TEST(QFVolumeChangeMonitor, AStereoPairFitsAnyChannelCount)
{
    EXPECT_EQ(QFVolumeChangeMonitor::volumesForChannels({ 0.5, 0.25 }, 2), (QList<double> { 0.5, 0.25 }));
    // One channel gets 0.5, neither the first value nor the mean of 0.375.
    EXPECT_EQ(QFVolumeChangeMonitor::volumesForChannels({ 0.25, 0.5 }, 1), (QList<double> { 0.5 }));
    // The first two channels keep the pair, and the third and fourth repeat 0.5.
    EXPECT_EQ(QFVolumeChangeMonitor::volumesForChannels({ 0.25, 0.5 }, 4), (QList<double> { 0.25, 0.5, 0.5, 0.5 }));
}

TEST_F(VolumeFollow, AMissingDeviceFollowsNothing)
{
    // Stands for a target that does not exist; begin reports this by returning false.
    QFVolumeChangeMonitor monitor(id("SonvexAudio"), 999999);
    EXPECT_FALSE(monitor.begin());
}
