#pragma once

#include "QFCoreAudioKit/QFCoreAudioKitExport.h"

#include <QString>
#include <QtGlobal>

// A device of the sound server by the number the kit gives it: the same for
// as long as the program runs, whatever the server does meanwhile; 0 is none.
// A sink and its monitor (what it plays, as an input) are one device with
// both directions, as a device that plays and records is.
using AudioDeviceID = quint32;
// The answer of a query: 0 when it succeeded, else a code that says why not.
using AudioStatus = qint32;

constexpr AudioDeviceID kAudioDeviceUnknown = 0;
constexpr AudioStatus kAudioNoError = 0;
constexpr AudioStatus kAudioHardwareBadDeviceError = 0x21646576;       // '!dev': no such device now
constexpr AudioStatus kAudioHardwareUnknownPropertyError = 0x77686f3f; // 'who?': the device has no such fact
constexpr AudioStatus kAudioHardwareNotRunningError = 0x73746f70;      // 'stop': no sound server answers

// How a device reaches the computer, as four-character codes.
constexpr quint32 kAudioDeviceTransportTypeUnknown = 0;
constexpr quint32 kAudioDeviceTransportTypeBuiltIn = 0x626c746e;   // 'bltn'
constexpr quint32 kAudioDeviceTransportTypeUSB = 0x75736220;       // 'usb '
constexpr quint32 kAudioDeviceTransportTypeBluetooth = 0x626c7565; // 'blue'
constexpr quint32 kAudioDeviceTransportTypeFireWire = 0x31333934;  // '1394'
constexpr quint32 kAudioDeviceTransportTypeAirPlay = 0x61697270;   // 'airp': sound sent over the network
constexpr quint32 kAudioDeviceTransportTypeVirtual = 0x76697274;   // 'virt'
constexpr quint32 kAudioDeviceTransportTypeAggregate = 0x67727570; // 'grup'

// Data sources of a device, as its active port says.
constexpr quint32 kAudioDataSourceHeadphones = 0x6864706e;         // 'hdpn'
constexpr quint32 kAudioDataSourceInternalSpeaker = 0x6973706b;    // 'ispk': any other output port
constexpr quint32 kAudioDataSourceInternalMicrophone = 0x696d6963; // 'imic': any input port

// The format a device runs at in one direction.
struct AudioStreamFormat
{
    double sampleRate = 0;
    quint32 channelsPerFrame = 0;
    quint32 bitsPerChannel = 0; // 32: the server hands float samples to recordings
};

// The facts of one device in one direction, read when Init() names it: a plain
// value its owner keeps. Reads that fail leave what the object held.
class QFCOREAUDIOKIT_EXPORT AudioDevice
{
public:
    AudioDevice() = default;

    // Stores the device and its direction and, unless the device is 0, reads
    // its facts: a device the server does not have leaves them as they were.
    void Init(AudioDeviceID device, bool isInput);
    // The number of frames the kit's streams of this device ask for at a
    // time (the server's devices have no buffer of their own to set).
    void SetBufferSize(quint32 frames);
    // The device's channels in its direction: 0 when it has none or cannot be read.
    quint32 CountChannels() const;
    // The device's name in its direction, into `buffer` of `capacity` bytes:
    // always terminated, cut (at a whole character) to fit, and empty when the
    // query fails, whose status it answers.
    AudioStatus GetName(char *buffer, quint32 capacity) const;
    // The device's server name in its direction (its unique id); null when
    // it cannot be read.
    QString GetDeviceUID() const;

    AudioDeviceID deviceId() const { return mID; }
    bool isInput() const { return mIsInput; }
    quint32 safetyOffset() const { return mSafetyOffset; }
    quint32 bufferSizeFrames() const { return mBufferSizeFrames; }
    const AudioStreamFormat &format() const { return mFormat; }

private:
    AudioDeviceID mID = kAudioDeviceUnknown;
    bool mIsInput = false;
    // The server adds its latency to what it hands over; nothing on top of it.
    quint32 mSafetyOffset = 0;
    quint32 mBufferSizeFrames = 512;
    AudioStreamFormat mFormat;
    QString mName;
    QString mUID;
    bool mKnown = false;
};

// The channels of a device as an output; 0 for a device that is none or not there.
QFCOREAUDIOKIT_EXPORT quint32 CountChannelsInOutputDevice(AudioDeviceID device);
// The data source of a device in a direction (element 0 is the only one):
// kAudioDataSourceHeadphones while headphones are its active port, else
// kAudioDataSourceInternalSpeaker or …Microphone; an error status for a device
// without ports or not there, `result` untouched then.
QFCOREAUDIOKIT_EXPORT AudioStatus getDataSource(AudioDeviceID device, bool isInput, quint32 element, quint32 *result);

// Run-time conditions of the kit, to the log at error and warning level
// (category "pixmosa.frameworks.coreaudiokit").
QFCOREAUDIOKIT_EXPORT void LogError(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);
QFCOREAUDIOKIT_EXPORT void LogWarning(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);
