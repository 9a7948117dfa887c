// What the helper hands over becomes a document of the library: its bundle
// written into the package, its row in the database, the document filed by
// the organizer and announced.
#include "LibraryTestSupport.h"

#include "app/shell/KLEngineDocumentCreator.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovieDocument.h"

#include "platform/foundation/NotificationCenter.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <optional>

#include <gtest/gtest.h>

using namespace librarytests;

namespace {

// The capture carries its picture as encoded bytes, so the image is compressed in memory. The
// buffer must be open for writing before save() can use it, and it writes straight into the
// returned array.
QByteArray pngOf(const QImage &picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return data;
}

// The documents of the creation notifications.
class Created
{
public:
    Created()
    {
        // The callback captures this, so the object has to stay at its address for as long as it
        // observes. Each notification may carry several documents, and they are appended in the
        // order of its list.
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            kKLDocumentCreationNotification, [this](const platform::Notification &notification) {
                for (const QVariant &document : notification.userInfo.value(kKLDocumentCreatedListKey).toList())
                    documents.append(document.value<std::shared_ptr<KLDocument>>());
            });
    }
    QList<std::shared_ptr<KLDocument>> documents;

private:
    platform::ObserverToken mToken;
};

} // namespace

TEST(KLEngineDocumentCreatorTest, TheHelpersCapturesBecomeDocumentsOfTheLibrary)
{
    TestLibrary library;
    // Observing starts before the creator is called, so that no announcement can be missed.
    Created created;
    KLCaptureResult result;
    // Different seeds give two different pictures in one result, which makes the order of the
    // documents and the difference of their names worth checking below.
    for (int seed : { 1, 2 }) {
        KLCaptureImage image;
        image.capturedImage = pngOf(testPicture(seed));
        result.images.append(image);
    }
    KLEngineDocumentCreator creator;
    // Empty means the completion has not run; a plain bool could not tell that from a completion
    // reporting failure.
    std::optional<bool> written;
    const QStringList paths = creator.createDocumentWithInfo(result, KLCaptureDocumentCreator::kCaptureDocumentType,
                                                             [&](bool allWritten) { written = allWritten; });
    // The paths name the bundles at once; the documents are announced, and
    // the caller told, once both bundles are written and listed.
    ASSERT_EQ(paths.size(), 2);
    // The completion must not run inside the call itself: at this point the caller has the paths
    // but no event has been processed yet.
    EXPECT_FALSE(written.has_value());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return written.has_value(); }));
    EXPECT_TRUE(*written);
    ASSERT_EQ(created.documents.size(), 2);
    // Compares order as well as content: the first path belongs to the first announced document,
    // and so on.
    EXPECT_EQ(paths, (QStringList { created.documents.at(0)->documentPath(), created.documents.at(1)->documentPath() }));
    for (const std::shared_ptr<KLDocument> &document : std::as_const(created.documents)) {
        SCOPED_TRACE(document->documentName().toStdString());
        ASSERT_FALSE(document->documentKey().isEmpty());
        // The description file is waited for and not just looked up, so the test also accepts one
        // that reaches the disk a little after the announcement.
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&] { return QFileInfo::exists(document->documentPath() + QStringLiteral("/Summary.plist")); }));
        EXPECT_TRUE(document->documentPath().startsWith(library.imagesPath() + u'/'));
        // Compares shared pointers, so the organizer must hold the very object that was announced,
        // not another one made from the same bundle.
        EXPECT_EQ(library.organizer().documentForKey(document->documentKey()), document);
        EXPECT_EQ(library.rows(QStringLiteral("SELECT DocumentName FROM Documents WHERE DocumentKey = '%1'")
                                   .arg(document->documentKey())),
                  (QList<QStringList> { { document->documentName() } }));
    }
    // Both captures come from one call, so their names cannot rest on the moment of capture alone;
    // equal names would also make their bundles collide.
    EXPECT_NE(created.documents.at(0)->documentName(), created.documents.at(1)->documentName());
    EXPECT_TRUE(creator.holdsDocumentAtPath(paths.at(0)));
    EXPECT_FALSE(creator.holdsDocumentAtPath(library.imagesPath() + QStringLiteral("/Elsewhere.pixmosa")));
    // A write killed before its description: the capture is made again, and
    // what was left of the first write goes.
    const QString unfinished = library.imagesPath() + QStringLiteral("/Unfinished.pixmosa");
    // Builds a bundle that has its original picture but no Summary.plist, the state an interrupted
    // write leaves behind.
    ASSERT_TRUE(QDir().mkpath(unfinished + QStringLiteral("/Original")));
    ASSERT_TRUE(testPicture(3).save(unfinished + QStringLiteral("/Original/Unfinished.png")));
    // Asking is not free of effects: for an unfinished bundle the answer is false and the folder
    // is removed, which is why the existence check has to follow it.
    EXPECT_FALSE(creator.holdsDocumentAtPath(unfinished));
    EXPECT_FALSE(QFileInfo::exists(unfinished));
}

TEST(KLEngineDocumentCreatorTest, AFinishedRecordingBecomesAMovieDocumentOfItsBundle)
{
    TestLibrary library;
    Created created;
    const QString bundle = library.packagePath() + QStringLiteral("/Videos/Recording.pixmosa");
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    const QString movie = bundle + QStringLiteral("/Original/Recording.mov");
    const QString error = testsupport::writeMovieClip(movie, testsupport::MovieClip {});
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    // The bundle is found from the path alone by going up two levels: from Recording.mov to
    // Original, and from there to Recording.pixmosa.
    EXPECT_EQ(KLEngineDocumentCreator::bundlePathOfMovie(movie), bundle);

    // The creator is a temporary that is gone at the end of this statement, while the document is
    // announced during the wait below. The work it starts must therefore not depend on the creator
    // staying alive.
    KLEngineDocumentCreator().createMovieDocumentFromPath(
        movie, KLCaptureDocumentCreator::kScreenRecordingDocumentType, true);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !created.documents.isEmpty(); }));
    ASSERT_EQ(created.documents.size(), 1);
    const std::shared_ptr<KLDocument> document = created.documents.first();
    EXPECT_TRUE(dynamic_cast<KLMovieDocument *>(document.get()));
    EXPECT_EQ(document->documentPath(), bundle);
    // The name in the row is the bundle's base name, Recording, and the media type comes back as
    // text because the rows are lists of strings.
    EXPECT_EQ(library.rows(QStringLiteral("SELECT DocumentName, DocumentMediaType FROM Documents WHERE DocumentKey = '%1'")
                               .arg(document->documentKey())),
              (QList<QStringList> { { "Recording", "1" } }));
}
