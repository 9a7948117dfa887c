/*
 * Maps three controls onto a peak limiter's pre-gain, attack time and decay time. Each control
 * moves within a fixed range from kRanges and is carried in proportion onto the range between the
 * tuning table's minimum and maximum. The table is read before the first values are set, because a
 * change is ignored while there are no minimums.
 */
#include "helper/audioengine/SonvexLimiterEffect.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFEffectTable.h"
#include "platform/audio/PeakLimiterUnit.h"

#include <iterator>
#include <utility>

namespace {

struct ControlRange
{
    int key;
    float minimum;
    float maximum;
};

constexpr ControlRange kRanges[] = { { 1, -40.0f, 40.0f }, { 2, 1.0f, 30.0f }, { 3, 1.0f, 60.0f } };

// For an unknown key this gives null, and both limits then read as 1, which sv_valueForIndex
// recognises as an empty range.
const ControlRange *rangeOf(int key)
{
    for (const ControlRange &range : kRanges)
        if (range.key == key)
            return &range;
    return nullptr;
}

} // namespace

SonvexLimiterEffect::SonvexLimiterEffect() : SonvexUnitEffect(QFAudioComponentDescription::getLimiterComponentDescription())
{
    setUnitType(kUnitType);
}

float SonvexLimiterEffect::minimumValueForParameterIndex(int key)
{
    const ControlRange *range = rangeOf(key);
    return range ? range->minimum : 1.0f;
}

float SonvexLimiterEffect::maximumValueForParameterIndex(int key)
{
    const ControlRange *range = rangeOf(key);
    return range ? range->maximum : 1.0f;
}

qint32 SonvexLimiterEffect::applySettings()
{
    if (SonvexUnitEffect::applySettings() == 0)
        initializeParameters();
    return 0;
}

void SonvexLimiterEffect::initializeParameters()
{
    const QFEffectTable table = tuningTable(kRenderingUnit, QStringLiteral("Limiter"));
    mMinimumValues = table.numbersById(QStringLiteral("MinimumValue"));
    mMaximumValues = table.numbersById(QStringLiteral("MaximumValue"));
    // Lets a fault in the newly read table be logged once more.
    mToldOfTableFault = false;
    setValue(0.0f, 0);
    setValue(1.0f, 1);
    setValue(5.0f, 2);
}

float SonvexLimiterEffect::sv_valueForIndex(quint32 control, float value)
{
    auto entry = mMinimumValues.begin();
    // The control is a position among the minimums, not a key, and must be below their count;
    // qf_didChangeParameter checks that.
    std::advance(entry, control);
    const int key = entry->first;
    const float minimum = entry->second;
    const float maximum = mMaximumValues.count(key) ? mMaximumValues.at(key) : 0.0f;
    const float low = minimumValueForParameterIndex(key);
    const float high = maximumValueForParameterIndex(key);
    // An empty range would divide by zero below, so the table's minimum is used instead.
    if (high == low) {
        if (!std::exchange(mToldOfTableFault, true))
            QFEffectTable::logFault(QStringLiteral("Limiter"), QStringLiteral("key %1 drives no control; its minimum is kept").arg(key));
        return minimum;
    }
    // For key 2, whose control runs from 1 to 30, a value of 15.5 is halfway and gives 50 in a
    // table range of 0 to 100.
    return minimum + (maximum - minimum) * (value - low) / (high - low);
}

void SonvexLimiterEffect::qf_didChangeParameter(quint32 id)
{
    if (id > 2 || id >= mMinimumValues.size())
        return;
    const float mapped = sv_valueForIndex(id, valueForParameterId(id));
    using platform::PeakLimiterUnit;
    // The two times are scaled by 0.001, so a mapped 5 is written as 0.005; the pre-gain goes out
    // as it is.
    if (id == 0)
        setUnitParameter(PeakLimiterUnit::kPreGain, mapped);
    else
        setUnitParameter(id == 1 ? PeakLimiterUnit::kAttackTime : PeakLimiterUnit::kDecayTime, mapped * 0.001f);
}
