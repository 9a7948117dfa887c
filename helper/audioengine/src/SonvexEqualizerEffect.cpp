/*
 * Drives a multi-band equalizer unit from presets. The presets and the middle frequencies of the
 * bands are read from the data store's tables, and the tables are read again after each successful
 * load. The active preset holds the gains, and qf_didChangeParameter writes them to the unit
 * together with the frequencies and bandwidths.
 */
#include "helper/audioengine/SonvexEqualizerEffect.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFDataStore.h"
#include "helper/audioengine/QFEffectTable.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "platform/audio/NBandEqualizerUnit.h"

#include <utility>

using platform::NBandEqualizerUnit;

SonvexEqualizerEffect::SonvexEqualizerEffect(qint64 unitType)
    : SonvexEqualizerEffect(unitType, QFAudioComponentDescription::getEqualizerDescription())
{
}

SonvexEqualizerEffect::SonvexEqualizerEffect(qint64 unitType, const platform::AudioComponentDescription &description)
    : SonvexUnitEffect(description)
{
    setUnitType(unitType);
    initializeParameters();
}

QList<SonvexEqualizerPreset> SonvexEqualizerEffect::factoryPresetList()
{
    const QFEffectTable table(QFDataStore::dataStore().dataValuesforRenderingUnit(kRenderingUnit), QStringLiteral("Kurma"));
    QList<SonvexEqualizerPreset> presets;
    for (const QVariant &info : table.value(QStringLiteral("Presets")).toList())
        presets.append(SonvexEqualizerPreset(info.toMap()));
    return presets;
}

// Higher bands are narrower: 0 to 4 get 0.6, 5 to 10 get 0.5, 11 to 15 get 0.4 and later ones 0.3.
float SonvexEqualizerEffect::bandwidthOfBand(quint32 band)
{
    return band <= 4 ? 0.6f : band <= 10 ? 0.5f
        : band <= 15                     ? 0.4f
                                         : 0.3f;
}

void SonvexEqualizerEffect::initializeParameters()
{
    const QFEffectTable table = tuningTable(kRenderingUnit, QStringLiteral("Kurma"));
    const QFEffectTable frequencies(table.value(QStringLiteral("MidFrequency")), QStringLiteral("Kurma"));
    // The band count, as text, is the key of the list, so 10 bands look under "10". Without a list
    // the vector is empty, and qf_didChangeParameter then applies no preset that has gains.
    mMidFrequency = frequencies.numberList(QString::number(mNumberOfBands), mNumberOfBands).value_or(std::vector<float>());
    mFactoryPresetList = factoryPresetList();
}

void SonvexEqualizerEffect::loadUnitIntoEngine(QFAudioEngine &engine, Completion completion)
{
    // The band count can be set only once the base class has loaded the unit. The caller's
    // completion runs last, so on success it finds the count and the tables in place; an error
    // skips both and is passed on.
    SonvexUnitEffect::loadUnitIntoEngine(engine, [this, completion](const platform::Error &error) {
        if (!error) {
            if (platform::AudioUnit *unit = nodeUnit())
                unit->setIntegerProperty(NBandEqualizerUnit::kNumberOfBandsProperty, platform::AudioScope::Global, 0, mNumberOfBands);
            initializeParameters();
        }
        completion(error);
    });
}

void SonvexEqualizerEffect::applyInitialValues()
{
    // A named preset that is already active is kept. Otherwise the second preset of the list
    // becomes active, which is why at least two are needed.
    if (mActiveFilter.presetName().isEmpty() && mFactoryPresetList.size() >= 2)
        mActiveFilter = mFactoryPresetList.at(1);
}

void SonvexEqualizerEffect::setActiveFilter(const SonvexEqualizerPreset &preset)
{
    setCustomValue(QVariant::fromValue(preset), kActivePreset);
}

void SonvexEqualizerEffect::setCustomValue(const QVariant &value, quint32 id)
{
    // Stored before the base class handles the value, so anything that call sets off sees the new
    // preset. A value of another type that cannot be converted gives a default preset.
    if (id == kActivePreset)
        mActiveFilter = value.value<SonvexEqualizerPreset>();
    SonvexUnitEffect::setCustomValue(value, id);
}

// Names must match exactly, and the first of two equal names wins.
qsizetype SonvexEqualizerEffect::indexOfPresetWithName(const QString &name) const
{
    for (qsizetype i = 0; i < mFactoryPresetList.size(); ++i)
        if (mFactoryPresetList.at(i).presetName() == name)
            return i;
    return kNotFound;
}

// The active preset into the unit, band by band. Band frequencies fewer
// than the preset's gains are a table fault: nothing is applied.
void SonvexEqualizerEffect::qf_didChangeParameter(quint32)
{
    const QVariantMap &gains = mActiveFilter.gainList();
    // Gains past kMaximumBands are ignored, and a preset without gains writes nothing.
    const auto bands = std::min<quint32>(quint32(gains.size()), kMaximumBands);
    if (mMidFrequency.size() < bands) {
        // The exchange returns the old flag, so the fault is logged once for this effect and not
        // at each parameter change.
        if (!std::exchange(mToldOfShortTable, true))
            QFEffectTable::logFault(QStringLiteral("Kurma"),
                                    QStringLiteral("%1 band frequencies for %2 gains").arg(mMidFrequency.size()).arg(gains.size()));
        return;
    }
    const float globalGain = qualityConsultant() ? qualityConsultant()->equalizerGlobalGain() : 1.0f;
    for (quint32 band = 0; band < bands; ++band) {
        // Each kind of parameter has one id per band, counted from its base: the gain of band 3 is
        // kGain + 3.
        setUnitParameter(NBandEqualizerUnit::kFilterType + band, NBandEqualizerUnit::Parametric);
        setUnitParameter(NBandEqualizerUnit::kFrequency + band, mMidFrequency[band]);
        setUnitParameter(NBandEqualizerUnit::kBypassBand + band, 0);
        // Gains are keyed by the band number as text, and a missing key counts as 0. A gain of 6
        // with a global gain of 0.5 gives 3.
        const float gain = gains.value(QString::number(band)).toFloat() * globalGain;
        // Muting writes a gain of 0 but leaves the active preset alone, so the next pass without
        // mute brings its gains back.
        setUnitParameter(NBandEqualizerUnit::kGain + band, isMute() ? 0.0f : gain);
        setUnitParameter(NBandEqualizerUnit::kBandwidth + band, bandwidthOfBand(band));
    }
}
