#include "app/shell/KLLibraryLoadAction.h"

#include "KLShellLogging.h"
#include "KLShellStrings.h"

#include "app/shell/KLPackageController.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/database/KLDatabaseBuildTask.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseError.h"

#include "platform/foundation/Dispatch.h"

#include <QLabel>
#include <QPushButton>

namespace {

bool isDatabaseError(const platform::Error &error, KLDatabaseError::Code code)
{
    return error.domain() == kDatabaseErrorDomain && error.code() == code;
}

bool isBusy(const platform::Error &error)
{
    return isDatabaseError(error, KLDatabaseError::BusyError);
}

// On the main window as a sheet, which holds nothing up, or modal.
void showAlert(const QString &titleKey, const QString &messageKey, bool asSheet)
{
    KLAlertRequest alert;
    alert.messageText = formattedShellString(titleKey, { KLAppInfo::appName() });
    alert.informativeText = formattedShellString(messageKey, { KLAppInfo::appName() });
    alert.defaultButton = localizedShellString(QStringLiteral("OK"));
    alert.asSheetOnMainWindow = asSheet;
    KLAlertPresenter::show(alert);
}

} // namespace

KLLibraryLoadAction::KLLibraryLoadAction(QWidget *window, LibraryLoader loader)
    : mWindow(window), mLoader(std::move(loader))
{
}

KLLibraryLoadAction::~KLLibraryLoadAction() = default;

QString KLLibraryLoadAction::packagePath()
{
    const QString stored = KLAppInfo::packageLocation();
    return stored.isEmpty() ? KLAppInfo::defaultPackageLocation() : stored;
}

void KLLibraryLoadAction::loadLibraryWithCompletionHandler(Completion completion)
{
    mCompletion = std::move(completion);
    prepareDatabase();
}

void KLLibraryLoadAction::prepareDatabase()
{
    // A load action prepares its package once.
    if (mPackageController)
        return;
    mDatabaseBuilder = std::make_unique<KLDatabaseBuilder>();
    mPackageController = std::make_unique<KLPackageController>(KLProgressUIController::sheetsForWindow(mWindow));
    mPackageController->doInitialSettings(KLAppStatus::appStatus().launchType(),
                                          [this](const platform::Error &error) { didPrepare(error); });
}

void KLLibraryLoadAction::didPrepare(const platform::Error &packageError)
{
    // The sheet does not hold the load up: the database opens wherever the
    // settings name the package now.
    if (packageError)
        showAlert(QStringLiteral("App_Package_Error_Title"), QStringLiteral("App_Package_Error_Msg"), true);
    buildDatabase(kBusyAttempts);
}

void KLLibraryLoadAction::buildDatabase(int attemptsLeft)
{
    const QString path = packagePath();
    KLDatabaseBuildTask task(KLProgressUIController::sheetsForWindow(mWindow));
    mLastError = task.buildDatabaseAtPath(path, *mDatabaseBuilder, {});
    if (isBusy(mLastError) && attemptsLeft > 1) {
        qCInfo(lcShell).noquote() << "the library database is in use; trying again shortly";
        platform::dispatchAfter(std::chrono::milliseconds(kBusyRetryMs), [this, attemptsLeft] { buildDatabase(attemptsLeft - 1); });
        return;
    }
    if (isBusy(mLastError))
        reportInUse();
    if (!mLastError.isNull())
        qCWarning(lcShell).noquote() << "the library at" << path << "could not be opened:" << mLastError.localizedDescription();
    loadData();
}

void KLLibraryLoadAction::loadData()
{
    // An open that did not succeed leaves the database unprepared, so the
    // library is not taken from it even when it reads. A new database that
    // left out documents it could not enter is whole otherwise.
    const bool opened = mLastError.isNull() || isDatabaseError(mLastError, KLDatabaseError::DocumentError);
    if (opened && mLoader && mLoader()) {
        qCInfo(lcShell).noquote() << "the library at" << packagePath() << "is loaded";
        finish();
        return;
    }
    // The user stopped the build: the next launch builds afresh.
    if (isDatabaseError(mLastError, KLDatabaseError::CancelledError)) {
        finish();
        return;
    }
    mDatabaseBuilder->setLibraryLoader([loader = mLoader] {
        bool loaded = false;
        platform::dispatchMainSync([&] { loaded = loader && loader(); });
        return loaded;
    });
    mBuildTask = std::make_shared<KLDatabaseBuildTask>(KLProgressUIController::sheetsForWindow(mWindow));
    mBuildTask->repairDatabaseAtPath(packagePath(), *mDatabaseBuilder, [this](const platform::Error &outcome) {
        mLastError = outcome;
        if (isBusy(outcome))
            reportInUse();
        else if (outcome)
            qCWarning(lcShell).noquote() << "the library could not be loaded:" << outcome.localizedDescription();
        mBuildTask.reset();
        finish();
    });
}

void KLLibraryLoadAction::reportInUse()
{
    if (std::exchange(mInUseReported, true))
        return;
    showAlert(QStringLiteral("LIBRARY_IN_USE_TITLE"), QStringLiteral("LIBRARY_IN_USE_MESSAGE"), false);
}

void KLLibraryLoadAction::finish()
{
    // The completion always comes on a later turn of the main loop.
    platform::dispatchMain([completion = std::exchange(mCompletion, {})] {
        if (completion)
            completion();
    });
}
