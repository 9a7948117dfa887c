/*
 * Generates small movies in a temporary home, opens them with MovieProbe and compares the reported
 * properties, pictures and error codes with what was painted or damaged. Most pictures come from a
 * counting clip whose background colour tells the second and whose white bar tells the frame, so a
 * decoded picture can be traced back to its time. The helpers write a clip, open it and read the
 * frame number back from the pixels. Damaged files are made by altering the bytes of a good clip,
 * so that clip has to be written and read first.
 */
#include "platform/av/MovieProbe.h"

#include "testsupport/MovieClip.h"
#include "testsupport/TemporaryHome.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>

using platform::MediaTime;
using platform::MovieProbe;
using testsupport::MovieClip;

using testsupport::pathInHome;

namespace {

// Uses EXPECT because the fatal ASSERT macros need a function that returns void. A failed write is
// recorded and the path is still returned, so the caller goes on and fails when opening it.
QString written(const QString &name, const MovieClip &clip)
{
    const QString path = pathInHome(name);
    const QString error = testsupport::writeMovieClip(path, clip);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    return path;
}

// The file is closed when it goes out of scope, so the bytes can be read by path as soon as this
// returns. A failed ASSERT leaves only this helper, not the test that called it.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Compares channel by channel, since lossy coding shifts colours a little. The tolerance must stay
// well below the gaps between the clip's colours: green in the second and third differs by 120, so
// 24 cannot confuse them. Alpha is not looked at.
bool pixelNear(QRgb pixel, const QColor &colour, int tolerance = 24)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
        && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

QString describe(QRgb pixel)
{
    return QColor(pixel).name();
}

// The counting clip: 160 × 96 pixels, 10 frames per second, 3 seconds; each
// second has its colour, and frame n shows a white bar 4 pixels wide at
// x = 20 + 4n, so a picture tells which frame it is.
constexpr int kCountingRate = 10;
// Tied to the other constants: 30 frames at 10 per second need three colours, and the last bar
// starts at 20 + 4 × 29 = 136, still inside the 160 pixels. More frames would need a longer colour
// list and a wider picture.
constexpr int kFrames = 30;
const QList<QColor> kSecondColours { QColor(200, 30, 30), QColor(30, 180, 40), QColor(40, 60, 210) };

MovieClip countingClip()
{
    MovieClip clip;
    clip.size = QSize(160, 96);
    clip.framesPerSecond = kCountingRate;
    clip.frameCount = kFrames;
    clip.preset = QStringLiteral("veryfast"); // with B-frames, so decoding order differs from display order
    const auto background = testsupport::colourPerSecond(kSecondColours, kCountingRate);
    // Captures the background painter by value because the clip, and this function in it, outlives
    // the local variable. The background has to be painted first or it would cover the bar.
    clip.paint = [background](QImage &picture, int index) {
        background(picture, index);
        QPainter(&picture).fillRect(20 + 4 * index, 0, 4, picture.height(), Qt::white);
    };
    return clip;
}

// The frame a picture of the counting clip (at its own size) shows: the bar
// position whose pixels are brightest.
int frameShown(const QImage &picture)
{
    // Starting below zero lets even a black picture, whose sums are all 0, choose a frame. Ties
    // keep the earlier frame, so a picture without a bar reads as frame 0; a matching number alone
    // doesn't prove that the picture is good.
    int best = -1;
    double brightest = -1;
    for (int frame = 0; frame < kFrames; ++frame) {
        double sum = 0;
        // Samples only the two inner columns of each four-pixel slot, as compression blurs the
        // bar's edges into its neighbours. For frame 3 these are x = 33 and 34. Rows 8 to 80 are
        // read, keeping off the top and bottom. The picture must not be scaled down, since these
        // are positions at 160 × 96.
        for (int y = 8; y < picture.height() - 8; y += 8)
            for (int x = 20 + 4 * frame + 1; x < 20 + 4 * frame + 3; ++x)
                sum += qGray(picture.pixel(x, y));
        if (sum > brightest) {
            brightest = sum;
            best = frame;
        }
    }
    return best;
}

// Throws when opening fails, because a helper that returns a value can't use ASSERT. GoogleTest
// reports the exception, with the probe's own message, as a failure of the running test. The probe
// is moved out of the result to the caller.
MovieProbe openedProbe(const QString &path)
{
    auto probe = MovieProbe::open(path);
    if (!probe)
        throw std::runtime_error(probe.error().localizedDescription().toStdString());
    return std::move(probe).value();
}

} // namespace

