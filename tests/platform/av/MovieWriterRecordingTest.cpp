/*
 * Records short synthetic movies through MovieWriter and reads them back, checking frame times,
 * colours, sound and how much of a file survives when writing stops early. The helpers share one
 * pattern: writeRecording paints the colour of the current second and feeds matching sound, and
 * expectEveryFrameDecodes looks for that same colour at each frame's time, so a wrong time shows
 * up as a wrong colour. The tests about broken-off recordings set a byte quota or copy the file
 * while its writer is still alive, so that what they read has not been through finish().
 * framesAtFragmentEnds supplies the frame counts at which a cut file may end.
 */
#include "platform/av/MediaEngine.h"
#include "platform/av/MovieError.h"
#include "platform/av/MovieProbe.h"

#include "ColourNear.h"

#include "testsupport/LogCapture.h"
#include "testsupport/MoviePackets.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/TemporaryHome.h"

#include <QColor>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

using platform::AudioTrackSettings;
using platform::FramePool;
using platform::MediaEngine;
using platform::MediaTime;
using platform::MovieSettings;
using platform::MovieWriter;
using platform::PixelFormat;
using platform::VideoFrame;
using testsupport::pathInHome;

namespace {

// At 30 pictures a second one picture spans 1600 samples, which is not a whole number of the
// 480-sample pieces the sound is fed in.
constexpr int kSampleRate = 48000;
// On the 90000 timescale a picture lasts 90000 / 30 = 3000 ticks; the literal 3000 in the tests
// depends on this value.
constexpr int kFps = 30;
// Indexed by whole second. Recordings longer than four seconds wrap round, so second 4 is red
// again; code that indexes without the modulo must stay below four seconds.
const QList<QColor> kSeconds { QColor(220, 30, 30), QColor(30, 200, 40), QColor(40, 60, 220), QColor(230, 220, 30) };

// A screen recording's settings: no B-frames, a key frame every second,
// BT.709, fragments; a microphone and the computer's sound.
MovieSettings recordingSettings(QSize size = QSize(320, 240))
{
    MovieSettings settings;
    settings.video.size = size;
    settings.video.framesPerSecond = kFps;
    settings.video.timescale = 90000;
    settings.video.reordersFrames = false;
    settings.video.keyFrameInterval = 1.0;
    settings.video.colourMatrix = platform::ColourMatrix::Bt709;
    // This becomes audio track 0 and the entries of moreAudio follow from 1; the tests address the
    // tracks by these numbers and expect the reader to list them in the same order.
    settings.audio = AudioTrackSettings { kSampleRate, 1, 96000, QStringLiteral("Microphone") };
    settings.moreAudio = { AudioTrackSettings { kSampleRate, 2, 128000, QStringLiteral("Computer Audio") } };
    settings.fragmented = true;
    return settings;
}

// The phase comes from the absolute position firstFrame + i, so pieces made one after another join
// without a jump in the wave. The samples are interleaved and all channels carry the same value,
// with a peak of 0.4.
std::vector<float> tone(double frequency, int frames, int channels, int64_t firstFrame)
{
    std::vector<float> samples(size_t(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[size_t(i) * channels + c] = float(0.4 * std::sin(2 * M_PI * frequency * double(firstFrame + i) / kSampleRate));
    return samples;
}

// QImage wraps the frame's own memory here without copying it, so the fill lands in the frame. The
// stride has to be passed along because rows may be longer than width times four bytes.
void fill(VideoFrame &frame, const QColor &colour)
{
    QImage(frame.bits(), frame.size().width(), frame.size().height(), frame.stride(), QImage::Format_RGB32).fill(colour);
}

// Noise in the lower half, new in every frame, so that the pictures outweigh
// the sound in the file.
void addNoise(VideoFrame &frame, quint32 seed)
{
    // Starting at half the height keeps the upper half a plain colour. The colour checks read
    // pixels (10, 10) and (100, 100), and in a picture 240 high the noise begins at row 120, so
    // both stay clear of it.
    for (int y = frame.size().height() / 2; y < frame.size().height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(frame.bits() + y * frame.stride());
        // The seed runs on from pixel to pixel and row to row, wrapping as unsigned arithmetic
        // does. The top byte is forced to 0xff in the stored pixel only; the seed keeps its full
        // value for the next step.
        for (int x = 0; x < frame.size().width(); ++x)
            line[x] = (seed = seed * 1664525u + 1013904223u) | 0xff000000u;
    }
}

// Writes `seconds` of a recording: a colour a second, 880 Hz on the first
// audio track and 440 Hz on the second, fed as a recorder feeds them. Stops
// at the first error. Without `freshNoise` the noise stays as it is, so that
// the encoder finds pictures to predict from both sides (B-frames).
platform::Error writeRecording(MovieWriter &writer, QSize size, double seconds, PixelFormat format = PixelFormat::Xrgb32,
                               bool freshNoise = true)
{
    FramePool pool;
    const int frames = int(seconds * kFps);
    // 480 samples, a hundredth of a second. A whole second is exactly 100 pieces, so the
    // microphone's tone can begin at a piece's start, precisely at 1 s.
    const int audioPiece = kSampleRate / 100;
    // Counts samples per channel, not floats, and serves both tracks, which therefore advance
    // together.
    int64_t audioDone = 0;
    for (int i = 0; i < frames; ++i) {
        VideoFrame frame = pool.frame(format, size);
        // Integer division: pictures 0 to 29 get the first colour, 30 to 59 the second, and so on.
        fill(frame, kSeconds[(i / kFps) % kSeconds.size()]);
        addNoise(frame, freshNoise ? quint32(i) : 1u);
        frame.setTimes(MediaTime(i * 3000, 90000), MediaTime(3000, 90000));
        // The writer's error is handed on unchanged, because the quota tests compare its code with
        // kMovieDiskFull.
        if (platform::Error error = writer.addVideoFrame(frame))
            return error;
        // After picture i the sound is brought up to the end of that picture, overshooting by less
        // than one piece. Picture 0 needs 1600 samples and gets four pieces, 1920; picture 1 needs
        // 3200 and gets three more, 3360. The 64-bit cast comes before the multiplication so that
        // the product cannot overflow an int.
        for (; audioDone < int64_t(i + 1) * kSampleRate / kFps; audioDone += audioPiece) {
            const MediaTime at(audioDone, kSampleRate);
            // The first track's tone comes in at 1 s.
            const std::vector<float> microphone = audioDone >= kSampleRate ? tone(880, audioPiece, 1, audioDone) : std::vector<float>(audioPiece, 0.0f);
            // During the first second the microphone is given silence rather than nothing, so its
            // track has samples from time 0 on.
            if (platform::Error error = writer.addAudioSamplesAt(0, microphone, at))
                return error;
            if (platform::Error error = writer.addAudioSamplesAt(1, tone(440, audioPiece, 2, audioDone), at))
                return error;
        }
    }
    return {};
}

// Every frame of the movie decodes and shows a colour of its second.
void expectEveryFrameDecodes(const QString &path, int frames)
{
    // A failed ASSERT in this helper leaves the helper only; the calling test goes on, though it
    // is marked as failed.
    auto reader = MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
    const auto times = reader.value()->videoFrameTimes();
    ASSERT_TRUE(times);
    ASSERT_EQ(times->starts.size(), frames);
    for (const MediaTime &start : times->starts) {
        const auto frame = reader.value()->frameAt(start);
        ASSERT_TRUE(frame) << start.seconds() << " s: " << qPrintable(frame.error().localizedDescription());
        // Without this check a reader that answered with a neighbouring frame would pass
        // unnoticed, since neighbours within a second share their colour.
        EXPECT_EQ(frame->start(), start) << "not the frame of " << start.seconds() << " s itself";
        // The small addition keeps a time that comes out of the floating-point conversion just
        // under a whole second, such as 0.9999999, from being counted to the second before.
        const int second = int(start.seconds() + 1e-6);
        EXPECT_TRUE(near(frame->image().pixel(10, 10), kSeconds[second % kSeconds.size()])) << start.seconds() << " s";
    }
}

// How many frames the movie holds when cut off after each of its fragments:
// the file up to the end of each of its "mdat" boxes, read as it stands.
QList<qsizetype> framesAtFragmentEnds(const QString &path)
{
    QFile file(path);
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QList<qsizetype> frames;
    qsizetype at = 0;
    while (at + 8 <= bytes.size()) {
        // Each box opens with its size, four big-endian bytes that count the header too, followed
        // by a four-letter type. A size of 1 means that the real size stands in the eight bytes
        // after the type.
        quint64 size = qFromBigEndian<quint32>(bytes.constData() + at);
        if (size == 1 && at + 16 <= bytes.size())
            size = qFromBigEndian<quint64>(bytes.constData() + at + 8);
        // A size smaller than the header cannot be stepped over; with a size of 0 the loop would
        // stay at the same place for good.
        if (size < 8)
            break;
        const bool data = bytes.mid(at + 4, 4) == "mdat";
        // Moved past the box before the file is cut, so that bytes.left(at) holds the whole "mdat"
        // and everything in front of it.
        at += qsizetype(size);
        if (!data)
            continue;
        const QString part = pathInHome(QStringLiteral("part.mov"));
        QFile cut(part);
        EXPECT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(bytes.left(at));
        cut.close();
        auto reader = MediaEngine::shared().openMovie(part);
        // The failure to open is wrapped in a Result of the same type as the success, so both end
        // in one test below. Either failure appends -1, which keeps one entry per "mdat" and can
        // never equal a real frame count.
        const auto times = reader ? reader.value()->videoFrameTimes() : platform::Result<platform::VideoFrameTimes>(reader.error());
        frames.append(times ? times->starts.size() : -1);
    }
    return frames;
}

} // namespace

// In fragments or whole, with B-frames or without (as a camera's movie), the
// tracks keep in step.
class MovieWriterForRecordingsInFragments : public ::testing::TestWithParam<std::tuple<bool, bool>>
{
};

// Four runs: the first flag chooses fragments, the second B-frames.
INSTANTIATE_TEST_SUITE_P(FragmentedOrWhole, MovieWriterForRecordingsInFragments, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_P(MovieWriterForRecordingsInFragments, WritesTracksInOrderWithAKeyFrameEverySecondAndInStep)
{
    const auto [fragmented, reorders] = GetParam();
    const QString path = pathInHome(QStringLiteral("recording.mov"));
    MovieSettings settings = recordingSettings();
    settings.fragmented = fragmented;
    settings.video.reordersFrames = reorders;
    auto writer = MediaEngine::shared().createMovie(path, settings);
    ASSERT_TRUE(writer) << qPrintable(writer.error().localizedDescription());
    // With B-frames asked for, the noise is held still (freshNoise false). The later check on
    // storedInShownOrder needs the encoder to have really used B-frames, not merely to have been
    // allowed them.
    ASSERT_TRUE(writeRecording(*writer.value(), QSize(320, 240), 3.0, PixelFormat::Xrgb32, !reorders).isNull());
    ASSERT_TRUE(writer.value()->finish().isNull());

    auto reader = MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader);
    const platform::MovieInfo &info = reader.value()->info();
    EXPECT_EQ(info.videoCodecs, QStringList { QStringLiteral("H.264") });
    const QList<platform::MediaTrack> audio = info.audioTracks();
    ASSERT_EQ(audio.size(), 2);
    const struct
    {
        QString title;
        int channels;
    } expected[] = { { QStringLiteral("Microphone"), 1 }, { QStringLiteral("Computer Audio"), 2 } };
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(audio[i].title, expected[i].title);
        EXPECT_EQ(audio[i].codec, QStringLiteral("AAC"));
        EXPECT_EQ(audio[i].sampleRate, kSampleRate);
        EXPECT_EQ(audio[i].channelCount, expected[i].channels);
    }
    // The tolerance leaves room for the sound, which is coded in packets of its own length and
    // need not end together with the last picture.
    EXPECT_NEAR(info.duration.seconds(), 3.0, 0.1);

    const auto times = reader.value()->videoFrameTimes();
    ASSERT_TRUE(times);
    EXPECT_EQ(times->starts.size(), 3 * kFps);
    EXPECT_EQ(times->storedInShownOrder, !reorders) << "B-frames only when asked";
    EXPECT_EQ(times->starts.first(), MediaTime(0)) << "the pictures start with the sound";
    // Asked at the very start of a frame, the reader answers that frame.
    for (const int index : { 0, 1, 2, 29, 30, 31, 59, 89 }) {
        // Asked in thirtieths and compared in ticks of 1/90000: index 31 is asked as 31/30 s and
        // expected at 93000 ticks. The indices lie at the start, on both sides of the change at 1
        // s, at the end of the second second and on the last picture.
        const auto frame = reader.value()->frameAt(MediaTime(index, kFps));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->start(), MediaTime(index * 3000, 90000)) << index;
    }
    // Three seconds with a key frame at least once a second need at least three; the loop then
    // looks at the distance between neighbours, starting at the second one.
    ASSERT_GE(times->keyFrameStarts.size(), 3);
    for (qsizetype i = 1; i < times->keyFrameStarts.size(); ++i)
        EXPECT_LE(times->keyFrameStarts[i].seconds() - times->keyFrameStarts[i - 1].seconds(), 1.0 + 1e-6);
    for (int second = 0; second < 3; ++second) {
        // The middle of a second is 15 pictures away from either colour change, so this checks the
        // colour apart from the exact timing, which is examined elsewhere.
        const auto frame = reader.value()->frameAt(MediaTime::fromSeconds(second + 0.5));
        ASSERT_TRUE(frame);
        EXPECT_TRUE(near(frame->image().pixel(100, 100), kSeconds[second])) << second;
    }

