#pragma once

#include <QString>

// The switches of the build and edition, and the quit switches read from the
// standard user defaults. A part of KLValue, which callers name.
class KLBuildSwitches
{
public:
    KLBuildSwitches() = delete;

    // Build and edition switches.
    static bool isTestBuild();
    static bool shouldEnableLogs();
    static bool isProductionServer();
    static bool isUpdateProductionServer();
    static bool needsWhatsNew();
    static bool shouldSupportUpdateFeature();
    static bool supprotsUpdate();
    static bool supportsInAppUpdate();
    static bool shouldShowBrowserMenuOptions();
    static bool isPixmosaDeviceEmbedWithinBinary();
    static bool shouldEnableClientAppVolumeControl();
    static bool isSandboxed();
    static bool supportAppLaunchMode();
    static bool shouldHandleDiscord();
    static bool shouldRunHelperDaemonOnQuitDefaultValue();
    // Read from the standard user defaults; false when absent.
    static bool shouldLaunchHelperUsingWorkspace();
    static bool shouldHideDriverOnQuit();
    static bool shouldRunHelperDaemonOnQuit();

    inline static const QString kLaunchHelperUsingWorkspaceKey = QStringLiteral("LaunchHelperUsingWorkspace");
    inline static const QString kHideDriverOnQuitKey = QStringLiteral("HideDriverOnQuit_v3");
    inline static const QString kRunHelperDaemonOnQuitKey = QStringLiteral("RunHelperDaemonAfterKelvanoQuit_v2");
};
