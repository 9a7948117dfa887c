/*
 * Writes movies through the FFmpeg engine or the clip helper, reads them back and compares
 * pictures, sound and times with what went in. A writer takes frames and samples and is closed by
 * finish(); a reader then gives single frames by time, or sequences that run forward from a time.
 * Solid colours stand for moments in the movie, so one pixel tells which second was decoded.
 * Further tests cover refused input, damaged files, the reuse of frame buffers and the choice of
 * the shared engine. An Error converts to true when something failed, so EXPECT_FALSE around a
 * call means it succeeded.
 */
#include "platform/av/MediaEngine.h"
#include "platform/av/FfmpegMediaEngine.h"
#include "platform/av/MovieProbe.h"
#include "platform/av/NullMediaEngine.h"
#include "platform/av/Rgb32ToYuv420.h"
#include "platform/av/Yuv420Frame.h"

#include "ColourNear.h"

#include "testsupport/MovieClip.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/TemporaryHome.h"

#include <QColor>
#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <vector>

using platform::FramePool;
using platform::MediaEngine;
using platform::MediaTime;
using platform::MovieReader;
using platform::MovieSettings;
using platform::MovieWriter;
using platform::PixelFormat;
using platform::VideoFrame;
using testsupport::pathInHome;

namespace {

// The colours pass through a lossy codec with reduced chroma, so they are compared with near() and
// not for equality.
const QColor kRed(210, 40, 40);
const QColor kBlue(40, 60, 210);

// Gives an empty string when the error carries no reason, which the tests below treat as a
// failure.
QString reasonOf(const platform::Error &error)
{
    return error.userInfo().value(platform::kLocalizedFailureReasonKey).toString();
}

// One pixel is enough, as the pictures read through this are of a single colour.
QRgb centreOf(const VideoFrame &frame)
{
    return frame.image().pixel(frame.size().width() / 2, frame.size().height() / 2);
}

// Throws instead of asserting, because ASSERT cannot leave a function that returns a value;
// GoogleTest reports the exception as a failure of the test. The engine is a temporary that is
// gone on return, so the reader has to work without it.
std::unique_ptr<MovieReader> opened(const QString &path)
{
    auto reader = platform::FfmpegMediaEngine().openMovie(path, MediaEngine::kDefaultTimeBudget);
    if (!reader)
        throw std::runtime_error(reader.error().localizedDescription().toStdString());
    return std::move(reader).value();
}

// Throws on failure as opened() does. With the default empty bounds the frame comes at the movie's
// own size.
VideoFrame frameAt(MovieReader &reader, double seconds, QSize bounds = {})
{
    auto frame = reader.frameAt(MediaTime::fromSeconds(seconds), bounds);
    if (!frame)
        throw std::runtime_error(frame.error().localizedDescription().toStdString());
    return *frame;
}

// A movie written by the engine: 64 × 48 pixels, 10 frames per second, two
// seconds of video (red, then blue) and `audioSeconds` of a stereo tone.
constexpr int kRate = 10;
const QSize kSize(64, 48);

MovieSettings settingsWithAudio()
{
    MovieSettings settings;
    settings.video.size = kSize;
    settings.video.framesPerSecond = kRate;
    // The default settings decide the channels and the sample rate. writtenMovie() reads both from
    // here, so the tone it makes fits the track.
    settings.audio = platform::AudioTrackSettings {};
    return settings;
}

// Fills 20 frames, red for the first ten and blue for the rest, and stops at the first error. An
// empty Error at the end means every frame was taken.
platform::Error writeColours(MovieWriter &writer, FramePool &pool)
{
    for (int index = 0; index < 2 * kRate; ++index) {
        VideoFrame frame = pool.frame(PixelFormat::Rgb32, kSize);
        // The image paints straight into the frame's buffer without a copy. It needs the frame's
        // stride, since rows may be longer than 64 pixels of four bytes.
        QImage canvas(frame.bits(), kSize.width(), kSize.height(), frame.stride(), QImage::Format_RGB32);
        canvas.fill(index < kRate ? kRed : kBlue);
        frame.setTimes(MediaTime(index, kRate), MediaTime(1, kRate));
        if (platform::Error error = writer.addVideoFrame(frame))
            return error;
    }
    return {};
}

std::vector<float> tone(double seconds, int channels, int sampleRate)
{
    // The cast cuts to whole moments before multiplying by the channels, so the samples always end
    // on a complete set of channels.
    std::vector<float> samples(size_t(seconds * sampleRate) * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.2f * float(std::sin(2 * M_PI * 440.0 * double(i / channels) / sampleRate));
    return samples;
}

// Writes with an FfmpegMediaEngine of its own and not the shared engine, so it also works while
// another engine is shared. Failures are recorded with EXPECT, and the path is returned in any
// case.
QString writtenMovie(const QString &name, double audioSeconds)
{
    const QString path = pathInHome(name);
    const MovieSettings settings = settingsWithAudio();
    auto writer = platform::FfmpegMediaEngine().createMovie(path, settings);
    EXPECT_TRUE(writer.ok()) << qPrintable(writer.error().localizedDescription());
    if (!writer)
        return path;
    FramePool pool;
    // The first star opens the result, the second the pointer to the writer within it.
    EXPECT_FALSE(writeColours(**writer, pool));
    // In uneven pieces, as a sound server hands them out.
    const std::vector<float> samples = tone(audioSeconds, settings.audio->channels, settings.audio->sampleRate);
    // Each piece is 1500 moments of two channels. That is no multiple of the 1024 samples in an
    // AAC block, so the writer has to carry a remainder from call to call. The last piece is cut
    // to what is left.
    for (size_t at = 0; at < samples.size(); at += 2 * 1500) {
        const size_t count = std::min<size_t>(2 * 1500, samples.size() - at);
        EXPECT_FALSE((*writer)->addAudioSamples(std::span(samples).subspan(at, count)));
    }
    // The movie is complete only after finish(), so this comes before anything reads the path.
    const platform::Error finished = (*writer)->finish();
    EXPECT_FALSE(finished) << qPrintable(finished.localizedDescription());
    return path;
}

} // namespace

TEST(MediaEngine, WritesVideoAndAudioThatReadBack)
{
    const auto reader = opened(writtenMovie(QStringLiteral("colours.mp4"), 2.5));
    const platform::MovieInfo &info = reader->info();
    EXPECT_EQ(info.videoCodecs, QStringList { QStringLiteral("H.264") });
    EXPECT_EQ(info.audioCodecs, QStringList { QStringLiteral("AAC") });
    EXPECT_EQ(info.pixelSize, kSize);
    EXPECT_DOUBLE_EQ(info.frameRate, kRate);
    // The sound lasts longer than the pictures, and the movie as long as it.
    EXPECT_NEAR(info.duration.seconds(), 2.5, 0.05);

    const VideoFrame red = frameAt(*reader, 0.5);
    EXPECT_EQ(red.size(), kSize);
    EXPECT_TRUE(near(centreOf(red), kRed));
    // 1.95 s falls in the last picture, shown from 1.9 to 2.0 s. Sound goes on after it to 2.5 s.
    EXPECT_TRUE(near(centreOf(frameAt(*reader, 1.95)), kBlue));
}

namespace {

// The types of the boxes at the top of an MP4 or QuickTime file, in order.
QStringList topLevelBoxes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList boxes;
    // Steps from box to box by their sizes, without looking inside them. A header is at least 8
    // bytes, so the loop ends when fewer remain.
    for (qint64 at = 0; at + 8 <= file.size();) {
        file.seek(at);
        const QByteArray header = file.read(16);
        quint64 size = qFromBigEndian<quint32>(header.constData());
        // A size of 1 means that the real one follows the type as 64 bits, and 0 that the box runs
        // to the end of the file. The 16 bytes read above cover the long form; near the end of the
        // file fewer may come, hence the check of the length.
        if (size == 1 && header.size() == 16)
            size = qFromBigEndian<quint64>(header.constData() + 8);
        else if (size == 0)
            size = quint64(file.size() - at);
        boxes.append(QString::fromLatin1(header.mid(4, 4)));
        // A box smaller than its own header is malformed. Going on would advance by too little, or
        // with a size of zero not at all.
        if (size < 8)
            break;
        at += qint64(size);
    }
    return boxes;
}

} // namespace

