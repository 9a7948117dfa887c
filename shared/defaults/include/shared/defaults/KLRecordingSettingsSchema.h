#pragma once

#include <QString>
#include <QVariant>

// The stored settings of screen recordings, each with its key, type, bounds
// and default. The recorders, the preference panes and the factory values all
// go through these entries, so a key is spelled and its default given here
// only. The keys are the ones users' settings are stored under.
namespace recordingsettings {

// A whole number within [minimum, maximum].
struct IntegerSetting
{
    QString key;
    qint64 minimum = 0;
    qint64 maximum = 0;
    qint64 defaultValue = 0;

    // The stored value brought within the bounds; the default when none is stored.
    qint64 read() const;
    void write(qint64 value) const;
    // The value as the settings store registers it.
    QVariant factoryValue() const { return defaultValue; }
};

struct BooleanSetting
{
    QString key;
    bool defaultValue = false;

    bool read() const;
    void write(bool value) const;
    QVariant factoryValue() const { return defaultValue; }
};

// Frames the screen is recorded at each second.
inline const IntegerSetting kFramesPerSecond { QStringLiteral("kRecordFPS"), 10, 60, 30 };
// 0 encodes the screen as H.264, 1 as Photo JPEG.
inline const IntegerSetting kCompressionType { QStringLiteral("RecordingCodecForLion"), 0, 1, 0 };
// Whether a high-resolution screen is recorded at its size in points.
inline const BooleanSetting kScaleDown { QStringLiteral("ScaleDownVideoRecording"), false };
// The recording assistant's values, a dictionary the helper's
// KLRecordingAssistantValues reads and completes.
inline const QString kAssistantValuesKey = QStringLiteral("KelvanoRecordingAssistantValues");

} // namespace recordingsettings
