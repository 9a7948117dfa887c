/*
 * Gives the tests disposable library packages on disk and three ways to reach the database in
 * them: the shared interface, plain SQLite connections and a second process. The second process is
 * steered through its standard streams: it prints a line when it is ready, and a newline sent to
 * it lets it go on. A package has to outlive whatever works on its files, because its folder
 * disappears with it. Helpers that use ASSERT leave only themselves on failure, so the calling
 * test goes on.
 */
#include "DatabaseTestSupport.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace databasetests {

// The path is built from mDir, which works because mDir is declared before mPath and so is
// constructed first.
LibraryPackage::LibraryPackage() : mPath(mDir.filePath(QStringLiteral("PixmosaLibrary.libPixmosa")))
{
    EXPECT_TRUE(QDir().mkpath(mPath + QStringLiteral("/Images")));
    EXPECT_TRUE(QDir().mkpath(mPath + QStringLiteral("/Videos")));
}

LibraryPackage::~LibraryPackage()
{
    // The body runs before the members are destroyed, so the connection is closed while the
    // temporary folder still exists; mDir removes the folder afterwards.
    KLDatabaseInterface::sharedDatabaseInterface().closeDatabase();
}

QString LibraryPackage::databasePath() const
{
    return KLDatabaseBuilder::databaseFilePath(mPath);
}

QString LibraryPackage::backupPath() const
{
    return KLDatabaseBuilder::backupFilePath(mPath);
}

bool LibraryPackage::createDatabase() const
{
    QDir().mkpath(KLDatabaseBuilder::databaseFolderPath(mPath));
    return KLDatabaseInterface::sharedDatabaseInterface().createDatabase(databasePath());
}

QString LibraryPackage::addBundle(const QString &folder, const QString &name, const QVariantMap &summary) const
{
    const QString bundle = mPath + QLatin1Char('/') + folder + QLatin1Char('/') + name + QStringLiteral(".pixmosa");
    EXPECT_TRUE(QDir().mkpath(bundle));
    EXPECT_TRUE(platform::PropertyList::writeFile(
                    bundle + QStringLiteral("/Summary.plist"), summary, platform::PropertyList::Format::Xml)
                    .isNull());
    return bundle;
}

QString LibraryPackage::addBrokenBundle(const QString &folder, const QString &name) const
{
    const QString bundle = mPath + QLatin1Char('/') + folder + QLatin1Char('/') + name + QStringLiteral(".pixmosa");
    EXPECT_TRUE(QDir().mkpath(bundle));
    QFile summary(bundle + QStringLiteral("/Summary.plist"));
    EXPECT_TRUE(summary.open(QIODevice::WriteOnly));
    // The text breaks off inside the dict, so the XML has no end. The QFile destructor flushes and
    // closes the file on return.
    summary.write("<?xml version=\"1.0\"?><plist><dict><key>DocumentType</key>");
    return bundle;
}

void LibraryPackage::addFile(const QString &relativePath) const
{
    QFile file(mPath + QLatin1Char('/') + relativePath);
    // Opening for writing is enough to create the file, and an existing one is emptied. QFile
    // makes no folders, so the parent folder must exist.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
}

QString shippedResourcesPath()
{
    return testsupport::sourcePath(QStringLiteral("shared/database/resources"));
}

// The old timeout is read in the initializer, before the body replaces it. Nested scopes therefore
// restore correctly, the inner one first.
ScopedBusyTimeout::ScopedBusyTimeout(std::chrono::milliseconds timeout)
    : mSaved(KLDatabaseInterface::sharedDatabaseInterface().busyTimeout())
{
    KLDatabaseInterface::sharedDatabaseInterface().setBusyTimeout(timeout);
}

ScopedBusyTimeout::~ScopedBusyTimeout()
{
    KLDatabaseInterface::sharedDatabaseInterface().setBusyTimeout(mSaved);
}

namespace {
QString peerProgram()
{
    return testsupport::programPath(QStringLiteral("shared_database_test_peer"));
}
} // namespace

DatabasePeer::~DatabasePeer()
{
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.kill();
        // Waiting after the kill makes sure the process is gone, and its file locks with it,
        // before the package folder is removed.
        mProcess.waitForFinished();
    }
}

bool DatabasePeer::holdTransaction(const QString &databasePath, const QString &begin)
{
    return startedAndReady({ QStringLiteral("hold"), databasePath, begin });
}

bool DatabasePeer::holdTransactionFor(const QString &databasePath, const QString &begin,
                                      std::chrono::milliseconds duration)
{
    return startedAndReady({ QStringLiteral("hold"), databasePath, begin, QString::number(duration.count()) });
}

