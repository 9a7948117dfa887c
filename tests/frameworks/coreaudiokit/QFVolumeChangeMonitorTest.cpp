#include "QFCoreAudioKit/QFVolumeChangeMonitor.h"

#include "QFCoreAudioKit/AudioDeviceList.h"

#include "platform/sound/PulseSoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServer.h"

#include <gtest/gtest.h>

using platform::SoundDirection;

namespace {

class VolumeFollow : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(server.isRunning());
        server.usePulseServer();
        platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
        // Another program of the session, the user's volume slider.
        other = platform::SoundServer::shared().openMixer().value();
    }
    void TearDown() override { platform::SoundServer::setShared(nullptr); }

    static AudioDeviceID id(const char *name) { return AudioDeviceList(false).getDeviceIdForDeviceWithUID(QString::fromUtf8(name)); }

    platform::MixerDevice sink(const char *name) const
    {
        const auto sinks = other->devices(SoundDirection::Output).value();
        return *platform::SoundMixer::find(sinks, QString::fromUtf8(name));
    }

    bool volumesNear(const char *name, double left, double right) const
    {
        const QList<double> volumes = sink(name).volumes;
        return volumes.size() == 2 && std::abs(volumes[0] - left) < 1e-3 && std::abs(volumes[1] - right) < 1e-3;
    }

    void setVolumes(const char *name, QList<double> volumes) const
    {
        ASSERT_TRUE(other->setDeviceVolumes(SoundDirection::Output, QString::fromUtf8(name), volumes).isNull());
    }

    PrivateSoundServer server { { QStringLiteral("module-null-sink sink_name=SonvexAudio"),
                                  QStringLiteral("module-null-sink sink_name=Speakers") } };
    std::unique_ptr<platform::SoundMixer> other;
};

} // namespace

TEST_F(VolumeFollow, TheSourceStartsAtTheTargetsLevelsAndItsChangesAreCopied)
{
    setVolumes("Speakers", { 0.8, 0.4 });
    ASSERT_TRUE(other->setDeviceMuted(SoundDirection::Output, QStringLiteral("Speakers"), true).isNull());
    QFVolumeChangeMonitor monitor(id("SonvexAudio"), id("Speakers"));
    ASSERT_TRUE(monitor.begin());
    EXPECT_TRUE(volumesNear("SonvexAudio", 0.8, 0.4));
    EXPECT_TRUE(sink("SonvexAudio").muted);

    setVolumes("SonvexAudio", { 0.5, 0.25 });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return volumesNear("Speakers", 0.5, 0.25); }));

    // Mute both ways.
    ASSERT_TRUE(other->setDeviceMuted(SoundDirection::Output, QStringLiteral("SonvexAudio"), false).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !sink("Speakers").muted; }));
    ASSERT_TRUE(other->setDeviceMuted(SoundDirection::Output, QStringLiteral("Speakers"), true).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return sink("SonvexAudio").muted; }));

    // The target's own volume stays its own; the mute after it shows the change was seen.
    setVolumes("Speakers", { 0.9, 0.9 });
    ASSERT_TRUE(other->setDeviceMuted(SoundDirection::Output, QStringLiteral("Speakers"), false).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !sink("SonvexAudio").muted; }));
    EXPECT_TRUE(volumesNear("SonvexAudio", 0.5, 0.25));
}

TEST(QFVolumeChangeMonitor, AStereoPairFitsAnyChannelCount)
{
    EXPECT_EQ(QFVolumeChangeMonitor::volumesForChannels({ 0.5, 0.25 }, 2), (QList<double> { 0.5, 0.25 }));
    EXPECT_EQ(QFVolumeChangeMonitor::volumesForChannels({ 0.25, 0.5 }, 1), (QList<double> { 0.5 }));
    EXPECT_EQ(QFVolumeChangeMonitor::volumesForChannels({ 0.25, 0.5 }, 4), (QList<double> { 0.25, 0.5, 0.5, 0.5 }));
}

TEST_F(VolumeFollow, AMissingDeviceFollowsNothing)
{
    QFVolumeChangeMonitor monitor(id("SonvexAudio"), 999999);
    EXPECT_FALSE(monitor.begin());
}
