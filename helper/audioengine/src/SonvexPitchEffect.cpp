/*
 * Spreads one setting, parameter 0, over the pitch unit's parameters. The tuning table gives a
 * range per parameter id; a change of parameter 0 puts its value at the same relative place in
 * each range and sends the results, then mSmoothness and mTightness as they were read.
 */
#include "helper/audioengine/SonvexPitchEffect.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFEffectTable.h"

SonvexPitchEffect::SonvexPitchEffect() : SonvexUnitEffect(QFAudioComponentDescription::getPitchComponentDescription())
{
    setUnitType(kUnitType);
    initializeParameters();
}

qint32 SonvexPitchEffect::applySettings()
{
    // The ranges are read again here only if the base returned 0; the caller gets 0 either way.
    if (SonvexUnitEffect::applySettings() == 0)
        initializeParameters();
    return 0;
}

void SonvexPitchEffect::initializeParameters()
{
    const QFEffectTable table = tuningTable(kRenderingUnit, QStringLiteral("Pitch"));
    mMinimumValues = table.numbersById(QStringLiteral("MinimumValue"));
    mMaximumValues = table.numbersById(QStringLiteral("MaximumValue"));
    mSmoothness = table.number(QStringLiteral("Smoothness"));
    mTightness = table.number(QStringLiteral("Tightness"));
}

float SonvexPitchEffect::sv_valueForIndex(int id, float value) const
{
    // A bound the table lacks counts as 0. With a range of -12 to 12 and a setting of 0.75 between
    // 0 and 1, the result is -12 + 24 * 0.75 = 6.
    const auto minimum = mMinimumValues.find(id);
    const float low = minimum == mMinimumValues.end() ? 0.0f : minimum->second;
    const auto maximum = mMaximumValues.find(id);
    const float high = maximum == mMaximumValues.end() ? 0.0f : maximum->second;
    return low + (high - low) * (value - minimumValue()) / (maximumValue() - minimumValue());
}

void SonvexPitchEffect::qf_didChangeParameter(quint32 id)
{
    if (id != 0)
        return;
    const float value = valueForParameterId(0);
    for (const auto &[parameter, minimum] : mMinimumValues)
        setUnitParameter(quint32(parameter), sv_valueForIndex(parameter, value));
    setUnitParameter(kSmoothnessParameter, mSmoothness);
    setUnitParameter(kTightnessParameter, mTightness);
}
