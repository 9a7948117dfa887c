// One document to one file: every image format read back by ImageMagick and
// poppler, the density, the tags, the bundle copy, movies copied and rendered
// (read back by ffmpeg's programs), and what failures leave behind. Movies
// are rendered in the worker process: the settings that cross, the movie it
// writes against one rendered here, and a worker killed midway.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"
#include "MovieExportTestSupport.h"
#include "MovieTestSupport.h"
#include "ReferenceDecoder.h"

#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestDelegate.h"
#include "QFRequest/QFRequestOperation.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLDuplicateDocumentRequest.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLAVAssetExportSettings.h"
#include "shared/export/KLExportErrors.h"
#include "shared/export/KLExportRequest.h"
#include "shared/export/KLMovieRenderSettings.h"
#include "shared/jobs/KLJob.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movierender/KLMovieExportItem.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/RenderSession.h"

#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/PropertyList.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"
#include "testsupport/PixelProbe.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

using namespace documenttests;
using namespace exporttests;

namespace {

// What the completion callback delivered. Left as it is, it holds no error, so a test that expects
// success also looks at the file or at the reported path.
struct Exported
{
    QVariantMap info;
    platform::Error error;
};

// Runs one export to its end on the calling thread and returns its outcome. The configure function
// gets the request before it starts, which is the place for presets, file types and the bundle
// copy; an empty function leaves the request's defaults.
Exported exportNow(const std::shared_ptr<KLDocument> &document, const QString &path, const QString &type,
                   const std::function<void(KLExportRequest &)> &configure = {})
{
    auto request = std::make_shared<KLExportRequest>(document, path, type);
    if (configure)
        configure(*request);
    Exported exported;
    // The callback writes into a local by reference. That works because the synchronous form has
    // called it by the time it returns.
    request->performRequestSynchronously([&](const QVariantMap &info, const platform::Error &error) {
        exported = { info, error };
    });
    return exported;
}

// Makes the folder if needed and returns its path. The same name gives the same folder again, with
// what is in it, so cases that check for an empty folder pass a name of their own.
QString outputFolder(const QString &name = QStringLiteral("exports"))
{
    const QString folder = testsupport::pathInHome(name);
    QDir().mkpath(folder);
    return folder;
}

// Hidden entries are listed too, since a partial file may be hidden and would otherwise go
// unnoticed in the checks that nothing is left. Sorting by name makes the result comparable with a
// literal list.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// What ImageMagick reads of each file is the document as drawn: the pixels
// (exactly, but for JPEG), its size and the density of a 144-dpi capture.
TEST(KLExportRequest, EveryImageFormatReadsBackAsTheDocumentsDrawingAtItsDensity)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    // Set before the drawing is taken and the files are written, so that both keep the capture's
    // 160 × 100 pixels.
    KLUserDefaults::setInteger(0, QStringLiteral("ScaleDownImage"));
    // The drawing is brought into the format the ImageMagick helper returns, so both sides of the
    // comparison hold unpremultiplied channels.
    const QImage drawing = document->documentImageOfType(KLImageDocument::kOutputDrawing).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawing.size(), QSize(160, 100));
    // A GIF palette has at most 256 entries. With more colours the tolerance of 0 in the GIF row
    // could not be met.
    ASSERT_LE(pixelprobe::distinctColours(drawing), 256) << "the GIF is to keep every colour";
    struct Case
    {
        const char *type;
        const char *extension;
        int tolerance;
        bool density;
    };
    // JPEG is lossy and may differ by up to 48 in a channel; the other formats must match exactly.
    // GIF has no field for a density in pixels per inch, so its row leaves that check out.
    const Case cases[] = {
        { "image/png", "png", 0, true },
        { "image/jpeg", "jpg", 48, true },
        { "image/tiff", "tiff", 0, true },
        { "image/gif", "gif", 0, false },
        { "image/bmp", "bmp", 0, true },
    };
    const QString folder = outputFolder();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.type);
        const QString path = folder + QStringLiteral("/Capture.") + QLatin1String(test.extension);
        const Exported exported = exportNow(document, path, QLatin1String(test.type));
        ASSERT_FALSE(exported.error) << qPrintable(exported.error.localizedDescription());
        EXPECT_EQ(exported.info.value(kExportedFileURL).toString(), path);
        const QImage decoded = decodedByImageMagick(path);
        ASSERT_EQ(decoded.size(), drawing.size());
        EXPECT_LE(largestDifference(decoded, drawing), test.tolerance);
        if (test.density) {
            const QSizeF density = densityByImageMagick(path);
            // The tolerance covers formats that store whole pixels per metre: 144 per inch is
            // 5669.3 per metre, stored as 5669, which reads back as 143.99.
            EXPECT_NEAR(density.width(), 144.0, 0.1);
            EXPECT_NEAR(density.height(), 144.0, 0.1);
        }
    }
    // One file for each case, counted with hidden ones, so a leftover working file would raise the
    // number.
    EXPECT_EQ(folderEntries(folder).size(), qsizetype(std::size(cases))) << "no file beside those exported";
}

TEST(KLExportRequest, APdfHoldsTheDrawingLosslesslyOnOnePageOfItsSizeInPoints)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    KLUserDefaults::setInteger(0, QStringLiteral("ScaleDownImage"));
    const QString path = outputFolder() + QStringLiteral("/Capture.pdf");
    const Exported exported = exportNow(document, path, QStringLiteral("application/pdf"));
    ASSERT_FALSE(exported.error) << qPrintable(exported.error.localizedDescription());
    EXPECT_EQ(pdfPageCount(path), 1);
    const QSizeF page = pdfPageSize(path);
    // A point is 1/72 inch: 160 pixels at 144 per inch are 160 × 72 / 144 = 80 points, and 100
    // pixels are 50.
    EXPECT_NEAR(page.width(), 80.0, 0.01);
    EXPECT_NEAR(page.height(), 50.0, 0.01);
    const QImage drawing = document->documentImageOfType(KLImageDocument::kOutputDrawing);
    // Zero allows no lossy compression inside the PDF. The picture is taken out as stored, so no
    // rendering of the page blurs the comparison.
    EXPECT_EQ(largestDifference(pictureInPdf(path), drawing), 0);
}

