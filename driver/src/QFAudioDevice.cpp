#include "SonvexAudio/QFAudioDevice.h"

#include "SonvexAudio/QFAudioFormats.h"
#include "SonvexAudio/QFAudioStream.h"
#include "SonvexAudio/QFDeviceSink.h"
#include "SonvexAudio/QFDriverConfig.h"

namespace sonvexaudio {

namespace {

// Present in the input and output scopes only.
bool isDirectional(Selector selector)
{
    switch (selector) {
    case fourCC("dch2"):
    case fourCC("dflt"):
    case fourCC("ltnc"):
    case fourCC("saft"):
    case fourCC("sflt"):
    case fourCC("srnd"): return true;
    default: return false;
    }
}

bool isStandard(Selector selector)
{
    switch (selector) {
    case fourCC("bcls"):
    case fourCC("clas"):
    case fourCC("stdv"):
    case fourCC("lnam"):
    case fourCC("lmak"):
    case fourCC("uid "):
    case fourCC("muid"):
    case fourCC("tran"):
    case fourCC("akin"):
    case fourCC("clkd"):
    case fourCC("livn"):
    case fourCC("goin"):
    case fourCC("hidn"):
    case fourCC("ownd"):
    case fourCC("stm#"):
    case fourCC("ctrl"):
    case kNominalSampleRate:
    case fourCC("nsr#"):
    case fourCC("ring"):
    case fourCC("icon"):
    case fourCC("cust"): return true;
    default: return isDirectional(selector);
    }
}

QList<ValueRange> rateRanges()
{
    QList<ValueRange> ranges;
    for (const double rate : QFDriverConfig::SupportedSampleRates())
        ranges.append({ rate, rate });
    return ranges;
}

QList<QFDeviceCustomProperties::Info> customInfo()
{
    return QFDeviceCustomProperties::infoList();
}

} // namespace

QFAudioDevice::QFAudioDevice(QFDeviceSink &sink, QFAudioStream &stream, QFDeviceCustomProperties &custom)
    : mSink(sink), mStream(stream), mCustom(custom)
{
}

bool QFAudioDevice::isInScope(const PropertyAddress &address)
{
    return !isDirectional(address.selector) || address.scope == kScopeInput || address.scope == kScopeOutput;
}

QList<quint32> QFAudioDevice::ownedObjects(Selector scope)
{
    if (scope == kScopeGlobal)
        return { kInputStreamObject, kInputMuteObject, kOutputStreamObject, kLeftVolumeObject, kRightVolumeObject, kOutputMuteObject };
    if (scope == kScopeInput)
        return { kInputStreamObject, kInputMuteObject };
    if (scope == kScopeOutput)
        return { kOutputStreamObject, kLeftVolumeObject, kRightVolumeObject, kOutputMuteObject };
    return {};
}

QList<quint32> QFAudioDevice::streams(Selector scope)
{
    if (scope == kScopeGlobal)
        return { kInputStreamObject, kOutputStreamObject };
    if (scope == kScopeInput)
        return { kInputStreamObject };
    if (scope == kScopeOutput)
        return { kOutputStreamObject };
    return {};
}

qint32 QFAudioDevice::GetChannelLabel(quint32 index)
{
    const QFSinkState state = mSink.state();
    const QList<qint32> labels = QFDeviceCustomProperties::labelsOf(state.sink ? state.sink->channelMap : mSink.loadingChannelMap());
    if (labels.size() != qsizetype(QFDriverConfig::GetChannelsPerFrame()))
        return index >= 1 && index <= 5 ? qint32(index + 1) : 1;
    return index < quint32(labels.size()) ? labels.at(index) : 1;
}

Status QFAudioDevice::getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &, quint32 capacity,
                                      PropertyData &out)
{
    if (!servesObject(object))
        return kBadObjectError;
    if (!isInScope(address))
        return kUnknownPropertyError;
    if (QFDeviceCustomProperties::isCustom(address.selector))
        return mCustom.read(address.selector, capacity, out);
    return readIdentity(address, capacity, out);
}

