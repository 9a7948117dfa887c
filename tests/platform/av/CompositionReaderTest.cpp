// Compositions read: the frames each track shows at composition times (cuts,
// held frames, a turned source, B-frames, backwards, several tracks of one
// file) and the mixed sound,
// from clips whose frames show their own number.
#include "platform/av/CompositionReader.h"
#include "platform/av/CompositionAudioReader.h"
#include "platform/av/MediaAsset.h"

#include "ColourNear.h"

#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <QPainter>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testsupport::frameNumberOf;

namespace {

MediaTime sec(double seconds)
{
    return MediaTime::fromSeconds(seconds);
}

// 3 s of 64 × 48 at 10 frames per second, a key frame every 10, B-frames;
// each frame shows its number.
std::shared_ptr<const MediaAsset> numberedClip(const QString &name, int rotation = 0, bool audio = false)
{
    testsupport::MovieClip clip;
    clip.frameCount = 30;
    clip.keyFrameInterval = 10;
    clip.preset = QStringLiteral("veryfast");
    clip.rotation = rotation;
    clip.paint = testsupport::frameNumberBars(rotation);
    clip.audio = audio;
    clip.sound = [](int, double seconds) { return 0.5f * float(std::sin(2 * M_PI * 440 * seconds)); };
    const QString path = testsupport::pathInHome(name);
    const QString error = testsupport::writeMovieClip(path, clip);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    return std::make_shared<MediaAsset>(path);
}

MediaTrack firstOf(const MediaAsset &asset, MediaKind kind)
{
    const QList<MediaTrack> tracks = asset.tracksWithKind(kind);
    return tracks.isEmpty() ? MediaTrack() : tracks.first();
}

int shownNumber(CompositionReader &reader, int track, double time, QSize size = {})
{
    const Result<VideoFrame> frame = reader.trackFrameAt(track, sec(time), size);
    EXPECT_TRUE(frame) << frame.error().localizedDescription().toStdString();
    return frame && !frame->isNull() ? frameNumberOf(frame->image()) : -1;
}

// Frame `index` of the movie as the ffmpeg program decodes it (and scales
// it, by `scale`), in raw 4:2:0 planes one after the other.
QByteArray ffmpegSamples(const QString &path, int index, const QString &scale = {})
{
    QString filters = QStringLiteral("select=eq(n\\,%1)").arg(index);
    if (!scale.isEmpty())
        filters += u',' + scale;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-i", path, "-vf", filters, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "yuv420p", "-" });
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    return ffmpeg.readAllStandardOutput();
}

// The largest difference between the frame's samples and raw planes of its size.
int largestDifference(const Yuv420Frame &frame, const QByteArray &raw)
{
    const QSize size = frame.size();
    const QSize chroma((size.width() + 1) / 2, (size.height() + 1) / 2);
    if (raw.size() != size.width() * size.height() + 2 * chroma.width() * chroma.height())
        return 256;
    int largest = 0;
    const auto *expected = reinterpret_cast<const uchar *>(raw.constData());
    for (int plane = 0; plane < 3; ++plane) {
        const QSize planeSize = plane == 0 ? size : chroma;
        for (int y = 0; y < planeSize.height(); ++y)
            for (int x = 0; x < planeSize.width(); ++x)
                largest = std::max(largest, std::abs(frame.planes().data[plane][y * frame.planes().stride[plane] + x] - *expected++));
    }
    return largest;
}

} // namespace

