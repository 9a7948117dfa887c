/*
 * Filters several mono sources with left and right ear responses and mixes them into one stereo
 * block, working on spectra. prepare() sizes all the storage, makeFilter() turns responses into
 * partition spectra, and setFilter() installs them for a source. For each block, addSource()
 * transforms a source's newest input and adds its products into the shared sums, then finish()
 * transforms the sums back and clears them. The inverse transforms are thus per ear and not per
 * source, two in a steady block and six when some source fades. finish() has to follow the block's
 * last addSource().
 */
#include "BinauralConvolver.h"
#include "DspLibraries.h"
#include "FftwPlanning.h"

#include <fftw3.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// A transform spans two blocks, 256 samples, and gives 129 bins. A partition of 128 taps wraps
// round only into the first half of the result, so the last 128 samples are a true linear
// convolution.
constexpr qsizetype kSize = 2 * BinauralConvolver::kBlock;

// FFTW's complex type is an array of two floats, real part first, which is also how
// std::complex<float> is laid out.
fftwf_complex *asFftw(std::complex<float> *values)
{
    return reinterpret_cast<fftwf_complex *>(values);
}

// Indices into mSums. The order matters: finish() adds 2 to an Out entry to reach the In entry of
// the same ear, and SumCount sizes the array.
enum Sum {
    SteadyLeft,
    SteadyRight,
    OutLeft,
    OutRight,
    InLeft,
    InRight,
    SumCount,
};

} // namespace

BinauralConvolver::BinauralConvolver()
{
    // Scratch arrays that only serve the planning. Each later execution names its own arrays,
    // which must have the same size and alignment as these.
    std::vector<float> time(static_cast<size_t>(kSize));
    Spectrum spectrum(static_cast<size_t>(mBins));
    // FFTW's planner keeps global state and is not thread-safe, whereas executing a finished plan
    // is.
    const std::lock_guard lock(fftwPlanningLock());
    // Planned on vectors' memory, as every array they run on is (aligned
    // for FFTW's vector code).
    mForward = fftwf_plan_dft_r2c_1d(int(kSize), time.data(), asFftw(spectrum.data()), FFTW_ESTIMATE);
    mBackward = fftwf_plan_dft_c2r_1d(int(kSize), asFftw(spectrum.data()), time.data(), FFTW_ESTIMATE);
    findFftwRenderFunctions();
}

BinauralConvolver::~BinauralConvolver()
{
    // Destroying a plan touches the same planner state as making one.
    const std::lock_guard lock(fftwPlanningLock());
    fftwf_destroy_plan(mForward);
    fftwf_destroy_plan(mBackward);
}

void BinauralConvolver::prepare(int sources, qsizetype responseLength)
{
    // Rounds up to whole blocks: 300 taps give (300 + 127) / 128 = 3 partitions. An empty response
    // still gets one, which keeps the modulo by mPartitions valid.
    mPartitions = int(std::max<qsizetype>(1, (responseLength + kBlock - 1) / kBlock));
    // Full-sized zero spectra, so that setFilter() can later copy into them without allocating.
    const Filter empty { Spectrum(size_t(mPartitions * mBins)), Spectrum(size_t(mPartitions * mBins)) };
    mSources.assign(size_t(sources), Source {});
    for (Source &source : mSources) {
        source.window.assign(size_t(kSize), 0.0f);
        // Each past spectrum is a vector of its own, so the forward plan can write straight into
        // it with the alignment it was planned for.
        source.history.assign(size_t(mPartitions), Spectrum(size_t(mBins)));
        source.active = empty;
        source.previous = empty;
    }
    mSums.assign(SumCount, Spectrum(size_t(mBins)));
    mTime.assign(size_t(kSize), 0.0f);
    mFadeOut.assign(size_t(kBlock), 0.0f);
    mFadeIn.assign(size_t(kBlock), 0.0f);
}

