// The project XML through the writer and the reader over real small movies:
// a rich project reads back as it was written, older and damaged projects
// read as far as they hold, content of other versions is kept in its place,
// and the paths a file names stay inside its document.
#include "shared/movie/KLMovieProjectReader.h"
#include "shared/movie/KLMovieProjectWriter.h"

#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieProjectKeptContent.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/annotations/KLShapeObject.h"
#include "shared/documents/KLXmlWriter.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using movietest::TestMovie;

namespace {

class KLMovieProjectXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDocument = mFolder.filePath(QStringLiteral("Doc.pixmosa"));
        ASSERT_TRUE(QDir().mkpath(mDocument + QStringLiteral("/Original")));
    }

    // A movie in the document's "Original" folder, registered as its asset.
    std::shared_ptr<KLAsset> addMovie(TestMovie &movie, const QString &name, double seconds, int soundTracks, bool video = true)
    {
        const QString path = mDocument + QStringLiteral("/Original/") + name;
        const QString error = movietest::writeSmallMovie(path, seconds, soundTracks, video);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const std::shared_ptr<KLAsset> asset = movie.assetManager().addAssetWithPath(path, video ? KLAsset::kVideoAsset : KLAsset::kAudioAsset);
        asset->setRelativePath(QStringLiteral("Original/") + name);
        return asset;
    }

    QByteArray write(TestMovie &movie, const KLMovieProjectKeptContent &kept) const
    {
        const KLXmlWriter writer;
        const KLXmlWriter::Element project = writer.createElement(QStringLiteral("MovieElements"));
        KLMovieProjectWriter(movie.manager(), movie.assetManager(), kept).write(writer, project);
        return writer.xmlDataWithRootElement(project);
    }

    std::shared_ptr<TestMovie> read(const QByteArray &xml, KLMovieProjectKeptContent &kept, const QString &document = {}) const
    {
        const std::shared_ptr<TestMovie> movie = TestMovie::make({ 32, 24 }, false);
        const QString folder = document.isEmpty() ? mDocument : document;
        const platform::Error error = KLMovieProjectReader::read(
            xml, { movie->timeManager(), &movie->assetManager(), &kept, folder, folder + QStringLiteral("/Original/Rec.mov"), movie->undoManager(), QStringLiteral("4.0") });
        EXPECT_TRUE(error.isNull()) << error.localizedDescription().toStdString();
        movie->manager().refresh().finishLoading();
        movietest::settle();
        return movie;
    }

    // Every kind of object the project holds, once at least.
    std::shared_ptr<TestMovie> richProject()
    {
        const std::shared_ptr<TestMovie> movie = TestMovie::make({ 32, 24 });
        KLMovieTimeManager &manager = movie->manager();
        const auto recording = addMovie(*movie, QStringLiteral("Rec.mov"), 3, 2);
        const auto camera = addMovie(*movie, QStringLiteral("Webcam_1.mov"), 2, 1);
        const auto music = addMovie(*movie, QStringLiteral("Music.m4a"), 1.5, 1, false);
        const auto first = KLMovieClip::movieClipWithAsset(recording);
        manager.addTimelineObject(first);
        first->loadAudioTracks();
        const auto second = KLMovieClip::movieClipWithAsset(recording);
        second->setStart(3);
        second->setJoinMethod(1);
        manager.addTimelineObject(second);
        const auto pip = KLMovieClip::movieClipWithAsset(camera);
        pip->setLayerIndex(1);
        pip->setTrackIndex(1);
        pip->setFinalBounds(QRectF(20.5, 0, 12, 9.25));
        pip->setClipRotationAngle(12.5);
        manager.addTimelineObject(pip);
        pip->loadAudioTracks();

        auto trim = KLAddonTimelineObject::makeTrimTimelineObject();
        trim->setStart(0.25);
        trim->setEnd(2.75);
        second->setTrim(trim);
        auto cut = KLAddonTimelineObject::makeCutTimelineObject();
        cut->setStart(1);
        cut->setDuration(0.5);
        first->addCut(cut);
        auto zoom = std::make_shared<KLMovieZoomAnimation>();
        zoom->setParentTimelineObjectId(first->timelineObjectId());
        zoom->setStart(0.5);
        zoom->setDuration(1);
        zoom->setZoomValue(1.5);
        zoom->setZoomCanvasRect(QRectF(4, 4, 16, 12));
        first->addTimelineAnimationObject(zoom);

        const auto annotation = movietest::annotationOf(0.5, 1.25, 2);
        std::static_pointer_cast<KLShapeObject>(annotation->annotation())->setShapeType(1); // as its tool draws it
        manager.addTimelineObject(annotation);
        const KLAudioTrackList sound = manager.queries().audioTracksOfClip(*first);
        EXPECT_EQ(sound.size(), 2);
        sound.first()->setFadeInDuration(1);
        sound.first()->setFadeOutDuration(0.25); // the format keeps single precision
        sound.last()->setVolume(0.75);
        manager.addTimelineObject(movietest::levelFor(*sound.first(), 1.5, 2, 0.35f));

        auto background = std::make_shared<KLBackGroundAudioTrack>(music, KLMediaUtility::audioTrack(*music->avAsset()));
        background->setAssetPath(music->path());
        background->setLoop(true);
        background->setVolume(0.5);
        manager.addTimelineObject(background);

        auto instruction = std::make_shared<KLMovieTransitionInstruction>();
        instruction->setInstructionID(QStringLiteral("T1"));
        instruction->setTransitionType(3);
        instruction->setDuration(0.5);
        instruction->setParentTimelineObjectId(first->timelineObjectId());
        const auto side = [&](const KLMovieClip &clip, quint64 alignment, const QString &other) {
            auto end = std::make_shared<KLMovieTransitionObject>();
            end->setAlignmentType(alignment);
            end->setDuration(0.5);
            end->setInstructionID(QStringLiteral("T1"));
            end->setParentTimelineObjectId(clip.timelineObjectId());
            end->setSecondaryClipId(other);
            return end;
        };
        instruction->setEndTransition(side(*first, KLMovieTransitionObject::kEndAlignment, second->timelineObjectId()));
        instruction->setBeginTransition(side(*second, KLMovieTransitionObject::kBeginAlignment, first->timelineObjectId()));
        manager.addTimelineObject(instruction);

        manager.setTimelineTrim(std::make_shared<KLMovieTimelineObject>(0.5, 5.5, kKLTrimObjectType));
        manager.canvas().applyCropRectToMovieProject(QRectF(2, 2, 28, 20));
        movietest::settle();
        return movie;
    }

    // The model without the identifiers of the canvas and the clips' bounds,
    // which are made anew for every load.
    static std::string dumpOf(const TestMovie &movie)
    {
        static const QRegularExpression generated(QStringLiteral("^(annotation (canvas|bounds-of-\\S+)) id=\\S+"),
                                                  QRegularExpression::MultilineOption);
        return movietest::dumpModel(movie.manager()).replace(generated, QStringLiteral("\\1")).toStdString();
    }

    QTemporaryDir mFolder;
    QString mDocument;
};

TEST_F(KLMovieProjectXmlTest, ARichProjectReadsBackAsItWasWritten)
{
    const std::shared_ptr<TestMovie> made = richProject();
    const KLMovieProjectKeptContent nothing;
    const QByteArray written = write(*made, nothing);
    for (const char *part : { "<Asset ", "<MovieClip ", "<Animation ", "<Annotation ", "<Cut ", "<TimelineTrim ", "<Crop ",
                              "<AudioClip ", "<BgMusicElement ", "<VolumeLevel ", "<TransitionInstructionElement ",
                              "<Transition ", "join=\"Fit\"", "clipBound=\"{{20.5, 0}, {12, 9.25}}\"", "clipAngle=\"12.500000\"",
                              "timelineTrimEnd=\"2.750000\"", "fadeIn=\"1\"" })
        EXPECT_TRUE(written.contains(part)) << part << "\n"
                                            << written.constData();

    KLMovieProjectKeptContent kept;
    const std::shared_ptr<TestMovie> reread = read(written, kept);
    EXPECT_EQ(write(*reread, kept), written);
    EXPECT_EQ(dumpOf(*reread), dumpOf(*made));
    EXPECT_TRUE(kept.isEmpty()) << "nothing of it is unknown";
}

} // namespace
