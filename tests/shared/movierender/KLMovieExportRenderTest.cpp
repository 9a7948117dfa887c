// A project built in code from two clips whose frames show their number,
// rendered to H.264 and AAC in MP4 and read back by ffmpeg's own programs:
// the streams, the crop's size and the length, the source frame at each
// time through a cut and a cross-dissolve, an annotation only within its
// span, a blur, and the music's fade in the sound.
#include "shared/movierender/KLMovieExportItem.h"

#include "MovieTestSupport.h"
#include "ReferenceDecoder.h"

#include "shared/annotations/AttributedStringData.h"
#include "shared/annotations/KLBlur.h"
#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLCalloutFactory.h"
#include "shared/annotations/KLTextObject.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieCanvas.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLTimelineObjectTypes.h"

#include "platform/av/RenderSession.h"

#include "testsupport/MovieClip.h"
#include "testsupport/SoundAnalysis.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// 3 s of 320 × 240 at 10 frames a second showing `first` + their index,
// with a 440 Hz tone.
QString numberedMovie(const QString &path, int first)
{
    testsupport::MovieClip clip;
    clip.size = { 320, 240 };
    clip.frameCount = 30;
    clip.paint = [first](QImage &picture, int index) { testsupport::frameNumberBars()(picture, first + index); };
    clip.audio = true;
    clip.sound = [](int, double seconds) { return 0.3f * float(std::sin(2 * M_PI * 440 * seconds)); };
    EXPECT_EQ(testsupport::writeMovieClip(path, clip), QString());
    return path;
}

QString toneMovie(const QString &path)
{
    testsupport::MovieClip clip;
    clip.video = false;
    clip.audio = true;
    clip.frameCount = 80;
    clip.sound = [](int, double seconds) { return 0.3f * float(std::sin(2 * M_PI * 880 * seconds)); };
    EXPECT_EQ(testsupport::writeMovieClip(path, clip), QString());
    return path;
}

// Pixels of a pure primary (Qt::red, Qt::blue): its channel bright, the
// two others dark.
int exportInk(const QImage &frame, Qt::GlobalColor primary)
{
    const QRgb wanted = QColor(primary).rgb();
    const auto near = [](int value, int target) { return target ? value > 150 : value < 90; };
    int count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb c = frame.pixel(x, y);
            count += near(qRed(c), qRed(wanted)) && near(qGreen(c), qGreen(wanted)) && near(qBlue(c), qBlue(wanted));
        }
    return count;
}

// A text box of blue 28-point type.
std::shared_ptr<KLTextObject> blueText(const QString &text, const QPointF &location)
{
    auto object = std::make_shared<KLTextObject>();
    object->textAttributes().setFontName(QStringLiteral("DejaVuSans"));
    object->textAttributes().setFontSize(28);
    object->textAttributes().setTextColor(platform::Color { 0, 0, 1, 1 });
    object->moveToLocation(location);
    object->setSize(QSizeF(280, 80));
    object->setTextData(QString::fromUtf8(alphaSupportRTFFromRange(
        object->textAttributes().attributedStringForText(text), platform::TextRange { 0, text.size() })));
    object->setTextDrawingMode(KLTextObject::kDisplayMode);
    return object;
}

// The largest difference of horizontal neighbours in a pixel rectangle:
// a sharp edge of a bar is a step of nearly full white.
int sharpestEdge(const QImage &frame, const QRect &pixels)
{
    int sharpest = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x < pixels.right(); ++x)
            sharpest = std::max(sharpest, std::abs(qGray(frame.pixel(x, y)) - qGray(frame.pixel(x + 1, y))));
    return sharpest;
}

class KLMovieExportRenderTest : public ::testing::Test
{
protected:
    std::shared_ptr<KLMovieClip> clipAt(double start, const QString &path)
    {
        const auto clip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
        clip->setStart(start);
        manager().addTimelineObject(clip);
        return clip;
    }

    void crossDissolve(const KLMovieClip &first, const KLMovieClip &second, double seconds)
    {
        auto instruction = std::make_shared<KLMovieTransitionInstruction>();
        instruction->setInstructionID(QStringLiteral("dissolve"));
        const auto side = [&](const KLMovieClip &clip, quint64 alignment) {
            auto end = std::make_shared<KLMovieTransitionObject>();
            end->setAlignmentType(alignment);
            end->setDuration(seconds);
            end->setTransitionType(0);
            end->setInstructionID(instruction->instructionID());
            end->setParentTimelineObjectId(clip.timelineObjectId());
            return end;
        };
        instruction->setEndTransition(side(first, KLMovieTransitionObject::kEndAlignment));
        instruction->setBeginTransition(side(second, KLMovieTransitionObject::kBeginAlignment));
        manager().addTimelineObject(instruction);
    }

    void annotate(const std::shared_ptr<KLDrawableObject> &drawable, double start, double duration)
    {
        auto annotation = std::make_shared<KLMovieAnnotation>();
        annotation->setAnnotation(drawable);
        annotation->setStart(start);
        annotation->setDuration(duration);
        manager().addTimelineObject(annotation);
    }

