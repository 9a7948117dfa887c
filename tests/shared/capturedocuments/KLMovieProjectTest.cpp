// The project of a movie document as the program keeps it: made from the
// recording, edited, saved and opened again; its player's readiness for
// damaged and missing movies; the files a save removes; and the usage
// events of its edits, which each save posts.
#include "DocumentTestSupport.h"
#include "MovieTestSupport.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLCountlyMovieEditAction.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/capturedocuments/KLMovieTimeObserver.h"

#include "shared/annotations/KLCallout.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/annotations/KLStyledImageObject.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieDocuments.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/av/Player.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// Names the movie and nothing else, with no MovieElements, so opening it has to build the project
// from the files found in Original.
const QByteArray kRecordingOnly = R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="4.0"><Movie MovieName="Rec.mov"/></KelvanoDocument>)";

// Each test first puts its movies and its project text into the bundle on disk and then calls
// open(), which reads what is there at that moment. The helpers are public because the case tables
// below call them through a reference to the test.
class KLMovieProjectTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Set before any test opens a document, so that no player made later reaches for a real
        // sound device; TearDown takes it away again.
        platform::AudioOutput::setShared(std::make_unique<platform::NullAudioOutput>(QStringLiteral("a test without sound")));
        KLEngine::sharedEngine(); // the program's engine, which answers the model's questions about documents
        mBundle = mOrganizer.videosPath() + QStringLiteral("/Project.pixmosa");
        ASSERT_TRUE(QDir().mkpath(mBundle + QStringLiteral("/Original")));
    }
    void TearDown() override { platform::AudioOutput::setShared(nullptr); }

    QString original(const QString &name) const { return mBundle + QStringLiteral("/Original/") + name; }

    // A failed ASSERT in a helper leaves only the helper. The test goes on from the call, with the
    // failure recorded.
    void writeMovie(const QString &name, double seconds, int soundTracks = 0, bool video = true) const
    {
        const QString error = movietest::writeSmallMovie(original(name), seconds, soundTracks, video);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    void writeXml(const QByteArray &xml) const
    {
        QFile file(mBundle + QStringLiteral("/PixmosaDocument.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // %DOC% stands for the bundle's path, which is known only at run time, so that the
        // projects below can hold absolute paths. The file is closed as the function ends, before
        // open() reads it.
        file.write(QByteArray(xml).replace("%DOC%", mBundle.toUtf8()));
    }

    // The document opened as the library opens it, its model made.
    std::shared_ptr<KLMovieDocument> open() const
    {
        auto document = std::make_shared<KLMovieDocument>();
        document->readSummary(mBundle);
        document->setMovieName(QStringLiteral("Rec.mov"));
        document->documentInfo().setDocumentDuration(-1.0);
        // loadDocument() gives back an error, null when all went well. These checks are EXPECT
        // because ASSERT returns without a value, which a function with a result does not allow.
        EXPECT_TRUE(document->loadDocument().isNull());
        // The movie and its time manager may appear only after loadDocument() has returned, so the
        // event loop runs until both are there. Tests use the time manager without checking it for
        // null.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return document->getMovie() && document->getMovie()->timeManager(); }));
        movietest::settle();
        return document;
    }

    TestOrganizer mOrganizer;
    QString mBundle;
};

TEST_F(KLMovieProjectTest, AnEditedProjectSavedAndOpenedAgainIsTheSameModel)
{
    writeMovie(QStringLiteral("Rec.mov"), 3, 2);
    writeMovie(QStringLiteral("Webcam_1.mov"), 2, 1);
    writeXml(kRecordingOnly);
    const std::shared_ptr<KLMovieDocument> document = open();
    const std::shared_ptr<KLMovie> movie = document->getMovie();
    KLMovieTimeManager &manager = *movie->timeManager();

    // A new project: the recording and its camera, as a picture in picture at the lower right.
    const KLClipList clips = manager.queries().movieClips();
    // Fatal, because first() and last() below must not be called on an empty list.
    ASSERT_EQ(clips.size(), 2);
    EXPECT_EQ(movie->baseClip(), clips.first());
    const std::shared_ptr<KLMovieClip> camera = clips.last();
    EXPECT_EQ(camera->layerIndex(), 1u);
    EXPECT_EQ(camera->trackIndex(), 1);
    // The y axis runs upwards here: y 0 with the right edge at 32 is the lower right corner, and a
    // width under 32 shows that the camera does not cover the recording.
    EXPECT_EQ(camera->originalBounds().y(), 0.0);
    EXPECT_EQ(camera->originalBounds().right(), 32.0);
    EXPECT_LT(camera->originalBounds().width(), 32.0);
    EXPECT_EQ(manager.queries().audioTracks().size(), 3) << "two of the recording, one of the camera";

    // The cut runs from 1 to 1.5 seconds. With the volume and the annotation after it, the project
    // carries a change to a clip, one to a sound track and an added object, and all three have to
    // survive the file.
    auto cut = KLAddonTimelineObject::makeCutTimelineObject();
    cut->setStart(1);
    cut->setDuration(0.5);
    clips.first()->addCut(cut);
    manager.queries().audioTracks().first()->setVolume(0.5);
    manager.addTimelineObject(movietest::annotationOf(0.5, 1));
    movietest::settle();
    // Taken before the save, so the comparison below also fails if saving alters the model on its
    // way to the file.
    const QString saved = movietest::dumpSavedModel(manager);
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());

    const std::shared_ptr<KLMovieDocument> reopened = open();
    EXPECT_EQ(movietest::dumpSavedModel(*reopened->getMovie()->timeManager()).toStdString(), saved.toStdString());
    EXPECT_EQ(reopened->getMovie()->isEdited(), true);
    EXPECT_FALSE(reopened->undoManager()->canUndo()) << "opening the project is no edit";
}

// Each row starts from a fresh bundle with the bare project in it; its function adds the movie
// and, where the row needs clips of its own, writes another project over the bare one.
TEST_F(KLMovieProjectTest, ThePlayerSaysWhatCannotBePlayedAndTheDocumentStillOpens)
{
    struct Case
    {
        const char *what;
        std::function<void(KLMovieProjectTest &)> make;
        // Whether the readiness has to carry an error. It is posted in either case.
        bool failed;
    };
    const Case cases[] = {
        { "a sound movie", [](KLMovieProjectTest &test) { test.writeMovie(QStringLiteral("Rec.mov"), 2, 1); }, false },
        { "a damaged movie",
          [](KLMovieProjectTest &test) {
              test.writeMovie(QStringLiteral("Rec.mov"), 2, 1);
              QFile file(test.original(QStringLiteral("Rec.mov")));
              // Keeps the first third of the file: the movie is still found under its name, but
              // most of its data is gone.
              ASSERT_TRUE(file.resize(file.size() / 3));
          },
          true },
        { "a movie without video", [](KLMovieProjectTest &test) { test.writeMovie(QStringLiteral("Rec.mov"), 2, 1, false); }, true },
        { "a missing movie",
          [](KLMovieProjectTest &test) {
              // Only Other.mov is in the folder while the project names Rec.mov, so the clip comes
              // from the project text alone and its file cannot be found.
              test.writeMovie(QStringLiteral("Other.mov"), 1);
              test.writeXml(R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="4.0"><Movie MovieName="Rec.mov"><MovieElements>)"
                            R"(<MovieAssetsContainer><Asset type="0" AssetPath="%DOC%/Original/Rec.mov" RelativePath="Original/Rec.mov"/></MovieAssetsContainer>)"
                            R"(<MovieClipContainer><MovieClip StartTime="0" Duration="2" type="1" path="%DOC%/Original/Rec.mov" Identifier="C"/></MovieClipContainer>)"
                            R"(</MovieElements></Movie></KelvanoDocument>)");
          },
          true },
        { "a clip that plays for no time",
          [](KLMovieProjectTest &test) {
              test.writeMovie(QStringLiteral("Rec.mov"), 2);
              // The movie itself is sound; the trims use up the clip: 2 seconds less 1 at the
              // start and 1 at the end leave 0 to play.
              test.writeXml(R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="4.0"><Movie MovieName="Rec.mov"><MovieElements>)"
                            R"(<MovieAssetsContainer><Asset type="0" AssetPath="%DOC%/Original/Rec.mov" RelativePath="Original/Rec.mov"/></MovieAssetsContainer>)"
                            R"(<MovieClipContainer><MovieClip StartTime="0" Duration="2" type="1" path="%DOC%/Original/Rec.mov" Identifier="C")"
                            R"( timelineTrimStart="1" timelineTrimEnd="1"/></MovieClipContainer></MovieElements></Movie></KelvanoDocument>)");
          },
          true },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        // Without this a row would inherit files from the one before, and the missing movie would
        // be found after all.
        QDir(mBundle).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(mBundle + QStringLiteral("/Original")));
        writeXml(kRecordingOnly);
        each.make(*this);
        // Made before open(), which already runs the event loop: a readiness posted during the
        // opening would otherwise be missed and the wait below would time out.
        const movietest::NotificationCounter readiness({ kKLMoviePlayerDidBecomeReadyNotification });
        const std::shared_ptr<KLMovieDocument> document = open();
        ASSERT_TRUE(document->hasContentInMemory());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return readiness.count(kKLMoviePlayerDidBecomeReadyNotification) > 0; }))
            << "the readiness is posted";
        const platform::Notification posted = readiness.posted(kKLMoviePlayerDidBecomeReadyNotification).first();
        // The movie is the sender, not its player, so a receiver can tell which document the
        // readiness belongs to.
        EXPECT_EQ(posted.sender, document->getMovie().get());
        const auto error = posted.userInfo.value(kKLMoviePlayerPreparationError).value<platform::Error>();
        EXPECT_EQ(!error.isNull(), each.failed) << error.localizedDescription().toStdString();
        // A movie that cannot be played still leaves its clips in the model, also in the rows that
        // expect an error.
        EXPECT_FALSE(document->getMovie()->timeManager()->queries().movieClips().isEmpty());
    }
}