    // The last two arguments are start and length. The microphone is read from 1 s on because
    // before that it holds silence, which has no loudest frequency to find.
    const auto microphone = reader.value()->audioSamples(0, MediaTime::fromSeconds(1.0), MediaTime::fromSeconds(2));
    const auto computer = reader.value()->audioSamples(1, MediaTime::fromSeconds(0.5), MediaTime::fromSeconds(2));
    ASSERT_TRUE(microphone && computer);
    EXPECT_EQ(microphone->size(), size_t(2 * kSampleRate));
    // Two seconds, two channels: the samples come interleaved, 192000 floats in all.
    EXPECT_EQ(computer->size(), size_t(2 * 2 * kSampleRate));
    EXPECT_NEAR(testsupport::loudestFrequency(*microphone, 1, 0, kSampleRate), 880, 5);
    EXPECT_NEAR(testsupport::loudestFrequency(*computer, 2, 1, kSampleRate), 440, 5);

    // The tone the second track starts at 1 s and the colour that comes at 1 s lie together.
    const auto change = std::find_if(times->starts.begin(), times->starts.end(), [](const MediaTime &t) { return t.seconds() > 0.999; });
    ASSERT_NE(change, times->starts.end());
    // The picture before starts at 29/30 s, about 0.967, so the search above cannot stop at it; a
    // change that came one picture late would be off by 0.033 and fail here.
    EXPECT_NEAR(change->seconds(), 1.0, 0.001);
    const auto around = reader.value()->audioSamples(0, MediaTime::fromSeconds(0.9), MediaTime::fromSeconds(0.2));
    ASSERT_TRUE(around);
    // The threshold lies well below the tone's peak of 0.4, which the wave passes by its second
    // sample, and above the faint traces that lossy coding may leave in the silence.
    const auto loud = std::find_if(around->begin(), around->end(), [](float sample) { return std::abs(sample) > 0.05f; });
    ASSERT_NE(loud, around->end());
    // The index turns into time directly because the track is mono: an onset at index 4800 gives
    // 0.9 + 4800 / 48000 = 1.0 s.
    EXPECT_NEAR(0.9 + double(loud - around->begin()) / kSampleRate, 1.0, 0.005) << "the microphone's tone from 1 s on";
}