    KLMovieTimeManager &manager() const { return mMovie->manager(); }

    QTemporaryDir mFolder;
    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make({ 320, 240 });
};

} // namespace

TEST_F(KLMovieExportRenderTest, TheMovieShowsTheProjectAsPlacedCutJoinedAndAnnotated)
{
    const auto first = clipAt(0, numberedMovie(mFolder.filePath("first.mp4"), 0));
    const auto second = clipAt(2.5, numberedMovie(mFolder.filePath("second.mp4"), 100));
    auto cut = std::make_shared<KLAddonTimelineObject>(1.0, 1.5, kKLCutObjectType); // frames 10 to 14 of the first
    cut->setParentTimelineObjectId(first->timelineObjectId());
    manager().addTimelineObject(cut);
    crossDissolve(*first, *second, 0.5);
    annotate(movietest::annotationOf(0, 1)->annotation(), 3.6, 0.8); // a red outline about (100..300, 100..200)
    auto blur = KLBlur::withRect(KLDrawableObject::unitRectAtOrigin());
    blur->moveToLocation(QPointF(240, 60));
    blur->setSize(QSizeF(120, 30)); // canvas 180..300 × 45..75, below the row the numbers are read on
    blur->setBlurIntensity(10);
    annotate(blur, 0, 5);
    const auto musicAsset = std::make_shared<KLAsset>(toneMovie(mFolder.filePath("music.m4a")), KLAsset::kAudioAsset);
    auto music = std::make_shared<KLBackGroundAudioTrack>(musicAsset, KLMediaUtility::audioTrack(*musicAsset->avAsset()));
    music->setFadeInDuration(2);
    manager().addTimelineObject(music);
    manager().canvas().applyCropRectToMovieProject(QRectF(0, 40, 320, 160));
    movietest::settle();

    const QString destination = mFolder.filePath("Project.mp4");
    platform::MovieSettings settings;
    settings.audio = platform::AudioTrackSettings {};
    platform::RenderSession session(KLMovieExportItem::contentsOf(manager()), destination, settings);
    ASSERT_FALSE(session.run());

    const QJsonObject video = referencedecoder::streamOf(destination, "video");
    EXPECT_EQ(video.value("codec_name").toString(), "h264");
    EXPECT_EQ(video.value("profile").toString(), "High");
    EXPECT_EQ(video.value("pix_fmt").toString(), "yuv420p");
    EXPECT_EQ(video.value("width").toInt(), 320);
    EXPECT_EQ(video.value("height").toInt(), 160);
    EXPECT_NEAR(video.value("duration").toString().toDouble(), 5.5, 0.15);
    const QJsonObject audio = referencedecoder::streamOf(destination, "audio");
    EXPECT_EQ(audio.value("codec_name").toString(), "aac");
    EXPECT_EQ(audio.value("sample_rate").toString(), "48000");
    EXPECT_EQ(audio.value("channels").toInt(), 2);

    // The cut takes 1.0 to 1.5 s out of the first clip; the second follows
    // it at 2.5 s of the movie. ffmpeg shows the first frame at or after the
    // time asked.
    const std::pair<double, int> shown[] = { { 0.0, 0 }, { 0.48, 5 }, { 1.18, 17 }, { 3.18, 107 }, { 4.98, 125 } };
    for (const auto &[time, number] : shown)
        EXPECT_EQ(testsupport::frameNumberOf(referencedecoder::frameAt(destination, time)), number) << time;

    // The dissolve spans 2.0 to 3.0 s. At 2.6 s (p = 0.6) the first clip's
    // last frame (29) is drawn at 0.4, then the second's first (100) at 0.6
    // over it.
    const QImage mixed = referencedecoder::frameAt(destination, 2.58);
    const auto bar = [&](int index) { return qGray(mixed.pixel(int(320 * (index + 0.5) / 8), 80)); };
    EXPECT_NEAR(bar(1), 153, 25) << "white in 100 only";
    EXPECT_NEAR(bar(3), 41, 25) << "white in 29 only";
    EXPECT_NEAR(bar(5), 194, 25) << "white in both";
    EXPECT_LT(bar(0), 25) << "black in both";

    EXPECT_GT(exportInk(referencedecoder::frameAt(destination, 4.0), Qt::red), 200);
    EXPECT_EQ(exportInk(referencedecoder::frameAt(destination, 3.3), Qt::red), 0);
    EXPECT_EQ(exportInk(referencedecoder::frameAt(destination, 4.8), Qt::red), 0);

    // The blur region (pixel rows 125..155 of the cropped frame) keeps no
    // sharp bar edge; above it they are sharp.
    const QImage frame = referencedecoder::frameAt(destination, 0.48); // frame 5: bars 5 and 7 white
    EXPECT_LT(sharpestEdge(frame, QRect(190, 132, 100, 16)), 60);
    EXPECT_GT(sharpestEdge(frame, QRect(190, 60, 100, 16)), 200);

    // The music fades in over 2 s beside the clips' tone.
    const std::vector<float> sound = referencedecoder::soundOf(destination);
    const auto windowAt = [&](double seconds) {
        const size_t from = size_t(seconds * 48000) * 2;
        return std::span<const float>(sound).subspan(std::min(from, sound.size()), std::min<size_t>(4800 * 2, sound.size() - std::min(from, sound.size())));
    };
    ASSERT_GT(sound.size(), size_t(5 * 48000 * 2));
    EXPECT_NEAR(testsupport::loudestFrequency(windowAt(0.1), 2, 0, 48000), 440, 10);
    EXPECT_NEAR(testsupport::loudestFrequency(windowAt(4.0), 2, 0, 48000, 600, 1200), 880, 10);
    EXPECT_LT(testsupport::level(windowAt(0.2), 2, 0), testsupport::level(windowAt(3.0), 2, 0));
}

