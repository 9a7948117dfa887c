/*
 * Checks the device directory and the capture streams of PulseSoundServer against a private
 * PulseAudio server that the fixture starts with four known devices, so names, rates and the
 * recorded tone are fixed in advance. The directory tests change the server from outside and
 * compare what the directory then lists or reports. The recording tests gather samples and stamps
 * in a callback under a mutex, run the event loop until enough has come, drop the stream and then
 * judge what was gathered. Failures are told apart by error code: a device that is not there, a
 * server that went, and no server at all.
 */
#include "platform/sound/PulseSoundServer.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/TonePlayer.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

using platform::SoundDevice;
using platform::SoundDeviceEvent;
using platform::SoundDirection;
using platform::SoundTransport;

namespace {

// A server with two null sinks, a combined one over them and an 880 Hz tone
// as the only real-looking input.
QStringList devicesOfAMachine()
{
    // The combined sink names the two null sinks as its slaves, so it is listed after them. The
    // two null sinks have different rates, so a rate reported for the wrong device shows up in the
    // directory test.
    return { QStringLiteral("module-null-sink sink_name=Speakers rate=44100 channels=2"),
             QStringLiteral("module-null-sink sink_name=SonvexAudio rate=48000 channels=2"),
             QStringLiteral("module-combine-sink sink_name=Both slaves=Speakers,SonvexAudio rate=44100"),
             QStringLiteral("module-sine-source source_name=Microphone rate=48000 frequency=880") };
}

// Gives a pointer into the caller's list, or null when no device bears the name. The pointer holds
// as long as that list lives unchanged, so a caller that passes a temporary has to copy what it
// needs within the same expression.
const SoundDevice *named(const QList<SoundDevice> &devices, const QString &name)
{
    const auto found = std::find_if(devices.begin(), devices.end(), [&](const SoundDevice &d) { return d.name == name; });
    return found == devices.end() ? nullptr : &*found;
}

// Capture stamps are compared with this value directly, which makes sense only as long as both
// count nanoseconds of the same steady clock.
qint64 steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The strongest frequency of mono samples, by counting zero crossings.
double frequencyOf(const std::vector<float> &samples, int rate)
{
    // A sine changes sign twice per period, hence the division by two below. 2.5 s of 880 Hz at
    // 48000 Hz is 120000 samples with about 4400 crossings: 4400 / 2 * 48000 / 120000 = 880.
    int crossings = 0;
    // Starts at the second sample, as each is compared with the one before. A sample of exactly
    // zero counts as positive, so -0.1, 0, 0.1 makes one crossing and not two.
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return crossings / 2.0 * rate / double(samples.size());
}

// A recorded piece's stamp and length.
struct RecordedPiece
{
    // In nanoseconds, taken as the moment of the piece's first frame.
    qint64 stamp;
    qint64 frames;
};

// Sound that came without a gap is stamped as one run: each piece follows on
// from the one before, give or take the little the stamps may be drawn by
// (a thousandth of the piece) and a nanosecond of rounding.
void expectOneRun(const std::vector<RecordedPiece> &pieces, int rate)
{
    // With fewer than two pieces the loop would compare nothing and pass. A failure here returns
    // from this helper, not from the test that called it.
    ASSERT_GE(pieces.size(), 2u);
    for (size_t i = 1; i < pieces.size(); ++i) {
        // Multiplied before it is divided, so that less than a nanosecond is lost: 480 frames at
        // 48000 Hz last 10,000,000 ns, and the next stamp may then be off by 10,000 + 2 ns.
        const qint64 length = pieces[i - 1].frames * 1'000'000'000 / rate;
        EXPECT_LE(std::llabs(pieces[i].stamp - pieces[i - 1].stamp - length), length / 1000 + 2)
            << "nanoseconds off the stamp of piece " << i << " of " << pieces.size();
    }
}

// Recorded long enough for the server's first timing reports to have been
// followed by later ones (the tone source hands over two seconds at a time).
constexpr qint64 kRunFrames = 48000 * 5 / 2;

// Callers hold the mutex that guards the pieces, since the capture callback may append while this
// loop runs.
qint64 framesIn(const std::vector<RecordedPiece> &pieces)
{
    qint64 frames = 0;
    for (const RecordedPiece &piece : pieces)
        frames += piece.frames;
    return frames;
}

} // namespace

