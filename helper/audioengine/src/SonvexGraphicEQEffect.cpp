/*
 * Works out equalizer band gains from the map held under parameter 0 and writes them to the unit.
 * qf_didChangeParameter sends each entry through bandValue, which adds the correction curves, and
 * then through either the preset thresholds or finetunedParamValue. Nothing is computed until
 * applySettings has filled mCurves and mBandTables. A preset change in a running graph is spread
 * over stages: the render callback only counts cycles in an atomic, and a timer on the effect's
 * thread applies one stage for each counted cycle.
 */
#include "helper/audioengine/SonvexGraphicEQEffect.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFQualityConsultant.h"
#include "helper/audioengine/SonvexNotifications.h"
#include "helper/audioengine/SonvexParameterFade.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace {

// The curves by band: intensity, then the correction curves of full and
// soft rendering, for wireless headphones of the one kind, and for the
// others (made, never chosen).
const std::array<SonvexGraphicEQEffect::Curve, 7> kCurves { {
    // intensity
    { 0, 0, 0.6f, 1.5f, 2, 2, 1, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0, 0, 0.5f, 1, 0.75f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0.5f, 1, 1.2f, 1.6f, 2, 2, 0, 0 },
    // full
    { 0, 0, 0.5f, 1, 1.22f, 1.22f, 0.6f, 0, 1, 0, 1.22f, 0.23f, 0.5f, -0.5f, -0.73f, 0, 1.6f, 1, 0.25f, 0.75f, 0.5f, -0.6f, 0.5f, -1.22f, -0.5f, 1.6f, 1.2f, 1.22f, 1.31f, 1.4f, 0.1f, 0 },
    // soft
    { 0, 0, 0.33f, 0.33f, 0.82f, 0.82f, 0.33f, 0, 0.221f, 0, 0.221f, -0.75f, 0, -0.82f, 0, 0, 0.5f, 0.221f, -0.5f, 0.5f, 2.3f, 0.5f, 0.5f, -3.7f, -1.8f, 0.221f, 0.75f, 1, 1, 1, 0.1f, 0 },
    // fullAirPod
    { 0, 0, 0.5f, 1, 1.13f, 1.13f, 0.5f, 0, 0.5f, 0.221f, 0.91f, 0.5f, 0.41f, 0, 1.22f, 0.33f, 1.22f, 0.25f, 1, 0.82f, 2.21f, 0.41f, 0.91f, -2.5f, -1, 0.75f, 1, 1, 1.22f, 1.22f, -0.33f, -2 },
    // softAirPod
    { 0, 0, 0.33f, 0.33f, 0.82f, 0.82f, 0.33f, 0, 0.221f, 0.221f, 0.6f, 0.2f, 0.221f, -0.41f, 1.22f, 0.33f, 0.82f, 0.221f, -0.5f, 0.82f, 2.53f, 0.82f, 0.82f, -3.7f, -1.8f, 0.221f, 0.75f, 1, 1, 1, -2, -2 },
    // fullWireless
    { 0, 0, 0.5f, 1, 1.13f, 1.13f, 0.5f, 0, 0.5f, 0.221f, 0.73f, -0.1f, 0.41f, -0.221f, 0, 0, 1, 0.25f, 1, 0.82f, 1.9f, 0.41f, 0.82f, -2.5f, -1, 0.75f, 1, 1, 1.22f, 1.22f, 0.1f, 0 },
    // softWireless
    { 0, 0, 0.33f, 0.33f, 0.82f, 0.82f, 0.33f, 0, 0.221f, 0.221f, 0.41f, -0.5f, 0.221f, -0.6f, 0, 0, 0.5f, 0.221f, -0.5f, 0.82f, 2.53f, 0.82f, 0.82f, -3.7f, -1.8f, 0.221f, 0.75f, 1, 1, 1, 0.1f, 0 },
} };

