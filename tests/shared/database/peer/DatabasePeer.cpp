// The other program of the library database tests, which has the same library
// open as the test:
//
//   hold <database file> <statement that begins a transaction> [milliseconds]
//       begins the transaction on a connection of its own, adds a tag row,
//       prints "ready", waits for a line on its input (or the milliseconds)
//       and commits; the exit code is 0 once the commit succeeded.
//   open <package> <resource folder>
//       opens the package's database as the programs do at launch (bringing
//       an older one up to date) and stops at once, without closing it or
//       saving anything more; the exit code is 0 when the open succeeded.
//   open-killed-in-index <package> <resource folder>
//       the same, but the process kills itself (SIGKILL) while an index is
//       built, once the rollback journal has been written to: a crash or a
//       kill -9 in the middle of that step.
//   add <package> <resource folder> <count>
//       opens the package's database as at launch, prints "ready", waits for
//       a line on its input and then adds that many documents without keys,
//       printing the key each one was given.

#include "platform/foundation/Bundle.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

int holdTransaction(const char *databasePath, const char *begin, int milliseconds)
{
    sqlite3 *connection = nullptr;
    if (sqlite3_open_v2(databasePath, &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 2;
    sqlite3_busy_timeout(connection, 10000);
    if (sqlite3_exec(connection, begin, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(connection, "INSERT INTO Tags VALUES ('Document1', 'From the other program')", nullptr,
                        nullptr, nullptr)
            != SQLITE_OK) {
        std::fprintf(stderr, "peer: %s\n", sqlite3_errmsg(connection));
        return 3;
    }
    std::cout << "ready" << std::endl;
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    } else {
        std::string line;
        std::getline(std::cin, line);
    }
    const int committed = sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    if (committed != SQLITE_OK)
        std::fprintf(stderr, "peer: the commit failed: %s\n", sqlite3_errmsg(connection));
    sqlite3_close(connection);
    return committed == SQLITE_OK ? 0 : 1;
}

int openAndStop(const char *packagePath, const char *resources)
{
    platform::Bundle::setMainBundlePath(QString::fromUtf8(resources));
    const platform::Error error
        = KLDatabaseBuilder().openDatabaseAndHandleDatabaseCompatibilityAtPath(QString::fromUtf8(packagePath));
    // As abrupt as a crash: nothing is closed or saved on the way out.
    std::_Exit(error.isNull() ? 0 : 1);
}

// Set while the statement that builds an index runs.
bool gBuildingIndex = false;
std::string gJournalPath;

int traceStatement(unsigned, void *, void *, void *sql)
{
    gBuildingIndex = std::strncmp(static_cast<const char *>(sql), "CREATE INDEX", 12) == 0;
    return 0;
}

int killInIndexBuild(void *)
{
    struct stat journal;
    if (gBuildingIndex && ::stat(gJournalPath.c_str(), &journal) == 0 && journal.st_size > 0)
        std::raise(SIGKILL);
    return 0;
}

// Every connection the process opens: a page cache too small for the index,
// so that its pages reach the file before the commit.
int watchIndexBuilds(sqlite3 *connection, const char **, const sqlite3_api_routines *)
{
    sqlite3_exec(connection, "PRAGMA cache_size = 4", nullptr, nullptr, nullptr);
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, traceStatement, nullptr);
    sqlite3_progress_handler(connection, 100, killInIndexBuild, nullptr);
    return SQLITE_OK;
}

int openKilledInIndex(const char *packagePath, const char *resources)
{
    gJournalPath = KLDatabaseBuilder::databaseFilePath(QString::fromUtf8(packagePath)).toStdString() + "-journal";
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchIndexBuilds));
    return openAndStop(packagePath, resources);
}

int addDocuments(const char *packagePath, const char *resources, int count)
{
    platform::Bundle::setMainBundlePath(QString::fromUtf8(resources));
    if (KLDatabaseBuilder().openDatabaseAndHandleDatabaseCompatibilityAtPath(QString::fromUtf8(packagePath)))
        return 2;
    KLDatabaseInterface::sharedDatabaseInterface().setBusyTimeout(std::chrono::seconds(20));
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    for (int i = 0; i < count; ++i) {
        QVariantMap info { { kDocName, QStringLiteral("Peer %1").arg(i) } };
        const int result = KLDatabaseInterface::sharedDatabaseInterface().addDocumentWithInfo(info);
        if (result != 101)
            return 3;
        std::cout << info.value(kDocumentKey).toString().toStdString() << std::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::string role = argc >= 4 ? argv[1] : "";
    if (role == "hold" && (argc == 4 || argc == 5))
        return holdTransaction(argv[2], argv[3], argc == 5 ? std::atoi(argv[4]) : 0);
    if (role == "open" && argc == 4)
        return openAndStop(argv[2], argv[3]);
    if (role == "open-killed-in-index" && argc == 4)
        return openKilledInIndex(argv[2], argv[3]);
    if (role == "add" && argc == 5)
        return addDocuments(argv[2], argv[3], std::atoi(argv[4]));
    std::fprintf(stderr, "usage: %s hold <database> <begin> [ms] | open[-killed-in-index] <package> <resources> | add <package> <resources> <count>\n",
                 argv[0]);
    return 64;
}