// Gives each test its own server with the devices above. A skip or a failed assertion in SetUp
// keeps the test body from running, so the bodies can take a running server for granted.
class PulseSoundDevices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(server.isRunning());
        // The sound member is already constructed at this point, so the tests count on the
        // server's address being looked up when a directory or stream is opened, not earlier.
        server.usePulseServer();
    }

    // Declared before the sound member and therefore destroyed after it; the streams and
    // directories local to a test body go before both.
    PrivateSoundServer server { devicesOfAMachine() };
    platform::PulseSoundServer sound;
};

TEST_F(PulseSoundDevices, TheDirectoryTellsWhatEachDeviceIs)
{
    auto directory = sound.openDeviceDirectory();
    ASSERT_TRUE(directory) << qPrintable(directory.error().localizedDescription());
    const auto outputs = (*directory)->devices(SoundDirection::Output);
    const auto inputs = (*directory)->devices(SoundDirection::Input);
    // Both lists are dereferenced in the table below, so a failed query has to end the test here.
    ASSERT_TRUE(outputs && inputs);

    // Rates and channel counts follow the module lines where these give them. The lines of Both
    // and Microphone name no channel count; two and one are what the server is expected to choose.
    struct Case
    {
        // Kept as a list of its own in each row, so the pointer that named() returns stays valid
        // while the row is checked.
        QList<SoundDevice> devices;
        QString name;
        SoundTransport transport;
        int channels;
        int rate;
        bool isMonitor;
    } cases[] = {
        { *outputs, QStringLiteral("Speakers"), SoundTransport::Virtual, 2, 44100, false },
        { *outputs, QStringLiteral("SonvexAudio"), SoundTransport::Virtual, 2, 48000, false },
        { *outputs, QStringLiteral("Both"), SoundTransport::Aggregate, 2, 44100, false },
        { *inputs, QStringLiteral("Microphone"), SoundTransport::Virtual, 1, 48000, false },
        { *inputs, QStringLiteral("SonvexAudio.monitor"), SoundTransport::Virtual, 2, 48000, true },
    };
    for (const Case &c : cases) {
        const SoundDevice *device = named(c.devices, c.name);
        ASSERT_TRUE(device) << qPrintable(c.name);
        EXPECT_EQ(device->transport, c.transport) << qPrintable(c.name);
        EXPECT_EQ(device->channels, c.channels) << qPrintable(c.name);
        EXPECT_EQ(device->sampleRate, c.rate) << qPrintable(c.name);
        EXPECT_EQ(device->isMonitor, c.isMonitor) << qPrintable(c.name);
        EXPECT_FALSE(device->description.isEmpty()) << qPrintable(c.name);
    }
    // Dereferenced without a check, because the loop has already asserted that both devices are
    // listed.
    EXPECT_EQ(named(*outputs, QStringLiteral("SonvexAudio"))->monitorSource, QStringLiteral("SonvexAudio.monitor"));
    EXPECT_EQ(named(*inputs, QStringLiteral("SonvexAudio.monitor"))->monitorOf, QStringLiteral("SonvexAudio"));
    EXPECT_FALSE(named(*inputs, QStringLiteral("Speakers"))) << "a sink is no input";

    // The default is changed after the directory was opened and no events are processed before it
    // is asked, so defaults() has to give the server's present state and not one remembered from
    // opening.
    ASSERT_TRUE(server.setDefaultSink(QStringLiteral("SonvexAudio")));
    const auto defaults = (*directory)->defaults();
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->output, QStringLiteral("SonvexAudio"));
}

