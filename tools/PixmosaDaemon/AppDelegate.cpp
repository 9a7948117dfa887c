#include "AppDelegate.h"

#include "platform/system/ProcessLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcLauncher, "pixmosa.tools.launcher")

const QString kHelperProgramName = QStringLiteral("PixmosaHelper");
const QString kLauncherErrorDomain = QStringLiteral("pixmosa.tools.Launcher");

} // namespace

AppDelegate::AppDelegate(QString helperProgram, platform::RunningPrograms programs)
    : mHelperProgram(std::move(helperProgram)), mPrograms(std::move(programs))
{
}

QStringList AppDelegate::helperAppBundleIdentifiers()
{
    return { QStringLiteral("com.quenfield.PixmosaHelper") };
}

QString AppDelegate::installedHelperProgram()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + kHelperProgramName;
}

bool AppDelegate::checkHelperActive() const
{
    return !mPrograms.processesOfThisSessionWithBundleIdentifiers(helperAppBundleIdentifiers()).isEmpty();
}

platform::Error AppDelegate::launchHelperIfNeeded() const
{
    if (checkHelperActive()) {
        qCInfo(lcLauncher) << "the helper runs already";
        return {};
    }
    // A path given to the launcher is never looked up in PATH, so a missing
    // helper is reported as missing rather than some other program started.
    if (!QFileInfo(mHelperProgram).isExecutable())
        return platform::Error::make(kLauncherErrorDomain, 1, QStringLiteral("No helper program at %1").arg(mHelperProgram));
    if (const platform::Error error = platform::ProcessLauncher::start(mHelperProgram))
        return error;
    qCInfo(lcLauncher).noquote() << "started the helper" << mHelperProgram;
    return {};
}
