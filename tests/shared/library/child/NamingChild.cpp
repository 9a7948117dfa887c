// The other program naming captures in the same library as the tests:
//
//   name <package> <count>
//       opens the package's database, waits for a line on its input, then
//       names <count> new captures as the organizer does and prints the
//       bundle path of each, one a line.

#include "shared/library/KLOrganizerHandler.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/database/KLDatabaseInterface.h"

#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4 || arguments.at(1) != QStringLiteral("name"))
        return 2;
    const QString package = arguments.at(2);
    KLAppInfo::updatePackageLocation(package);
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    if (!database.openDatabase(package + u'/' + KLAppInfo::databaseFolderName() + u'/' + KLAppInfo::databaseFileName())
        || database.prepareDatabaseForReadAndWrite() != KLDatabaseInterface::kResultOk)
        return 3;
    KLOrganizerHandler organizer;
    std::puts("ready");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    for (int i = 0; i < arguments.at(3).toInt(); ++i) {
        const std::shared_ptr<KLDocument> document = KLDocumentCreateAction::createDocumentOfType(kImageMediaType);
        organizer.setDocumentPath(document);
        std::puts(document->documentPath().toUtf8().constData());
    }
    std::fflush(stdout);
    database.closeDatabase();
    return 0;
}