// "ScaleDownImage" 1 writes a 144-dpi capture at half its size and 72 dpi; 0
// keeps its pixels and its 144 dpi.
TEST(KLExportRequest, ScaleDownHalvesARetinaCaptureAndStores72Dpi)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    const QString folder = outputFolder();
    // Either way the picture keeps its physical size: 80 pixels at 72 per inch and 160 pixels at
    // 144 per inch are both 1.11 inches wide.
    for (const auto &[scaleDown, size, density] : { std::tuple { 1, QSize(80, 50), 72.0 }, std::tuple { 0, QSize(160, 100), 144.0 } }) {
        SCOPED_TRACE(scaleDown);
        KLUserDefaults::setInteger(scaleDown, QStringLiteral("ScaleDownImage"));
        const QString path = folder + QStringLiteral("/Scaled %1.png").arg(scaleDown);
        ASSERT_FALSE(exportNow(document, path, QStringLiteral("image/png")).error);
        EXPECT_EQ(decodedByImageMagick(path).size(), size);
        EXPECT_NEAR(densityByImageMagick(path).width(), density, 0.1);
    }
}

TEST(KLExportRequest, TheDocumentsTagsGoToTheFileForFileManagers)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    document->setDocumentTags(QStringList { QStringLiteral("Work"), QStringLiteral("Blue sky") });
    const QString path = outputFolder() + QStringLiteral("/Tagged.png");
    ASSERT_FALSE(exportNow(document, path, QStringLiteral("image/png")).error);
    const std::optional<QByteArray> tags = platform::FileUtilities::extendedAttribute(path, QStringLiteral("user.xdg.tags"));
    // A missing attribute may be the file system's doing. Writing another attribute tells the two
    // apart: if that fails the test is skipped, and if it works the missing tags fail the
    // comparison below.
    if (!tags && platform::FileUtilities::setExtendedAttribute(path, QStringLiteral("user.probe"), "1"))
        GTEST_SKIP() << "the test's file system keeps no user attributes";
    // The tags are joined by a comma in their order, and the space inside "Blue sky" is kept.
    EXPECT_EQ(tags, QByteArray("Work,Blue sky"));
}

// The document format copies the bundle; the path written, tagged and
// reported is the one with the document extension.
TEST(KLExportRequest, TheDocumentFormatCopiesTheBundleToTheOnePathItReports)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    const QString folder = outputFolder();
    // The destination ends in .png on purpose: the document format replaces the extension, and the
    // reported path has to name the file that is really there.
    const Exported exported = exportNow(document, folder + QStringLiteral("/Copy.png"), QStringLiteral("pixmosa"));
    ASSERT_FALSE(exported.error) << qPrintable(exported.error.localizedDescription());
    const QString copy = folder + QStringLiteral("/Copy.pixmosa");
    EXPECT_EQ(exported.info.value(kExportedFileURL).toString(), copy);
    // The source is the very same document object, compared by pointer, not an equal one loaded
    // anew.
    EXPECT_EQ(exported.info.value(kExportSourceDocument).value<std::shared_ptr<KLDocument>>(), document);
    // Compares names and MD5 sums of the two trees, so a missing, extra or altered file inside the
    // bundle shows up.
    EXPECT_EQ(treeListing(copy), treeListing(document->documentPath()));
    EXPECT_EQ(folderEntries(folder), QStringList { QStringLiteral("Copy.pixmosa") });
}

// A document whose files are gone, a folder nothing can be written in: a
// clear error, and nothing left at the destination.
TEST(KLExportRequest, ADocumentWithoutFilesOrAClosedFolderGivesItsErrorAndLeavesNothing)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    const auto gone = annotatedCapture(organizer, QStringLiteral("Gone"));
    ASSERT_TRUE(QDir(gone->documentPath()).removeRecursively());
    // Unloading follows the removal, so that the export has to go back to files that no longer
    // exist instead of using what was loaded.
    gone->unloadDocument();
    const ReadOnlyFolder closed;
    // An empty path would make the destination "/Out.png" in the root folder, so the test stops
    // here if no closed folder could be had.
    ASSERT_FALSE(closed.path().isEmpty());
    struct Case
    {
        const char *name;
        std::shared_ptr<KLImageDocument> document;
        QString folder;
        QString type;
        QString domain;
        qint64 code;
    };
    // The error depends on the format and not on the cause: pictures end with the general unknown
    // error, bundles with the copy error, whether the source is gone or the destination is closed.
    const Case cases[] = {
        { "files gone, as a picture", gone, outputFolder(QStringLiteral("gone")), QStringLiteral("image/png"),
          kQFUnknownErrorDomain, kQFUnknownErrorCode },
        { "files gone, as a bundle", gone, outputFolder(QStringLiteral("gone bundle")), QStringLiteral("pixmosa"),
          kKLDocumentExportErrorDomain, kKLDocumentExportCopyErrorCode },
        { "closed folder, as a picture", document, closed.path(), QStringLiteral("image/png"), kQFUnknownErrorDomain,
          kQFUnknownErrorCode },
        { "closed folder, as a bundle", document, closed.path(), QStringLiteral("pixmosa"), kKLDocumentExportErrorDomain,
          kKLDocumentExportCopyErrorCode },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const Exported exported = exportNow(test.document, test.folder + QStringLiteral("/Out.png"), test.type);
        EXPECT_EQ(exported.error.domain(), test.domain);
        EXPECT_EQ(exported.error.code(), test.code);
        EXPECT_FALSE(exported.error.localizedDescription().isEmpty());
        // The two writable folders are new for their cases, so anything in them, hidden or not,
        // would come from the failed export.
        EXPECT_TRUE(folderEntries(test.folder).isEmpty());
    }
}