// What a render hands to the encoder as it is: the decoder's own samples of
// the frame the track shows, as ffmpeg decodes the same frame.
TEST(CompositionReader, TracksGiveTheDecodersOwnSamplesOfTheFramesTheyShow)
{
    testsupport::TemporaryHome home;
    const auto clip = numberedClip(QStringLiteral("Numbers.mp4"));
    const auto turned = numberedClip(QStringLiteral("Turned.mp4"), 90);
    Composition composition;
    const int video = composition.addTrack(MediaKind::Video);
    // From 1 s of the source on: composition time t shows source frame 10 + 10 t.
    composition.track(video)->insertTimeRange({ sec(1), sec(2) }, clip, firstOf(*clip, MediaKind::Video), sec(0));
    const int other = composition.addTrack(MediaKind::Video);
    composition.track(other)->insertTimeRange({ MediaTime(0), sec(1) }, turned, firstOf(*turned, MediaKind::Video), sec(0));

    CompositionReader reader(composition);
    struct Case
    {
        double time;
        QSize size;
        QString scale; // what ffmpeg does to its frame
        int tolerance;
    };
    const Case cases[] = {
        { 0.05, {}, {}, 0 },
        { 0.75, QSize(64, 48), {}, 0 },
        { 1.25, QSize(128, 96), QStringLiteral("scale=128:96:flags=bicubic"), 2 },
        { 0.35, {}, {}, 0 }, // back again: a seek
    };
    for (const Case &c : cases) {
        const Result<Yuv420Frame> frame = reader.trackYuv420FrameAt(video, sec(c.time), c.size);
        ASSERT_TRUE(frame) << frame.error().localizedDescription().toStdString();
        ASSERT_FALSE(frame->isNull()) << c.time;
        EXPECT_EQ(frame->size(), c.size.isEmpty() ? QSize(64, 48) : c.size) << c.time;
        EXPECT_EQ(frame->matrix(), Yuv420Frame::Matrix::Bt601) << "as the writer marks pictures of 48 lines";
        EXPECT_FALSE(frame->isFullRange());
        const int index = 10 + int(c.time * 10);
        EXPECT_LE(largestDifference(*frame, ffmpegSamples(clip->path(), index, c.scale)), c.tolerance) << c.time;
    }
    EXPECT_TRUE(reader.trackYuv420FrameAt(other, sec(0.5))->isNull()) << "a turned track has no samples to hand on";
    EXPECT_TRUE(reader.trackYuv420FrameAt(video, sec(2.5))->isNull()) << "nothing plays then";
    const Result<QHash<int, QSize>> sizes = reader.sourceSizesAt(sec(1.5));
    ASSERT_TRUE(sizes);
    EXPECT_EQ(*sizes, (QHash<int, QSize> { { video, QSize(64, 48) } })) << "the turned track plays nothing after 1 s";
}

TEST(CompositionReader, TracksShowTheSourceFramesOfTheirSegmentsHeldFramesAndTurnedSourcesIncluded)
{
    testsupport::TemporaryHome home;
    const auto clip = numberedClip(QStringLiteral("Numbers.mp4"));
    const auto turned = numberedClip(QStringLiteral("Turned.mp4"), 90);
    Composition composition;
    const int video = composition.addTrack(MediaKind::Video);
    CompositionTrack &track = *composition.track(video);
    const MediaTrack source = firstOf(*clip, MediaKind::Video);
    ASSERT_TRUE(track.insertTimeRange({ MediaTime(0), source.duration }, clip, source, sec(0)));
    track.removeTimeRange({ sec(1), sec(0.5) });                                     // frames 10 to 14 cut out
    const MediaTime end = track.timeRange().end();                                   // 2.5 s
    track.insertTimeRange({ end - MediaTime(1, 10), MediaTime(1, 10) }, track, end); // the last frame held
    track.scaleTimeRange({ end, MediaTime(1, 10) }, sec(1));
    const int other = composition.addTrack(MediaKind::Video);
    composition.track(other)->insertTimeRange({ MediaTime(0), sec(1) }, turned, firstOf(*turned, MediaKind::Video), sec(4));

    CompositionReader reader(composition);
    const std::pair<double, int> expected[] = {
        { 0.0, 0 }, { 0.05, 0 }, { 0.3, 3 }, { 0.99, 9 }, { 1.0, 15 }, { 1.45, 19 }, { 2.49, 29 }, { 2.5, 29 }, { 3.0, 29 }, { 3.499, 29 }, // held
        { 0.7, 7 },                                                                                                                         // back again: a seek
    };
    for (const auto &[time, number] : expected)
        EXPECT_EQ(shownNumber(reader, video, time), number) << time;
    EXPECT_TRUE(reader.trackFrameAt(video, sec(3.5))->isNull()); // past its end
    EXPECT_TRUE(reader.trackFrameAt(other, sec(3.9))->isNull()); // its empty range

    const Result<VideoFrame> upright = reader.trackFrameAt(other, sec(4.25));
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->size(), QSize(48, 64));
    EXPECT_EQ(frameNumberOf(upright->image()), 2);
    EXPECT_EQ(shownNumber(reader, other, 4.55, QSize(24, 32)), 5); // scaled on the way
}

TEST(CompositionReader, ExactFramesAtEveryTimeForwardsAndBackwardsThroughBFrames)
{
    testsupport::TemporaryHome home;
    const auto clip = numberedClip(QStringLiteral("Numbers.mp4"));
    Composition composition;
    const int video = composition.addTrack(MediaKind::Video);
    const MediaTrack source = firstOf(*clip, MediaKind::Video);
    composition.track(video)->insertTimeRange({ MediaTime(0), source.duration }, clip, source, sec(0));
    CompositionReader reader(composition);
    for (int frame = 0; frame < 30; ++frame)
        EXPECT_EQ(shownNumber(reader, video, frame / 10.0 + 0.05), frame) << "forwards " << frame;
    reader.setKeepsGroups(true);
    for (int frame = 29; frame >= 0; --frame)
        EXPECT_EQ(shownNumber(reader, video, frame / 10.0), frame) << "backwards " << frame;
    for (const int frame : { 17, 3, 26, 11, 11, 0 })
        EXPECT_EQ(shownNumber(reader, video, frame / 10.0 + 0.01), frame) << "jumping " << frame;
    const Result<VideoFrame> key = reader.trackFrameAt(video, sec(1.75), {}, CompositionReader::Precision::KeyFrame);
    ASSERT_TRUE(key);
    const int keyNumber = frameNumberOf(key->image());
    EXPECT_LE(keyNumber, 17); // a key frame at most 10 frames before
    EXPECT_GE(keyNumber, 8);
    EXPECT_EQ(shownNumber(reader, video, 1.75), 17); // and then exactly
}