// A movie written in one piece has its index in front of its pictures and
// sound, and still plays from its start to its end.
TEST(MediaEngine, AnMp4OrQuickTimeMovieHasItsIndexInFront)
{
    for (const char *name : { "front.mp4", "front.mov" }) {
        SCOPED_TRACE(name);
        const QString path = writtenMovie(QString::fromLatin1(name), 2.0);
        const QStringList boxes = topLevelBoxes(path);
        // Both have to be present before their order is compared: indexOf() gives -1 for a missing
        // box, and a missing index would then pass as being in front.
        ASSERT_TRUE(boxes.contains(QStringLiteral("moov")) && boxes.contains(QStringLiteral("mdat"))) << qPrintable(boxes.join(u' '));
        EXPECT_LT(boxes.indexOf(QStringLiteral("moov")), boxes.indexOf(QStringLiteral("mdat"))) << qPrintable(boxes.join(u' '));
        const auto reader = opened(path);
        EXPECT_NEAR(reader->info().duration.seconds(), 2.0, 0.05);
        EXPECT_TRUE(near(centreOf(frameAt(*reader, 0.05)), kRed));
        EXPECT_TRUE(near(centreOf(frameAt(*reader, 1.95)), kBlue));
    }
}

TEST(MediaEngine, WritingRefusesWhatItCannotWriteWithAReason)
{
    const MovieSettings good = settingsWithAudio();
    // Each variation changes a single setting of one that works, so the refusal can have no other
    // ground. 4:2:0 halves both sides of the picture, which 63 pixels do not allow, and 12345 is
    // not a sample rate of AAC.
    MovieSettings odd = good;
    odd.video.size = QSize(63, 48);
    MovieSettings noAudio = good;
    noAudio.audio.reset();
    MovieSettings strangeRate = good;
    strangeRate.audio->sampleRate = 12345;

    struct Case
    {
        const char *name;
        MovieSettings settings;
        platform::MovieErrorCode code;
    };
    // The last row fails for its folder and not for its settings, and so gets another code than
    // the three before it.
    const Case cases[] = {
        { "movie.mp4", odd, platform::kMovieBadInput },
        { "movie.mp4", strangeRate, platform::kMovieBadInput },
        { "movie.avi", good, platform::kMovieBadInput },
        { "no/such/folder/movie.mp4", good, platform::kMovieNotWritable },
    };
    for (const Case &c : cases) {
        const auto writer = platform::FfmpegMediaEngine().createMovie(pathInHome(QString::fromUtf8(c.name)), c.settings);
        ASSERT_FALSE(writer.ok()) << c.name;
        EXPECT_EQ(writer.error().domain(), platform::kMovieErrorDomain);
        EXPECT_EQ(writer.error().code(), c.code) << qPrintable(reasonOf(writer.error()));
        EXPECT_FALSE(reasonOf(writer.error()).isEmpty()) << c.name;
    }
    const auto url = platform::FfmpegMediaEngine().createMovie(QStringLiteral("http://example.com/movie.mp4"), good);
    ASSERT_FALSE(url.ok());
    EXPECT_EQ(url.error().code(), platform::kMovieNotAFile);

    // Frames and sound that do not fit the movie.
    auto writer = platform::FfmpegMediaEngine().createMovie(pathInHome(QStringLiteral("silent.mp4")), noAudio);
    ASSERT_TRUE(writer.ok()) << qPrintable(writer.error().localizedDescription());
    FramePool pool;
    // A refused frame must not spoil the writer: the next one, of the right size, is accepted.
    VideoFrame small = pool.frame(PixelFormat::Rgb32, QSize(32, 24));
    EXPECT_EQ((*writer)->addVideoFrame(small).code(), platform::kMovieBadInput);
    VideoFrame frame = pool.frame(PixelFormat::Rgb32, kSize);
    // The first frame written starts at 0.5 s, so a movie need not be fed from zero. The one at
    // 0.4 s then comes too late, because times may not go back.
    frame.setTimes(MediaTime(5, kRate), MediaTime(1, kRate));
    EXPECT_FALSE((*writer)->addVideoFrame(frame));
    frame.setTimes(MediaTime(4, kRate), MediaTime(1, kRate));
    EXPECT_EQ((*writer)->addVideoFrame(frame).code(), platform::kMovieBadInput) << "a frame before the one written";
    const float samples[2] = {};
    // This movie was made without an audio track, so even two silent samples are refused.
    EXPECT_EQ((*writer)->addAudioSamples(samples).code(), platform::kMovieBadInput);
    // Finishing succeeds in spite of the three refusals before it. It works once: a second call is
    // an error.
    EXPECT_FALSE((*writer)->finish());
    EXPECT_EQ((*writer)->finish().code(), platform::kMovieBadInput);
}

