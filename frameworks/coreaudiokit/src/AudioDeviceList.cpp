/*
 * Keeps a list of the devices of one direction, filled by BuildList in the constructor, and
 * answers lookups by number, name or UID from it. The lookups see only what the last BuildList
 * found. Transports are kept in a second vector beside the devices, and the two choosing methods
 * at the end use them to pass over some kinds of device.
 */
#include "QFCoreAudioKit/AudioDeviceList.h"

#include "KitDevices.h"

#include <algorithm>
#include <cstring>

AudioDeviceList::AudioDeviceList(bool inputs)
    : mInputs(inputs)
{
    BuildList();
}

void AudioDeviceList::BuildList()
{
    // Cleared first, so the list is empty rather than stale when the devices can't be read.
    mDevices.clear();
    mTransports.clear();
    const std::optional<std::vector<KitDevice>> devices = KitDevices::devices(mInputs);
    if (!devices)
        return;
    for (const KitDevice &kit : *devices) {
        // A device without channels gets no entry in either vector, so one index serves both.
        if (kit.channels == 0)
            continue;
        Device device;
        KitDevices::copyName(kit.name, device.mName, kNameCapacity);
        device.mID = kit.id;
        device.mUID = kit.uid;
        device.mChannels = qint32(kit.channels);
        mDevices.push_back(device);
        mTransports.push_back(kit.transport);
    }
}

// The pointer goes into mDevices and is valid only until the next BuildList.
const AudioDeviceList::Device *AudioDeviceList::find(AudioDeviceID device) const
{
    const auto found = std::find_if(mDevices.begin(), mDevices.end(), [device](const Device &d) { return d.mID == device; });
    return found == mDevices.end() ? nullptr : &*found;
}

// Compares with the stored name, which copyName cuts to kNameCapacity, so a longer full name finds
// nothing. Among devices of the same name the first wins.
AudioDeviceID AudioDeviceList::deviceIdForName(const char *name) const
{
    if (!name)
        return kAudioDeviceUnknown;
    for (const Device &device : mDevices)
        if (std::strcmp(device.mName, name) == 0)
            return device.mID;
    return kAudioDeviceUnknown;
}

const char *AudioDeviceList::deviceNameForDeviceId(AudioDeviceID device) const
{
    const Device *found = find(device);
    return found ? found->mName : nullptr;
}

bool AudioDeviceList::isDeviceExistsWithId(AudioDeviceID device) const
{
    return find(device) != nullptr;
}

QString AudioDeviceList::getDeviceUIDForDeviceWithId(AudioDeviceID device) const
{
    const Device *found = find(device);
    return found ? found->mUID : QString();
}

AudioDeviceID AudioDeviceList::getDeviceIdForDeviceWithUID(const QString &uid) const
{
    const auto found = std::find_if(mDevices.begin(), mDevices.end(), [&](const Device &d) { return d.mUID == uid; });
    return found == mDevices.end() || uid.isEmpty() ? kAudioDeviceUnknown : found->mID;
}

quint32 AudioDeviceList::transportType(AudioDeviceID device) const
{
    const Device *found = find(device);
    // find returns an element of mDevices, so its distance from the start is the index of its
    // transport.
    return found ? mTransports[size_t(found - mDevices.data())] : kAudioDeviceTransportTypeUnknown;
}

AudioDeviceID AudioDeviceList::getDefaultDeviceId() const
{
    if (mDevices.empty())
        return kAudioDeviceUnknown;
    // Only the first device is tested: with AirPlay first and two or more devices the second is
    // taken, whatever its transport; a lone AirPlay device is still returned.
    if (mTransports.front() == kAudioDeviceTransportTypeAirPlay && mDevices.size() > 1)
        return mDevices[1].mID;
    return mDevices.front().mID;
}

AudioDeviceID AudioDeviceList::getFirstSupportedDeviceId() const
{
    AudioDeviceID looked = kAudioDeviceUnknown;
    for (size_t i = 0; i < mDevices.size(); ++i) {
        looked = mDevices[i].mID;
        switch (mTransports[i]) {
        case kAudioDeviceTransportTypeUnknown:
        case kAudioDeviceTransportTypeAirPlay:
        case kAudioDeviceTransportTypeAggregate:
        case kAudioDeviceTransportTypeVirtual:
            // Goes on with the for loop, leaving the number in `looked`. With transports virtual,
            // USB the second device is returned; with virtual, aggregate no device passes and the
            // last one's number is returned after the loop.
            continue;
        default:
            return looked;
        }
    }
    return looked;
}
