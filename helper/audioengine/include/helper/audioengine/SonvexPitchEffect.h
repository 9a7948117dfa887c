#pragma once

#include "helper/audioengine/SonvexUnitEffect.h"

#include <map>

// The pitch effect: one control from -8 to 8 spread over the unit's
// parameters by its tuning table, with the table's smoothness and tightness.
class SonvexPitchEffect : public SonvexUnitEffect
{
public:
    static constexpr qint64 kUnitType = 10;
    static constexpr int kRenderingUnit = 6;
    static constexpr quint32 kSmoothnessParameter = 3;
    static constexpr quint32 kTightnessParameter = 4;

    SonvexPitchEffect();

    static float minimumValue() { return -8.0f; }
    static float maximumValue() { return 8.0f; }

    qint32 applySettings() override;
    void initializeParameters();
    // The unit's parameter `id` for the control at `value`.
    float sv_valueForIndex(int id, float value) const;

protected:
    void qf_didChangeParameter(quint32 id) override;

private:
    std::map<int, float> mMinimumValues;
    std::map<int, float> mMaximumValues;
    float mSmoothness = 0;
    float mTightness = 0;
};
