// Movie documents of real H.264 recordings the tests encode: duration, size
// and thumbnail, projects kept or made afresh, and renaming.
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentRenameRequest.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// A movie bundle as the recorder or the helper leaves it: the recording (2.5
// seconds of 64 × 48 at 10 frames per second) and, when given, an XML.
QString recordingBundle(const TestOrganizer &organizer, const QString &name, const QString &movieFile,
                        const QByteArray &xml = {})
{
    // The bundle gets no Summary.plist, so what a document knows of the movie has to come from the
    // recording, the XML or the test itself.
    const QString bundle = organizer.videosPath() + u'/' + name + QStringLiteral(".pixmosa");
    // Creates the bundle folder along with Original inside it, as the clip writer and the XML
    // below need both.
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    testsupport::MovieClip clip;
    clip.frameCount = 25;
    // At 10 frames per second frames 0 to 9 are red, 10 to 19 green and the last five blue, so the
    // colour of a picture tells which second it was taken from.
    clip.paint = testsupport::colourPerSecond({ Qt::red, Qt::green, Qt::blue }, clip.framesPerSecond);
    const QString error = testsupport::writeMovieClip(bundle + QStringLiteral("/Original/") + movieFile, clip);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and this function has to
    // return the path.
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    // An empty array leaves the file out altogether, as for a recording that was never edited.
    // Otherwise the file is closed at the end of this block, before a document can read it.
    if (!xml.isEmpty()) {
        QFile file(bundle + QStringLiteral("/PixmosaDocument.xml"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }
    return bundle;
}

// Prepares a document without loading its content. The name and the duration are set after
// readSummary(), so that they stand whatever the reading has put there.
std::shared_ptr<KLMovieDocument> movieOf(const QString &bundle, const QString &movieName)
{
    auto movie = std::make_shared<KLMovieDocument>();
    movie->readSummary(bundle);
    movie->setMovieName(movieName);
    movie->documentInfo().setDocumentDuration(-1.0); // not measured yet
    return movie;
}

TEST(KLMovieDocumentTest, ARecordingBecomesAMovieDocumentWithItsDurationSizeAndThumbnail)
{
    TestOrganizer organizer;
    const QString recorded = recordingBundle(organizer, QStringLiteral("Recording"), QStringLiteral("Recording.mov"));
    // Declared before the observer that fills it by reference, so that it is destroyed after it.
    QList<std::shared_ptr<KLDocument>> created;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentCreationNotification, [&created](const platform::Notification &notification) {
            for (const QVariant &document : notification.userInfo.value(kKLDocumentCreatedListKey).toList())
                created.append(document.value<std::shared_ptr<KLDocument>>());
        });
    KLEngine::sharedEngine().createMovieDocumentFromPath(recorded, kScreenRecording);
    // The document is announced through a notification and not returned, so the event loop has to
    // run until it arrives.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !created.isEmpty(); }));
    ASSERT_EQ(created.size(), 1);
    const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(created.first());
    ASSERT_TRUE(movie);
    // The announcement may come while the engine still has the document loaded. Its files are
    // looked at once it has been given back.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return KLDocumentSerializeService::sharedService()->documentLoadState(movie)
            == KLDocumentSerializeService::kDocumentNotLoaded;
    }));
    // Named as the user's preference says, its recording with it.
    const QString bundle = organizer.videosPath() + QStringLiteral("/Capture.pixmosa");
    EXPECT_EQ(movie->documentPath(), bundle);
    EXPECT_FALSE(QFileInfo::exists(recorded));
    EXPECT_TRUE(QFileInfo::exists(bundle + QStringLiteral("/Original/Capture.mov")));
    EXPECT_EQ(movie->documentMediaType(), kMovieMediaType);
    EXPECT_EQ(movie->movieName(), QStringLiteral("Capture.mov"));
    EXPECT_EQ(movie->documentSize(), QSizeF(64, 48));
    // 25 frames at 10 per second. The text in the next line rounds the half second up to 00:03.
    EXPECT_DOUBLE_EQ(movie->duration(), 2.5);
    EXPECT_EQ(movie->durationString(), QStringLiteral("00:03"));

    QImage thumbnail;
    movie->generateMovieThumbnailWithCompletionHandler([&thumbnail](const QImage &image) { thumbnail = image; });
    ASSERT_TRUE(testsupport::processEventsUntil([&thumbnail] { return !thumbnail.isNull(); }));
    EXPECT_EQ(thumbnail.size(), QSize(640, 480));
    // H.264 does not keep colours exactly, so the red is held against a lower bound and not
    // against 255. The size before it is 64 × 48 enlarged ten times.
    EXPECT_GT(qRed(thumbnail.pixel(320, 240)), 200); // the first second is red
    EXPECT_EQ(QImage(bundle + QStringLiteral("/Thumbnail/Thumbnail.png")).size(), QSize(640, 480));

    // The summary keeps the movie, and its duration in whole seconds.
    movie->documentDidBecomeDirty();
    ASSERT_TRUE(movie->saveDocument());
    const QVariantMap summary = propertyList(bundle + QStringLiteral("/Summary.plist"));
    EXPECT_EQ(summary.value(kMovieName), QStringLiteral("Capture.mov"));
    // Whole numbers come out of a property list as 64-bit values, so the expected one is made with
    // the same type.
    EXPECT_EQ(summary.value(kDocMediaType), QVariant(qint64(1)));
    // The fraction is dropped here: 2.5 seconds are stored as 2. That is why the text says 00:03
    // while the movie has been measured and 00:02 once it is read again from the summary.
    EXPECT_EQ(summary.value(kDocDuration), QVariant(qint64(2)));
    // The document in memory takes over the whole seconds too, so it agrees with its summary after
    // the save.
    EXPECT_DOUBLE_EQ(movie->documentDuration(), 2.0);

    // Read again from its summary, as the next start reads it.
    auto reread = std::make_shared<KLMovieDocument>();
    reread->readSummary(bundle);
    EXPECT_EQ(reread->durationString(), QStringLiteral("00:02"));
}

