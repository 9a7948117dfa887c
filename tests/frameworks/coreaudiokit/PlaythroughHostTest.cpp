#include "QFCoreAudioKit/AudioDeviceList.h"
#include "QFCoreAudioKit/QFFirstUnit.h"
#include "QFCoreAudioKit/QFOutputAudioUnit.h"
#include "QFCoreAudioKit/QFParallelEffectsPlayThrough.h"
#include "QFCoreAudioKit/QFPlaythroughHost.h"
#include "platform/audio/PassFilterUnit.h"
#include "platform/audio/SpatialMixerUnit.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/SoundRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>

namespace {

// A build with the address checks runs every sample through them, so slowly
// that the output may run dry and the host rightly builds itself again:
// there only the sound is judged, not that it never restarted.
#ifdef PIXMOSA_ADDRESS_SANITIZER
constexpr bool kJudgesRestarts = false;
#else
constexpr bool kJudgesRestarts = true;
#endif

constexpr double kToneFrequency = 440;
constexpr double kToneAmplitude = 0.5;

AudioDeviceID deviceWithUid(bool inputs, const QString &uid)
{
    AudioDeviceList list(inputs);
    list.BuildList();
    return list.getDeviceIdForDeviceWithUID(uid);
}

double levelDb(const QList<qint16> &samples)
{
    std::vector<float> floats;
    floats.reserve(size_t(samples.size()));
    for (const qint16 sample : samples)
        floats.push_back(float(sample) / 32768.0f);
    return 20 * std::log10(std::max(1e-9, testsupport::level(floats, 1, 0)));
}

const double kToneLevelDb = 20 * std::log10(kToneAmplitude / std::sqrt(2.0));

// Spoils the last channel of as many slices as it is told: a runaway sample.
void spoilLastChannel(platform::AudioBuffers &buffers, void *context)
{
    auto *slices = static_cast<std::atomic<int> *>(context);
    if (slices->load() > 0 && buffers.frames() > 0) {
        slices->fetch_sub(1);
        buffers.channel(buffers.channels() - 1)[0] = 600.0f;
    }
}

} // namespace

