#include "helper/shell/KLHelperDaemonLaunchTask.h"
#include "helper/shell/KLRunningApplications.h"

#include "shared/values/KLValue.h"

#include "platform/system/ProcessLauncher.h"
#include "platform/system/ProcessTerminator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcDaemon, "pixmosa.helper.daemon")

const QString kHelperDaemonName = QStringLiteral("PixmosaHelperDaemon");

QList<qint64> runningCopies()
{
    return KLRunningApplications::processesWithBundleIdentifiers(KLValue::helperDaemonAppBundleIdentifiers());
}

} // namespace

QString KLHelperDaemonLaunchTask::helperDaemonPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + kHelperDaemonName;
}

void KLHelperDaemonLaunchTask::applicationDidFinishLaunching(const std::function<void()> &completion) const
{
    if (checkForRunningHelperDaemon())
        terminateHelperDaemon();
    if (QFileInfo(helperDaemonPath()).isExecutable()) {
        const platform::Error error = platform::ProcessLauncher::start(helperDaemonPath());
        if (!error.isNull())
            qCWarning(lcDaemon).noquote() << "the guard tool did not start:" << error.localizedDescription();
    } else {
        qCInfo(lcDaemon).noquote() << "no guard tool at" << helperDaemonPath();
    }
    completion();
}

bool KLHelperDaemonLaunchTask::checkForRunningHelperDaemon() const
{
    return !runningCopies().isEmpty();
}

bool KLHelperDaemonLaunchTask::terminateHelperDaemon() const
{
    for (const qint64 pid : runningCopies())
        platform::ProcessTerminator::terminate(pid);
    return checkForRunningHelperDaemon();
}
