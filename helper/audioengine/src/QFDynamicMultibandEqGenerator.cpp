#include "helper/audioengine/QFDynamicMultibandEqGenerator.h"

#include "helper/audioengine/QFDeviceDetector.h"
#include "helper/audioengine/QFEffectTable.h"

#include <array>
#include <utility>

namespace {

struct Group
{
    int firstBand;
    int bands;
    size_t entry;
};

constexpr std::array<Group, 4> kGroups { { { 0, 8, 15 }, { 8, 8, 16 }, { 16, 8, 17 }, { 24, 7, 18 } } };

} // namespace

QFDynamicMultibandEqGenerator::QFDynamicMultibandEqGenerator()
    : mMinThreshold(QFDeviceDetector::currentDeviceModel() == QFDeviceDetector::kMacBookAir ? 12.0 : 5.0)
{
}

std::optional<std::vector<float>> QFDynamicMultibandEqGenerator::dynamicMultibandPresetValues(const std::vector<float> &preset,
                                                                                              const QVariantMap &equalizerGains) const
{
    if (preset.size() < kPresetLength) {
        QFEffectTable::logFault(QStringLiteral("Multiband"), QStringLiteral("%1 values, %2 are needed").arg(preset.size()).arg(kPresetLength));
        return std::nullopt;
    }
    std::vector<float> values = preset;
    for (const Group &group : kGroups) {
        float sum = 0;
        for (int band = group.firstBand; band < group.firstBand + group.bands; ++band)
            sum += equalizerGains.value(QString::number(band)).toFloat();
        const auto threshold = float(mMinThreshold * group.bands);
        const float fullRange = 12.0f * float(group.bands);
        if (!(threshold < sum))
            continue;
        if (fullRange == threshold) {
            // Gains beyond 12 dB a band: no room to fall over, so none is taken.
            if (!std::exchange(mToldOfEmptyRange, true))
                QFEffectTable::logFault(QStringLiteral("Multiband"), QStringLiteral("the threshold leaves band %1 no range").arg(group.entry));
            continue;
        }
        const float v = values[group.entry];
        values[group.entry] = v + ((-0.5f * v - v) / (fullRange - threshold)) * (sum - threshold);
    }
    return values;
}
