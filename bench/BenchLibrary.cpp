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
    picture.fill(QColor::fromHsv((seed * 37) % 360, 180, 220));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

} // namespace

BenchLibrary::BenchLibrary(int documents, int trashed, bool withThumbnails)
{
    KLAppInfo::updatePackageLocation(mPackage.path());
    if (const platform::Error error = KLDatabaseBuilder().buildDatabaseAtPath(mPackage.path()))
        qFatal("The library to measure could not be built: %s", qPrintable(error.localizedDescription()));
    const QDateTime now = QDateTime::currentDateTime();
    QList<QByteArray> pictures;
    for (int i = 0; withThumbnails && i < 12; ++i)
        pictures.append(thumbnailPicture(i));
    QList<QVariantMap> infos;
    for (int i = 0; i < documents; ++i) {
        const QString name = QStringLiteral("Screen capture %1").arg(i);
        const bool movie = i % 10 == 0;
        infos.append({ { kDocName, name },
                       { kDocMediaType, qint64(movie ? 1 : 0) },
                       { kDocCreationDate, now.addSecs(-i * 60) },
                       { kDocumentStateKey, qint64(i < trashed ? 1 : 0) } });
        const QString bundle = mPackage.path() + QStringLiteral("/Images/") + name + QStringLiteral(".pixmosa");
        if (i < trashed)
            QDir().mkpath(bundle + QStringLiteral("/Original"));
        if (withThumbnails && !movie) {
            QDir().mkpath(bundle + u'/' + kThumbnailImageFolder);
            QFile file(bundle + u'/' + kThumbnailImageFolder + QStringLiteral("/Thumbnail.png"));
            if (file.open(QIODevice::WriteOnly))
                file.write(pictures.at(i % pictures.size()));
        }
    }
    database().writeDocuments(infos);
    organizer = std::make_unique<KLOrganizerHandler>();
    organizer->loadData();
}

BenchLibrary::~BenchLibrary()
{
    organizer.reset();
    database().closeDatabase();
}

} // namespace bench