namespace {

// A picture of one colour in 4:2:0 samples of the matrix, video range.
platform::Yuv420Frame solid420(QSize size, const QColor &colour, platform::Yuv420Frame::Matrix matrix)
{
    // `false` selects the video range in both calls. The frame and the converter have to agree on
    // matrix and range, since the planes hold bare samples and the frame's description is what
    // tells how to read them.
    platform::Yuv420Frame frame = platform::Yuv420Frame::allocate(size, matrix, false);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    platform::Rgb32ToYuv420(matrix, false).convert(picture.constBits(), picture.bytesPerLine(), size, frame.planes());
    return frame;
}

} // namespace

// Pictures already in 4:2:0 go in as they are, or scaled on a track that
// scales frames; other sizes and other colours are refused.
TEST(MediaEngine, PicturesIn420AreWrittenAsTheyComeOrScaledInTheTracksColoursOnly)
{
    testsupport::TemporaryHome home;
    using Matrix = platform::Yuv420Frame::Matrix;
    struct Case
    {
        const char *name;
        bool scales;
        QSize size;
        Matrix matrix; // the track's 48 lines are BT.601
        qint64 code;   // 0: written
    };
    // The rows work in pairs. The second and third differ only in whether the track scales frames,
    // the first and fourth only in the matrix, so each pair isolates one rule.
    const Case cases[] = {
        { "at the track's size", false, kSize, Matrix::Bt601, 0 },
        { "scaled to it", true, kSize * 2, Matrix::Bt601, 0 },
        { "of another size", false, kSize * 2, Matrix::Bt601, platform::kMovieBadInput },
        { "in another matrix", false, kSize, Matrix::Bt709, platform::kMovieBadInput },
    };
    for (const Case &c : cases) {
        MovieSettings settings = settingsWithAudio();
        settings.audio.reset();
        settings.video.scalesFrames = c.scales;
        const QString path = pathInHome(QStringLiteral("%1.mp4").arg(QString::fromUtf8(c.name)));
        auto writer = platform::FfmpegMediaEngine().createMovie(path, settings);
        ASSERT_TRUE(writer.ok()) << qPrintable(writer.error().localizedDescription());
        qint64 code = 0;
        // Stops at the first refusal, so `code` holds its error; it stays 0 when all ten frames
        // were taken.
        for (int index = 0; index < kRate && !code; ++index) {
            platform::Yuv420Frame frame = solid420(c.size, kRed, c.matrix);
            frame.setTimes(MediaTime(index, kRate), MediaTime(1, kRate));
            code = (*writer)->addVideoFrame(frame).code();
        }
        EXPECT_EQ(code, c.code) << c.name;
        // A refused row has no movie to read back.
        if (code)
            continue;
        ASSERT_FALSE((*writer)->finish()) << c.name;
        const auto reader = opened(path);
        // In the scaled row the frames came in at 128 × 96, yet the movie keeps the track's 64 ×
        // 48.
        EXPECT_EQ(reader->info().pixelSize, kSize) << c.name;
        EXPECT_TRUE(near(centreOf(frameAt(*reader, 0.5)), kRed)) << c.name;
    }
}

