// A main application receiving a phone's picture in the tests' library:
//
//   phone <package> <picture>
//       opens the package's library, prints "ready", and imports the
//       picture file's bytes as the phone's message; prints "imported"
//       once the library lists its document. The tests stop it on the way.

#include "shared/library/KLOrganizerHandler.h"
#include "shared/library/KLPhoneDataImport.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseInterface.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4 || arguments.at(1) != QStringLiteral("phone"))
        return 2;
    const QString package = arguments.at(2);
    QFile picture(arguments.at(3));
    if (!picture.open(QIODevice::ReadOnly))
        return 3;
    KLAppInfo::updatePackageLocation(package);
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    if (!database.openDatabase(package + u'/' + KLAppInfo::databaseFolderName() + u'/' + KLAppInfo::databaseFileName())
        || database.prepareDatabaseForReadAndWrite() != KLDatabaseInterface::kResultOk)
        return 4;
    KLOrganizerHandler organizer;
    std::puts("ready");
    std::fflush(stdout);
    const bool imported = bool(KLPhoneDataImport::importMessage({ { kPhoneDataImageKey, picture.readAll() } }));
    std::puts(imported ? "imported" : "refused");
    std::fflush(stdout);
    database.closeDatabase();
    return imported ? 0 : 5;
}
