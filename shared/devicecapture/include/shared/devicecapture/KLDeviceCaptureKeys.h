#pragma once

#include <QString>

// The names device capture posts and stores: the device list's connection
// notifications and their keys, the request to switch the previewed camera,
// the settings of the chosen camera and microphone, and the names shown for
// devices without one.
inline const QString kWebCamConnectionNotification = QStringLiteral("WebCamConnectionNotification");
inline const QString kWebCamDisconnectionNotification = QStringLiteral("WebCamDisconnectionNotification");
inline const QString kWebCamDeviceId = QStringLiteral("WebCamDeviceId");
inline const QString kWebCamDeviceType = QStringLiteral("WebCamDeviceType");
inline const QString kMicrophoneConnectionNotification = QStringLiteral("MicrophoneConnectionNotification");
inline const QString kMicrophoneDisconnectionNotification = QStringLiteral("MicrophoneDisconnectionNotification");
inline const QString kMicrophoneDeviceId = QStringLiteral("MicrophoneDeviceId");
inline const QString kActiveWebCamChangedNotification = QStringLiteral("ActibeWebCamChangedNotification");
inline const QString kActiveMicrophoneChangedNotification = QStringLiteral("ActibeMicrophoneChangedNotification");
inline const QString kSelectedWebCamDeviceId = QStringLiteral("SelectedWebCamDeviceId");
inline const QString kSelectedMicrophoneDeviceId = QStringLiteral("SelectedMicrophoneDeviceId");
inline const QString kDefaultWebCamName = QStringLiteral("WebCam");
inline const QString kNoWebCamName = QStringLiteral("No Webcam connected");
inline const QString kDefaultMicrophoneName = QStringLiteral("Microphone");
inline const QString kNoMicrophoneName = QStringLiteral("No Microphone connected");
