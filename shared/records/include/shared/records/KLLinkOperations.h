#pragma once

#include <QString>

// The names of the operations the two programs' root objects serve each other
// over the link, one place for the served tables and the callers. An
// operation name is a selector: one ':' per argument.

// What the helper's root object serves the main application.
struct KLHelperOperations
{
    inline static const QString kProtocol = QStringLiteral("KLCaptureAndRecordProtocol");

    inline static const QString kStartCapture = QStringLiteral("startCaptureWithId:captureInfo:");
    inline static const QString kStartRecording = QStringLiteral("startRecordingWithId:recordingInfo:");
    inline static const QString kStopAndSaveRecording = QStringLiteral("stopAndSaveRecording");
    inline static const QString kCancelRecording = QStringLiteral("cancelRecording");
    inline static const QString kPauseRecording = QStringLiteral("pauseRecording");
    inline static const QString kResumeRecording = QStringLiteral("resumeRecording");
    inline static const QString kRecordingState = QStringLiteral("recordingState");
    inline static const QString kIsDeviceInstallationInProgress = QStringLiteral("isDeviceInstalationInProgress");
    inline static const QString kIsRecordingPanelVisible = QStringLiteral("isRecoringPanelVisible");
    inline static const QString kBringRecordingPanelFront = QStringLiteral("bringRecordingPanelFront");
    inline static const QString kStopConnection = QStringLiteral("stopConnection");
    inline static const QString kGetAppStatus = QStringLiteral("getAppStatus");
    inline static const QString kUpdateAppStatus = QStringLiteral("updateAppStatus:");
    inline static const QString kIsUIElementEnabled = QStringLiteral("isUIElementEnabled");
    inline static const QString kShowHotKeyAlert = QStringLiteral("showHotKeyAlert");
    inline static const QString kStartHandlingHotKeys = QStringLiteral("startHandlingHotKeyWithInfo:isAuthenticated:");
    inline static const QString kSetHotkeyEditingMode = QStringLiteral("setHotkeyEditingMode:");
    inline static const QString kTurnOffHotKeys = QStringLiteral("turnOffHotKeys");
    inline static const QString kTurnOnHotKeys = QStringLiteral("turnOnHotKeys");
    inline static const QString kApplicationIsHidden = QStringLiteral("applicationIsHidden");
    inline static const QString kApplicationIsUnhidden = QStringLiteral("applicationIsUnhidden");
    inline static const QString kKelvanoIsDeactive = QStringLiteral("kelvanoIsDeactive");
    inline static const QString kIsInTimedCaptureMode = QStringLiteral("isInTimedCaptureMode");
    inline static const QString kHandleEvent = QStringLiteral("handleEvent:");
    inline static const QString kRemoveStatusMenu = QStringLiteral("removeStatusMenu");
    inline static const QString kActivateStatusMenu = QStringLiteral("activateStatusMenu");
    inline static const QString kParentAppDidLaunch = QStringLiteral("parentAppDidLaunch");
    inline static const QString kParentAppWillTerminate = QStringLiteral("parentAppWillTerminate");
    inline static const QString kRelaunchKelvano = QStringLiteral("relaunchKelvano");
    inline static const QString kSetAppParams = QStringLiteral("setAppParams:");
    inline static const QString kSetLaunchType = QStringLiteral("setLaunchType:");
    inline static const QString kChangePackageLocation = QStringLiteral("changePackageLocation:");
    inline static const QString kExternalDeviceRecordingDidBegin = QStringLiteral("externalDeviceRecordingDidBegin");
    inline static const QString kExternalDeviceRecordingDidEnd = QStringLiteral("externalDeviceRecordingDidEnd");
    inline static const QString kDidAppWindowBecomeKeyWindow = QStringLiteral("didAppWindowBecomeKeyWindow");
    inline static const QString kSecureAccess = QStringLiteral("secureAcess");
    inline static const QString kInvokeSecondaryPendingActions = QStringLiteral("invokeSecondaryPendingActions");
    // The identifiers of captured images the library now holds (an array of strings).
    inline static const QString kCapturesWereKept = QStringLiteral("capturesWereKept:");
    inline static const QString kDidReceiveInterAppNotification = QStringLiteral("didReceiveInterAppNotification:");
    // The main application's tutorial mode (a boolean), told as it changes and
    // at each link, so that the helper's hot keys need not ask for it.
    inline static const QString kTutorialModeDidChange = QStringLiteral("tutorialModeDidChange:");
    // A command of the helper's command line (an array of strings, the
    // arguments after the program), handed over by a later start of the helper.
    inline static const QString kPerformCommandLine = QStringLiteral("performCommandLine:");
};

// What the main application's root object serves the helper.
struct KLOwnerOperations
{
    inline static const QString kProtocol = QStringLiteral("KLCaptureProcessOwner");

