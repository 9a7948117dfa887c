/*
 * Runs the audio plugin against a private sound server and checks each property from both sides:
 * what the plugin reports and what the server's mixer shows. Writing "1" to kCustomVisible loads
 * the SonvexAudio sink, which the rest of each test builds on. Changes made by the plugin, by the
 * mixer or by another process come back as notifications collected in `heard`. Waits for the
 * server run the event loop, while the plugin's own timing follows the manual clock.
 */
#include "DriverCalls.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/TonePlayer.h"

#include <QCoreApplication>
#include <QProcess>

using namespace drivercalls;
using platform::MixerDevice;
using platform::PlayingStream;
using platform::SoundDirection;

namespace {

// The device over a server whose default output is a null sink "Speakers".
class DriverOnAServer : public PrivateSoundServerTest
{
protected:
    DriverOnAServer() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers") }) {}

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        // The base set-up may skip or fail the test, and a return from it does not stop this
        // function; without the check a plugin would be made with no server to talk to.
        if (IsSkipped() || HasFatalFailure())
            return;
        plugin = std::make_unique<QFAudioPlugin>(clock);
    }
    void TearDown() override
    {
        // The plugin goes first, while the server it is connected to is still up.
        plugin.reset();
        PrivateSoundServerTest::TearDown();
    }

    // A failed assertion here leaves this helper and not the test that called it, so tests go on
    // to check the sink itself.
    void loadDevice() { ASSERT_EQ(writeText(*plugin, kCustomVisible, QStringLiteral("1")), kNoError); }

    // The streams that play on the device once there are that many.
    QList<PlayingStream> streamsOnDevice(qsizetype count) const
    {
        QList<PlayingStream> found;
        // Sink and streams are read anew on each round, because loading the device again can give
        // its sink another index. The count must match exactly, which also lets a test wait for 0
        // streams. When time runs out the last list is returned, so callers check its size.
        testsupport::processEventsUntil([&] {
            const std::optional<MixerDevice> device = sink(QStringLiteral("SonvexAudio"));
            found.clear();
            const QList<PlayingStream> streams = mixer->streams().value();
            for (const PlayingStream &stream : streams)
                if (device && stream.sink == device->index)
                    found.append(stream);
            return found.size() == count;
        });
        return found;
    }

    // Listens to the changes of the device's and its objects' properties.
    void listen(AudioObjectID object)
    {
        // The wildcards take every selector, scope and element of the one object; scope and
        // element are dropped when a change is recorded.
        plugin->AddPropertyListener(object, { kWildcard, kWildcard, kElementWildcard }, [this](AudioObjectID from, const PropertyChanges &changes) {
            for (const PropertyAddress &address : changes)
                heard.append({ from, address.selector });
        });
    }
    // A change recorded earlier satisfies this at once. Clear `heard` first when a new one is
    // meant.
    bool hears(AudioObjectID object, Selector selector)
    {
        return testsupport::processEventsUntil([&] { return heard.contains({ object, selector }); });
    }

    // Declared before the plugin, which is built on it and so has to be destroyed before it.
    testsupport::ManualClock clock;
    std::unique_ptr<QFAudioPlugin> plugin;
    QList<std::pair<AudioObjectID, Selector>> heard;
};

// A player in a process of its own: silence, as a program that keeps its
// stream open plays.
class OtherProgramPlayer
{
public:
    OtherProgramPlayer()
    {
        mProcess.start(QStringLiteral("pacat"), { QStringLiteral("--playback"), QStringLiteral("--device=SonvexAudio"), QStringLiteral("/dev/zero") });
        // The process id is valid once the program has started, and the tests compare it with the
        // client list.
        mProcess.waitForStarted();
    }
    ~OtherProgramPlayer()
    {
        // /dev/zero has no end, so the player would not stop by itself. Waiting afterwards lets
        // the process be gone before its QProcess is destroyed.
        mProcess.kill();
        mProcess.waitForFinished();
    }
    qint64 processId() const { return mProcess.processId(); }

private:
    QProcess mProcess;
};

} // namespace

