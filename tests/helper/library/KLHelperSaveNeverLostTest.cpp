// The helper's saves are never seen half-written: stopped at any moment, a
// save leaves each capture's bundle either whole or holding nothing, and a
// row only for a whole bundle.
#include "LibraryTestSupport.h"
#include "NoisePicture.h"

#include "shared/capturedocuments/KLBundleTransaction.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/FileUtilities.h"

#include "testsupport/SqliteRows.h"
#include "testsupport/StoppableChild.h"
#include "testsupport/TestPaths.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>

namespace {

using librarytest::Library;

// The helper's saving of a capture into the package, until it is stopped.
class SaveChild : public testsupport::StoppableChild
{
public:
    explicit SaveChild(const QString &package)
        : StoppableChild(testsupport::programPath(QStringLiteral("helper_library_save_child")),
                         { QStringLiteral("save"), package })
    {
    }
};

// What a reader of the library finds in a bundle: "empty" for a folder that
// holds no file (claimed for a capture that never came), "whole" for one that
// opens with one of the pictures and its thumbnail, else what is wrong.
QString bundleState(const QString &bundle, const QList<QImage> &pictures)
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
    return QStringLiteral("whole");
}

QString databasePath(const Library &library)
{
    return library.filePath(KLAppInfo::databaseFolderName() + QLatin1Char('/') + KLAppInfo::databaseFileName());
}

} // namespace

TEST(KLHelperSaveNeverLost, ASaveStoppedAnywhereLeavesWholeBundlesOrEmptyOnes)
{
    Library library;
    ASSERT_TRUE(library.createDatabase());
    KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
    const QString pristine = library.path() + QStringLiteral(".pristine");
    ASSERT_TRUE(platform::FileUtilities::copyItem(library.path(), pristine).isNull());
    const QList<QImage> pictures { librarytest::noisePicture(1), librarytest::noisePicture(2) };
    const auto restore = [&] {
        QDir(library.path()).removeRecursively();
        ASSERT_TRUE(platform::FileUtilities::copyItem(pristine, library.path()).isNull());
    };

    // One save to the end: how long it takes, and what it leaves.
    SaveChild whole(library.path());
    ASSERT_TRUE(whole.waitUntilReady());
    QElapsedTimer timer;
    timer.start();
    whole.go();
    ASSERT_TRUE(whole.finishedWell());
    const qint64 saveTime = timer.nsecsElapsed() / 1000;
    const QStringList saved = QDir(library.filePath(QStringLiteral("Images"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(saved.size(), 2);
    for (const QString &bundle : saved)
        EXPECT_EQ(bundleState(library.filePath(QStringLiteral("Images/") + bundle), pictures), QStringLiteral("whole"));

    QRandomGenerator random(20261218);
    int stoppedMidway = 0;
    for (int run = 0; run < 24; ++run) {
        restore();
        SaveChild child(library.path());
        ASSERT_TRUE(child.waitUntilReady());
        const qint64 delay = random.bounded(saveTime + saveTime / 5);
        child.go();
        QThread::usleep(quint64(delay));
        child.kill();
        ASSERT_TRUE(child.finished());
        const QDir images(library.filePath(QStringLiteral("Images")));
        QStringList wholeBundles;
        for (const QString &bundle : images.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString state = bundleState(images.filePath(bundle), pictures);
            if (state == QStringLiteral("whole"))
                wholeBundles.append(bundle.chopped(int(KLAppInfo::appExtension().size()) + 1));
            else if (state != QStringLiteral("empty"))
                ADD_FAILURE() << "after " << delay << " µs of " << saveTime << ", " << qPrintable(bundle) << " is "
                              << qPrintable(state);
        }
        stoppedMidway += wholeBundles.size() < 2 ? 1 : 0;
        for (const QStringList &row :
             testsupport::sqliteRows(databasePath(library), QStringLiteral("SELECT DocumentName FROM Documents")))
            EXPECT_TRUE(wholeBundles.contains(row.first())) << "a row without its whole bundle: " << qPrintable(row.first());
    }
    EXPECT_GT(stoppedMidway, 0) << "no run stopped the save before its end";
    QDir(pristine).removeRecursively();
}
