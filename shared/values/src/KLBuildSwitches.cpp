/*
 * Answers which features the application runs with. Most answers are constants fixed at build
 * time; the rest read the standard user defaults on each call, so a changed setting shows at the
 * next call.
 */
#include "shared/values/KLBuildSwitches.h"

#include "platform/foundation/UserDefaults.h"

namespace {

bool defaultsFlag(const QString &key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(key);
}

} // namespace

bool KLBuildSwitches::isTestBuild() { return false; }
// Logging follows the test-build switch, so it is off while isTestBuild() returns false.
bool KLBuildSwitches::shouldEnableLogs() { return isTestBuild(); }
bool KLBuildSwitches::isProductionServer() { return true; }
bool KLBuildSwitches::isUpdateProductionServer() { return true; }
bool KLBuildSwitches::needsWhatsNew() { return false; }
bool KLBuildSwitches::shouldSupportUpdateFeature() { return true; }
bool KLBuildSwitches::supprotsUpdate() { return true; }
bool KLBuildSwitches::supportsInAppUpdate() { return true; }
bool KLBuildSwitches::shouldShowBrowserMenuOptions() { return true; }
bool KLBuildSwitches::isPixmosaDeviceEmbedWithinBinary() { return true; }
bool KLBuildSwitches::shouldEnableClientAppVolumeControl() { return false; }
bool KLBuildSwitches::isSandboxed() { return false; }
bool KLBuildSwitches::supportAppLaunchMode() { return false; }
bool KLBuildSwitches::shouldHandleDiscord() { return false; }
// shouldRunHelperDaemonOnQuit() does not consult this value; it reads the stored flags.
bool KLBuildSwitches::shouldRunHelperDaemonOnQuitDefaultValue() { return true; }
bool KLBuildSwitches::shouldLaunchHelperUsingWorkspace() { return defaultsFlag(kLaunchHelperUsingWorkspaceKey); }
bool KLBuildSwitches::shouldHideDriverOnQuit() { return defaultsFlag(kHideDriverOnQuitKey); }
bool KLBuildSwitches::shouldRunHelperDaemonOnQuit()
{
    // Hiding the driver wins: with both flags set the answer is false, and the daemon flag is not
    // even read.
    return !shouldHideDriverOnQuit() && defaultsFlag(kRunHelperDaemonOnQuitKey);
}
