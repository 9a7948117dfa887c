/*
 * Builds the platform::Error values of the database code, each with a description, the file's path
 * and, where there is one, the SQLite result. make keeps the code it is given, while forResult
 * changes it to BusyError when the SQLite result is a lock, so callers can tell a file in use from
 * a real failure.
 */
#include "shared/database/KLDatabaseError.h"

#include <sqlite3.h>

namespace {
QString descriptionOf(KLDatabaseError::Code code)
{
    // There is no default branch, so a compiler that checks enum switches can point out a code
    // added without a text. The null string below serves values outside the enum.
    switch (code) {
    case KLDatabaseError::FolderError:
        return QStringLiteral("The library's database folder could not be created.");
    case KLDatabaseError::OpenError:
        return QStringLiteral("The library database could not be opened.");
    case KLDatabaseError::NoVersionError:
        return QStringLiteral("The library database has no readable version.");
    case KLDatabaseError::UpgradeError:
        return QStringLiteral("The library database could not be updated to this version.");
    case KLDatabaseError::BackupOnlyError:
        return QStringLiteral("The library database is missing; only its backup is there.");
    case KLDatabaseError::CreateError:
        return QStringLiteral("The library database could not be created.");
    case KLDatabaseError::CloseError:
        return QStringLiteral("The library database could not be closed.");
    case KLDatabaseError::IntegrityError:
        return QStringLiteral("The library database is damaged.");
    case KLDatabaseError::BackupError:
        return QStringLiteral("The backup of the library database could not be written.");
    case KLDatabaseError::BusyError:
        return QStringLiteral("The library database is in use by another program.");
    case KLDatabaseError::ReplaceError:
        return QStringLiteral("The library database could not be replaced.");
    case KLDatabaseError::LoadError:
        return QStringLiteral("The library could not be loaded from its database.");
    case KLDatabaseError::DocumentError:
        return QStringLiteral("Some documents could not be entered into the library database.");
    case KLDatabaseError::CancelledError:
        return QStringLiteral("Building the library database was cancelled.");
    }
    return QString();
}
} // namespace

platform::Error KLDatabaseError::make(Code code, const QString &path, int sqliteResult)
{
    QVariantMap info { { platform::kLocalizedDescriptionKey, descriptionOf(code) }, { platform::kFilePathErrorKey, path } };
    // 0 is SQLITE_OK, so the key is present only when some other result was passed.
    if (sqliteResult != 0)
        info.insert(kSQLiteResultCodeKey, sqliteResult);
    return platform::Error(kDatabaseErrorDomain, code, info);
}

platform::Error KLDatabaseError::forResult(Code code, const QString &path, int sqliteResult)
{
    return make(isBusy(sqliteResult) ? BusyError : code, path, sqliteResult);
}

bool KLDatabaseError::isBusy(int sqliteResult)
{
    // Extended codes keep the primary code in their low byte.
    const int primary = sqliteResult & 0xff;
    // SQLITE_BUSY_SNAPSHOT, for example, is 517, or 2 * 256 + 5; the mask leaves 5, which is
    // SQLITE_BUSY.
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}