TEST(MovieWriterForRecordings, SoundGivenWithItsTimeFillsGapsWithSilenceAndLeavesOutOverlaps)
{
    const QString path = pathInHome(QStringLiteral("placed.mov"));
    MovieSettings settings = recordingSettings(QSize(64, 48));
    settings.moreAudio.clear();
    auto writer = MediaEngine::shared().createMovie(path, settings);
    ASSERT_TRUE(writer);
    FramePool pool;
    for (int i = 0; i < 2 * kFps; ++i) {
        VideoFrame frame = pool.frame(PixelFormat::Rgb32, QSize(64, 48));
        fill(frame, Qt::black);
        frame.setTimes(MediaTime(i * 3000, 90000), MediaTime(3000, 90000));
        ASSERT_TRUE(writer.value()->addVideoFrame(frame).isNull());
    }
    // Sound from 0.5 s to 1 s; then a piece that starts 0.25 s too early, whose
    // first quarter second is left out; a jitter of 2 ms is taken as it is.
    ASSERT_TRUE(writer.value()->addAudioSamplesAt(0, tone(880, kSampleRate / 2, 1, 0), MediaTime::fromSeconds(0.5)).isNull());
    // This piece covers 0.75 s to 1.25 s, but the track is already filled up to 1 s. Its first
    // 12000 samples drop out and the remaining 12000 bring the track to 1.25 s.
    ASSERT_TRUE(writer.value()->addAudioSamplesAt(0, std::vector<float>(kSampleRate / 2, 0.0f), MediaTime::fromSeconds(0.75)).isNull());
    // The track ends at 1.25 s and this piece claims 1.252 s, a difference of 96 samples.
    ASSERT_TRUE(writer.value()->addAudioSamplesAt(0, tone(880, kSampleRate / 4, 1, 0), MediaTime::fromSeconds(1.252)).isNull());
    ASSERT_TRUE(writer.value()->finish().isNull());

    auto reader = MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader);
    const auto level = [&](double from, double length) {
        const auto samples = reader.value()->audioSamples(0, MediaTime::fromSeconds(from), MediaTime::fromSeconds(length));
        return samples ? testsupport::level(*samples, 1, 0) : -1.0;
    };
    EXPECT_LT(level(0.05, 0.4), 0.01) << "silence before the first sound";
    // The window reaches to 0.95 s, into the span the silent second piece also claimed from 0.75
    // s. A writer that let the later piece overwrite the earlier would lower the level here.
    EXPECT_GT(level(0.55, 0.4), 0.2) << "the first sound at its time";
    EXPECT_LT(level(1.05, 0.15), 0.01) << "what came of the second piece after the overlap";
    // The windows keep some distance from the joins, here 1.3 s to 1.45 s within a piece that runs
    // from 1.252 s to 1.502 s, so that coding smear at the edges does not count.
    EXPECT_GT(level(1.3, 0.15), 0.2) << "the third piece at its time";
}

