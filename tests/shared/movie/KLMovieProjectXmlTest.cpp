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
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieProjectKeptContent.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLStraightArrow.h"
#include "shared/annotations/KLTextObject.h"
#include "shared/documents/KLXmlWriter.h"
#include "shared/undo/KLUndoManager.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using movietest::TestMovie;

namespace {

// Gives each test a document folder of its own and the two halves of a round trip: write() turns a
// movie into XML, and read() builds a new movie from XML. Content the reader doesn't know travels
// between them in a KLMovieProjectKeptContent that the test owns, so what was read has to be
// passed on to the next write.
class KLMovieProjectXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDocument = mFolder.filePath(QStringLiteral("Doc.pixmosa"));
        // Creates the document folder and "Original" in one call. The movie files are written
        // there, so a failure ends the test before its body runs.
        ASSERT_TRUE(QDir().mkpath(mDocument + QStringLiteral("/Original")));
    }

    // A movie in the document's "Original" folder, registered as its asset.
    std::shared_ptr<KLAsset> addMovie(TestMovie &movie, const QString &name, double seconds, int soundTracks, bool video = true)
    {
        const QString path = mDocument + QStringLiteral("/Original/") + name;
        const QString error = movietest::writeSmallMovie(path, seconds, soundTracks, video);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const std::shared_ptr<KLAsset> asset = movie.assetManager().addAssetWithPath(path, video ? KLAsset::kVideoAsset : KLAsset::kAudioAsset);
        // Media is stored with a path relative to the document beside the absolute one; the
        // relative one is what lets a document be found again after it was moved.
        asset->setRelativePath(QStringLiteral("Original/") + name);
        return asset;
    }

    QByteArray write(TestMovie &movie, const KLMovieProjectKeptContent &kept) const
    {
        const KLXmlWriter writer;
        // The root is "MovieElements" itself, without the document and movie elements around it.
        // The reader takes both forms, as the fixtures below show.
        const KLXmlWriter::Element project = writer.createElement(QStringLiteral("MovieElements"));
        KLMovieProjectWriter(movie.manager(), movie.assetManager(), kept).write(writer, project);
        return writer.xmlDataWithRootElement(project);
    }

    std::shared_ptr<TestMovie> read(const QByteArray &xml, KLMovieProjectKeptContent &kept, const QString &document = {},
                                    const QSizeF &size = { 32, 24 }) const
    {
        // Each read starts from a new movie, so nothing in the result can come from the movie that
        // was written.
        const std::shared_ptr<TestMovie> movie = TestMovie::make(size, false);
        const QString folder = document.isEmpty() ? mDocument : document;
        // "kept" is filled by this call and the managers receive the objects. The folder is what
        // relative paths are resolved against, followed by the path of the recording. Tests that
        // expect an error, or that look at the state right after reading, call the reader
        // themselves.
        const platform::Error error = KLMovieProjectReader::read(
            xml, { movie->timeManager(), &movie->assetManager(), &kept, folder, folder + QStringLiteral("/Original/Rec.mov"), movie->undoManager(), QStringLiteral("4.0") });
        EXPECT_TRUE(error.isNull()) << error.localizedDescription().toStdString();
        // Loading is ended by hand after the read, and what is pending is settled, before a test
        // sees the movie.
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
        // The literal is in two parts because "b" is a hexadecimal digit: in one piece, the escape
        // "\x02" would go on into the "b" of "bookmark".
        camera->setBookmarkData(QByteArray("\x01\x02"
                                           "bookmark")); // kept as bytes, never resolved
        const auto first = KLMovieClip::movieClipWithAsset(recording);
        manager.addTimelineObject(first);
        // Gives the first clip its audio clips, two for the two sound tracks of the recording. It
        // comes after the clip was added, and the code below relies on both being there.
        first->loadAudioTracks();
        const auto second = KLMovieClip::movieClipWithAsset(recording);
        // Starts where the first clip of 3 s ends, so the two meet at the cut the transition
        // stands on.
        second->setStart(3);
        second->setJoinMethod(1);
        manager.addTimelineObject(second);
        const auto pip = KLMovieClip::movieClipWithAsset(camera);
        pip->setLayerIndex(1);
        pip->setTrackIndex(1);
        // Fractions such as 20.5 and 9.25 are exact in binary, so the text in the file can be
        // compared literally and reads back to the same values.
        pip->setFinalBounds(QRectF(20.5, 0, 12, 9.25));
        pip->setClipRotationAngle(12.5);
        // The recording's clips are linked: edits of its screen clips are made to its camera clip.
        for (const auto &linked : { first, second, pip })
            linked->setLinkGroup(QStringLiteral("recording-1"));
        manager.addTimelineObject(pip);
        pip->loadAudioTracks();

        auto trim = KLAddonTimelineObject::makeTrimTimelineObject();
        // From 0.25 to 2.75 of the second clip, the end that the first test looks for as
        // "2.750000".
        trim->setStart(0.25);
        trim->setEnd(2.75);
        second->setTrim(trim);
        auto cut = KLAddonTimelineObject::makeCutTimelineObject();
        cut->setStart(1);
        cut->setDuration(0.5);
        first->addCut(cut);
        auto zoom = std::make_shared<KLMovieZoomAnimation>();
        // The parent's id is set before the zoom is added, as it links the two in the file.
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
        // The level covers 1.5 to 2 s of the first sound track at volume 0.35.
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
            // Each side names the clip on the other side by its id, so both clips need their ids
            // before this runs.
            end->setSecondaryClipId(other);
            return end;
        };
        instruction->setEndTransition(side(*first, KLMovieTransitionObject::kEndAlignment, second->timelineObjectId()));
        instruction->setBeginTransition(side(*second, KLMovieTransitionObject::kBeginAlignment, first->timelineObjectId()));
        manager.addTimelineObject(instruction);

        // Cuts half a second from each end of the 6 s that the two clips make together.
        manager.setTimelineTrim(std::make_shared<KLMovieTimelineObject>(0.5, 5.5, kKLTrimObjectType));
        manager.canvas().applyCropRectToMovieProject(QRectF(2, 2, 28, 20));
        movietest::settle();
        return movie;
    }

    // A fixture of a project file, "%DOC%" standing for the document folder.
    QByteArray fixture(const char *text) const
    {
        // The folder is a new temporary one in each test, so the absolute paths in a fixture can
        // only be filled in when it runs.
        return QByteArray(text).replace("%DOC%", mDocument.toUtf8());
    }

    // Writes the file alone and registers no asset, as the project read from the fixture has to
    // bring its own.
    QString recording(double seconds = 3, int soundTracks = 2) const
    {
        const QString path = mDocument + QStringLiteral("/Original/Rec.mov");
        const QString error = movietest::writeSmallMovie(path, seconds, soundTracks);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return path;
    }

    QTemporaryDir mFolder;
    QString mDocument;
};