// Reading on, a frame is converted while the one after it is decoded: the
// frames given are those, byte for byte and with their times, that a reader
// seeking to each time gives, at every pace (frames skipped or shown twice),
// at its own size and smaller, turned or not.
TEST(CompositionReader, FramesReadOnAreThoseOfAReaderThatSeeksToEachTime)
{
    testsupport::TemporaryHome home;
    struct Case
    {
        int rotation;
        int step; // hundredths of a second between the times asked; frames last 0.1 s
        QSize size;
    };
    const Case cases[] = {
        { 0, 10, {} },
        { 0, 5, QSize(32, 24) },
        { 0, 20, QSize(32, 24) },
        { 0, 30, {} },
        { 90, 10, QSize(24, 32) },
        { 90, 20, {} },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(testing::Message() << test.rotation << "° every " << test.step << " cs at " << test.size.width());
        const auto clip = numberedClip(QStringLiteral("Numbers%1.mp4").arg(test.rotation), test.rotation);
        Composition composition;
        const int video = composition.addTrack(MediaKind::Video);
        const MediaTrack source = firstOf(*clip, MediaKind::Video);
        ASSERT_TRUE(composition.track(video)->insertTimeRange({ MediaTime(0), source.duration }, clip, source, sec(0)));
        CompositionReader readingOn(composition);
        for (int hundredths = 5; hundredths < 300; hundredths += test.step) {
            const double time = hundredths / 100.0;
            const Result<VideoFrame> frame = readingOn.trackFrameAt(video, sec(time), test.size);
            const Result<VideoFrame> sought = CompositionReader(composition).trackFrameAt(video, sec(time), test.size);
            ASSERT_TRUE(frame && sought) << time;
            EXPECT_EQ(frame->start(), sought->start()) << time;
            EXPECT_EQ(frame->duration(), sought->duration()) << time;
            EXPECT_EQ(frame->image(), sought->image()) << time;
            EXPECT_EQ(frameNumberOf(frame->image()), hundredths / 10) << time;
        }
    }
}

// Tracks that show one file at different times each read it through a
// decoder of their own; more of them than stay open still show their frames.
TEST(CompositionReader, TracksOfOneFileAtDifferentTimesEachShowTheirOwnFrames)
{
    testsupport::TemporaryHome home;
    const auto clip = numberedClip(QStringLiteral("Numbers.mp4"));
    const MediaTrack source = firstOf(*clip, MediaKind::Video);
    Composition composition;
    constexpr int kTracks = CompositionReader::kDecodersPerSourceTrack + 2;
    QList<int> tracks;
    for (int index = 0; index < kTracks; ++index) {
        tracks << composition.addTrack(MediaKind::Video);
        ASSERT_TRUE(composition.track(tracks.last())->insertTimeRange({ sec(index * 0.4), sec(1.2) }, clip, source, sec(0)));
    }
    CompositionReader reader(composition);
    for (int tenth = 0; tenth < 12; ++tenth)
        for (int index = 0; index < kTracks; ++index)
            EXPECT_EQ(shownNumber(reader, tracks[index], tenth / 10.0 + 0.05), index * 4 + tenth) << index << " at " << tenth;
}

TEST(CompositionReader, WholeFramesAreDrawnByTheLayersOrTheFirstPictureAtTheSizeAsked)
{
    testsupport::TemporaryHome home;
    const auto clip = numberedClip(QStringLiteral("Numbers.mp4"));
    Composition composition;
    composition.setNaturalSize(QSizeF(64, 48));
    ASSERT_TRUE(composition.insertTimeRange({ MediaTime(0), sec(3) }, clip, sec(0)));
    CompositionReader plain(composition);
    const Result<QImage> fitted = plain.frameAt(sec(1.25), QSize(32, 32));
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->size(), QSize(32, 24));
    EXPECT_EQ(frameNumberOf(*fitted), 12);

    VideoComposition video = VideoComposition::fromProperties(composition);
    EXPECT_EQ(video.frameDuration, MediaTime(1, 10));
    LayerInstruction &layer = video.instructions.first().layerInstructions.first();
    layer.setTransform(QTransform::fromScale(0.5, 1).translate(64, 0), sec(0)); // the right half
    CompositionReader layered(composition, video);
    const Result<QImage> drawn = layered.frameAt(sec(0.5), QSize(128, 96));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->size(), QSize(128, 96));
    EXPECT_EQ(qGray(drawn->pixel(20, 48)), 0); // the black ground
    EXPECT_EQ(frameNumberOf(drawn->copy(64, 0, 64, 96)), 5);
}

