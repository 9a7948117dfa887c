/*
 * Keeps the lists of capture devices present, answers lookups by index or id, and posts a
 * notification for each microphone or camera that comes or goes. The lists are loaded at
 * construction; afterwards the camera watch and the sound directory's events each reload one list,
 * compare the ids before and after, and post the differences. Lookups share listOf, so an unknown
 * type gives a count of 0, no device or index -1.
 */
#include "shared/devicecapture/KLExtDeviceList.h"

#include "QFCaptureKit/QFCaptureUtility.h"

#include "platform/camera/Cameras.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sound/SoundDeviceDirectory.h"
#include "platform/sound/SoundServer.h"

#include <QPointer>

namespace {

// Left to the process's end, like the devices it follows.
KLExtDeviceList *processList = nullptr;

} // namespace

KLExtDeviceList &KLExtDeviceList::externalDeviceList()
{
    // Built on first use, which also starts the watches. After a reset the next call builds a new
    // list, so a reference must not be kept across one.
    if (!processList)
        processList = new KLExtDeviceList();
    return *processList;
}

void KLExtDeviceList::resetExternalDeviceList()
{
    delete std::exchange(processList, nullptr);
}

KLExtDeviceList::KLExtDeviceList()
{
    // Loaded before the watches are set, so that the first change has a list to be compared with;
    // against an empty one, devices already present would be posted as new.
    loadDevicesOfType(kAudio);
    loadDevicesOfType(kCamera);
    loadDevicesOfType(kPhone);
    platform::Cameras::shared().watch(this, [this] { devicesChanged(kCamera); });
    // If the directory cannot be opened, microphones are still listed, but their changes are not
    // followed and there is no default one.
    platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> directory = platform::SoundServer::shared().openDeviceDirectory();
    if (directory) {
        mSoundDirectory = std::move(directory).value();
        QPointer<KLExtDeviceList> self(this);
        mSoundDirectory->setEventHandler([self](const platform::SoundDeviceEvent &event) {
            // Output devices and a mere change of defaults do not alter the list of inputs, so
            // they cause no reload.
            if (self && event.direction == platform::SoundDirection::Input
                && event.kind != platform::SoundDeviceEvent::DefaultsChanged)
                self->devicesChanged(kAudio);
        });
    }
}

KLExtDeviceList::~KLExtDeviceList()
{
    if (mSoundDirectory)
        mSoundDirectory->setEventHandler({});
}

QStringList KLExtDeviceList::audioOnlyDeviceIds()
{
    QStringList ids;
    for (const QFPlatformDevice &device : QFCaptureUtility::audioCaptureDevices())
        ids << device.uniqueId;
    return ids;
}

const QList<QFPlatformDevice> *KLExtDeviceList::listOf(int type) const
{
    switch (type) {
    case kAudio:
        return &mAudioDevices;
    case kCamera:
        return &mCameraDevices;
    case kPhone:
        return &mPhoneDevices;
    default:
        return nullptr;
    }
}

int KLExtDeviceList::deviceCountForType(int type) const
{
    const QList<QFPlatformDevice> *list = listOf(type);
    return list ? int(list->size()) : 0;
}

std::optional<QFPlatformDevice> KLExtDeviceList::deviceAtIndex(int index, int type) const
{
    const QList<QFPlatformDevice> *list = listOf(type);
    // Index -1 ends here as no device, which deviceWithId relies on when the id is not found.
    if (!list || index < 0 || index >= list->size())
        return std::nullopt;
    return list->at(index);
}

std::optional<QString> KLExtDeviceList::deviceNameAtIndex(int index, int type) const
{
    const std::optional<QFPlatformDevice> device = deviceAtIndex(index, type);
    return device ? std::optional(device->localizedName) : std::nullopt;
}

std::optional<QString> KLExtDeviceList::deviceIdAtIndex(int index, int type) const
{
    const std::optional<QFPlatformDevice> device = deviceAtIndex(index, type);
    return device ? std::optional(device->uniqueId) : std::nullopt;
}

int KLExtDeviceList::indexOfDeviceWithId(const QString &id, int type) const
{
    const QList<QFPlatformDevice> *list = listOf(type);
    if (!list)
        return -1;
    for (qsizetype i = 0; i < list->size(); ++i) {
        if (list->at(i).uniqueId == id)
            return int(i);
    }
    return -1;
}

std::optional<QFPlatformDevice> KLExtDeviceList::deviceWithId(const QString &id, int type) const
{
    return deviceAtIndex(indexOfDeviceWithId(id, type), type);
}

// The first camera in the list, or the system's default input; if that input is not in the list,
// the first microphone. An empty list gives none, and so does the phone type.
std::optional<QString> KLExtDeviceList::defaultDeviceIdOfType(int type) const
{
    if (type == kCamera)
        return deviceIdAtIndex(0, kCamera);
    if (type != kAudio || !mSoundDirectory)
        return std::nullopt;
    const platform::Result<platform::SoundDefaults> defaults = mSoundDirectory->defaults();
    if (defaults && isDevice(defaults->input, kAudio))
        return defaults->input;
    return deviceIdAtIndex(0, kAudio);
}

void KLExtDeviceList::loadDevicesOfType(int type)
{
    if (type == kAudio)
        mAudioDevices = QFCaptureUtility::audioCaptureDevices();
    else if (type == kCamera)
        mCameraDevices = QFCaptureUtility::videoCaptureDevices();
    else if (type == kPhone)
        mPhoneDevices.clear();
}

// Compares ids only, so a device whose name alone changed gives no change. Disconnections come
// first: from A, B to B, C the result is A disconnected, then C connected.
QList<KLExtDeviceList::Change> KLExtDeviceList::changesOf(const QStringList &previous, const QStringList &current,
                                                          int type)
{
    const bool sound = type == kAudio;
    QList<Change> changes;
    for (const QString &id : previous) {
        if (!current.contains(id))
            changes.append(
                { sound ? kMicrophoneDisconnectionNotification : kWebCamDisconnectionNotification, id, type });
    }
    for (const QString &id : current) {
        if (!previous.contains(id))
            changes.append({ sound ? kMicrophoneConnectionNotification : kWebCamConnectionNotification, id, type });
    }
    return changes;
}

void KLExtDeviceList::devicesChanged(int type)
{
    // The old ids are copied first because the reload replaces the list. The type must be one that
    // listOf knows, as its result is used unchecked.
    QStringList previous;
    for (const QFPlatformDevice &device : *listOf(type))
        previous << device.uniqueId;
    loadDevicesOfType(type);
    QStringList current;
    for (const QFPlatformDevice &device : *listOf(type))
        current << device.uniqueId;
    // Posted when the list is already new: an observer that looks up a disconnected id no longer
    // finds it and must work from the id in the notification.
    for (const Change &change : changesOf(previous, current, type))
        post(change);
}

void KLExtDeviceList::post(const Change &change)
{
    QVariantMap info;
    if (change.type == kAudio) {
        info.insert(kMicrophoneDeviceId, change.id);
    } else {
        info.insert(kWebCamDeviceId, change.id);
        info.insert(kWebCamDeviceType, change.type);
    }
    platform::NotificationCenter::defaultCenter().post(change.notification, this, info);
}