bool DatabasePeer::startedAndReady(const QStringList &arguments)
{
    // Only the error channel is forwarded to the test's own output; standard output stays readable
    // here for the ready line and the keys.
    mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mProcess.start(peerProgram(), arguments);
    if (!mProcess.waitForStarted())
        return false;
    // One read may bring just part of a line, so this waits until a whole one is there. The 20
    // seconds apply to each wait, not to the sum.
    while (!mProcess.canReadLine()) {
        if (!mProcess.waitForReadyRead(20000))
            return false;
    }
    return mProcess.readLine() == QByteArray("ready\n");
}

bool DatabasePeer::commit()
{
    mProcess.write("\n");
    // The channel closes once the newline has been written, so the peer gets the newline first and
    // then the end of its input.
    mProcess.closeWriteChannel();
    return finished();
}

bool DatabasePeer::openAndStop(const QString &packagePath)
{
    mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mProcess.start(peerProgram(),
                   { QStringLiteral("open"), packagePath, shippedResourcesPath() });
    return finished();
}

bool DatabasePeer::openKilledInIndexStep(const QString &packagePath)
{
    mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mProcess.start(peerProgram(), { QStringLiteral("open-killed-in-index"), packagePath, shippedResourcesPath() });
    // Qt reports a process ended by a signal as CrashExit. A peer that ends by itself gives false
    // here, whatever its exit code.
    return mProcess.waitForFinished(30000) && mProcess.exitStatus() == QProcess::CrashExit;
}

bool DatabasePeer::openToAddDocuments(const QString &packagePath, int count)
{
    return startedAndReady({ QStringLiteral("add"), packagePath, shippedResourcesPath(), QString::number(count) });
}

// Unlike commit() this does not wait for the end, so the caller can write to the database while
// the peer adds its documents; keys() does the waiting.
void DatabasePeer::addDocuments()
{
    mProcess.write("\n");
    mProcess.closeWriteChannel();
}

QStringList DatabasePeer::keys()
{
    // A failed peer gives an empty list, the same as one that printed no keys. Output such as
    // "Document1\nDocument2\n" gives two keys, as the empty part after the last newline is
    // skipped.
    if (!finished())
        return {};
    return QString::fromUtf8(mProcess.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

bool DatabasePeer::finished()
{
    // Answers once per run: waitForFinished() returns false for a process already known to have
    // ended, so a second call gives false even after a success.
    return mProcess.waitForFinished(30000) && mProcess.exitStatus() == QProcess::NormalExit
        && mProcess.exitCode() == 0;
}

void useShippedResources()
{
    platform::Bundle::setMainBundlePath(shippedResourcesPath());
}

void runSql(const QString &databasePath, const QString &sql)
{
    // SQLite creates a missing database file but not the folder it belongs in.
    QDir().mkpath(QFileInfo(databasePath).absolutePath());
    sqlite3 *connection = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath.toUtf8().constData(), &connection), SQLITE_OK);
    char *message = nullptr;
    const int result = sqlite3_exec(connection, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // The message is null when the statements succeed, and it is copied here because the next line
    // frees it.
    const QString error = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(connection);
    // Checked after the close, so a failing statement does not leave the connection open.
    ASSERT_EQ(result, SQLITE_OK) << error.toStdString();
}

void buildFixture(const QString &databasePath, const QString &fixtureName)
{
    QFile fixture(testsupport::sourcePath(QStringLiteral("tests/shared/database/fixtures/") + fixtureName));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << fixtureName.toStdString();
    runSql(databasePath, QString::fromUtf8(fixture.readAll()));
}

QList<QStringList> queryRows(const QString &databasePath, const QString &sql)
{
    QList<QStringList> rows;
    sqlite3 *connection = nullptr;
    // Opened read-only, so a query cannot create a missing database or change the one under test.
    EXPECT_EQ(sqlite3_open_v2(databasePath.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt *statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(connection);
    // The statement is null when preparing failed; the loop is then skipped and the result is an
    // empty list beside the recorded failure.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
            // SQLite answers a null pointer for NULL, which keeps it apart from an empty text.
            row.append(text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
        rows.append(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return rows;
}

void damageFile(const QString &path, qint64 offset, qint64 length)
{
    QFile file(path);
    // ReadWrite keeps the rest of the content, where WriteOnly alone would empty the file. Offset
    // 0 with length 100 covers exactly the header of an SQLite database.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    file.write(QByteArray(length, '\x5a'));
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads like an empty one, so two missing files compare as equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void NewDatabaseTest::SetUp()
{
    // The main bundle has to point at the shipped resources before the database is made from them.
    useShippedResources();
    ASSERT_TRUE(mPackage.createDatabase());
}

KLDatabaseInterface &database()
{
    return KLDatabaseInterface::sharedDatabaseInterface();
}

} // namespace databasetests