TEST(MovieProbe, ReadsWhatAMovieHolds)
{
    MovieClip withAudio = countingClip();
    withAudio.audio = true;
    struct Case
    {
        const char *name;
        MovieClip clip;
        QStringList audioCodecs;
        int trackCount;
    };
    const Case cases[] = {
        { "video.mp4", countingClip(), {}, 1 },
        { "video-and-audio.mp4", withAudio, { QStringLiteral("AAC") }, 2 },
        { "video.mkv", countingClip(), {}, 1 },
        { "video-and-audio.mov", withAudio, { QStringLiteral("AAC") }, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MovieProbe probe = openedProbe(written(QLatin1String(c.name), c.clip));
        // Leaves room for encoded sound, which comes in whole blocks of samples and need not end
        // exactly with the last picture.
        EXPECT_NEAR(probe.duration().seconds(), 3.0, 0.05);
        EXPECT_EQ(probe.pixelSize(), QSize(160, 96));
        EXPECT_DOUBLE_EQ(probe.frameRate(), 10.0);
        EXPECT_TRUE(probe.hasVideo());
        EXPECT_EQ(probe.videoCodecs(), QStringList { QStringLiteral("H.264") });
        EXPECT_EQ(probe.audioCodecs(), c.audioCodecs);
        // The flag and the codec list must agree, so an empty list has to mean no audio.
        EXPECT_EQ(probe.hasAudio(), !c.audioCodecs.isEmpty());
        EXPECT_EQ(probe.trackCount(), c.trackCount);
    }
}

// Each clip is read with key frames far apart (the encoder's own choice) and
// one at every second, where the frame just before a key frame is decoded
// from the key frame before it; B-frames make the decoding order differ from
// the order shown.
TEST(MovieProbe, FrameAtATimeIsTheFrameShownThen)
{
    struct Case
    {
        double seconds;
        int frame;
    };
    // A frame is shown from its own time until the next one's: with 0.1 s per frame, 0.99 s still
    // shows frame 9 and 1.0 s shows frame 10. The order of the rows matters, since one probe
    // answers them all and going from 2.95 back to 1.2 makes it return to earlier data.
    const Case cases[] = {
        { 0.0, 0 }, { 0.05, 0 }, { 0.1, 1 }, { 0.99, 9 }, { 1.0, 10 }, { 1.55, 15 }, { 1.95, 19 }, { 2.0, 20 }, { 2.34, 23 }, { 2.95, 29 }, { 1.2, 12 }, // backwards again
        { -1.0, 0 },                                                                                                                                     // before the start: the first frame
        { 60.0, 29 },                                                                                                                                    // after the end: the last
    };
    for (const int keyFrameInterval : { 0, kCountingRate }) {
        MovieClip clip = countingClip();
        clip.keyFrameInterval = keyFrameInterval;
        // The interval is part of the name, so the two clips are separate files.
        MovieProbe probe = openedProbe(written(QStringLiteral("counting-%1.mp4").arg(keyFrameInterval), clip));
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "key frames every " << keyFrameInterval << ", at " << c.seconds << " s");
            const auto picture = probe.frameAt(MediaTime::fromSeconds(c.seconds), QSize(160, 96));
            ASSERT_TRUE(picture.ok()) << qPrintable(picture.error().localizedDescription());
            ASSERT_EQ(picture->size(), QSize(160, 96));
            EXPECT_EQ(frameShown(*picture), c.frame);
            // Frame 23 gives 23 / 10 = 2, the third colour. This catches a wrong or blank picture
            // that the bar search would still give a number.
            const QColor colour = kSecondColours.at(c.frame / kCountingRate);
            // x = 150 lies to the right of the last bar, which ends at 139, so this pixel is
            // background in whichever frame is shown.
            const QRgb background = picture->pixel(150, 48);
            EXPECT_TRUE(pixelNear(background, colour)) << "shows " << qPrintable(describe(background));
            EXPECT_EQ(qAlpha(background), 255);
        }
    }
}

