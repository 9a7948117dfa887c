/*
 * Feeds the graph from a caller's input callback, which is set on bus 0 of a multichannel mixer
 * unit whenever the settings are applied successfully and the node has a unit.
 */
#include "helper/audioengine/QFCallbackSourceUnit.h"

#include "helper/audioengine/QFAudioComponentDescription.h"

QFCallbackSourceUnit::QFCallbackSourceUnit(platform::AudioUnit::InputCallback callback)
    : QFSourceUnit(QFAudioComponentDescription::multiChannelMixerComponentDescription()), mCallback(std::move(callback))
{
}

qint32 QFCallbackSourceUnit::applySettings()
{
    const qint32 status = QFSourceUnit::applySettings();
    if (status || !nodeUnit())
        return status;
    return nodeUnit()->setInputCallback(0, mCallback);
}
