/*
 * Looks into the library, the helper's queue and the settings on disk, without asking the
 * programs. Each path is worked out anew at each call from the user's standard folders.
 */
#include "SuiteLibrary.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/SqliteRows.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace mainroad {

QString libraryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
        + QStringLiteral("/Pixmosa/PixmosaLibrary.libPixmosa");
}

QString databasePath()
{
    return libraryPath() + QStringLiteral("/Database/PixmosaDatabase.db");
}

QList<QStringList> documentRows()
{
    return testsupport::sqliteRows(databasePath(),
                                   QStringLiteral("SELECT DocumentKey, DocumentName, DocumentType FROM Documents ORDER BY rowid"));
}

QImage capturedPicture(qsizetype index)
{
    // An index past the last row gives an empty name rather than a crash; the wait below then
    // fails the test and the picture returned is null.
    const QString name = documentRows().value(index).value(1);
    const QString file = libraryPath() + QStringLiteral("/Images/") + name + QStringLiteral(".pixmosa/Original/") + name
        + QStringLiteral(".png");
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(file); })) << qPrintable(file);
    return QImage(file);
}

QStringList imageFolderEntries()
{
    return QDir(libraryPath() + QStringLiteral("/Images")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QStringList helperQueueFiles()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/pixmosa/com.quenfield.PixmosaHelper/PendingActions");
    // A folder that does not exist lists as empty, just like a queue with nothing in it.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

bool forgetEarlierStart()
{
    const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/pixmosa/com.quenfield.Pixmosa.plist");
    // Settings that cannot be read count as an empty map. The whole map is written back, so the
    // other keys survive and only the version's entry goes.
    QVariantMap stored = platform::PropertyList::readFile(settings).valueOr({}).toMap();
    stored.remove(QStringLiteral("LastActiveVersion"));
    return platform::PropertyList::writeFile(settings, stored, platform::PropertyList::Format::Binary).isNull();
}

} // namespace mainroad
