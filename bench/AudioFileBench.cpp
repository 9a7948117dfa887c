// Audio files over ten minutes of 48 kHz stereo sound made by the ffmpeg
// program: decoded to float through the file reader beside ffmpeg decoding
// the same file into a null sink (CPU seconds of each), and rendered
// offline through three effects by the file processor in 512-frame blocks
// (how many times faster than real time, on this one thread).

#include "BenchCpuTime.h"
#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFAudioFileProcessor.h"
#include "helper/audioengine/SonvexEffect.h"
#include "platform/audio/AudioBuffers.h"
#include "platform/av/AudioFileReader.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

namespace {

// Both the length asked of ffmpeg and the numerator of times_real_time. soundFile() reuses a file
// it finds by name alone, so after a change here the old files must go from the temporary folder,
// or the ratio is worked out for a length they do not have.
constexpr double kFileSeconds = 600;

// The file, made once per run in the temporary folder.
QString soundFile(const QString &name, const QStringList &codec)
{
    const QString path = QDir::temp().filePath(QStringLiteral("pixmosa-bench-") + name);
    if (!QFile::exists(path))
        benchcpu::programSeconds(QStringLiteral("ffmpeg"), QStringList { "-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("aevalsrc=0.3*sin(2*PI*440*t)+0.1*random(0)|0.3*sin(2*PI*660*t)+0.1*random(1):s=48000:d=%1").arg(kFileSeconds) } + codec + QStringList { path });
    return path;
}

// CPU seconds this process spends on opening the file and reading it to the end, or -1 when it
// cannot be opened. One block of 4096 frames for two channels takes the samples of every read in
// turn.
double readerSeconds(const QString &path)
{
    const double started = benchcpu::processSeconds();
    auto reader = platform::AudioFileReader::open(path);
    if (!reader)
        return -1;
    platform::AudioBuffers block(2, 4096);
    for (;;) {
        // A failed read ends the loop just as a read of 0 frames does, so an error halfway gives
        // the time up to that point, not -1.
        auto read = (*reader)->read(block.channelPointers(), 4096);
        if (!read || *read == 0)
            break;
        // Uses a decoded sample, so the compiler cannot drop the work as unused.
        benchmark::DoNotOptimize(block.channel(0)[0]);
    }
    return benchcpu::processSeconds() - started;
}

void decodeBesideFfmpeg(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        const double ours = readerSeconds(path);
        const double ffmpeg = benchcpu::programSeconds(QStringLiteral("ffmpeg"), { "-v", "error", "-i", path, "-f", "f32le", "-y", "/dev/null" });
        // With UseManualTime() this is the time the benchmark reports; ffmpeg's appears only as a
        // counter beside it.
        state.SetIterationTime(ours);
        state.counters["ours_cpu_s"] = ours;
        state.counters["ffmpeg_cpu_s"] = ffmpeg;
    }
}

void BM_DecodeAacBesideFfmpeg(benchmark::State &state)
{
    decodeBesideFfmpeg(state, soundFile(QStringLiteral("ten-minutes.m4a"), { "-c:a", "aac", "-b:a", "192k" }));
}
BENCHMARK(BM_DecodeAacBesideFfmpeg)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_DecodeFlacBesideFfmpeg(benchmark::State &state)
{
    decodeBesideFfmpeg(state, soundFile(QStringLiteral("ten-minutes.flac"), { "-c:a", "flac" }));
}
BENCHMARK(BM_DecodeFlacBesideFfmpeg)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_FileProcessorThroughThreeEffects(benchmark::State &state)
{
    const QString source = soundFile(QStringLiteral("ten-minutes.m4a"), { "-c:a", "aac", "-b:a", "192k" });
    const QString target = QDir::temp().filePath(QStringLiteral("pixmosa-bench-processed.wav"));
    for (auto _ : state) {
        // Effects and processor are made before the clock is first read, so their setup is not
        // part of the result.
        const QList<std::shared_ptr<SonvexEffect>> effects {
            std::make_shared<SonvexEffect>(QFAudioComponentDescription::getGraphicEQDescription()),
            std::make_shared<SonvexEffect>(QFAudioComponentDescription::getMultibandDescription()),
            std::make_shared<SonvexEffect>(QFAudioComponentDescription::getReverbComponentDescription()),
        };
        auto processor = QFAudioFileProcessor::withInputFile(source, target, effects);
        if (!processor) {
            // The benchmark library allows leaving the loop early only once SkipWithError() was
            // called.
            state.SkipWithError(qPrintable(processor.error().localizedDescription()));
            return;
        }
        const double started = benchcpu::processSeconds();
        // Stays -1 when the callback has not run by the time startProcessing() returns; the
        // callback writes to this local by reference.
        qint32 status = -1;
        (*processor)->startProcessing([&status](qint32 result, const QString &) { status = result; });
        const double seconds = benchcpu::processSeconds() - started;
        state.SetIterationTime(seconds);
        state.counters["cpu_s"] = seconds;
        // With 4 CPU seconds this gives 600 / 4 = 150 times real time.
        state.counters["times_real_time"] = kFileSeconds / seconds;
        state.counters["status"] = status;
    }
    QFile::remove(target);
}
BENCHMARK(BM_FileProcessorThroughThreeEffects)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