TEST_F(KLMovieProjectXmlTest, ARichProjectReadsBackAsItWasWritten)
{
    const std::shared_ptr<TestMovie> made = richProject();
    const KLMovieProjectKeptContent nothing;
    const QByteArray written = write(*made, nothing);
    // Comparing two writes can't show an element that both leave out, so each kind is first looked
    // for in the text. The attributes with values check how numbers, rectangles and names are
    // spelled.
    for (const char *part : { "<Asset ", "<MovieClip ", "<Animation ", "<Annotation ", "<Cut ", "<TimelineTrim ", "<Crop ",
                              "<AudioClip ", "<BgMusicElement ", "<VolumeLevel ", "<TransitionInstructionElement ",
                              "<Transition ", "join=\"Fit\"", "clipBound=\"{{20.5, 0}, {12, 9.25}}\"", "clipAngle=\"12.500000\"",
                              "timelineTrimEnd=\"2.750000\"", "fadeIn=\"1\"", "linkGroup=\"recording-1\"", "AssetBookmark=\"AQJib29rbWFyaw==\"" })
        EXPECT_TRUE(written.contains(part)) << part << "\n"
                                            << written.constData();

    KLMovieProjectKeptContent kept;
    const std::shared_ptr<TestMovie> reread = read(written, kept);
    // Byte for byte, so the order of elements and attributes counts as well as the values. The
    // writer gets the content kept by this read, not the empty one used for the first write.
    EXPECT_EQ(write(*reread, kept), written);
    // Compares the models too, since a value lost in reading might still be written the same way.
    // The text form lets a failure show where the two differ.
    EXPECT_EQ(movietest::dumpSavedModel(reread->manager()).toStdString(), movietest::dumpSavedModel(made->manager()).toStdString());
    EXPECT_TRUE(kept.isEmpty()) << "nothing of it is unknown";
}

// A volume level is kept in the time of its audio clip's own media, also in
// the file: the level at 4 s on the timeline of the sound of a clip that
// starts at 3 s is stored at 1 s and is at 4 s again after a reload.
TEST_F(KLMovieProjectXmlTest, AVolumeLevelOfALaterClipsSoundIsBackWhereItWasAfterAReload)
{
    const std::shared_ptr<TestMovie> made = TestMovie::make({ 32, 24 });
    KLMovieTimeManager &manager = made->manager();
    const auto recording = addMovie(*made, QStringLiteral("Rec.mov"), 3, 1);
    manager.addTimelineObject(KLMovieClip::movieClipWithAsset(recording));
    const auto later = KLMovieClip::movieClipWithAsset(recording);
    later->setStart(3);
    manager.addTimelineObject(later);
    later->loadAudioTracks();
    const KLAudioTrackList sound = manager.queries().audioTracksOfClip(*later);
    ASSERT_EQ(sound.size(), 1);
    // The later clip starts at 3, so 4 on the timeline is 1 in its media. The level is created
    // with this own time and lasts half a second, to 1.5.
    const double own = sound.first()->ownTimeOfTimelineTime(4);
    EXPECT_DOUBLE_EQ(own, 1);
    manager.addTimelineObject(movietest::levelFor(*sound.first(), own, own + 0.5, 0.25f));
    movietest::settle();
    ASSERT_EQ(sound.first()->volumeLevels().size(), 1);
    EXPECT_DOUBLE_EQ(sound.first()->volumeLevels().first()->start(), 1) << "added as given, in the clip's time";
    // The level itself says 1, and the clip's start of 3 is added only when its place on the
    // timeline is asked for.
    EXPECT_DOUBLE_EQ(sound.first()->volumeLevels().first()->realStartTime(), 4);

    const KLMovieProjectKeptContent nothing;
    const QByteArray written = write(*made, nothing);
    KLMovieProjectKeptContent kept;
    const std::shared_ptr<TestMovie> reread = read(written, kept);
    const KLClipList clips = reread->manager().queries().movieClips();
    ASSERT_EQ(clips.size(), 2);
    // The last clip is the one that starts at 3; the first has no part in this level.
    const KLAudioTrackList rereadSound = reread->manager().queries().audioTracksOfClip(*clips.last());
    ASSERT_EQ(rereadSound.size(), 1);
    ASSERT_EQ(rereadSound.first()->volumeLevels().size(), 1);
    const std::shared_ptr<KLVolumeLevelObject> level = rereadSound.first()->volumeLevels().first();
    // A reader or writer that converted to timeline time on one side only would give 4 or a
    // negative start here, so both times are checked.
    EXPECT_DOUBLE_EQ(level->start(), 1);
    EXPECT_DOUBLE_EQ(level->realStartTime(), 4);
    EXPECT_EQ(write(*reread, kept), written);
}