TEST_F(KLMovieProjectTest, ASaveRemovesOnlyTheDocumentsOwnFolderOfRemovedImages)
{
    writeMovie(QStringLiteral("Rec.mov"), 1);
    // A crafted name would lead the folder's path outside the document.
    writeXml(R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="4.0"><Movie MovieName="../../../Victim/x.mov"/></KelvanoDocument>)");
    // The folder has the same name as the document's own, Deleted_Images, so a removal that
    // followed the crafted name would take this file and fail the check after the save.
    const QString victim = mOrganizer.packagePath() + QStringLiteral("/Victim/Deleted_Images/keep.png");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(victim).path()));
    // Opening for writing creates the empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(victim).open(QIODevice::WriteOnly);
    const QString linked = mOrganizer.packagePath() + QStringLiteral("/Linked");
    ASSERT_TRUE(QDir().mkpath(linked));
    QFile(linked + QStringLiteral("/keep.png")).open(QIODevice::WriteOnly);

    const QString own = mBundle + QStringLiteral("/Deleted_Images");
    ASSERT_TRUE(QDir().mkpath(own));
    QFile(own + QStringLiteral("/removed.png")).open(QIODevice::WriteOnly);
    const std::shared_ptr<KLMovieDocument> document = open();
    // Rec.mov is the name open() has set on the document.
    EXPECT_EQ(document->getMovie()->movieName(), QStringLiteral("Rec.mov")) << "the crafted name is refused";
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(victim));

    // A link in its place is taken away; what it points at stays.
    ASSERT_TRUE(QFile::link(linked, own));
    document->documentDidBecomeDirty();
    ASSERT_TRUE(document->saveDocument());
    // Asks about the link itself. exists() would follow it and answer for the folder it points at.
    EXPECT_FALSE(QFileInfo(own).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(linked + QStringLiteral("/keep.png")));
}