// Exports of one session, the second scaled: each lays its text out on
// rendering threads of its own, which end with it, and each shows the text
// boxes and callouts.
TEST_F(KLMovieExportRenderTest, EveryExportOfTheSessionDrawsItsTexts)
{
    clipAt(0, numberedMovie(mFolder.filePath("numbers.mp4"), 0));
    annotate(blueText(QStringLiteral("Exported\nonce and again"), QPointF(160, 150)), 0, 3);
    std::shared_ptr<KLCallout> callout = KLCalloutFactory::createCallout(KLCallout::kRectangular);
    callout->moveToLocation(QPointF(160, 60));
    callout->setText(QStringLiteral("Callout"));
    annotate(callout, 0, 3);
    movietest::settle();

    const std::pair<const char *, QSize> exports[] = { { "Whole.mp4", QSize() }, { "Scaled.mp4", QSize(160, 120) } };
    for (const auto &[name, size] : exports) {
        SCOPED_TRACE(name);
        const QString destination = mFolder.filePath(QString::fromLatin1(name));
        platform::MovieSettings settings;
        settings.video.size = size;
        platform::RenderSession session(KLMovieExportItem::contentsOf(manager()), destination, settings);
        ASSERT_FALSE(session.run());
        const QImage frame = referencedecoder::frameAt(destination, 1.5);
        EXPECT_EQ(frame.size(), size.isEmpty() ? QSize(320, 240) : size);
        EXPECT_GT(exportInk(frame, Qt::blue), size.isEmpty() ? 400 : 100);
    }
}

// A recording with its camera as a picture in picture at the lower right,
// exported whole and as a range of it: each frame of the range is the whole
// export's frame at the same time of the movie, the screen behind and the
// camera in its corner.
TEST_F(KLMovieExportRenderTest, ARangeIsTheWholeExportsPictureOnlyShorter)
{
    // The screen split at 1.2 s, the range across the join.
    const QString screen = numberedMovie(mFolder.filePath("screen.mp4"), 0);
    for (const auto &[from, to] : { std::pair { 0.0, 1.2 }, std::pair { 1.2, 3.0 } }) {
        auto trim = KLAddonTimelineObject::makeTrimTimelineObject();
        trim->setStart(from);
        trim->setEnd(to);
        clipAt(0, screen)->setTrim(trim);
    }
    const auto camera = clipAt(0, numberedMovie(mFolder.filePath("Webcam_Camera.mp4"), 100));
    camera->setOriginalBounds(QRectF(200, 0, 120, 90)); // y up: the lower right
    camera->setLayerIndex(1);
    camera->setTrackIndex(1);
    movietest::settle();

    const auto exported = [&](const char *name, std::optional<platform::MediaTimeRange> range) {
        const QString destination = mFolder.filePath(QString::fromLatin1(name));
        platform::RenderSession session(KLMovieExportItem::contentsOf(manager()), destination, {}, range);
        EXPECT_FALSE(session.run());
        return destination;
    };
    const QString whole = exported("Whole.mp4", std::nullopt);
    const QString range = exported("Range.mp4", platform::MediaTimeRange { platform::MediaTime(600, 600), platform::MediaTime(900, 600) });
    EXPECT_NEAR(referencedecoder::streamOf(range, "video").value("duration").toString().toDouble(), 1.5, 0.15);

    const auto screenNumber = [](const QImage &frame) { return testsupport::frameNumberOf(frame.copy(0, 0, frame.width(), frame.height() / 3)); };
    const auto cameraNumber = [](const QImage &frame) { return testsupport::frameNumberOf(frame.copy(200, 150, 120, 90)); };
    for (const double time : { 0.02, 0.52, 1.02, 1.32 }) {
        SCOPED_TRACE(time);
        const QImage ranged = referencedecoder::frameAt(range, time);
        const QImage full = referencedecoder::frameAt(whole, 1.0 + time);
        EXPECT_EQ(ranged.size(), full.size());
        EXPECT_EQ(screenNumber(ranged), screenNumber(full));
        EXPECT_EQ(screenNumber(ranged), int(std::ceil((1.0 + time) * 10))) << "ffmpeg shows the first frame at or after the time";
        EXPECT_EQ(cameraNumber(ranged), cameraNumber(full));
        EXPECT_EQ(cameraNumber(ranged), 100 + screenNumber(full));
    }
}
