/*
 * Serves the two mutes and the left and right volumes of the device as controls over its sink.
 * Nothing about the levels or mutes is stored here: reads take them from mSink.state(), and writes
 * go to the sink. A write to one volume is first combined with both current levels, so that moving
 * the louder channel carries the other along and keeps the balance. The only state of its own used
 * here is mTakeAsSet, which lets one level write skip that step.
 */
#include "SonvexAudio/QFAudioControl.h"

#include "SonvexAudio/QFDeviceSink.h"

#include <cmath>

namespace sonvexaudio {

namespace {

constexpr quint32 kMainElement = 0;
constexpr quint32 kLeftElement = 1;
constexpr quint32 kRightElement = 2;

// Compares to six decimals by cutting off the rest, so 0.5000001 and 0.5000009 count as the same
// level.
bool sameLevel(double a, double b)
{
    return qint64(a * 1000000) == qint64(b * 1000000);
}

} // namespace

QFAudioControl::QFAudioControl(QFDeviceSink &sink) : mSink(sink) {}

QFAudioControl::Levels QFAudioControl::processChannelVolume(Levels newLevels, Levels previous)
{
    const double v = qMax(newLevels.first, newLevels.second);
    const double m = qMax(previous.first, previous.second);
    // The louder level did not move, so only the balance did: from {0.4, 0.8}, writing 0.6 to the
    // left gives {0.6, 0.8} as written.
    if (sameLevel(v, m))
        return newLevels;
    // The quieter side keeps its ratio to the louder one: from {0.4, 0.8}, writing 0.4 to the
    // right gives v = 0.4 and m = 0.8, and the left becomes 0.4 * (1 - 0.4 / 0.8) = 0.2. With
    // levels of 0 or more, the divisor here is above 0, as it is greater than the other level.
    if (previous.first < previous.second)
        return { v * (1 - (m - previous.first) / m), v };
    if (previous.first > previous.second)
        return { v, v * (1 - (previous.first - previous.second) / previous.first) };
    // Channels that were level rise together: from {0.5, 0.5}, writing 0.7 to either gives {0.7,
    // 0.7}.
    return { v, v };
}

QString QFAudioControl::volumeText(const QList<double> &levels)
{
    // Without two channels there is no balance to tell, and the text is null. Levels 0.5 and 0.25
    // give "Left:0.500000, Right:0.250000".
    if (levels.size() < 2)
        return {};
    return QStringLiteral("Left:%1, Right:%2").arg(levels.at(0), 0, 'f', 6).arg(levels.at(1), 0, 'f', 6);
}

Status QFAudioControl::resetBalance(double left, double right)
{
    // Writes both channels exactly as given, without processChannelVolume(). An error from the
    // sink converts to true and is answered as 'what'.
    return mSink.setVolumes({ left, right }) ? kUnspecifiedError : kNoError;
}

QString QFAudioControl::getVolumeScalarString()
{
    const QFSinkState state = mSink.state();
    return state.sink ? volumeText(state.sink->volumes) : QString();
}

bool QFAudioControl::servesObject(AudioObjectID object) const
{
    return isMute(object) || object == kLeftVolumeObject || object == kRightVolumeObject;
}

Status QFAudioControl::getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &, quint32 capacity,
                                       PropertyData &out)
{
    if (!servesObject(object))
        return kBadObjectError;
    const bool mute = isMute(object);
    switch (address.selector) {
    case fourCC("bcls"): return replyPlain(capacity, mute ? kBooleanControlClass : kLevelControlClass, out);
    case fourCC("clas"): return replyPlain(capacity, mute ? kMuteControlClass : kVolumeControlClass, out);
    case fourCC("stdv"): return replyPlain(capacity, quint32(kDeviceObject), out);
    case fourCC("ownd"): return replyList<quint32>(capacity, {}, out);
    case fourCC("cscp"): return replyPlain(capacity, object == kInputMuteObject ? kScopeInput : kScopeOutput, out);
    case fourCC("celm"):
        return replyPlain(capacity, mute ? kMainElement : object == kLeftVolumeObject ? kLeftElement : kRightElement, out);
    // Each kind of control knows only its own value: a volume asked for the boolean value, or a
    // mute asked for the scalar one, answers as for an unknown property.
    case kBooleanControlValue:
        if (mute)
            return readMute(object, capacity, out);
        return kUnknownPropertyError;
    case kLevelControlScalarValue:
        if (!mute)
            return readLevel(object, capacity, out);
        return kUnknownPropertyError;
    default: return kUnknownPropertyError;
    }
}

