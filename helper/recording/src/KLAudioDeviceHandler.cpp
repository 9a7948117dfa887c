/*
 * Gives an output device guard its rule for when the device may remain the default: while a
 * recording session is active, or while one of the owner programs runs. The guard asks through
 * mayStayDefault() between the listen and stop calls.
 */
#include "helper/recording/KLAudioDeviceHandler.h"

#include "RecordingLog.h"

#include "platform/system/RunningPrograms.h"
#include "shared/appservices/KLAppStatus.h"

KLAudioDeviceHandler::KLAudioDeviceHandler()
    : mGuard([](const platform::MixerDevice *) { return mayStayDefault(); })
{
}

KLAudioDeviceHandler::~KLAudioDeviceHandler() = default;

const QStringList &KLAudioDeviceHandler::ownerProgramNames()
{
    static const QStringList names;
    return names;
}

bool KLAudioDeviceHandler::mayStayDefault()
{
    if (KLAppStatus::sharedAppStatus().isRecordingSessionActive())
        return true;
    // The list is empty, so the answer rests on the recording session alone, and the running
    // programs are not listed for nothing.
    if (ownerProgramNames().isEmpty())
        return false;
    const QStringList running = platform::RunningPrograms().runningExecutableNames();
    return std::any_of(ownerProgramNames().begin(), ownerProgramNames().end(),
                       [&](const QString &name) { return running.contains(name); });
}

void KLAudioDeviceHandler::listenForAccidentalAudioOutputDeviceChange()
{
    // A guard that cannot start is logged, and the program goes on without it.
    if (const platform::Error error = mGuard.start())
        qCInfo(lcRecording).noquote() << "the default output is not guarded:" << error.localizedDescription();
}

void KLAudioDeviceHandler::stopListeningForAudioOutputDeviceChange()
{
    mGuard.stop();
}
