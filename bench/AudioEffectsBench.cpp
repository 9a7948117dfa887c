// The effect units (and the 3D effect) over ten minutes of 48 kHz stereo noise, rendered offline
// in 512-frame slices, beside sox doing the same work on the same samples
// (a raw float file, read and written by both: ours reads it into memory
// first, as sox streams it). CPU seconds of the whole run for each: ours in
// this process, sox's from the children's resource usage.

#include "BenchApplication.h"
#include "BenchCpuTime.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFDefaultAudioSystem.h"
#include "helper/audioengine/QFDestinationUnit.h"
#include "helper/audioengine/QFSourceUnit.h"
#include "helper/audioengine/SonvexAudioFactory.h"
#include "platform/audio/GenericOutputUnit.h"
#include "platform/audio/GraphicEqualizerUnit.h"
#include "platform/audio/MatrixReverbUnit.h"
#include "platform/audio/MultibandCompressorUnit.h"
#include "platform/audio/TimePitchUnit.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace platform;
using benchcpu::processSeconds;
using benchcpu::programSeconds;

namespace {

constexpr qsizetype kFrames = 48000LL * 600;
constexpr qsizetype kSlice = 512;

// The noise, non-interleaved, and the same as a raw interleaved file for sox.
struct Noise
{
    std::vector<float> left, right;
    QString rawPath;
};

const Noise &noise()
{
    static const Noise made = [] {
        Noise noise;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
        noise.left.resize(size_t(kFrames));
        noise.right.resize(size_t(kFrames));
        std::vector<float> interleaved(size_t(kFrames) * 2);
        for (qsizetype i = 0; i < kFrames; ++i) {
            noise.left[size_t(i)] = interleaved[size_t(i) * 2] = sample(random);
            noise.right[size_t(i)] = interleaved[size_t(i) * 2 + 1] = sample(random);
        }
        noise.rawPath = QDir::temp().filePath(QStringLiteral("pixmosa-bench-noise.f32"));
        QFile file(noise.rawPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(reinterpret_cast<const char *>(interleaved.data()), qint64(interleaved.size() * sizeof(float)));
        return noise;
    }();
    return made;
}

// The whole noise through the unit; the CPU seconds it took.
double renderThrough(AudioUnit &unit)
{
    const Noise &source = noise();
    unit.setInputFormat(0, { 48000, 2 });
    unit.setInputCallback(0, [&source](AudioBuffers &buffers, qint64 sampleTime) {
        std::copy_n(source.left.data() + sampleTime, buffers.frames(), buffers.channel(0));
        std::copy_n(source.right.data() + sampleTime, buffers.frames(), buffers.channel(1));
        return audiostatus::kNoError;
    });
    unit.initialize();
    AudioBuffers buffers(2, kSlice);
    std::vector<float> written(size_t(kFrames) * 2);
    const double started = processSeconds();
    for (qsizetype done = 0; done < kFrames; done += kSlice) {
        buffers.setFrames(kSlice);
        unit.render(0, buffers, done);
        for (qsizetype i = 0; i < kSlice; ++i) {
            written[size_t(done + i) * 2] = buffers.channel(0)[i];
            written[size_t(done + i) * 2 + 1] = buffers.channel(1)[i];
        }
    }
    benchmark::DoNotOptimize(written.data());
    return processSeconds() - started;
}

// A program run to its end; its CPU seconds, -1 when it failed.
// sox on the same file, its output thrown away.
double soxSeconds(const QStringList &effect)
{
    const QString format = QStringLiteral("-traw -r48000 -c2 -b32 -efloat");
    QStringList arguments = format.split(u' ');
    arguments << noise().rawPath << format.split(u' ') << QStringLiteral("/dev/null");
    arguments << effect;
    return programSeconds(QStringLiteral("sox"), arguments);
}

// The noise as a WAVE file, for programs that read no raw samples.
QString noiseWavePath()
{
    static const QString path = [] {
        const QString wave = QDir::temp().filePath(QStringLiteral("pixmosa-bench-noise.wav"));
        programSeconds(QStringLiteral("sox"), { QStringLiteral("-traw"), QStringLiteral("-r48000"), QStringLiteral("-c2"), QStringLiteral("-b32"), QStringLiteral("-efloat"), noise().rawPath, wave });
        return wave;
    }();
    return path;
}

// A source that plays the noise into an audio system.
class NoiseSourceUnit : public QFSourceUnit
{
public:
    NoiseSourceUnit() : QFSourceUnit(QFAudioComponentDescription::getFormatConverterComponentDescription()) {}
    qint32 applySettings() override
    {
        const qint32 status = QFSourceUnit::applySettings();
        const Noise &source = noise();
        return status ? status : nodeUnit()->setInputCallback(0, [&source](AudioBuffers &buffers, qint64 sampleTime) {
            const qsizetype at = sampleTime % (kFrames - kSlice);
            std::copy_n(source.left.data() + at, buffers.frames(), buffers.channel(0));
            std::copy_n(source.right.data() + at, buffers.frames(), buffers.channel(1));
            return audiostatus::kNoError;
        });
    }
};

double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct EffectRun
{
    double seconds = 0;      // CPU seconds for the whole noise
    double typicalSlice = 0; // the median slice's, on this thread
    double slowSlice = 0;    // the 99.9th percentile's
};

// The whole noise through an effect in an audio system's chain, as a player renders it.
EffectRun renderThroughEffect(const std::shared_ptr<SonvexEffect> &effect)
{
    bench::ensureGuiApplication();
    auto source = std::make_shared<NoiseSourceUnit>();
    std::shared_ptr<QFDestinationUnit> destination = SonvexAudioFactory::genericOutput();
    QFDefaultAudioSystem system(source, destination);
    system.setInputFormatDescription({ 48000, 2 });
    system.setOutputFormatDescription({ 48000, 2 });
    std::optional<bool> prepared;
    system.prepareSystemWithEffects({ effect }, [&](bool answer) { prepared = answer; });
    while (!prepared)
        bench::runMainThreadWork();
    auto *output = dynamic_cast<GenericOutputUnit *>(destination->engineNode().unit());
    if (!*prepared || !output)
        return {};
    AudioBuffers buffers(2, kSlice);
    std::vector<double> slices;
    slices.reserve(size_t(kFrames / kSlice));
    const double started = processSeconds();
    for (qsizetype done = 0; done < kFrames; done += kSlice) {
        buffers.setFrames(kSlice);
        const double before = threadSeconds();
        output->renderSlice(buffers);
        slices.push_back(threadSeconds() - before);
        benchmark::DoNotOptimize(buffers.channel(0));
    }
    EffectRun run;
    run.seconds = processSeconds() - started;
    std::sort(slices.begin(), slices.end());
    run.typicalSlice = slices[slices.size() / 2];
    run.slowSlice = slices[slices.size() * 999 / 1000];
    return run;
}

void report(benchmark::State &state, double ours, double sox)
{
    state.SetIterationTime(ours);
    state.counters["ours_cpu_s"] = ours;
    state.counters["sox_cpu_s"] = sox;
}

} // namespace

void BM_GraphicEqualizerTenBandsBesideSox(benchmark::State &state)
{
    QStringList bands;
    const int centres[] = { 32, 64, 125, 250, 500, 1000, 2000, 4000, 8000, 16000 };
    for (int band = 0; band < 10; ++band)
        bands << QStringLiteral("equalizer") << QString::number(centres[band]) << QStringLiteral("1o") << QString::number(band % 2 ? -6 : 6);
    for (auto _ : state) {
        GraphicEqualizerUnit unit;
        unit.setParameter(GraphicEqualizerUnit::kNumberOfBands, AudioScope::Global, 0, 0);
        for (quint32 band = 0; band < 10; ++band)
            unit.setParameter(band, AudioScope::Global, 0, band % 2 ? -6.0f : 6.0f);
        report(state, renderThrough(unit), soxSeconds(bands));
    }
}
BENCHMARK(BM_GraphicEqualizerTenBandsBesideSox)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_MultibandCompressorBesideSoxMcompand(benchmark::State &state)
{
    // Four bands split at the unit's crossovers, each compressed alike.
    const QString band = QStringLiteral("0.005,0.1 -47,-40,-34,-34,-17,-33,0,0");
    const QStringList mcompand { QStringLiteral("mcompand"), band, QStringLiteral("120"), band, QStringLiteral("700"),
                                 band, QStringLiteral("3000"), band };
    for (auto _ : state) {
        MultibandCompressorUnit unit;
        report(state, renderThrough(unit), soxSeconds(mcompand));
    }
}
BENCHMARK(BM_MultibandCompressorBesideSoxMcompand)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_ReverbBesideSoxReverb(benchmark::State &state)
{
    for (auto _ : state) {
        MatrixReverbUnit unit;
        report(state, renderThrough(unit), soxSeconds({ QStringLiteral("reverb"), QStringLiteral("50") }));
    }
}
BENCHMARK(BM_ReverbBesideSoxReverb)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Eight semitones up: our pitch shifter, sox's pitch, and the rubberband
// program (its output to a file that is then removed).
void BM_PitchBesideSoxAndRubberband(benchmark::State &state)
{
    for (auto _ : state) {
        TimePitchUnit unit;
        unit.setParameter(TimePitchUnit::kPitch, AudioScope::Global, 0, 800);
        report(state, renderThrough(unit), soxSeconds({ QStringLiteral("pitch"), QStringLiteral("800") }));
        const QString output = QDir::temp().filePath(QStringLiteral("pixmosa-bench-pitched.wav"));
        state.counters["rubberband_cpu_s"] = programSeconds(QStringLiteral("rubberband"), { QStringLiteral("-p"), QStringLiteral("8"), noiseWavePath(), output });
        QFile::remove(output);
    }
}
BENCHMARK(BM_PitchBesideSoxAndRubberband)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The 3D effect (four sources through the ears' responses, their curves, the
// woofer and tweeter paths) beside FFmpeg's sofalizer on the same responses
// ("/usr/share/libmysofa/default.sofa"), each input channel a virtual
// speaker. Besides the whole, one 512-frame slice's CPU time: the effect
// keeps up in real time in a chain when a slice takes well under its 10.7 ms.
void BM_SurroundEffectBesideSofalizer(benchmark::State &state)
{
    for (auto _ : state) {
        const EffectRun run = renderThroughEffect(SonvexAudioFactory::surroundUnit());
        const double peer = programSeconds(QStringLiteral("ffmpeg"),
                                           { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                                             QStringLiteral("f32le"), QStringLiteral("-ar"), QStringLiteral("48000"), QStringLiteral("-ac"),
                                             QStringLiteral("2"), QStringLiteral("-i"), noise().rawPath, QStringLiteral("-af"),
                                             QStringLiteral("sofalizer=sofa=/usr/share/libmysofa/default.sofa"), QStringLiteral("-f"),
                                             QStringLiteral("null"), QStringLiteral("-") });
        state.SetIterationTime(run.seconds);
        state.counters["ours_cpu_s"] = run.seconds;
        state.counters["sofalizer_cpu_s"] = peer;
        state.counters["slice_median_ms"] = run.typicalSlice * 1000;
        state.counters["slice_p999_ms"] = run.slowSlice * 1000;
    }
}
BENCHMARK(BM_SurroundEffectBesideSofalizer)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
