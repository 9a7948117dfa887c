/*
 * Drives a SoundMixer through changes to a private PulseAudio server and reads the result back
 * from the server's own lists. The fixture opens the mixer on a server with a single sink, and the
 * tests add a virtual sink, move and mute a real playing stream, or suspend a device. Most steps
 * read back at once, without processing events, so a mixer call has to have taken effect by the
 * time it returns. Events are the exception: they arrive through the main thread's event loop and
 * are waited for.
 */
#include "platform/sound/PulseSoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/TonePlayer.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

using platform::MixerDevice;
using platform::MixerDeviceState;
using platform::PlayingStream;
using platform::SoundDirection;
using platform::SoundMixer;
using platform::SoundMixerEvent;
using platform::VirtualSinkSettings;

namespace {

// Holds one server and one open mixer per test, with helpers that ask the server anew on each
// call, so a test sees the state after its last change.
class PulseSoundMixerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(server.isRunning());
        server.usePulseServer();
        // The PulseSoundServer is a temporary that is gone after this statement; the mixer it
        // opened has to work without it.
        auto opened = platform::PulseSoundServer().openMixer();
        ASSERT_TRUE(opened) << qPrintable(opened.error().localizedDescription());
        mixer = std::move(opened).value();
    }

    // Returns a copy, because the list it was found in ends with this call. A failed query and an
    // unknown name both give a default device, whose empty name the tests take to mean that the
    // device is gone.
    MixerDevice device(SoundDirection direction, const QString &name) const
    {
        const auto all = mixer->devices(direction);
        const MixerDevice *found = all ? SoundMixer::find(*all, name) : nullptr;
        return found ? *found : MixerDevice {};
    }

    // The one stream that plays, once the server lists it.
    std::optional<PlayingStream> onlyStream() const
    {
        // Stays empty if the wait runs out. A failed query, no stream yet, or more than one stream
        // all count as not there yet, so a second player running at the same time would keep this
        // from succeeding.
        std::optional<PlayingStream> found;
        testsupport::processEventsUntil([&] {
            const auto streams = mixer->streams();
            if (streams && streams->size() == 1)
                found = streams->first();
            return found.has_value();
        });
        return found;
    }

    // Declared before the mixer, so the mixer is closed while the server still runs.
    PrivateSoundServer server { { QStringLiteral("module-null-sink sink_name=Speakers rate=44100") } };
    std::unique_ptr<SoundMixer> mixer;
};

VirtualSinkSettings sonvex()
{
    // The blank in the second value is deliberate: a description may hold one, whereas the sink
    // name may not. The last two values are the owner's program and process, which are expected
    // back unchanged.
    return { QStringLiteral("SonvexAudio"), QStringLiteral("Sonvex Audio"), 48000, QStringLiteral("PixmosaHelper"), 4242 };
}

} // namespace

TEST_F(PulseSoundMixerTest, LoadsAVirtualSinkWithItsOwnerAndUnloadsIt)
{
    const auto loaded = mixer->loadVirtualSink(sonvex());
    ASSERT_TRUE(loaded) << qPrintable(loaded.error().localizedDescription());
    const MixerDevice sink = device(SoundDirection::Output, QStringLiteral("SonvexAudio"));
    // Loading returns the index of the new sink, the number by which playing streams refer to
    // their device.
    EXPECT_EQ(sink.index, *loaded);
    EXPECT_EQ(sink.sampleRate, 48000);
    EXPECT_EQ(sink.channelMap, (QStringList { QStringLiteral("front-left"), QStringLiteral("front-right") }));
    EXPECT_EQ(sink.ownerProgram, QStringLiteral("PixmosaHelper"));
    EXPECT_EQ(sink.ownerProcess, 4242);
    EXPECT_EQ(sink.transport, platform::SoundTransport::Virtual);
    EXPECT_EQ(sink.monitor, QStringLiteral("SonvexAudio.monitor"));
    // The monitor field points both ways: a sink names its monitor source, and the monitor names
    // the sink it listens to.
    EXPECT_EQ(device(SoundDirection::Input, QStringLiteral("SonvexAudio.monitor")).monitor, QStringLiteral("SonvexAudio"));
    // A sink loaded by the server's own start line carries no owner, which is how it is told from
    // those the mixer loaded.
    EXPECT_TRUE(device(SoundDirection::Output, QStringLiteral("Speakers")).ownerProgram.isEmpty());

    // The refusal has to leave the first sink in place; the unload that follows still finds it.
    EXPECT_EQ(mixer->loadVirtualSink(sonvex()).error().code(), platform::kSoundServerRefused) << "the name is taken";

    ASSERT_TRUE(mixer->unloadVirtualSink(QStringLiteral("SonvexAudio")).isNull());
    EXPECT_TRUE(device(SoundDirection::Output, QStringLiteral("SonvexAudio")).name.isEmpty());
    EXPECT_EQ(mixer->unloadVirtualSink(QStringLiteral("SonvexAudio")).code(), platform::kSoundServerNoSuchDevice);
}