// A volume that runs full: the disk-full error, no partial or hidden file,
// and the file of that name that was there untouched.
TEST(KLExportRequest, AFullVolumeGivesTheDiskFullErrorAndKeepsTheFileThatWasThere)
{
    // 256 KiB, chosen against the noise picture below, which cannot be squeezed into that space.
    const SmallVolume volume(256 * 1024);
    if (volume.path().isEmpty())
        GTEST_SKIP() << qPrintable(volume.unavailableReason());
    TestOrganizer organizer;
    QImage noise(700, 500, QImage::Format_RGB32);
    // A fixed seed gives the same noise in each run. Random colours hardly compress: 700 × 500
    // pixels at three bytes are 1,050,000 bytes against the volume's 262,144.
    QRandomGenerator random(11);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    const auto document = savedCapture(organizer, noise, QStringLiteral("Noise"));
    for (const QString &type : { QStringLiteral("image/png"), QStringLiteral("pixmosa") }) {
        SCOPED_TRACE(qPrintable(type));
        const QString path = volume.path() + (type == QStringLiteral("pixmosa") ? QStringLiteral("/Shot.pixmosa") : QStringLiteral("/Shot.png"));
        // A small file of the same name is there first. For the bundle format too it is a plain
        // file, so its bytes can be compared after the failed export.
        ASSERT_FALSE(platform::FileUtilities::writeNewFile(path, "the earlier export"));
        const Exported exported = exportNow(document, path, type);
        EXPECT_TRUE(KLExportErrors::isDiskFull(exported.error))
            << qPrintable(exported.error.localizedDescription() + exported.error.userInfo().value(platform::kLocalizedFailureReasonKey).toString());
        EXPECT_EQ(exported.error.code(), kQFDiskFullErrorCode);
        EXPECT_EQ(fileBytes(path), QByteArray("the earlier export"));
        // The earlier file must be the one entry left; a partial or hidden working file would
        // appear beside it.
        EXPECT_EQ(folderEntries(volume.path()), QStringList { QFileInfo(path).fileName() });
        // Cleared for the next round, whose listing must again show a single name.
        QFile::remove(path);
    }
}

TEST(KLExportRequest, TheBundleCopyAskedForGoesIntoTheGivenFolderEvenWhenTheExportFails)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer, QStringLiteral("Shared"));
    const QString temporary = outputFolder(QStringLiteral("private"));
    // Shared by both exports below, so the second one finds the first one's bundle already in the
    // folder.
    const auto alsoBundle = [&](KLExportRequest &request) {
        request.setShouldExportKelvanoDocument(true);
        request.setTemporaryFolder(temporary);
    };
    const Exported written = exportNow(document, outputFolder() + QStringLiteral("/Shared.png"), QStringLiteral("image/png"), alsoBundle);
    ASSERT_FALSE(written.error);
    EXPECT_EQ(written.info.value(kExportedKelvanoDocumentURL).toString(), temporary + QStringLiteral("/Shared.pixmosa"));
    EXPECT_EQ(treeListing(temporary + QStringLiteral("/Shared.pixmosa")), treeListing(document->documentPath()));
    // No image format is called "image/xyz", so the picture fails, while the bundle copy is still
    // made and reported together with the error.
    const Exported failed = exportNow(document, outputFolder() + QStringLiteral("/Shared.xyz"), QStringLiteral("image/xyz"), alsoBundle);
    EXPECT_TRUE(failed.error);
    // "Shared.pixmosa" is taken by the first export, so the second copy gets a number and does not
    // replace it.
    EXPECT_EQ(failed.info.value(kExportedKelvanoDocumentURL).toString(), temporary + QStringLiteral("/Shared 1.pixmosa"));
}

namespace {

// A recording in the organizer's library: 2 s of 64 × 48, as a document.
std::shared_ptr<KLMovieDocument> recordingDocument(const TestOrganizer &organizer, const QString &name, bool edited)
{
    // Lays out the bundle by hand: the movie under Original, and beside that folder a properties
    // file with the edited flag. The flag is what makes the difference between a recording that is
    // copied and one that is rendered.
    const QString bundle = organizer.videosPath() + u'/' + name + QStringLiteral(".pixmosa");
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    testsupport::MovieClip clip;
    const QString failure = testsupport::writeMovieClip(bundle + QStringLiteral("/Original/") + name + QStringLiteral(".mov"), clip);
    EXPECT_TRUE(failure.isEmpty()) << qPrintable(failure);
    EXPECT_FALSE(platform::PropertyList::writeFile(bundle + u'/' + KLAppInfo::documentPropertiesFile(),
                                                   QVariantMap { { kIsEdited, edited } }, platform::PropertyList::Format::Xml));
    auto movie = std::make_shared<KLMovieDocument>();
    // The files are written before this point, since the document now takes its summary and
    // properties from the bundle.
    movie->readSummary(bundle);
    movie->setDocumentMediaType(1);
    movie->setMovieName(name + QStringLiteral(".mov"));
    movie->loadDocumentProperties(bundle);
    return movie;
}

} // namespace

namespace {

// Notes how a request ended. Each end is appended as a word, so a list of exactly one entry shows
// both which end it was and that it was reported once.
class ExportDelegate : public QFRequestDelegate
{
public:
    ExportDelegate() : QFRequestDelegate(kAllReports) {}
    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback, const std::shared_ptr<QFRequestProtocol> &) override
    {
        ends.append(QStringLiteral("completed"));
        // A completion without info leaves an empty map, not the one of an earlier request.
        info = callback->successInfo.value_or(QVariantMap());
    }
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback, const std::shared_ptr<QFRequestProtocol> &) override
    {
        ends.append(QStringLiteral("failed"));
        error = callback->error;
    }
    void didCancel(const std::shared_ptr<QFRequestCallback> &, const std::shared_ptr<QFRequestProtocol> &) override
    {
        ends.append(QStringLiteral("cancelled"));
    }
    void didCompleteProgress(double progress, const std::shared_ptr<QFRequestProtocol> &) override
    {
        // Tests that do not follow progress leave the function empty, and calling an empty
        // std::function would throw.
        if (onProgress)
            onProgress(progress);
    }
    std::function<void(double)> onProgress;
    QStringList ends;
    QVariantMap info;
    platform::Error error;
};

} // namespace

