/*
 * Builds document libraries of a chosen size for the benchmarks. Each starts with an empty
 * database at a package path, which also becomes the application's package location; then the
 * document rows are written in one call and bundle folders are put beside them. Rows and folders
 * agree because both take their name from documentName(). The database interface is shared by the
 * whole process, so one library should be closed before the next is opened.
 */
#include "BenchLibrary.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace bench {

namespace {

KLDatabaseInterface &database()
{
    return KLDatabaseInterface::sharedDatabaseInterface();
}

QByteArray thumbnailPicture(int seed)
{
    QImage picture(320, 200, QImage::Format_RGB32);
    // Hues step by 37 degrees around the circle: seed 9 gives 333 and seed 10 wraps to 10, so the
    // twelve seeds in use all differ.
    picture.fill(QColor::fromHsv((seed * 37) % 360, 180, 220));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

void buildLibraryDatabase(const QString &packagePath)
{
    KLAppInfo::updatePackageLocation(packagePath);
    if (const platform::Error error = KLDatabaseBuilder().buildDatabaseAtPath(packagePath))
        qFatal("The library to measure could not be built: %s", qPrintable(error.localizedDescription()));
}

QString documentName(int i)
{
    return QStringLiteral("Screen capture %1").arg(i);
}

// Row i of a library. With trashed = 5, rows 0 to 4 have state 1; rows 0, 10, 20 and so on have
// media type 1, and row 90 is dated an hour and a half before now.
QVariantMap documentInfo(int i, int trashed, const QDateTime &now)
{
    return { { kDocName, documentName(i) },
             { kDocMediaType, qint64(i % 10 == 0 ? 1 : 0) },
             { kDocCreationDate, now.addSecs(-i * 60) },
             { kDocumentStateKey, qint64(i < trashed ? 1 : 0) } };
}

QString bundlePath(const QString &packagePath, int i)
{
    return packagePath + QStringLiteral("/Images/") + documentName(i) + QStringLiteral(".pixmosa");
}

} // namespace

void writeBundles(const QString &packagePath, int documents)
{
    for (int i = 0; i < documents; ++i) {
        const QString original = bundlePath(packagePath, i) + QStringLiteral("/Original");
        QDir().mkpath(original);
        QFile picture(original + QStringLiteral("/Screen capture.png"));
        if (picture.open(QIODevice::WriteOnly))
            picture.write(QByteArray(4096, 'x'));
    }
}

void writeLibraryWithBundles(const QString &packagePath, int documents)
{
    QDir().mkpath(packagePath);
    buildLibraryDatabase(packagePath);
    const QDateTime now = QDateTime::currentDateTime();
    QList<QVariantMap> infos;
    for (int i = 0; i < documents; ++i)
        infos.append(documentInfo(i, 0, now));
    database().writeDocuments(infos);
    database().closeDatabase();
    writeBundles(packagePath, documents);
}

BenchLibrary::BenchLibrary(int documents, int trashed, bool withThumbnails)
{
    buildLibraryDatabase(mPackage.path());
    const QDateTime now = QDateTime::currentDateTime();
    QList<QByteArray> pictures;
    // Stays empty without thumbnails; the same flag guards the modulo by its size below, which
    // would otherwise divide by zero.
    for (int i = 0; withThumbnails && i < 12; ++i)
        pictures.append(thumbnailPicture(i));
    QList<QVariantMap> infos;
    for (int i = 0; i < documents; ++i) {
        const bool movie = i % 10 == 0;
        infos.append(documentInfo(i, trashed, now));
        const QString bundle = bundlePath(mPackage.path(), i);
        // Trashed documents get their folder here whether image or movie, also without thumbnails.
        if (i < trashed)
            QDir().mkpath(bundle + QStringLiteral("/Original"));
        if (withThumbnails && !movie) {
            QDir().mkpath(bundle + u'/' + kThumbnailImageFolder);
            QFile file(bundle + u'/' + kThumbnailImageFolder + QStringLiteral("/Thumbnail.png"));
            // Twelve encoded pictures serve any number of documents: document 25 gets picture 1.
            if (file.open(QIODevice::WriteOnly))
                file.write(pictures.at(i % pictures.size()));
        }
    }
    database().writeDocuments(infos);
    // The organizer comes after the rows, so that loadData() finds them in the database.
    organizer = std::make_unique<KLOrganizerHandler>();
    organizer->loadData();
}

BenchLibrary::~BenchLibrary()
{
    // The organizer goes while the database is still open; the temporary package is removed last,
    // when the members are destroyed.
    organizer.reset();
    database().closeDatabase();
}

} // namespace bench