// The objects of a project being read are not shown yet: one time change
// for all of them at the end, and each on its own again after.
TEST_F(KLMovieProjectXmlTest, AReadPostsOneTimeChangeForAllItsObjects)
{
    const QByteArray written = write(*richProject(), KLMovieProjectKeptContent());
    const std::shared_ptr<TestMovie> movie = TestMovie::make({ 32, 24 }, false);
    KLMovieProjectKeptContent kept;
    // Counting begins after the movie was made and before the read, so only what the reading posts
    // is counted.
    movietest::NotificationCounter counter({ kKLMovieTimeInfoUpdatedNotification });
    // Calls the reader directly, because read() also ends the loading and settles, which could
    // post changes of its own before the count is checked.
    const platform::Error error = KLMovieProjectReader::read(
        written, { movie->timeManager(), &movie->assetManager(), &kept, mDocument, mDocument + QStringLiteral("/Original/Rec.mov"), movie->undoManager(), QStringLiteral("4.0") });
    ASSERT_TRUE(error.isNull()) << error.localizedDescription().toStdString();
    ASSERT_EQ(counter.count(kKLMovieTimeInfoUpdatedNotification), 1);
    // No sender, as the one change stands for all the objects and not for a single one.
    EXPECT_EQ(counter.posted(kKLMovieTimeInfoUpdatedNotification).first().sender, nullptr);

    const KLClipList clips = movie->manager().queries().movieClips();
    ASSERT_FALSE(clips.isEmpty());
    // Any move will do; it shows that changes of single objects are posted again, with the clip as
    // sender, and brings the count to 2.
    clips.first()->setStart(clips.first()->start() + 1);
    ASSERT_EQ(counter.count(kKLMovieTimeInfoUpdatedNotification), 2);
    // The clip is compared as its KLTimelineObject part, the type under which it is taken as
    // sender.
    EXPECT_EQ(counter.posted(kKLMovieTimeInfoUpdatedNotification).last().sender, static_cast<const KLTimelineObject *>(clips.first().get()));
}