// Records what the movie tells its time observer.
class RecordingTimeObserver : public KLMovieTimeObserver
{
public:
    // The two lists keep both ends of a time change apart: asked holds the time as it was
    // requested, reached the time the movie reports afterwards. Tests wait on reached, since a
    // seek ends only later in the event loop.
    void willUpdateTime(double seconds) override { asked.append(seconds); }
    void movieDidUpdateTime(KLMovie &, double seconds) override { reached.append(seconds); }
    QList<double> asked;
    QList<double> reached;
};

TEST_F(KLMovieProjectTest, ThePlayerSeeksExactlyStepsAtOtherRatesAndFollowsTheRebuiltItem)
{
    writeMovie(QStringLiteral("Rec.mov"), 2, 1);
    writeXml(kRecordingOnly);
    const movietest::NotificationCounter notifications({ kKLMoviePlayerDidBecomeReadyNotification, platform::kPlayerItemDidPlayToEndTimeNotification });
    const std::shared_ptr<KLMovieDocument> document = open();
    const std::shared_ptr<KLMovie> movie = document->getMovie();
    KLMoviePlayback &playback = movie->playback();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return playback.isPlayerReady(); }));
    // An exact comparison: the item lasts as long as the recording, with nothing yet that reaches
    // beyond it.
    EXPECT_EQ(playback.playerDuration(), 2.0);

    RecordingTimeObserver observer;
    playback.setTimeObserver(&observer);
    movie->setMovieTime(1.23456);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !observer.reached.isEmpty(); }));
    // The observer hears of the request once and with the time unrounded; only the movie's own
    // time is rounded, from 1.23456 to 1.235.
    EXPECT_EQ(observer.asked, QList<double> { 1.23456 });
    EXPECT_EQ(movie->currentTime(), 1.235) << "to the millisecond";

    // An edit rebuilds the item; the player keeps its place on the new one.
    const std::shared_ptr<platform::PlayerItem> before = playback.player()->currentItem();
    movie->timeManager()->addTimelineObject(movietest::annotationOf(0, 3));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return playback.player()->currentItem() != before; }));
    // The annotation runs from 0 to 3 seconds, past the end of the 2 second recording, and so
    // lengthens the project to 3.
    EXPECT_EQ(playback.playerDuration(), 3.0);
    EXPECT_NEAR(movie->currentTime(), 1.235, 0.001);

    // Backwards from half a second reaches the start, and says so once.
    movie->setMovieTime(0.5);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return observer.reached.size() >= 2; }));
    // A negative rate plays backwards, here over the half second that lies before the current
    // time.
    playback.changePlayRate(-1);
    EXPECT_TRUE(playback.isPlaying());
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return notifications.count(platform::kPlayerItemDidPlayToEndTimeNotification) > 0; }));
    EXPECT_EQ(movie->currentTime(), 0.0);
    playback.pause();
    EXPECT_FALSE(playback.isPlaying());
    // The notification named for the end also tells of the start when playing backwards. It is
    // counted after the pause, so a repeat posted until then would show.
    EXPECT_EQ(notifications.count(platform::kPlayerItemDidPlayToEndTimeNotification), 1);
}