// An unedited recording is copied byte for byte (also when asked to be
// encoded again into a folder of a document bundle); a missing recording
// and an empty destination end with their errors; nothing is written then.
TEST(KLExportRequest, AnUneditedMovieIsABytewiseCopyAndFailuresWriteNothing)
{
    TestOrganizer organizer;
    const auto unedited = recordingDocument(organizer, QStringLiteral("Plain"), false);
    const auto gone = recordingDocument(organizer, QStringLiteral("Gone"), false);
    ASSERT_TRUE(QFile::remove(gone->moviePath()));
    struct Case
    {
        const char *name;
        std::shared_ptr<KLMovieDocument> movie;
        bool reencode;
        QString file; // under the case's folder; empty for none
        qint64 code;  // 0: copied
    };
    // Code 0 stands for a copy that succeeds. In the second row encoding is asked for, yet the
    // file is still copied, because its destination lies inside a folder with the document
    // extension. The last row has no path at all and must end as an invalid request.
    const Case cases[] = {
        { "unedited", unedited, false, QStringLiteral("Movie.mov"), 0 },
        { "into a document bundle's folder", unedited, true, QStringLiteral("Other.pixmosa/Import/Movie.mov"), 0 },
        { "recording gone", gone, false, QStringLiteral("Movie.mov"), kKLDocumentExportMissingOriginalFileErrorCode },
        { "no destination", unedited, true, QString(), kKLDocumentExportInvalidRequestErrorCode },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QString folder = outputFolder(QString::fromLatin1(test.name));
        const QString path = test.file.isEmpty() ? QString() : folder + u'/' + test.file;
        // The folder above the destination is made beforehand. For a failing case this is the
        // case's own folder at most, so the check that it is empty still holds.
        if (!path.isEmpty())
            QDir().mkpath(QFileInfo(path).absolutePath());
        auto request = std::make_shared<KLExportRequest>(test.movie, path, QString());
        request->setShouldExportNonEditedVideo(test.reencode);
        Exported exported;
        request->performRequestSynchronously([&](const QVariantMap &info, const platform::Error &error) { exported = { info, error }; });
        // The status is set by the time the synchronous call returns, and it has to agree with the
        // error the callback got.
        EXPECT_EQ(request->status(), test.code == 0 ? kQFRequestCompleted : kQFRequestFailed);
        if (test.code == 0) {
            ASSERT_FALSE(exported.error) << qPrintable(exported.error.localizedDescription());
            // Equal bytes rule out that the movie was encoded again or put into a new container.
            EXPECT_EQ(fileBytes(path), fileBytes(test.movie->moviePath()));
            EXPECT_EQ(exported.info.value(kExportedFileURL).toString(), path);
        } else {
            EXPECT_EQ(exported.error.domain(), kKLDocumentExportErrorDomain);
            EXPECT_EQ(exported.error.code(), test.code);
            EXPECT_TRUE(folderEntries(folder).isEmpty());
        }
    }
    // A movie in the document format is its bundle, named with the document extension.
    const QString folder = outputFolder(QStringLiteral("bundle"));
    const Exported bundle = exportNow(unedited, folder + QStringLiteral("/Movie.mov"), QStringLiteral("pixmosa"));
    ASSERT_FALSE(bundle.error) << qPrintable(bundle.error.localizedDescription());
    EXPECT_EQ(bundle.info.value(kExportedFileURL).toString(), folder + QStringLiteral("/Movie.pixmosa"));
    EXPECT_EQ(treeListing(folder + QStringLiteral("/Movie.pixmosa")), treeListing(unedited->documentPath()));
}