// A project that was just read has nothing to undo: reading an annotation
// sets its properties, and none of that is an edit. The first edit after
// it undoes and redoes to the very values the project held.
TEST_F(KLMovieProjectXmlTest, AReadProjectOffersNoUndoAndItsFirstEditUndoesToWhatWasRead)
{
    const std::shared_ptr<TestMovie> made = TestMovie::make({ 320, 240 });
    const auto recording = addMovie(*made, QStringLiteral("Rec.mov"), 3, 0);
    made->manager().addTimelineObject(KLMovieClip::movieClipWithAsset(recording));
    auto text = std::make_shared<KLTextObject>();
    text->textAttributes().setFontSize(20);
    text->textAttributes().setTextColor(platform::Color { 0, 0, 1, 1 });
    text->moveToLocation({ 100, 80 });
    text->setSize({ 120, 40 });
    text->setTextDrawingMode(KLTextObject::kDisplayMode);
    // An angle that is no round number, so a default or a rounded value would be noticed after the
    // read.
    const std::shared_ptr<KLStraightArrow> arrow = movietest::arrowOf({ 40, 40 }, { 140, 90 }, 2.51);
    // The conversions give both drawables one type, which the braced list needs.
    for (const std::shared_ptr<KLDrawableObject> &drawable : { std::shared_ptr<KLDrawableObject>(text), std::shared_ptr<KLDrawableObject>(arrow) }) {
        auto timed = std::make_shared<KLMovieAnnotation>();
        timed->setAnnotation(drawable);
        timed->setStart(0.5);
        timed->setDuration(2);
        timed->setTrackIndex(1);
        made->manager().addTimelineObject(timed);
    }
    movietest::settle();

    KLMovieProjectKeptContent kept;
    // The undo state is looked at in the movie that was read, not in the one made above, whose own
    // edits may have been registered.
    const std::shared_ptr<TestMovie> movie = read(write(*made, KLMovieProjectKeptContent()), kept);
    EXPECT_FALSE(movie->undo().canUndo()) << "reading registered an undo";
    EXPECT_FALSE(movie->undo().canRedo());

    std::shared_ptr<KLTextObject> readText;
    std::shared_ptr<KLStraightArrow> readArrow;
    // Only annotations whose time can be edited are walked, which leaves out those the movie
    // generates itself. The text and the arrow are told apart by casting.
    for (const std::shared_ptr<KLMovieAnnotation> &timed : movie->manager().queries().timeEditableAnnotations()) {
        if (auto found = std::dynamic_pointer_cast<KLTextObject>(timed->annotation()))
            readText = found;
        if (auto found = std::dynamic_pointer_cast<KLStraightArrow>(timed->annotation()))
            readArrow = found;
    }
    // Both must be there before they are used below; a null one would end the test here.
    ASSERT_TRUE(readText && readArrow);
    const QPointF textLocation = readText->location();
    const QSizeF textSize = readText->size();
    ASSERT_EQ(readText->textAttributes().fontSize(), 20);
    // The angle passed through text, so it is compared within a millionth.
    ASSERT_NEAR(readArrow->angle(), 2.51, 1e-6);

    // The move and the rotation follow each other directly and are undone together: the single
    // undo below brings back both the text and the arrow.
    readText->moveToLocation(textLocation + QPointF(30, 10));
    // Sets the angle to 40; it isn't added to 2.51, as the check after the redo shows.
    readArrow->rotateByAngle(40);
    movie->undo().undo();
    EXPECT_EQ(readText->location(), textLocation);
    // Size, font and colour weren't edited. They are checked because an undo that went back to the
    // state before the read would reset them to defaults.
    EXPECT_EQ(readText->size(), textSize);
    EXPECT_EQ(readText->textAttributes().fontSize(), 20);
    EXPECT_EQ(readText->textAttributes().textColor(), (platform::Color { 0, 0, 1, 1 }));
    EXPECT_NEAR(readArrow->angle(), 2.51, 1e-6);
    // Nothing is left below the edit, so one undo reaches the state that was read and can't go
    // further.
    EXPECT_FALSE(movie->undo().canUndo()) << "only the edit was undone";
    movie->undo().redo();
    EXPECT_EQ(readText->location(), textLocation + QPointF(30, 10));
    EXPECT_NEAR(readArrow->angle(), 40, 1e-6);
}

// Every stored object by type, in the order the registry keeps them.
QStringList registeredObjects(const KLMovieTimeManager &manager)
{
    // One line for each object, in the order of types and then of each type's list, so a
    // difference in order shows as well as a lost object.
    QStringList lines;
    for (const quint64 type : manager.timelineObjects().types()) {
        for (const std::shared_ptr<KLTimelineObject> &object : manager.timelineObjects().list(type)) {
            // Not every object is a primary one with an id and cuts, so each cast may be null and
            // then gives "-" or 0.
            const auto primary = std::dynamic_pointer_cast<KLPrimaryTimelineObject>(object);
            const auto annotation = std::dynamic_pointer_cast<KLMovieAnnotation>(object);
            // Annotations that can't be edited in time are generated, and their ids differ between
            // two loads of one project. Their start and length are still compared.
            const bool generated = annotation && !annotation->isTimeEditable(); // its identifier is made anew
            const auto sound = std::dynamic_pointer_cast<KLAudioTrack>(object);
            // Cuts and levels are given as counts only; their values are covered by the dump and
            // the XML comparison in the test.
            lines.append(QStringLiteral("%1 %2 %3+%4 cuts=%5 levels=%6")
                             .arg(type)
                             .arg(primary && !generated ? primary->timelineObjectId() : QStringLiteral("-"))
                             .arg(object->start())
                             .arg(object->duration())
                             .arg(primary ? primary->cuts().size() : 0)
                             .arg(sound ? sound->volumeLevels().size() : 0));
        }
    }
    return lines;
}