    inline static const QString kGetAppStatus = QStringLiteral("getAppStatus");
    inline static const QString kLaunchType = QStringLiteral("launchType");
    inline static const QString kStatusMenuRequired = QStringLiteral("statusMenuIRequired");
    inline static const QString kProcessIsHidden = QStringLiteral("processIsHidden");
    inline static const QString kProcessIsUnhidden = QStringLiteral("processIsUnhidden");
    inline static const QString kProcessWillTerminate = QStringLiteral("processWillTerminate");
    inline static const QString kResetAppStatus = QStringLiteral("resetAppStatus:");
    inline static const QString kPackageLocation = QStringLiteral("packageLocation");
    inline static const QString kDocumentNameList = QStringLiteral("documentNameList");
    inline static const QString kShowAllWindow = QStringLiteral("showAllWindow");
    inline static const QString kSetOptionKeyIsPressed = QStringLiteral("setOptionkeyIsPressed:");
    inline static const QString kUpdatePreferenceUI = QStringLiteral("updatePreferenceUI");
    inline static const QString kRestartMainAppWithDelay = QStringLiteral("restartMainAppWithDelay:");
    inline static const QString kUpdateSelection = QStringLiteral("updateSelectionWithDocumentKey:mediaType:");

    // A capture the helper starts itself (a hot key, a status menu item): the
    // capture request's two arguments and whether the main application keeps
    // its windows on the screen. Its result follows as one of the four below.
    inline static const QString kCaptureWillBegin = QStringLiteral("captureWillBeginWithId:captureInfo:keepWindows:");

    // Results.
    inline static const QString kCaptureDidEndWithInfo = QStringLiteral("captureDidEndWithInfo:");
    inline static const QString kCaptureDidEndWithImage = QStringLiteral("captureDidEndWithImage:");
    inline static const QString kCaptureDidEndWithError = QStringLiteral("captureDidEndwithError:");
    inline static const QString kCaptureDidCancelled = QStringLiteral("captureDidCancelled");
    inline static const QString kRecordingDidBegin = QStringLiteral("recordingDidBegin");
    inline static const QString kRecordingDidEnterBlockingMode = QStringLiteral("recordingDidEnterBlockingMode");
    inline static const QString kRecordingDidEndWithInfo = QStringLiteral("recordingDidEndWithInfo:");
    inline static const QString kRecordingDidEndWithError = QStringLiteral("recordingDidEndwithError:");
    inline static const QString kRecordDidCancelled = QStringLiteral("recordDidCancelled");
    inline static const QString kImportItems = QStringLiteral("importItems:");
    inline static const QString kSaveExternalDeviceRecording = QStringLiteral("saveExternalDeviceRecording");
    inline static const QString kCancelExternalDeviceRecording = QStringLiteral("canceExternalDeviceRecording");
    inline static const QString kExternalDeviceRecordDuration = QStringLiteral("externalDeviceRecordDuration");

    // The status menu, its actions and the hot keys. A menu item crosses the
    // link as its tag (an integer), null for none.
    inline static const QString kValidateMenuItem = QStringLiteral("validateMenuItem:");
    inline static const QString kApplyKeyCodeToStatusMenu = QStringLiteral("applyKeCodeToStatusMenu:");
    inline static const QString kApplyKeyCodeToRecordStatusMenu = QStringLiteral("applyKeCodeToRecordStatusMenu:");
    inline static const QString kCaptureImage = QStringLiteral("captureImage:");
    inline static const QString kScreenRecord = QStringLiteral("screenRecord:");
    inline static const QString kOpenActiveBrowserURL = QStringLiteral("openActiveBrowserURLInKelvano:");
    inline static const QString kCaptureURLFromActiveBrowser = QStringLiteral("captureURLFromActiveBrowser:");
    inline static const QString kPreferences = QStringLiteral("Preferences:");
    inline static const QString kShowKelvano = QStringLiteral("ShowKelvano:");
    inline static const QString kManualUpdate = QStringLiteral("manualUpdate:");
    inline static const QString kAboutKelvano = QStringLiteral("aboutKelvano:");
    inline static const QString kQuitKelvano = QStringLiteral("quitKelvano:");
    inline static const QString kQuitKelvanoExternally = QStringLiteral("quitKelvanoExternally:");
    inline static const QString kQuitKelvanoFromHotKey = QStringLiteral("quitKelvanoFromHotKey");
    inline static const QString kStopRecording = QStringLiteral("stopRecording:");
    inline static const QString kCancelRecording = QStringLiteral("cancelRecording:");
    inline static const QString kPauseOrResumeRecording = QStringLiteral("pauseOrResumeRecording:");
    inline static const QString kDidCompleteHotKeyAlert = QStringLiteral("didCompleteHotKeyAlert");
    inline static const QString kHandleHelperHotkeyEvent = QStringLiteral("handleHelperHotkeyEvent:");
    inline static const QString kSetOverrideSystemDefaultHotkeyState
        = QStringLiteral("setOverrideSystemDefaultHotkeyState:");
    // What holds the hot keys and what the desktop bound (a KLHotKeyBindings
    // map), told once the keys are taken and whenever the desktop changes them.
    inline static const QString kHotKeyBindingsDidChange = QStringLiteral("hotKeyBindingsDidChange:");
};
