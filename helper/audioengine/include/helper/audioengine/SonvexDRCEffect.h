#pragma once

#include "helper/audioengine/SonvexRangeEffect.h"

// Dynamic range compression: the control moves the dynamics processor from
// its table's untouched settings to a deep compression with make-up gain.
class SonvexDRCEffect : public SonvexRangeEffect
{
public:
    static constexpr qint64 kUnitType = 11;
    static constexpr int kRenderingUnit = 5;

    SonvexDRCEffect();

    qint32 applySettings() override;
};
