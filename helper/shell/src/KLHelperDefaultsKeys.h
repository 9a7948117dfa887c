#pragma once

#include <QString>

// The helper's settings that more than one of its parts reads or writes.
inline const QString kShowDaemonAlertKey = QStringLiteral("ShowDaemonAlert");
inline const QString kAssistantValuesKey = QStringLiteral("KelvanoRecordingAssistantValues");
inline const QString kDeviceInstalledKey = QStringLiteral("PixmosaDeviceInstalled");
