// The helper's saves are never seen half-written: stopped at any moment, a
// save leaves each capture's bundle either whole or holding nothing, a
// recording's bundle either whole or its movie alone, and a row only for a
// whole bundle.
#include "LibraryTestSupport.h"
#include "NoisePicture.h"

#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"

#include "platform/foundation/FileUtilities.h"

#include "testsupport/MovieClip.h"
#include "testsupport/SqliteRows.h"
#include "testsupport/StoppableChild.h"
#include "testsupport/TestPaths.h"

#include <QCoreApplication>
#include <QDirIterator>

namespace {

using librarytest::Library;

const QString kWhole = QStringLiteral("whole");

// The helper's saving into the package, until it is stopped: a capture, or
// the recording in the bundle when one is given.
class SaveChild : public testsupport::StoppableChild
{
public:
    SaveChild(const QString &package, const QString &recording)
        : StoppableChild(testsupport::programPath(QStringLiteral("helper_library_save_child")),
                         recording.isEmpty() ? QStringList { QStringLiteral("save"), package }
                                             : QStringList { QStringLiteral("saveRecording"), package, recording })
    {
    }
};

// What a reader of the library finds in a bundle: "empty" for a folder that
// holds no file (claimed for a capture that never came), "whole" for one that
// opens with one of the pictures and its thumbnail, else what is wrong.
QString imageBundleState(const QString &bundle, const QList<QImage> &pictures)
{
    KLBundleTransaction::recover(bundle);
    if (!QDirIterator(bundle, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories).hasNext())
        return QStringLiteral("empty");
    auto document = std::make_shared<KLImageDocument>();
    document->readSummary(bundle);
    if (const platform::Error error = document->loadDocument())
        return QStringLiteral("unreadable: ") + error.localizedDescription();
    QCoreApplication::processEvents();
    if (const platform::Error notice = document->loadNotice())
        return QStringLiteral("read with a notice: ") + notice.localizedDescription();
    const QImage picture = document->getbaseImage() ? document->getbaseImage()->image() : QImage();
    if (!pictures.contains(picture.convertToFormat(QImage::Format_RGB32)))
        return QStringLiteral("not the captured picture");
    if (QImage(bundle + QStringLiteral("/Thumbnail/Thumbnail.png")).isNull())
        return QStringLiteral("no thumbnail");
    return kWhole;
}

// The same for a recording's bundle: "movie alone" as the recorder left it,
// "whole" once it opens as the recording with its summary and thumbnail;
// the movie itself is never touched.
QString recordingBundleState(const QString &bundle, const QByteArray &movie)
{
    KLBundleTransaction::recover(bundle);
    const QString moviePath = bundle + QStringLiteral("/Original/Take.mov");
    QFile file(moviePath);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != movie)
        return QStringLiteral("the movie was changed");
    QStringList others;
    for (QDirIterator files(bundle, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        if (path != moviePath)
            others.append(path);
    }
    if (others.isEmpty())
        return QStringLiteral("movie alone");
    auto document = std::make_shared<KLMovieDocument>();
    document->readSummary(bundle);
    if (document->movieName() != QStringLiteral("Take.mov"))
        return QStringLiteral("no summary naming the movie");
    if (const platform::Error error = document->loadDocument())
        return QStringLiteral("unreadable: ") + error.localizedDescription();
    QCoreApplication::processEvents();
    if (const platform::Error notice = document->loadNotice())
        return QStringLiteral("read with a notice: ") + notice.localizedDescription();
    if (!document->getMovie() || !document->getMovie()->hasProject())
        return QStringLiteral("no project");
    if (QImage(bundle + QStringLiteral("/Thumbnail/Thumbnail.png")).isNull())
        return QStringLiteral("no thumbnail");
    return kWhole;
}

QString databasePath(const Library &library)
{
    return library.filePath(KLAppInfo::databaseFolderName() + QLatin1Char('/') + KLAppInfo::databaseFileName());
}

// A library with its database, kept aside as it is now so that each run
// starts from it again.
class PristineLibrary
{
public:
    PristineLibrary()
    {
        EXPECT_TRUE(mLibrary.createDatabase());
        KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
    }
    ~PristineLibrary() { QDir(pristine()).removeRecursively(); }