TEST(KLMovieDocumentTest, ADocumentOfTheHelperOpensWithAProjectOfItsRecording)
{
    TestOrganizer organizer;
    // Three names are at odds on purpose: the document is Helper, its file HelperVideo.mov, and
    // both the XML and movieOf() say Other.mov, a file that does not exist.
    const QString bundle = recordingBundle(organizer, QStringLiteral("Helper"), QStringLiteral("HelperVideo.mov"),
                                           R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="4.0"><Movie MovieName="Other.mov"/></KelvanoDocument>)");
    // Found by the document's name although the summary names another file.
    const auto movie = movieOf(bundle, QStringLiteral("Other.mov"));
    EXPECT_EQ(movie->moviePath(), bundle + QStringLiteral("/Original/HelperVideo.mov"));
    // loadDocument() returns an error, and a null one means success.
    ASSERT_TRUE(movie->loadDocument().isNull());
    EXPECT_TRUE(movie->hasContentInMemory());
    EXPECT_TRUE(movie->loadNotice().isNull());
    // A project made for the recording at loading does not count as the user's edit.
    EXPECT_FALSE(movie->isEdited());
    EXPECT_FALSE(movie->hasMissingAsset());
}

// Only a project file that is there and cannot be read is news for the
// user; a recording never edited has none.
TEST(KLMovieDocumentTest, AMissingProjectFileIsNoLossAndADamagedOneIsSaid)
{
    // The damaged XML breaks off inside a tag. Both cases must end with a usable project; they
    // differ in whether the user hears of it.
    const struct
    {
        const char *name;
        QByteArray xml;
        bool told;
    } cases[] = {
        { "Imported", {}, false },
        { "Damaged", R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="4.0"><Movie MovieName="Damaged.mov"><Movie)", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestOrganizer organizer;
        const QString name = QString::fromLatin1(c.name);
        const QString bundle = recordingBundle(organizer, name, name + QStringLiteral(".mov"), c.xml);
        const auto movie = movieOf(bundle, name + QStringLiteral(".mov"));
        // Even the damaged project file does not make the load fail: the error stays null, and the
        // loss is reported apart from it in loadNotice().
        ASSERT_TRUE(movie->loadDocument().isNull());
        EXPECT_TRUE(movie->hasContentInMemory());
        // Code 0 is what a null notice carries, so one comparison covers both the silent case and
        // the one that is told.
        EXPECT_EQ(movie->loadNotice().code(), c.told ? int(kDocumentRecoveredError) : 0);
        EXPECT_FALSE(movie->hasMissingAsset());
    }
}

TEST(KLMovieDocumentTest, WhatAProjectOfAnotherBuildHoldsIsWrittenBack)
{
    TestOrganizer organizer;
    // The Version attribute and the Clip with its Trim are the parts that have to survive a load
    // and a save, together with their order.
    const QByteArray project = R"(<Movie MovieName="Cut.mov"><MovieElements Version="2"><Asset Type="0" RelativePath="Original/Cut.mov"/><Clip Start="0.5" Duration="1"><Trim/></Clip></MovieElements></Movie>)";
    const QString bundle = recordingBundle(organizer, QStringLiteral("Cut"), QStringLiteral("Cut.mov"),
                                           R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="4.0">)" + project + "</KelvanoDocument>");
    const auto movie = movieOf(bundle, QStringLiteral("Cut.mov"));
    ASSERT_TRUE(movie->loadDocument().isNull());
    // Nothing has been edited, so the document is marked dirty by hand to have the save write the
    // project again.
    movie->documentDidBecomeDirty();
    ASSERT_TRUE(movie->saveDocument());
    const QByteArray written = fileContent(bundle + QStringLiteral("/PixmosaDocument.xml"));
    // The text is searched for as one unbroken piece, so attributes, their order and the order of
    // the elements must all be kept. The document's own MovieAssetsContainer may follow after
    // them.
    EXPECT_TRUE(written.contains(R"(<Movie MovieName="Cut.mov"><MovieElements Version="2"><Asset Type="0" RelativePath="Original/Cut.mov"/>)"
                                 R"(<Clip Start="0.5" Duration="1"><Trim/></Clip><MovieAssetsContainer>)"))
        << written.constData();
}

