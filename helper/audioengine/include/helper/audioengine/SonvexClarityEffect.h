#pragma once

#include "helper/audioengine/QFDynamicMultibandEqGenerator.h"
#include "helper/audioengine/SonvexUnitEffect.h"
#include "platform/foundation/NotificationCenter.h"

#include <memory>
#include <optional>
#include <vector>

// Clarity: one amount from 0 to 1 moves every multiband compressor
// parameter from its table minimum to its maximum. The maxima follow the
// graphic equalizer (QFDynamicMultibandEqGenerator), so the two do not lift
// the same range twice.
class SonvexClarityEffect : public SonvexUnitEffect
{
public:
    static constexpr qint64 kUnitType = 7;
    static constexpr int kRenderingUnit = 8;

    SonvexClarityEffect();

    qint32 applySettings() override;
    qint32 unloadSettings() override;
    void initializeParameters();
    // The maxima in use.
    const std::vector<float> &presetMaxValues() const { return mGeneratedMaxValues; }
    bool shouldGenerateMaxValues() const { return mShouldGenerateMaxValues; }
    void setShouldGenerateMaxValues(bool generate) { mShouldGenerateMaxValues = generate; }
    // When the graphic equalizer's parameters changed.
    void eqPresetValueDidChange(const platform::Notification &notification);
    void sv_generateMaxValuesForMultibandForPreset(const QVariantMap &equalizerGains);

protected:
    void qf_didChangeParameter(quint32 id) override;

private:
    std::unique_ptr<QFDynamicMultibandEqGenerator> mGenerator;
    std::vector<float> mMinimumValues;
    std::vector<float> mMaximumValues;
    std::vector<float> mGeneratedMaxValues;
    bool mShouldGenerateMaxValues = false;
    std::optional<platform::ObserverToken> mEqualizerObserver;
};