Status QFAudioControl::readMute(AudioObjectID object, quint32 capacity, PropertyData &out)
{
    const QFSinkState state = mSink.state();
    // The input mute is that of the sink's monitor, the output mute that of the sink itself; when
    // the one needed is absent, the read fails with 'what' rather than answering unmuted.
    const std::optional<platform::MixerDevice> &device = object == kInputMuteObject ? state.monitor : state.sink;
    if (!device)
        return kUnspecifiedError;
    return replyPlain(capacity, quint32(device->muted ? 1 : 0), out);
}

Status QFAudioControl::readLevel(AudioObjectID object, quint32 capacity, PropertyData &out)
{
    const QFSinkState state = mSink.state();
    const int channel = object == kLeftVolumeObject ? 0 : 1;
    // Also covers a sink with one channel, where the left volume can be read and the right one
    // fails.
    if (!state.sink || state.sink->volumes.size() <= channel)
        return kUnspecifiedError;
    return replyPlain(capacity, float(state.sink->volumes.at(channel)), out);
}

Status QFAudioControl::isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const
{
    if (!servesObject(object))
        return kBadObjectError;
    switch (address.selector) {
    case fourCC("bcls"):
    case fourCC("clas"):
    case fourCC("stdv"):
    case fourCC("ownd"):
    case fourCC("cscp"):
    case fourCC("celm"): return known(settable, false);
    case kBooleanControlValue:
        if (isMute(object))
            return known(settable, true);
        return kUnknownPropertyError;
    case kLevelControlScalarValue:
        if (!isMute(object))
            return known(settable, true);
        return kUnknownPropertyError;
    default: return kUnknownPropertyError;
    }
}

// The server's reports say what changed.
Status QFAudioControl::setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &)
{
    if (!servesObject(object))
        return kBadObjectError;
    if (address.selector == kBooleanControlValue && isMute(object))
        return setMute(object, data);
    if (address.selector == kLevelControlScalarValue && !isMute(object))
        return setLevel(object, data);
    return kUnknownPropertyError;
}

Status QFAudioControl::setMute(AudioObjectID object, const PropertyData &data)
{
    if (data.size() != 4)
        return kBadPropertySizeError;
    const auto direction = object == kInputMuteObject ? platform::SoundDirection::Input : platform::SoundDirection::Output;
    return mSink.setMuted(direction, *data.plain<quint32>() != 0) ? kUnspecifiedError : kNoError;
}

Status QFAudioControl::setLevel(AudioObjectID object, const PropertyData &data)
{
    if (data.size() != 4)
        return kBadPropertySizeError;
    const float level = *data.plain<float>();
    // NaN needs the isfinite() test, since it compares false with 0 and would otherwise pass.
    if (!std::isfinite(level) || level < 0)
        return kIllegalOperationError;
    const QFSinkState state = mSink.state();
    if (!state.sink || state.sink->volumes.size() < 2)
        return kUnspecifiedError;
    const Levels previous { state.sink->volumes.at(0), state.sink->volumes.at(1) };
    // Starts from both current levels and replaces just the written side, because the sink takes
    // the two together.
    Levels written = previous;
    (object == kLeftVolumeObject ? written.first : written.second) = level;
    const Levels levels = mTakeAsSet ? written : processChannelVolume(written, previous);
    // The flag serves a single write. It is cleared before the sink is asked, so a write the sink
    // refuses uses it up as well, while one rejected by the checks above leaves it standing.
    mTakeAsSet = false;
    return resetBalance(levels.first, levels.second);
}

} // namespace sonvexaudio
