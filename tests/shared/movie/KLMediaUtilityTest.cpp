/*
 * Writes small movie files and checks what the media helpers read from them: the shown size, the
 * turn that sets the picture upright, the sound channels and the codec names. The last test copies
 * whole tracks of such files into a composition and looks at the segments that result. The fixture
 * writes each file into a temporary folder and opens it as an asset.
 */
#include "shared/movie/KLMediaUtility.h"

#include "testsupport/MovieClip.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::MediaKind;
using platform::MediaTime;

namespace {

class KLMediaUtilityTest : public ::testing::Test
{
protected:
    // Failures are reported with EXPECT because the function returns a value, which the ASSERT
    // macros do not allow. Each call in a test needs a file name of its own, or it would overwrite
    // an earlier movie.
    std::shared_ptr<platform::MediaAsset> movie(const QString &name, const testsupport::MovieClip &clip)
    {
        const QString path = mFolder.filePath(name);
        const QString error = testsupport::writeMovieClip(path, clip);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return std::make_shared<platform::MediaAsset>(path);
    }

    // The track count stays at least 1 even for a silent clip; it is the audio flag that turns the
    // sound off.
    static testsupport::MovieClip clipOf(bool video, int audioTracks, int rotation = 0)
    {
        testsupport::MovieClip clip;
        clip.video = video;
        clip.audio = audioTracks > 0;
        clip.audioTrackCount = std::max(1, audioTracks);
        clip.rotation = rotation;
        return clip;
    }

    QTemporaryDir mFolder;
};

} // namespace

TEST_F(KLMediaUtilityTest, ShownSizeAndUprightTransformFollowTheTurn)
{
    // A turn of 90 degrees takes (x, y) to (-y, x), so the 48 high picture lands at x from -48 to
    // 0 and has to move 48 to the right. At 270 degrees it is the 64 wide side that lands below 0,
    // hence the shift of 64 in y.
    struct Case
    {
        int rotation;
        QSizeF shown;
        QPointF translation;
    };
    // The clip is stored 64 x 48.
    const Case cases[] = {
        { 0, { 64, 48 }, { 0, 0 } },
        { 90, { 48, 64 }, { 48, 0 } },
        { 180, { 64, 48 }, { 64, 48 } },
        { 270, { 48, 64 }, { 0, 64 } },
    };
    for (const Case &c : cases) {
        const auto asset = movie(QStringLiteral("turned%1.mp4").arg(c.rotation), clipOf(true, 0, c.rotation));
        EXPECT_EQ(KLMediaUtility::naturalVideoSize(*asset), c.shown) << c.rotation;
        const QTransform upright = KLMediaUtility::requiredTransform(*asset);
        EXPECT_EQ(QPointF(upright.dx(), upright.dy()), c.translation) << c.rotation;
        EXPECT_EQ(upright.mapRect(QRectF(0, 0, 64, 48)), QRectF(QPointF(0, 0), c.shown))
            << c.rotation << ": the upright picture starts at the origin";
    }
}

TEST_F(KLMediaUtilityTest, AMovieWithoutPictureOrSoundAnswersNothing)
{
    const auto sound = movie(QStringLiteral("sound.m4a"), clipOf(false, 1));
    EXPECT_FALSE(KLMediaUtility::videoTrack(*sound));
    // A default QSizeF has sides of -1, so "no picture" differs from a picture of size 0 x 0.
    EXPECT_EQ(KLMediaUtility::naturalVideoSize(*sound), QSizeF());
    // Not the identity: without a picture the scale and the shift are all zero.
    EXPECT_EQ(KLMediaUtility::requiredTransform(*sound), QTransform(0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(KLMediaUtility::hasAduio(*sound));
    EXPECT_EQ(KLMediaUtility::numberOfAudioChannels(*sound), 1u) << "the test tone is mono";
    EXPECT_EQ(KLMediaUtility::allCodecs(*sound), QStringLiteral("AAC"));

    const auto picture = movie(QStringLiteral("picture.mp4"), clipOf(true, 0));
    EXPECT_FALSE(KLMediaUtility::hasAduio(*picture));
    EXPECT_EQ(KLMediaUtility::numberOfAudioChannels(*picture), 0u);
    EXPECT_EQ(KLMediaUtility::allCodecs(*picture), QStringLiteral("H.264"));

    // No file was written at this path, so this is the case of a movie that cannot be opened.
    const platform::MediaAsset nothing(mFolder.filePath(QStringLiteral("absent.mp4")));
    EXPECT_EQ(KLMediaUtility::allCodecs(nothing), QString());
    EXPECT_EQ(KLMediaUtility::naturalVideoSize(nothing), QSizeF());
}

// Each track adds its codec, so two tracks with the same codec are named twice.
TEST_F(KLMediaUtilityTest, TheCodecsNameVideoThenSound)
{
    const auto both = movie(QStringLiteral("both.mp4"), clipOf(true, 2));
    EXPECT_EQ(KLMediaUtility::allCodecs(*both), QStringLiteral("H.264, AAC, AAC"));
}

// The composition starts with one audio track and the asset has three. The existing track takes
// the first, two more are added for the others, and the video gets a new track.
TEST_F(KLMediaUtilityTest, WholeTracksGoIntoTracksOfTheirKind)
{
    const auto three = movie(QStringLiteral("three.mp4"), clipOf(true, 3));
    const auto silent = movie(QStringLiteral("silent.mp4"), clipOf(true, 0));
    const MediaTime at(600), length(900);

    platform::Composition composition;
    const int firstAudio = composition.addTrack(MediaKind::Audio);
    EXPECT_TRUE(KLMediaUtility::insertTracksFromAsset(composition, three, at, length));
    const QList<const platform::CompositionTrack *> audio = composition.tracksWithKind(MediaKind::Audio);
    ASSERT_EQ(audio.size(), 3) << "two audio tracks added to the one there was";
    EXPECT_EQ(audio.first()->trackId(), firstAudio);
    for (qsizetype index = 0; index < audio.size(); ++index) {
        const platform::CompositionSegment &last = audio.at(index)->segments().last();
        EXPECT_EQ(last.asset, three);
        EXPECT_EQ(last.sourceTrack.trackId, three->tracksWithKind(MediaKind::Audio).at(index).trackId) << index;
        EXPECT_EQ(last.target, (platform::MediaTimeRange { at, length })) << index;
        EXPECT_TRUE(audio.at(index)->segments().first().isEmpty()) << "the time before is reached with an empty range";
    }
    ASSERT_EQ(composition.tracksWithKind(MediaKind::Video).size(), 1);
    // The source range starts at 0 although the target starts at 600: the start time moves the
    // media in the composition, not the part that is read.
    EXPECT_EQ(composition.tracksWithKind(MediaKind::Video).first()->segments().last().source,
              (platform::MediaTimeRange { MediaTime(0), length }));

    // A silent asset makes the call return false, but the track still grows by the duration asked
    // for. The empty range goes in at 0 and moves the rest back, so the length becomes 600 + 900 +
    // 300.
    platform::CompositionTrack &track = *composition.track(audio.first()->trackId());
    EXPECT_FALSE(KLMediaUtility::insertTrackFromAsset(track, silent, MediaTime(0), MediaTime(300)));
    EXPECT_TRUE(track.segments().first().isEmpty());
    EXPECT_EQ(track.timeRange().duration, at + length + MediaTime(300)) << "an empty range of the duration went in";
}
