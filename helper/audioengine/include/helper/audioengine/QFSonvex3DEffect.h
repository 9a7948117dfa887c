#pragma once

#include "helper/audioengine/SonvexUnitEffect.h"

// What every 3D effect keeps: the quality setting, the bass reduction and
// the full-bass value, stored and answered.
class QFSonvex3DEffect : public SonvexUnitEffect
{
public:
    using SonvexUnitEffect::SonvexUnitEffect;

    qint64 qualitySetting() const { return mQualitySetting; }
    virtual void setQualitySetting(qint64 setting) { mQualitySetting = setting; }
    bool reduceBass() const { return mReduceBass; }
    void setReduceBass(bool reduce) { mReduceBass = reduce; }
    float fullBassValue() const { return mFullBassValue; }
    virtual void setFullBassValue(float value) { mFullBassValue = value; }
    // Nothing here.
    virtual void setPause(bool) {}

private:
    bool mReduceBass = false;
    float mFullBassValue = 0;
    qint64 mQualitySetting = 0;
};
