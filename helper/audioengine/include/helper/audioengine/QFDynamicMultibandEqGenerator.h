#pragma once

#include <QVariantMap>

#include <optional>
#include <vector>

// Lowers the band gains of a multiband compressor's settings (entries 15 to
// 18) where the graphic equalizer already lifts the same range, so that the
// two do not add up: a group of equalizer bands whose gains sum to more than
// the threshold pulls its compressor band down, to half its gain turned over
// when every band of the group stands at 12 dB.
class QFDynamicMultibandEqGenerator
{
public:
    static constexpr size_t kPresetLength = 19;

    // The threshold by the machine: 12 dB a band on the thin notebooks, else 5.
    QFDynamicMultibandEqGenerator();
    explicit QFDynamicMultibandEqGenerator(double minThreshold) : mMinThreshold(minThreshold) {}

    double minThreshold() const { return mMinThreshold; }

    // A copy of `preset` with entries 15 to 18 for the equalizer's band
    // gains (by band index written in decimal; an absent band counts 0).
    // Nothing for a preset shorter than kPresetLength.
    std::optional<std::vector<float>> dynamicMultibandPresetValues(const std::vector<float> &preset, const QVariantMap &equalizerGains) const;

private:
    double mMinThreshold;
    mutable bool mToldOfEmptyRange = false;
};
