#pragma once

#include <QtGlobal>

#include <complex>
#include <vector>

typedef struct fftwf_plan_s *fftwf_plan;

namespace platform {

// Stretches sound in time, grain by grain: each window of the input is
// taken apart into 2048-point spectra, its phases are advanced as far as
// the grain moves on the output, and it is laid back over the grains before
// it. Everything is sized when it is made; a grain allocates nothing.
class PhaseVocoder
{
public:
    static constexpr qsizetype kSize = 2048;
    static constexpr qsizetype kBins = kSize / 2 + 1;

    // What an onset (a sudden rise over most of the spectrum) does to the
    // phases: all of them start again from the input's, only those of the
    // peaks that rose, or none.
    enum class Onsets {
        Crisp,
        Mixed,
        Smooth,
    };

    struct Grain
    {
        // How far the next grain is on the input and on the output.
        qsizetype analysisStep = 0;
        qsizetype synthesisStep = 0;
        // Whether the bins around each spectral peak keep their phases
        // relative to the peak, or every bin goes its own way.
        bool lockToPeaks = true;
        Onsets onsets = Onsets::Mixed;
    };

    explicit PhaseVocoder(int channels);
    ~PhaseVocoder();
    PhaseVocoder(const PhaseVocoder &) = delete;
    PhaseVocoder &operator=(const PhaseVocoder &) = delete;

    // Adds the grain of `windows` (kSize frames of each channel) one
    // synthesis step of the last grain after it; then the grain's
    // synthesisStep frames (at most kSize / 2) are finished.
    void addGrain(const float *const *windows, const Grain &grain);
    const float *finished(int channel) const { return mChannels[size_t(channel)].output.data(); }

private:
    using Spectrum = std::vector<std::complex<float>>;
    struct Channel
    {
        Spectrum previous; // the last grain's input spectrum
        std::vector<float> previousMagnitudes;
        Spectrum synthesised;      // the last grain's output spectrum
        std::vector<float> output; // the grains laid over each other
        bool inOnset = false;
    };

    void shiftOutput(qsizetype frames);
    void transform(const float *window);
    bool isOnset(Channel &channel) const;
    void findPeaks(bool lockToPeaks);
    void advancePhases(Channel &channel, const Grain &grain, bool onset);
    void layDown(Channel &channel);

    std::vector<Channel> mChannels;
    std::vector<float> mWindow;
    std::vector<float> mOverlap; // the windows' weight laid over each frame
    // Scratch of one channel's grain.
    float *mTime = nullptr;
    std::complex<float> *mSpectrum = nullptr;
    std::vector<float> mMagnitudes;
    std::vector<qsizetype> mPeaks;
    std::vector<qsizetype> mRegionEnds; // the first bin past each peak's region
    fftwf_plan mForward = nullptr;
    fftwf_plan mBackward = nullptr;
    Grain mLast;
};

} // namespace platform