// An encoder's priming samples put the start of a WebM (VP8 and Opus, as
// ffmpeg writes it by default) 7 ms before zero; such a movie is shown from
// its first frame, in its WebM and copied into Matroska.
TEST(MovieProbe, AMovieThatStartsBeforeZeroShowsEachFrameAtItsTime)
{
    const QString source = written(QStringLiteral("counting-source.mp4"), countingClip());
    const QString webm = pathInHome(QStringLiteral("counting.webm"));
    const QString mkv = pathInHome(QStringLiteral("counting.mkv"));
    // The order of the two commands matters: the WebM is encoded from the MP4 with a generated
    // tone as sound, and the Matroska file then copies those streams without encoding them again.
    // An empty string means that ffmpeg succeeded.
    ASSERT_EQ(testsupport::writeWithFfmpeg(webm, { "-i", source, "-f", "lavfi", "-i", "sine=duration=3", "-b:v", "1M" }), QString());
    ASSERT_EQ(testsupport::writeWithFfmpeg(mkv, { "-i", webm, "-c", "copy" }), QString());
    struct Case
    {
        double seconds;
        int frame;
    };
    // Apart from zero, the times lie in the middle of a frame. 0.35 s is 50 ms from either edge of
    // frame 3, so a shift of a few milliseconds can't change the expected number.
    const Case cases[] = { { 0.0, 0 }, { 0.35, 3 }, { 1.55, 15 }, { 2.95, 29 } };
    for (const QString &path : { webm, mkv }) {
        MovieProbe probe = openedProbe(path);
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << qPrintable(QFileInfo(path).fileName()) << " at " << c.seconds << " s");
            const auto picture = probe.frameAt(MediaTime::fromSeconds(c.seconds), QSize(160, 96));
            ASSERT_TRUE(picture.ok()) << qPrintable(picture.error().localizedDescription());
            EXPECT_EQ(frameShown(*picture), c.frame);
        }
    }
}

TEST(MovieProbe, FramesAreScaledToFitTheSizeAsked)
{
    MovieProbe probe = openedProbe(written(QStringLiteral("counting.mp4"), countingClip()));
    struct Case
    {
        QSize bounds;
        QSize size;
    };
    // The smaller of the two ratios decides. For 640 × 480 they are 640 / 160 = 4 and 480 / 96 =
    // 5, so the picture grows four times to 640 × 384 and is not padded to fill the bounds.
    const Case cases[] = {
        { QSize(640, 480), QSize(640, 384) }, // up, by the smaller factor
        { QSize(80, 80), QSize(80, 48) },     // down
        { QSize(160, 96), QSize(160, 96) },   // exactly its size
        { QSize(40, 400), QSize(40, 24) },
        { QSize(1000, 24), QSize(40, 24) },
    };
    for (const Case &c : cases) {
        const auto picture = probe.frameAt(MediaTime::fromSeconds(1.5), c.bounds);
        ASSERT_TRUE(picture.ok()) << qPrintable(picture.error().localizedDescription());
        EXPECT_EQ(picture->size(), c.size) << c.bounds.width() << "×" << c.bounds.height();
        // Nine tenths across stays clear of the bar at any scale: at full size that is x = 144,
        // while frame 15 has its bar at 80 to 83.
        const QRgb middle = picture->pixel(picture->width() * 9 / 10, picture->height() / 2);
        EXPECT_TRUE(pixelNear(middle, kSecondColours.at(1))) << qPrintable(describe(middle));
    }
    // A box with no width leaves nothing to scale into, so an error is expected instead of an
    // empty picture.
    const auto empty = probe.frameAt(MediaTime(0), QSize(0, 480));
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error().code(), platform::kMovieNoSize);
}

