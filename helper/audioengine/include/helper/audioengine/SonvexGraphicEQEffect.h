#pragma once

#include "helper/audioengine/SonvexUnitEffect.h"

#include <QTimer>
#include <QVariantMap>

#include <array>
#include <atomic>
#include <optional>

// The main equalizer, on the graphic equalizer unit. The user's band gains
// (custom parameter 0, band in decimal -> dB) never reach the unit as they
// are: each band's value is the clipped gain shaped by a correction curve
// for the rendering, an intensity curve, steps in the middle bands, a bass
// boost, and then either the machine's fine tuning or the cut-offs of a
// preset's threshold tables. Parameters 1 to 6 shape it (the 3D effect
// drives 3 to 6). Every change of the gains is told to the other effects.
class SonvexGraphicEQEffect : public SonvexUnitEffect
{
public:
    static constexpr qint64 kUnitType = 3;
    static constexpr int kBands = 32;
    using Curve = std::array<float, kBands>;

    explicit SonvexGraphicEQEffect(qint64 unitType = kUnitType);

    qint32 applySettings() override;
    qint32 unloadSettings() override;
    void defineCorrectionCurves();
    // The curve of the current rendering and system profile.
    const Curve &correctionCurve() const;
    bool shouldSkipUnit() const override;
    void setSoftRendering(bool soft) override;
    // Then tells the others ("SVUnitParameterDidChangeNotification").
    void setCustomValue(const QVariant &value, quint32 id) override;
    void didChangeSystemProfile() override;
    void didChangeOutputDeviceProfile() override;

    float clipGainValues(float gain) const;
    // What band `band` gets for the user's gain, before cut-off or fine tuning.
    float bandValue(int band, float gain) const;
    float applyPresetThresholdInfoToParamValue(float value, qint64 band) const;
    float finetunedParamValue(float value, qint64 band) const;

    // Fades the band gains to `targets` over the fade's stages, one a render
    // cycle; the stages are applied on this effect's thread.
    using SonvexEffect::rampPresetChanges;
    void rampPresetChanges(const QVariantMap &targets);
    void applyStageFadeValues();
    bool isFading() const { return mFadeStagesLeft > 0; }

    void setShouldSupport3DIndepedentBass(bool support) { mShouldSupport3DIndepedentBass = support; }
    void setSystemSpecificPresetIsSet(bool set) { mSystemSpecificPresetIsSet = set; }
    void setReduceInputGain(bool reduce) { mReduceInputGain = reduce; }
    // The clipping range of the user's gains; -12 to 12 without one.
    void setEqGainThreshold(std::optional<std::pair<float, float>> range) { mEqGainThreshold = range; }
    void setPresetThresholdInfo(const QVariantMap &info) { mPresetThresholdInfo = info; }
    void setPresetIdentifier(const QString &identifier) { mPresetIdentifier = identifier; }
    void setDeviceModelIdentifier(const QString &identifier) { mDeviceModelIdentifier = identifier; }

protected:
    void qf_didChangeParameter(quint32 id) override;
    void handleRenderCallback(platform::RenderPhase phase, platform::AudioBuffers &buffers) override;

private:
    struct Curves
    {
        Curve intensity, full, soft, fullAirPod, softAirPod, fullWireless, softWireless;
    };
    struct BandTables
    {
        std::array<float, 4> midGain, midVolume, crMidGain, crMidVolume;
        std::array<float, 7> fullBass;
    };
    float midBandValue(int band, float base) const;
    float otherBandValue(int band, float base, float term) const;
    double cutOffIn(const QVariantMap &tables, const QString &bandKey, double fallback) const;
    void drainFadeStages();

    std::optional<Curves> mCurves;
    std::optional<BandTables> mBandTables;
    bool mSoftRendering = false;
    bool mShouldSupport3DIndepedentBass = false;
    bool mSystemSpecificPresetIsSet = false;
    bool mReduceInputGain = false;
    std::optional<std::pair<float, float>> mEqGainThreshold;
    QVariantMap mPresetThresholdInfo;
    QString mPresetIdentifier;
    QString mDeviceModelIdentifier;
    QVariantMap mFadeIncrements;
    int mFadeStagesLeft = 0;
    std::atomic<bool> mFadeTicking = false;
    std::atomic<int> mFadeCycles = 0; // render cycles not yet taken as stages
    QTimer mFadeTimer;
};