TEST_F(KLMovieProjectXmlTest, ALargeProjectReadsBackWithEveryObjectInItsPlace)
{
    // Clips on two tracks, each with cuts, a zoom, annotations on several
    // tracks and its two sound tracks with levels: every attached object
    // finds its parent among hundreds of others, in the order they were stored.
    const std::shared_ptr<TestMovie> made = TestMovie::make({ 32, 24 });
    KLMovieTimeManager &manager = made->manager();
    const auto recording = addMovie(*made, QStringLiteral("Rec.mov"), 3, 2);
    for (int index = 0; index < 30; ++index) {
        const auto clip = KLMovieClip::movieClipWithAsset(recording);
        // Fifteen clips in a row on each of two tracks, so the starts run from 0 to 42 on both.
        // Clips 0 and 15 share a start and differ only in their track.
        clip->setStart(3.0 * (index % 15));
        clip->setTrackIndex(index / 15); // stored in the order the file lists them
        manager.addTimelineObject(clip);
        clip->loadAudioTracks();
        for (int cut = 0; cut < 2; ++cut) {
            auto piece = KLAddonTimelineObject::makeCutTimelineObject();
            // The cuts begin at 0.5 and 1.5. Their length grows from 0.25 to 0.54 with the clip's
            // index, so the two never overlap and an exchanged parent would show in the values.
            piece->setStart(0.5 + cut);
            piece->setDuration(0.25 + index * 0.01);
            clip->addCut(piece);
        }
        auto zoom = std::make_shared<KLMovieZoomAnimation>();
        zoom->setParentTimelineObjectId(clip->timelineObjectId());
        zoom->setStart(0.25);
        zoom->setDuration(0.5);
        zoom->setZoomValue(1.5);
        clip->addTimelineAnimationObject(zoom);
        for (const std::shared_ptr<KLAudioTrack> &sound : manager.queries().audioTracksOfClip(*clip))
            manager.addTimelineObject(movietest::levelFor(*sound, 0.5, 1 + index * 0.05, 0.5f));
    }
    // Above the clips' own bounds, as a file lists them.
    for (int number = 0; number < 150; ++number) {
        // Tracks 2 to 4, in turn, above the clips on 0 and 1. A new one starts every quarter
        // second and lasts half a second, so neighbours overlap in time.
        const auto annotation = movietest::annotationOf(number * 0.25, 0.5, 2 + number % 3);
        std::static_pointer_cast<KLShapeObject>(annotation->annotation())->setShapeType(1); // as its tool draws it
        manager.addTimelineObject(annotation);
    }
    movietest::settle();
    // 30 clips with two sound tracks each. If the sound weren't loaded, the comparisons below
    // would pass on less than intended.
    ASSERT_EQ(manager.queries().audioTracks().size(), 60);

    const KLMovieProjectKeptContent nothing;
    const QByteArray written = write(*made, nothing);
    KLMovieProjectKeptContent kept;
    const std::shared_ptr<TestMovie> reread = read(written, kept);
    // Compares the order in the registry, then the saved values, then the file itself. A failure
    // in the first alone points to objects that were put in another order.
    EXPECT_EQ(registeredObjects(reread->manager()).join(u'\n').toStdString(), registeredObjects(manager).join(u'\n').toStdString());
    EXPECT_EQ(movietest::dumpSavedModel(reread->manager()).toStdString(), movietest::dumpSavedModel(manager).toStdString());
    EXPECT_EQ(write(*reread, kept), written);
    // One level for each of the 60 sound tracks, and two cuts for each of the 30 clips.
    EXPECT_EQ(reread->manager().queries().allVolumeLevels().size(), 60);
    EXPECT_EQ(reread->manager().queries().allCuts().size(), 60);
}

TEST_F(KLMovieProjectXmlTest, WhatOtherVersionsWroteIsWrittenBackWhereItStoodAtEverySave)
{
    recording();
    // Unknown content stands at each depth: an element before the known containers and one between
    // them, an attribute of a clip, a child of a clip, an annotation of an unknown class, and a
    // child in an otherwise empty container.
    const QByteArray file = fixture(
        R"(<?xml version="1.0"?><KelvanoDocument><Movie MovieName="Rec.mov"><MovieElements>)"
        R"(<Future a="1"><Inner b="2"><Leaf c="3"/></Inner><Second/></Future>)"
        R"(<MovieAssetsContainer><Asset type="0" AssetPath="%DOC%/Original/Rec.mov" RelativePath="Original/Rec.mov"/></MovieAssetsContainer>)"
        R"(<MovieClipContainer><MovieClip StartTime="0" Duration="3" type="1" path="%DOC%/Original/Rec.mov" Identifier="C1" Sharpness="0.5")"
        R"( visible="1" clipBound="{{0, 0}, {32, 24}}"><MovieAnimationContainer/><ClipExtra kind="glow"/></MovieClip></MovieClipContainer>)"
        R"(<MovieAnnotationContainer><Annotation ClassName="KLHologramObject" ToolId="999" StartTime="0" Duration="1">)"
        R"(<AnnotationProperty depth="3"><Layer z="1"/></AnnotationProperty></Annotation></MovieAnnotationContainer>)"
        R"(<MovieCutContainer><CutNote text="x"/></MovieCutContainer><Between/>)"
        R"(<MovieCropContainer><Crop value="{{0, 0}, {32, 24}}"/></MovieCropContainer></MovieElements></Movie></KelvanoDocument>)");
    KLMovieProjectKeptContent kept;
    const std::shared_ptr<TestMovie> movie = read(file, kept);
    const QByteArray first = write(*movie, kept);
    // Writing must not use up the kept content, or it would be gone from the second save.
    EXPECT_EQ(write(*movie, kept), first) << "a second save while the project is open";
    KLMovieProjectKeptContent keptAgain;
    // The arguments are evaluated before write() starts and "keptAgain" is passed by reference, so
    // the writer sees it filled by the read inside the same expression.
    EXPECT_EQ(write(*read(first, keptAgain), keptAgain), first) << "a save of the project opened again";

    // Each fragment includes the known neighbours, so it matches only if the unknown part is in
    // its old place. The clip had no join in the fixture; join="None" is added by the writer after
    // the kept attribute.
    for (const char *inPlace : {
             R"(<MovieElements><Future a="1"><Inner b="2"><Leaf c="3"/></Inner><Second/></Future><MovieAssetsContainer>)",
             R"(Identifier="C1" Sharpness="0.5" join="None")",
             R"(<MovieAnimationContainer/><ClipExtra kind="glow"/></MovieClip>)",
             R"(<MovieAnnotationContainer><Annotation ClassName="KLHologramObject" ToolId="999" StartTime="0" Duration="1">)"
             R"(<AnnotationProperty depth="3"><Layer z="1"/></AnnotationProperty></Annotation>)",
             R"(<MovieCutContainer><CutNote text="x"/></MovieCutContainer><Between/><MovieCropContainer>)" })
        EXPECT_TRUE(first.contains(inPlace)) << inPlace << "\n"
                                             << first.constData();
    // The count proves that the unknown annotation lives only in the kept content and not among
    // the objects of the movie.
    EXPECT_EQ(movie->manager().queries().annotations().size(), 2) << "the canvas and the clip's bounds; the unknown one is not shown";
}

