#pragma once

#include "platform/foundation/Error.h"

#include <QString>

inline const QString kDatabaseErrorDomain = QStringLiteral("PixmosaDatabaseErrorDomain");
// User-info key: the SQLite result code behind the error, when there is one.
inline const QString kSQLiteResultCodeKey = QStringLiteral("SQLiteResultCode");

// The failures of making a library database usable. Each error names the file
// (kFilePathErrorKey) it is about.
class KLDatabaseError
{
public:
    enum Code : qint64 {
        FolderError = 1,     // the database folder could not be made
        OpenError = 2,       // the database file could not be opened
        NoVersionError = 3,  // the file holds no readable version row
        UpgradeError = 4,    // the schema could not be brought up to date; nothing was changed
        BackupOnlyError = 5, // only the backup exists; restoring is the caller's choice
        CreateError = 6,     // a new database could not be made
        CloseError = 7,      // the open database could not be closed, so its file stays
        IntegrityError = 8,  // the database fails its integrity check; the backup was kept
        BackupError = 9,     // the backup could not be written
        BusyError = 10,      // another connection holds the file; it was left as it is, try again later
        ReplaceError = 11,   // the database file could not be replaced or removed
        LoadError = 12,      // the library could not be loaded from the restored database
        DocumentError = 13,  // the database was made, but documents could not be entered (kDocumentNamesKey)
        CancelledError = 14, // the user stopped the build; no database was left
    };

    // sqliteResult 0 adds no result code.
    static platform::Error make(Code code, const QString &path, int sqliteResult = 0);
    // BusyError when the result says another connection holds the file
    // (SQLITE_BUSY or SQLITE_LOCKED, once the busy timeout ran out), else code.
    static platform::Error forResult(Code code, const QString &path, int sqliteResult);
    static bool isBusy(int sqliteResult);
};

// User-info key of DocumentError: the names of the documents left out.
inline const QString kDocumentNamesKey = QStringLiteral("DocumentNames");