// The four tables that follow are indexed by band minus 22, so entry 0 belongs to band 22 and
// entry 3 to band 25. The first two serve full rendering, the kCr pair soft rendering.
constexpr std::array<float, 4> kMidGainChanges { -0.5f, -0.6f, -2.8f, -1.0f };
constexpr std::array<float, 4> kMidVolumeChanges { -1.2f, -1.4f, -8.2f, -2.21f };
constexpr std::array<float, 4> kCrMidGainChanges { -0.25f, -0.9f, -1.0f, -0.25f };
constexpr std::array<float, 4> kCrMidVolumeChanges { -1.0f, -2.8f, -3.7f, -1.0f };
// One entry for each of bands 0 to 6, scaled by parameter 6 before the curve is added.
constexpr std::array<float, 7> kFullBassGains { 0, 0, 1.0f, 1.6f, 2.12f, 2.12f, 1.5f };
constexpr qint64 kWirelessSystemProfile = 8;
constexpr quint32 kFullBassAmount = 6;

bool isMidBand(int band)
{
    return band >= 22 && band <= 25;
}

} // namespace

SonvexGraphicEQEffect::SonvexGraphicEQEffect(qint64 unitType) : SonvexUnitEffect(QFAudioComponentDescription::getGraphicEQDescription())
{
    setUnitType(unitType);
    mFadeTimer.setInterval(5);
    mFadeTimer.callOnTimeout([this] { drainFadeStages(); });
}

qint32 SonvexGraphicEQEffect::applySettings()
{
    const qint32 status = SonvexUnitEffect::applySettings();
    defineCorrectionCurves();
    // The full-bass amount starts at 0 without a recomputation.
    const std::optional<BandTables> tables = std::exchange(mBandTables, std::nullopt);
    // While mBandTables is empty, qf_didChangeParameter returns at its first test; the tables come
    // back on the next line.
    setValue(0, kFullBassAmount);
    mBandTables = tables;
    return status;
}

qint32 SonvexGraphicEQEffect::unloadSettings()
{
    // Emptying the tables also stops parameter changes from reaching the unit until
    // defineCorrectionCurves fills them again.
    mBandTables.reset();
    mFadeStagesLeft = 0;
    mFadeTicking = false;
    mFadeTimer.stop();
    return SonvexUnitEffect::unloadSettings();
}

void SonvexGraphicEQEffect::defineCorrectionCurves()
{
    mCurves = Curves { kCurves[0], kCurves[1], kCurves[2], kCurves[3], kCurves[4], kCurves[5], kCurves[6] };
    // Tables that are already set are kept; only an empty mBandTables gets the defaults.
    if (!mBandTables)
        mBandTables = BandTables { kMidGainChanges, kMidVolumeChanges, kCrMidGainChanges, kCrMidVolumeChanges, kFullBassGains };
}

// Reads mCurves without a test, so it may be called only once the curves are defined; bandValue
// checks that first. Without a consultant the choice falls on the curves for other than wireless
// output.
const SonvexGraphicEQEffect::Curve &SonvexGraphicEQEffect::correctionCurve() const
{
    const bool wireless = qualityConsultant() && qualityConsultant()->systemProfile() == kWirelessSystemProfile;
    if (mSoftRendering)
        return wireless ? mCurves->softAirPod : mCurves->soft;
    return wireless ? mCurves->fullAirPod : mCurves->full;
}

bool SonvexGraphicEQEffect::shouldSkipUnit() const
{
    // A consultant that supports 3D keeps the unit in use whatever the base class would decide.
    if (qualityConsultant() && qualityConsultant()->supports3D())
        return false;
    return SonvexUnitEffect::shouldSkipUnit();
}

void SonvexGraphicEQEffect::setSoftRendering(bool soft)
{
    SonvexUnitEffect::setSoftRendering(soft);
    mSoftRendering = soft;
}

void SonvexGraphicEQEffect::setCustomValue(const QVariant &value, quint32 id)
{
    SonvexUnitEffect::setCustomValue(value, id);
    platform::NotificationCenter::defaultCenter().post(kSVUnitParameterDidChangeNotification, static_cast<QFQualityConsultedUnit *>(this),
                                                       { { kSVUnitTypeKey, unitType() } });
}