// The device is loaded again at once when its rate or layout changes.
TEST_F(PulseSoundMixerTest, ASinkCanBeLoadedAgainAsSoonAsItIsRemoved)
{
    ASSERT_TRUE(mixer->loadVirtualSink(sonvex()));
    // Each round removes and loads the same name with no wait and no events between, so an unload
    // that returned before the name was free would make the next load fail as taken. The round
    // number is printed to tell a first failure from a chance one.
    for (int round = 0; round < 100; ++round) {
        ASSERT_TRUE(mixer->unloadVirtualSink(QStringLiteral("SonvexAudio")).isNull());
        const auto loaded = mixer->loadVirtualSink(sonvex());
        ASSERT_TRUE(loaded) << "round " << round << ": " << qPrintable(loaded.error().localizedDescription());
    }
}

TEST_F(PulseSoundMixerTest, SettingsThatCannotGoIntoTheModuleArgumentsAreRefused)
{
    struct Case
    {
        const char *why;
        VirtualSinkSettings settings;
    };
    // Each row spoils one value and keeps the others acceptable. The values end up in one line of
    // name=value arguments, where a quote can end a value early: in the second row the rest would
    // be read as a second sink_name.
    const Case cases[] = {
        { "a blank in the name", { QStringLiteral("Sonvex Audio"), QStringLiteral("x"), 48000, QStringLiteral("p"), 1 } },
        { "a quote in the description", { QStringLiteral("S"), QStringLiteral("x' sink_name=Other '"), 48000, QStringLiteral("p"), 1 } },
        { "a double quote in the owner", { QStringLiteral("S"), QStringLiteral("x"), 48000, QStringLiteral("p\" a=b"), 1 } },
        { "a backslash", { QStringLiteral("S"), QStringLiteral("x\\"), 48000, QStringLiteral("p"), 1 } },
        { "no rate", { QStringLiteral("S"), QStringLiteral("x"), 0, QStringLiteral("p"), 1 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(mixer->loadVirtualSink(c.settings).error().code(), platform::kSoundServerRefused) << c.why;
    // The one device left is the sink the fixture started with, so none of the refused settings
    // got as far as the server.
    EXPECT_EQ(mixer->devices(SoundDirection::Output).value().size(), 1) << "nothing was loaded";
}

TEST_F(PulseSoundMixerTest, SetsTheDefaultSinkAndReportsChangesOnTheMainThread)
{
    QList<SoundMixerEvent> events;
    bool onMainThread = true;
    mixer->setEventHandler([&](const SoundMixerEvent &event) {
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        events.append(event);
    });
    // Searches all events so far, so it does not matter during which wait an event arrived.
    const auto seen = [&](SoundMixerEvent::Kind kind) {
        return std::any_of(events.begin(), events.end(), [&](const SoundMixerEvent &e) { return e.kind == kind; });
    };
    EXPECT_EQ(mixer->defaultSink().value(), QStringLiteral("Speakers"));
    ASSERT_TRUE(mixer->loadVirtualSink(sonvex()));
    ASSERT_TRUE(mixer->setDefaultSink(QStringLiteral("SonvexAudio")).isNull());
    EXPECT_EQ(mixer->defaultSink().value(), QStringLiteral("SonvexAudio"));
    EXPECT_EQ(mixer->setDefaultSink(QStringLiteral("Missing")).code(), platform::kSoundServerNoSuchDevice);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return seen(SoundMixerEvent::DefaultsChanged); }));
    // Checked without a wait of its own: the sink was loaded before the default was changed, so
    // its report comes ahead of the one just waited for.
    EXPECT_TRUE(seen(SoundMixerEvent::DeviceAdded));

    // Named rather than a temporary, so the stream goes on playing while the report is awaited.
    const TonePlayer player(server.serverAddress(), QStringLiteral("Speakers"), 440);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return seen(SoundMixerEvent::StreamAdded); }));
    EXPECT_TRUE(onMainThread);
}

