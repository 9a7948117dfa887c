/*
 * Answers questions about one sound device from facts that KitDevices looks up. Init takes a
 * snapshot, and the member getters read that snapshot without asking again, so they tell the state
 * at the last successful lookup. CountChannelsInOutputDevice and getDataSource look the device up
 * at each call instead.
 */
#include "QFCoreAudioKit/AudioDevice.h"

#include "KitDevices.h"

#include <cstdarg>

void AudioDevice::Init(AudioDeviceID device, bool isInput)
{
    mID = device;
    mIsInput = isInput;
    if (device == kAudioDeviceUnknown)
        return;
    const std::optional<KitDevice> facts = KitDevices::device(device, isInput);
    if (!facts)
        return;
    mFormat = { facts->sampleRate, facts->channels, 32 };
    mName = facts->name;
    mUID = facts->uid;
    mKnown = true;
}

void AudioDevice::SetBufferSize(quint32 frames)
{
    mBufferSizeFrames = frames;
}

quint32 AudioDevice::CountChannels() const
{
    return mKnown ? mFormat.channelsPerFrame : 0;
}

// The buffer is filled before the status is decided, so a device that was never found leaves an
// empty string as well as the error.
AudioStatus AudioDevice::GetName(char *buffer, quint32 capacity) const
{
    KitDevices::copyName(mKnown ? mName : QString(), buffer, capacity);
    if (mID == kAudioDeviceUnknown || !mKnown)
        return kAudioHardwareBadDeviceError;
    return kAudioNoError;
}

QString AudioDevice::GetDeviceUID() const
{
    return mKnown ? mUID : QString();
}

quint32 CountChannelsInOutputDevice(AudioDeviceID device)
{
    AudioDevice output;
    output.Init(device, false);
    return output.CountChannels();
}

AudioStatus getDataSource(AudioDeviceID device, bool isInput, quint32 element, quint32 *result)
{
    // Checked before the lookup: a nonzero element gives this status even when the device does not
    // exist.
    if (element != 0)
        return kAudioHardwareUnknownPropertyError;
    const std::optional<KitDevice> facts = KitDevices::device(device, isInput);
    if (!facts)
        return kAudioHardwareBadDeviceError;
    // The device exists but has no active port, which callers can tell from a missing device by
    // the status. On every error *result stays as it was.
    if (!facts->dataSource)
        return kAudioHardwareUnknownPropertyError;
    if (result)
        *result = *facts->dataSource;
    return kAudioNoError;
}

void LogError(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const QString message = QString::vasprintf(format, arguments);
    va_end(arguments);
    qCCritical(lcCoreAudioKit).noquote() << message;
}

void LogWarning(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const QString message = QString::vasprintf(format, arguments);
    va_end(arguments);
    qCWarning(lcCoreAudioKit).noquote() << message;
}
