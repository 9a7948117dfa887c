/*
 * Translates the sound server's devices into KitDevice records with numeric ids, which the kit
 * uses in place of the server's names. A query opens a directory, reads the devices of one
 * direction and converts each through kitDeviceOf, which gets its number from numberOf. The
 * numbers live in a table shared by the whole process under a mutex, so separate queries agree on
 * them. An empty optional means the server could not be asked, while an empty vector means it has
 * no such devices.
 */
#include "KitDevices.h"

#include "platform/sound/SoundServer.h"

#include <QHash>
#include <QMutex>

#include <cstring>

Q_LOGGING_CATEGORY(lcCoreAudioKit, "pixmosa.frameworks.coreaudiokit")

namespace {

// Guards both gNumbers and gNextNumber. Entries are not removed, so a device that goes and comes
// back under the same name gets its old number.
QMutex gNumbersMutex;
QHash<QString, AudioDeviceID> gNumbers;
// Numbers start past 0 (none) and the few small ones other code might take
// for special devices.
AudioDeviceID gNextNumber = 64;

quint32 transportCode(platform::SoundTransport transport)
{
    switch (transport) {
    case platform::SoundTransport::BuiltIn: return kAudioDeviceTransportTypeBuiltIn;
    case platform::SoundTransport::Usb: return kAudioDeviceTransportTypeUSB;
    case platform::SoundTransport::Bluetooth: return kAudioDeviceTransportTypeBluetooth;
    case platform::SoundTransport::Firewire: return kAudioDeviceTransportTypeFireWire;
    // Network devices count as AirPlay, so AudioDeviceList passes over them when it chooses a
    // device.
    case platform::SoundTransport::Network: return kAudioDeviceTransportTypeAirPlay;
    case platform::SoundTransport::Virtual: return kAudioDeviceTransportTypeVirtual;
    case platform::SoundTransport::Aggregate: return kAudioDeviceTransportTypeAggregate;
    // Listed in place of a default label, so that a compiler can warn when a new transport is not
    // handled here.
    case platform::SoundTransport::Unknown: break;
    }
    return kAudioDeviceTransportTypeUnknown;
}

KitDevice kitDeviceOf(const platform::SoundDevice &device)
{
    KitDevice kit;
    kit.id = KitDevices::numberOf(device);
    kit.name = device.description.isEmpty() ? device.name : device.description;
    // The UID is the server's own name for the device, not the readable description; defaultDevice
    // relies on this when it compares the two.
    kit.uid = device.name;
    kit.channels = quint32(device.channels);
    kit.sampleRate = device.sampleRate;
    kit.transport = transportCode(device.transport);
    // Without an active port dataSource stays unset, which getDataSource reports as an unknown
    // property. The headphones flag is tested before the direction, so it wins for an input too.
    if (!device.activePort.isEmpty())
        kit.dataSource = device.activePortIsHeadphones            ? kAudioDataSourceHeadphones
            : device.direction == platform::SoundDirection::Input ? kAudioDataSourceInternalMicrophone
                                                                  : kAudioDataSourceInternalSpeaker;
    return kit;
}

} // namespace

std::unique_ptr<platform::SoundDeviceDirectory> KitDevices::openDirectory()
{
    platform::Result<std::unique_ptr<platform::SoundDeviceDirectory>> directory = platform::SoundServer::shared().openDeviceDirectory();
    if (!directory) {
        qCDebug(lcCoreAudioKit).noquote() << "no devices:" << directory.error().localizedDescription();
        return nullptr;
    }
    // The directory is held by a unique_ptr, so it has to be moved out of the result.
    return std::move(directory).value();
}

AudioDeviceID KitDevices::numberOf(const platform::SoundDevice &device)
{
    // What a sink plays comes back on its monitor: one device, two directions.
    const QString key = device.direction == platform::SoundDirection::Output ? QStringLiteral("sink:") + device.name
        : device.isMonitor                                                   ? QStringLiteral("sink:") + device.monitorOf
                                                                             : QStringLiteral("source:") + device.name;
    // Held over both lookup and insertion, so two threads meeting a new device can't give it two
    // numbers. The first device gets 64, the next 65.
    const QMutexLocker lock(&gNumbersMutex);
    auto found = gNumbers.constFind(key);
    if (found == gNumbers.constEnd())
        found = gNumbers.insert(key, gNextNumber++);
    return *found;
}

std::optional<std::vector<KitDevice>> KitDevices::devices(platform::SoundDeviceDirectory &directory, bool inputs)
{
    const auto devices = directory.devices(inputs ? platform::SoundDirection::Input : platform::SoundDirection::Output);
    if (!devices)
        return std::nullopt;
    std::vector<KitDevice> kit;
    for (const platform::SoundDevice &device : *devices)
        kit.push_back(kitDeviceOf(device));
    return kit;
}

// Opens a directory for this one call and closes it on return; callers that already have one use
// the other overload.
std::optional<std::vector<KitDevice>> KitDevices::devices(bool inputs)
{
    const std::unique_ptr<platform::SoundDeviceDirectory> directory = openDirectory();
    return directory ? devices(*directory, inputs) : std::nullopt;
}

// Reads the whole list of that direction for each call. The result is empty both when the server
// can't be asked and when no device has the number.
std::optional<KitDevice> KitDevices::device(AudioDeviceID id, bool inputs)
{
    const std::optional<std::vector<KitDevice>> all = devices(inputs);
    if (!all)
        return std::nullopt;
    for (const KitDevice &device : *all)
        if (device.id == id)
            return device;
    return std::nullopt;
}

namespace {

// The server names its default, so the number comes from matching that name against the UIDs of
// the listed devices. A default that is not in the list gives kAudioDeviceUnknown.
AudioDeviceID defaultDevice(platform::SoundDeviceDirectory &directory, bool inputs)
{
    const auto defaults = directory.defaults();
    const auto all = KitDevices::devices(directory, inputs);
    if (!defaults || !all)
        return kAudioDeviceUnknown;
    const QString &name = inputs ? defaults->input : defaults->output;
    for (const KitDevice &device : *all)
        if (device.uid == name)
            return device.id;
    return kAudioDeviceUnknown;
}

} // namespace

AudioDeviceID KitDevices::defaultOutput(platform::SoundDeviceDirectory &directory)
{
    return defaultDevice(directory, false);
}

AudioDeviceID KitDevices::defaultInput(platform::SoundDeviceDirectory &directory)
{
    return defaultDevice(directory, true);
}

void KitDevices::copyName(const QString &name, char *buffer, quint32 capacity)
{
    if (!buffer || capacity == 0)
        return;
    QByteArray bytes = name.toUtf8();
    // Equality counts as too long, because one byte is kept for the terminator. With capacity 4,
    // "abé" takes 4 bytes in UTF-8: cut starts at 3, on the second byte of "é", steps back to 2,
    // and "ab" is copied.
    if (quint32(bytes.size()) >= capacity) {
        qsizetype cut = qsizetype(capacity) - 1;
        // Not within a character: continuation bytes are 10xxxxxx.
        while (cut > 0 && (uchar(bytes[cut]) & 0xc0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    buffer[bytes.size()] = '\0';
}
