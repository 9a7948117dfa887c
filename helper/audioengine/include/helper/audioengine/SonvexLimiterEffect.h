#pragma once

#include "helper/audioengine/SonvexUnitEffect.h"

#include <map>

// The peak limiter with three controls mapped through its tuning table:
// control 0 the pre-gain, 1 the attack and 2 the decay. Each control takes
// the table's entry of the same rank (the table's keys in ascending order:
// 1 pre-gain in dB, 2 attack and 3 decay in ms).
class SonvexLimiterEffect : public SonvexUnitEffect
{
public:
    static constexpr qint64 kUnitType = 14;
    static constexpr int kRenderingUnit = 11;

    SonvexLimiterEffect();

    qint32 applySettings() override;
    void initializeParameters();

    // The range of the control that drives a table key; 1.0 to 1.0 for a
    // key the limiter has no control for.
    static float minimumValueForParameterIndex(int key);
    static float maximumValueForParameterIndex(int key);
    // The unit's value for control `control` at `value`, by its table entry;
    // the entry's minimum when its range is empty.
    float sv_valueForIndex(quint32 control, float value);

protected:
    void qf_didChangeParameter(quint32 id) override;

private:
    std::map<int, float> mMinimumValues;
    std::map<int, float> mMaximumValues;
    bool mToldOfTableFault = false;
};
