// The play-through of the computer's sound, beside the sound server's own
// loopback module on the same route: a tone played into one null sink,
// carried on to a second one. What it costs a minute (our process, against
// what the module adds to the server's) and how late a burst of the tone
// arrives at the second sink's monitor.
#include "BenchApplication.h"
#include "BenchCpuTime.h"
#include "QFCoreAudioKit/AudioDeviceList.h"
#include "helper/audioengine/SonvexSystemAudioPlayer.h"
#include "platform/sound/PulseSoundServer.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/SoundRecording.h"
#include "testsupport/TonePlayer.h"

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMeasuredMs = 20000;
constexpr int kSettleMs = 2000;
constexpr qint64 kNanosecondsPerMs = 1000000;

void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Our process and the sound server are read the same way, from their CPU
// clocks.
double ownCpuSeconds()
{
    return benchcpu::processSeconds();
}

// CPU seconds a minute that `cpu` counts over the measured time.
template<typename Cpu>
double cpuPerMinute(Cpu cpu)
{
    const double before = cpu();
    runEventLoopFor(kMeasuredMs);
    return (cpu() - before) * 60000.0 / kMeasuredMs;
}

// How late a burst of the tone played into the first sink is heard at the
// second's monitor, in ms: the tone stops, the route runs dry, then the
// burst sounds.
double burstLatencyMs(const PrivateSoundServer &server, TonePlayer &tone)
{
    const qint64 start = TonePlayer::steadyNanoseconds() + 1500 * kNanosecondsPerMs;
    tone.scheduleBurst(start, 100 * kNanosecondsPerMs);
    runEventLoopFor(1000);
    SoundRecording heard(server.serverAddress(), QStringLiteral("Second"));
    runEventLoopFor(1500);
    const QList<qint16> samples = heard.stop();
    const int loud = std::max(SoundRecording::peak(samples) / 4, 1);
    const auto first = std::find_if(samples.begin(), samples.end(), [&](qint16 sample) { return std::abs(sample) > loud; });
    const std::optional<double> at = first == samples.end() ? std::nullopt : heard.heardAt(first - samples.begin());
    return at ? (*at - double(start) / 1e9) * 1000 : -1;
}

quint32 deviceWithUid(bool inputs, const QString &uid)
{
    AudioDeviceList list(inputs);
    list.BuildList();
    return list.getDeviceIdForDeviceWithUID(uid);
}

struct RouteFigures
{
    double cpuPerMinute = 0;
    double latencyMs = 0;
};

RouteFigures measurePlayer(const PrivateSoundServer &server, TonePlayer &tone)
{
    const double toneAlone = cpuPerMinute(ownCpuSeconds);
    SonvexSystemAudioPlayer player(deviceWithUid(true, QStringLiteral("First.monitor")), deviceWithUid(false, QStringLiteral("Second")));
    qint32 prepared = 0;
    player.prepareWithEffects([&](qint32 status) { prepared = status; });
    if (prepared != 1)
        return { -1, -1 };
    player.play();
    runEventLoopFor(kSettleMs);
    RouteFigures figures;
    figures.cpuPerMinute = cpuPerMinute(ownCpuSeconds) - toneAlone;
    figures.latencyMs = burstLatencyMs(server, tone);
    tone.scheduleBurst(TonePlayer::steadyNanoseconds(), -1);
    player.stop();
    return figures;
}

RouteFigures measureLoopback(PrivateSoundServer &server, TonePlayer &tone, double latencyMs)
{
    const auto pid = pid_t(server.processId());
    const auto serverCpu = [pid] { return benchcpu::processSeconds(pid); };
    const double withoutModule = cpuPerMinute(serverCpu);
    const std::optional<quint32> module = server.loadModule(
        QStringLiteral("module-loopback source=First.monitor sink=Second latency_msec=%1").arg(std::max(1, int(std::lround(latencyMs)))));
    if (!module)
        return { -1, -1 };
    runEventLoopFor(kSettleMs);
    RouteFigures figures;
    figures.cpuPerMinute = cpuPerMinute(serverCpu) - withoutModule;
    figures.latencyMs = burstLatencyMs(server, tone);
    server.unloadModule(*module);
    return figures;
}

void BM_SystemAudioPlaythroughBesideLoopback(benchmark::State &state)
{
    bench::ensureGuiApplication();
    if (!PrivateSoundServer::isAvailable()) {
        state.SkipWithError("no PulseAudio server program here");
        return;
    }
    PrivateSoundServer server({ QStringLiteral("module-null-sink sink_name=First rate=48000 channels=2"),
                                QStringLiteral("module-null-sink sink_name=Second rate=48000 channels=2") });
    server.usePulseServer();
    platform::SoundServer::setShared(std::make_unique<platform::PulseSoundServer>());
    for (auto _ : state) {
        TonePlayer tone(server.serverAddress(), QStringLiteral("First"), 440);
        tone.scheduleBurst(TonePlayer::steadyNanoseconds(), -1);
        runEventLoopFor(kSettleMs);
        const RouteFigures ours = measurePlayer(server, tone);
        const RouteFigures loopback = measureLoopback(server, tone, ours.latencyMs);
        state.counters["ours_cpu_s_per_min"] = ours.cpuPerMinute;
        state.counters["loopback_cpu_s_per_min"] = loopback.cpuPerMinute;
        state.counters["ours_latency_ms"] = ours.latencyMs;
        state.counters["loopback_latency_ms"] = loopback.latencyMs;
    }
    platform::SoundServer::setShared(nullptr);
}
BENCHMARK(BM_SystemAudioPlaythroughBesideLoopback)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