TEST_F(KLMovieProjectXmlTest, AnOlderProjectReadsInItsOwnForms)
{
    recording(3, 2);
    // This project has no outer elements, gives clips no identifiers, and uses "bounds" and paired
    // values such as "0.5;1" where newer files have other forms.
    const QByteArray file = fixture(
        R"(<MovieElements><MovieAssetsContainer><Asset type="0" AssetPath="%DOC%/Original/Rec.mov" RelativePath="Original/Rec.mov"/></MovieAssetsContainer>)"
        R"(<MovieJoinContainer><Join kind="1"/></MovieJoinContainer><MovieTrimContainer/>)"
        R"(<MovieClipContainer><MovieClip StartTime="0" Duration="3" type="1" path="%DOC%/Original/Rec.mov" join="Centre")"
        R"( bounds="{{0, 0}, {0, 0}}" fadeIn="0.5;1" fadeOut="0" volume="1;0.8"/>)"
        R"(<MovieClip StartTime="3" Duration="3" type="1" path="%DOC%/Original/Rec.mov" bounds="{{1, 2}, {3, 4}}"/></MovieClipContainer>)"
        R"(<AudioClipContainer><AudioClip StartTime="0" Duration="3" path="%DOC%/Original/Rec.mov" assetTrackIndex="2"/>)"
        R"(<AudioClip StartTime="0" Duration="3" path="%DOC%/Original/Rec.mov" assetTrackIndex="1" fadeIn="1" fadeOut="2"/></AudioClipContainer>)"
        R"(</MovieElements>)");
    KLMovieProjectKeptContent kept;
    // The canvas is wider in shape than the recording, so that fitting leaves room at the sides
    // and the centring can be seen.
    const std::shared_ptr<TestMovie> movie = read(file, kept, {}, { 64, 36 });
    const KLClipList clips = movie->manager().queries().movieClips();
    ASSERT_EQ(clips.size(), 2);
    EXPECT_EQ(clips.at(0)->joinMethod(), 0u);
    // A 4:3 picture on a canvas of 64 by 36 becomes 36 high and 48 wide. The 16 left over are
    // split in two, so it starts at 8.
    EXPECT_EQ(clips.at(0)->finalBounds(), QRectF(8, 0, 48, 36)) << "zero bounds: fitted and centred";
    // The file says nothing about visibility, and an absent value reads as hidden.
    EXPECT_FALSE(clips.at(0)->visible());
    // The paired text stays with the clip as it was written instead of being read as one number.
    EXPECT_EQ(clips.at(0)->oldFormatAttributes().value(QStringLiteral("fadeIn")), QStringLiteral("0.5;1"));
    EXPECT_EQ(clips.at(1)->joinMethod(), 3u) << "no join";
    EXPECT_EQ(clips.at(1)->finalBounds(), QRectF(1, 2, 3, 4));
    EXPECT_TRUE(clips.at(0)->linkGroup().isEmpty() && clips.at(1)->linkGroup().isEmpty()) << "clips of their own";
    const KLAudioTrackList sound = movie->manager().queries().audioTracks();
    // Track indexes count from zero, so the two sound tracks are 0 and 1, and index 2 finds none.
    // Only that audio clip is dropped; the one after it is still read.
    ASSERT_EQ(sound.size(), 1) << "the clip of a third track of two is left out";
    EXPECT_EQ(sound.first()->childIndex(), 1);
    EXPECT_EQ(sound.first()->fadeInDuration(), 1.0);
    EXPECT_EQ(sound.first()->fadeOutDuration(), 2.0);
    // Being passed over means that a later save won't bring the join and trim containers back.
    EXPECT_TRUE(kept.isEmpty()) << "the older containers are passed over, not kept";
}

