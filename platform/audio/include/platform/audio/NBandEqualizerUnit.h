#pragma once

#include "platform/audio/BiquadCascadeUnit.h"

namespace platform {

// An equalizer of up to 32 bands, each of a filter type of its own. Band i
// has the parameters kBypassBand + i … kBandwidth + i; the band-count
// property says how many bands are played.
class NBandEqualizerUnit : public BiquadCascadeUnit
{
public:
    static constexpr quint32 kGlobalGain = 0;    // dB
    static constexpr quint32 kBypassBand = 1000; // 1: the band does nothing
    static constexpr quint32 kFilterType = 2000; // a FilterType
    static constexpr quint32 kFrequency = 3000;  // Hz
    static constexpr quint32 kGain = 4000;       // dB
    static constexpr quint32 kBandwidth = 5000;  // octaves
    static constexpr quint32 kNumberOfBandsProperty = 2200;
    static constexpr quint32 kMaxNumberOfBandsProperty = 2201;
    // The band count as a parameter, for hosts that set it so.
    static constexpr quint32 kNumberOfBandsParameter = 177621;
    static constexpr int kMaximumBands = kMaximumSections;

    enum FilterType {
        Parametric = 0,
        ButterworthLowPass = 1,
        ButterworthHighPass = 2,
        ResonantLowPass = 3,
        ResonantHighPass = 4,
        BandPass = 5,
        BandStop = 6,
        LowShelf = 7,
        HighShelf = 8,
        ResonantLowShelf = 9,
        ResonantHighShelf = 10,
    };

    NBandEqualizerUnit();
    // Made under another description (an equalizer of the program's own).
    explicit NBandEqualizerUnit(AudioComponentDescription description);

    AudioStatus setIntegerProperty(quint32 id, AudioScope scope, quint32 element, quint32 value) override;
    std::optional<quint32> integerProperty(quint32 id, AudioScope scope, quint32 element) const override;
    int numberOfBands() const { return mBands.load(std::memory_order_relaxed); }

    // The section of one band from the parameters as they stand.
    Biquad bandSection(int band, double sampleRate) const;

protected:
    void parameterDidChange(quint32 id, AudioScope scope, quint32 element) override;
    void design(double sampleRate, Sections &sections) const override;

private:
    std::atomic<int> mBands = 10;
    std::atomic<int> mMaximumBands = kMaximumBands;
};

} // namespace platform