// A 440 Hz tone played into a 44.1 kHz sink, "First", and a host from its
// monitor to a 48 kHz sink, "Second", through a varispeed and the output.
class QFPlaythroughHostOnAServer : public PrivateSoundServerTest
{
protected:
    QFPlaythroughHostOnAServer() : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Second rate=48000") }) {}

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        if (IsSkipped())
            return;
        loadFirst();
        playTone();
    }
    void TearDown() override
    {
        host.reset();
        tone.reset();
        PrivateSoundServerTest::TearDown();
    }

    void loadFirst()
    {
        const std::optional<quint32> module = server.loadModule(QStringLiteral("module-null-sink sink_name=First rate=44100"));
        ASSERT_TRUE(module);
        firstModule = *module;
    }
    // Queued well ahead, so that a loaded machine does not break the tone itself.
    void playTone()
    {
        platform::Result<std::unique_ptr<platform::SoundPlaybackStream>> stream = platform::SoundServer::shared().openPlaybackStream(
            { QStringLiteral("First"), 1, 44100, 250, QStringLiteral("tone") },
            [played = qint64(0)](float *samples, qsizetype frames, qint64) mutable {
                for (qsizetype i = 0; i < frames; ++i, ++played)
                    samples[i] = float(kToneAmplitude * std::sin(2 * std::numbers::pi * kToneFrequency * double(played) / 44100.0));
            },
            {});
        ASSERT_TRUE(stream) << qPrintable(stream.error().localizedDescription());
        tone = std::move(stream).value();
    }

    void startHost(bool handleCpuIdle)
    {
        const AudioDeviceID input = deviceWithUid(true, QStringLiteral("First.monitor"));
        const AudioDeviceID output = deviceWithUid(false, QStringLiteral("Second"));
        ASSERT_NE(input, kAudioDeviceUnknown);
        host = std::make_unique<QFPlaythroughHost>(input, output, handleCpuIdle);
        ASSERT_EQ(host->initializeAudioPlaythrough(input, output, chain), 0);
        ASSERT_EQ(host->startPlaythrough(), 0);
        ASSERT_TRUE(host->IsRunning());
    }

    bool waitUntil(const std::function<bool()> &done, int seconds = 20)
    {
        return testsupport::processEventsUntil(done, std::chrono::seconds(seconds));
    }

    // A parallel host of `count` branches, left and right data filters in turn.
    QFParallelEffectsPlayThrough &startParallel(int count, bool reverbOn, bool multibandOn)
    {
        auto parallel = std::make_unique<QFParallelEffectsPlayThrough>(deviceWithUid(true, QStringLiteral("First.monitor")),
                                                                       deviceWithUid(false, QStringLiteral("Second")), &first, &output);
        branches.clear();
        for (int i = 0; i < count; ++i) {
            branches.push_back(std::make_unique<QFMixerUnit>(i % 2 == 0));
            parallel->mixerBranches.push_back(branches.back().get());
        }
        parallel->reverbOn = reverbOn;
        parallel->multibandOn = multibandOn;
        EXPECT_EQ(parallel->startPlaythrough(), 0);
        EXPECT_TRUE(parallel->IsRunning());
        host = std::move(parallel);
        return static_cast<QFParallelEffectsPlayThrough &>(*host);
    }

    // What Second plays over `seconds` of the host's output, after the first
    // fifth, within a span in which the host did not build itself again (a
    // loaded machine's buffer error may restart it, as it should).
    QList<qint16> listen(double seconds = 2)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int restarts = host->restartCount();
            EXPECT_TRUE(waitUntil([&] { return host->IsRunning(); }));
            const qint64 from = host->playedFrames();
            SoundRecording recording(server.serverAddress(), QStringLiteral("Second"));
            EXPECT_TRUE(recording.isRecording());
            const bool played = waitUntil([&] { return host->playedFrames() >= from + qint64(seconds * 48000) || host->restartCount() != restarts; });
            QList<qint16> heard = recording.stop();
            if (played && host->restartCount() == restarts)
                return heard.mid(qsizetype(seconds / 5 * SoundRecording::kSampleRate));
        }
        ADD_FAILURE() << "the host built itself again in every span listened to";
        return {};
    }

    // At its pitch, and at its level but for the gaps a loaded machine's
    // late output thread may leave (the server then plays silence).
    void expectTheTone(const QList<qint16> &heard)
    {
        ASSERT_FALSE(heard.isEmpty());
        EXPECT_NEAR(SoundRecording::loudestFrequency(heard), kToneFrequency, 10);
        EXPECT_LE(levelDb(heard), kToneLevelDb + 1.5);
        EXPECT_GE(levelDb(heard), kToneLevelDb - 6);
    }

    quint32 firstModule = 0;
    std::unique_ptr<platform::SoundPlaybackStream> tone;
    QFFirstUnit first;
    QFOutputAudioUnit output;
    std::vector<QFAudioUnit *> chain { &first, &output };
    std::vector<std::unique_ptr<QFMixerUnit>> branches;
    // The slices the processed-data callback is to spoil: the host's render
    // thread reads it until the host goes in TearDown, after the test's body.
    std::atomic<int> slicesToSpoil = 0;
    std::unique_ptr<QFPlaythroughHost> host;
};

// The capture runs at the output's rate, so the tone keeps its pitch.
TEST_F(QFPlaythroughHostOnAServer, PlaysAToneOfAnotherRateOnAtItsPitch)
{
    startHost(false);
    expectTheTone(listen(3));
    if (kJudgesRestarts) {
        EXPECT_EQ(host->restartCount(), 0);
    }
    host->stopPlaythrough();
    EXPECT_FALSE(host->IsRunning());
}

TEST_F(QFPlaythroughHostOnAServer, BuildsItselfAgainWhenTheInputComesBack)
{
    startHost(false);
    expectTheTone(listen());
    // The tone's stream goes first, or the server would move it to Second.
    tone.reset();
    const int restarts = host->restartCount();
    ASSERT_TRUE(server.unloadModule(firstModule));
    ASSERT_TRUE(waitUntil([&] { return !host->IsRunning(); }));
    loadFirst();
    playTone();
    ASSERT_TRUE(waitUntil([&] { return host->restartCount() > restarts && host->IsRunning(); }));
    expectTheTone(listen());
}

// A runaway sample in the last channel stops the host, which starts again
// half a second later and plays on.
TEST_F(QFPlaythroughHostOnAServer, ARunawayLastChannelStopsAndRestartsTheHost)
{
    startHost(false);
    host->registerForProcessedData(&spoilLastChannel, &slicesToSpoil);
    expectTheTone(listen());
    const int restarts = host->restartCount();
    slicesToSpoil = 1;
    ASSERT_TRUE(waitUntil([&] { return !host->IsRunning(); }));
    ASSERT_TRUE(waitUntil([&] { return host->restartCount() > restarts && host->IsRunning(); }));
    EXPECT_EQ(slicesToSpoil.load(), 0);
    expectTheTone(listen());
}