TEST_F(KLMovieProjectXmlTest, AValueThatIsNoNumberReadsAsTheDefaultAndCostsNothingElse)
{
    recording();
    // Damaged values stand in the asset, in clip A, in clip B and in the cuts, so the test also
    // shows that one of them doesn't stop the reading of what follows.
    const QByteArray file = fixture(
        R"(<MovieElements><MovieAssetsContainer><Asset type="zero" AssetPath="%DOC%/Original/Rec.mov" RelativePath="Original/Rec.mov" AssetRealDuration="long"/></MovieAssetsContainer>)"
        R"(<MovieClipContainer><MovieClip StartTime="abc" type="1" path="%DOC%/Original/Rec.mov" Identifier="A" visible="maybe")"
        R"( layerIndex="-5" trackIndex="1e400" clipAngle="" clipBound="{{1, x}}" fitToCrop="NO"/>)"
        R"(<MovieClip StartTime="  3.5s" type="1" path="%DOC%/Original/Rec.mov" Identifier="B" visible="Yes" clipBound="{{0, 0}, {32, 24}}"/></MovieClipContainer>)"
        R"(<MovieCutContainer><Cut StartTime="0.5" Duration="x" ParentTimelineObjectId="B"/><Cut StartTime="1" Duration="1" ParentTimelineObjectId="nobody"/></MovieCutContainer>)"
        R"(</MovieElements>)");
    KLMovieProjectKeptContent kept;
    const std::shared_ptr<TestMovie> movie = read(file, kept);
    const std::shared_ptr<KLPrimaryTimelineObject> first = movie->manager().queries().timelineObjectWithIdentifier(QStringLiteral("A"));
    const auto second = std::dynamic_pointer_cast<KLMovieClip>(movie->manager().queries().timelineObjectWithIdentifier(QStringLiteral("B")));
    // Both are used through their pointers below, so the test ends here if either clip was dropped
    // for its values.
    ASSERT_TRUE(first && second);
    const auto clip = std::static_pointer_cast<KLMovieClip>(first);
    EXPECT_EQ(clip->start(), 0.0);
    EXPECT_FALSE(clip->visible());
    // A layer can't be negative: -5 becomes 0 and doesn't wrap round to a huge unsigned number.
    EXPECT_EQ(clip->layerIndex(), 0u);
    // 1e400 is beyond the range of a double and reads as 0, like text that is no number.
    EXPECT_EQ(clip->trackIndex(), 0);
    EXPECT_EQ(clip->clipRotationAngle(), 0.0);
    // The rectangle is read number by number: the 1 before the damage counts and the three after
    // it are 0.
    EXPECT_EQ(clip->finalBounds(), QRectF(1, 0, 0, 0));
    EXPECT_FALSE(clip->fitToCrop());
    EXPECT_TRUE(clip->asset()->hasAssetSource()) << "the asset stands despite its damaged values";
    // Leading spaces and the text after the number are ignored, so "  3.5s" gives 3.5.
    EXPECT_EQ(second->start(), 3.5);
    EXPECT_TRUE(second->visible());
    ASSERT_EQ(second->cuts().size(), 1) << "the cut of an unknown clip is left out";
    // The cut with an unreadable length stays, with length 0. Only the parent decides whether a
    // cut is kept.
    EXPECT_EQ(second->cuts().first()->duration(), 0.0);
}

TEST_F(KLMovieProjectXmlTest, AMovedDocumentFindsTheMediaOfEveryClip)
{
    // The file exists only in the present document. The paths in the fixture lead to a folder that
    // isn't there, so the relative path is the only way to the media.
    const QString moved = recording();
    const QByteArray file = fixture(
        R"(<MovieElements><MovieAssetsContainer><Asset type="0" AssetPath="/elsewhere/Old.pixmosa/Original/Rec.mov" RelativePath="Original/Rec.mov"/></MovieAssetsContainer>)"
        R"(<MovieClipContainer><MovieClip StartTime="0" Duration="1.5" type="1" path="/elsewhere/Old.pixmosa/Original/Rec.mov" Identifier="L"/>)"
        R"(<MovieClip StartTime="1.5" Duration="1.5" type="1" path="/elsewhere/Old.pixmosa/Original/Rec.mov" Identifier="R"/></MovieClipContainer>)"
        R"(<AudioClipContainer><AudioClip StartTime="0" Duration="3" type="13" path="/elsewhere/Old.pixmosa/Original/Rec.mov" assetTrackIndex="0" KeyTimelineObjectId="R"/></AudioClipContainer>)"
        R"(</MovieElements>)");
    KLMovieProjectKeptContent kept;
    const std::shared_ptr<TestMovie> movie = read(file, kept);
    const KLClipList clips = movie->manager().queries().movieClips();
    ASSERT_EQ(clips.size(), 2);
    for (const std::shared_ptr<KLMovieClip> &clip : clips) {
        ASSERT_TRUE(clip->asset()) << clip->timelineObjectId().toStdString();
        // The clips name only the old absolute path. They are matched to the asset written with
        // that path and then share its new one.
        EXPECT_EQ(clip->asset()->path(), moved);
        EXPECT_TRUE(clip->asset()->hasAssetSource());
    }
    // The same object, not merely the same path, so a change to the asset reaches both clips.
    EXPECT_EQ(clips.at(0)->asset(), clips.at(1)->asset()) << "one asset for both halves";
    ASSERT_EQ(movie->manager().queries().audioTracks().size(), 1);
    // The audio clip gets its media by the old path as well, and ends up with the asset of the
    // clips.
    EXPECT_EQ(movie->manager().queries().audioTracks().first()->audioAsset(), clips.at(0)->asset());
}

