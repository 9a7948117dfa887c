/*
 * Turns a block of real samples into its size / 2 + 1 spectrum bins with one FFTW plan, bound at
 * construction to the two buffers the object owns. The plan and buffers are made and freed under
 * the planning lock; transform() takes no lock.
 */
#include "platform/audio/RealFourierTransform.h"

#include "DspLibraries.h"
#include "FftwPlanning.h"

#include <fftw3.h>

#include <algorithm>

namespace platform {

RealFourierTransform::RealFourierTransform(int size) : mSize(size)
{
    const std::lock_guard lock(fftwPlanningLock());
    mSamples = fftwf_alloc_real(size_t(size));
    mBins = reinterpret_cast<std::complex<float> *>(fftwf_alloc_complex(size_t(size / 2 + 1)));
    std::fill_n(mSamples, size, 0.0f);
    mPlan = fftwf_plan_dft_r2c_1d(size, mSamples, reinterpret_cast<fftwf_complex *>(mBins), FFTW_ESTIMATE);
    findFftwRenderFunctions();
}

RealFourierTransform::~RealFourierTransform()
{
    const std::lock_guard lock(fftwPlanningLock());
    fftwf_destroy_plan(mPlan);
    fftwf_free(mBins);
    fftwf_free(mSamples);
}

void RealFourierTransform::transform()
{
    fftwf_execute(mPlan);
}

} // namespace platform
