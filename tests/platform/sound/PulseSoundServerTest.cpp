/*
 * Plays and streams sound through PulseSoundServer on private PulseAudio servers and judges the
 * result by listening to a sink or by counting the frames pulled. Whole sounds go through
 * playSound and are recorded back; streams call the test's callbacks on threads of their own,
 * which is why the counters they share with the test are atomic. The tests for streams do not
 * process events but poll with a deadline, so a stream that stalls fails the test instead of
 * hanging it. Each test with a server starts its own, with the sinks it needs.
 */
#include "platform/sound/PulseSoundServer.h"

#include "testsupport/PrivateSoundServer.h"
#include "testsupport/SoundRecording.h"

#include <QtEndian>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using platform::OutputDevice;
using platform::PulseSoundServer;
using platform::Sound;

namespace {

// A tone of 0.2 s, as loud as amplitude, on every channel.
Sound tone(int sampleRate, int channels, int amplitude)
{
    // The samples are raw bytes: interleaved, 16 bits, little-endian whatever the machine, which
    // is why they are written through qToLittleEndian.
    Sound sound { sampleRate, channels, {} };
    const int frames = sampleRate / 5;
    // Two bytes per sample: 44100 Hz mono gives 8820 frames and 17640 bytes, and 22050 Hz stereo
    // gives 4410 frames and the same 17640 bytes.
    sound.samples.resize(qsizetype(frames) * channels * 2);
    for (int frame = 0; frame < frames; ++frame) {
        // The amplitude has to stay within 16 bits, or the conversion would change the value. An
        // amplitude of zero makes every sample zero, which the silence check uses.
        const auto sample = qint16(std::lround(amplitude * std::sin(2 * M_PI * 440.0 * frame / sampleRate)));
        // The byte offset counts whole frames first: frame 3, channel 1 of 2 lies at (3 * 2 + 1) *
        // 2 = 14.
        for (int channel = 0; channel < channels; ++channel)
            qToLittleEndian<qint16>(sample, sound.samples.data() + (qsizetype(frame) * channels + channel) * 2);
    }
    return sound;
}

} // namespace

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
    // The order matters too: the sinks are expected as they were loaded, and the checks below rely
    // on it when they take the last device.
    EXPECT_EQ(*devices, (QList<OutputDevice> { { QStringLiteral("Speakers"), false }, { QStringLiteral("SonvexAudio"), false } }));

    ASSERT_TRUE(sound.setOutputDeviceSuspended(QStringLiteral("SonvexAudio"), true).isNull());
    EXPECT_EQ(sound.outputDevices().value().last(), (OutputDevice { QStringLiteral("SonvexAudio"), true }));
    ASSERT_TRUE(sound.setOutputDeviceSuspended(QStringLiteral("SonvexAudio"), false).isNull());
    EXPECT_FALSE(sound.outputDevices().value().last().suspended);

    EXPECT_EQ(sound.setOutputDeviceSuspended(QStringLiteral("Missing"), true).code(), platform::kSoundServerNoSuchDevice);
    // The whole text is one name that no device bears; the blank and the equals sign in it must
    // not be read as anything else.
    EXPECT_EQ(sound.setOutputDeviceSuspended(QStringLiteral("a sink=x"), true).code(), platform::kSoundServerNoSuchDevice);
}

TEST(PulseSoundServer, WithoutAServerEveryCallSaysSo)
{
    // Points libpulse at a socket path that should not exist, so connecting fails. The variable
    // stays set after this test; the tests that need a server call usePulseServer() for
    // themselves.
    qputenv("PULSE_SERVER", "unix:/nonexistent/native");
    EXPECT_FALSE(PulseSoundServer::unavailableReason().isEmpty());
    PulseSoundServer sound;
    // A PulseSoundServer that cannot connect answers with refused, whereas the null server below
    // answers with unavailable, so callers can tell the two apart.
    EXPECT_EQ(sound.outputDevices().error().code(), platform::kSoundServerRefused);
    EXPECT_EQ(sound.playSound(tone(44100, 1, 16000)).code(), platform::kSoundServerRefused);
    platform::NullSoundServer none(QStringLiteral("none"));
    EXPECT_EQ(none.outputDevices().error().code(), platform::kSoundServerUnavailable);
    EXPECT_EQ(none.playSound(tone(44100, 1, 16000)).code(), platform::kSoundServerUnavailable);
}