TEST(KLMovieDocumentTest, ARenameMovesTheRecordingAndTheLibraryRowOrNothing)
{
    TestOrganizer organizer;
    const QByteArray project = R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="4.0"><Movie MovieName="A.mov"><MovieElements><Asset RelativePath="Original/A.mov"/></MovieElements></Movie></KelvanoDocument>)";
    const QString bundle = recordingBundle(organizer, QStringLiteral("A"), QStringLiteral("A.mov"), project);
    const auto movie = movieOf(bundle, QStringLiteral("A.mov"));
    // The library needs a row for this movie, since the rename updates it and can be refused
    // there.
    ASSERT_TRUE(isLibraryResultSuccess(organizer.addDocument(movie)));

    // The result is returned as soon as the request comes back, so this relies on the handler
    // having been called by then; a later call would write to a variable that is gone.
    const auto rename = [&movie](const QString &name) {
        bool renamed = false;
        KLDocumentRenameRequest().renameDocument(movie, name, [&renamed](bool success) { renamed = success; });
        return renamed;
    };
    // Makes the library refuse the new movie name. Folder, recording, project and the document in
    // memory must then all still say A, as the following checks ask one after the other.
    organizer.refuseMovieNameWith = 19; // SQLITE_CONSTRAINT
    EXPECT_FALSE(rename(QStringLiteral("B")));
    EXPECT_EQ(movie->documentPath(), bundle);
    EXPECT_EQ(movie->movieName(), QStringLiteral("A.mov"));
    EXPECT_TRUE(QFileInfo::exists(bundle + QStringLiteral("/Original/A.mov")));
    EXPECT_TRUE(fileContent(bundle + QStringLiteral("/PixmosaDocument.xml")).contains("RelativePath=\"Original/A.mov\""));

    // Zero lifts the refusal, and the same rename now goes through. That it can also shows that
    // the failed attempt left nothing named B in its way.
    organizer.refuseMovieNameWith = 0;
    ASSERT_TRUE(rename(QStringLiteral("B")));
    const QString renamed = organizer.videosPath() + QStringLiteral("/B.pixmosa");
    EXPECT_EQ(movie->movieName(), QStringLiteral("B.mov"));
    EXPECT_TRUE(QFileInfo::exists(renamed + QStringLiteral("/Original/B.mov")));
    const QByteArray xml = fileContent(renamed + QStringLiteral("/PixmosaDocument.xml"));
    EXPECT_TRUE(xml.contains("MovieName=\"B.mov\"")) << xml.constData();
    // The name appears twice in the project, as the movie's name and inside the path of its asset;
    // both have to change, or the project would point at a file that has moved.
    EXPECT_TRUE(xml.contains("RelativePath=\"Original/B.mov\"")) << xml.constData();
    const QVariantMap summary = propertyList(renamed + QStringLiteral("/Summary.plist"));
    EXPECT_EQ(summary.value(kDocName), QStringLiteral("B"));
    EXPECT_EQ(summary.value(kMovieName), QStringLiteral("B.mov"));
    EXPECT_EQ(organizer.rows(QStringLiteral("SELECT MovieName FROM Documents")), (QList<QStringList> { { "B.mov" } }));
    EXPECT_EQ(movie->duration(), 2.5); // the recording is found under its new name
}

TEST(KLMovieDocumentTest, TheEditedStateOfAnUnloadedMovieIsAskedOnceAndKept)
{
    TestOrganizer organizer;
    const QString bundle = recordingBundle(organizer, QStringLiteral("Kept"), QStringLiteral("Kept.mov"),
                                           R"(<?xml version="1.0"?><KelvanoDocument DocumentVersionKey="4.0"><Movie MovieName="Kept.mov"/></KelvanoDocument>)");
    const QString view = bundle + QStringLiteral("/PixmosaDocumentProperties.plist");
    // The scale is put there first to see that the answer is added to the file later and does not
    // replace its content.
    ASSERT_TRUE(platform::PropertyList::writeFile(view, QVariantMap { { kImageScale, 1.0 } }, platform::PropertyList::Format::Xml)
                    .isNull());
    const auto movie = movieOf(bundle, QStringLiteral("Kept.mov"));
    ASSERT_TRUE(isLibraryResultSuccess(organizer.addDocument(movie)));
    // The content is not loaded and the file holds no answer yet, so the question has to load the
    // project to find out.
    EXPECT_FALSE(movie->isEdited());
    EXPECT_FALSE(movie->hasContentInMemory()); // loaded for the answer and given back
    // The answer is now stored beside the view settings, where it can be read without loading the
    // movie again.
    EXPECT_EQ(propertyList(view).value(kIsEdited), QVariant(false));
    EXPECT_EQ(propertyList(view).value(kImageScale), QVariant(1.0));
}

} // namespace