void SonvexGraphicEQEffect::didChangeSystemProfile()
{
    SonvexUnitEffect::didChangeSystemProfile();
    // The curve choice and several reductions depend on the profile, so the stored gains are run
    // through bandValue again; id 0 passes the filter there.
    qf_didChangeParameter(0);
}

void SonvexGraphicEQEffect::didChangeOutputDeviceProfile()
{
    SonvexUnitEffect::didChangeOutputDeviceProfile();
    qf_didChangeParameter(0);
}

float SonvexGraphicEQEffect::clipGainValues(float gain) const
{
    // Without a threshold of its own the gain is held between -12 and 12, so 15 becomes 12.
    const auto [minimum, maximum] = mEqGainThreshold.value_or(std::pair { -12.0f, 12.0f });
    return gain > maximum ? maximum : gain < minimum ? minimum
                                                     : gain;
}

// The order of steps matters: the gain is clipped, the curve term is added, low bands may be
// divided, and only then do midBandValue or otherBandValue shape the sum. The limits therefore
// hold for the incoming gain and not for the result. A band outside the range gives 0, and muting
// replaces the gain by 0 but still lets the curves in.
float SonvexGraphicEQEffect::bandValue(int band, float gain) const
{
    if (!mCurves || !mBandTables || band < 0 || band >= kBands)
        return 0;
    const float clipped = isMute() ? 0.0f : clipGainValues(gain);
    const QFQualityConsultant *consultant = qualityConsultant();
    const bool independentBass = mShouldSupport3DIndepedentBass || (consultant && consultant->renderingMode() == 1);
    // Without independent bass the curves play no part, and the clipped gain is the whole result.
    if (!independentBass)
        return clipped;
    const float curve = correctionCurve()[size_t(band)];
    // The bits are compared, not the number, so -0.0f also counts as switched on.
    const bool fullBass = std::bit_cast<std::uint32_t>(valueForParameterId(5)) != 0;
    float term = curve;
    // With full bass on, parameter 6 at 0.5 and the full curve, band 3 gets 0.5 * 1.6 + 1 = 1.8.
    // With it off, bands 0 to 7 drop their curve for a flat -0.25.
    if (band < 7)
        term = fullBass ? valueForParameterId(kFullBassAmount) * mBandTables->fullBass[size_t(band)] + curve : -0.25f;
    else if (band == 7)
        term = fullBass ? curve : -0.25f;
    float base = clipped + term;
    const qint64 deviceProfile = consultant ? consultant->deviceProfile() : 0;
    // Only a boost in bands 0, 1, 7, 8 and 9 is weakened, so 4.8 becomes 2 while -4.8 stays.
    if (mSystemSpecificPresetIsSet && (deviceProfile == 1 || deviceProfile == 2) && (band <= 1 || (band >= 7 && band <= 9)) && base > 0)
        base = float(double(base) / 2.4);
    float value = isMidBand(band) ? midBandValue(band, base) : otherBandValue(band, base, term);
    const bool narrowDevice = deviceProfile == 1 && consultant && (consultant->systemProfile() == 2 || consultant->systemProfile() == 3);
    // This reduction is for full rendering only; otherBandValue has its own for soft rendering,
    // from band 26 on and before the term is added.
    if (!mSoftRendering && narrowDevice && band >= 24 && value > 0)
        value *= 0.6f;
    return value;
}

// Handles bands 22 to 25 only, since j indexes tables of four. The higher parameter 3 is, the less
// the tables count: at 1 both q and r are 0. With parameter 3 at 0.5, parameter 2 at 1 and
// parameter 1 at 0, full rendering takes band 22 from 3 to 3 + 0.5 * -1.2 + 0.5 * -0.5 = 2.15.
float SonvexGraphicEQEffect::midBandValue(int band, float base) const
{
    const size_t j = size_t(band - 22);
    const float intensity = mCurves->intensity[size_t(band)] * valueForParameterId(1);
    const double mid = valueForParameterId(3);
    const auto q = float(1.0 - mid);
    const auto r = float(double(valueForParameterId(2)) * (1.0 - mid));
    const BandTables &tables = *mBandTables;
    float value = 0;
    if (!mSoftRendering) {
        value = base + (intensity + (r * tables.midVolume[j] + q * tables.midGain[j]));
    } else {
        const QFQualityConsultant *consultant = qualityConsultant();
        const bool narrowDevice = consultant && consultant->deviceProfile() == 1 && (consultant->systemProfile() == 2 || consultant->systemProfile() == 3);
        value = narrowDevice ? base + (intensity + (r * 1.5f * tables.crMidVolume[j] + q * 1.22f * tables.crMidGain[j]))
                             : base + (intensity + (q * tables.crMidGain[j] + r * tables.crMidVolume[j]));
    }
    // Of the two shaping methods only this one limits its result.
    return std::clamp(value, -16.0f, 16.0f);
}