TEST_F(DriverOnAServer, TheDeviceIsVisibleWhileItsSinkIsLoadedAndNotSuspended)
{
    EXPECT_EQ(deviceValue(*plugin, kCustomVisible), QStringLiteral("0")) << "not loaded";
    // "hidn" is the opposite of kCustomVisible: 1 while that reads "0", and 0 once the sink is
    // loaded.
    EXPECT_EQ(plain<quint32>(*plugin, kDeviceObject, { fourCC("hidn") }), 1u);
    listen(kDeviceObject);

    loadDevice();
    ASSERT_TRUE(sink(QStringLiteral("SonvexAudio")));
    // The sink belongs to the process that hosts the plugin, which here is the test itself.
    EXPECT_EQ(sink(QStringLiteral("SonvexAudio"))->ownerProcess, QCoreApplication::applicationPid());
    EXPECT_EQ(deviceValue(*plugin, kCustomVisible), QStringLiteral("1"));
    EXPECT_EQ(plain<quint32>(*plugin, kDeviceObject, { fourCC("hidn") }), 0u);
    EXPECT_TRUE(hears(kDeviceObject, kCustomVisible));
    EXPECT_TRUE(hears(kDeviceObject, fourCC("hidn")));

    // Loading has already recorded kCustomVisible; without clearing, the next check would pass
    // before the suension was noticed.
    heard.clear();
    ASSERT_TRUE(server.setSinkSuspended(QStringLiteral("SonvexAudio"), true)) << "another program suspends it";
    EXPECT_TRUE(hears(kDeviceObject, kCustomVisible));
    EXPECT_EQ(deviceValue(*plugin, kCustomVisible), QStringLiteral("0"));
    // The sink is still loaded, so the same write that loads it elsewhere resumes it here.
    loadDevice();
    EXPECT_EQ(deviceValue(*plugin, kCustomVisible), QStringLiteral("1")) << "resumed";

    // The device is made the default so that unloading it has to give the default back to another
    // sink, and "Speakers" is the one that remains.
    ASSERT_TRUE(mixer->setDefaultSink(QStringLiteral("SonvexAudio")).isNull());
    ASSERT_EQ(writeText(*plugin, kCustomVisible, QStringLiteral("0")), kNoError);
    EXPECT_FALSE(sink(QStringLiteral("SonvexAudio")));
    EXPECT_EQ(mixer->defaultSink().value(), QStringLiteral("Speakers"));
    EXPECT_EQ(deviceValue(*plugin, kCustomVisible), QStringLiteral("0"));
}

