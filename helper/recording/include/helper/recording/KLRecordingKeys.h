#pragma once

#include <QString>

// The keys of the recording settings, the one dictionary the recorders read
// (KLRecordingSettings makes it), exactly as they are stored: "DisplayID "
// ends in a blank.
inline const QString kRecordingAreaKey = QStringLiteral("RecordingArea");
inline const QString kRecordAreaInViewKey = QStringLiteral("RecordAreaInView");
inline const QString kDisplayIDKey = QStringLiteral("DisplayID ");
inline const QString kRecordingOutputSizeKey = QStringLiteral("RecordingOutputSize");
inline const QString kRecordFPSKey = QStringLiteral("kRecordFPS");
inline const QString kRecordVideoCodecKey = QStringLiteral("kRecordVideoCodec");
inline const QString kCaptureMouseCursorKey = QStringLiteral("CaptureMouseCursor");
inline const QString kHeighlightMouseCursorKey = QStringLiteral("HeighlightMouseCursor");
inline const QString kFollowMouseCursorKey = QStringLiteral("FollowMouseCursor");
inline const QString kRemoveDuplicateFrameKey = QStringLiteral("RemoveDuplicateFrame");
inline const QString kSelectedAudioDeviceUIDKey = QStringLiteral("SelectedAudioDeviceUID");
inline const QString kRecordAudioDeviceListKey = QStringLiteral("RecordAudioDeviceList");
inline const QString kRecordSystemAudioKey = QStringLiteral("RecordSystemAudio");
inline const QString kSystemAudioDeviceUIdKey = QStringLiteral("SystemAudioDeviceUId");
inline const QString kSystemAudioDeviceIdKey = QStringLiteral("SystemAudioDeviceId");
inline const QString kRecordOutputDeviceIdKey = QStringLiteral("RecordOutputDeviceId");
inline const QString kWindowIDKey = QStringLiteral("windowID");
inline const QString kCameraKey = QStringLiteral("camera");

// The track titles of a capture session's movie and the result's toggle.
inline const QString kComputerAudioTrackTitle = QStringLiteral("Computer Audio");
inline const QString kMicrophoneTrackTitle = QStringLiteral("Microphone");
inline const QString kToggleSupportKey = QStringLiteral("ToggleSupport");