// The older project keeps the sound settings on the clip, as lists with a semicolon between the
// tracks. When a list is shorter than the number of tracks, its last value serves for the rest:
// "0.5;1" on three tracks gives 0.5, 1 and 1.
TEST_F(KLMovieProjectTest, AProjectOfAnEarlierVersionGivesEachSoundTrackItsOwnSettings)
{
    writeMovie(QStringLiteral("Rec.mov"), 2, 3);
    writeXml(R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="3.0"><Movie MovieName="Rec.mov"><MovieElements>)"
             R"(<MovieAssetsContainer><Asset type="0" AssetPath="%DOC%/Original/Rec.mov" RelativePath="Original/Rec.mov"/></MovieAssetsContainer>)"
             R"(<MovieClipContainer><MovieClip StartTime="0" Duration="2" type="1" path="%DOC%/Original/Rec.mov" visible="1")"
             R"( fadeIn="0.5;1" fadeOut="0" volume="1;0.8"/></MovieClipContainer></MovieElements></Movie></KelvanoDocument>)");
    const std::shared_ptr<KLMovieDocument> document = open();
    KLMovieTimeManager &manager = *document->getMovie()->timeManager();
    const KLClipList clips = manager.queries().movieClips();
    ASSERT_EQ(clips.size(), 1);
    // The clip in the project text has no Identifier, so the one found here was made while
    // opening.
    EXPECT_FALSE(clips.first()->timelineObjectId().isEmpty()) << "an identifier is given";
    const KLAudioTrackList tracks = manager.queries().audioTracksOfClip(*clips.first());
    ASSERT_EQ(tracks.size(), 3);
    QList<double> fadeIns, fadeOuts, volumes;
    for (const std::shared_ptr<KLAudioTrack> &track : tracks) {
        fadeIns.append(track->fadeInDuration());
        fadeOuts.append(track->fadeOutDuration());
        volumes.append(track->volume());
    }
    EXPECT_EQ(fadeIns, (QList<double> { 0.5, 1, 1 }));
    EXPECT_EQ(fadeOuts, (QList<double> { 0, 0, 0 }));
    // The expected value goes through single precision: 0.8f widened to double is not equal to
    // 0.8, and the lists are compared exactly.
    EXPECT_EQ(volumes, (QList<double> { 1, double(0.8f), double(0.8f) }));
}