TEST_F(DriverOnAServer, TheControlsAreTheSinksVolumesAndMutes)
{
    loadDevice();
    listen(kRightVolumeObject);
    listen(kOutputMuteObject);
    const auto level = [this](AudioObjectID control) {
        // Element 1 is the left channel and 2 the right, both in the output scope.
        return plain<float>(*plugin, control, { kLevelControlScalarValue, kScopeOutput, control == kLeftVolumeObject ? 1u : 2u });
    };
    const auto setLevel = [this](AudioObjectID control, float value) {
        return writePlain(*plugin, control, { kLevelControlScalarValue, kScopeOutput, control == kLeftVolumeObject ? 1u : 2u }, value);
    };
    // Set through the mixer, past the plugin, so the plugin has to learn of it from the server.
    ASSERT_TRUE(mixer->setDeviceVolumes(SoundDirection::Output, QStringLiteral("SonvexAudio"), { 1.0, 0.5 }).isNull());
    EXPECT_TRUE(hears(kRightVolumeObject, kLevelControlScalarValue)) << "the user's slider moved it";
    // 1.0 and 0.5 have exact binary forms, so these levels can be compared without a tolerance.
    EXPECT_EQ(level(kLeftVolumeObject), 1.0f);
    EXPECT_EQ(level(kRightVolumeObject), 0.5f);
    EXPECT_EQ(deviceValue(*plugin, kCustomVolumeText), QStringLiteral("Left:1.000000, Right:0.500000"));

    // Writing the louder channel scales the other by the same factor; here the factor is 1, so 0.5
    // must stay as it is.
    ASSERT_EQ(setLevel(kLeftVolumeObject, *level(kLeftVolumeObject)), kNoError);
    EXPECT_EQ(sink(QStringLiteral("SonvexAudio"))->volumes, (QList<double> { 1.0, 0.5 })) << "a read level writes back";

    // The left channel is the louder one and goes from 1.0 to 0.8, so the right is scaled by 0.8
    // as well: 0.5 becomes 0.4.
    ASSERT_EQ(setLevel(kLeftVolumeObject, 0.8f), kNoError);
    QList<double> volumes = sink(QStringLiteral("SonvexAudio"))->volumes;
    // The server keeps volumes in whole steps, which is why computed levels are compared with a
    // tolerance.
    EXPECT_NEAR(volumes.at(0), 0.8, 1e-4) << "one write applies at once";
    EXPECT_NEAR(volumes.at(1), 0.4, 1e-4) << "the louder channel moved: the balance stays";

    // The right channel is the quieter one, at 0.4. Moving it to 0.2 leaves the left at 0.8.
    ASSERT_EQ(setLevel(kRightVolumeObject, 0.2f), kNoError);
    volumes = sink(QStringLiteral("SonvexAudio"))->volumes;
    EXPECT_NEAR(volumes.at(0), 0.8, 1e-4);
    EXPECT_NEAR(volumes.at(1), 0.2, 1e-4) << "the quieter channel moved: the balance changes";

    // Suspends the balance rule for one write. Left goes from 0.8 to 0.4 and right stays at 0.2,
    // where the rule would have made it 0.1. The next write doubles left to 0.8, and right follows
    // from 0.2 to 0.4.
    ASSERT_EQ(writeText(*plugin, kCustomTakeBalanceAsSet, QStringLiteral("1")), kNoError);
    ASSERT_EQ(setLevel(kLeftVolumeObject, 0.4f), kNoError);
    EXPECT_NEAR(sink(QStringLiteral("SonvexAudio"))->volumes.at(1), 0.2, 1e-4) << "taken as set";
    ASSERT_EQ(setLevel(kLeftVolumeObject, 0.8f), kNoError);
    EXPECT_NEAR(sink(QStringLiteral("SonvexAudio"))->volumes.at(1), 0.4, 1e-4) << "the balance rule again";

    // Sets both channels in one write, "dlvl" the left and "drvl" the right, even though this
    // makes the right one the louder.
    ASSERT_EQ(writeValue(*plugin, kDeviceObject, kCustomResetBalance, QVariantList { QVariantMap { { "dlvl", 0.3 }, { "drvl", 0.6 } } }), kNoError);
    volumes = sink(QStringLiteral("SonvexAudio"))->volumes;
    EXPECT_NEAR(volumes.at(0), 0.3, 1e-4);
    EXPECT_NEAR(volumes.at(1), 0.6, 1e-4);

    // Any non-zero number would do as "on" for the caller, but the control reads back as 1 and not
    // as the 7 written.
    ASSERT_EQ(writePlain(*plugin, kOutputMuteObject, { kBooleanControlValue }, quint32(7)), kNoError);
    EXPECT_TRUE(sink(QStringLiteral("SonvexAudio"))->muted);
    EXPECT_EQ(plain<quint32>(*plugin, kOutputMuteObject, { kBooleanControlValue }), 1u);
    EXPECT_TRUE(hears(kOutputMuteObject, kBooleanControlValue));
    // The input side of the device is the sink's monitor, so muting the input shows there and not
    // on the sink.
    ASSERT_EQ(writePlain(*plugin, kInputMuteObject, { kBooleanControlValue }, quint32(1)), kNoError);
    const auto monitor = mixer->devices(SoundDirection::Input).value();
    EXPECT_TRUE(platform::SoundMixer::find(monitor, QStringLiteral("SonvexAudio.monitor"))->muted);
    EXPECT_EQ(setLevel(kLeftVolumeObject, -1.0f), kIllegalOperationError);
}