// Ten seconds of nothing but zeros stop the host; a stream into the input
// device starts it again.
TEST_F(QFPlaythroughHostOnAServer, IdlesAfterTenSecondsOfSilenceUntilAStreamPlays)
{
    startHost(true);
    expectTheTone(listen());
    tone.reset();
    ASSERT_TRUE(waitUntil([&] { return host->isIdlePaused(); }, 60));
    EXPECT_FALSE(host->IsRunning());
    playTone();
    ASSERT_TRUE(waitUntil([&] { return host->IsRunning() && !host->isIdlePaused(); }));
    expectTheTone(listen());
}

// A low-pass joins the chain while it plays and takes the tone down; it
// leaves, and the tone is back, without the host being built again.
TEST_F(QFPlaythroughHostOnAServer, AnEffectJoinsAndLeavesTheLiveChain)
{
    startHost(false);
    const double plain = levelDb(listen());
    const int restarts = host->restartCount();
    const std::unique_ptr<QFAudioUnit> lowPass(getLowPassFilter());
    ASSERT_EQ(host->addEffect(lowPass.get(), { &first, lowPass.get(), &output }), 0);
    ASSERT_EQ(lowPass->setParameter(platform::PassFilterUnit::kCutoffFrequency, platform::AudioScope::Global, 0, 120.0f), 0);
    EXPECT_LE(levelDb(listen()), plain - 12);
    ASSERT_EQ(host->removeEffect(lowPass.get(), { &first, &output }), 0);
    expectTheTone(listen());
    if (kJudgesRestarts) {
        EXPECT_EQ(host->restartCount(), restarts);
    }
}

namespace {

using Connection = platform::AudioGraph::Connection;

std::vector<Connection> connectionsInto(const platform::AudioGraph &graph, AUNode node)
{
    std::vector<Connection> into;
    for (const Connection &connection : graph.connections())
        if (connection.destination == node)
            into.push_back(connection);
    return into;
}

quint32 subTypeOf(const platform::AudioGraph &graph, AUNode node)
{
    return graph.unit(node)->description().componentSubType;
}

} // namespace

