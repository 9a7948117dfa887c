/*
 * Looks for two reasons not to launch: the program runs from its disk image, or there is too
 * little free space. prepareForLaunch() gathers both findings and shows an alert for each one; the
 * two checks themselves show nothing and return the alert to show, or no value when all is well.
 */
#include "app/shell/KLLaunchChecks.h"

#include "KLShellLogging.h"
#include "KLShellStrings.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/utilities/NSFileManagerServices.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtilities.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kDiskImageMarker = QStringLiteral(".Kelvano_Dmg.png");

KLAlertRequest okAlert(const QString &title, const QString &message)
{
    KLAlertRequest alert;
    alert.messageText = title;
    alert.informativeText = message;
    alert.defaultButton = localizedShellString(QStringLiteral("OK"));
    return alert;
}
} // namespace

// An empty function selects the real disk query; a caller can pass its own to supply the figures.
KLLaunchChecks::KLLaunchChecks(FreeSpace freeSpace)
    : mFreeSpace(freeSpace ? std::move(freeSpace) : FreeSpace(&NSFileManagerServices::freeSpaceFromFileOnDrive))
{
}

bool KLLaunchChecks::prepareForLaunch()
{
    bool canLaunch = true;
    const std::optional<KLAlertRequest> diskImage = diskImageProblem(platform::Bundle::mainBundle().bundlePath());
    const std::optional<KLAlertRequest> space
        = freeSpaceProblem(platform::FileUtilities::userHomeDirectory(), KLAppInfo::packageLocation());
    // Goes on after the first problem, so a user with both sees both alerts before the launch is
    // turned down.
    for (const std::optional<KLAlertRequest> &problem : { diskImage, space }) {
        if (!problem)
            continue;
        qCWarning(lcShell).noquote() << problem->messageText << "-" << problem->informativeText;
        KLAlertPresenter::show(*problem);
        canLaunch = false;
    }
    return canLaunch;
}

std::optional<KLAlertRequest> KLLaunchChecks::diskImageProblem(const QString &bundlePath)
{
    // The marker is looked for beside the bundle: for "/Volumes/X/App.app" the folder is
    // "/Volumes/X".
    const QString folder = QFileInfo(bundlePath).absolutePath();
    if (!QFileInfo::exists(folder + QLatin1Char('/') + kDiskImageMarker))
        return std::nullopt;
    mDMGLaunch = true;
    return okAlert(localizedShellString(QStringLiteral("LAUNCH_FROM_DMG_TITLE")),
                   formattedShellString(QStringLiteral("LAUNCH_FROM_DMG"), { KLAppInfo::appName() }));
}

std::optional<KLAlertRequest> KLLaunchChecks::freeSpaceProblem(const QString &homePath, const QString &packagePath) const
{
    const std::optional<qint64> home = mFreeSpace(homePath);
    const QString packageFolder = packagePath.isEmpty() ? QString() : QFileInfo(packagePath).absolutePath();
    const bool hasPackageFolder = !packageFolder.isEmpty() && QFileInfo(packageFolder).isDir();
    // A package folder that is not known or does not exist yet is judged by the home folder's
    // space.
    const std::optional<qint64> library = hasPackageFolder ? mFreeSpace(packageFolder) : home;
    // The home folder counts as short only at exactly 0 bytes, the library's place below the
    // minimum. Space that cannot be read is not taken as short, so a failed query does not block
    // the launch.
    const bool isShort = home == qint64(0) || (library && *library < kMinimumFreeSpace);
    if (!isShort)
        return std::nullopt;
    return okAlert(formattedShellString(QStringLiteral("Database diskfull error title"), { KLAppInfo::appName() }),
                   formattedShellString(QStringLiteral("Database diskfull error message"), { KLAppInfo::appName() }));
}