float SonvexGraphicEQEffect::otherBandValue(int band, float base, float term) const
{
    // Parameter 1 scales the intensity curve, so at 0 the curve adds nothing.
    const float intensity = mCurves->intensity[size_t(band)] * valueForParameterId(1);
    // The base already holds the term, which therefore counts twice: a clipped gain of 2 with a
    // term of 0.5 and no intensity gives 3.
    if (!mSoftRendering)
        return base + (intensity + term);
    float shaped = base;
    if (band <= 8 && shaped > 0) {
        const double mix = valueForParameterId(2);
        const double shaping = valueForParameterId(4);
        // With parameter 2 at 0 only the band weight is left, rising from 0.75 at band 0 to 1 at
        // band 8. With parameters 2 and 4 both at 1, band 8 keeps 0.45 of its boost.
        shaped = float((1 - 0.55 * mix) * ((mix * shaping + 1 - mix) * (band * 0.03125 + 0.75)) * shaped);
    }
    const QFQualityConsultant *consultant = qualityConsultant();
    const bool narrowDevice = consultant && consultant->deviceProfile() == 1 && (consultant->systemProfile() == 2 || consultant->systemProfile() == 3);
    if (narrowDevice && band >= 26 && shaped > 0)
        shaped *= 0.6f;
    return (intensity + term) + shaped;
}

// A missing table, a missing band or an entry that is no number gives the fallback, which lets the
// caller chain lookups from general to specific.
double SonvexGraphicEQEffect::cutOffIn(const QVariantMap &tables, const QString &bandKey, double fallback) const
{
    const bool internal = !qualityConsultant() || qualityConsultant()->deviceProfile() == 0;
    const QVariant cutOff = tables.value(internal ? QStringLiteral("internalSpeaker") : QStringLiteral("Common")).toMap().value(bandKey);
    bool isNumber = false;
    const float number = cutOff.toFloat(&isNumber);
    return isNumber ? double(number) : fallback;
}

float SonvexGraphicEQEffect::applyPresetThresholdInfoToParamValue(float value, qint64 band) const
{
    const QString key = QString::number(band);
    // Each result is the fallback of the next lookup, so the most specific entry wins: general,
    // preset, device model, then preset within the model. The first fallback is the value itself,
    // so without any entry it passes unchanged.
    double cutOff = cutOffIn(mPresetThresholdInfo, key, value);
    if (!mPresetIdentifier.isEmpty())
        cutOff = cutOffIn(mPresetThresholdInfo.value(mPresetIdentifier).toMap(), key, cutOff);
    if (!mDeviceModelIdentifier.isEmpty()) {
        const QVariantMap model = mPresetThresholdInfo.value(mDeviceModelIdentifier).toMap();
        cutOff = cutOffIn(model, key, cutOff);
        if (!mPresetIdentifier.isEmpty())
            cutOff = cutOffIn(model.value(mPresetIdentifier).toMap(), key, cutOff);
    }
    // A cut-off can only lower a value: with 6 as the general entry and 4 for the model, 5 becomes
    // 4 and 3 stays 3.
    return double(value) <= cutOff ? value : float(cutOff);
}

