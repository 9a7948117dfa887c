/*
 * Drives the virtual audio device through its life on a private sound server: absent, prepared,
 * suspended, prepared again and unloaded. The handler is called through static functions, while
 * the fixture's mixer looks at the same server from outside to confirm the effect. A last test
 * swaps in a null server to check the failure results.
 */
#include "shared/utilities/KLAudioDriverHandler.h"

#include "testsupport/PrivateSoundServerTest.h"

#include "platform/sound/PulseSoundServer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using platform::MixerDevice;
using platform::SoundDirection;

namespace {

class AudioDriver : public PrivateSoundServerTest
{
protected:
    // The server starts with one ordinary sink, so there is another output to fall back to once
    // the virtual device is gone.
    AudioDriver() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers") }) {}

    // Queries the server anew on each call. The pointer refers into sinks, so it is valid only
    // until the next call.
    const MixerDevice *device() const
    {
        sinks = mixer->devices(SoundDirection::Output).value();
        return platform::SoundMixer::find(sinks, kVirtualAudioDeviceName);
    }

    // Keeps the list alive behind the pointer from device(); mutable because that const method
    // refills it.
    mutable QList<MixerDevice> sinks;
};

} // namespace

TEST_F(AudioDriver, PrepareLoadsTheDeviceForThisProcessAndHidingUnloadsIt)
{
    EXPECT_TRUE(KLAudioDriverHandler::isDriverInstalled());
    EXPECT_TRUE(KLAudioDriverHandler::isDriverHidden()) << "not loaded";
    ASSERT_TRUE(KLAudioDriverHandler::prepare());
    ASSERT_TRUE(device());
    EXPECT_EQ(device()->ownerProcess, QCoreApplication::applicationPid());
    EXPECT_EQ(device()->ownerProgram, QCoreApplication::applicationName());
    EXPECT_FALSE(KLAudioDriverHandler::isDriverHidden());
    EXPECT_TRUE(KLAudioDriverHandler::prepare()) << "a loaded device is prepared already";

    // A loaded but suspended device also counts as hidden, and prepare() has to wake it to Idle.
    ASSERT_TRUE(mixer->setDeviceSuspended(kVirtualAudioDeviceName, true).isNull());
    EXPECT_TRUE(KLAudioDriverHandler::isDriverHidden());
    ASSERT_TRUE(KLAudioDriverHandler::prepare());
    EXPECT_EQ(device()->state, platform::MixerDeviceState::Idle);

    // Making the device the default first shows that unloading it hands the default back to
    // Speakers.
    ASSERT_TRUE(mixer->setDefaultSink(kVirtualAudioDeviceName).isNull());
    KLAudioDriverHandler::hideSonvexDevice();
    EXPECT_FALSE(device());
    EXPECT_EQ(mixer->defaultSink().value(), QStringLiteral("Speakers"));
    EXPECT_TRUE(KLAudioDriverHandler::isDriverHidden());
    EXPECT_TRUE(KLAudioDriverHandler::isDriverInstalled()) << "it can be loaded again";
}

TEST(KLAudioDriverHandler, WithoutASoundServerNothingIsInstalledOrPrepared)
{
    platform::SoundServer::setShared(std::make_unique<platform::NullSoundServer>(QStringLiteral("no server")));
    EXPECT_FALSE(KLAudioDriverHandler::isDriverInstalled());
    EXPECT_TRUE(KLAudioDriverHandler::isDriverHidden());
    EXPECT_EQ(KLAudioDriverHandler::prepareDevice().code(), platform::kSoundServerUnavailable);
}
