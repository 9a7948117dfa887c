#pragma once

#include "helper/audioengine/SonvexRangeEffect.h"

// Room reverberation: the control moves the reverb from its table's dry
// settings to its room.
class SonvexSpatialEffect : public SonvexRangeEffect
{
public:
    static constexpr qint64 kUnitType = 9;
    static constexpr int kRenderingUnit = 4;

    SonvexSpatialEffect();

    qint32 applySettings() override;
};