namespace {

// What ffprobe says of the file's container: the brand its first box names.
QString majorBrand(const QString &path)
{
    // Asks ffprobe for the container's tags as JSON. If the program fails, the output does not
    // parse and the result is an empty string, which matches no brand.
    const ToolOutput probe = runTool(QStringLiteral("ffprobe"), { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"), QStringLiteral("-of"), QStringLiteral("json"), path });
    const QJsonObject format = QJsonDocument::fromJson(probe.output).object().value("format").toObject();
    // A brand takes four characters and is padded with spaces, so "qt" is stored with two of them;
    // trimming lets the table name it plainly.
    return format.value("tags").toObject().value("major_brand").toString().trimmed();
}

// Pixels of the outline's red in the rectangle.
int redInk(const QImage &frame, const QRect &area)
{
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, so the loops include them. A
    // rectangle at y = 260 with height 80 covers rows 260 to 339.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            // The condition counts as 1 or 0.
            count += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    return count;
}

} // namespace

// An edited movie is rendered from its project at the preset asked for, in
// the container its extension names, as ffprobe reads it; an unedited one
// asked to be encoded again is rendered too.
TEST(KLExportRequest, AMovieIsRenderedAtItsPresetInTheContainerOfItsExtension)
{
    TestOrganizer organizer;
    // The recording lasts 3 s and the edit cuts half a second out, hence 2.5 s for the edited rows
    // and 3.0 s for the plain one.
    const auto edited = libraryRecording(organizer, QStringLiteral("Edited"), cutAndAnnotate);
    const auto plain = libraryRecording(organizer, QStringLiteral("Plain"), {});
    using S = KLAVAssetExportSettings;
    struct Case
    {
        const char *name;
        std::shared_ptr<KLMovieDocument> movie;
        QString extension;
        QString preset;
        QString brand;
        QSize size;
        QString profile;
        int level; // 0: any
        double seconds;
        const char *sampleRate;
    };
    // The recordings' sound is mono, and stays so.
    const Case cases[] = {
        { "the highest quality in MP4", edited, "mp4", QString(), "isom", { 320, 240 }, "High", 0, 2.5, "48000" },
        { "a size preset in QuickTime", edited, "mov", S::kPreset640x480, "qt", { 320, 240 }, "High", 0, 2.5, "48000" },
        { "720pHD in M4V", edited, "m4v", S::kPresetAppleM4V720pHD, "M4V", { 960, 720 }, "Main", 31, 2.5, "48000" },
        { "cellular in M4V", edited, "m4v", S::kPresetAppleM4VCellular, "M4V", { 400, 300 }, "Constrained Baseline", 30, 2.5, "32000" },
        { "unedited, encoded again", plain, "mp4", S::kPreset1280x720, "isom", { 320, 240 }, "High", 0, 3.0, "48000" },
    };
    // A size preset leaves the 320 × 240 picture at its size, although it names a larger one; the
    // M4V presets enlarge it, to 960 × 720 by 3 and to 400 × 300 by 1.25.
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QString folder = outputFolder(QString::fromLatin1(test.name));
        // The extension asked for wins over that of the destination.
        const Exported exported = exportNow(test.movie, folder + QStringLiteral("/Movie.mov"), test.extension, [&](KLExportRequest &request) {
            // Needed for the plain recording, which would otherwise be copied with its old
            // container and encoding. The edited ones are rendered in either case.
            request.setShouldExportNonEditedVideo(true);
            request.setVideoExportedFileType(test.extension);
            request.setVideoPreset(test.preset);
        });
        ASSERT_FALSE(exported.error) << qPrintable(exported.error.localizedDescription());
        const QString path = folder + QStringLiteral("/Movie.") + test.extension;
        EXPECT_EQ(exported.info.value(kExportedFileURL).toString(), path);
        // The destination named Movie.mov, so this also shows that no second file was left under
        // that name.
        EXPECT_EQ(folderEntries(folder), QStringList { QFileInfo(path).fileName() });
        EXPECT_EQ(majorBrand(path), test.brand);
        const QJsonObject video = referencedecoder::streamOf(path, QStringLiteral("video"));
        EXPECT_EQ(video.value("codec_name").toString(), QStringLiteral("h264"));
        EXPECT_EQ(QSize(video.value("width").toInt(), video.value("height").toInt()), test.size);
        EXPECT_EQ(video.value("profile").toString(), test.profile);
        // With 0 the level is the encoder's choice and is not compared. Otherwise it is the level
        // times ten: 31 for 3.1.
        if (test.level) {
            EXPECT_EQ(video.value("level").toInt(), test.level);
        }
        EXPECT_EQ(video.value("r_frame_rate").toString(), QStringLiteral("10/1"));
        // The sound's last AAC frame may add one more frame to the play length.
        EXPECT_NEAR(video.value("duration").toString().toDouble(), test.seconds, 1.5 / kClipRate);
        const QJsonObject audio = referencedecoder::streamOf(path, QStringLiteral("audio"));
        EXPECT_EQ(audio.value("codec_name").toString(), QStringLiteral("aac"));
        EXPECT_EQ(audio.value("sample_rate").toString(), QLatin1String(test.sampleRate));
        EXPECT_EQ(audio.value("channels").toInt(), 1);
    }
    // Lets pending work finish first, since the project may be released a little after the export
    // has returned.
    movietest::settle();
    EXPECT_EQ(edited->getMovie(), nullptr) << "the project loaded for the export is let go";
}

// The frames ffmpeg decodes from a rendered export: the recording's frame
// each time shows (the cut left out), the annotation drawn at its place in
// its span and nowhere else.
TEST(KLExportRequest, ARenderedMovieShowsTheProjectsFramesWithTheAnnotationAtItsPlace)
{
    TestOrganizer organizer;
    const auto edited = libraryRecording(organizer, QStringLiteral("Edited"), cutAndAnnotate);
    const QString path = outputFolder() + QStringLiteral("/Movie.mp4");
    const Exported exported = exportNow(edited, path, QStringLiteral("mp4"), [](KLExportRequest &request) {
        request.setVideoPreset(KLAVAssetExportSettings::kPresetAppleM4V480pSD);
        request.setVideoExportedFileType(QStringLiteral("mp4"));
    });
    ASSERT_FALSE(exported.error) << qPrintable(exported.error.localizedDescription());
    // 320 × 240 fitted into 640 × 480: twice the canvas. The outline's left
    // edge runs down x = 200 from y = 200 to 400.
    const QRect outlineEdge(190, 260, 20, 80);
    struct Case
    {
        double seconds;
        // ffmpeg shows the first frame at or after the time.
        int frame; // the recording's; -1: under the annotation
        bool annotated;
    };
    // At ten frames a second, 0.88 s shows output frame 9, which is recording frame 9. At 0.98 s
    // output frame 10 shows recording frame 15: the cut took frames 10 to 14. From there on the
    // recording's number is the output's plus 5, as in 2.38 s, output 24, recording 29.
    const Case cases[] = {
        { 0.18, 2, false },
        { 0.88, 9, false },
        { 0.98, 15, false },
        { 1.38, 19, false },
        { 1.78, -1, true },
        { 2.08, 26, false },
        { 2.38, 29, false },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.seconds);
        const QImage frame = referencedecoder::frameAt(path, test.seconds);
        ASSERT_EQ(frame.size(), QSize(640, 480));
        // Under the annotation the number is not read from the picture; that case checks the
        // outline instead.
        if (test.frame >= 0) {
            EXPECT_EQ(testsupport::frameNumberOf(frame), test.frame);
        }
        if (test.annotated) {
            // The edge crosses all 80 rows of the rectangle, so even a line one pixel wide gives
            // about 80. More than 60 leaves room for pixels blurred by the encoder.
            EXPECT_GT(redInk(frame, outlineEdge), 60);
        } else {
            // Looks over the whole frame and not just the outline's place, so an annotation drawn
            // elsewhere or at the wrong time is caught.
            EXPECT_EQ(redInk(frame, frame.rect()), 0);
        }
    }
}