TEST_F(DriverOnAServer, TheClientsArePlayersOnTheDeviceWithTheirRelativeVolumes)
{
    loadDevice();
    listen(kDeviceObject);
    // One stream comes from the test's own process and one from another, so the client list has
    // two different process ids to tell apart.
    TonePlayer tone(server.serverAddress(), QStringLiteral("SonvexAudio"), 440);
    OtherProgramPlayer other;
    const QList<PlayingStream> streams = streamsOnDevice(2);
    ASSERT_EQ(streams.size(), 2);
    EXPECT_TRUE(hears(kDeviceObject, kCustomClientList));

    const QVariantList clients = deviceValue(*plugin, kCustomClientList).toList();
    ASSERT_EQ(clients.size(), 2);
    QList<qint64> processes;
    for (const QVariant &client : clients)
        processes.append(client.toMap().value("cpid").toLongLong());
    EXPECT_TRUE(processes.contains(QCoreApplication::applicationPid()));
    EXPECT_TRUE(processes.contains(other.processId()));
    const auto otherStream = std::find_if(streams.cbegin(), streams.cend(), [&](const PlayingStream &stream) { return stream.processId == other.processId(); });
    ASSERT_NE(otherStream, streams.cend());
    // The clients are listed by rising stream index, so the last one carries the larger of the
    // two, whichever player connected first.
    EXPECT_EQ(clients.last().toMap().value("cuid").toUInt(), qMax(streams.at(0).index, streams.at(1).index));
    EXPECT_EQ(clients.first().toMap().value("cbid").toString().isEmpty(), false);

    const auto volumeOfOther = [&] {
        // `streams` is a snapshot, so the volume is read from a new list by the stream's index. A
        // stream that has gone gives -1.0, which matches none of the expected volumes.
        const QList<PlayingStream> now = mixer->streams().value();
        for (const PlayingStream &stream : now)
            if (stream.index == otherStream->index)
                return stream.volumes.first();
        return -1.0;
    };
    const QVariantList half { QVariantMap { { "cpid", qint32(other.processId()) }, { "rvol", 50 } } };
    ASSERT_EQ(writeValue(*plugin, kDeviceObject, kCustomClientVolumes, half), kNoError);
    EXPECT_DOUBLE_EQ(volumeOfOther(), 1.0) << "kept while client volume is not applied";
    ASSERT_EQ(writeText(*plugin, kCustomApplyClientVolume, QStringLiteral("1")), kNoError);
    // A relative volume of 50 plays at an amplitude of 0.25, the square of 0.5 and not a half. The
    // mixer's helper turns that amplitude into the volume the server shows.
    EXPECT_NEAR(volumeOfOther(), platform::SoundMixer::volumeForAmplitude(0.25), 1e-4);
    for (const QVariant &entry : deviceValue(*plugin, kCustomClientVolumes).toList()) {
        const QVariantMap client = entry.toMap();
        // A client whose volume was never set reports 100.
        EXPECT_EQ(client.value("rvol").toInt(), client.value("cpid").toLongLong() == other.processId() ? 50 : 100);
    }
    ASSERT_EQ(writeText(*plugin, kCustomApplyClientVolume, QStringLiteral("0")), kNoError);
    EXPECT_DOUBLE_EQ(volumeOfOther(), 1.0) << "the stream plays unscaled again";
}

TEST_F(DriverOnAServer, WhoPlayedShowsInTheTwoSecondWindows)
{
    loadDevice();
    listen(kDeviceObject);
    auto tone = std::make_unique<TonePlayer>(server.serverAddress(), QStringLiteral("SonvexAudio"), 440);
    const QList<PlayingStream> streams = streamsOnDevice(1);
    ASSERT_EQ(streams.size(), 1);
    // A stream can be listed before the sink has begun to run, and the windows are about playing,
    // so the test waits for the running state.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sink(QStringLiteral("SonvexAudio"))->state == platform::MixerDeviceState::Running; }));

    // The tone plays already, but no window has closed yet, so no client is reported.
    EXPECT_TRUE(deviceValue(*plugin, kCustomActiveClients).toList().isEmpty());
    clock.advance(std::chrono::seconds(3));
    EXPECT_TRUE(hears(kDeviceObject, kCustomActiveClients));
    EXPECT_EQ(deviceValue(*plugin, kCustomActiveClients).toList(), (QVariantList { streams.first().index }));

    tone.reset();
    // Waits until the server has dropped the stream; otherwise it could still count as playing in
    // the window after.
    ASSERT_TRUE(streamsOnDevice(0).isEmpty());
    // The absence checked next means something only if the earlier change is no longer in the
    // list.
    heard.clear();
    clock.advance(std::chrono::seconds(3));
    EXPECT_FALSE(heard.contains({ kDeviceObject, kCustomActiveClients })) << "the window it last played in closed with the same client";
    clock.advance(std::chrono::seconds(3));
    EXPECT_TRUE(hears(kDeviceObject, kCustomActiveClients));
    EXPECT_TRUE(deviceValue(*plugin, kCustomActiveClients).toList().isEmpty()) << "a window where it did not play";
}