TEST(PulseSoundServer, PlaysASoundOnTheDefaultOutputDevice)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    PulseSoundServer sound;

    struct Case
    {
        int sampleRate;
        int channels;
    };
    // The two formats differ in both rate and channel count, so the server has to convert at least
    // one of them to what the recording takes.
    for (const Case c : { Case { 44100, 1 }, Case { 22050, 2 } }) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.sampleRate << " Hz");
        // Started before the sound is played, so that the beginning of the tone is not missed;
        // each format gets a recording of its own.
        SoundRecording recording(server.serverAddress(), QStringLiteral("Speakers"));
        ASSERT_TRUE(recording.isRecording());
        const platform::Error played = sound.playSound(tone(c.sampleRate, c.channels, 16000));
        ASSERT_TRUE(played.isNull()) << qPrintable(played.localizedDescription());
        // Stops as soon as playSound returns, so playSound must not return before the sound has
        // been played.
        const QList<qint16> heard = recording.stop();
        // The whole tone came through, at about its loudness.
        qsizetype loudSamples = 0;
        // Counts samples above half the tone's amplitude of 16000. A sine spends two thirds of its
        // time there, so asking below for a quarter of 0.2 s leaves room for conversion, yet fails
        // if much of the tone is cut off.
        for (const qint16 sample : heard)
            loudSamples += std::abs(sample) > 8000;
        // The peak alone would also be reached by a short click; together with the count above it
        // shows a tone that was both loud enough and long enough.
        EXPECT_GT(SoundRecording::peak(heard), 12000);
        EXPECT_GT(loudSamples, SoundRecording::kSampleRate / 5 / 4);
    }

    // Silence stays silence.
    SoundRecording quiet(server.serverAddress(), QStringLiteral("Speakers"));
    ASSERT_TRUE(sound.playSound(tone(44100, 1, 0)).isNull());
    EXPECT_EQ(SoundRecording::peak(quiet.stop()), 0);

    // Sample data is present in both calls, so it is the rate of zero, then the channel count of
    // zero, that has to be refused.
    EXPECT_EQ(sound.playSound(Sound { 0, 1, QByteArray(4, '\0') }).code(), platform::kSoundServerUnsupportedSound);
    EXPECT_EQ(sound.playSound(Sound { 44100, 0, QByteArray(4, '\0') }).code(), platform::kSoundServerUnsupportedSound);
}

// Every stream that moves sound connects on a thread of its own and asks
// that thread for real-time scheduling. Asked while the thread already ran,
// and without its lock, libpulse's loop could run the request and free it
// before it was fully made, and aborted the program now and then; many
// streams opened in a row made that likely.
TEST(PulseSoundServer, OpensManyStreamsInARow)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    PulseSoundServer sound;
    // The stream is closed at the end of each round, so one is open at a time and every round goes
    // through a full connect and teardown.
    for (int i = 0; i < 1500; ++i) {
        auto stream = sound.openPlaybackStream({ QStringLiteral("Speakers"), 2, 48000, 50, QStringLiteral("stress") },
                                               [](float *samples, qsizetype frames, qint64) { std::fill_n(samples, frames * 2, 0.0f); }, {});
        ASSERT_TRUE(stream) << i << ": " << qPrintable(stream.error().localizedDescription());
    }
}

