/*
 * Runs the recording assistant's sound classes against a private sound server, with null sinks
 * standing in for speakers and a generated tone for the user's music. A test changes the server
 * through the mixer or by loading modules, then handles events until the recorder or listener has
 * reacted. Where a check follows a call without such a wait, the call must have finished its work
 * by the time it returns. The recorder's error handler is set before start, so a failure on the
 * way up counts too.
 */
#include "helper/recording/KLAVAudioRecorder.h"
#include "helper/recording/KLAudioLevelListener.h"
#include "helper/recording/KLComputerAudioInputRecorder.h"
#include "helper/recording/KLRecordingKeys.h"

#include "shared/utilities/KLAudioDriverHandler.h"

#include "QFCoreAudioKit/AudioDeviceList.h"
#include "platform/sound/PulseSoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/SoundRecording.h"
#include "testsupport/TonePlayer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <vector>

using platform::MixerDevice;
using platform::SoundDirection;

namespace {

class SystemAudio : public PrivateSoundServerTest
{
protected:
    // A null sink needs no sound hardware, and what is played on it can still be recorded, which
    // heardOn relies on.
    SystemAudio() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers rate=48000") }) {}

    // The sink the tone player's stream plays on.
    quint32 streamSink() const
    {
        const QList<platform::PlayingStream> streams = mixer->streams().value();
        for (const platform::PlayingStream &stream : streams)
            if (stream.applicationName == QStringLiteral("Pixmosa test"))
                return stream.sink;
        // With no such stream this gives 4294967295, the server's own invalid index, so a
        // comparison with a real sink's index fails instead of matching by chance.
        return quint32(-1);
    }

    // The loudest frequency of what a sink plays, recorded until the tone has
    // played a second more.
    double heardOn(const QString &sink, const TonePlayer &player) const
    {
        SoundRecording recording(server.serverAddress(), sink);
        // Taken after the recording is opened, so the second that is waited for falls within it.
        // The check below is an EXPECT because gtest's ASSERT macros cannot be used in a function
        // that returns a value.
        const qint64 from = TonePlayer::steadyNanoseconds() + 1'000'000'000;
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return player.isSoundingSince(from); }));
        const QList<qint16> samples = recording.stop();
        std::vector<float> floats;
        // Scales 16-bit samples to the range from -1 up to just below 1: 16384 becomes 0.5 and
        // -32768 becomes -1.
        for (const qint16 sample : samples)
            floats.push_back(sample / 32768.0f);
        return testsupport::loudestFrequency(floats, 1, 0, SoundRecording::kSampleRate);
    }
};

} // namespace

TEST_F(SystemAudio, ARecordingTakesTheComputersSoundAndTheUserStillHearsIt)
{
    TonePlayer player(server.serverAddress(), QStringLiteral("Speakers"), 440);
    ASSERT_TRUE(player.isPlaying());
    player.scheduleBurst(TonePlayer::steadyNanoseconds(), -1);
    // The stream has to be on the speakers first, or finding it on the virtual device later would
    // not show that start moved it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return streamSink() == sink(QStringLiteral("Speakers"))->index; }));

    KLAVAudioRecorder recorder(kVirtualAudioDeviceName, true);
    int errors = 0;
    recorder.informError([&](const platform::Error &) { ++errors; });
    const platform::Error started = recorder.start();
    ASSERT_TRUE(started.isNull()) << qPrintable(started.localizedDescription());
    // No events are waited for after start: on its return the virtual sink is loaded, is the
    // default and already carries the stream that was playing.
    const std::optional<MixerDevice> sonvex = sink(kVirtualAudioDeviceName);
    ASSERT_TRUE(sonvex);
    EXPECT_EQ(mixer->defaultSink().value(), kVirtualAudioDeviceName);
    EXPECT_EQ(streamSink(), sonvex->index);
    EXPECT_EQ(recorder.outputDevice(), QStringLiteral("Speakers"));
    EXPECT_TRUE(recorder.isPlayingThrough());

    EXPECT_NEAR(heardOn(kVirtualAudioDeviceName, player), 440, 5);
    // The player's stream now sits on the virtual sink, so a tone between 435 and 445 Hz can reach
    // the speakers only through the play-through.
    EXPECT_NEAR(heardOn(QStringLiteral("Speakers"), player), 440, 5) << "played on to the speakers";

    // The user's volume slider moves the virtual device's volume.
    ASSERT_TRUE(mixer->setDeviceVolumes(SoundDirection::Output, kVirtualAudioDeviceName, { 0.3 }).isNull());
    // One volume was set, and the second channel is read to see that it applies there too. Were
    // there no second channel, value(1) would give 0 and the wait would fail, not crash.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return std::abs(sink(QStringLiteral("Speakers"))->volumes.value(1) - 0.3) < 1e-3; }));

    // A device that comes does not take the sound over.
    ASSERT_TRUE(server.loadModule(QStringLiteral("module-null-sink sink_name=Headset")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sink(QStringLiteral("Headset")).has_value(); }));
    // One more round of events gives the recorder its chance to react to the new sink; without it
    // the check could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.outputDevice(), QStringLiteral("Speakers"));

    recorder.stop();
    // The default and the stream are back before stop returns, and the virtual device is gone, so
    // the user's sound never stays on a sink nobody hears.
    EXPECT_EQ(mixer->defaultSink().value(), QStringLiteral("Speakers"));
    EXPECT_EQ(streamSink(), sink(QStringLiteral("Speakers"))->index);
    EXPECT_FALSE(sink(kVirtualAudioDeviceName));
    EXPECT_EQ(errors, 0) << "a volume change is no failure";
}