// A write cut off at any byte (a killed process) leaves the fragments written
// whole, and the one under way hidden: here the writes stop at a quota, and
// the file is read as it was then, before anything finished it.
TEST(MovieWriterForRecordings, AFileCutOffAnywherePlaysUpToItsLastWholeFragment)
{
    const QString path = pathInHome(QStringLiteral("whole.mov"));
    auto writer = MediaEngine::shared().createMovie(path, recordingSettings());
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writeRecording(*writer.value(), QSize(320, 240), 6.0).isNull());
    ASSERT_TRUE(writer.value()->finish().isNull());
    const qint64 wholeSize = QFile(path).size();
    // Taken from an uninterrupted recording, before a quota is set. The cut recordings below use
    // the same settings and the same pictures and sound, which is what makes their frame counts
    // comparable with these.
    const QList<qsizetype> fragmentEnds = framesAtFragmentEnds(path);
    ASSERT_GE(fragmentEnds.size(), 6 * 2) << "a fragment at least every half second";

    testsupport::ScopedGlobals globals;
    qsizetype previousFrames = 0;
    for (const double part : { 0.15, 0.3, 0.45, 0.6, 0.7, 0.8 }) {
        SCOPED_TRACE(part);
        // A share of the whole file's size, so the cuts move along if the encoder's output grows
        // or shrinks. The shares rise, which the comparison with previousFrames relies on.
        globals.set(&MovieWriter::writeQuotaForTesting, &MovieWriter::setWriteQuotaForTesting, qint64(double(wholeSize) * part));
        const QString cut = pathInHome(QStringLiteral("cut.mov"));
        auto cutWriter = MediaEngine::shared().createMovie(cut, recordingSettings());
        ASSERT_TRUE(cutWriter);
        // The error has to come while pictures are still being fed, as finish() is not called in
        // this loop.
        ASSERT_EQ(writeRecording(*cutWriter.value(), QSize(320, 240), 6.0).code(), platform::kMovieDiskFull);
        const QString left = pathInHome(QStringLiteral("left.mov"));
        // QFile::copy does not overwrite an existing file but returns false, so the copy left by
        // the previous round has to go first.
        QFile::remove(left);
        ASSERT_TRUE(QFile::copy(cut, left));
        // Destroyed only after the copy was taken; whatever the writer does to its file on the way
        // out cannot reach the copy that is examined.
        cutWriter.value().reset();

        auto reader = MediaEngine::shared().openMovie(left);
        ASSERT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
        const auto times = reader.value()->videoFrameTimes();
        ASSERT_TRUE(times);
        // A count between two fragment ends would mean that part of an unfinished fragment was
        // shown or part of a whole one lost.
        EXPECT_TRUE(fragmentEnds.contains(times->starts.size())) << times->starts.size() << " frames";
        EXPECT_GE(times->starts.size(), previousFrames);
        previousFrames = times->starts.size();
        expectEveryFrameDecodes(left, int(times->starts.size()));
    }
    EXPECT_GE(previousFrames, 2 * kFps);
}

