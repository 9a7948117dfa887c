#pragma once

#include "helper/audioengine/SonvexUnitEffect.h"

// The volume booster: its three controls go to its unit as they are (gain,
// ceiling, and the clip mode as a whole number).
class SonvexVolumeBooster : public SonvexUnitEffect
{
public:
    SonvexVolumeBooster();

    // On both sides of the unit, whatever the global setting; not logged.
    qint32 applyInputFormat(const platform::AudioFormat &format) override;
    qint32 applyOutputFormat(const platform::AudioFormat &format) override;

protected:
    void qf_didChangeParameter(quint32 id) override;
};
