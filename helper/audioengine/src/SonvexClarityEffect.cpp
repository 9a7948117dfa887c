/*
 * Drives a multiband unit by blending between two lists of parameter values, a minimum and a
 * maximum. The maximum list is first adapted to the graphic equalizer's current gains, and an
 * observer adapts it again whenever that equalizer reports a change. Parameter 0 then chooses the
 * point between the lists, and the blend is sent to the unit value by value.
 */
#include "helper/audioengine/SonvexClarityEffect.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFEffectTable.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SonvexNotifications.h"

#include <algorithm>

SonvexClarityEffect::SonvexClarityEffect() : SonvexUnitEffect(QFAudioComponentDescription::getMultibandDescription())
{
    setUnitType(kUnitType);
}

qint32 SonvexClarityEffect::applySettings()
{
    const qint32 status = SonvexUnitEffect::applySettings();
    // The generator has to exist before the maximum values are worked out, and the lists have to
    // be read before that too.
    mGenerator = std::make_unique<QFDynamicMultibandEqGenerator>();
    initializeParameters();
    if (mShouldGenerateMaxValues) {
        const QVariant gains = qualityConsultant() ? qualityConsultant()->qualityCustomParameter(0, QFQualityConsultant::kGraphicEqualizerUnit) : QVariant();
        sv_generateMaxValuesForMultibandForPreset(gains.toMap());
        mEqualizerObserver = platform::NotificationCenter::defaultCenter().addObserver(
            kSVUnitParameterDidChangeNotification, [this](const platform::Notification &notification) { eqPresetValueDidChange(notification); });
    }
    return status;
}

qint32 SonvexClarityEffect::unloadSettings()
{
    // The observer calls back into this object, so it goes before the settings it relies on.
    mEqualizerObserver.reset();
    return SonvexUnitEffect::unloadSettings();
}

// Both lists whole, or neither: a short table leaves the effect neutral.
void SonvexClarityEffect::initializeParameters()
{
    const QFEffectTable table = tuningTable(kRenderingUnit, QStringLiteral("Multiband"));
    const auto minimum = table.numberList(QStringLiteral("MinimumValue"), QFDynamicMultibandEqGenerator::kPresetLength);
    const auto maximum = table.numberList(QStringLiteral("MaximumValue"), QFDynamicMultibandEqGenerator::kPresetLength);
    mMinimumValues = minimum && maximum ? *minimum : std::vector<float>();
    mMaximumValues = minimum && maximum ? *maximum : std::vector<float>();
    // qf_didChangeParameter() walks the lists with one index, so they are cut to the same length.
    // Empty lists make that loop send nothing.
    const size_t both = std::min(mMinimumValues.size(), mMaximumValues.size());
    mMinimumValues.resize(both);
    mMaximumValues.resize(both);
    // The table's own maximum serves until gains have been worked in, and remains if the generator
    // gives no result.
    mGeneratedMaxValues = mMaximumValues;
    mShouldGenerateMaxValues = true;
}

void SonvexClarityEffect::sv_generateMaxValuesForMultibandForPreset(const QVariantMap &equalizerGains)
{
    if (!mGenerator || mMaximumValues.empty())
        return;
    // Each run starts from the table's maximum and not from the last result, so repeated equalizer
    // changes do not pile up.
    if (const auto generated = mGenerator->dynamicMultibandPresetValues(mMaximumValues, equalizerGains))
        mGeneratedMaxValues = *generated;
}

void SonvexClarityEffect::eqPresetValueDidChange(const platform::Notification &notification)
{
    if (notification.userInfo.value(kSVUnitTypeKey).toLongLong() != QFQualityConsultant::kGraphicEqualizerUnit || isMute()
        || !mShouldGenerateMaxValues || !qualityConsultant())
        return;
    // This only refreshes the upper list; the unit receives the new values when parameter 0 is
    // next applied.
    sv_generateMaxValuesForMultibandForPreset(qualityConsultant()->qualityCustomParameter(0, QFQualityConsultant::kGraphicEqualizerUnit).toMap());
}

void SonvexClarityEffect::qf_didChangeParameter(quint32 id)
{
    if (id != 0)
        return;
    const float amount = valueForParameterId(0);
    // An amount of 0 gives the minimum and 1 the generated maximum. With a minimum of 2, a maximum
    // of 6 and an amount of 0.25, the unit gets 2 + 0.25 * 4 = 3.
    for (size_t i = 0; i < mMinimumValues.size(); ++i)
        setUnitParameter(quint32(i), mMinimumValues[i] + amount * (mGeneratedMaxValues[i] - mMinimumValues[i]));
}
