/*
 * Turns the key-value description of a recording into a typed RecordingSetup. Each field is read
 * on its own, and nothing is rejected: a missing key leaves a default, a zero or an empty value.
 * Only the window and the output device keep "not given" apart from 0.
 */
#include "helper/recording/RecordingSetup.h"

#include "helper/recording/KLRecordingKeys.h"

#include "platform/graphics/Geometry.h"
#include "shared/defaults/KLRecordingSettingsSchema.h"

namespace {

// Any number but 0 counts as true; a missing value counts as false.
bool isTrue(const QVariant &value)
{
    return value.isValid() && value.toLongLong() != 0;
}

// Presence of the key decides, not its value: a stored 0 comes back as 0, and only a missing key
// gives nullopt.
std::optional<quint32> optionalNumber(const QVariantMap &info, const QString &key)
{
    if (!info.contains(key))
        return std::nullopt;
    return quint32(info.value(key).toLongLong());
}

} // namespace

RecordingSetup RecordingSetup::fromInfo(const QVariantMap &info)
{
    RecordingSetup setup;
    setup.recordAreaInView = info.value(kRecordAreaInViewKey).toRectF();
    setup.recordingArea = info.value(kRecordingAreaKey).toRectF();
    // A negative number wraps in the unsigned 32-bit id: -6 becomes 4294967290.
    setup.displayId = quint32(info.value(kDisplayIDKey).toLongLong());
    setup.windowId = optionalNumber(info, kWindowIDKey);
    const QSizeF size = platform::geom::sizeFromString(info.value(kRecordingOutputSizeKey).toString());
    // Fractions are cut off, not rounded: 1279.9 becomes 1279.
    setup.outputSize = QSize(int(size.width()), int(size.height()));
    // The default stands in only for a missing key; a stored 0 is passed on as 0.
    setup.framesPerSecond = int(info.value(kRecordFPSKey, recordingsettings::kFramesPerSecond.defaultValue).toLongLong());
    setup.videoCodec = info.value(kRecordVideoCodecKey).toString();
    // The one switch that is on when its key is missing; an explicit 0 turns it off.
    setup.capturesMouseCursor = isTrue(info.value(kCaptureMouseCursorKey, qint64(1)));
    setup.highlightsMouseCursor = isTrue(info.value(kHeighlightMouseCursorKey));
    setup.followsMouseCursor = isTrue(info.value(kFollowMouseCursorKey));
    setup.removesDuplicateFrames = isTrue(info.value(kRemoveDuplicateFrameKey));
    setup.microphoneUid = info.value(kSelectedAudioDeviceUIDKey).toString();
    setup.microphoneFormatDevice = quint32(info.value(kRecordAudioDeviceListKey).toLongLong());
    setup.recordsComputerAudio = isTrue(info.value(kRecordSystemAudioKey));
    setup.computerAudioDeviceUid = info.value(kSystemAudioDeviceUIdKey).toString();
    setup.computerAudioDeviceId = quint32(info.value(kSystemAudioDeviceIdKey).toLongLong());
    setup.outputDeviceId = optionalNumber(info, kRecordOutputDeviceIdKey);
    // The key alone turns the camera on, whatever value it holds.
    setup.withCamera = info.contains(kCameraKey);
    return setup;
}
