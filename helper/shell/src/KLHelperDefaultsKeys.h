#pragma once

#include "shared/defaults/KLRecordingSettingsSchema.h"

#include <QString>

// The helper's settings that more than one of its parts reads or writes.
inline const QString kShowDaemonAlertKey = QStringLiteral("ShowDaemonAlert");
inline const QString &kAssistantValuesKey = recordingsettings::kAssistantValuesKey;
inline const QString kDeviceInstalledKey = QStringLiteral("PixmosaDeviceInstalled");
