#pragma once

#include "HrtfSet.h"

#include <QtGlobal>

#include <complex>
#include <vector>

typedef struct fftwf_plan_s *fftwf_plan;

namespace platform {

// Convolves each of some mono sources with a pair of ear responses and adds
// them up, block by block (uniformly partitioned overlap-save through
// FFTW3): a block of kBlock frames in gives kBlock frames out, so the sound
// comes kBlock frames late. A source whose responses change is faded from
// the old pair to the new one over one block. The responses' spectra are
// made off the render thread (makeFilter); everything else runs on the
// render thread and allocates nothing after prepare().
class BinauralConvolver
{
public:
    static constexpr qsizetype kBlock = 128;

    // A pair of responses as the spectra of their partitions.
    struct Filter
    {
        std::vector<std::complex<float>> left;
        std::vector<std::complex<float>> right;
    };

    BinauralConvolver();
    ~BinauralConvolver();
    BinauralConvolver(const BinauralConvolver &) = delete;
    BinauralConvolver &operator=(const BinauralConvolver &) = delete;

    // Not while rendering: room for `sources` sources of responses of up to `responseLength` taps.
    void prepare(int sources, qsizetype responseLength);
    int partitions() const { return mPartitions; }
    // From any thread but the render thread once prepared; the spectra of a pair.
    Filter makeFilter(const HrtfSet::Response &response) const;

    // The render thread's side, per block.
    void clear();
    // The source's responses from now on (same partition count as prepared).
    void setFilter(int source, const Filter &filter);
    // The next kBlock frames of one source.
    void addSource(int source, const float *input);
    // The block's sum, into kBlock frames of each ear; starts the next block.
    void finish(float *left, float *right);

private:
    using Spectrum = std::vector<std::complex<float>>;
    struct Source
    {
        std::vector<float> window;     // the last two blocks of input
        std::vector<Spectrum> history; // the spectra of the last windows, newest at `head`
        int head = 0;
        Filter active;
        Filter previous;
        bool fading = false;
        bool hasFilter = false;
    };
    // The sum of one source's history times a pair, added into two spectra.
    void accumulate(const Source &source, const Filter &filter, Spectrum &left, Spectrum &right) const;
    void inverse(Spectrum &spectrum, float *into);

    int mPartitions = 0;
    qsizetype mBins = kBlock + 1;
    std::vector<Source> mSources;
    // The block's sums: steady, fading out, fading in, for each ear.
    std::vector<Spectrum> mSums;
    bool mFadedThisBlock = false;
    std::vector<float> mTime;
    std::vector<float> mFadeOut;
    std::vector<float> mFadeIn;
    fftwf_plan mForward = nullptr;
    fftwf_plan mBackward = nullptr;
};

} // namespace platform