// Clips of solid colours, one a second, made by FFmpeg's own encoder and muxer.
TEST(MediaEngine, DecodesTheFrameShownAtATimeAtFullSize)
{
    testsupport::MovieClip clip;
    clip.size = QSize(96, 64);
    clip.framesPerSecond = kRate;
    clip.frameCount = 3 * kRate;
    // With B-frames the pictures are stored in another order than they are shown, so the reader
    // has to sort them before it can tell which one is on screen at a time.
    clip.preset = QStringLiteral("veryfast"); // with B-frames
    clip.paint = testsupport::colourPerSecond({ kRed, QColor(30, 180, 40), kBlue }, kRate);
    const QString path = pathInHome(QStringLiteral("seconds.mkv"));
    ASSERT_EQ(testsupport::writeMovieClip(path, clip), QString());
    const auto reader = opened(path);

    // Between two frames, the earlier one; past the end, the last one.
    struct Case
    {
        double seconds;
        double start;
        QColor colour;
    };
    // Frames start every tenth of a second. 0.95 s lies between those at 0.9 and 1.0 and gives the
    // earlier, and 60 s gives the last of the 30, which starts at 2.9.
    for (const Case &c : { Case { 0.0, 0.0, kRed }, Case { 0.95, 0.9, kRed }, Case { 1.05, 1.0, QColor(30, 180, 40) },
                           Case { 2.25, 2.2, kBlue }, Case { 60.0, 2.9, kBlue } }) {
        const VideoFrame frame = frameAt(*reader, c.seconds);
        EXPECT_EQ(frame.size(), clip.size) << c.seconds;
        EXPECT_EQ(frame.pixelFormat(), PixelFormat::Rgb32);
        // A row takes at least 4 bytes for each of 96 pixels, 384 in all. More is allowed, so code
        // that walks the rows has to use the stride.
        EXPECT_GE(frame.stride(), 4 * clip.size.width());
        EXPECT_NEAR(frame.start().seconds(), c.start, 1e-6) << c.seconds;
        EXPECT_NEAR(frame.duration().seconds(), 0.1, 1e-6) << c.seconds;
        EXPECT_TRUE(near(centreOf(frame), c.colour)) << c.seconds;
    }
    // The width decides here: 96 to 48 halves the picture, and 64 lines become 32.
    EXPECT_EQ(frameAt(*reader, 1.0, QSize(48, 48)).size(), QSize(48, 32)) << "fitted into bounds, aspect kept";
}

