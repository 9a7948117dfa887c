#pragma once

#include <complex>

struct fftwf_plan_s;

namespace platform {

// The spectrum of a block of real samples of one size, through FFTW's real
// transform on memory aligned for its vector code. The plan is made with the
// object and destroyed with it, under the lock every FFTW plan of the process
// is made under (the planner is not safe to call from two threads at once);
// transforming takes no lock and allocates nothing, so it may run on a
// render thread.
class RealFourierTransform
{
public:
    explicit RealFourierTransform(int size);
    ~RealFourierTransform();
    RealFourierTransform(const RealFourierTransform &) = delete;
    RealFourierTransform &operator=(const RealFourierTransform &) = delete;

    int size() const { return mSize; }
    // The block to transform, size() samples, zero until written.
    float *samples() { return mSamples; }
    // The spectrum of the block last transformed: size() / 2 + 1 bins, from
    // the DC term to the Nyquist term, unscaled.
    const std::complex<float> *bins() const { return mBins; }
    void transform();

private:
    int mSize;
    float *mSamples = nullptr;
    std::complex<float> *mBins = nullptr;
    fftwf_plan_s *mPlan = nullptr;
};

} // namespace platform
