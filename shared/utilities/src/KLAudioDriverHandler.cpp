/*
 * Offers, hides and inspects the virtual audio device through a QFDeviceSink made anew for each
 * call, so no state is kept here. prepare() and hideSonvexDevice() log a failure, while
 * prepareDevice() hands the error to the caller.
 */
#include "shared/utilities/KLAudioDriverHandler.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcAudioDevice, "pixmosa.shared.audiodevice")

} // namespace

bool KLAudioDriverHandler::isDriverInstalled()
{
    return sonvexaudio::QFDeviceSink().mixer().ok();
}

bool KLAudioDriverHandler::prepare()
{
    const platform::Error error = prepareDevice();
    // An error converts to true when something failed.
    if (error)
        qCInfo(lcAudioDevice).noquote() << "the virtual audio device is not offered:" << error.localizedDescription();
    return error.isNull();
}

platform::Error KLAudioDriverHandler::prepareDevice()
{
    return sonvexaudio::QFDeviceSink().prepare();
}

void KLAudioDriverHandler::hideSonvexDevice()
{
    if (const platform::Error error = sonvexaudio::QFDeviceSink().hide())
        qCInfo(lcAudioDevice).noquote() << "the virtual audio device or the default output stays:" << error.localizedDescription();
}

void KLAudioDriverHandler::hideOwnDevice()
{
    const sonvexaudio::QFSinkState state = sonvexaudio::QFDeviceSink().state();
    // Only a device made by this very process is hidden; one that another running program owns
    // stays in place.
    if (state.sink && state.sink->ownerProcess == QCoreApplication::applicationPid())
        hideSonvexDevice();
}

bool KLAudioDriverHandler::isDriverHidden()
{
    const sonvexaudio::QFSinkState state = sonvexaudio::QFDeviceSink().state();
    // The state is read afresh, so a change made by another process is seen.
    return !sonvexaudio::QFDeviceSink::isVisible(state);
}
