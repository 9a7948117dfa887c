#pragma once

#include "platform/foundation/Error.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundCaptureStream.h"
#include "platform/sound/SoundDeviceDirectory.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundPlaybackStream.h"

#include <QList>
#include <QString>
#include <memory>

namespace platform {

inline const QString kSoundServerErrorDomain = QStringLiteral("pixmosa.platform.SoundServer");

enum SoundServerErrorCode : qint64 {
    kSoundServerUnavailable = 1,      // no sound server answers in this session
    kSoundServerNoSuchDevice = 2,     // no output device of that name
    kSoundServerRefused = 3,          // the server refused or did not answer the request
    kSoundServerUnsupportedSound = 4, // a sound of a form that is not played
    kSoundServerGone = 5,             // the server went away (stopped or restarted) while a stream ran
};

// An output device (a sink) of the sound server.
struct OutputDevice
{
    QString name;
    // Suspended: idle, with no sound passing through it.
    bool suspended = false;

    bool operator==(const OutputDevice &) const = default;
};

// The desktop's sound server as the programs use it: which output devices it
// offers, suspending or resuming one, playing a short sound, the directory of
// its devices with their changes, and recording from a device. Calls wait for
// the server's answer (a few seconds at most) on the caller's thread.
class SoundServer
{
public:
    virtual ~SoundServer() = default;

    virtual Result<QList<OutputDevice>> outputDevices() = 0;
    virtual Error setOutputDeviceSuspended(const QString &name, bool suspended) = 0;
    // Removes a virtual output device (a null sink) from the server for this
    // login session, with the module that made it; a sink of real hardware is
    // refused. Needs no administrator rights.
    virtual Error removeOutputDevice(const QString &name) = 0;
    // Plays the sound on the default output device as the sound of an event,
    // and returns once it has been played out.
    virtual Error playSound(const Sound &sound) = 0;

    // The devices of every direction and the server's reports of their
    // changes, on a connection of the directory's own.
    virtual Result<std::unique_ptr<SoundDeviceDirectory>> openDeviceDirectory() = 0;
    // What the server mixes and where it sends it, on a connection of the
    // mixer's own.
    virtual Result<std::unique_ptr<SoundMixer>> openMixer() = 0;
    // Records from a device until the stream goes; a device the server does
    // not have is kSoundServerNoSuchDevice.
    virtual Result<std::unique_ptr<SoundCaptureStream>> openCaptureStream(const SoundCaptureSettings &settings,
                                                                          SoundCaptureStream::BufferHandler buffers,
                                                                          SoundCaptureStream::FailureHandler failure)
        = 0;
    // Plays to an output device until the stream goes; a device the server
    // does not have is kSoundServerNoSuchDevice.
    virtual Result<std::unique_ptr<SoundPlaybackStream>> openPlaybackStream(const SoundPlaybackSettings &settings,
                                                                            SoundPlaybackStream::RenderHandler render,
                                                                            SoundPlaybackStream::FailureHandler failure)
        = 0;

    // The back-end chosen for this session on first use (PIXMOSA_BACKEND_SOUND
    // names one for tests: "pulse", "null").
    static SoundServer &shared();
    static void setShared(std::unique_ptr<SoundServer> server);

    // A device name that can go into a request: letters, digits, '.', '-' and '_'.
    static bool isValidDeviceName(const QString &name);
};

// Answers every call with the reason no sound server serves.
class NullSoundServer : public SoundServer
{
public:
    explicit NullSoundServer(QString reason) : mReason(std::move(reason)) {}

    Result<QList<OutputDevice>> outputDevices() override;
    Error setOutputDeviceSuspended(const QString &name, bool suspended) override;
    Error removeOutputDevice(const QString &name) override;
    Error playSound(const Sound &sound) override;
    Result<std::unique_ptr<SoundDeviceDirectory>> openDeviceDirectory() override;
    Result<std::unique_ptr<SoundMixer>> openMixer() override;
    Result<std::unique_ptr<SoundCaptureStream>> openCaptureStream(const SoundCaptureSettings &settings,
                                                                  SoundCaptureStream::BufferHandler buffers,
                                                                  SoundCaptureStream::FailureHandler failure) override;
    Result<std::unique_ptr<SoundPlaybackStream>> openPlaybackStream(const SoundPlaybackSettings &settings,
                                                                    SoundPlaybackStream::RenderHandler render,
                                                                    SoundPlaybackStream::FailureHandler failure) override;

private:
    Error unavailable() const;

    QString mReason;
};

} // namespace platform