// Uses scratch arrays of its own and only reads the plan and the partition count, so it can run
// beside rendering but not beside prepare(), which changes that count.
BinauralConvolver::Filter BinauralConvolver::makeFilter(const HrtfSet::Response &response) const
{
    Filter filter { Spectrum(size_t(mPartitions * mBins)), Spectrum(size_t(mPartitions * mBins)) };
    std::vector<float> time(static_cast<size_t>(kSize));
    Spectrum spectrum(static_cast<size_t>(mBins));
    auto transform = [&](const std::vector<float> &taps, Spectrum &into) {
        for (int partition = 0; partition < mPartitions; ++partition) {
            // Clears what the previous partition left, and keeps the second half zero, the padding
            // that overlap-save needs.
            std::fill(time.begin(), time.end(), 0.0f);
            const auto first = size_t(partition * kBlock);
            // Taps past the last prepared partition are dropped; a response that ends early leaves
            // zeros.
            for (size_t i = 0; i < size_t(kBlock) && first + i < taps.size(); ++i)
                time[i] = taps[first + i];
            // Through a spectrum of its own: the partitions within the
            // filter are not all aligned as the plan wants.
            fftwf_execute_dft_r2c(mForward, time.data(), asFftw(spectrum.data()));
            std::copy(spectrum.begin(), spectrum.end(), into.begin() + partition * mBins);
        }
    };
    transform(response.left, filter.left);
    transform(response.right, filter.right);
    return filter;
}

// Forgets the sound but keeps the responses and hasFilter, so a source plays on with its last pair
// and the next setFilter() still fades.
void BinauralConvolver::clear()
{
    for (Source &source : mSources) {
        std::fill(source.window.begin(), source.window.end(), 0.0f);
        for (Spectrum &spectrum : source.history)
            std::fill(spectrum.begin(), spectrum.end(), std::complex<float>());
        // With a silent history there is nothing to fade from, so a change still waiting takes
        // effect at once.
        source.fading = false;
    }
}

void BinauralConvolver::setFilter(int source, const Filter &filter)
{
    Source &target = mSources[size_t(source)];
    // A filter made for another partition count is ignored, since accumulate() indexes by
    // mPartitions and would read past its end.
    if (filter.left.size() != target.active.left.size())
        return;
    // The pair in use becomes the one to fade from, and the copies overwrite the older pair. Sizes
    // are equal, so nothing is allocated.
    std::swap(target.active, target.previous);
    std::copy(filter.left.begin(), filter.left.end(), target.active.left.begin());
    std::copy(filter.right.begin(), filter.right.end(), target.active.right.begin());
    // The first responses are taken at once; later ones are faded to.
    target.fading = target.hasFilter;
    target.hasFilter = true;
}

namespace {

// x times a filter's bin, added into a sum; the products written out, as
// std::complex's operator checks for infinities through a library call.
void multiplyAdd(const float *x, const float *h, float *sum)
{
    // For example (1 + 2i)(3 + 4i) adds 3 − 8 = −5 to the real part and 4 + 6 = 10 to the
    // imaginary part.
    sum[0] += x[0] * h[0] - x[1] * h[1];
    sum[1] += x[0] * h[1] + x[1] * h[0];
}

} // namespace

// Two bins at a time in SSE2 where there is SSE2: (a + bi)(c + di) as
// (a, b) times (c, c) plus (−b, a) times (d, d).
void BinauralConvolver::accumulate(const Source &source, const Filter &filter, Spectrum &left, Spectrum &right) const
{
    auto *l = reinterpret_cast<float *>(left.data());
    auto *r = reinterpret_cast<float *>(right.data());
    for (int k = 0; k < mPartitions; ++k) {
        // Partition k of the filter meets the input of k blocks ago. Adding mPartitions keeps the
        // index from going negative: with head 0, k 1 and 3 partitions it is 2.
        const auto *x = reinterpret_cast<const float *>(source.history[size_t((source.head - k + mPartitions) % mPartitions)].data());
        const auto *hl = reinterpret_cast<const float *>(filter.left.data() + k * mBins);
        const auto *hr = reinterpret_cast<const float *>(filter.right.data() + k * mBins);
        qsizetype bin = 0;
#if defined(__SSE2__)
        // _mm_set_ps takes the highest lane first, so the sign bits sit in lanes 0 and 2, the real
        // places after the swap.
        const __m128 negateReal = _mm_set_ps(0.0f, -0.0f, 0.0f, -0.0f);
        // Counts floats, not bins. Of the 258 floats this loop takes 256, and the odd last bin is
        // left to the scalar loop.
        for (; bin + 4 <= 2 * mBins; bin += 4) {
            // Unaligned loads are needed: partitions start every 129 bins, or 1032 bytes, so every
            // second one is off a 16-byte boundary.
            const __m128 value = _mm_loadu_ps(x + bin);
            const __m128 turned = _mm_xor_ps(_mm_shuffle_ps(value, value, _MM_SHUFFLE(2, 3, 0, 1)), negateReal);
            auto add = [&](const float *h, float *sum) {
                const __m128 taps = _mm_loadu_ps(h + bin);
                const __m128 real = _mm_shuffle_ps(taps, taps, _MM_SHUFFLE(2, 2, 0, 0));
                const __m128 imaginary = _mm_shuffle_ps(taps, taps, _MM_SHUFFLE(3, 3, 1, 1));
                const __m128 product = _mm_add_ps(_mm_mul_ps(value, real), _mm_mul_ps(turned, imaginary));
                _mm_storeu_ps(sum + bin, _mm_add_ps(_mm_loadu_ps(sum + bin), product));
            };
            add(hl, l);
            add(hr, r);
        }
#endif
        for (; bin < 2 * mBins; bin += 2) {
            multiplyAdd(x + bin, hl + bin, l + bin);
            multiplyAdd(x + bin, hr + bin, r + bin);
        }
    }
}