// N branches hang on N - 1 splitters, each branch fed once from a free
// splitter output and feeding its own 3D mixer bus; the switches put the
// reverb and the multiband compressor between the mixer and the output.
TEST_F(QFPlaythroughHostOnAServer, TheParallelHostFansTheSourceOutIntoItsBranches)
{
    using platform::fourCharCode;
    struct Case
    {
        int branches;
        bool reverbOn;
        bool multibandOn;
        std::vector<quint32> endChain; // from the 3D mixer to the output
    } cases[] = {
        { 2, false, false, { fourCharCode("3dmx"), fourCharCode("def ") } },
        { 3, true, true, { fourCharCode("3dmx"), fourCharCode("mrev"), fourCharCode("mcmp"), fourCharCode("def ") } },
        { 5, false, true, { fourCharCode("3dmx"), fourCharCode("mcmp"), fourCharCode("def ") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.branches);
        QFParallelEffectsPlayThrough &parallel = startParallel(c.branches, c.reverbOn, c.multibandOn);
        const platform::AudioGraph &graph = *parallel.graph();
        int splitters = 0;
        graph.forEachUnit([&](const platform::AudioUnit &unit) { splitters += unit.description().componentSubType == fourCharCode("splt"); });
        EXPECT_EQ(splitters, c.branches - 1);
        for (int i = 0; i < c.branches; ++i) {
            const std::vector<Connection> feeds = connectionsInto(graph, branches[size_t(i)]->getAudioNode());
            ASSERT_EQ(feeds.size(), 1u);
            EXPECT_EQ(subTypeOf(graph, feeds.front().source), fourCharCode("splt"));
            const std::vector<Connection> bus = connectionsInto(graph, parallel.mixer3D().getAudioNode());
            EXPECT_TRUE(std::any_of(bus.begin(), bus.end(), [&](const Connection &connection) {
                return connection.destinationBus == i && connection.source == branches[size_t(i)]->getAudioNode();
            }));
        }
        std::vector<quint32> end { subTypeOf(graph, output.getAudioNode()) };
        for (AUNode node = output.getAudioNode(); node != parallel.mixer3D().getAudioNode();) {
            node = connectionsInto(graph, node).front().source;
            end.insert(end.begin(), subTypeOf(graph, node));
        }
        EXPECT_EQ(end, c.endChain);
        if (c.branches == 3) {
            // The root's left child feeds branches 0 and 1, the root's own output 1 branch 2.
            const AudioSplitterNode &root = *parallel.splitterRoot();
            ASSERT_TRUE(root.left && !root.right);
            EXPECT_EQ(connectionsInto(graph, branches[2]->getAudioNode()).front().source, root.splitter->getAudioNode());
            EXPECT_EQ(connectionsInto(graph, branches[2]->getAudioNode()).front().sourceBus, 1);
            EXPECT_EQ(connectionsInto(graph, branches[0]->getAudioNode()).front().source, root.left->splitter->getAudioNode());
        }
        host.reset();
    }
}

// The tone comes through the left branch's bus and through the right one's,
// each alone, and is nearly gone with both shut.
TEST_F(QFPlaythroughHostOnAServer, TheToneGoesThroughEitherBranchOfTheParallelHost)
{
    QFParallelEffectsPlayThrough &parallel = startParallel(2, false, false);
    ASSERT_EQ(parallel.setSpatialAlgorithm(platform::SpatialMixerUnit::EqualPowerPanning, 0), 0);
    ASSERT_EQ(parallel.setSpatialAlgorithm(platform::SpatialMixerUnit::EqualPowerPanning, 1), 0);
    // Either bus switches the mixer's own reverb for both.
    ASSERT_EQ(parallel.switchReverbSetting(false, 3), 0);
    EXPECT_FALSE(parallel.reverbSetting(0));
    const auto shut = [&](bool left, bool right) {
        parallel.setMixerParameter(left ? -120.0f : 0.0f, platform::SpatialMixerUnit::kGain, 0);
        parallel.setMixerParameter(right ? -120.0f : 0.0f, platform::SpatialMixerUnit::kGain, 1);
    };
    shut(false, true);
    const QList<qint16> leftOnly = listen();
    shut(true, false);
    const QList<qint16> rightOnly = listen();
    shut(true, true);
    const double none = levelDb(listen());
    for (const QList<qint16> *heard : { &leftOnly, &rightOnly }) {
        ASSERT_FALSE(heard->isEmpty());
        EXPECT_NEAR(SoundRecording::loudestFrequency(*heard), kToneFrequency, 10);
        EXPECT_GE(levelDb(*heard), none + 40);
    }
}

class QFPlaythroughHostWithoutDevices : public PrivateSoundServerTest
{
protected:
    QFPlaythroughHostWithoutDevices() : PrivateSoundServerTest({}) {}
};

// Without any device the caller hears so, and the program goes on.
TEST_F(QFPlaythroughHostWithoutDevices, NoDefaultDeviceIsAnErrorToTheCaller)
{
    QFFirstUnit first;
    QFOutputAudioUnit output;
    QFPlaythroughHost host(kAudioDeviceUnknown, kAudioDeviceUnknown, false);
    EXPECT_EQ(host.initializeAudioPlaythrough(kAudioDeviceUnknown, kAudioDeviceUnknown, { &first, &output }), kAudioHardwareBadDeviceError);
    EXPECT_FALSE(host.IsRunning());
    EXPECT_NE(host.startPlaythrough(), 0);
}

namespace {

constexpr float kSurroundAmplitude = 0.1f;

} // namespace

// A host from a 5.1 sink's monitor, "Surround", to a stereo sink, "Second":
// the host folds the six channels down and the sink is given two.
class QFPlaythroughHostFromSurround : public PrivateSoundServerTest
{
protected:
    QFPlaythroughHostFromSurround()
        : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Surround rate=48000 channels=6 "
                                                  "channel_map=front-left,front-right,rear-left,rear-right,front-center,lfe"),
                                   QStringLiteral("module-null-sink sink_name=Second rate=48000") })
    {
    }
    void TearDown() override
    {
        host.reset();
        tone.reset();
        PrivateSoundServerTest::TearDown();
    }

    // A 440 Hz tone of the same phase on the channels given (left, centre,
    // right, LFE, left surround, right surround), silence on the others.
    void playTone(std::array<bool, 6> sounding)
    {
        tone.reset();
        const QStringList positions { QStringLiteral("front-left"), QStringLiteral("front-center"), QStringLiteral("front-right"),
                                      QStringLiteral("lfe"), QStringLiteral("rear-left"), QStringLiteral("rear-right") };
        platform::Result<std::unique_ptr<platform::SoundPlaybackStream>> stream = platform::SoundServer::shared().openPlaybackStream(
            { QStringLiteral("Surround"), 6, 48000, 250, QStringLiteral("surround tone"), positions },
            [sounding, played = qint64(0)](float *samples, qsizetype frames, qint64) mutable {
                for (qsizetype i = 0; i < frames; ++i, ++played) {
                    const float value = kSurroundAmplitude * float(std::sin(2 * std::numbers::pi * kToneFrequency * double(played) / 48000.0));
                    for (size_t channel = 0; channel < sounding.size(); ++channel)
                        samples[i * 6 + qsizetype(channel)] = sounding[channel] ? value : 0.0f;
                }
            },
            {});
        ASSERT_TRUE(stream) << qPrintable(stream.error().localizedDescription());
        tone = std::move(stream).value();
    }

    // Until the host has played that long.
    bool playFor(double seconds)
    {
        const qint64 until = host->playedFrames() + qint64(seconds * 48000);
        return testsupport::processEventsUntil([&] { return host->playedFrames() >= until; }, std::chrono::seconds(20));
    }
    // The tone's amplitude on Second (its monitor recorded in mono, the
    // mean of its two channels) over a second of the host's output, once a
    // second has gone through since the tone changed: the median of the
    // peaks of 10 ms pieces, which neither a gap a loaded machine leaves
    // nor the ringing after it moves.
    double heardAmplitude()
    {
        EXPECT_TRUE(playFor(1));
        SoundRecording recording(server.serverAddress(), QStringLiteral("Second"));
        EXPECT_TRUE(recording.isRecording());
        EXPECT_TRUE(playFor(1));
        const QList<qint16> heard = recording.stop();
        constexpr qsizetype kPiece = SoundRecording::kSampleRate / 100;
        std::vector<int> peaks;
        for (qsizetype at = 0; at + kPiece <= heard.size(); at += kPiece)
            peaks.push_back(SoundRecording::peak(heard.mid(at, kPiece)));
        if (peaks.empty())
            return 0;
        std::nth_element(peaks.begin(), peaks.begin() + ptrdiff_t(peaks.size() / 2), peaks.end());
        return peaks[peaks.size() / 2] / 32768.0;
    }

    std::unique_ptr<platform::SoundPlaybackStream> tone;
    QFFirstUnit first;
    QFOutputAudioUnit output;
    std::unique_ptr<QFPlaythroughHost> host;
};

