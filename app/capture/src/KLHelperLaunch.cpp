#include "app/capture/KLHelperLaunch.h"

#include "KLCaptureStrings.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureProcessDelegate.h"
#include "app/capture/KLHelperProcesses.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/system/ProcessLauncher.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcLaunch, "pixmosa.app.capture")

const QString kRunningCaptureAppVersionKey = QStringLiteral("RunningCaptureAppVersion");

QString versionOfBundle(const platform::Bundle &bundle)
{
    return bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString();
}

QString helperProgramPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + KLAppInfo::helperAppNameWithoutExtension();
}

void startHelperProgram()
{
    // Its diagnostics go where the main application's go.
    const platform::Error error
        = platform::ProcessLauncher::start(helperProgramPath(), {}, platform::ProcessLauncher::OutputChannels::Shared);
    if (!error.isNull())
        qCWarning(lcLaunch).noquote() << "the helper did not start:" << error.localizedDescription();
}

} // namespace

KLHelperLaunch::KLHelperLaunch(KLCaptureAndRecordProcessHandler &process)
    : mProcess(process), mLauncher(startHelperProgram)
{
}

KLHelperLaunch::~KLHelperLaunch() = default;

// --- The launch ------------------------------------------------------------------------------

void KLHelperLaunch::launchProcessWithCompletion(std::function<void()> completion)
{
    mProcess.registerOwnerConnection();
    const KLHelperProcesses helpers;
    bool helperRuns = false;
    if (helpers.checkForProcess()) {
        const auto expected = platform::Bundle::bundleWithPath(KLAppInfo::helperAppPath());
        helperRuns = helpers.terminateStaleHelpers(KLAppInfo::helperAppPath(), expected ? versionOfBundle(*expected) : QString(),
                                                   KLUserDefaults::stringForKey(kRunningCaptureAppVersionKey));
    }
    mCompletionHandler = std::move(completion);
    mConnectionTolerance = 0;
    if (helperRuns)
        handlePostHelperLaunchTask(true);
    else
        launchHelperWithCompletionHandler([this] { handlePostHelperLaunchTask(false); });
}

void KLHelperLaunch::launchHelperWithCompletionHandler(std::function<void()> completion)
{
    // A login item and a start by the desktop come to the same here: the helper program is started.
    mLauncher();
    completion();
}

void KLHelperLaunch::handlePostHelperLaunchTask(bool helperWasRunning)
{
    KLUserDefaults::setObject(versionOfBundle(platform::Bundle::mainBundle()), kRunningCaptureAppVersionKey);
    QTimer::singleShot(kConnectDelay, this, [this, helperWasRunning] { registerConnectionWithInfo(helperWasRunning); });
}

void KLHelperLaunch::registerConnectionWithInfo(bool helperWasRunning)
{
    if (!mProcess.linkAtLaunch()) {
        retryConnection(helperWasRunning);
        return;
    }
    completeLaunch();
}

void KLHelperLaunch::retryConnection(bool helperWasRunning)
{
    const bool throughWorkspace = KLValue::shouldLaunchHelperUsingWorkspace();
    if (throughWorkspace && mConnectionTolerance >= kWorkspaceLaunchAttempts) {
        mConnectionTolerance = 0;
        putUpHelperLaunchPermissionAlert();
        return;
    }
    if (!throughWorkspace && mConnectionTolerance >= kLoginItemLaunchAttempts) {
        // The launch goes on without the helper; a capture request tries again.
        qCWarning(lcLaunch).noquote() << "the helper did not answer; going on without it";
        completeLaunch();
        return;
    }
    ++mConnectionTolerance;
    QTimer::singleShot(kConnectDelay, this, [this, helperWasRunning] { registerConnectionWithInfo(helperWasRunning); });
}

void KLHelperLaunch::completeLaunch()
{
    if (auto completion = std::exchange(mCompletionHandler, {}))
        completion();
}

void KLHelperLaunch::putUpHelperLaunchPermissionAlert()
{
    const QString name = KLAppInfo::appName();
    QMessageBox box(mProcess.delegate().mainWindow());
    box.setText(formattedCaptureString(QStringLiteral("Helper-Launch_PermissionAlert_Title"), { name }));
    box.setInformativeText(formattedCaptureString(QStringLiteral("Helper-Launch_PermissionAlert_Body"), { name, name, name }));
    QPushButton *launch = box.addButton(localizedCaptureString(QStringLiteral("Helper-Launch_PermissionAlert_Launch")),
                                        QMessageBox::AcceptRole);
    box.addButton(localizedCaptureString(QStringLiteral("CANCEL")), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == launch) {
        launchHelperWithCompletionHandler([this] { handlePostHelperLaunchTask(false); });
        return;
    }
    completeLaunch();
    mProcess.delegate().terminateApplication(false);
}

// --- Linking again ---------------------------------------------------------------------------

void KLHelperLaunch::verifyConnection()
{
    if (mRelinking || mProcess.isHelperLaunched())
        return;
    mRelinking = true;
    mRelinkAttempts = 0;
    relinkAttempt();
}

void KLHelperLaunch::startHelper()
{
    mLauncher();
    if (const auto helper = platform::Bundle::bundleWithPath(KLAppInfo::helperAppPath()))
        KLUserDefaults::setObject(versionOfBundle(*helper), kRunningCaptureAppVersionKey);
}

void KLHelperLaunch::relinkAttempt()
{
    if (mProcess.isTerminationInitiated()) {
        mRelinking = false;
        mWaitingRequests.clear();
        return;
    }
    if (mProcess.registerConnection()) {
        endRelink(true);
        return;
    }
    if (mRelinkAttempts >= kLoginItemLaunchAttempts) {
        qCWarning(lcLaunch).noquote() << "the helper did not answer again";
        endRelink(false);
        return;
    }
    // A helper that ended on its way up is started once more.
    if (!KLHelperProcesses().checkForProcess())
        startHelper();
    ++mRelinkAttempts;
    QTimer::singleShot(kConnectDelay, this, [this] { relinkAttempt(); });
}

void KLHelperLaunch::endRelink(bool linked)
{
    mRelinking = false;
    for (const WaitingRequest &request : std::exchange(mWaitingRequests, {}))
        (linked ? request.send : request.giveUp)();
}

void KLHelperLaunch::whenLinked(WaitingRequest request)
{
    if (mProcess.isHelperLaunched()) {
        request.send();
        return;
    }
    mWaitingRequests.push_back(std::move(request));
    verifyConnection();
}
