#pragma once

#include "helper/audioengine/SonvexUnitEffect.h"

#include <map>
#include <vector>

// A three-band tone control on the band equalizer: a low shelf at 90 Hz, a
// band at 900 Hz and a high shelf at 3000 Hz. Each band has a user value
// from -6 to 6 (ids 7, 5, 8) and a switch (ids 11, 13, 12); a band that is
// switched on gets its table's range spread over the user value.
class BandAdjustmentFilter : public SonvexUnitEffect
{
public:
    static constexpr qint64 kUnitType = 12;
    static constexpr int kRenderingUnit = 10;

    explicit BandAdjustmentFilter(qint64 unitType = kUnitType);

    qint32 applySettings() override;
    void initializeParameters();
    void applyInitialValues() override;
    void qf_setBandFilters();
    // For the gain ids the gain in dB the band gets; otherwise the stored value.
    float valueForParameterId(quint32 id) const override;
    const std::vector<float> &frequencyList() const { return mFrequencyList; }

protected:
    void qf_didChangeParameter(quint32 id) override;

private:
    void applyBandGain(quint32 band);

    std::map<int, float> mMinimumValues;
    std::map<int, float> mMaximumValues;
    std::vector<float> mFrequencyList;
    qint64 mNumberOfBands = 0;
};
