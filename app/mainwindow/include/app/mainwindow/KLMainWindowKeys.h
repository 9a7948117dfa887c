#pragma once

#include "shared/devicecapture/KLDeviceCaptureKeys.h"

#include <QString>

// The main window's settings.
inline const QString kMainWindowGeometry = QStringLiteral("MainWindowGeometry"); // saveGeometry()'s bytes
inline const QString kIsInfoNeeded = QStringLiteral("IsInfoNeeded");
inline const QString kOrganizerModeZoomFactor = QStringLiteral("OrganizerMode-ZoomFactor");
inline const QString kTopBarStyle = QStringLiteral("topbar");
inline const QString kTopBarHideText = QStringLiteral("HideText");
// The argument of the desktop's start at login: the window stays hidden.
inline const QString kAutostartArgument = QStringLiteral("--autostart");

// Posted by the main window, with the controller as object.
inline const QString kKelvanoQuitNotification = QStringLiteral("kKelvanoQuitNotification");
inline const QString kEditLayoutChangeAction = QStringLiteral("EditLayoutChangeAction");
inline const QString kKLDocumentSelectionNotification = QStringLiteral("KLDocumentSelectionNotification");
inline const QString kKLDocumentSelectionListKey = QStringLiteral("KLDocumentSelectionListKey");
inline const QString kKLDocumentRemoveNotification = QStringLiteral("KLDocumentRemoveNotification");
inline const QString kKLDocumentRemoveListKey = QStringLiteral("KLDocumentRemoveListKey");
// Posted by the edit-mode container once a selected document is being edited.
inline const QString kSaveNotification = QStringLiteral("kKelvanoSaveNotification");
// Observed: bring the main window forward.
inline const QString kActivateKelvanoNotification = QStringLiteral("kActivateKelvanoNotification");

// The save-failure sheets.
inline constexpr int kDiskFullErrorSheet = -1;
inline constexpr int kSaveFailedErrorSheet = -2;