// A stream whose queue is longer than the server's memory block (64 KiB)
// is filled in several blocks and plays; a channel map names a position
// the server knows for every channel, or the stream is refused.
TEST(PulseSoundServer, PlaysStreamsOfLongQueuesAndChecksTheirChannelMaps)
{
    // Six channels, so that the widest case below has a sink of its own width.
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=Speakers rate=48000 channels=6") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    PulseSoundServer sound;
    // At 48000 Hz the queues come to 4 * 1 * 4800 = 19200, 4 * 2 * 24000 = 192000 and 4 * 6 *
    // 12000 = 288000 bytes. The first fits in one block of 65536; the others need at least three
    // and five.
    const struct
    {
        int channels;
        int latencyMilliseconds; // the queue: 4 bytes by channels by frames
    } cases[] = { { 1, 100 }, { 2, 500 }, { 6, 250 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channels);
        // Counts frames, not samples. The callback adds to it on the stream's thread while the
        // loop below reads it.
        std::atomic<qint64> pulled = 0;
        auto stream = sound.openPlaybackStream({ QStringLiteral("Speakers"), c.channels, 48000, c.latencyMilliseconds, QStringLiteral("long") },
                                               [&pulled, channels = c.channels](float *samples, qsizetype frames, qint64) {
                                                   // Runs over samples; i / channels rounds down to the
                                                   // frame, so all channels of a frame get the same
                                                   // value.
                                                   for (qsizetype i = 0; i < frames * channels; ++i)
                                                       samples[i] = 0.25f * float(std::sin(2 * M_PI * 440.0 * double(pulled + i / channels) / 48000.0));
                                                   // Added after the block is filled, since the sine's
                                                   // phase is worked out from the frames pulled before
                                                   // it; each block goes on where the last one ended.
                                                   pulled += frames;
                                               },
                                               {});
        ASSERT_TRUE(stream) << qPrintable(stream.error().localizedDescription());
        // Pulled for well past its queue: the server started to play it.
        const qint64 queue = qint64(c.latencyMilliseconds) * 48;
        // The queue is counted in frames, 48 to the millisecond: 500 ms make 24000, so the loop
        // waits for 72000, a full second beyond what filling the queue takes. The deadline ends
        // the loop if the server stops pulling, and the check after it then fails.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pulled < queue + 48000 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_GE(pulled.load(), queue + 48000);
    }
    const auto silence = [](float *samples, qsizetype frames, qint64) { std::fill_n(samples, frames * 2, 0.0f); };
    // The first map has the right length but a position the server does not know; the second has a
    // known position but one name for two channels.
    const QStringList maps[] = { { QStringLiteral("front-left"), QStringLiteral("nowhere") }, { QStringLiteral("front-left") } };
    for (const QStringList &map : maps) {
        SCOPED_TRACE(qPrintable(map.join(u',')));
        auto refused = sound.openPlaybackStream({ QStringLiteral("Speakers"), 2, 48000, 50, QStringLiteral("mapped"), map }, silence, {});
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().code(), platform::kSoundServerUnsupportedSound);
    }
    // Right before left is accepted: the names have to be known and as many as the channels, while
    // their order is free.
    EXPECT_TRUE(sound.openPlaybackStream({ QStringLiteral("Speakers"), 2, 48000, 50, QStringLiteral("mapped"), { QStringLiteral("front-right"), QStringLiteral("front-left") } },
                                         silence, {}));
}

