// Playback of recordings. Every frame of a 60-second 1080p30 recording,
// decoded and converted to a 1280 × 720 view in RGB32 as the player's decoder
// asks for them, on one decoder thread, beside FFmpeg's command-line tool
// decoding and converting the same file on one thread; the same on two
// decoder threads for a 1080p60 recording (real time needs 60 frames a
// second). And exact seeks to 50 random times of a 1080p30 recording with a
// key frame every 2 seconds and B-frames, beside a plain seek-and-decode loop
// over FFmpeg's libraries written here.

#include "BenchMovies.h"

#include "platform/av/Composition.h"
#include "platform/av/CompositionReader.h"
#include "platform/av/MediaAsset.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QProcess>

#include <random>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

using platform::CompositionReader;
using platform::MediaTime;

namespace {

const QSize kViewSize(1280, 720);
constexpr int kSeekCount = 50;

platform::Composition oneRecording(const QString &path)
{
    const auto asset = std::make_shared<const platform::MediaAsset>(path);
    platform::Composition composition;
    composition.insertTimeRange({ MediaTime(0), asset->duration() }, asset, MediaTime(0));
    return composition;
}

// Every frame of the recording as the player's decoder asks for it.
void decodeForPlayback(benchmark::State &state, const QString &path, int framesPerSecond, int decoderThreads)
{
    const platform::Composition composition = oneRecording(path);
    const qint64 frames = qint64(composition.duration().seconds() * framesPerSecond);
    for (auto _ : state) {
        CompositionReader reader(composition, std::nullopt, decoderThreads);
        for (qint64 index = 0; index < frames; ++index) {
            const auto picture = reader.frameAt(MediaTime(index, framesPerSecond), kViewSize);
            if (!picture) {
                state.SkipWithError(qPrintable(picture.error().localizedDescription()));
                return;
            }
            benchmark::DoNotOptimize(picture->constBits());
        }
    }
    state.counters["fps"] = benchmark::Counter(double(frames * state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlaybackDecode1080p30To720pOneThread(benchmark::State &state)
{
    decodeForPlayback(state, bench::desktopMovie1080p(), 30, 1);
}
BENCHMARK(BM_PlaybackDecode1080p30To720pOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// FFmpeg's tool as `ffmpeg -threads 1 -i movie -s 1280x720 -pix_fmt bgra -f
// null -`, with the options given before the movie's name.
void runFfmpegTool(benchmark::State &state, const QStringList &options)
{
    const QStringList arguments = QStringList { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error") } + options
        + QStringList { QStringLiteral("-i"), bench::desktopMovie1080p(), QStringLiteral("-s"), QStringLiteral("1280x720"),
                        QStringLiteral("-pix_fmt"), QStringLiteral("bgra"), QStringLiteral("-f"), QStringLiteral("null"),
                        QStringLiteral("-") };
    for (auto _ : state) {
        QProcess tool;
        tool.start(QStringLiteral("ffmpeg"), arguments);
        if (!tool.waitForFinished(-1) || tool.exitCode() != 0) {
            state.SkipWithError(tool.readAllStandardError().constData());
            return;
        }
    }
    state.counters["fps"] = benchmark::Counter(double(30 * 60 * state.iterations()), benchmark::Counter::kIsRate);
}

// One decoding thread; the tool scales on threads of its filter graph.
void BM_PlaybackDecode1080p30To720pOneThread_FfmpegTool(benchmark::State &state)
{
    runFfmpegTool(state, { QStringLiteral("-threads"), QStringLiteral("1") });
}
BENCHMARK(BM_PlaybackDecode1080p30To720pOneThread_FfmpegTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Decoding and scaling on one thread each, one after the other, as ours.
void BM_PlaybackDecode1080p30To720pOneThread_FfmpegToolOneFilterThread(benchmark::State &state)
{
    runFfmpegTool(state, { QStringLiteral("-threads"), QStringLiteral("1"), QStringLiteral("-filter_threads"), QStringLiteral("1") });
}
BENCHMARK(BM_PlaybackDecode1080p30To720pOneThread_FfmpegToolOneFilterThread)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_PlaybackDecode1080p60To720pTwoThreads(benchmark::State &state)
{
    decodeForPlayback(state, bench::desktopMovie1080p60(), 60, 2);
}
BENCHMARK(BM_PlaybackDecode1080p60To720pTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same 50 times in every run, spread over the recording.
QList<double> seekTimes(double duration)
{
    std::mt19937 generator(52);
    std::uniform_real_distribution<double> within(0.0, duration);
    QList<double> times;
    for (int index = 0; index < kSeekCount; ++index)
        times.append(within(generator));
    return times;
}

void BM_ExactSeeks1080pKeyEvery2s(benchmark::State &state)
{
    const platform::Composition composition = oneRecording(bench::desktopMovie1080pKeyEvery2s());
    const QList<double> times = seekTimes(composition.duration().seconds());
    for (auto _ : state) {
        CompositionReader reader(composition, std::nullopt, 1);
        for (const double time : times) {
            const auto picture = reader.frameAt(MediaTime::fromSeconds(time), kViewSize);
            if (!picture) {
                state.SkipWithError(qPrintable(picture.error().localizedDescription()));
                return;
            }
            benchmark::DoNotOptimize(picture->constBits());
        }
    }
}
BENCHMARK(BM_ExactSeeks1080pKeyEvery2s)->Unit(benchmark::kMillisecond)->UseRealTime();

// Seeks to the key frame at or before the time and decodes on to the last
// frame that starts at or before it, converted to the view's size.
class PlainFfmpegSeeker
{
public:
    explicit PlainFfmpegSeeker(const QString &path)
    {
        avformat_open_input(&mFormat, path.toLocal8Bit().constData(), nullptr, nullptr);
        avformat_find_stream_info(mFormat, nullptr);
        const AVCodec *decoder = nullptr;
        mStream = av_find_best_stream(mFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        mCodec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(mCodec, mFormat->streams[mStream]->codecpar);
        mCodec->thread_count = 1;
        avcodec_open2(mCodec, decoder, nullptr);
    }
    ~PlainFfmpegSeeker()
    {
        sws_freeContext(mScaler);
        av_frame_free(&mFrame);
        av_frame_free(&mShown);
        av_packet_free(&mPacket);
        avcodec_free_context(&mCodec);
        avformat_close_input(&mFormat);
    }
    PlainFfmpegSeeker(const PlainFfmpegSeeker &) = delete;
    PlainFfmpegSeeker &operator=(const PlainFfmpegSeeker &) = delete;

    QImage frameAt(double seconds)
    {
        const AVStream *stream = mFormat->streams[mStream];
        const qint64 start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        const qint64 target = start + av_rescale_q(qint64(seconds * AV_TIME_BASE), AV_TIME_BASE_Q, stream->time_base);
        av_seek_frame(mFormat, mStream, target, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(mCodec);
        av_frame_unref(mShown);
        bool past = false;
        while (!past && av_read_frame(mFormat, mPacket) >= 0) {
            if (mPacket->stream_index == mStream)
                avcodec_send_packet(mCodec, mPacket);
            av_packet_unref(mPacket);
            past = receiveUpTo(target);
        }
        if (!past) {
            avcodec_send_packet(mCodec, nullptr);
            receiveUpTo(target);
        }
        return converted();
    }

private:
    // Keeps the last frame at or before the target; whether one after it came.
    bool receiveUpTo(qint64 target)
    {
        while (avcodec_receive_frame(mCodec, mFrame) >= 0) {
            if (mFrame->best_effort_timestamp > target && mShown->data[0]) {
                av_frame_unref(mFrame);
                return true;
            }
            av_frame_unref(mShown);
            av_frame_move_ref(mShown, mFrame);
        }
        return false;
    }

    QImage converted()
    {
        QImage picture(kViewSize, QImage::Format_RGB32);
        mScaler = sws_getCachedContext(mScaler, mShown->width, mShown->height, AVPixelFormat(mShown->format), kViewSize.width(),
                                       kViewSize.height(), AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        uint8_t *planes[] = { picture.bits() };
        const int strides[] = { int(picture.bytesPerLine()) };
        sws_scale(mScaler, mShown->data, mShown->linesize, 0, mShown->height, planes, strides);
        return picture;
    }

    AVFormatContext *mFormat = nullptr;
    AVCodecContext *mCodec = nullptr;
    int mStream = 0;
    SwsContext *mScaler = nullptr;
    AVPacket *mPacket = av_packet_alloc();
    AVFrame *mFrame = av_frame_alloc();
    AVFrame *mShown = av_frame_alloc();
};

void BM_ExactSeeks1080pKeyEvery2s_PlainFfmpegLoop(benchmark::State &state)
{
    const QString path = bench::desktopMovie1080pKeyEvery2s();
    const QList<double> times = seekTimes(oneRecording(path).duration().seconds());
    for (auto _ : state) {
        PlainFfmpegSeeker seeker(path);
        for (const double time : times)
            benchmark::DoNotOptimize(seeker.frameAt(time).constBits());
    }
}
BENCHMARK(BM_ExactSeeks1080pKeyEvery2s_PlainFfmpegLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
