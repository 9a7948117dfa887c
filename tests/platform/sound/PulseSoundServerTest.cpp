#include "platform/sound/PulseSoundServer.h"

#include "testsupport/PrivateSoundServer.h"

#include <gtest/gtest.h>

using platform::OutputDevice;
using platform::PulseSoundServer;

TEST(PulseSoundServer, ListsTheOutputDevicesAndSuspendsAndResumesOne)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers"),
                                      QStringLiteral("module-null-sink sink_name=SonvexAudio") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    EXPECT_TRUE(PulseSoundServer::unavailableReason().isEmpty());

    PulseSoundServer sound;
    const auto devices = sound.outputDevices();
    ASSERT_TRUE(devices) << qPrintable(devices.error().localizedDescription());
    EXPECT_EQ(*devices, (QList<OutputDevice> { { QStringLiteral("Speakers"), false }, { QStringLiteral("SonvexAudio"), false } }));

    ASSERT_TRUE(sound.setOutputDeviceSuspended(QStringLiteral("SonvexAudio"), true).isNull());
    EXPECT_EQ(sound.outputDevices().value().last(), (OutputDevice { QStringLiteral("SonvexAudio"), true }));
    ASSERT_TRUE(sound.setOutputDeviceSuspended(QStringLiteral("SonvexAudio"), false).isNull());
    EXPECT_FALSE(sound.outputDevices().value().last().suspended);

    EXPECT_EQ(sound.setOutputDeviceSuspended(QStringLiteral("Missing"), true).code(), platform::kSoundServerNoSuchDevice);
    EXPECT_EQ(sound.setOutputDeviceSuspended(QStringLiteral("a sink=x"), true).code(), platform::kSoundServerNoSuchDevice);
}

TEST(PulseSoundServer, WithoutAServerEveryCallSaysSo)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/native");
    EXPECT_FALSE(PulseSoundServer::unavailableReason().isEmpty());
    PulseSoundServer sound;
    EXPECT_EQ(sound.outputDevices().error().code(), platform::kSoundServerRefused);
    EXPECT_EQ(platform::NullSoundServer(QStringLiteral("none")).outputDevices().error().code(),
              platform::kSoundServerUnavailable);
}