// A playback fed by a capture runs on the capture's connection and thread,
// whose wake-ups, paced, take in what the server sent meanwhile together;
// either stream may go first, the other going on.
TEST(PulseSoundServer, APlaybackFedByACaptureSharesItsPacedThreadAndOutlivesIt)
{
    const PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=In rate=48000 channels=2"),
                                      QStringLiteral("module-null-sink sink_name=Out rate=48000 channels=2") });
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    ASSERT_TRUE(server.isRunning());
    server.usePulseServer();
    PulseSoundServer sound;
    const auto silence = [](float *samples, qsizetype frames, qint64) { std::fill_n(samples, frames * 2, 0.0f); };
    // Played in short requests, so that the input's monitor hands over small blocks often.
    auto source = sound.openPlaybackStream({ QStringLiteral("In"), 2, 48000, 20, QStringLiteral("source") }, silence, {});
    ASSERT_TRUE(source) << qPrintable(source.error().localizedDescription());
    constexpr int kWakeMilliseconds = 20;
    // The two streams are opened afresh for each order, while the source goes on playing into the
    // input sink throughout.
    for (const bool captureGoesFirst : { true, false }) {
        SCOPED_TRACE(captureGoesFirst ? "the capture goes first" : "the playback goes first");
        std::atomic<std::thread::id> captureThread;
        std::atomic<qint64> captured = 0;
        // The capture's wake-ups: its pieces more than 5 ms apart.
        std::atomic<int> wakeUps = 0;
        // Records the monitor of the sink the source plays into. The last value asks for wake-ups
        // at most about every 20 ms.
        auto capture = sound.openCaptureStream({ QStringLiteral("In"), true, 2, 48000, QStringLiteral("fed"), {}, 40, kWakeMilliseconds },
                                               [&, last = std::chrono::steady_clock::time_point()](const platform::SoundBuffer &buffer) mutable {
                                                   const auto now = std::chrono::steady_clock::now();
                                                   // Pieces handed over in one wake-up follow each
                                                   // other closely and count once, while paced wake-ups
                                                   // lie well over 5 ms apart. Pieces at 0, 0.2 and 20
                                                   // ms make two wake-ups. The starting value of last
                                                   // lies far back, so the first piece counts as well.
                                                   if (now - last > std::chrono::milliseconds(5))
                                                       ++wakeUps;
                                                   last = now;
                                                   captureThread = std::this_thread::get_id();
                                                   captured += buffer.frames();
                                               },
                                               {});
        ASSERT_TRUE(capture) << qPrintable(capture.error().localizedDescription());
        // Taken out of the result into a pointer of its own, so that either stream can be closed
        // while the other is held.
        std::unique_ptr<platform::SoundCaptureStream> captureStream = std::move(capture).value();
        std::atomic<std::thread::id> playbackThread;
        std::atomic<qint64> played = 0;
        platform::SoundPlaybackSettings settings { QStringLiteral("Out"), 2, 48000, 80, QStringLiteral("fed") };
        // A plain pointer that passes no ownership: the capture has to be alive while the playback
        // is opened, but may be closed before it afterwards.
        settings.fedBy = captureStream.get();
        auto playback = sound.openPlaybackStream(
            settings,
            [&](float *samples, qsizetype frames, qint64) {
                // Noted on each call, to be compared with the capture's thread once both streams
                // have run.
                playbackThread = std::this_thread::get_id();
                std::fill_n(samples, frames * 2, 0.0f);
                played += frames;
            },
            {});
        ASSERT_TRUE(playback) << qPrintable(playback.error().localizedDescription());
        std::unique_ptr<platform::SoundPlaybackStream> playbackStream = std::move(playback).value();
        // Sleeps between checks without processing events, as the callbacks run on the streams'
        // thread. The condition is tried once more at the end, so the result tells success from a
        // passed deadline.
        const auto waitFor = [](const std::function<bool()> &done) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!done() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return done();
        };
        const auto began = std::chrono::steady_clock::now();
        // Starts the count anew once both streams are open, so that the pieces handed over while
        // the playback was being set up are left out of the rate.
        wakeUps = 0;
        const qint64 from = captured;
        ASSERT_TRUE(waitFor([&] { return captured >= from + 48000 && played >= 48000; }));
        // The real time taken sets the limit on wake-ups: over one second it is 1000 / 20 * 1.2 +
        // 5 = 65, while twice the paced rate would be about 100.
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_EQ(captureThread.load(), playbackThread.load());
        // Unpaced, the input's blocks woke it about twice as often.
        EXPECT_LE(wakeUps.load(), int(seconds * 1000 / kWakeMilliseconds * 1.2) + 5) << seconds << " s";
        if (captureGoesFirst) {
            // Closes the stream that brought the shared connection and thread; the playback has to
            // be asked for another 24000 frames, half a second, after that.
            captureStream.reset();
            const qint64 before = played;
            EXPECT_TRUE(waitFor([&] { return played >= before + 24000; }));
        } else {
            // The other order: the capture has to go on handing over half a second more once the
            // playback is gone.
            playbackStream.reset();
            const qint64 before = captured;
            EXPECT_TRUE(waitFor([&] { return captured >= before + 24000; }));
        }
    }
}
