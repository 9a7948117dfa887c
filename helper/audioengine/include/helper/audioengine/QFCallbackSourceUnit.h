#pragma once

#include "helper/audioengine/QFSourceUnit.h"
#include "platform/audio/AudioUnit.h"

// The source of a chain whose sound comes from outside the chain's engine:
// the default source unit (a multichannel mixer) with its input fed by a
// callback, on the render thread, each time the unit is loaded.
class QFCallbackSourceUnit : public QFSourceUnit
{
public:
    explicit QFCallbackSourceUnit(platform::AudioUnit::InputCallback callback);

    // Before the engine is prepared: an initialised unit takes no new input.
    qint32 applySettings() override;

private:
    platform::AudioUnit::InputCallback mCallback;
};