// A player turns the pictures as the track says and shows pixels that are not
// square at their width: the red corner of a 64 × 32 picture (top left as
// stored) lands where the player shows it.
TEST(MovieProbe, PicturesAreShownTurnedAndWithTheirPixelAspect)
{
    // Runs clockwise from the top left. The values index the corners array below, so both must
    // keep the same order.
    enum Corner { TopLeft,
                  TopRight,
                  BottomRight,
                  BottomLeft };
    struct Case
    {
        int rotation;
        QSize pixelAspect;
        QSize shown;
        Corner red;
    };
    // Rotation is clockwise: a quarter turn moves the top left corner to the top right and swaps
    // the sides. Pixel aspect widens the stored picture before the turn, so 64 × 32 at 2:1 becomes
    // 128 × 32, and turned by 90 degrees 32 × 128.
    const Case cases[] = {
        { 0, { 1, 1 }, { 64, 32 }, TopLeft },
        { 90, { 1, 1 }, { 32, 64 }, TopRight },
        { 180, { 1, 1 }, { 64, 32 }, BottomRight },
        { 270, { 1, 1 }, { 32, 64 }, BottomLeft },
        { 0, { 2, 1 }, { 128, 32 }, TopLeft },
        { 90, { 2, 1 }, { 32, 128 }, TopRight },
    };
    const QColor red(220, 20, 20), blue(20, 40, 220);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rotation);
        MovieClip clip;
        clip.size = QSize(64, 32);
        clip.frameCount = 3;
        clip.rotation = c.rotation;
        clip.pixelAspect = c.pixelAspect;
        clip.paint = [&](QImage &picture, int) {
            picture.fill(blue);
            QPainter(&picture).fillRect(0, 0, 32, 16, red);
        };
        MovieProbe probe = openedProbe(written(QStringLiteral("turned-%1-%2.mp4").arg(c.rotation).arg(c.pixelAspect.width()), clip));
        EXPECT_EQ(probe.pixelSize(), c.shown);
        // Asking for exactly the shown size keeps scaling out of this test.
        const auto picture = probe.frameAt(MediaTime(0), c.shown);
        ASSERT_TRUE(picture.ok()) << qPrintable(picture.error().localizedDescription());
        ASSERT_EQ(picture->size(), c.shown);
        const int w = c.shown.width(), h = c.shown.height();
        // Points in the middle of each quarter, far from the edges where red and blue blend. For
        // 64 × 32 the first is (16, 8).
        const QPoint corners[] = { { w / 4, h / 4 }, { 3 * w / 4, h / 4 }, { 3 * w / 4, 3 * h / 4 }, { w / 4, 3 * h / 4 } };
        for (int corner = TopLeft; corner <= BottomLeft; ++corner) {
            const QRgb pixel = picture->pixel(corners[corner]);
            // The other three corners must be blue, so a picture filled with red fails too.
            EXPECT_TRUE(pixelNear(pixel, corner == c.red ? red : blue)) << "corner " << corner << " shows " << qPrintable(describe(pixel));
        }
    }
}