TEST_F(KLMovieProjectTest, TheHelperMakesTheProjectButNoPlayer)
{
    writeMovie(QStringLiteral("Rec.mov"), 1);
    writeXml(kRecordingOnly);
    // Kept and put back right after the opening, before any check, because the pointer is shared
    // by the whole program and later tests need it.
    KLMovieDocuments *documents = KLMovieDocuments::shared();
    KLMovieDocuments::setShared(nullptr); // as in the helper, which has no video editor
    const std::shared_ptr<KLMovieDocument> document = open();
    KLMovieDocuments::setShared(documents);
    EXPECT_EQ(document->getMovie()->timeManager()->queries().movieClips().size(), 1);
    EXPECT_EQ(document->getMovie()->playback().player(), nullptr);
    // The playback object exists without a player too, and the time can still be asked for.
    EXPECT_EQ(document->getMovie()->currentTime(), 0.0);
}

TEST_F(KLMovieProjectTest, TheCameraRecordingStandsAtTheLowerRightSizedByItsShape)
{
    struct Case
    {
        QSize camera;
        QRectF placed;
    };
    // On a 1920 × 1080 canvas: a wide camera (over 1.5) into most of it, another into a third.
    const Case cases[] = { { { 1280, 720 }, QRectF(768, 0, 1152, 648) }, { { 640, 480 }, QRectF(1280, 0, 640, 480) } };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.camera.width());
        QDir(mBundle).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(mBundle + QStringLiteral("/Original")));
        writeXml(kRecordingOnly);
        // The recording's size gives the canvas the expected numbers are reckoned on, so it is the
        // same for both cameras.
        for (const auto &[name, size] : { std::pair { QStringLiteral("Rec.mov"), QSize(1920, 1080) },
                                          std::pair { QStringLiteral("Webcam_2.mov"), each.camera } }) {
            testsupport::MovieClip clip;
            clip.size = size;
            clip.frameCount = 2;
            ASSERT_TRUE(testsupport::writeMovieClip(original(name), clip).isEmpty());
        }
        // The document lasts only for this statement; the shared pointers in the list keep the
        // clips for the checks.
        const KLClipList clips = open()->getMovie()->timeManager()->queries().movieClips();
        ASSERT_EQ(clips.size(), 2);
        EXPECT_EQ(clips.last()->originalBounds(), each.placed);
    }
    // A folder of that name is no camera recording.
    QFile::remove(original(QStringLiteral("Webcam_2.mov")));
    ASSERT_TRUE(QDir().mkpath(original(QStringLiteral("Webcam_folder"))));
    EXPECT_EQ(open()->getMovie()->timeManager()->queries().movieClips().size(), 1);
}

