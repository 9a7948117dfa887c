#pragma once

#include "helper/recording/KLRecordingAssistantValues.h"

#include "shared/defaults/KLRecordingSettingsSchema.h"

#include <QString>

// The keys of the record info, the dictionary form of a recording's setup
// (KLRecordingSettings makes it, RecordingSetup reads it), exactly as they are
// stored: the display's key ends in a blank. The assistant's values and the
// stored frame rate go into it under their own keys.
inline const QString kRecordingAreaKey = QStringLiteral("RecordingArea");
inline const QString kRecordAreaInViewKey = QStringLiteral("RecordAreaInView");
inline const QString kDisplayIDKey = QStringLiteral("DisplayID ");
inline const QString kRecordingOutputSizeKey = QStringLiteral("RecordingOutputSize");
inline const QString &kRecordFPSKey = recordingsettings::kFramesPerSecond.key;
inline const QString kRecordVideoCodecKey = QStringLiteral("kRecordVideoCodec");
inline const QString &kCaptureMouseCursorKey = KLRecordingAssistantValues::kCaptureMouseCursorKey;
inline const QString &kHeighlightMouseCursorKey = KLRecordingAssistantValues::kHeighlightMouseCursorKey;
inline const QString kFollowMouseCursorKey = QStringLiteral("FollowMouseCursor");
inline const QString &kRemoveDuplicateFrameKey = KLRecordingAssistantValues::kRemoveDuplicateFrameKey;
inline const QString &kSelectedAudioDeviceUIDKey = KLRecordingAssistantValues::kDeviceUidKey;
inline const QString &kRecordAudioDeviceListKey = KLRecordingAssistantValues::kDeviceIdKey;
inline const QString &kRecordSystemAudioKey = KLRecordingAssistantValues::kRecordSystemAudioKey;
inline const QString &kSystemAudioDeviceUIdKey = KLRecordingAssistantValues::kSystemAudioDeviceUidKey;
inline const QString &kSystemAudioDeviceIdKey = KLRecordingAssistantValues::kSystemAudioDeviceIdKey;
inline const QString kRecordOutputDeviceIdKey = QStringLiteral("RecordOutputDeviceId");
inline const QString kWindowIDKey = QStringLiteral("windowID");
inline const QString &kCameraKey = KLRecordingAssistantValues::kCameraKey;

// The track titles of a capture session's movie and the result's toggle.
inline const QString kComputerAudioTrackTitle = QStringLiteral("Computer Audio");
inline const QString kMicrophoneTrackTitle = QStringLiteral("Microphone");
inline const QString kToggleSupportKey = QStringLiteral("ToggleSupport");
