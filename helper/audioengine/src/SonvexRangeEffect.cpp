#include "helper/audioengine/SonvexRangeEffect.h"

#include "AudioEngineLog.h"

#include <utility>

SonvexRangeEffect::SonvexRangeEffect(const platform::AudioComponentDescription &description, qint64 unitType, int renderingUnit, QString tableName)
    : SonvexUnitEffect(description), mRenderingUnit(renderingUnit), mTableName(std::move(tableName))
{
    setUnitType(unitType);
}

// Both lists of one length, or neither.
void SonvexRangeEffect::initializeParameters()
{
    const QFEffectTable table = tuningTable(mRenderingUnit, mTableName);
    auto minimum = table.numberList(QStringLiteral("MinimumValue"), 1);
    auto maximum = table.numberList(QStringLiteral("MaximumValue"), 1);
    if (minimum && maximum && minimum->size() != maximum->size()) {
        QFEffectTable::logFault(mTableName, QStringLiteral("%1 minima and %2 maxima").arg(minimum->size()).arg(maximum->size()));
        minimum.reset();
    }
    mMinimumValues = minimum && maximum ? *minimum : std::vector<float>();
    mMaximumValues = minimum && maximum ? *maximum : std::vector<float>();
}

float SonvexRangeEffect::sv_valueForIndex(quint32 index) const
{
    if (index >= mMinimumValues.size())
        return 0;
    return valueForParameterId(0) * (mMaximumValues[index] - mMinimumValues[index]) + mMinimumValues[index];
}

bool SonvexRangeEffect::isStereoMode() const
{
    return inputFormat().channels == 0 || inputFormat().channels == 2;
}

bool SonvexRangeEffect::shouldSkipUnit() const
{
    if (!isStereoMode()) {
        if (!std::exchange(mToldOfMultichannel, true))
            qCInfo(lcAudioEngine) << "The" << mTableName << "effect plays stereo only; it is left out of a chain of" << inputFormat().channels << "channels";
        return true;
    }
    return SonvexUnitEffect::shouldSkipUnit();
}

void SonvexRangeEffect::qf_didChangeParameter(quint32 id)
{
    if (id != 0)
        return;
    for (quint32 index = 0; index < mMinimumValues.size(); ++index)
        setUnitParameter(index, sv_valueForIndex(index));
}