void BinauralConvolver::addSource(int index, const float *input)
{
    Source &source = mSources[size_t(index)];
    // The previous block moves to the front and the new one follows it, so each transform overlaps
    // the last by half.
    std::copy(source.window.begin() + kBlock, source.window.end(), source.window.begin());
    std::copy(input, input + kBlock, source.window.begin() + kBlock);
    // Stepping first makes the new spectrum replace the oldest one in the ring.
    source.head = (source.head + 1) % mPartitions;
    fftwf_execute_dft_r2c(mForward, source.window.data(), asFftw(source.history[size_t(source.head)].data()));
    // The history is kept up even without responses, so the first pair to arrive already finds the
    // past input.
    if (!source.hasFilter)
        return;
    // Both pairs run over the same history into separate sums, because the ramp can only be
    // applied in time, after the inverse transform. This block adds nothing to the steady sums.
    if (source.fading) {
        accumulate(source, source.previous, mSums[OutLeft], mSums[OutRight]);
        accumulate(source, source.active, mSums[InLeft], mSums[InRight]);
        source.fading = false;
        mFadedThisBlock = true;
    } else {
        accumulate(source, source.active, mSums[SteadyLeft], mSums[SteadyRight]);
    }
}

// The valid half of the window's circular convolution, scaled back.
void BinauralConvolver::inverse(Spectrum &spectrum, float *into)
{
    fftwf_execute_dft_c2r(mBackward, asFftw(spectrum.data()), mTime.data());
    // FFTW does not normalise: a forward and a backward transform together multiply by the size,
    // 256.
    constexpr float scale = 1.0f / float(kSize);
    for (qsizetype i = 0; i < kBlock; ++i)
        into[i] = mTime[size_t(kBlock + i)] * scale;
    // The backward transform may overwrite its input anyway; zeroing it starts the next block's
    // sum.
    std::fill(spectrum.begin(), spectrum.end(), std::complex<float>());
}

void BinauralConvolver::finish(float *left, float *right)
{
    // The steady part overwrites the output, and the faded part is then added to it, so the order
    // cannot be swapped.
    inverse(mSums[SteadyLeft], left);
    inverse(mSums[SteadyRight], right);
    // Reads and resets the flag in one step. Without a fade the other four sums are still zero,
    // and their transforms are spared.
    if (!std::exchange(mFadedThisBlock, false))
        return;
    const std::pair<float *, int> ears[] = { { left, OutLeft }, { right, OutRight } };
    for (const auto &[ear, out] : ears) {
        inverse(mSums[size_t(out)], mFadeOut.data());
        inverse(mSums[size_t(out + 2)], mFadeIn.data());
        for (qsizetype i = 0; i < kBlock; ++i) {
            // Rises from 1/128 to exactly 1, so the block's last sample is wholly the new pair's
            // and the next steady block joins on without a jump.
            const float ramp = float(i + 1) / float(kBlock);
            ear[i] += mFadeOut[size_t(i)] * (1.0f - ramp) + mFadeIn[size_t(i)] * ramp;
        }
    }
}

} // namespace platform