Status QFAudioDevice::readIdentity(const PropertyAddress &address, quint32 capacity, PropertyData &out)
{
    switch (address.selector) {
    case fourCC("bcls"): return replyPlain(capacity, kObjectClass, out);
    case fourCC("clas"): return replyPlain(capacity, kDeviceClass, out);
    case fourCC("stdv"): return replyPlain(capacity, quint32(kPlugInObject), out);
    case fourCC("lnam"): return replyValue(capacity, kDeviceName, out);
    case fourCC("lmak"): return replyValue(capacity, QFDriverConfig::ManufacturerName(), out);
    case fourCC("uid "): return replyValue(capacity, QStringLiteral("QFAudioDevice_UID"), out);
    case fourCC("muid"): return replyValue(capacity, QStringLiteral("QFAudioDevice_ModelUID"), out);
    case fourCC("tran"): return replyPlain(capacity, kTransportVirtual, out);
    case fourCC("akin"): return replyList<quint32>(capacity, { kDeviceObject }, out);
    case fourCC("clkd"):
    case fourCC("ltnc"):
    case fourCC("saft"): return replyPlain(capacity, quint32(0), out);
    case fourCC("livn"):
    case fourCC("dflt"):
    case fourCC("sflt"): return replyPlain(capacity, quint32(1), out);
    case fourCC("ownd"): return replyList(capacity, ownedObjects(address.scope), out);
    case fourCC("stm#"): return replyList(capacity, streams(address.scope), out);
    case fourCC("ctrl"):
        return replyList<quint32>(capacity, { kInputMuteObject, kLeftVolumeObject, kRightVolumeObject, kOutputMuteObject }, out);
    case fourCC("nsr#"): return replyList(capacity, rateRanges(), out);
    // There is no icon file; the desktop shows its own for the sink.
    case fourCC("icon"): return kUnspecifiedError;
    case fourCC("cust"): return replyList(capacity, customInfo(), out);
    default: return readLayout(address, capacity, out);
    }
}

// What the server says of the sink: running, shown, its rate and channels.
Status QFAudioDevice::readLayout(const PropertyAddress &address, quint32 capacity, PropertyData &out)
{
    switch (address.selector) {
    case fourCC("goin"): {
        const QFSinkState state = mSink.state();
        return replyPlain(capacity, quint32(state.sink && state.sink->state == platform::MixerDeviceState::Running ? 1 : 0), out);
    }
    case fourCC("hidn"): {
        const QFSinkState state = mSink.state();
        return replyPlain(capacity, quint32(QFDeviceSink::isVisible(state) ? 0 : 1), out);
    }
    case kNominalSampleRate: return replyPlain(capacity, mStream.sampleRate(), out);
    case fourCC("ring"): return replyPlain(capacity, quint32(mStream.sampleRate()), out);
    case fourCC("dch2"): return replyList<quint32>(capacity, { 1, 2 }, out);
    case fourCC("srnd"): {
        const QByteArray layout = preferredLayout();
        if (capacity < quint32(layout.size()))
            return kBadPropertySizeError;
        out = PropertyData::ofBytes(layout);
        return kNoError;
    }
    default: return kUnknownPropertyError;
    }
}

QByteArray QFAudioDevice::preferredLayout()
{
    const ChannelLayoutHead head { 0, 0, QFDriverConfig::GetChannelsPerFrame() };
    QByteArray layout(reinterpret_cast<const char *>(&head), sizeof(head));
    for (quint32 channel = 0; channel < head.channelCount; ++channel) {
        const ChannelDescription description { quint32(GetChannelLabel(channel)) };
        layout.append(reinterpret_cast<const char *>(&description), sizeof(description));
    }
    return layout;
}

Status QFAudioDevice::isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const
{
    if (!servesObject(object))
        return kBadObjectError;
    if (!isInScope(address))
        return kUnknownPropertyError;
    if (QFDeviceCustomProperties::isCustom(address.selector))
        return known(settable, QFDeviceCustomProperties::isSettable(address.selector));
    if (!isStandard(address.selector))
        return kUnknownPropertyError;
    return known(settable, address.selector == kNominalSampleRate);
}

Status QFAudioDevice::setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &changes)
{
    if (!servesObject(object))
        return kBadObjectError;
    if (address.selector == kNominalSampleRate)
        return setNominalSampleRate(data);
    return mCustom.write(address.selector, data, changes);
}

// The new rate shows in the server's report of the sink loaded again.
Status QFAudioDevice::setNominalSampleRate(const PropertyData &data)
{
    const std::optional<double> rate = data.plain<double>();
    if (data.size() != sizeof(double) || !rate)
        return kBadPropertySizeError;
    if (!QFDriverConfig::IsSampleRateSupported(*rate))
        return kIllegalOperationError;
    if (*rate == mStream.sampleRate())
        return kNoError;
    return mStream.ChangeSampleRate(*rate) ? kUnspecifiedError : kNoError;
}

} // namespace sonvexaudio
