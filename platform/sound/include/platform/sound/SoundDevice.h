#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace platform {

// Which way sound goes through a device: out of the computer (a sink) or in
// (a source, a sink's monitor among them).
enum class SoundDirection {
    Output,
    Input,
};

// How a device reaches the computer, as far as the server tells.
enum class SoundTransport {
    Unknown,
    BuiltIn, // the machine's own sound chip (PCI, platform devices)
    Usb,
    Bluetooth,
    Firewire,
    Network,   // sound sent over the network (RAOP, tunnels)
    Virtual,   // a device of no hardware: null and loop-back devices, monitors, remapped devices
    Aggregate, // several devices played as one (a combined sink)
};

// One device of the sound server as it is at the moment it was asked.
struct SoundDevice
{
    // The server's name of the device, unique among the devices of its
    // direction and the same for as long as the device exists.
    QString name;
    QString description;
    SoundDirection direction = SoundDirection::Output;
    // The server's number of the device; another one when it comes again.
    quint32 index = 0;
    int channels = 0;
    int sampleRate = 0;
    SoundTransport transport = SoundTransport::Unknown;
    // What the server says of the hardware: "usb", "pci", "bluetooth" …;
    // "alsa", "bluez" …; "internal", "headset", "speaker" …; empty when unsaid.
    QString bus;
    QString api;
    QString formFactor;
    // The name of the active port (jack or connector); empty without ports.
    QString activePort;
    bool activePortIsHeadphones = false;
    // A source that carries what a sink plays; monitorOf names the sink. For
    // a sink, the name of its monitor source.
    bool isMonitor = false;
    QString monitorOf;
    QString monitorSource;
    bool suspended = false;
    // A sink that plays some program's stream; a source that some program records.
    bool running = false;

    bool operator==(const SoundDevice &) const = default;
};

// The devices the server uses when a program names none.
struct SoundDefaults
{
    QString output;
    QString input;

    bool operator==(const SoundDefaults &) const = default;
};

} // namespace platform