// A 720p recording made smaller keeps its colours out to its last row and
// column, at even and odd sizes, down to thumbnails, as at its own size.
TEST(CompositionReader, FramesMadeSmallerKeepTheColoursOfEveryQuarter)
{
    testsupport::TemporaryHome home;
    const QColor quarters[] = { QColor(220, 30, 40), QColor(30, 190, 60), QColor(40, 60, 210), QColor(200, 200, 200) };
    testsupport::MovieClip clip;
    clip.size = QSize(1280, 720);
    clip.frameCount = 2;
    clip.paint = [&](QImage &picture, int) {
        QPainter painter(&picture);
        for (int quarter = 0; quarter < 4; ++quarter)
            painter.fillRect(quarter % 2 * 640, quarter / 2 * 360, 640, 360, quarters[quarter]);
    };
    const QString path = testsupport::pathInHome(QStringLiteral("Quarters.mp4"));
    ASSERT_EQ(testsupport::writeMovieClip(path, clip), QString());
    Composition composition;
    ASSERT_TRUE(composition.insertTimeRange({ MediaTime(0), sec(0.2) }, std::make_shared<MediaAsset>(path), sec(0)));
    CompositionReader reader(composition);
    for (const QSize asked : { QSize(1280, 720), QSize(640, 360), QSize(333, 187), QSize(160, 90), QSize(17, 9) }) {
        SCOPED_TRACE(asked.width());
        const Result<QImage> frame = reader.frameAt(sec(0), asked);
        ASSERT_TRUE(frame);
        const QSize size = frame->size(); // the recording's shape fitted in
        ASSERT_LE(std::abs(size.width() - asked.width()) + std::abs(size.height() - asked.height()), 1);
        const int right = size.width() - 1;
        const int bottom = size.height() - 1;
        const QPoint places[4][2] = { { { 0, 0 }, { size.width() / 4, size.height() / 4 } },
                                      { { right, 0 }, { 3 * size.width() / 4, size.height() / 4 } },
                                      { { 0, bottom }, { size.width() / 4, 3 * size.height() / 4 } },
                                      { { right, bottom }, { 3 * size.width() / 4, 3 * size.height() / 4 } } };
        for (int quarter = 0; quarter < 4; ++quarter)
            for (const QPoint place : places[quarter])
                EXPECT_TRUE(near(frame->pixel(place), quarters[quarter], 8)) << quarter << " at " << place.x() << ", " << place.y();
    }
}

TEST(CompositionReader, SoundIsMixedAtTheVolumeOfItsRampsWhereItsSegmentsPlaceIt)
{
    testsupport::TemporaryHome home;
    const auto clip = numberedClip(QStringLiteral("Sound.mp4"), 0, true);
    Composition composition;
    const int sound = composition.addTrack(MediaKind::Audio);
    const MediaTrack source = firstOf(*clip, MediaKind::Audio);
    ASSERT_TRUE(composition.track(sound)->insertTimeRange({ MediaTime(0), sec(2) }, clip, source, sec(1)));
    AudioMix mix;
    AudioMixInputParameters volume(sound);
    volume.setVolumeRamp(0.0f, 1.0f, { sec(1), sec(1) });
    mix.inputParameters.append(volume);
    CompositionAudioReader reader(composition, mix);
    const auto peakOf = [&reader](double from, double length) {
        reader.seek(sec(from));
        std::vector<float> samples(size_t(length * CompositionAudioReader::kSampleRate) * CompositionAudioReader::kChannels);
        reader.read(samples.data(), qsizetype(samples.size() / CompositionAudioReader::kChannels));
        float peak = 0;
        for (const float sample : samples)
            peak = std::max(peak, std::abs(sample));
        return peak;
    };
    EXPECT_LT(peakOf(0.0, 0.9), 0.01f); // nothing before it starts
    EXPECT_LT(peakOf(1.0, 0.1), 0.1f);  // the ramp's first tenth
    EXPECT_NEAR(peakOf(1.45, 0.1), 0.25f, 0.06f);
    EXPECT_NEAR(peakOf(2.5, 0.4), 0.5f, 0.06f); // at full volume
    EXPECT_LT(peakOf(3.05, 0.5), 0.01f);        // after its end
    EXPECT_TRUE(reader.error().isNull());
}
