#pragma once

#include "platform/sound/PulseSoundServer.h"
#include "platform/sound/SoundServer.h"
#include "testsupport/PrivateSoundServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A test with a sound server of its own, loaded with the modules given: the
// program's sound goes to it (platform::SoundServer::shared()), and `mixer`
// looks at it as another program of the session would, the user's volume
// slider say. Header only, as only test programs (not the benchmarks) use it.
class PrivateSoundServerTest : public testing::Test
{
protected:
    explicit PrivateSoundServerTest(const QStringList &modules) : server(modules) {}

    void SetUp() override
    {
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(server.isRunning());
        server.usePulseServer();
        platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
        mixer = platform::SoundServer::shared().openMixer().value();
    }
    void TearDown() override
    {
        mixer.reset();
        platform::SoundServer::setShared(nullptr);
    }

    // The output device of that name as the server has it now.
    std::optional<platform::MixerDevice> sink(const QString &name) const
    {
        const QList<platform::MixerDevice> sinks = mixer->devices(platform::SoundDirection::Output).value();
        const platform::MixerDevice *found = platform::SoundMixer::find(sinks, name);
        return found ? std::optional(*found) : std::nullopt;
    }

    PrivateSoundServer server;
    std::unique_ptr<platform::SoundMixer> mixer;
};
