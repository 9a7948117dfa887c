#pragma once

#include "testsupport/LogCapture.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <chrono>
#include <gtest/gtest.h>

class KLDatabaseInterface;

namespace databasetests {

// A library package in a temporary folder, with empty "Images" and "Videos"
// folders; the shared database interface is closed when it goes away.
class LibraryPackage
{
public:
    LibraryPackage();
    ~LibraryPackage();
    LibraryPackage(const LibraryPackage &) = delete;
    LibraryPackage &operator=(const LibraryPackage &) = delete;

    QString path() const { return mPath; }
    QString databasePath() const;
    QString backupPath() const;
    // Makes the "Database" folder and a new database in it through the shared interface.
    bool createDatabase() const;

    // A document bundle "<name>.pixmosa" in the package folder "Images" or
    // "Videos" whose "Summary.plist" holds summary (in XML); its path.
    QString addBundle(const QString &folder, const QString &name, const QVariantMap &summary) const;
    // A bundle whose "Summary.plist" is not a property list.
    QString addBrokenBundle(const QString &folder, const QString &name) const;
    // Writes an empty file into the package folder.
    void addFile(const QString &relativePath) const;

private:
    QTemporaryDir mDir;
    QString mPath;
};

// Collects the messages logged while it lives.
class LogCapture : public testsupport::LogCapture
{
public:
    // The messages that report a database failure.
    QStringList databaseErrors() const { return messagesContaining(QStringLiteral("Database Error")); }
};

// Sets the shared interface's busy timeout while it lives, and then the one
// it had before.
class ScopedBusyTimeout
{
public:
    explicit ScopedBusyTimeout(std::chrono::milliseconds timeout);
    ~ScopedBusyTimeout();
    ScopedBusyTimeout(const ScopedBusyTimeout &) = delete;
    ScopedBusyTimeout &operator=(const ScopedBusyTimeout &) = delete;

private:
    std::chrono::milliseconds mSaved;
};

// The other program with the same library open: a process of its own
// (peer/DatabasePeer.cpp), ended when this goes away.
class DatabasePeer
{
public:
    DatabasePeer() = default;
    ~DatabasePeer();
    DatabasePeer(const DatabasePeer &) = delete;
    DatabasePeer &operator=(const DatabasePeer &) = delete;

    // Starts it in a transaction begun by begin ("BEGIN EXCLUSIVE", ...) on
    // the database file, in which it adds a tag row; true once it holds it.
    bool holdTransaction(const QString &databasePath, const QString &begin);
    // The same, committing by itself that long after it holds it; finished()
    // then tells whether the commit succeeded.
    bool holdTransactionFor(const QString &databasePath, const QString &begin, std::chrono::milliseconds duration);
    bool finished();
    // Lets it commit and waits for it to end; true when the commit succeeded.
    bool commit();
    // Runs it to open the package's database as a launch does and stop at once,
    // without closing anything; true when the open succeeded.
    bool openAndStop(const QString &packagePath);
    // Runs it to open the package's database as a launch does, killing it
    // (SIGKILL) while it adds an index; true when it was killed so.
    bool openKilledInIndexStep(const QString &packagePath);
    // Starts it with the package's database open, ready to add that many
    // documents without keys; true once it is. addDocuments() lets it go,
    // keys() then answers the keys they were given.
    bool openToAddDocuments(const QString &packagePath, int count);
    void addDocuments();
    QStringList keys();

private:
    // Starts it with the arguments; true once it says it is ready.
    bool startedAndReady(const QStringList &arguments);

    QProcess mProcess;
};

// The folder of the resources the programs ship.
QString shippedResourcesPath();
// Points the main bundle at them.
void useShippedResources();

// Runs SQL text on the database file (made when missing) through a connection
// of the test's own.
void runSql(const QString &databasePath, const QString &sql);
// Builds the database file from a fixture's SQL text.
void buildFixture(const QString &databasePath, const QString &fixtureName);
// The rows a query answers, each column as text; NULL reads "<null>".
QList<QStringList> queryRows(const QString &databasePath, const QString &sql);
// Overwrites bytes of the file from offset on with garbage.
void damageFile(const QString &path, qint64 offset, qint64 length);
QByteArray fileContent(const QString &path);

// The shared database interface.
KLDatabaseInterface &database();

// A test with a new, empty database of the shipped resources, open in the
// shared interface.
class NewDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override;

    QList<QStringList> rows(const QString &sql) const { return queryRows(mPackage.databasePath(), sql); }

    LibraryPackage mPackage;
};

} // namespace databasetests