TEST_F(KLMovieProjectTest, RevertGivesTheBareRecordingBack)
{
    writeMovie(QStringLiteral("Rec.mov"), 2, 1);
    writeXml(kRecordingOnly);
    const std::shared_ptr<KLMovieDocument> document = open();
    const std::shared_ptr<KLMovie> movie = document->getMovie();
    KLMovieTimeManager &manager = *movie->timeManager();
    // The state to come back to, taken before the first edit.
    const QString bare = movietest::dumpSavedModel(manager);
    manager.addTimelineObject(movietest::annotationOf(0.5, 1));
    manager.canvas().applyCropRectToMovieProject(QRectF(2, 2, 20, 10));
    // The third kind of edit, after an added annotation and a cropped canvas: the recording itself
    // is moved, and the revert has to undo that as well.
    movie->baseClip()->setStart(1);
    movietest::settle();
    movie->revertToOriginal();
    movietest::settle();
    // The recording's sound is loaded anew, under new identifiers.
    static const QRegularExpression audioId(QStringLiteral("audio id=\\S+"));
    // remove() changes the string it is called on, hence the copy of the constant bare. Both sides
    // lose their identifiers, so everything else in the dumps still has to match.
    EXPECT_EQ(movietest::dumpSavedModel(manager).remove(audioId).toStdString(), QString(bare).remove(audioId).toStdString());
}

} // namespace

namespace {

// The edit events the program's receivers get, as "<word> x<count>".
class MovieEditRecorder : public KLAnalyticsSink
{
public:
    // An event posted without a count is noted as x-1, which differs from a count of 0 and so
    // cannot pass for an expected one.
    void postEvent(const QString &name, const QVariantMap &properties) override { postEvent(name, properties, -1); }
    void postEvent(const QString &name, const QVariantMap &properties, qint64 count) override
    {
        // Lets through only the video edit events that name an action, and leaves out the fades,
        // so the lists expected below do not mention them.
        if (name == kCountlyVideoEditAction && properties.contains(kCountlyEditAction) && properties.value(kCountlyEditAction) != QStringLiteral("Fade In/Out"))
            edits.append(QStringLiteral("%1 x%2").arg(properties.value(kCountlyEditAction).toString()).arg(count));
    }
    QStringList edits;
};

std::shared_ptr<KLAddonTimelineObject> cutAt(double start)
{
    auto cut = KLAddonTimelineObject::makeCutTimelineObject();
    cut->setStart(start);
    // Short enough that the cuts made below, 0.5 to 0.75 and 2 to 2.25 seconds, stay apart and
    // within the 3 second recording.
    cut->setDuration(0.25);
    return cut;
}

// A drawable of the video editor's tools, by tool and sub-kind.
std::shared_ptr<KLDrawableObject> drawnWith(const char *tool, qint64 subKind = -1)
{
    // The picture is told by its class alone: it gets no tool id here, and the sub-kind is
    // ignored.
    if (QLatin1String(tool) == QLatin1String("827"))
        return std::make_shared<KLStyledImageObject>();
    if (QLatin1String(tool) == QLatin1String("824")) {
        auto callout = std::make_shared<KLCallout>();
        callout->setCalloutType(qint32(subKind));
        callout->setToolId(QString::fromLatin1(tool));
        return callout;
    }
    auto shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->setToolId(QString::fromLatin1(tool));
    // 0 is a sub-kind of its own, the rectangular marker below; only a negative value means none
    // and leaves the shape as it was made.
    if (subKind >= 0)
        shape->setShapeType(subKind);
    return shape;
}

} // namespace

