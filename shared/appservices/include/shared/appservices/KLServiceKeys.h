#pragma once

#include <QString>

// The keys of the service registry. Keys marked "both" are used by the main
// application and the helper, each on its own registry; the others by the main
// application only.

// The main window controller.
inline const QString kMainLayoutService = QStringLiteral("MainLayoutService");
// Both: the other program's end of the inter-process link.
inline const QString kProxyService = QStringLiteral("KLProxyService");
inline const QString kCaptureProcessService = QStringLiteral("CaptureProcessService");
// The receiver of the addresses of the program's URL schemes.
inline const QString kInterAppNotificationService = QStringLiteral("InterAppNotificationService");
inline const QString kCaptureSessionService = QStringLiteral("CaptureSessionService");
inline const QString kRecordSessionService = QStringLiteral("RecordSessionService");
inline const QString kExternalDeviceSessionService = QStringLiteral("ExternalDeviceSessionService");
inline const QString kWebBrowserCaptureService = QStringLiteral("WebBrowserCaptureService");
inline const QString kPreferenceUISessionService = QStringLiteral("PreferenceUISessionService");
inline const QString kHotKeyAlertService = QStringLiteral("HotKeyAlertService");
inline const QString kShareActionService = QStringLiteral("ShareActionService");
inline const QString kSendToApplicationDatasourceService = QStringLiteral("SendToApplicationDatasourceService");
inline const QString kVideoSendToApplicationDatasourceService
    = QStringLiteral("VideoSendToApplicationDatasourceService");
inline const QString kSendToMixedApplicationDatasourceService
    = QStringLiteral("SendToMixedApplicationDatasourceService");
inline const QString kSendToListTaskService = QStringLiteral("KLSendToListTaskService");
// The send-to commands (KLSendToService).
inline const QString kSendToCommandService = QStringLiteral("SendToCommandService");
inline const QString kSurveyTriggerService = QStringLiteral("KLSurveyTriggerService");
inline const QString kAppTutorialService = QStringLiteral("KLAppTutorialService");
inline const QString kKelvanoMigrationService = QStringLiteral("KelvanoMigrationService");
inline const QString kDocumentSerializeService = QStringLiteral("KLDocumentSerializeService");
// Both.
inline const QString kActionItemValidatorService = QStringLiteral("KLActionItemValidatorService");
// Both.
inline const QString kPermissonAlertService = QStringLiteral("kPermissonAlertService");
inline const QString kAppUpdateService = QStringLiteral("AppUpdate");
// Both; a list key (registerAnalyticsService).
inline const QString kAnalyticsService = QStringLiteral("KLAnalyticsService");
// A list key (registerNotificationService).
inline const QString kNotificationService = QStringLiteral("KLNotificationService");
// Read but never registered: messages to it go nowhere.
inline const QString kPushNotificationService = QStringLiteral("KLPushNotificationService");
