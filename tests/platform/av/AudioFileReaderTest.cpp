// The audio file reader over files made by the ffmpeg program: reading from
// any frame of a plain and a compressed file, 5.1 channels by their layout,
// tags and cover art, and damaged files.
#include "platform/av/AudioFileReader.h"
#include "platform/av/AudioFileWriter.h"

#include "platform/audio/AudioBuffers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using platform::AudioFileReader;

namespace audiofilereadertest {

// Waits up to a minute for the ffmpeg program. A failure is recorded but does not stop the test,
// so the path comes back even when no file was made, and opening it then fails in the caller.
QString ffmpegMade(const QString &path, const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList { "-v", "error", "-y" } + arguments + QStringList { path });
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
}

// A rising ramp: the sample at frame n is n / 192000.
QString rampFile(const QString &path, const QString &codec)
{
    // Two seconds at 48000 make 96000 frames, and t/4 stays below 0.5, so no codec has to clip the
    // ramp.
    return ffmpegMade(path, { "-f", "lavfi", "-i", "aevalsrc=t/4:s=48000:d=2", "-c:a", codec });
}

// A rate or channel count of 0 leaves the file's own. A file that does not open gives null after
// the failed expectation, so callers assert the pointer before using it.
std::unique_ptr<AudioFileReader> openedReader(const QString &path, double rate = 0, int channels = 0)
{
    auto reader = AudioFileReader::open(path, rate, channels);
    // The message is streamed only when the expectation fails, so error() is not asked of a reader
    // that opened.
    EXPECT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
    return reader ? std::move(reader).value() : nullptr;
}

// The root mean square: a sine of amplitude 0.5 over whole periods gives about 0.354. The count
// must not be 0, which would divide 0 by 0.
double levelOf(const float *samples, qsizetype count)
{
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(count));
}

} // namespace audiofilereadertest

using namespace audiofilereadertest;

TEST(AudioFileReader, ReadsFromAnyFrameOfPlainAndCompressedFiles)
{
    QTemporaryDir dir;
    for (const auto &[name, codec] : { std::pair { "ramp.wav", "pcm_f32le" }, std::pair { "ramp.flac", "flac" } }) {
        auto reader = openedReader(rampFile(dir.filePath(QLatin1String(name)), QLatin1String(codec)));
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->fileSampleRate(), 48000);
        EXPECT_EQ(reader->channels(), 1);
        EXPECT_EQ(reader->lengthFrames(), 96000) << name;
        platform::AudioBuffers block(1, 16);
        // The order makes the reader seek both back and forward. Even 95000 leaves more than 16
        // frames before the end, so each read must be full.
        for (const qint64 frame : { qint64(12345), qint64(0), qint64(95000), qint64(40000) }) {
            ASSERT_FALSE(reader->seek(frame)) << name;
            auto read = reader->read(block.channelPointers(), 16);
            ASSERT_TRUE(read);
            ASSERT_EQ(*read, 16);
            // The tolerance leaves room for FLAC storing integers: a 16-bit step is about 3e-5.
            for (int i = 0; i < 16; ++i)
                ASSERT_NEAR(block.channel(0)[i], double(frame + i) / 192000.0, 1e-4) << name << " at " << frame + i;
        }
        // 96000 - 95990 leaves 10 frames. The read after that succeeds with 0, which is how the
        // end is told from an error.
        ASSERT_FALSE(reader->seek(95990));
        EXPECT_EQ(*reader->read(block.channelPointers(), 16), 10) << "the end comes short";
        EXPECT_EQ(*reader->read(block.channelPointers(), 16), 0);
    }
}

TEST(AudioFileReader, MixesAndLabelsChannelsByTheirLayout)
{
    QTemporaryDir dir;
    // A tone in the centre channel of 5.1 alone.
    const QString path = ffmpegMade(dir.filePath(QStringLiteral("centre.wav")),
                                    { "-f", "lavfi", "-i", "aevalsrc=0|0|0.5*sin(2*PI*440*t)|0|0|0:s=48000:d=0.5:c=5.1", "-c:a", "pcm_f32le" });
    auto surround = openedReader(path);
    ASSERT_TRUE(surround);
    using namespace platform::channellabel;
    EXPECT_EQ(surround->channelLabels(), (std::vector<quint32> { kLeft, kRight, kCenter, kLFEScreen, kLeftSurround, kRightSurround }));
    // 4800 frames are 0.1 s, or 44 whole periods of 440 Hz, so the centre's level should be near
    // 0.354.
    platform::AudioBuffers six(6, 4800);
    ASSERT_EQ(*surround->read(six.channelPointers(), 4800), 4800);
    EXPECT_GT(levelOf(six.channel(2), 4800), 0.3);
    EXPECT_LT(levelOf(six.channel(0), 4800), 1e-6);

    // Taking just the first two channels would give silence here, since the tone is in the third.
    // Sound at equal levels on both sides shows that the centre was mixed into them.
    auto stereo = openedReader(path, 44100, 2);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->sampleRate(), 44100);
    platform::AudioBuffers two(2, 4410);
    ASSERT_EQ(*stereo->read(two.channelPointers(), 4410), 4410);
    EXPECT_GT(levelOf(two.channel(0), 4410), 0.1);
    EXPECT_NEAR(levelOf(two.channel(0), 4410), levelOf(two.channel(1), 4410), 1e-4);
}

