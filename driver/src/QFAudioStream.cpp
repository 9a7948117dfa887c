#include "SonvexAudio/QFAudioStream.h"

#include "SonvexAudio/QFDeviceSink.h"
#include "SonvexAudio/QFDriverConfig.h"

namespace sonvexaudio {

namespace {

constexpr quint32 kDirectionInput = 1;
constexpr quint32 kDirectionOutput = 0;
constexpr quint32 kTerminalMicrophone = fourCC("micr");
constexpr quint32 kTerminalSpeaker = fourCC("spkr");

QList<RangedStreamDescription> rangedFormats()
{
    QList<RangedStreamDescription> formats;
    for (const double rate : QFDriverConfig::SupportedSampleRates())
        formats.append({ QFAudioStream::format(rate), { rate, rate } });
    return formats;
}

// The description the device takes: its own format at any supported rate.
// The flags may say packed or not: float samples of 32 bits fill their bytes.
bool isDeviceFormat(const StreamBasicDescription &format)
{
    const StreamBasicDescription own = QFAudioStream::format(format.sampleRate);
    return format.formatID == own.formatID && (format.formatFlags | kFormatFlagIsPacked) == own.formatFlags
        && format.bytesPerPacket == own.bytesPerPacket && format.framesPerPacket == own.framesPerPacket
        && format.bytesPerFrame == own.bytesPerFrame && format.channelsPerFrame == own.channelsPerFrame
        && format.bitsPerChannel == own.bitsPerChannel;
}

} // namespace

QFAudioStream::QFAudioStream(QFDeviceSink &sink) : mSink(sink) {}

double QFAudioStream::sampleRate()
{
    const QFSinkState state = mSink.state();
    return double(state.sink ? state.sink->sampleRate : mSink.loadingRate());
}

platform::Error QFAudioStream::ChangeSampleRate(double rate)
{
    return mSink.reload(int(rate), mSink.loadingChannelMap());
}

StreamBasicDescription QFAudioStream::format(double rate)
{
    StreamBasicDescription format;
    format.sampleRate = rate;
    format.formatID = kFormatLinearPCM;
    format.formatFlags = kFormatFlagIsFloat | kFormatFlagIsPacked;
    format.bytesPerPacket = QFDriverConfig::FrameSizeInBytes();
    format.framesPerPacket = QFDriverConfig::FramesPerPacket();
    format.bytesPerFrame = QFDriverConfig::FrameSizeInBytes();
    format.channelsPerFrame = QFDriverConfig::GetChannelsPerFrame();
    format.bitsPerChannel = QFDriverConfig::AudioDataSize() * 8;
    return format;
}

Status QFAudioStream::getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &, quint32 capacity,
                                      PropertyData &out)
{
    if (!servesObject(object))
        return kBadObjectError;
    const bool input = object == kInputStreamObject;
    switch (address.selector) {
    case fourCC("bcls"): return replyPlain(capacity, kObjectClass, out);
    case fourCC("clas"): return replyPlain(capacity, kStreamClass, out);
    case fourCC("stdv"): return replyPlain(capacity, quint32(kDeviceObject), out);
    case fourCC("ownd"): return replyList<quint32>(capacity, {}, out);
    case fourCC("sact"): return replyPlain(capacity, quint32((input ? mInputActive : mOutputActive) ? 1 : 0), out);
    case fourCC("sdir"): return replyPlain(capacity, input ? kDirectionInput : kDirectionOutput, out);
    case fourCC("term"): return replyPlain(capacity, input ? kTerminalMicrophone : kTerminalSpeaker, out);
    case fourCC("schn"): return replyPlain(capacity, quint32(1), out);
    case fourCC("ltnc"): return replyPlain(capacity, quint32(0), out);
    case fourCC("sfmt"):
    case fourCC("pft "): return replyPlain(capacity, format(sampleRate()), out);
    case fourCC("sfma"):
    case fourCC("pfta"): return replyList(capacity, rangedFormats(), out);
    default: return kUnknownPropertyError;
    }
}

Status QFAudioStream::isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const
{
    if (!servesObject(object))
        return kBadObjectError;
    switch (address.selector) {
    case fourCC("sact"):
    case fourCC("sfmt"):
    case fourCC("pft "): return known(settable, true);
    case fourCC("bcls"):
    case fourCC("clas"):
    case fourCC("stdv"):
    case fourCC("ownd"):
    case fourCC("sdir"):
    case fourCC("term"):
    case fourCC("schn"):
    case fourCC("ltnc"):
    case fourCC("sfma"):
    case fourCC("pfta"): return known(settable, false);
    default: return kUnknownPropertyError;
    }
}

Status QFAudioStream::setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &changes)
{
    if (!servesObject(object))
        return kBadObjectError;
    switch (address.selector) {
    case fourCC("sfmt"):
    case fourCC("pft "): return setFormat(data, changes);
    case fourCC("sact"): return setActive(object, data, changes);
    default: return kUnknownPropertyError;
    }
}

// The rate's change shows in the device's nominal rate and the formats.
Status QFAudioStream::setFormat(const PropertyData &data, PropertyChanges &)
{
    const std::optional<StreamBasicDescription> format = data.plain<StreamBasicDescription>();
    if (data.size() != sizeof(StreamBasicDescription) || !format)
        return kBadPropertySizeError;
    if (!isDeviceFormat(*format))
        return kUnsupportedFormatError;
    if (!QFDriverConfig::IsSampleRateSupported(format->sampleRate))
        return kIllegalOperationError;
    if (quint64(format->sampleRate) == quint64(sampleRate()))
        return kNoError;
    return ChangeSampleRate(format->sampleRate) ? kUnspecifiedError : kNoError;
}

Status QFAudioStream::setActive(AudioObjectID object, const PropertyData &data, PropertyChanges &changes)
{
    if (data.size() != 4)
        return kBadPropertySizeError;
    bool &active = object == kInputStreamObject ? mInputActive : mOutputActive;
    const bool now = *data.plain<quint32>() != 0;
    if (now == active)
        return kNoError;
    active = now;
    changes.append(PropertyAddress { fourCC("sact") });
    return kNoError;
}

} // namespace sonvexaudio