TEST_F(DriverOnAServer, ANewRateOrLayoutLoadsTheDeviceAgain)
{
    loadDevice();
    listen(kDeviceObject);
    EXPECT_EQ(plain<double>(*plugin, kDeviceObject, { kNominalSampleRate }), 48000.0);
    ASSERT_EQ(writePlain(*plugin, kDeviceObject, { kNominalSampleRate }, 44100.0), kNoError);
    EXPECT_EQ(sink(QStringLiteral("SonvexAudio"))->sampleRate, 44100);
    EXPECT_EQ(plain<double>(*plugin, kDeviceObject, { kNominalSampleRate }), 44100.0);
    // The "ring" number follows the sample rate, so it has to change together with it.
    EXPECT_EQ(plain<quint32>(*plugin, kDeviceObject, { fourCC("ring") }), 44100u);
    EXPECT_TRUE(hears(kDeviceObject, kNominalSampleRate));

    // The stream's format is read whole and written back with just the rate changed, so the other
    // fields stay ones the device itself gave out.
    StreamBasicDescription format = *plain<StreamBasicDescription>(*plugin, kOutputStreamObject, { fourCC("sfmt") });
    format.sampleRate = 96000;
    ASSERT_EQ(writePlain(*plugin, kOutputStreamObject, { fourCC("sfmt") }, format), kNoError);
    EXPECT_EQ(sink(QStringLiteral("SonvexAudio"))->sampleRate, 96000);

    // Labels 3 and 4 become the server's "front-center" and "lfe", in the order written.
    ASSERT_EQ(writeValue(*plugin, kDeviceObject, kCustomChannelLayout, QVariantList { 3, 4 }), kNoError);
    EXPECT_EQ(sink(QStringLiteral("SonvexAudio"))->channelMap, (QStringList { QStringLiteral("front-center"), QStringLiteral("lfe") }));
    EXPECT_EQ(deviceValue(*plugin, kCustomChannelLayout), (QVariantList { 3, 4 }));
    const Read layout = read(*plugin, kDeviceObject, { fourCC("srnd"), kScopeOutput });
    // The layout begins with three 32-bit words and then takes five for each channel, its label
    // first: the labels stand at 3 and at 3 + 5 = 8.
    EXPECT_EQ(layout.data.plain<quint32>(3), 3u);
    EXPECT_EQ(layout.data.plain<quint32>(8), 4u);
    // Two channels need two labels. A shorter list is accepted and gives the layout 1, 2 instead
    // of keeping 3, 4.
    ASSERT_EQ(writeValue(*plugin, kDeviceObject, kCustomChannelLayout, QVariantList { 3 }), kNoError);
    EXPECT_EQ(deviceValue(*plugin, kCustomChannelLayout), (QVariantList { 1, 2 })) << "one label: front-left and front-right";
    EXPECT_EQ(sink(QStringLiteral("SonvexAudio"))->sampleRate, 96000) << "the rate stays";
}

// The server may then take the rate of what plays on the sink.
TEST_F(DriverOnAServer, ARateChangeKeepsTheStreamsOnTheDevice)
{
    loadDevice();
    ASSERT_TRUE(mixer->setDefaultSink(QStringLiteral("SonvexAudio")).isNull());
    TonePlayer tone(server.serverAddress(), QStringLiteral("SonvexAudio"), 440);
    // The stream's index before the change is kept, to tell the same stream moved back from a new
    // one opened in its place.
    const QList<PlayingStream> before = streamsOnDevice(1);
    ASSERT_EQ(before.size(), 1);

    ASSERT_EQ(writePlain(*plugin, kDeviceObject, { kNominalSampleRate }, 22050.0), kNoError);
    EXPECT_EQ(mixer->defaultSink().value(), QStringLiteral("SonvexAudio")) << "still the default";
    const QList<PlayingStream> after = streamsOnDevice(1);
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first().index, before.first().index) << "the stream plays on it again";
    // The expected rate is read from the sink instead of being written as 22050: the plugin has to
    // report the rate the server settled on.
    EXPECT_EQ(plain<double>(*plugin, kDeviceObject, { kNominalSampleRate }), double(sink(QStringLiteral("SonvexAudio"))->sampleRate));
}