TEST(AudioFileReader, AnswersTagsAndCoverArt)
{
    QTemporaryDir dir;
    const QString path = ffmpegMade(dir.filePath(QStringLiteral("song.mp3")),
                                    { "-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", "-f", "lavfi", "-i", "color=red:s=8x8:d=1",
                                      "-map", "0", "-map", "1", "-frames:v", "1", "-c:a", "libmp3lame", "-c:v", "png", "-disposition:v:0",
                                      "attached_pic", "-id3v2_version", "3", "-metadata", "title=Song", "-metadata", "artist=Band" });
    auto reader = openedReader(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->tags().value(QStringLiteral("title")), QStringLiteral("Song"));
    EXPECT_EQ(reader->tags().value(QStringLiteral("artist")), QStringLiteral("Band"));
    // The cover comes as the encoded picture's bytes, not as pixels. The hex escape ends before P,
    // which is no hex digit.
    EXPECT_TRUE(reader->coverArt().startsWith("\x89PNG"));
}

TEST(AudioFileReader, DamagedFilesAreErrorsOrEndEarly)
{
    QTemporaryDir dir;
    QFile garbage(dir.filePath(QStringLiteral("garbage.flac")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(8192, '\x7f'));
    // Closing writes out what QFile still buffers, so the reader finds all 8192 bytes.
    garbage.close();
    EXPECT_FALSE(AudioFileReader::open(garbage.fileName()));
    EXPECT_FALSE(AudioFileReader::open(dir.filePath(QStringLiteral("missing.wav"))));

    // Half of a compressed file: what is there is read, then the end or an error.
    QFile whole(rampFile(dir.filePath(QStringLiteral("whole.flac")), QStringLiteral("flac")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile half(dir.filePath(QStringLiteral("half.flac")));
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    // The first half keeps the header, so the file still opens and the damage shows only while
    // reading.
    half.write(whole.read(whole.size() / 2));
    half.close();
    auto reader = openedReader(half.fileName());
    ASSERT_TRUE(reader);
    platform::AudioBuffers block(1, 4096);
    qint64 frames = 0;
    for (;;) {
        auto read = reader->read(block.channelPointers(), 4096);
        // The error is tested first, because a failed result has no count to take.
        if (!read || *read == 0)
            break;
        frames += *read;
    }
    EXPECT_GT(frames, 20000);
    // Fewer than 96000 shows that the missing half is not made up with silence.
    EXPECT_LT(frames, 96000);
}

TEST(AudioFileWriter, WritesAFloatWaveFileTheReaderReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.wav"));
    {
        auto writer = platform::AudioFileWriter::create(path, 44100, 2);
        ASSERT_TRUE(writer) << qPrintable(writer.error().localizedDescription());
        platform::AudioBuffers block(2, 1000);
        block.setFrames(1000);
        for (int i = 0; i < 1000; ++i) {
            block.channel(0)[i] = float(i) / 1000.0f;
            block.channel(1)[i] = -float(i) / 1000.0f;
        }
        ASSERT_FALSE((*writer)->write(block.channelPointers(), 1000));
        // The second write repeats the block's first 500 frames, so frame 1499 of the file holds
        // sample 499, which is -0.499 on the right.
        ASSERT_FALSE((*writer)->write(block.channelPointers(), 500));
        ASSERT_FALSE((*writer)->finish());
        EXPECT_EQ((*writer)->framesWritten(), 1500);
    }
    // The writer is finished and out of scope by now, so the reader meets a complete file.
    auto reader = openedReader(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->lengthFrames(), 1500);
    platform::AudioBuffers back(2, 1500);
    ASSERT_EQ(*reader->read(back.channelPointers(), 1500), 1500);
    EXPECT_FLOAT_EQ(back.channel(0)[999], 0.999f);
    EXPECT_FLOAT_EQ(back.channel(1)[1499], -0.499f);
    // Creating a file does not create the folders above it.
    EXPECT_FALSE(platform::AudioFileWriter::create(dir.filePath(QStringLiteral("no/such/folder.wav")), 44100, 2));
}
