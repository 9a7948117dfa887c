// Recording a 1920 × 1080 area at 30 frames a second under Xvfb, a window
// redrawing a moving pattern every frame (a process of its own), by the
// suite's screen recorder (pixmosa_bench_recording_peer, the asset-writer
// recorder with its screen input) and, in the same run with the rounds
// interleaved, by `ffmpeg -f x11grab` writing a QuickTime file with libx264
// at the same preset, without B-frames, a key frame every 30 frames, in
// yuv420p, the pointer drawn in, every frame it grabbed kept at its own time
// (no copies filling the gaps it left). Both run on the same two processors
// (the CI machine's count): the first two of those the benchmark itself may
// run on, so `taskset -c 13,14 pixmosa_bench` puts both recorders on 13 and
// 14. Counters per round: the CPU time (user + system) of each recording
// process, the frames in each file, the longest gap between two frames of
// each file, the recorder's dropped frames and its time from the stop to the
// finished file. A minute a round, or PIXMOSA_BENCH_RECORDING_SECONDS.

#include "BenchApplication.h"

#include "helper/recording/KLRecordingSettings.h"

#include "platform/av/MediaEngine.h"
#include "testsupport/XvfbDisplay.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

int recordingSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("PIXMOSA_BENCH_RECORDING_SECONDS");
    return seconds > 0 ? seconds : 60;
}

struct ChildRun
{
    int exitCode = -1;
    double cpuSeconds = 0;
    QByteArray output;
};

// The first two processors this process may run on (fewer if it has fewer).
cpu_set_t firstTwoProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return allowed;
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            CPU_SET(cpu, &two);
    return two;
}

// Runs the program to its end on the given processors, its output into a
// file; its own CPU time, from the kernel's account of it.
ChildRun runOnProcessors(const cpu_set_t &processors, const QString &program, const QStringList &arguments, const QString &outputFile)
{
    std::vector<QByteArray> words { QFile::encodeName(program) };
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray output = QFile::encodeName(outputFile);
    const pid_t child = fork();
    if (child == 0) {
        if (CPU_COUNT(&processors) > 0)
            sched_setaffinity(0, sizeof processors, &processors);
        const int file = ::open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(file, STDOUT_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    QFile file(outputFile);
    if (file.open(QIODevice::ReadOnly))
        run.output = file.readAll();
    return run;
}

// The frames of a movie and the longest gap between two, in seconds.
std::pair<qsizetype, double> framesOf(const QString &path)
{
    auto reader = platform::MediaEngine::shared().openMovie(path);
    if (!reader)
        return { 0, 0 };
    const auto times = reader.value()->videoFrameTimes();
    if (!times)
        return { 0, 0 };
    double gap = 0;
    for (qsizetype i = 1; i < times->starts.size(); ++i)
        gap = std::max(gap, times->starts[i].seconds() - times->starts[i - 1].seconds());
    return { times->starts.size(), gap };
}

qint64 reported(const QByteArray &output, const QByteArray &key)
{
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith(QByteArray(key + ' ')))
            return line.mid(key.size() + 1).toLongLong();
    return -1;
}

void BM_RecordScreen1080p30AgainstFfmpegX11grab(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString directory = QCoreApplication::applicationDirPath();
    if (ffmpeg.isEmpty()) {
        state.SkipWithError("the ffmpeg program is not installed (scripts/install-deps)");
        return;
    }
    XvfbDisplay::Options options;
    options.size = QSize(kWidth, kHeight);
    XvfbDisplay display(options);
    if (!display.isRunning()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    display.useAsDisplay();
    QProcess painter;
    painter.start(directory + QStringLiteral("/pixmosa_bench_pattern_painter"), { QString::number(kWidth), QString::number(kHeight) });
    painter.waitForStarted();
    QTemporaryDir folder;
    const int seconds = recordingSeconds();
    const QString preset = KLRecordingSettings::kRecordingPreset;
    const cpu_set_t processors = firstTwoProcessors();
    QStringList processorNames;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &processors))
            processorNames.append(QString::number(cpu));
    for (auto _ : state) {
        const QString ours = folder.filePath(QStringLiteral("ours.mov"));
        const ChildRun recorder = runOnProcessors(processors, directory + QStringLiteral("/pixmosa_bench_recording_peer"),
                                                  { ours, QString::number(kWidth), QString::number(kHeight), QString::number(seconds) },
                                                  folder.filePath(QStringLiteral("ours.txt")));
        const QString theirs = folder.filePath(QStringLiteral("theirs.mov"));
        const ChildRun reference = runOnProcessors(
            processors, ffmpeg,
            { QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("x11grab"),
              QStringLiteral("-framerate"), QStringLiteral("30"), QStringLiteral("-video_size"), QStringLiteral("%1x%2").arg(kWidth).arg(kHeight),
              QStringLiteral("-draw_mouse"), QStringLiteral("1"), QStringLiteral("-i"), QString::fromLatin1(display.displayName() + ".0+0,0"),
              QStringLiteral("-t"), QString::number(seconds), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), preset,
              QStringLiteral("-bf"), QStringLiteral("0"), QStringLiteral("-g"), QStringLiteral("30"), QStringLiteral("-pix_fmt"),
              QStringLiteral("yuv420p"), QStringLiteral("-fps_mode"), QStringLiteral("passthrough"), theirs },
            folder.filePath(QStringLiteral("theirs.txt")));
        if (recorder.exitCode != 0 || reference.exitCode != 0) {
            state.SkipWithError("a recording failed");
            break;
        }
        const auto [frames, gap] = framesOf(ours);
        const auto [ffmpegFrames, ffmpegGap] = framesOf(theirs);
        state.counters["cpu_s"] = recorder.cpuSeconds;
        state.counters["ffmpeg_cpu_s"] = reference.cpuSeconds;
        state.counters["frames"] = double(frames);
        state.counters["ffmpeg_frames"] = double(ffmpegFrames);
        state.counters["expected_frames"] = double(seconds * 30);
        state.counters["longest_gap_ms"] = gap * 1000;
        state.counters["ffmpeg_longest_gap_ms"] = ffmpegGap * 1000;
        state.counters["dropped"] = double(reported(recorder.output, "dropped"));
        state.counters["stop_ms"] = double(reported(recorder.output, "stopped"));
    }
    state.SetLabel(QStringLiteral("preset %1, processors %2").arg(preset, processorNames.join(u',')).toStdString());
    painter.kill();
    painter.waitForFinished();
}
// One round an iteration; each repetition is reported, so three rounds give
// three rows of counters.
BENCHMARK(BM_RecordScreen1080p30AgainstFfmpegX11grab)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3)->UseRealTime();

} // namespace
