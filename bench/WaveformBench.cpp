// Waveform levels of a 10-minute stereo AAC track, as the timeline's audio
// cells ask for them, beside FFmpeg's command-line tool decoding the same
// track to 16-bit stereo samples into nothing
// (`ffmpeg -i track -f s16le -ac 2 -` to a null output).

#include "BenchCache.h"

#include "platform/av/Composition.h"
#include "platform/av/MediaAsset.h"
#include "shared/movierender/KLAudioSampleGenerator.h"

#include <benchmark/benchmark.h>

#include <QProcess>

#include <atomic>

namespace {

// A level every 10 ms: a timeline zoomed in to a second across 100 pixels.
constexpr double kInterval = 0.01;
constexpr int kSeconds = 600;

// The tool with `arguments`, its output thrown away; what failed, empty on success.
QString runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.start(QStringLiteral("ffmpeg"), QStringList { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error") } + arguments);
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(tool.readAllStandardError());
    return {};
}

// Made with the tool itself: a tone of its own on each channel, AAC-LC at
// 48 kHz and 160 kbit/s in an MPEG-4 file.
QString stereoTrack()
{
    static const QString path = bench::cachedFile(QStringLiteral("stereo-aac-10min.m4a"), [](const QString &partial) {
        const QString tone = QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2");
        return runTool({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), tone.arg(440).arg(kSeconds),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), tone.arg(660).arg(kSeconds),
                         QStringLiteral("-filter_complex"), QStringLiteral("amerge=inputs=2"), QStringLiteral("-c:a"),
                         QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("160k"), QStringLiteral("-y"), partial });
    });
    return path;
}

void BM_WaveformLevelsOfTenMinuteStereoAac(benchmark::State &state)
{
    const auto asset = std::make_shared<const platform::MediaAsset>(stereoTrack());
    platform::Composition composition;
    composition.insertTimeRange({ platform::MediaTime(0), asset->duration() }, asset, platform::MediaTime(0));
    const std::atomic<bool> cancelled = false;
    for (auto _ : state) {
        const KLAudioSampleGenerator::Levels levels = KLAudioSampleGenerator::readLevels(composition, kInterval, cancelled);
        if (levels.outcome != KLAudioSampleGenerator::Outcome::Read || levels.values.size() < kSeconds * 99) {
            state.SkipWithError("the track's levels were not all read");
            return;
        }
        benchmark::DoNotOptimize(levels.values.constData());
    }
}
BENCHMARK(BM_WaveformLevelsOfTenMinuteStereoAac)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WaveformLevelsOfTenMinuteStereoAac_FfmpegTool(benchmark::State &state)
{
    const QString track = stereoTrack();
    for (auto _ : state) {
        const QString error = runTool({ QStringLiteral("-i"), track, QStringLiteral("-f"), QStringLiteral("s16le"),
                                        QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-") });
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}
BENCHMARK(BM_WaveformLevelsOfTenMinuteStereoAac_FfmpegTool)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