TEST(MovieProbe, AMovieWithoutVideoHasNoPictures)
{
    MovieClip clip;
    clip.video = false;
    clip.audio = true;
    MovieProbe probe = openedProbe(written(QStringLiteral("sound.m4a"), clip));
    EXPECT_NEAR(probe.duration().seconds(), 2.0, 0.1);
    EXPECT_FALSE(probe.hasVideo());
    EXPECT_TRUE(probe.hasAudio());
    // Missing video is not an error for the properties: size and codec list are empty and the rate
    // is zero. Only asking for a picture fails.
    EXPECT_TRUE(probe.pixelSize().isEmpty());
    EXPECT_EQ(probe.frameRate(), 0.0);
    EXPECT_TRUE(probe.videoCodecs().isEmpty());
    EXPECT_EQ(probe.audioCodecs(), QStringList { QStringLiteral("AAC") });
    const auto picture = probe.frameAt(MediaTime(0), QSize(640, 480));
    ASSERT_FALSE(picture.ok());
    EXPECT_EQ(picture.error().code(), platform::kMovieNoVideo);
}

TEST(MovieProbe, RefusesWhatIsNotAMovieFileWithAClearError)
{
    const QString clip = written(QStringLiteral("clip.mp4"), countingClip());
    const QByteArray movie = readBytes(clip);
    writeBytes(pathInHome(QStringLiteral("notes.mp4")), "These are notes, not a movie.\n");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(pathInHome(QStringLiteral("picture.png"))));
    // The moov index follows the pictures in these MP4 files, as the scrambling test below also
    // requires, so the first half can't hold all of it.
    writeBytes(pathInHome(QStringLiteral("first-half.mp4")), movie.left(movie.size() / 2));
    // Enough of the beginning to be recognised as a movie, which is why the code expected is
    // damaged and not "not a movie".
    writeBytes(pathInHome(QStringLiteral("header-only.mp4")), movie.left(40));
    writeBytes(pathInHome(QStringLiteral("empty.mp4")), {});
    QDir(testsupport::currentHome().path()).mkdir(QStringLiteral("folder.mp4"));
    // Opening a pipe for reading would wait for a writer for ever.
    ASSERT_EQ(mkfifo(QFile::encodeName(pathInHome(QStringLiteral("pipe.mp4"))).constData(), 0600), 0);

    struct Case
    {
        QString path;
        platform::MovieErrorCode code;
    };
    const Case cases[] = {
        { pathInHome(QStringLiteral("missing.mp4")), platform::kMovieFileNotFound },
        { pathInHome(QStringLiteral("folder.mp4")), platform::kMovieNotAFile },
        { pathInHome(QStringLiteral("pipe.mp4")), platform::kMovieNotAFile },
        { QStringLiteral("/dev/zero"), platform::kMovieNotAFile },
        { QStringLiteral("http://127.0.0.1:9/clip.mp4"), platform::kMovieNotAFile },
        { QStringLiteral("file://") + clip, platform::kMovieNotAFile },
        { QStringLiteral("concat:") + clip + QLatin1Char('|') + clip, platform::kMovieNotAFile },
        { pathInHome(QStringLiteral("notes.mp4")), platform::kMovieNotAMovie },
        { pathInHome(QStringLiteral("picture.png")), platform::kMovieNotAMovie },
        { pathInHome(QStringLiteral("empty.mp4")), platform::kMovieNotAMovie },
        { pathInHome(QStringLiteral("first-half.mp4")), platform::kMovieDamaged },
        { pathInHome(QStringLiteral("header-only.mp4")), platform::kMovieDamaged },
    };
    for (const Case &c : cases) {
        const auto probe = MovieProbe::open(c.path);
        ASSERT_FALSE(probe.ok()) << qPrintable(c.path);
        const platform::Error error = probe.error();
        EXPECT_EQ(error.domain(), platform::kMovieErrorDomain);
        EXPECT_EQ(error.code(), c.code) << qPrintable(c.path) << ": " << qPrintable(error.localizedDescription());
        EXPECT_FALSE(error.localizedDescription().isEmpty());
    }
}

