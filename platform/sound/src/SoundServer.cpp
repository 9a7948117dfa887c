/*
 * Keeps the one sound server the process shares and chooses its back-end on first use. The loader
 * gets PulseAudio as its sole candidate, along with a fallback that builds a NullSoundServer from
 * the reason. That server answers the requests below with one and the same error, so callers meet
 * a missing sound server as an ordinary failed result.
 */
#include "platform/sound/SoundServer.h"

#include "platform/sound/PulseSoundServer.h"

#include "platform/foundation/BackendLoader.h"

#include <QMutex>
#include <QRegularExpression>

namespace platform {

namespace {

// Guards the pointer gShared, not the calls made on the server behind it.
QMutex gSharedMutex;
std::unique_ptr<SoundServer> gShared;

std::unique_ptr<SoundServer> makeDefaultServer()
{
    const QList<Backend<SoundServer>> backends = {
        { { QStringLiteral("pulse"), &PulseSoundServer::unavailableReason },
          [] { return std::make_unique<PulseSoundServer>(); } },
    };
    return loadBackend<SoundServer>(QStringLiteral("sound"), backends,
                                    [](const QString &reason) { return std::make_unique<NullSoundServer>(reason); });
}

} // namespace

// The reference outlives the lock and is good only until setShared() replaces the server.
SoundServer &SoundServer::shared()
{
    QMutexLocker lock(&gSharedMutex);
    // Tested under the lock, so threads that ask at the same moment share one server; after
    // setShared(nullptr) the next call makes the default again.
    if (!gShared)
        gShared = makeDefaultServer();
    return *gShared;
}

void SoundServer::setShared(std::unique_ptr<SoundServer> server)
{
    QMutexLocker lock(&gSharedMutex);
    // The previous server is destroyed here with the mutex held, so its destructor must not call
    // shared(), which would wait for that mutex forever.
    gShared = std::move(server);
}

bool SoundServer::isValidDeviceName(const QString &name)
{
    // Static, so the pattern is built once; an empty name or one of 129 letters does not match.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9._-]{1,128}$"));
    return valid.match(name).hasMatch();
}

Error NullSoundServer::unavailable() const
{
    return Error::make(kSoundServerErrorDomain, kSoundServerUnavailable,
                       QStringLiteral("No sound server answers: %1").arg(mReason));
}

Result<QList<OutputDevice>> NullSoundServer::outputDevices()
{
    return unavailable();
}

Error NullSoundServer::setOutputDeviceSuspended(const QString &, bool)
{
    return unavailable();
}

Error NullSoundServer::removeOutputDevice(const QString &)
{
    return unavailable();
}

Error NullSoundServer::playSound(const Sound &)
{
    return unavailable();
}

Result<std::unique_ptr<SoundDeviceDirectory>> NullSoundServer::openDeviceDirectory()
{
    return unavailable();
}

Result<std::unique_ptr<SoundMixer>> NullSoundServer::openMixer()
{
    return unavailable();
}

Result<std::unique_ptr<SoundCaptureStream>> NullSoundServer::openCaptureStream(const SoundCaptureSettings &,
                                                                               SoundCaptureStream::BufferHandler,
                                                                               SoundCaptureStream::FailureHandler)
{
    return unavailable();
}

Result<std::unique_ptr<SoundPlaybackStream>> NullSoundServer::openPlaybackStream(const SoundPlaybackSettings &,
                                                                                 SoundPlaybackStream::RenderHandler,
                                                                                 SoundPlaybackStream::FailureHandler)
{
    return unavailable();
}

} // namespace platform
