#include "app/shell/KLLibraryLoadAction.h"

#include "KLShellLogging.h"
#include "KLShellStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseError.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"

namespace {

bool isBusy(const platform::Error &error)
{
    return error.domain() == kDatabaseErrorDomain && error.code() == KLDatabaseError::BusyError;
}

platform::Error openWithBuilder(const QString &packagePath)
{
    if (platform::Error folder = platform::FileUtilities::createDirectory(packagePath); !folder.isNull())
        return folder;
    KLDatabaseBuilder builder;
    platform::Error error = builder.buildDatabaseAtPath(packagePath);
    if (error.domain() == kDatabaseErrorDomain && error.code() == KLDatabaseError::BackupOnlyError)
        error = builder.loadDataFromBackupDatabaseAtPath(packagePath);
    return error;
}

} // namespace

KLLibraryLoadAction::KLLibraryLoadAction(DatabaseOpener opener)
    : mOpener(opener ? std::move(opener) : DatabaseOpener(&openWithBuilder))
{
}

QString KLLibraryLoadAction::packagePath()
{
    const QString stored = KLAppInfo::packageLocation();
    return stored.isEmpty() ? KLAppInfo::defaultPackageLocation() : stored;
}

void KLLibraryLoadAction::loadLibraryWithCompletionHandler(Completion completion)
{
    mCompletion = std::move(completion);
    attempt(kBusyAttempts);
}

void KLLibraryLoadAction::attempt(int attemptsLeft)
{
    const QString path = packagePath();
    mLastError = mOpener(path);
    if (isBusy(mLastError) && attemptsLeft > 1) {
        qCInfo(lcShell).noquote() << "the library database is in use; trying again shortly";
        platform::dispatchAfter(std::chrono::milliseconds(kBusyRetryMs), [this, attemptsLeft] { attempt(attemptsLeft - 1); });
        return;
    }
    if (isBusy(mLastError)) {
        KLAlertRequest alert;
        alert.messageText = formattedShellString(QStringLiteral("LIBRARY_IN_USE_TITLE"), { KLAppInfo::appName() });
        alert.informativeText = formattedShellString(QStringLiteral("LIBRARY_IN_USE_MESSAGE"), { KLAppInfo::appName() });
        alert.defaultButton = localizedShellString(QStringLiteral("OK"));
        KLAlertPresenter::show(alert);
    }
    if (!mLastError.isNull())
        qCWarning(lcShell).noquote() << "the library at" << path << "could not be opened:" << mLastError.localizedDescription();
    else
        qCInfo(lcShell).noquote() << "the library at" << path << "is open";
    finish();
}

void KLLibraryLoadAction::finish()
{
    // The completion always comes on a later turn of the main loop.
    platform::dispatchMain([completion = std::exchange(mCompletion, {})] {
        if (completion)
            completion();
    });
}