TEST(MediaEngine, FramesAreTurnedAsTheTrackAsks)
{
    // The left half red, the right half blue: a clockwise quarter turn puts the red on top.
    testsupport::MovieClip clip;
    clip.size = QSize(64, 32);
    clip.frameCount = 2;
    clip.paint = [](QImage &picture, int) {
        QPainter painter(&picture);
        painter.fillRect(0, 0, 32, 32, kRed);
        painter.fillRect(32, 0, 32, 32, kBlue);
    };
    struct Case
    {
        int rotation;
        QSize size;
        QPoint red, blue;
    };
    // Quarter turns swap width and height; the half turn keeps them. The points lie well inside
    // each half, away from the border, where the reduced chroma blends both colours. At 270 the
    // red ends up at the bottom, so its point is (16, 56).
    for (const Case &c : { Case { 90, QSize(32, 64), QPoint(16, 8), QPoint(16, 56) },
                           Case { 180, QSize(64, 32), QPoint(56, 16), QPoint(8, 16) },
                           Case { 270, QSize(32, 64), QPoint(16, 56), QPoint(16, 8) } }) {
        clip.rotation = c.rotation;
        const QString path = pathInHome(QStringLiteral("turned%1.mp4").arg(c.rotation));
        ASSERT_EQ(testsupport::writeMovieClip(path, clip), QString());
        // The reader is a temporary and is gone after this statement, while the frame is used on
        // the lines below. A frame therefore has to keep its pixels without its reader.
        const VideoFrame frame = frameAt(*opened(path), 0);
        ASSERT_EQ(frame.size(), c.size) << c.rotation;
        EXPECT_TRUE(near(frame.image().pixel(c.red), kRed)) << c.rotation;
        EXPECT_TRUE(near(frame.image().pixel(c.blue), kBlue)) << c.rotation;
    }
}

TEST(MediaEngine, FrameBuffersAreReused)
{
    const auto reader = opened(writtenMovie(QStringLiteral("colours.mov"), 2));
    const uchar *first = nullptr;
    {
        // The block ends the frame's life, which gives its buffer back. Only the address is kept
        // for comparison, and it is not read through.
        const VideoFrame frame = frameAt(*reader, 0.3);
        first = frame.constBits();
    }
    // Given back, its buffer serves the next frame; held, it does not.
    const VideoFrame held = frameAt(*reader, 0.5);
    EXPECT_EQ(held.constBits(), first);
    const VideoFrame next = frameAt(*reader, 1.5);
    EXPECT_NE(next.constBits(), first);
    EXPECT_TRUE(near(centreOf(held), kRed)) << "a held frame keeps its pixels";

    // A picture of a frame keeps the buffer when the frame goes.
    QImage picture;
    {
        // The frame is a temporary, so from here on the image alone holds the buffer.
        picture = frameAt(*reader, 1.0).image();
    }
    EXPECT_TRUE(near(picture.pixel(32, 24), kBlue));
    // Had the buffer gone back to the pool with its frame, this request could get the same address
    // and paint over the picture.
    EXPECT_NE(frameAt(*reader, 0.0).constBits(), picture.constBits());

    // Frames outlive their pool.
    VideoFrame orphan;
    {
        // The pool is destroyed while its frame is still out.
        FramePool pool(1);
        orphan = pool.frame(PixelFormat::Argb32, QSize(8, 8));
    }
    ASSERT_FALSE(orphan.isNull());
    // Writes to the buffer after the pool is gone, so the memory has to belong to the frame by
    // then.
    orphan.bits()[0] = 1;
}