// However far a moved document reads, its relative assets are found in it,
// never at the absolute paths it was written with.
TEST_F(KLMovieProjectXmlTest, ADocumentReadInPartKeepsItsRelativeAssetsInside)
{
    const QString moved = recording();
    const char *const asset = R"(<Asset type="0" AssetPath="/elsewhere/Old.pixmosa/Original/Rec.mov" RelativePath="Original/Rec.mov"/>)";
    // The asset is complete in all three, and the text breaks off after it: in the asset
    // container, at a second asset, and in the clip container that follows.
    const QByteArray cuts[] = {
        QByteArray("<MovieElements><MovieAssetsContainer>") + asset,                         // the file ends
        QByteArray("<MovieElements><MovieAssetsContainer>") + asset + "<Asset type=\"0\" <", // damaged markup
        QByteArray("<MovieElements><MovieAssetsContainer>") + asset + "</MovieAssetsContainer><MovieClipContainer><MovieClip",
    };
    for (const QByteArray &cut : cuts) {
        // Names the input in the message of a failure, as the checks are the same for all three.
        SCOPED_TRACE(cut.toStdString());
        const std::shared_ptr<TestMovie> movie = TestMovie::make({ 32, 24 }, false);
        KLMovieProjectKeptContent kept;
        // read() expects no error, so the reader is called directly here.
        const platform::Error error = KLMovieProjectReader::read(
            cut, { movie->timeManager(), &movie->assetManager(), &kept, mDocument, moved, movie->undoManager(), QStringLiteral("4.0") });
        // The error is reported and what was read before it remains: one asset, already at its
        // path in the present document. The second, broken asset isn't added.
        EXPECT_FALSE(error.isNull());
        const QList<std::shared_ptr<KLAsset>> assets = movie->assetManager().orderedAssets();
        ASSERT_EQ(assets.size(), 1);
        EXPECT_EQ(assets.first()->path(), moved);
    }
}

TEST_F(KLMovieProjectXmlTest, PathsAndNamesOfAFileStayInsideTheDocument)
{
    recording();
    // Lies beside the document folder, which is where "../Outside.mov" leads when it is taken from
    // the document.
    const QString outside = mFolder.filePath(QStringLiteral("Outside.mov"));
    ASSERT_TRUE(movietest::writeSmallMovie(outside, 1).isEmpty());
    const QByteArray file = fixture(
        R"(<MovieElements><MovieAssetsContainer>)"
        R"(<Asset type="0" AssetPath="%DOC%/Original/Rec.mov" RelativePath="Original/Rec.mov"/>)"
        R"(<Asset type="0" AssetPath="%DOC%/Original/Escape.mov" ShouldSetRelativePath="YES" RelativePath="../Outside.mov"/>)"
        R"(</MovieAssetsContainer><MovieAnnotationContainer><Annotation ClassName="KLImageObject" ToolId="827" StartTime="0" Duration="1")"
        R"( TimelineObjectId="I" ImageFileName="../../secret.png"><AnnotationProperty Shape_Location="{5, 5}" Shape_Size="{4, 4}"/></Annotation>)"
        R"(</MovieAnnotationContainer></MovieElements>)");
    KLMovieProjectKeptContent kept;
    const std::shared_ptr<TestMovie> movie = read(file, kept);
    // The asset is found under its absolute path inside the document. It is registered although no
    // file was written there; just its relative path is refused.
    const std::shared_ptr<KLAsset> escape = movie->assetManager().assetWithPath(mDocument + QStringLiteral("/Original/Escape.mov"));
    ASSERT_TRUE(escape);
    EXPECT_FALSE(escape->isRelativePath()) << "a relative path that leaves the document is not followed";
    movie->assetManager().removeAsset(escape);
    // Checked after the asset was removed: nothing done to the asset may reach the file outside.
    EXPECT_TRUE(QFileInfo::exists(outside));
    const auto image = std::dynamic_pointer_cast<KLMovieAnnotation>(movie->manager().queries().timelineObjectWithIdentifier(QStringLiteral("I")));
    // The annotation is read and keeps its id, so a refused file name doesn't cost the object.
    ASSERT_TRUE(image);
    const auto drawable = std::dynamic_pointer_cast<KLImageObject>(image->annotation());
    ASSERT_TRUE(drawable);
    // The whole name is dropped, not shortened to "secret.png", while the folder for the image
    // remains the document's own.
    EXPECT_TRUE(drawable->imageName().isEmpty()) << drawable->imageName().toStdString();
    EXPECT_EQ(drawable->imageFolder(), mDocument + QStringLiteral("/Original"));
}

} // namespace