TEST_F(PulseSoundDevices, ChangesReachTheMainThreadAsTheServerReportsThem)
{
    auto directory = sound.openDeviceDirectory();
    ASSERT_TRUE(directory);
    // Has no lock: the handler is expected on the main thread, where it runs while the waits below
    // process events. The flag beside it stays false once a single report came from elsewhere.
    QList<SoundDeviceEvent> events;
    bool onMainThread = true;
    (*directory)->setEventHandler([&](const SoundDeviceEvent &event) {
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        events.append(event);
    });
    // Looks through everything reported since the handler was set, so a report that came during an
    // earlier wait still counts.
    const auto has = [&](SoundDeviceEvent::Kind kind, SoundDirection direction) {
        return std::any_of(events.begin(), events.end(),
                           [&](const SoundDeviceEvent &e) { return e.kind == kind && e.direction == direction; });
    };

    // This number names the module and serves to unload it. The sink gets an index of its own,
    // which is read further down.
    const std::optional<quint32> headset = server.loadModule(QStringLiteral("module-null-sink sink_name=Headset"));
    ASSERT_TRUE(headset);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return has(SoundDeviceEvent::DeviceAdded, SoundDirection::Output); }));
    // Read while the sink still exists, because the removal report is matched by index. The list
    // is a temporary that lasts to the end of this statement, long enough for the index to be
    // copied.
    const quint32 index = named((*directory)->devices(SoundDirection::Output).value(), QStringLiteral("Headset"))->index;

    ASSERT_TRUE(server.setDefaultSink(QStringLiteral("Headset")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return has(SoundDeviceEvent::DefaultsChanged, SoundDirection::Output); }));

    ASSERT_TRUE(server.unloadModule(*headset));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return has(SoundDeviceEvent::DeviceRemoved, SoundDirection::Output); }));
    // Finds an entry for certain, as the wait just before ended on this same condition; the
    // iterator can be dereferenced.
    const auto removed = std::find_if(events.begin(), events.end(), [](const SoundDeviceEvent &e) {
        return e.kind == SoundDeviceEvent::DeviceRemoved && e.direction == SoundDirection::Output;
    });
    EXPECT_EQ(removed->index, index);
    EXPECT_TRUE(onMainThread);

    // A directory that goes takes its reports with it.
    const qsizetype seen = events.size();
    // No events are processed between this load and the reset, so a report about the new sink may
    // already be waiting when the directory goes. processEvents() would then deliver it, and the
    // count would grow.
    ASSERT_TRUE(server.loadModule(QStringLiteral("module-null-sink sink_name=Late")));
    directory.value().reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(events.size(), seen);
}

TEST_F(PulseSoundDevices, RecordsAnInputInTheFormatAsked)
{
    // Guards both vectors and the flag, since the stream hands over its buffers on a thread of its
    // own while the test polls from the main thread.
    QMutex mutex;
    std::vector<float> samples;
    std::vector<RecordedPiece> pieces;
    bool takenBeforeHandedOver = true;
    // The flag after the name chooses how it is read: false names an input, true names a sink
    // whose monitor is recorded.
    auto stream = sound.openCaptureStream({ QStringLiteral("Microphone"), false, 1, 48000, QStringLiteral("test") },
                                          [&](const platform::SoundBuffer &buffer) {
                                              const QMutexLocker lock(&mutex);
                                              samples.insert(samples.end(), buffer.samples.begin(), buffer.samples.end());
                                              pieces.push_back({ buffer.capturedAtNanoseconds, buffer.frames() });
                                              // A stamp later than the present would claim sound
                                              // that has yet to happen; one such piece is enough
                                              // to clear the flag for good.
                                              takenBeforeHandedOver = takenBeforeHandedOver && buffer.capturedAtNanoseconds <= steadyNow();
                                          },
                                          {});
    ASSERT_TRUE(stream) << qPrintable(stream.error().localizedDescription());
    EXPECT_EQ((*stream)->channels(), 1);
    EXPECT_EQ((*stream)->sampleRate(), 48000);
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        const QMutexLocker lock(&mutex);
        return samples.size() >= size_t(kRunFrames);
    }));
    // Asked before the stream is dropped. An overflow would also make the run check at the end
    // fail, and this tells that cause apart.
    EXPECT_EQ((*stream)->overflows(), 0u) << "sound thrown away begins a run of its own";
    // The vectors are read without the lock from here on, which relies on no callback running once
    // the stream is gone.
    stream.value().reset();
    // Over 120000 samples one crossing more or less shifts the result by 0.2 Hz, so 5 Hz leaves
    // room for noise at the edges but not for a wrong rate.
    EXPECT_NEAR(frequencyOf(samples, 48000), 880.0, 5.0);
    EXPECT_TRUE(takenBeforeHandedOver);
    expectOneRun(pieces, 48000);
}