TEST(MediaEngine, ADamagedMovieGivesAnError)
{
    const QString path = writtenMovie(QStringLiteral("whole.mp4"), 1);
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // An empty file, one cut within its first bytes, half a movie and one that lacks its last 200
    // bytes. The index is in front, so a file cut late may still open; the test therefore accepts
    // both outcomes.
    for (const qsizetype kept : { qsizetype(0), qsizetype(40), bytes.size() / 2, bytes.size() - 200 }) {
        const QString cut = pathInHome(QStringLiteral("cut%1.mp4").arg(kept));
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(kept));
        file.close();
        auto reader = platform::FfmpegMediaEngine().openMovie(cut, MediaEngine::kDefaultTimeBudget);
        if (!reader) {
            EXPECT_EQ(reader.error().domain(), platform::kMovieErrorDomain) << kept;
            continue;
        }
        // What opens shows a frame or says why it cannot.
        const auto frame = (*reader)->frameAt(MediaTime(1, 2));
        // Either a frame with pixels or an error of the movie domain will do. A null frame
        // reported as success would not.
        EXPECT_TRUE(frame.ok() ? !frame->isNull() : frame.error().domain() == platform::kMovieErrorDomain) << kept;
    }
}

TEST(MediaEngine, TheNullEngineAnswersWithItsReason)
{
    testsupport::ScopedGlobals globals;
    // The variable is set before the shared engine is cleared, so that the next call of shared()
    // chooses by the new value.
    globals.setEnvironment("PIXMOSA_BACKEND_MEDIA", "null");
    MediaEngine::setShared(nullptr);
    // Clears the engine on every way out, including a failed ASSERT. It is declared after
    // `globals` and so destroyed before it, which leaves no engine chosen under the changed
    // environment for later tests.
    struct Reset
    {
        ~Reset() { MediaEngine::setShared(nullptr); }
    } reset;

    MediaEngine &engine = MediaEngine::shared();
    // The cast on the next lines is unchecked and relies on this assertion.
    ASSERT_NE(dynamic_cast<platform::NullMediaEngine *>(&engine), nullptr) << qPrintable(engine.name());
    const QString reason = static_cast<platform::NullMediaEngine &>(engine).reason();
    EXPECT_FALSE(reason.isEmpty());

    // The movie exists and is sound, so the errors below come from the engine and not from the
    // file.
    const QString path = writtenMovie(QStringLiteral("movie.mp4"), 1);
    const platform::Error errors[] = {
        engine.openMovie(path).error(),
        engine.createMovie(pathInHome(QStringLiteral("new.mp4")), settingsWithAudio()).error(),
        platform::MovieProbe::open(path).error(),
    };
    for (const platform::Error &error : errors) {
        EXPECT_EQ(error.domain(), platform::kMovieErrorDomain);
        EXPECT_EQ(error.code(), platform::kMovieMediaUnavailable);
        EXPECT_EQ(reasonOf(error), reason);
    }
    // A refused creation leaves no empty file behind.
    EXPECT_FALSE(QFile::exists(pathInHome(QStringLiteral("new.mp4"))));

    // Named, the FFmpeg engine serves.
    globals.setEnvironment("PIXMOSA_BACKEND_MEDIA", "ffmpeg");
    // The new choice takes effect only once the old engine is cleared. The checks call shared()
    // again, because `engine` still refers to the one chosen before.
    MediaEngine::setShared(nullptr);
    EXPECT_EQ(MediaEngine::shared().name(), QStringLiteral("ffmpeg"));
    EXPECT_TRUE(MediaEngine::shared().openMovie(path).ok());
}

// Frames and sound read in order from a time on, as an encoding takes them.