// No Linux machine is one of the model families the low bands were tuned
// for, so the lowest six bands rest on the internal speakers and on
// profile 4, as on every machine outside them.
float SonvexGraphicEQEffect::finetunedParamValue(float value, qint64 band) const
{
    const QFQualityConsultant *consultant = qualityConsultant();
    const qint64 deviceProfile = consultant ? consultant->deviceProfile() : 0;
    if ((deviceProfile == 0 || deviceProfile == 4) && band < 6)
        value = 0;
    value *= consultant ? consultant->equalizerGlobalGain() : 1.0f;
    // Boosts in bands up to 7 are cut harder than the rest: in band 6 a 3 becomes 2, in band 9 it
    // becomes 2.46, and a cut of -3 becomes -2.46 in either.
    if (mReduceInputGain)
        value = (band > 7 || value <= 0) ? float(double(value) * 0.82) : value / 1.5f;
    return value;
}

void SonvexGraphicEQEffect::qf_didChangeParameter(quint32 id)
{
    // Parameter 4 is read by otherBandValue but starts no recomputation, so a new value shows only
    // when another parameter or a profile changes.
    if (id > 6 || id == 4 || !mBandTables || !mCurves)
        return;
    const QVariantMap gains = customValueForParameterId(0).toMap();
    for (auto it = gains.cbegin(); it != gains.cend(); ++it) {
        const int band = it.key().toInt();
        const float value = bandValue(band, it.value().toFloat());
        // Threshold info takes the place of the fine tuning, so the global gain and the input gain
        // reduction do not apply then. Bands missing from the map are not written.
        setUnitParameter(quint32(band), mPresetThresholdInfo.isEmpty() ? finetunedParamValue(value, band) : applyPresetThresholdInfoToParamValue(value, band));
    }
}

void SonvexGraphicEQEffect::rampPresetChanges(const QVariantMap &targets)
{
    // Outside the graph no render cycles arrive to drive the stages, so the targets are set at
    // once.
    if (!engineNode().isInGraph()) {
        setCustomValue(targets, 0);
        return;
    }
    const QVariantMap current = customValueForParameterId(0).toMap();
    // The steps start from the values reached so far, so a call in the middle of a fade goes on
    // from there. A band without a current value counts as 0: a target of 6 is then reached in
    // kStages steps of 6 / kStages.
    mFadeIncrements.clear();
    for (auto it = targets.cbegin(); it != targets.cend(); ++it)
        mFadeIncrements.insert(it.key(), (it.value().toFloat() - current.value(it.key()).toFloat()) / float(SonvexParameterFade::kStages));
    mFadeStagesLeft = SonvexParameterFade::kStages;
    // The old count is cleared before ticking starts, so cycles left from an earlier fade do not
    // advance this one.
    mFadeCycles = 0;
    mFadeTicking = true;
    mFadeTimer.start();
}

void SonvexGraphicEQEffect::applyStageFadeValues()
{
    // The increment is added to the stored gain, not to a remembered start. Each stage goes
    // through setCustomValue and so posts the parameter notification too.
    const QVariantMap current = customValueForParameterId(0).toMap();
    QVariantMap next;
    for (auto it = mFadeIncrements.cbegin(); it != mFadeIncrements.cend(); ++it)
        next.insert(it.key(), current.value(it.key()).toFloat() + it.value().toFloat());
    --mFadeStagesLeft;
    setCustomValue(next, 0);
}

// On the render thread: the cycle is counted, no more.
void SonvexGraphicEQEffect::handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers)
{
    SonvexUnitEffect::handleRenderCallback(phase, buffers);
    // Only the phase before rendering counts, so one cycle is not counted twice.
    if (phase == platform::RenderPhase::PreRender && mFadeTicking.load(std::memory_order_relaxed))
        mFadeCycles.fetch_add(1, std::memory_order_relaxed);
}

// On the effect's thread: a stage for each render cycle that went by.
void SonvexGraphicEQEffect::drainFadeStages()
{
    // The exchange reads and clears the count in one step, so a cycle counted meanwhile waits for
    // the next tick. A late timer catches up: three cycles give three stages, and any beyond the
    // last stage are dropped.
    for (int cycles = mFadeCycles.exchange(0, std::memory_order_relaxed); cycles > 0 && mFadeStagesLeft > 0; --cycles)
        applyStageFadeValues();
    if (mFadeStagesLeft == 0) {
        mFadeTicking = false;
        mFadeTimer.stop();
    }
}