// A rendering cancelled while it runs ends cancelled and leaves no file; a
// volume that runs full gives the disk-full error and leaves nothing.
TEST(KLExportRequest, ACancelledOrFullRenderingLeavesNoFile)
{
    TestOrganizer organizer;
    // Long enough that the render is still under way when the cancel comes.
    const auto longMovie = libraryRecording(organizer, QStringLiteral("Long"), cutAndAnnotate, 60 * kClipRate, QSize(1280, 720));
    const QString folder = outputFolder(QStringLiteral("cancelled"));
    auto request = std::make_shared<KLExportRequest>(longMovie, folder + QStringLiteral("/Movie.mp4"), QStringLiteral("mp4"));
    // The cancel hangs on the progress reports, so they have to be switched on.
    request->setShowProgress(true);
    auto delegate = std::make_shared<ExportDelegate>();
    delegate->onProgress = [&](double done) {
        // Waits for progress above zero, so that the cancel meets a rendering that has begun.
        // Later reports may call it again; the single entry in the delegate's list shows that one
        // end is reported all the same.
        if (done > 0.0)
            request->cancelRequest();
    };
    request->setDelegate(delegate);
    platform::OperationQueue queue(QStringLiteral("export"));
    auto operation = std::make_shared<QFRequestOperation>(request);
    queue.addOperation(operation);
    // Both conditions are needed: the finished operation does not by itself say that the delegate
    // has been told. Events are processed meanwhile, because the report may come through this
    // thread's event loop.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return operation->isFinished() && !delegate->ends.isEmpty(); },
                                                std::chrono::seconds(120)));
    EXPECT_EQ(delegate->ends, QStringList { QStringLiteral("cancelled") });
    EXPECT_EQ(request->status(), kQFRequestCancelled);
    // The listing includes hidden files, so a partial movie under a working name would fail this
    // too.
    EXPECT_TRUE(folderEntries(folder).isEmpty()) << qPrintable(folderEntries(folder).join(u' '));

    const SmallVolume volume(256 * 1024);
    if (volume.path().isEmpty())
        GTEST_SKIP() << qPrintable(volume.unavailableReason());
    // At the preset's nominal 7,340,032 bits a second, 256 KiB hold about 0.29 s of picture, so a
    // minute's movie runs out of space while it is being written.
    const Exported full = exportNow(longMovie, volume.path() + QStringLiteral("/Movie.m4v"), QStringLiteral("m4v"), [](KLExportRequest &filling) {
        filling.setVideoPreset(KLAVAssetExportSettings::kPresetAppleM4V720pHD);
        filling.setVideoExportedFileType(QStringLiteral("m4v"));
    });
    EXPECT_EQ(full.error.domain(), kQFDiskFullErrorDomain);
    EXPECT_EQ(full.error.code(), kQFDiskFullErrorCode);
    EXPECT_TRUE(folderEntries(volume.path()).isEmpty());
}

// On a queue the request reports once to its delegate; performed
// synchronously it ends with a final status too; cancelled before it starts
// it writes nothing.
TEST(KLExportRequest, EachFormEndsOnceWithAFinalStatus)
{
    TestOrganizer organizer;
    const auto document = annotatedCapture(organizer);
    const QString folder = outputFolder();
    platform::OperationQueue queue(QStringLiteral("export"));

    auto queued = std::make_shared<KLExportRequest>(document, folder + QStringLiteral("/Queued.png"), QStringLiteral("image/png"));
    auto delegate = std::make_shared<ExportDelegate>();
    queued->setDelegate(delegate);
    // The delegate is called on the thread that does the work, so waiting for the operation alone
    // is enough here, unlike in the cancelled rendering.
    queued->setInvokeCompletionInMainThread(false);
    auto operation = std::make_shared<QFRequestOperation>(queued);
    queue.addOperation(operation);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return operation->isFinished(); }));
    EXPECT_EQ(delegate->ends, QStringList { QStringLiteral("completed") });
    EXPECT_EQ(delegate->info.value(kExportedFileURL).toString(), folder + QStringLiteral("/Queued.png"));
    EXPECT_EQ(queued->status(), kQFRequestCompleted);

    // The same document and path with a known and an unknown type: both must come to a final
    // status, even though no callback is passed.
    for (const auto &[type, status] : { std::pair { QStringLiteral("image/png"), kQFRequestCompleted },
                                        std::pair { QStringLiteral("image/none"), kQFRequestFailed } }) {
        auto synchronous = std::make_shared<KLExportRequest>(document, folder + QStringLiteral("/Now.png"), type);
        // Filled beforehand, so that the check for an empty map afterwards shows that the ended
        // request has dropped it.
        synchronous->setRequestInfo({ { QStringLiteral("input"), 1 } });
        synchronous->performRequestSynchronously({});
        EXPECT_EQ(synchronous->status(), status);
        EXPECT_TRUE(synchronous->requestInfo().isEmpty());
    }

    auto cancelled = std::make_shared<KLExportRequest>(document, folder + QStringLiteral("/Cancelled.png"), QStringLiteral("image/png"));
    auto cancelDelegate = std::make_shared<ExportDelegate>();
    cancelled->setDelegate(cancelDelegate);
    // Cancelled before it is performed: the request still has to run through to one "cancelled"
    // report, since whoever waits for it would otherwise wait on.
    cancelled->cancelRequest();
    cancelled->performRequest();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return cancelled->isFinished(); }));
    EXPECT_EQ(cancelDelegate->ends, QStringList { QStringLiteral("cancelled") });
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Cancelled.png")));
}

// An MP3 chosen as background music is heard in the rendered movie: its
// 1 kHz tone, louder than the recording's own 440 Hz, leads the mix.
TEST(KLExportRequest, AnMp3AsBackgroundMusicIsHeardInTheExport)
{
    TestOrganizer organizer;
    const QString song = testsupport::pathInHome(QStringLiteral("song.mp3"));
    // A five-second tone outlasts the three-second recording, so there is music under all of it.
    // The result is an error text, empty when ffmpeg succeeded.
    ASSERT_EQ(testsupport::writeWithFfmpeg(song, { "-f", "lavfi", "-i", "sine=frequency=1000:duration=5", "-af", "volume=4", "-c:a", "libmp3lame" }),
              QString());
    const auto movie = libraryRecording(organizer, QStringLiteral("With music"), [&song](KLMovie &project) {
        KLTimelineObjectContainer container;
        // shared_from_this needs a project already owned by a shared pointer, as it is when the
        // recording helper passes it in.
        container.setMovie(project.shared_from_this());
        container.importBackgroundMusicWithPath(song, 1.0, 0, 0, false);
        // Checked while the project is being built, so a failed import is told apart from a mix
        // that lost the music.
        EXPECT_EQ(project.timeManager()->queries().bgAudioTracks().size(), 1) << "the MP3 is the music";
    });
    const QString path = outputFolder() + QStringLiteral("/With music.mp4");
    const Exported exported = exportNow(movie, path, QStringLiteral("mp4"), [](KLExportRequest &request) {
        request.setShouldExportNonEditedVideo(true);
        request.setVideoExportedFileType(QStringLiteral("mp4"));
    });
    ASSERT_FALSE(exported.error) << qPrintable(exported.error.localizedDescription());
    const std::vector<float> sound = referencedecoder::soundOf(path);
    // The samples of two channels follow each other in turn, so one second at 48,000 a second is
    // 96,000 values. The analysis below reads that first second.
    ASSERT_GT(sound.size(), size_t(2 * 48000)) << "a second of sound at least";
    // The 10 Hz allowance is far from the recording's 440 Hz, so the recording's own tone cannot
    // pass for the music.
    EXPECT_NEAR(testsupport::loudestFrequency(sound, 2, 0, 48000), 1000, 10);
}