// The header and the first fragment are on disk once the pictures of the
// first second have been written: a recording cut off then keeps its first
// half second.
TEST(MovieWriterForRecordings, TheFirstHalfSecondIsOnDiskWithinTheFirstSecond)
{
    const QString path = pathInHome(QStringLiteral("early.mov"));
    MovieSettings settings = recordingSettings();
    // As a recording writes them.
    settings.video.preset = QStringLiteral("ultrafast");
    // Threads that encode several pictures side by side hold pictures back until they are done; a
    // single one lets the first fragment fill sooner.
    settings.video.encoderThreads = 1;
    auto writer = MediaEngine::shared().createMovie(path, settings);
    ASSERT_TRUE(writer);
    ASSERT_TRUE(writeRecording(*writer.value(), QSize(320, 240), 1.0).isNull());
    const QString left = pathInHome(QStringLiteral("left.mov"));
    // Copied without finish() and before the writer is released, so the copy holds just what had
    // reached the file by then.
    ASSERT_TRUE(QFile::copy(path, left));
    writer.value().reset();

    auto reader = MediaEngine::shared().openMovie(left);
    ASSERT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
    const auto times = reader.value()->videoFrameTimes();
    ASSERT_TRUE(times);
    EXPECT_GE(times->starts.size(), kFps / 2);
    expectEveryFrameDecodes(left, int(times->starts.size()));
    // Both tracks must be known from the start of the file, even though the microphone has
    // received nothing but silence so far.
    EXPECT_EQ(reader.value()->info().audioTracks().size(), 2);
}