TEST_F(PulseSoundMixerTest, MovesAPlayingStreamAndSetsItsVolumeAndMute)
{
    ASSERT_TRUE(mixer->loadVirtualSink(sonvex()));
    const TonePlayer player(server.serverAddress(), QStringLiteral("Speakers"), 440);
    ASSERT_TRUE(player.isPlaying());
    const std::optional<PlayingStream> stream = onlyStream();
    ASSERT_TRUE(stream);
    // The tone is played from this very process, so the server has to list the test's own process
    // number.
    EXPECT_EQ(stream->processId, qint64(getpid()));
    EXPECT_EQ(stream->applicationName, QStringLiteral("Pixmosa test"));
    // A stream refers to its sink by index, not by name, hence the lookup.
    EXPECT_EQ(stream->sink, device(SoundDirection::Output, QStringLiteral("Speakers")).index);

    const quint32 sonvexIndex = device(SoundDirection::Output, QStringLiteral("SonvexAudio")).index;
    ASSERT_TRUE(mixer->moveStream(stream->index, QStringLiteral("SonvexAudio")).isNull());
    // One volume, since the stream is mono; the number of values has to fit the stream's channels,
    // as the refusal further down shows.
    ASSERT_TRUE(mixer->setStreamVolumes(stream->index, { 0.25 }).isNull());
    ASSERT_TRUE(mixer->setStreamMuted(stream->index, true).isNull());
    // Reads a fresh list instead of the earlier copy, which still holds the state from before the
    // move.
    const PlayingStream moved = mixer->streams().value().first();
    EXPECT_EQ(moved.sink, sonvexIndex);
    ASSERT_EQ(moved.volumes.size(), 1);
    // PulseAudio keeps volumes as integers, so a fraction comes back slightly rounded.
    EXPECT_NEAR(moved.volumes.first(), 0.25, 1e-4);
    EXPECT_TRUE(moved.muted);

    EXPECT_EQ(mixer->setStreamVolumes(stream->index, { 0.5, 0.5 }).code(), platform::kSoundServerRefused) << "a mono stream";
    EXPECT_EQ(mixer->moveStream(stream->index, QStringLiteral("Missing")).code(), platform::kSoundServerNoSuchDevice);
    // An index that no stream has gives the same code as an unknown sink.
    EXPECT_EQ(mixer->setStreamVolumes(99999, { 0.5 }).code(), platform::kSoundServerNoSuchDevice);
}

TEST_F(PulseSoundMixerTest, ChannelVolumesMuteAndStateOfASinkAndItsMonitor)
{
    ASSERT_TRUE(mixer->loadVirtualSink(sonvex()));
    const QString sink = QStringLiteral("SonvexAudio");
    // One value per channel in the order of the channel map, left then right; they differ so that
    // swapped channels would be noticed.
    ASSERT_TRUE(mixer->setDeviceVolumes(SoundDirection::Output, sink, { 0.8, 0.4 }).isNull());
    const MixerDevice set = device(SoundDirection::Output, sink);
    ASSERT_EQ(set.volumes.size(), 2);
    EXPECT_NEAR(set.volumes[0], 0.8, 1e-4);
    EXPECT_NEAR(set.volumes[1], 0.4, 1e-4);
    ASSERT_TRUE(mixer->setDeviceVolumes(SoundDirection::Output, sink, { 0.5 }).isNull());
    // The second channel stood at 0.4 before, so reading 0.5 there shows that the single value
    // replaced both.
    EXPECT_NEAR(device(SoundDirection::Output, sink).volumes[1], 0.5, 1e-4) << "one volume serves both channels";
    EXPECT_EQ(mixer->setDeviceVolumes(SoundDirection::Output, sink, { 0.1, 0.2, 0.3 }).code(), platform::kSoundServerRefused);
    EXPECT_EQ(mixer->setDeviceVolumes(SoundDirection::Output, sink, { -1 }).code(), platform::kSoundServerRefused);

    ASSERT_TRUE(mixer->setDeviceMuted(SoundDirection::Output, sink, true).isNull());
    // Muted by a call of its own, as an input: a sink and its monitor each have their own mute.
    ASSERT_TRUE(mixer->setDeviceMuted(SoundDirection::Input, QStringLiteral("SonvexAudio.monitor"), true).isNull());
    EXPECT_TRUE(device(SoundDirection::Output, sink).muted);
    EXPECT_TRUE(device(SoundDirection::Input, QStringLiteral("SonvexAudio.monitor")).muted);
    EXPECT_FALSE(device(SoundDirection::Output, QStringLiteral("Speakers")).muted);

    const TonePlayer player(server.serverAddress(), sink, 440);
    // A sink counts as running only while something plays to it, and the player needs a moment to
    // start, so the state is polled.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return device(SoundDirection::Output, sink).state == MixerDeviceState::Running; }));
    ASSERT_TRUE(mixer->setDeviceSuspended(QStringLiteral("Speakers"), true).isNull());
    EXPECT_EQ(device(SoundDirection::Output, QStringLiteral("Speakers")).state, MixerDeviceState::Suspended);
    EXPECT_EQ(mixer->setDeviceSuspended(QStringLiteral("Missing"), true).code(), platform::kSoundServerNoSuchDevice);
}