    const Library &library() const { return mLibrary; }
    void keep() const { ASSERT_TRUE(platform::FileUtilities::copyItem(mLibrary.path(), pristine()).isNull()); }
    void restore() const
    {
        QDir(mLibrary.path()).removeRecursively();
        ASSERT_TRUE(platform::FileUtilities::copyItem(pristine(), mLibrary.path()).isNull());
    }

private:
    QString pristine() const { return mLibrary.path() + QStringLiteral(".pristine"); }

    Library mLibrary;
};

// Saves once to the end, then stops the save at random moments within that
// time, each time from the pristine library; after each stop every bundle of
// the folder is whole or as the state function finds it untouched, and every
// row names a whole bundle. The state of each bundle is checked once a run.
void stopAtRandomMoments(const PristineLibrary &pristine, const QString &recording, const QString &folder,
                         const std::function<QString(const QString &bundle)> &stateOf, const QString &untouched)
{
    const Library &library = pristine.library();
    SaveChild whole(library.path(), recording);
    ASSERT_TRUE(whole.waitUntilReady());
    const qint64 saveTime = whole.goAndTimeToEnd();
    ASSERT_GT(saveTime, 0);
    const QDir bundles(library.filePath(folder));
    const QStringList saved = bundles.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(saved.isEmpty());
    for (const QString &bundle : saved)
        EXPECT_EQ(stateOf(bundles.filePath(bundle)), kWhole) << "after a whole save";

    QRandomGenerator random(20261218);
    int stoppedMidway = 0;
    for (int run = 0; run < 24; ++run) {
        pristine.restore();
        SaveChild child(library.path(), recording);
        ASSERT_TRUE(child.waitUntilReady());
        const qint64 delay = random.bounded(saveTime + saveTime / 5);
        ASSERT_TRUE(child.goAndKillAfter(delay));
        QStringList wholeBundles;
        for (const QString &bundle : bundles.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString state = stateOf(bundles.filePath(bundle));
            if (state == kWhole)
                wholeBundles.append(bundle.chopped(int(KLAppInfo::appExtension().size()) + 1));
            else if (state != untouched)
                ADD_FAILURE() << "after " << delay << " µs of " << saveTime << ", " << qPrintable(bundle) << " is "
                              << qPrintable(state);
        }
        stoppedMidway += wholeBundles.size() < saved.size() ? 1 : 0;
        for (const QStringList &row :
             testsupport::sqliteRows(databasePath(library), QStringLiteral("SELECT DocumentName FROM Documents")))
            EXPECT_TRUE(wholeBundles.contains(row.first())) << "a row without its whole bundle: " << qPrintable(row.first());
    }
    EXPECT_GT(stoppedMidway, 0) << "no run stopped the save before its end";
}

} // namespace

TEST(KLHelperSaveNeverLost, ACaptureSaveStoppedAnywhereLeavesWholeBundlesOrEmptyOnes)
{
    const PristineLibrary pristine;
    pristine.keep();
    const QList<QImage> pictures { librarytest::noisePicture(1), librarytest::noisePicture(2) };
    stopAtRandomMoments(
        pristine, {}, QStringLiteral("Images"), [&pictures](const QString &bundle) { return imageBundleState(bundle, pictures); },
        QStringLiteral("empty"));
}

TEST(KLHelperSaveNeverLost, ARecordingSaveStoppedAnywhereLeavesItsMovieAloneOrTheWholeDocument)
{
    const PristineLibrary pristine;
    const QString bundle = pristine.library().filePath(QStringLiteral("Videos/Take.pixmosa"));
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    testsupport::MovieClip clip;
    clip.size = QSize(640, 360);
    clip.frameCount = 30;
    clip.paint = testsupport::colourPerSecond({ Qt::darkCyan, Qt::darkMagenta }, clip.framesPerSecond);
    ASSERT_EQ(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/Take.mov"), clip), QString());
    QFile movie(bundle + QStringLiteral("/Original/Take.mov"));
    ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
    const QByteArray movieBytes = movie.readAll();
    pristine.keep();
    stopAtRandomMoments(
        pristine, bundle, QStringLiteral("Videos"),
        [&movieBytes](const QString &path) { return recordingBundleState(path, movieBytes); }, QStringLiteral("movie alone"));
}
