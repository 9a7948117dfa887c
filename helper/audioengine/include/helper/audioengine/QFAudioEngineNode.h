#pragma once

#include <QtGlobal>

namespace platform {
class AudioUnit;
}

// A node an engine hands out: the audio unit a unit of the chain renders
// with, and how its input was joined (a connection of the engine's nodes, or
// a direct one between two audio units).
class QFAudioEngineNode
{
public:
    virtual ~QFAudioEngineNode() = default;

    // None while the node has no unit yet.
    virtual platform::AudioUnit *audioUnit() const = 0;
    virtual bool supportsParameter(quint32 id) const = 0;

    bool isPropertyTypeInputBusConnection() const { return mPropertyConnection; }
    void setIsPropertyTypeInputBusConnection(bool property) { mPropertyConnection = property; }

private:
    bool mPropertyConnection = false;
};