// Pictures that come closer together than the track's rate (a burst after a
// stall) keep their own times across the joins of the fragments: each
// packet's decoding time comes after the one before, as its showing time does.
TEST(MovieWriterForRecordings, PicturesComingFasterThanTheRateKeepTheirTimesAcrossFragments)
{
    const QString path = pathInHome(QStringLiteral("burst.mov"));
    MovieSettings settings = recordingSettings();
    settings.audio.reset();
    settings.moreAudio.clear();
    auto writer = MediaEngine::shared().createMovie(path, settings);
    ASSERT_TRUE(writer);
    FramePool pool;
    // Twice the rate for three seconds, then at the rate.
    QList<qint64> given;
    // 1500 ticks apart up to 3 s gives 180 pictures, then 3000 ticks apart gives 30, 210 in all.
    for (qint64 time = 0; time < 4 * 90000; time += time < 3 * 90000 ? 1500 : 3000) {
        VideoFrame frame = pool.frame(PixelFormat::Xrgb32, QSize(320, 240));
        fill(frame, kSeconds[size_t(time / 90000) % kSeconds.size()]);
        addNoise(frame, quint32(time));
        // The duration stays at the track's rate, so in the burst a picture claims to last until
        // 3000 ticks after its start while the next one starts after 1500. The start times have to
        // win.
        frame.setTimes(MediaTime(time, 90000), MediaTime(3000, 90000));
        ASSERT_TRUE(writer.value()->addVideoFrame(frame).isNull());
        given.append(time);
    }
    ASSERT_TRUE(writer.value()->finish().isNull());

    QString error;
    const QList<testsupport::PacketTime> packets = testsupport::videoPacketTimes(path, &error);
    ASSERT_EQ(packets.size(), given.size()) << qPrintable(error);
    EXPECT_EQ(testsupport::firstUnorderedDecodingTime(packets), QString());
    auto reader = MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader);
    const auto times = reader.value()->videoFrameTimes();
    ASSERT_TRUE(times);
    ASSERT_EQ(times->starts.size(), given.size());
    // Compared in exact ticks, without tolerance: a writer that spread the burst out to the
    // track's rate would already differ at the second picture, 3000 instead of 1500.
    for (qsizetype i = 0; i < given.size(); ++i)
        ASSERT_EQ(times->starts[i], MediaTime(given[i], 90000)) << "frame " << i;
}

