#pragma once

#include "shared/defaults/KLRecordingSettingsSchema.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// The recording assistant's values, kept in the user defaults as one
// dictionary (recordingsettings::kAssistantValuesKey): what to record beside the screen (the
// microphone, the computer's sound, the camera), the pointer options, the
// aspect ratio. A recording's duration and its prepared camera recording
// belong to that recording alone and are never stored.
class KLRecordingAssistantValues
{
public:
    inline static const QString &kDefaultsKey = recordingsettings::kAssistantValuesKey;
    inline static const QString kRecordAudioKey = QStringLiteral("RecordAudio");
    inline static const QString kRecordSystemAudioKey = QStringLiteral("RecordSystemAudio");
    inline static const QString kCameraKey = QStringLiteral("camera");
    inline static const QString kRecordingDurationKey = QStringLiteral("RecordingDuration");
    inline static const QString kCaptureSessionKey = QStringLiteral("captureSession");

    // The stored values; empty when none are stored (or they are no dictionary).
    static QVariantMap load();
    inline static const QString kCaptureMouseCursorKey = QStringLiteral("CaptureMouseCursor");
    inline static const QString kHeighlightMouseCursorKey = QStringLiteral("HeighlightMouseCursor");
    inline static const QString kRemoveDuplicateFrameKey = QStringLiteral("RemoveDuplicateFrame");
    inline static const QString kApplyAspectRatioKey = QStringLiteral("kApplyAspectRatio");
    inline static const QString kAspectRatioValueKey = QStringLiteral("kAspectRatioValue");
    inline static const QString kDeviceIdKey = QStringLiteral("RecordAudioDeviceList");
    inline static const QString kDeviceUidKey = QStringLiteral("SelectedAudioDeviceUID");
    inline static const QString kDeviceNameKey = QStringLiteral("SelectedAudioDeviceName");
    inline static const QString kSystemAudioDeviceUidKey = QStringLiteral("SystemAudioDeviceUId");
    inline static const QString kSystemAudioDeviceIdKey = QStringLiteral("SystemAudioDeviceId");

    // A microphone the assistant offers.
    struct Microphone
    {
        QString name;
        quint32 id = 0;
        QString uid;
        int channels = 0;
    };

    // The stored values with a default for each of the seven options that
    // is missing (the cursor recorded, everything else off); other keys stay.
    static QVariantMap completed(const QVariantMap &stored);
    // The microphone the values name (by its name), else the first one; its
    // three keys rewritten from it. -1, with the values unchanged, when
    // there is none.
    static int selectMicrophone(QVariantMap &values, const QList<Microphone> &microphones);
    static void setMicrophone(QVariantMap &values, const Microphone &microphone);

    // Stores the values without the duration and the camera recording.
    static void save(const QVariantMap &values);

    // Whether a value is wanted: an integer (or boolean) other than 0.
    static bool isOn(const QVariantMap &values, const QString &key);
    // The computer's sound is wanted: its stored value is the number 1.
    static bool isRecordSystemAudioCheckboxChecked();
    static void setRecordComputerAudioCheckbox(bool on);
};
