/*
 * Builds and tears down a library package around the process-wide KLAppInfo, KLEngine and
 * KLDatabaseInterface, and supplies the pictures and row queries that library tests work with.
 * Because that state is shared, the constructor points it at the package and the destructor
 * empties it again. Writes go through the organizer or the shared connection, while checks read
 * the database file by path.
 */
#include "LibraryTestSupport.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QRandomGenerator>

#include "testsupport/SqliteRows.h"

#include <gtest/gtest.h>

namespace librarytests {

// mPackage is declared before mPackagePath, so the temporary folder exists when its path is read
// here. It is created even if a package path is given, and then stays unused.
TestLibrary::TestLibrary(const QString &package) : mPackagePath(package.isEmpty() ? mPackage.path() : package)
{
    // The location has to be set and the database built before the organizer is created and loads
    // its data.
    KLAppInfo::updatePackageLocation(packagePath());
    EXPECT_TRUE(KLDatabaseBuilder().buildDatabaseAtPath(packagePath()).isNull());
    QDir().mkpath(imagesPath());
    mOrganizer = std::make_unique<KLOrganizerHandler>();
    EXPECT_TRUE(mOrganizer->loadData());
}

TestLibrary::~TestLibrary()
{
    // Pending events run while the organizer and the database still exist. The shared engine
    // outlives this object, so its active document, selection and collection are cleared before
    // either goes away.
    settle();
    KLEngine &engine = KLEngine::sharedEngine();
    engine.setActiveDocument(nullptr);
    engine.setSelectedDocuments({});
    engine.setActiveCollectionKey({});
    KLAppServices::appServices().unregisterService(kDocumentSerializeServiceKey);
    mOrganizer.reset();
    // Closed in the destructor body, thus before mPackage is destroyed and removes its folder.
    KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
}

QString TestLibrary::databasePath() const
{
    return packagePath() + u'/' + KLAppInfo::databaseFolderName() + u'/' + KLAppInfo::databaseFileName();
}

QString TestLibrary::collectionKey(const QString &name) const
{
    const QList<QStringList> found
        = rows(QStringLiteral("SELECT CollectionKey FROM Collections WHERE CollectionName = '%1'").arg(name));
    // A null string if no collection has the name, the first row's key if several do.
    return found.isEmpty() ? QString() : found.first().first();
}

bool TestLibrary::executeSQL(const QString &sql) const
{
    return KLDatabaseInterface::sharedDatabaseInterface().executeSQLQuery(sql);
}

QList<QStringList> TestLibrary::rows(const QString &sql) const
{
    return testsupport::sqliteRows(databasePath(), sql);
}

std::shared_ptr<KLImageDocument> TestLibrary::addCapture(const QString &name)
{
    std::shared_ptr<KLImageDocument> document
        = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), testPicture(), kHelperScreenCapture, name);
    EXPECT_TRUE(isLibraryResultSuccess(mOrganizer->addDocument(document)));
    EXPECT_TRUE(document->saveDocument());
    settle();
    return document;
}

QString writeNoisePicture(const QString &path, QSize size)
{
    QImage noise(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    // An RGB32 pixel takes four bytes, so a scan line has room for width() quint32 values. The
    // fixed seed 7 yields the same noise on each run.
    for (int y = 0; y < noise.height(); ++y)
        random.fillRange(reinterpret_cast<quint32 *>(noise.scanLine(y)), noise.width());
    EXPECT_TRUE(noise.save(path, "PNG"));
    return path;
}

QImage testPicture(int seed)
{
    QImage picture(48, 32, QImage::Format_ARGB32_Premultiplied);
    // Seed 1 gives hue 47 and a black bar 13 wide; seed 8 gives 376 % 360 = 16 and a bar of 20.
    // Seeds must not be negative, as the hue would be too.
    picture.fill(QColor::fromHsv((seed * 47) % 360, 200, 220));
    QPainter painter(&picture);
    painter.fillRect(QRect(4, 4, 12 + seed % 20, 10), Qt::black);
    return picture;
}

void settle()
{
    // Several passes pick up events that handlers of an earlier pass have posted. Each pass stops
    // after about 20 ms, or sooner when nothing is pending.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString stateOf(TestLibrary &library, const QString &key)
{
    const QList<QStringList> found
        = library.rows(QStringLiteral("SELECT DocumentIsInTrash FROM Documents WHERE DocumentKey = '%1'").arg(key));
    return found.isEmpty() ? QStringLiteral("<no row>") : found.first().first();
}

} // namespace librarytests