TEST(MovieWriterForRecordings, AFullDiskEndsTheMovieAtItsLastWholeFragment)
{
    testsupport::ScopedGlobals globals;
    globals.set(&MovieWriter::writeQuotaForTesting, &MovieWriter::setWriteQuotaForTesting, qint64(1'000'000));
    const QString path = pathInHome(QStringLiteral("full.mov"));
    auto writer = MediaEngine::shared().createMovie(path, recordingSettings());
    ASSERT_TRUE(writer);
    // Twenty seconds are asked for so that the quota is met on the way; writeRecording returns at
    // the first error and the remaining pictures are not made.
    const platform::Error error = writeRecording(*writer.value(), QSize(320, 240), 20.0);
    ASSERT_EQ(error.code(), platform::kMovieDiskFull) << qPrintable(error.localizedDescription());
    const qint64 size = QFile(path).size();
    EXPECT_LE(size, 1'000'000);
    // One more picture is offered after the failure. Its own result does not matter; the file must
    // not grow, and finish() must still report the full disk instead of success.
    FramePool pool;
    VideoFrame late = pool.frame(PixelFormat::Rgb32, QSize(320, 240));
    fill(late, Qt::white);
    late.setTimes(MediaTime::fromSeconds(100), MediaTime(3000, 90000));
    writer.value()->addVideoFrame(late).ignore("the file's size tells");
    EXPECT_EQ(writer.value()->finish().code(), platform::kMovieDiskFull);
    EXPECT_LE(QFile(path).size(), size) << "nothing more is written";

    auto reader = MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader) << qPrintable(reader.error().localizedDescription());
    const auto times = reader.value()->videoFrameTimes();
    ASSERT_TRUE(times);
    EXPECT_GE(times->starts.size(), kFps);
    expectEveryFrameDecodes(path, int(times->starts.size()));
}

