#include "BenchLibrary.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include <QDateTime>
#include <QDir>

namespace bench {

BenchLibrary::BenchLibrary(int documents, int trashed)
{
    KLAppInfo::updatePackageLocation(mPackage.path());
    if (const platform::Error error = KLDatabaseBuilder().buildDatabaseAtPath(mPackage.path()))
        qFatal("The library to measure could not be built: %s", qPrintable(error.localizedDescription()));
    const QDateTime now = QDateTime::currentDateTime();
    QList<QVariantMap> infos;
    for (int i = 0; i < documents; ++i) {
        const QString name = QStringLiteral("Screen capture %1").arg(i);
        infos.append({ { kDocName, name }, { kDocMediaType, qint64(i % 10 == 0 ? 1 : 0) }, { kDocCreationDate, now.addSecs(-i * 60) }, { kDocumentStateKey, qint64(i < trashed ? 1 : 0) } });
        if (i < trashed)
            QDir().mkpath(mPackage.path() + QStringLiteral("/Images/") + name + QStringLiteral(".pixmosa/Original"));
    }
    KLDatabaseInterface::sharedDatabaseInterface().writeDocuments(infos);
    organizer = std::make_unique<KLOrganizerHandler>();
    organizer->loadData();
}

BenchLibrary::~BenchLibrary()
{
    organizer.reset();
    KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
}

} // namespace bench