TEST_F(SystemAudio, ALostOutputMovesThePlayThroughAndWithoutAnyTheRestartsEndInAnError)
{
    const std::optional<quint32> headset = server.loadModule(QStringLiteral("module-null-sink sink_name=Headset"));
    ASSERT_TRUE(headset);
    // Made the default before start, because the play-through goes to the sink that was the
    // default then.
    ASSERT_TRUE(mixer->setDefaultSink(QStringLiteral("Headset")).isNull());
    KLAVAudioRecorder recorder(kVirtualAudioDeviceName, true);
    QList<platform::Error> errors;
    recorder.informError([&](const platform::Error &error) { errors.append(error); });
    ASSERT_TRUE(recorder.start().isNull());
    EXPECT_EQ(recorder.outputDevice(), QStringLiteral("Headset"));
    // An output connected during the recording does not take over: the
    // play-through moves only when its own output goes, and then to the first.
    const std::optional<quint32> dock = server.loadModule(QStringLiteral("module-null-sink sink_name=Dock"));
    ASSERT_TRUE(dock);

    // Speakers and Dock remain. Speakers was loaded first and Dock last, so the expected move
    // tells the first sink from the newest.
    ASSERT_TRUE(server.unloadModule(*headset));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder.outputDevice() == QStringLiteral("Speakers"); }));
    // Waited for separately, since the new output's name alone does not prove that sound runs to
    // it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return recorder.isPlayingThrough(); }));
    EXPECT_TRUE(errors.isEmpty());

    // With no real output left, each try fails: a few, then the error.
    ASSERT_TRUE(server.unloadModule(*dock));
    // Dock went first, while the play-through was on Speakers, so only this unload takes away the
    // output in use. The fixture loaded Speakers and kept no module index here, hence the unload
    // by name.
    ASSERT_TRUE(mixer->unloadVirtualSink(QStringLiteral("Speakers")).isNull());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !errors.isEmpty(); }));
    EXPECT_FALSE(recorder.isPlayingThrough());
    QCoreApplication::processEvents();
    // The failed tries together report one error, not one each; the extra round of events would
    // let a second one show up.
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(SystemAudio, TheDeviceRemovedByAnotherProgramInterruptsTheRecording)
{
    KLAVAudioRecorder recorder(kVirtualAudioDeviceName, true);
    QList<platform::Error> errors;
    recorder.informError([&](const platform::Error &error) { errors.append(error); });
    ASSERT_TRUE(recorder.start().isNull());
    ASSERT_TRUE(mixer->unloadVirtualSink(kVirtualAudioDeviceName).isNull());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.first().code(), 1);
    // Stopping after the interruption must still work with the device already gone, and leave the
    // default on a real sink.
    recorder.stop();
    EXPECT_EQ(mixer->defaultSink().value(), QStringLiteral("Speakers"));
}

// The assistant names the virtual device only when it is there, and it is
// there only while a recording runs: the computer's sound of a new recording
// comes from the device loaded for it.
TEST_F(SystemAudio, TheComputersSoundIsTakenFromTheDeviceLoadedForTheRecording)
{
    // If the device were there already, finding it after the preparation would prove nothing.
    ASSERT_FALSE(sink(kVirtualAudioDeviceName));
    KLComputerAudioInputRecorder recorder;
    RecordingSetup setup;
    setup.recordsComputerAudio = true;
    EXPECT_TRUE(recorder.prepareWithSettings(setup));
    EXPECT_TRUE(sink(kVirtualAudioDeviceName));
    recorder.cleanup();
    KLAudioDriverHandler::hideSonvexDevice();
}

TEST_F(SystemAudio, TheLevelListenerReportsTheMicrophonesPeaksAndSilenceBeyondItsChannels)
{
    ASSERT_TRUE(server.loadModule(QStringLiteral("module-sine-source source_name=Microphone rate=44100 frequency=440")));
    // The source's name serves as the UID that leads to the numeric ID the listener takes.
    const AudioDeviceID microphone = AudioDeviceList(true).getDeviceIdForDeviceWithUID(QStringLiteral("Microphone"));
    KLAudioLevelListener listener;
    EXPECT_FALSE(listener.isListening());
    EXPECT_EQ(listener.peakPowerLevel(0), 0.0f);
    ASSERT_TRUE(listener.listenForDevice(microphone));
    EXPECT_TRUE(listener.isListening());
    EXPECT_EQ(listener.numberOfChannels(), 1);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return listener.peakPower() > 0.1f; }));
    EXPECT_GE(listener.peakPower(), listener.averagePower());
    // A steady sine's mean magnitude is about 0.64 of its peak, so a peak just above 0.1 gives
    // about 0.064, still over this limit.
    EXPECT_GT(listener.averagePower(), 0.05f);
    EXPECT_EQ(listener.peakPowerLevel(1), 0.0f) << "a mono microphone has no second channel";
    EXPECT_EQ(listener.peakPowerLevel(-1), 0.0f);

    int ended = 0;
    listener.stopListening([&] { ++ended; });
    // The handler has run once by the time stopListening returns; no events are handled in
    // between.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(listener.isListening());
    EXPECT_EQ(listener.peakPower(), 0.0f);
    EXPECT_FALSE(listener.listenForDevice(999999));
}