// --- Renders in the worker process ---------------------------------------------------------------------

namespace {

// A recording whose project holds a cut and an annotation not yet saved.
std::shared_ptr<KLMovieDocument> recordingWithUnsavedEdits(TestOrganizer &organizer, const QString &name, int frames = 3 * kClipRate,
                                                           QSize size = QSize(320, 240))
{
    const auto document = libraryRecording(organizer, name, {}, frames, size);
    // The project exists once the document is loaded, so this comes before getMovie is used. The
    // cut and the annotation are then made in that open project, and nothing here saves them: the
    // files keep the unedited state.
    EXPECT_TRUE(KLDocumentSerializeService::sharedService()->loadDocumentSynchronously(document));
    document->getMovie()->preparePlayer();
    movietest::settle();
    cutAndAnnotate(*document->getMovie());
    movietest::settle();
    return document;
}

// The worker processes this process started.
QList<pid_t> workerProcesses()
{
    // Looks through /proc for processes with the worker's name and this process as their parent.
    // The parent check keeps workers of other test processes out of the list, which matters
    // because a test kills what it finds.
    QList<pid_t> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // Entries that are no number are no processes, and a process may end between the listing
        // and the opening; both are passed over.
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid …"
        const QByteArray line = stat.readAll();
        // The name in brackets may itself hold spaces or brackets, so the last closing one marks
        // its end. From "123 (PixmosaWorker) S 77 …" the rest is "S 77 …", and field 1 is the
        // parent's 77.
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        // Linux keeps 15 characters of a process name here; this one has 13 and is compared in
        // full.
        if (line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1) == "PixmosaWorker" && fields.value(1).toInt() == getpid())
            found.append(pid);
    }
    return found;
}

// The settings the export takes from a recording of the test: its data
// rate and its one channel.
platform::MovieSettings presetSettings(const platform::PlayerItem::Contents &contents, const QString &recording, const QString &preset)
{
    // Starts with one sound channel and a data rate of 0. If the recording cannot be opened or has
    // no video track, the rate stays 0 and the settings fall back to their own.
    KLExportSourceFormat source { platform::RenderSession::renderSizeOf(contents), 1, 0 };
    if (const auto movie = platform::MediaEngine::shared().openMovie(recording))
        for (const platform::MediaTrack &track : (*movie)->info().tracks)
            if (track.kind == platform::MediaKind::Video)
                source.dataRate = track.estimatedDataRate;
    const KLAVAssetExportSettings chosen(source, preset);
    platform::MovieSettings settings;
    settings.video = chosen.videoSettings();
    settings.audio = chosen.audioSettings();
    settings.container = platform::MovieContainer::Mp4;
    return settings;
}

} // namespace

// What crosses to the worker reads back as it was written, and what is no
// such settings is refused with its reason.
TEST(KLMovieRenderSettings, RoundTripsAndRefusesWhatIsNoSettings)
{
    KLMovieRenderSettings whole;
    whole.resources = QStringLiteral("/opt/pixmosa/share/Pixmosa");
    whole.documentPath = QStringLiteral("/home/u/Videos/Lecture “1”.pixmosa");
    // Curly quotes, an umlaut and an XML entity are in the values on purpose, as they would show a
    // wrong encoding or escaping in the JSON.
    whole.moviePath = whole.documentPath + QStringLiteral("/Original/Lecture.mov");
    whole.project = QByteArrayLiteral("<?xml version=\"1.0\"?><MovieElements a=\"ä &amp; b\"/>");
    whole.preset = KLAVAssetExportSettings::kPreset1280x720;
    KLMovieRenderSettings ranged = whole;
    ranged.container = platform::MovieContainer::M4v;
    // The value 9007199254740 needs more than 32 bits but stays within the 53 bits a double holds
    // exactly, so it must come back unchanged.
    ranged.timeRange = platform::MediaTimeRange { platform::MediaTime(1001, 30000), platform::MediaTime(9007199254740, 600) };
    KLMovieRenderSettings quickTime = whole;
    quickTime.container = platform::MovieContainer::QuickTime;
    for (const KLMovieRenderSettings &settings : { whole, ranged, quickTime }) {
        const platform::Result<KLMovieRenderSettings> read = KLMovieRenderSettings::fromJson(settings.toJson());
        ASSERT_TRUE(read) << qPrintable(read.error().localizedDescription());
        EXPECT_EQ(*read, settings);
    }
    // In order: no JSON at all, an array instead of an object, a missing container, an unknown
    // container, an empty movie path, a start before zero, a timescale of zero, and a time that is
    // no whole number. The longer entries are adjacent literals that the language joins into one.
    const QByteArray refused[] = {
        "",
        "[]",
        R"({"resources":"","documentPath":"","moviePath":"/m.mov","project":"<a/>","preset":"640x480"})",
        R"({"resources":"","documentPath":"","moviePath":"/m.mov","project":"<a/>","preset":"640x480","container":"avi"})",
        R"({"resources":"","documentPath":"","moviePath":"","project":"<a/>","preset":"640x480","container":"mp4"})",
        R"({"resources":"","documentPath":"","moviePath":"/m.mov","project":"<a/>","preset":"640x480","container":"mp4",)"
        R"("timeRange":{"start":{"value":-1,"timescale":600},"duration":{"value":5,"timescale":600}}})",
        R"({"resources":"","documentPath":"","moviePath":"/m.mov","project":"<a/>","preset":"640x480","container":"mp4",)"
        R"("timeRange":{"start":{"value":1,"timescale":0},"duration":{"value":5,"timescale":600}}})",
        R"({"resources":"","documentPath":"","moviePath":"/m.mov","project":"<a/>","preset":"640x480","container":"mp4",)"
        R"("timeRange":{"start":{"value":1.5,"timescale":600},"duration":{"value":5,"timescale":600}}})",
    };
    for (const QByteArray &json : refused) {
        SCOPED_TRACE(json.toStdString());
        const platform::Result<KLMovieRenderSettings> read = KLMovieRenderSettings::fromJson(json);
        ASSERT_FALSE(read);
        // The reason has to be one of the job's errors, so that a parser's own error does not come
        // through in its place.
        EXPECT_EQ(read.error().domain(), kKLJobErrorDomain);
    }
}