TEST(MovieWriterForRecordings, TracksAreFedFromThreadsOfTheirOwn)
{
    const QString path = pathInHome(QStringLiteral("threads.mov"));
    auto writer = MediaEngine::shared().createMovie(path, recordingSettings(QSize(160, 120)));
    ASSERT_TRUE(writer);
    MovieWriter &movie = *writer.value();
    // Pictures and both sound tracks go to the same writer at once, with no lock or agreed order
    // on this side. The threads hold references to locals of the test, so they must be joined
    // before it ends.
    std::thread video([&] {
        FramePool pool;
        for (int i = 0; i < 2 * kFps; ++i) {
            VideoFrame frame = pool.frame(PixelFormat::Rgb32, QSize(160, 120));
            // No modulo is needed: 60 pictures reach indices 0 and 1 only.
            fill(frame, kSeconds[i / kFps]);
            frame.setTimes(MediaTime(i * 3000, 90000), MediaTime(3000, 90000));
            movie.addVideoFrame(frame).ignore("checked by reading the movie back");
        }
    });
    const auto sound = [&](int track, int channels, double frequency) {
        for (int64_t done = 0; done < 2 * kSampleRate; done += 480)
            movie.addAudioSamplesAt(track, tone(frequency, 480, channels, done), MediaTime(done, kSampleRate)).ignore("checked by reading back");
    };
    std::thread microphone(sound, 0, 1, 880.0);
    std::thread computer(sound, 1, 2, 440.0);
    // All three threads are joined before finish(), so no track is still being fed when the movie
    // is closed.
    video.join();
    microphone.join();
    computer.join();
    ASSERT_TRUE(movie.finish().isNull());
    auto reader = MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader.value()->videoFrameTimes()->starts.size(), 2 * kFps);
    // The default MediaTime as length reads through to the end of the track, which the length
    // check below counts on.
    const auto computerSound = reader.value()->audioSamples(1, MediaTime(0), MediaTime());
    ASSERT_TRUE(computerSound);
    // Halved because the samples of two channels are interleaved.
    EXPECT_NEAR(double(computerSound->size()) / 2 / kSampleRate, 2.0, 0.05);
    EXPECT_NEAR(testsupport::loudestFrequency(*computerSound, 2, 0, kSampleRate), 440, 5);
}

TEST(MovieWriterForRecordings, ScalesFramesWritesJpegAndFallsBackFromAMissingGraphicsEncoder)
{
    struct Case
    {
        const char *what;
        platform::VideoCodec codec;
        bool hardware;
        QString codecName;
    } cases[] = {
        { "H.264 asked of the graphics hardware", platform::VideoCodec::H264, true, QStringLiteral("H.264") },
        { "Motion JPEG", platform::VideoCodec::Jpeg, false, QStringLiteral("jpeg") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so a message logged in one cannot satisfy the check in
        // another.
        testsupport::LogCapture log;
        MovieSettings settings = recordingSettings(QSize(160, 120));
        settings.video.codec = c.codec;
        settings.video.prefersHardwareEncoder = c.hardware;
        settings.video.scalesFrames = true;
        const QString path = pathInHome(QStringLiteral("scaled.mov"));
        auto writer = MediaEngine::shared().createMovie(path, settings);
        ASSERT_TRUE(writer) << qPrintable(writer.error().localizedDescription());
        // The frames are 321 by 241, odd in both directions and not an exact multiple of the 160
        // by 120 track, so they must really be scaled to fit.
        ASSERT_TRUE(writeRecording(*writer.value(), QSize(321, 241), 1.0).isNull());
        ASSERT_TRUE(writer.value()->finish().isNull());
        auto probe = platform::MovieProbe::open(path);
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->pixelSize(), QSize(160, 120));
        EXPECT_EQ(probe->videoCodecs(), QStringList { c.codecName });
        // The fallback must be silent to the caller but not to the log: createMovie succeeds and
        // the codec is still H.264, so the message is what tells the two encoders apart. The
        // expectation holds on a machine without a VA-API device.
        if (c.hardware) {
            EXPECT_TRUE(log.contains(QStringLiteral("H.264 goes through libx264, not the graphics hardware")))
                << "this machine has no VA-API device";
        }
    }
}