namespace {

const QColor kSequenceGreen(30, 180, 40);

// Three seconds of 96 × 64 pixels at ten frames a second, red, green and
// blue, with B-frames and a key frame a second.
QString colourClip()
{
    testsupport::MovieClip clip;
    clip.size = QSize(96, 64);
    clip.framesPerSecond = kRate;
    clip.frameCount = 3 * kRate;
    // Key frames fall at 0, 1 and 2 s. A start between them, such as 1.5 s, has to decode from the
    // key frame before it and drop what was not asked for.
    clip.keyFrameInterval = kRate;
    clip.preset = QStringLiteral("veryfast");
    clip.paint = testsupport::colourPerSecond({ kRed, kSequenceGreen, kBlue }, kRate);
    const QString path = pathInHome(QStringLiteral("seconds.mp4"));
    EXPECT_EQ(testsupport::writeMovieClip(path, clip), QString());
    return path;
}

// Holds plain values copied from a frame, so the frame and its buffer can go back while the
// reading continues.
struct ReadFrame
{
    double start;
    QSize size;
    QRgb centre;
};

// Reads until a null frame marks the end. An error also ends the loop, after being recorded, so a
// failing sequence cannot keep it running.
QList<ReadFrame> readAllFrames(platform::VideoFrameSequence &sequence)
{
    QList<ReadFrame> frames;
    for (;;) {
        const platform::Result<VideoFrame> frame = sequence.next();
        EXPECT_TRUE(frame.ok()) << qPrintable(frame.error().localizedDescription());
        if (!frame || frame->isNull())
            return frames;
        frames.append({ frame->start().seconds(), frame->size(),
                        frame->image().pixel(frame->size().width() / 2, frame->size().height() / 2) });
    }
}

} // namespace

TEST(MovieSequences, EveryFrameFromATimeComesOnceInTheOrderShown)
{
    const auto reader = opened(colourClip());
    struct Case
    {
        double from;
        double firstStart; // the frame shown at the time
        int count;
        QSize size;
    };
    // The counts follow from 30 frames: 1.05 s starts with the frame at 1.0, the eleventh, and
    // leaves 20, and 2.95 s leaves only the last. 48 × 30 does not have the movie's proportions
    // and comes back exactly so, whereas frameAt() fits the picture into its bounds.
    for (const Case &c : { Case { 0.0, 0.0, 30, {} }, Case { 1.05, 1.0, 20, {} }, Case { 1.5, 1.5, 15, QSize(48, 30) },
                           Case { 2.95, 2.9, 1, {} } }) {
        SCOPED_TRACE(c.from);
        auto sequence = reader->framesFrom(MediaTime::fromSeconds(c.from), c.size);
        ASSERT_TRUE(sequence.ok()) << qPrintable(sequence.error().localizedDescription());
        const QList<ReadFrame> frames = readAllFrames(**sequence);
        ASSERT_EQ(frames.size(), c.count);
        for (int i = 0; i < frames.size(); ++i) {
            const double start = c.firstStart + 0.1 * i;
            EXPECT_NEAR(frames[i].start, start, 1e-6) << i;
            EXPECT_EQ(frames[i].size, c.size.isEmpty() ? QSize(96, 64) : c.size);
            // The limits lie between two frames, at 0.95 and not 1.0, so the small error of adding
            // tenths cannot move a frame to the wrong colour.
            const QColor colour = start < 0.95 ? kRed : start < 1.95 ? kSequenceGreen
                                                                     : kBlue;
            EXPECT_TRUE(near(frames[i].centre, colour)) << start << " " << qPrintable(QColor(frames[i].centre).name());
        }
        // Asking past the end gives a null frame again and not an error, so a caller may ask once
        // too often.
        const auto after = (*sequence)->next();
        ASSERT_TRUE(after.ok());
        EXPECT_TRUE(after->isNull()) << "nothing after the last";
    }
    // frameAt() meanwhile is not disturbed.
    auto sequence = reader->framesFrom(MediaTime(0));
    ASSERT_TRUE(sequence.ok());
    ASSERT_TRUE((*sequence)->next().ok());
    const auto blue = reader->frameAt(MediaTime::fromSeconds(2.5));
    ASSERT_TRUE(blue.ok());
    EXPECT_TRUE(near(blue->image().pixel(48, 32), kBlue));
    const auto second = (*sequence)->next();
    ASSERT_TRUE(second.ok());
    EXPECT_NEAR(second->start().seconds(), 0.1, 1e-6);
}

