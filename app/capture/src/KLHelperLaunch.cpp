#include "app/capture/KLHelperLaunch.h"

#include "KLCaptureStrings.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureProcessDelegate.h"
#include "app/capture/KLHelperProcesses.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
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
    : mProcess(process), mLauncher(startHelperProgram), mClock(&platform::Clock::steady())
{
}

KLHelperLaunch::~KLHelperLaunch() = default;

// --- The launch ------------------------------------------------------------------------------

void KLHelperLaunch::keepAsking(std::function<bool(int seconds)> attempt)
{
    const double started = mClock->now();
    auto ask = [this, started, attempt = std::move(attempt)] {
        return attempt(int((mClock->now() - started) / std::chrono::duration<double>(kConnectDelay).count()));
    };
    if (!ask())
        return;
    // Each run of attempts has a context of its own, gone with the run.
    auto *run = new QObject(this);
    mClock->repeat(kLinkPollInterval, run, [run, ask = std::move(ask)] {
        if (ask())
            return true;
        run->deleteLater();
        return false;
    });
}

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
    mFoundRunning = helperRuns;
    if (helperRuns)
        handlePostHelperLaunchTask();
    else
        launchHelperWithCompletionHandler([this] { handlePostHelperLaunchTask(); });
}

void KLHelperLaunch::launchHelperWithCompletionHandler(std::function<void()> completion)
{
    // A login item and a start by the desktop come to the same here: the helper program is started.
    mLauncher();
    completion();
}

void KLHelperLaunch::handlePostHelperLaunchTask()
{
    KLUserDefaults::setObject(versionOfBundle(platform::Bundle::mainBundle()), kRunningCaptureAppVersionKey);
    mConnectionTolerance = 0;
    keepAsking([this](int seconds) { return launchAttempt(seconds); });
}

bool KLHelperLaunch::launchAttempt(int seconds)
{
    mConnectionTolerance = seconds;
    if (mProcess.linkAtLaunch()) {
        completeLaunch();
        return false;
    }
    // The helper found running may have been on its way out (the one a main
    // application that has just quit leaves): once it is gone, this launch
    // starts its own and gives it the whole time to answer.
    if (mFoundRunning && !KLHelperProcesses().checkForProcess()) {
        mFoundRunning = false;
        qCInfo(lcLaunch).noquote() << "the helper that ran has ended; starting it again";
        launchHelperWithCompletionHandler([this] { handlePostHelperLaunchTask(); });
        return false;
    }
    const bool throughWorkspace = KLValue::shouldLaunchHelperUsingWorkspace();
    if (throughWorkspace && seconds >= kWorkspaceLaunchAttempts) {
        // Asked once the attempts have stopped, so that none runs under the alert.
        QTimer::singleShot(0, this, [this] { putUpHelperLaunchPermissionAlert(); });
        return false;
    }
    if (!throughWorkspace && seconds >= kLoginItemLaunchAttempts) {
        // The launch goes on without the helper; a capture request tries again.
        qCWarning(lcLaunch).noquote() << "the helper did not answer; going on without it";
        completeLaunch();
        return false;
    }
    return true;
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
        launchHelperWithCompletionHandler([this] { handlePostHelperLaunchTask(); });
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
    keepAsking([this](int seconds) { return relinkAttempt(seconds); });
}

void KLHelperLaunch::startHelper()
{
    mLauncher();
    if (const auto helper = platform::Bundle::bundleWithPath(KLAppInfo::helperAppPath()))
        KLUserDefaults::setObject(versionOfBundle(*helper), kRunningCaptureAppVersionKey);
}

bool KLHelperLaunch::relinkAttempt(int seconds)
{
    if (mProcess.isTerminationInitiated()) {
        mRelinking = false;
        mWaitingRequests.clear();
        return false;
    }
    // A link that died while it was being made (a helper on its way out) is asked for again.
    if (mProcess.registerConnection() && mProcess.isHelperLaunched()) {
        endRelink(true);
        return false;
    }
    if (seconds >= kLoginItemLaunchAttempts) {
        qCWarning(lcLaunch).noquote() << "the helper did not answer again";
        endRelink(false);
        return false;
    }
    // Once a second: a helper that ended on its way up is started once more.
    if (seconds >= mRelinkAttempts) {
        mRelinkAttempts = seconds + 1;
        if (!KLHelperProcesses().checkForProcess())
            startHelper();
    }
    return true;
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
