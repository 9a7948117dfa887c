/*
 * Drives a three-band equalizer unit from three gain controls, each paired with an on/off switch.
 * applySettings reads the gain limits from the tuning table first, because valueForParameterId
 * needs them to turn a control into a gain. The bands are then set up in the unit, and later
 * changes of a control or switch rewrite only the gain of the band concerned, through the same
 * applyBandGain.
 */
#include "helper/audioengine/BandAdjustmentFilter.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFEffectTable.h"
#include "platform/audio/NBandEqualizerUnit.h"

#include <array>

using platform::NBandEqualizerUnit;

namespace {

struct Band
{
    int filterType;
    float frequency;
    quint32 gainId;
    quint32 switchId;
};

// A row's position is the band's number in the unit, added to each per-band parameter id below, so
// the order of the rows matters.
constexpr std::array<Band, 3> kBands { { { NBandEqualizerUnit::LowShelf, 90, 7, 11 },
                                         { NBandEqualizerUnit::Parametric, 900, 5, 13 },
                                         { NBandEqualizerUnit::HighShelf, 3000, 8, 12 } } };

} // namespace

BandAdjustmentFilter::BandAdjustmentFilter(qint64 unitType) : SonvexUnitEffect(QFAudioComponentDescription::getEqualizerDescription())
{
    setUnitType(unitType);
}

qint32 BandAdjustmentFilter::applySettings()
{
    initializeParameters();
    const qint32 status = SonvexUnitEffect::applySettings();
    // Runs whatever the status was, and puts the three gain controls back to 0.
    applyInitialValues();
    return status;
}

void BandAdjustmentFilter::initializeParameters()
{
    const QFEffectTable table = tuningTable(kRenderingUnit, QStringLiteral("BandAdjustment"));
    mMinimumValues = table.numbersById(QStringLiteral("MinimumValues"));
    mMaximumValues = table.numbersById(QStringLiteral("MaximumValues"));
}

void BandAdjustmentFilter::applyInitialValues()
{
    mNumberOfBands = qint64(kBands.size());
    mFrequencyList.clear();
    for (const Band &band : kBands)
        mFrequencyList.push_back(band.frequency);
    for (const quint32 id : { 7u, 5u, 8u })
        setValue(0, id);
    qf_setBandFilters();
}

void BandAdjustmentFilter::qf_setBandFilters()
{
    if (platform::AudioUnit *unit = nodeUnit()) {
        unit->setIntegerProperty(NBandEqualizerUnit::kMaxNumberOfBandsProperty, platform::AudioScope::Global, 0, quint32(mNumberOfBands));
        unit->setIntegerProperty(NBandEqualizerUnit::kNumberOfBandsProperty, platform::AudioScope::Global, 0, quint32(mNumberOfBands));
    }
    for (quint32 band = 0; band < quint32(mNumberOfBands) && band < mFrequencyList.size(); ++band) {
        setUnitParameter(NBandEqualizerUnit::kFilterType + band, float(kBands[band].filterType));
        setUnitParameter(NBandEqualizerUnit::kFrequency + band, mFrequencyList[band]);
        setUnitParameter(NBandEqualizerUnit::kBypassBand + band, 0);
        if (band == 1)
            setUnitParameter(NBandEqualizerUnit::kBandwidth + band, 2.0f);
        applyBandGain(band);
    }
}

// Maps a gain control linearly so that -6 gives the table's minimum and 6 its maximum; other ids
// come back as stored. With limits of -12 and 6, a control at 0 gives 18 / 12 * 6 - 12 = -3, the
// middle of the range rather than 0.
float BandAdjustmentFilter::valueForParameterId(quint32 id) const
{
    for (const Band &band : kBands) {
        if (band.gainId != id)
            continue;
        // A band switched off has gain 0 even if its limits exclude it; the stored control is left
        // alone and counts again once the switch is on.
        if (SonvexUnitEffect::valueForParameterId(band.switchId) == 0)
            return 0;
        const auto minimum = mMinimumValues.find(int(id));
        const auto maximum = mMaximumValues.find(int(id));
        const float low = minimum == mMinimumValues.end() ? 0.0f : minimum->second;
        const float high = maximum == mMaximumValues.end() ? 0.0f : maximum->second;
        // The base class gives the raw control; this override would call itself without end.
        return (high - low) / 12.0f * (SonvexUnitEffect::valueForParameterId(id) + 6.0f) + low;
    }
    return SonvexUnitEffect::valueForParameterId(id);
}

void BandAdjustmentFilter::applyBandGain(quint32 band)
{
    setUnitParameter(NBandEqualizerUnit::kGain + band, valueForParameterId(kBands[band].gainId));
}

void BandAdjustmentFilter::qf_didChangeParameter(quint32 id)
{
    // A switch acts through the gain too: the band's bypass parameter keeps the 0 written at
    // set-up.
    for (quint32 band = 0; band < kBands.size(); ++band)
        if (kBands[band].gainId == id || kBands[band].switchId == id)
            applyBandGain(band);
}