// Each channel is counted once in the front pair: the centre and the LFE on
// both sides, a surround channel on its own side, all six at four times a
// channel's level. The sound server, given two channels, mixes nothing again.
TEST_F(QFPlaythroughHostFromSurround, FoldsSixChannelsOntoTheStereoDeviceOnce)
{
    const AudioDeviceID input = deviceWithUid(true, QStringLiteral("Surround.monitor"));
    const AudioDeviceID outputDevice = deviceWithUid(false, QStringLiteral("Second"));
    ASSERT_NE(input, kAudioDeviceUnknown);
    host = std::make_unique<QFPlaythroughHost>(input, outputDevice, false);
    ASSERT_EQ(host->initializeAudioPlaythrough(input, outputDevice, { &first, &output }), 0);
    ASSERT_EQ(host->startPlaythrough(), 0);
    ASSERT_NE(output.fittingNode(), 0);
    EXPECT_EQ(output.getAudioUnit()->inputFormat(0).channels, 2);

    const struct Case
    {
        const char *what;
        std::array<bool, 6> sounding;
        double frontSum; // left plus right, in channel amplitudes
    } cases[] = {
        { "centre", { false, true, false, false, false, false }, 2 },
        { "left", { true, false, false, false, false, false }, 1 },
        { "right", { false, false, true, false, false, false }, 1 },
        { "LFE", { false, false, false, true, false, false }, 2 },
        { "right surround", { false, false, false, false, false, true }, 1 },
        { "all six", { true, true, true, true, true, true }, 8 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        playTone(c.sounding);
        const double expected = kSurroundAmplitude * c.frontSum / 2;
        EXPECT_NEAR(heardAmplitude(), expected, expected * 0.12);
    }
}