// Nothing corrects the size an AVI header claims for a codec nobody decodes.
TEST(MovieProbe, AVideoTrackBeyondTheLimitsHasNoSize)
{
    const QByteArray avi = readBytes(written(QStringLiteral("clip.avi"), countingClip()));
    // The first width is just one past the limit. The last is 2^31, one more than a signed 32-bit
    // integer can hold, so it would turn negative if converted carelessly.
    for (const quint32 width : { quint32(MovieProbe::kMaximumSide + 1), quint32(0x02000020), quint32(0x80000000) }) {
        writeBytes(pathInHome(QStringLiteral("wide.avi")), testsupport::aviOfUnknownCodec(avi, width));
        MovieProbe probe = openedProbe(pathInHome(QStringLiteral("wide.avi")));
        // The track still counts as video and its codec is named by its four-character tag; only
        // the size is withheld.
        EXPECT_TRUE(probe.hasVideo()) << width;
        EXPECT_TRUE(probe.pixelSize().isEmpty()) << width << ": " << probe.pixelSize().width();
        EXPECT_EQ(probe.videoCodecs(), QStringList { QStringLiteral("ZZZZ") });
        const auto picture = probe.frameAt(MediaTime(0), QSize(64, 48));
        ASSERT_FALSE(picture.ok());
        EXPECT_EQ(picture.error().code(), platform::kMovieUnsupportedCodec);
    }
}

TEST(MovieProbe, DamagedDataGivesAnErrorNeverABlankPicture)
{
    // Every byte of the pictures overwritten: the file opens, no frame decodes.
    QByteArray scrambled = readBytes(written(QStringLiteral("clip.mp4"), countingClip()));
    // Each MP4 box starts with a four-byte size and a four-byte tag. Adding 4 skips the mdat tag
    // to reach the data, and subtracting 4 stops before the size of moov, so the structure that
    // lets the file open stays intact.
    const qsizetype pictures = scrambled.indexOf("mdat") + 4, end = scrambled.indexOf("moov") - 4;
    // Without this check a file with the index in front would skip the loop and be tested
    // undamaged.
    ASSERT_GT(end, pictures);
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    QRandomGenerator random(21);
    for (qsizetype i = pictures; i < end; ++i)
        scrambled[i] = char(random.bounded(256));
    writeBytes(pathInHome(QStringLiteral("scrambled.mp4")), scrambled);
    MovieProbe probe = openedProbe(pathInHome(QStringLiteral("scrambled.mp4")));
    for (const double seconds : { 0.0, 1.5 }) {
        const auto picture = probe.frameAt(MediaTime::fromSeconds(seconds), QSize(160, 96));
        ASSERT_FALSE(picture.ok()) << seconds;
        EXPECT_EQ(picture.error().code(), platform::kMovieDamaged) << seconds;
    }

    // A Matroska file cut short still shows the frames it holds.
    const QByteArray whole = readBytes(written(QStringLiteral("clip.mkv"), countingClip()));
    // Matroska keeps its pictures in clusters that can be read one after another, so losing the
    // last fifth leaves the early ones usable. Frame 5, asked for at 0.55 s, lies well before the
    // cut.
    writeBytes(pathInHome(QStringLiteral("cut.mkv")), whole.left(whole.size() * 8 / 10));
    MovieProbe cut = openedProbe(pathInHome(QStringLiteral("cut.mkv")));
    const auto early = cut.frameAt(MediaTime::fromSeconds(0.55), QSize(160, 96));
    ASSERT_TRUE(early.ok()) << qPrintable(early.error().localizedDescription());
    EXPECT_EQ(frameShown(*early), 5);
}

TEST(MovieProbe, ACallStopsWhenItsTimeBudgetIsUsedUp)
{
    const QString path = written(QStringLiteral("clip.mp4"), countingClip());
    // A budget of zero is used up from the start, so the outcome doesn't depend on the speed of
    // the machine. The clip itself is good, which leaves the budget as the only reason to fail.
    const auto probe = MovieProbe::open(path, std::chrono::milliseconds(0));
    ASSERT_FALSE(probe.ok());
    EXPECT_EQ(probe.error().code(), platform::kMovieTimedOut);
}