TEST(MovieSequences, SoundFromATimeStartsThereInTheRateAndChannelsAsked)
{
    // Two seconds of pictures; a second of silence, then a second of a tone.
    const QString path = pathInHome(QStringLiteral("tone.mp4"));
    {
        platform::MovieSettings settings;
        settings.video.size = QSize(64, 48);
        settings.video.framesPerSecond = kRate;
        settings.audio = platform::AudioTrackSettings {};
        auto writer = platform::FfmpegMediaEngine().createMovie(path, settings);
        ASSERT_TRUE(writer.ok()) << qPrintable(writer.error().localizedDescription());
        platform::FramePool pool;
        for (int index = 0; index < 2 * kRate; ++index) {
            VideoFrame frame = pool.frame(platform::PixelFormat::Rgb32, settings.video.size);
            QImage canvas(frame.bits(), 64, 48, frame.stride(), QImage::Format_RGB32);
            canvas.fill(kRed);
            frame.setTimes(MediaTime(index, kRate), MediaTime(1, kRate));
            ASSERT_FALSE((*writer)->addVideoFrame(frame));
        }
        // Two seconds of 48000 moments with two channels each, all silent at first.
        std::vector<float> sound(size_t(2 * 48000) * 2, 0.0f);
        // `moment` counts pairs of samples, so the tone begins at pair 48000, exactly one second
        // in. Left and right get the same value.
        for (size_t moment = 48000; moment < 2 * 48000; ++moment)
            sound[2 * moment] = sound[2 * moment + 1] = 0.3f * float(std::sin(2 * M_PI * 440.0 * double(moment) / 48000));
        ASSERT_FALSE((*writer)->addAudioSamples(sound));
        ASSERT_FALSE((*writer)->finish());
    }
    const auto reader = opened(path);
    const auto audio = std::find_if(reader->info().tracks.cbegin(), reader->info().tracks.cend(),
                                    [](const platform::MediaTrack &track) { return track.kind == platform::MediaKind::Audio; });
    // `audio` is read through on the next lines and must not be the end of the list.
    ASSERT_NE(audio, reader->info().tracks.cend());
    EXPECT_EQ(audio->sampleRate, 48000);
    EXPECT_EQ(audio->channelCount, 2);

    struct Case
    {
        double from;
        int rate;
        int channels;
    };
    // The last row asks for half the channels and another rate than the track has, so the sound
    // has to be resampled and mixed down on the way.
    for (const Case &c : { Case { 0.0, 48000, 2 }, Case { 0.5, 48000, 2 }, Case { 0.5, 22050, 1 } }) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.rate);
        auto sequence = reader->soundFrom(MediaTime::fromSeconds(c.from), c.rate, c.channels);
        ASSERT_TRUE(sequence.ok()) << qPrintable(sequence.error().localizedDescription());
        EXPECT_EQ((*sequence)->channels(), c.channels);
        std::vector<float> all;
        for (;;) {
            const auto piece = (*sequence)->next();
            ASSERT_TRUE(piece.ok()) << qPrintable(piece.error().localizedDescription());
            // An empty piece marks the end of the sound, as a null frame does for pictures.
            if (piece->empty())
                break;
            // Each piece has to hold whole moments. One sample too many would swap left and right
            // in everything appended after it.
            ASSERT_EQ(piece->size() % size_t(c.channels), 0u);
            all.insert(all.end(), piece->begin(), piece->end());
        }
        // Dividing by the channels first turns samples into moments. From 0.5 s at 22050 in one
        // channel, about 33075 samples make the expected 1.5 s.
        const double seconds = double(all.size() / size_t(c.channels)) / c.rate;
        EXPECT_NEAR(seconds, 2.0 - c.from, 0.05);
        // The threshold skips faint noise the codec may leave in the silence. A tone of 440 Hz
        // with a peak of 0.3 passes 0.05 after about 0.06 ms, well within the tolerance below.
        const auto loud = std::find_if(all.begin(), all.end(), [](float sample) { return std::abs(sample) > 0.05f; });
        ASSERT_NE(loud, all.end());
        const double toneStart = double(size_t(loud - all.begin()) / size_t(c.channels)) / c.rate;
        // Two milliseconds are much less than one AAC block of about 21 ms. Sound that began at
        // the nearest block, or kept the encoder's delay, would fail here.
        EXPECT_NEAR(toneStart, 1.0 - c.from, 0.002) << "the tone starts a second into the movie";
    }
}

TEST(MovieSequences, AMovieWithoutSoundHasNoSoundToRead)
{
    const auto reader = opened(colourClip());
    // The lack of sound is reported when the sequence is asked for, not at its first next().
    const auto sound = reader->soundFrom(MediaTime(0), 48000, 2);
    ASSERT_FALSE(sound.ok());
    EXPECT_EQ(sound.error().code(), platform::kMovieNoAudio);
    // QSize counts as empty when either side is zero, so a height alone does not ask for scaling.
    const auto frames = reader->framesFrom(MediaTime(0), QSize(0, 10));
    ASSERT_TRUE(frames.ok()) << "an empty size is the movie's";
}