// What a sink plays reaches its monitor as the sink plays it: the pieces are
// stamped with that moment, and as one run, each following on from the one
// before, also when the server's later timing reports differ from its first.
TEST_F(PulseSoundDevices, StampsWhatASinkPlayedWithTheMomentItWasPlayed)
{
    TonePlayer player(server.serverAddress(), QStringLiteral("SonvexAudio"), 440);
    ASSERT_TRUE(player.isPlaying());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player.isSoundingSince(0); }));
    QMutex mutex;
    std::vector<RecordedPiece> pieces;
    // Zero stands for no loud frame yet; it also ends the search below once a frame was found, so
    // later pieces leave the first moment alone.
    qint64 firstLoud = 0;
    auto stream = sound.openCaptureStream({ QStringLiteral("SonvexAudio"), true, 2, 48000, {} },
                                          [&](const platform::SoundBuffer &buffer) {
                                              const QMutexLocker lock(&mutex);
                                              pieces.push_back({ buffer.capturedAtNanoseconds, buffer.frames() });
                                              // Samples are interleaved, so frame * 2 is the first
                                              // of the two channels. The frame's place is added to
                                              // the stamp: a first loud frame at 480 lies 10 ms
                                              // after the piece's stamp.
                                              for (qsizetype frame = 0; frame < buffer.frames() && !firstLoud; ++frame)
                                                  if (std::abs(buffer.samples[size_t(frame * 2)]) > 0.1f)
                                                      firstLoud = buffer.capturedAtNanoseconds + frame * 1'000'000'000 / 48000;
                                          },
                                          {});
    ASSERT_TRUE(stream) << qPrintable(stream.error().localizedDescription());
    const qint64 connected = steadyNow();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return player.isSoundingSince(connected); }));
    // Set 300 ms ahead, so that the player learns of the burst before its moment comes.
    const qint64 burst = steadyNow() + 300'000'000;
    player.scheduleBurst(burst, 200'000'000);
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        const QMutexLocker lock(&mutex);
        // Waits for the burst to be heard and to be over, and for 2.5 s of pieces in total, which
        // the run check needs to reach the later timing reports.
        return firstLoud != 0 && steadyNow() > burst + 200'000'000 && framesIn(pieces) >= kRunFrames;
    }));
    stream.value().reset();
    // Turned from nanoseconds into milliseconds: a first loud frame 12,000,000 ns after the
    // planned moment gives 12, within the 30 allowed either way.
    EXPECT_NEAR(double(firstLoud - burst) / 1e6, 0.0, 30.0) << "milliseconds between the burst and its stamp";
    expectOneRun(pieces, 48000);
}

TEST_F(PulseSoundDevices, RefusesADeviceItDoesNotHaveAndTellsWhenTheDeviceGoes)
{
    // The same unknown name is tried as an input and as a sink, since the two are looked up among
    // different devices.
    EXPECT_EQ(sound.openCaptureStream({ QStringLiteral("Nowhere"), false, 0, 0, {} }, {}, {}).error().code(),
              platform::kSoundServerNoSuchDevice);
    EXPECT_EQ(sound.openCaptureStream({ QStringLiteral("Nowhere"), true, 0, 0, {} }, {}, {}).error().code(),
              platform::kSoundServerNoSuchDevice);

    const std::optional<quint32> headset = server.loadModule(QStringLiteral("module-null-sink sink_name=Headset"));
    ASSERT_TRUE(headset);
    std::atomic<int> failures = 0;
    std::atomic<qint64> code = 0;
    const auto failed = [&](const platform::Error &error) {
        // Stored before the count goes up, so whoever sees the new count also reads the code that
        // belongs to it.
        code = error.code();
        ++failures;
    };
    auto stream = sound.openCaptureStream({ QStringLiteral("Headset"), true, 2, 44100, {} }, {}, failed);
    ASSERT_TRUE(stream) << qPrintable(stream.error().localizedDescription());
    ASSERT_TRUE(server.unloadModule(*headset));
    // This stream is still held when the server restarts below, so the later count of two also
    // relies on its failure being reported once.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return failures == 1; }));
    EXPECT_EQ(code, platform::kSoundServerNoSuchDevice);

    // The server itself going (stopped, restarted) is told apart from a device that went.
    auto microphone = sound.openCaptureStream({ QStringLiteral("Microphone"), false, 1, 48000, {} }, {}, failed);
    ASSERT_TRUE(microphone) << qPrintable(microphone.error().localizedDescription());
    ASSERT_TRUE(server.restart());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return failures == 2; }));
    EXPECT_EQ(code, platform::kSoundServerGone);
}

// Needs no PulseAudio program and so stands outside the fixture; it runs where the other tests are
// skipped.
TEST(NullSoundServer, RefusesTheDirectoryAndRecording)
{
    platform::NullSoundServer none(QStringLiteral("none here"));
    EXPECT_EQ(none.openDeviceDirectory().error().code(), platform::kSoundServerUnavailable);
    EXPECT_EQ(none.openCaptureStream({}, {}, {}).error().code(), platform::kSoundServerUnavailable);
}
