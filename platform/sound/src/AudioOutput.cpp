/*
 * Holds the one audio output of the process: the first call of shared() builds it through the
 * back-end loader, and setShared() can put another in its place. One mutex covers both, so two
 * threads asking at once cannot build it twice.
 */
#include "platform/sound/AudioOutput.h"

#include "platform/sound/NullAudioOutput.h"
#include "platform/sound/PulseAudioOutput.h"
#include "platform/sound/PulseSoundServer.h"

#include "platform/foundation/BackendLoader.h"

#include <QMutex>

namespace platform {

namespace {

QMutex gSharedOutputMutex;
std::unique_ptr<AudioOutput> gSharedOutput;

std::unique_ptr<AudioOutput> makeDefaultOutput()
{
    const QList<Backend<AudioOutput>> backends = {
        { { QStringLiteral("pulse"), &PulseSoundServer::unavailableReason },
          [] { return std::make_unique<PulseAudioOutput>(); } },
    };
    return loadBackend<AudioOutput>(QStringLiteral("sound"), backends,
                                    [](const QString &reason) { return std::make_unique<NullAudioOutput>(reason); });
}

} // namespace

AudioOutput &AudioOutput::shared()
{
    QMutexLocker lock(&gSharedOutputMutex);
    if (!gSharedOutput)
        gSharedOutput = makeDefaultOutput();
    return *gSharedOutput;
}

void AudioOutput::setShared(std::unique_ptr<AudioOutput> output)
{
    QMutexLocker lock(&gSharedOutputMutex);
    // The output held before is destroyed here, so a reference got earlier from shared() must not
    // be used after it.
    gSharedOutput = std::move(output);
}

} // namespace platform
