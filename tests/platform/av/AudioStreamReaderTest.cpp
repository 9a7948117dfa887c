// The stream reader fed as a download would feed it: pieces of at most
// 2048 bytes into a small ring, from a thread of their own.
#include "platform/av/AudioStreamReader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using platform::AudioStreamReader;

namespace audiostreamreadertest {

constexpr double kStreamRate = 44100;

QByteArray ffmpegBytes(const QString &path, const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList { "-v", "error", "-y" } + arguments + QStringList { path });
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// What a reader decoded, kept as it arrives.
struct Heard
{
    bool frames(const float *const *channels, qsizetype count)
    {
        const std::lock_guard lock(mutex);
        left.insert(left.end(), channels[0], channels[0] + count);
        return true;
    }
    void ended(const platform::Error &error)
    {
        const std::lock_guard lock(mutex);
        endError = error;
        done = true;
    }
    qsizetype frameCount()
    {
        const std::lock_guard lock(mutex);
        return qsizetype(left.size());
    }
    // From the sign changes between two times of what was heard, in
    // seconds; a negative time counts from the end.
    double frequencyBetween(double from, double to)
    {
        const std::lock_guard lock(mutex);
        const auto at = [this](double seconds) {
            const double frame = seconds < 0 ? double(left.size()) + seconds * kStreamRate : seconds * kStreamRate;
            return size_t(std::clamp(frame, 1.0, double(left.size())));
        };
        const size_t begin = at(from);
        const size_t end = at(to);
        int crossings = 0;
        for (size_t i = begin; i < end; ++i)
            crossings += (left[i - 1] < 0) != (left[i] < 0);
        return end > begin ? crossings / 2.0 / (double(end - begin) / kStreamRate) : 0;
    }

    std::mutex mutex;
    std::vector<float> left;
    platform::Error endError;
    std::atomic<bool> done = false;
};

std::unique_ptr<AudioStreamReader> readerFor(Heard &heard, qsizetype ringBytes = 16 * 1024)
{
    return std::make_unique<AudioStreamReader>(
        kStreamRate, 2, ringBytes, [&heard](const float *const *channels, qsizetype frames) { return heard.frames(channels, frames); },
        [&heard](const platform::Error &error) { heard.ended(error); });
}

// Hands the bytes on in pieces of at most 2048, waiting while the ring is full.
void feed(AudioStreamReader &reader, const QByteArray &bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype taken = reader.append(bytes.constData() + at, std::min<qsizetype>(2048, bytes.size() - at));
        at += taken;
        if (taken == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool waitFor(const std::function<bool()> &done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

} // namespace audiostreamreadertest

using namespace audiostreamreadertest;

// A tone in any of the streamed kinds is decoded whole while it arrives,
// at the asked rate, through a ring far smaller than the stream.
TEST(AudioStreamReader, DecodesAStreamWhileItArrives)
{
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        QStringList codec;
    } cases[] = {
        { "tone.mp3", { "-c:a", "libmp3lame", "-b:a", "128k" } },
        { "tone.aac", { "-c:a", "aac", "-f", "adts" } },
        { "tone.wav", { "-c:a", "pcm_s16le" } },
        { "tone.flac", { "-c:a", "flac" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = ffmpegBytes(dir.filePath(QLatin1String(c.name)),
                                             QStringList { "-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=3", "-ac", "2" } + c.codec);
        Heard heard;
        const std::unique_ptr<AudioStreamReader> reader = readerFor(heard);
        feed(*reader, bytes);
        reader->finish();
        ASSERT_TRUE(waitFor([&] { return heard.done.load(); }));
        EXPECT_FALSE(heard.endError) << qPrintable(heard.endError.localizedDescription());
        EXPECT_NEAR(double(heard.frameCount()), 3 * kStreamRate, 0.03 * 3 * kStreamRate);
        EXPECT_NEAR(heard.frequencyBetween(1, 2), 660, 5);
    }
}

// Bytes that are no sound end the stream with an error; the program goes on.
TEST(AudioStreamReader, GarbageEndsWithAnError)
{
    QByteArray garbage(96 * 1024, '\0');
    std::mt19937 random(7);
    for (char &byte : garbage)
        byte = char(random());
    Heard heard;
    const std::unique_ptr<AudioStreamReader> reader = readerFor(heard);
    feed(*reader, garbage);
    reader->finish();
    ASSERT_TRUE(waitFor([&] { return heard.done.load(); }));
    EXPECT_TRUE(heard.endError);
    EXPECT_EQ(heard.frameCount(), 0);
}

// After a gap the reader decodes the bytes from the new place on: the
// first two fifths of the first tone, then the last quarter, the second tone.
TEST(AudioStreamReader, ReadsOnAfterAGap)
{
    QTemporaryDir dir;
    const QByteArray bytes = ffmpegBytes(
        dir.filePath(QStringLiteral("two.mp3")),
        { "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=8", "-f", "lavfi", "-i",
          "sine=frequency=880:sample_rate=44100:duration=8", "-filter_complex", "[0][1]concat=v=0:a=1", "-ac", "2", "-c:a", "libmp3lame",
          "-b:a", "128k" });
    Heard heard;
    const std::unique_ptr<AudioStreamReader> reader = readerFor(heard);
    feed(*reader, bytes.left(bytes.size() * 2 / 5));
    ASSERT_TRUE(waitFor([&] { return heard.frameCount() >= qsizetype(2 * kStreamRate); }));
    EXPECT_NEAR(heard.frequencyBetween(1, 2), 440, 5);
    reader->discontinue();
    feed(*reader, bytes.mid(bytes.size() * 3 / 4));
    reader->finish();
    ASSERT_TRUE(waitFor([&] { return heard.done.load(); }));
    EXPECT_FALSE(heard.endError) << qPrintable(heard.endError.localizedDescription());
    EXPECT_NEAR(heard.frequencyBetween(-1.5, -0.5), 880, 5);
    // Not the whole of the stream: what lay between was never given.
    EXPECT_GT(heard.frameCount(), qsizetype(5 * kStreamRate));
    EXPECT_LT(heard.frameCount(), qsizetype(11 * kStreamRate));
}