// Saves with edits between them, one a row: each posts the edits made since
// the save before, counted from the model as the save writes it, the
// annotations by the video editor's tools and their shapes.
TEST_F(KLMovieProjectTest, EachSavePostsTheEditsMadeSinceTheOneBefore)
{
    // One sound track, which is what "Audio Tracks x1" in the expected events counts.
    writeMovie(QStringLiteral("Rec.mov"), 3, 1);
    writeXml(kRecordingOnly);
    const auto recorder = std::make_shared<MovieEditRecorder>();
    KLAppServices::appServices().registerAnalyticsService(recorder, kAnalyticsService);
    const std::shared_ptr<KLMovieDocument> document = open();
    KLMovieTimeManager &manager = *document->getMovie()->timeManager();
    // Expected at every save, even the one without an edit, and in this order. The events of
    // annotations and cuts appear only when something was added since the last save.
    const QStringList sound { QStringLiteral("Track Mute Audio x0"), QStringLiteral("Audio Tracks x1"),
                              QStringLiteral("Track Volume Change x0"), QStringLiteral("Mute Audio x0") };
    struct Save
    {
        const char *name;
        std::function<void()> edit;
        QStringList before; // the edits posted before the sound's
        QStringList after;  // and after them
    };
    // Gives back a function instead of editing at once, so the edit happens when its row is
    // reached and not while the table is built. The tool and the sub-kind are captured by value,
    // as the parameters are gone by then.
    const auto annotate = [&](const char *tool, qint64 subKind = -1) {
        return [&manager, tool, subKind] {
            auto annotation = movietest::annotationOf(0.5, 1);
            annotation->setAnnotation(drawnWith(tool, subKind));
            manager.addTimelineObject(annotation);
        };
    };
    const auto cut = [&](double start) { return [&manager, start] { manager.queries().movieClips().first()->addCut(cutAt(start)); }; };
    // The rows work on one document and their order counts, as the model keeps growing. The second
    // cut is still expected as x1, although the clip then has two: a save reports the difference,
    // not the total.
    const QList<Save> saves = {
        { "a square marker and a cut",
          [&] {
              // The second pair of parentheses runs the edit that annotate() has only prepared;
              // this row makes two edits before one save.
              annotate("820", 1)();
              cut(0.5)();
          },
          { QStringLiteral("Marker x1"), QStringLiteral("Marker-Square x1") },
          { QStringLiteral("Cut Count x1") } },
        { "another cut", cut(2.0), {}, { QStringLiteral("Cut Count x1") } },
        { "a circular marker", annotate("820", 2), { QStringLiteral("Marker x1"), QStringLiteral("Marker-Circle x1") }, {} },
        { "a rectangular marker, which has no shape word", annotate("820", 0), { QStringLiteral("Marker x1") }, {} },
        { "a cloud dotted callout", annotate("824", 2), { QStringLiteral("Callout x1"), QStringLiteral("Callout-Cloud Dotted x1") }, {} },
        { "an arrow", annotate("822"), { QStringLiteral("Arrow x1") }, {} },
        { "a text", annotate("825"), { QStringLiteral("Text x1") }, {} },
        { "a blur", annotate("1234"), { QStringLiteral("Blur x1") }, {} },
        { "a picture", annotate("827"), { QStringLiteral("Movie-Image-Object x1") }, {} },
        { "a copyright text, which is no counted kind", annotate("826"), {}, {} },
        { "nothing", [] {}, {}, {} },
    };
    for (const Save &save : saves) {
        SCOPED_TRACE(save.name);
        save.edit();
        // Drops whatever was posted before the save, so the comparison sees the events of this
        // save alone.
        recorder->edits.clear();
        movietest::settle();
        // Marked in each row, also where nothing was edited, so that the save of that row has a
        // changed document to write.
        document->documentDidBecomeDirty();
        // Not fatal, so a failed row does not keep the others from running or the recorder from
        // being unregistered.
        EXPECT_TRUE(document->saveDocument());
        EXPECT_EQ(recorder->edits, save.before + sound + save.after);
    }
    // The services are shared by the program and outlast this test; a recorder left there would go
    // on receiving the events of later ones.
    KLAppServices::appServices().unregisterAnalyticsService(recorder, kAnalyticsService);
}