// The worker renders the project as the editor has it, edits not saved
// included, into the very movie a render in this process makes of it.
TEST(KLMovieRenderJob, TheWorkerWritesTheMovieARenderHereWritesWithTheUnsavedEdits)
{
    TestOrganizer organizer;
    // The edits exist in memory alone. A worker that read the project from the bundle would render
    // the uncut recording, and the durations below would differ.
    const auto document = recordingWithUnsavedEdits(organizer, QStringLiteral("Edited"));
    const std::shared_ptr<KLMovie> project = document->getMovie();
    const QString folder = outputFolder(QStringLiteral("worker"));
    const QString exported = folder + QStringLiteral("/Movie.mp4");
    auto request = std::make_shared<KLExportRequest>(document, exported, QStringLiteral("mp4"));
    request->setVideoPreset(KLAVAssetExportSettings::kPresetAppleM4V480pSD);
    request->setVideoExportedFileType(QStringLiteral("mp4"));
    platform::Error failure;
    request->performRequestSynchronously([&](const QVariantMap &, const platform::Error &error) { failure = error; });
    ASSERT_FALSE(failure) << qPrintable(failure.localizedDescription());

    const QString here = outputFolder(QStringLiteral("here")) + QStringLiteral("/Movie.mp4");
    // Built from the same open project the export has used, so the two movies differ in the
    // process that rendered them and in nothing the test chose.
    const auto contents = KLMovieExportItem::contentsOf(*project->timeManager());
    platform::RenderSession session(contents, here, presetSettings(*contents, project->moviePath(), KLAVAssetExportSettings::kPresetAppleM4V480pSD));
    ASSERT_FALSE(session.run());

    for (const QString &kind : { QStringLiteral("video"), QStringLiteral("audio") }) {
        SCOPED_TRACE(kind.toStdString());
        const QJsonObject ours = referencedecoder::streamOf(exported, kind);
        const QJsonObject theirs = referencedecoder::streamOf(here, kind);
        // A key that a stream lacks, such as the width of the sound, is undefined on both sides
        // and compares equal, so one list serves video and audio.
        for (const char *key : { "codec_name", "width", "height", "duration", "nb_frames", "sample_rate", "channels" })
            EXPECT_EQ(ours.value(QLatin1String(key)), theirs.value(QLatin1String(key))) << key;
    }
    // Before, on and after the cut; in and after the annotation's span.
    for (const double seconds : { 0.05, 0.95, 1.05, 1.75, 2.35 }) {
        SCOPED_TRACE(seconds);
        const QImage ours = referencedecoder::frameAt(exported, seconds);
        // Two null images compare equal, so a failed decoding has to be ruled out before the
        // comparison.
        ASSERT_FALSE(ours.isNull());
        // Exact equality, with no tolerance for encoding: both files must decode to the same
        // pixels.
        EXPECT_EQ(ours, referencedecoder::frameAt(here, seconds));
    }
    EXPECT_EQ(folderEntries(folder), QStringList { QStringLiteral("Movie.mp4") });
}

// A worker killed in the middle of an export fails that export with a
// sentence that says so; the editor's process goes on with its unsaved
// edits, and the folder holds neither the movie nor a file of the render's.
TEST(KLMovieRenderJob, AKilledWorkerFailsTheExportAndLeavesTheEditorAndNoFile)
{
    TestOrganizer organizer;
    // A minute at 1280 × 720 keeps the worker busy long enough to be found and killed after the
    // first progress report.
    const auto document = recordingWithUnsavedEdits(organizer, QStringLiteral("Long"), 60 * kClipRate, QSize(1280, 720));
    const std::shared_ptr<KLMovie> project = document->getMovie();
    // Taken before the export, to compare with the project after the worker's end.
    const QByteArray edits = project->projectXml();
    const QString folder = outputFolder(QStringLiteral("killed"));
    auto request = std::make_shared<KLExportRequest>(document, folder + QStringLiteral("/Movie.mp4"), QStringLiteral("mp4"));
    request->setVideoExportedFileType(QStringLiteral("mp4"));
    request->setShowProgress(true);
    auto delegate = std::make_shared<ExportDelegate>();
    int killed = 0;
    delegate->onProgress = [&](double done) {
        // Waits until the rendering is under way and acts once; a later report finds the count
        // above zero and returns.
        if (done <= 0.0 || killed > 0)
            return;
        // Adds one for each signal that was delivered, so the count says how many workers there
        // were.
        for (const pid_t worker : workerProcesses())
            killed += ::kill(worker, SIGKILL) == 0;
    };
    request->setDelegate(delegate);
    platform::OperationQueue queue(QStringLiteral("export"));
    auto operation = std::make_shared<QFRequestOperation>(request);
    queue.addOperation(operation);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return operation->isFinished() && !delegate->ends.isEmpty(); },
                                                std::chrono::seconds(120)));
    // Exactly one: 0 would mean that no worker was found and the failure below had another cause,
    // and more would mean that one export had started several.
    ASSERT_EQ(killed, 1);
    EXPECT_EQ(delegate->ends, QStringList { QStringLiteral("failed") });
    EXPECT_EQ(delegate->error.localizedDescription(), QStringLiteral("“Movie.mp4” could not be rendered."));
    // The outer error names the file for the user, and the one underneath tells why: the job
    // stopped, which is different from a rendering that reported an error itself.
    const platform::Error cause = delegate->error.userInfo().value(platform::kUnderlyingErrorKey).value<platform::Error>();
    EXPECT_EQ(cause.localizedDescription(), QStringLiteral("The export stopped unexpectedly."));
    EXPECT_EQ(cause.code(), kKLJobStopped);
    EXPECT_TRUE(folderEntries(folder).isEmpty()) << qPrintable(folderEntries(folder).join(u' '));
    // The same project object is still open, and its XML still holds the cut and the annotation
    // that were not saved.
    ASSERT_EQ(document->getMovie(), project);
    EXPECT_EQ(project->projectXml(), edits);
}
