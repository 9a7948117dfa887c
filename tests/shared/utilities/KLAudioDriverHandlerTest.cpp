#include "shared/utilities/KLAudioDriverHandler.h"

#include "testsupport/PrivateSoundServer.h"

#include "platform/sound/PulseSoundServer.h"

#include <gtest/gtest.h>

TEST(KLAudioDriverHandler, TheDeviceIsInstalledWhileTheSoundServerOffersItAndHiddenWhileSuspended)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=SonvexAudio") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());

    EXPECT_TRUE(KLAudioDriverHandler::isDriverInstalled());
    EXPECT_FALSE(KLAudioDriverHandler::isOldDriverInstalled());
    EXPECT_FALSE(KLAudioDriverHandler::isDriverHidden());
    KLAudioDriverHandler::hideSonvexDevice();
    EXPECT_TRUE(KLAudioDriverHandler::isDriverHidden());
    EXPECT_TRUE(KLAudioDriverHandler::isDriverInstalled());
    EXPECT_TRUE(KLAudioDriverHandler::prepare());
    EXPECT_FALSE(KLAudioDriverHandler::isDriverHidden());
}

TEST(KLAudioDriverHandler, WithoutTheDeviceNothingIsInstalledHiddenOrPrepared)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
    EXPECT_FALSE(KLAudioDriverHandler::isDriverInstalled());
    EXPECT_FALSE(KLAudioDriverHandler::isDriverHidden());
    EXPECT_FALSE(KLAudioDriverHandler::prepare());

    platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("no server")));
    EXPECT_FALSE(KLAudioDriverHandler::isDriverInstalled());
    EXPECT_FALSE(KLAudioDriverHandler::isDriverHidden());
}
