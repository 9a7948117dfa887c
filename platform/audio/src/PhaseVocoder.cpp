/*
 * Changes the time scale of audio by taking overlapping windowed grains at one step and laying
 * them down again at another. Each grain is transformed, checked for an onset, given phases that
 * continue those of the grain before, and added to a running output. The steps kept from the last
 * grain tell how far the input and output have moved since, so grains must be added in order. All
 * channels share one window, one overlap sum and one pair of transform buffers, and are handled
 * one after another.
 */
#include "PhaseVocoder.h"
#include "DspLibraries.h"
#include "FftwPlanning.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace platform {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// A bin that rose to twice its magnitude since the last grain rose; an
// onset is a grain where most of the bins that sound rose.
constexpr float kRise = 2.0f;
constexpr float kOnsetShare = 0.4f;
constexpr float kAudible = 1e-6f;
// Below this squared magnitude a bin has no phase worth following.
constexpr float kNoPhase = 1e-24f;
// Frames that no window covers yet (the very first) are not divided up.
constexpr float kLeastOverlap = 1e-3f;

// Written out: std::complex's operator calls the library for infinities.
std::complex<float> times(std::complex<float> a, std::complex<float> b)
{
    return { a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real() };
}

float modulus(std::complex<float> value)
{
    return std::sqrt(std::norm(value));
}

float wrapped(float phase)
{
    // Takes off the nearest whole number of turns, leaving a phase between -pi and pi: 7.0 becomes
    // about 0.717.
    return phase - kTwoPi * std::nearbyint(phase / kTwoPi);
}

} // namespace

PhaseVocoder::PhaseVocoder(int channels) : mChannels(size_t(channels)), mWindow(size_t(kSize)), mOverlap(size_t(kSize)), mMagnitudes(size_t(kBins))
{
    // Dividing by kSize and not kSize - 1 makes this the periodic Hann window, whose evenly spaced
    // copies add up smoothly.
    for (qsizetype n = 0; n < kSize; ++n)
        mWindow[size_t(n)] = 0.5f * (1 - std::cos(kTwoPi * float(n) / float(kSize)));
    for (Channel &channel : mChannels) {
        channel.previous.assign(size_t(kBins), {});
        channel.previousMagnitudes.assign(size_t(kBins), 0.0f);
        channel.synthesised.assign(size_t(kBins), {});
        channel.output.assign(size_t(kSize), 0.0f);
    }
    // There are at most kBins peaks and as many region ends, so the push_backs in findPeaks do not
    // allocate.
    mPeaks.reserve(size_t(kBins));
    mRegionEnds.reserve(size_t(kBins));
    // FFTW's planner keeps global state and is not thread-safe, whereas executing a plan is.
    // Creating and destroying plans therefore both take this lock.
    const std::lock_guard lock(fftwPlanningLock());
    mTime = fftwf_alloc_real(size_t(kSize));
    mSpectrum = reinterpret_cast<std::complex<float> *>(fftwf_alloc_complex(size_t(kBins)));
    auto *spectrum = reinterpret_cast<fftwf_complex *>(mSpectrum);
    mForward = fftwf_plan_dft_r2c_1d(int(kSize), mTime, spectrum, FFTW_ESTIMATE);
    mBackward = fftwf_plan_dft_c2r_1d(int(kSize), spectrum, mTime, FFTW_ESTIMATE);
    findFftwRenderFunctions();
}

PhaseVocoder::~PhaseVocoder()
{
    const std::lock_guard lock(fftwPlanningLock());
    fftwf_destroy_plan(mForward);
    fftwf_destroy_plan(mBackward);
    fftwf_free(mTime);
    fftwf_free(mSpectrum);
}

// Takes one window of kSize samples per channel. Afterwards the first grain.synthesisStep frames
// of each channel's output are finished; the next call shifts them out, so they must be read
// before then. The step may not exceed kSize.
void PhaseVocoder::addGrain(const float *const *windows, const Grain &grain)
{
    shiftOutput(mLast.synthesisStep);
    // The window is squared because each grain is windowed twice, before the forward transform and
    // after the backward one.
    for (qsizetype n = 0; n < kSize; ++n)
        mOverlap[size_t(n)] += mWindow[size_t(n)] * mWindow[size_t(n)];
    for (size_t c = 0; c < mChannels.size(); ++c) {
        Channel &channel = mChannels[c];
        transform(windows[c]);
        // Must come before findPeaks, which depends on the inOnset it updates, and before
        // advancePhases, which replaces the previous magnitudes it compares with.
        const bool onset = isOnset(channel);
        // While the spectrum rises it is no set of steady peaks: every bin
        // follows its own phase.
        findPeaks(grain.lockToPeaks && !channel.inOnset);
        advancePhases(channel, grain, onset);
        layDown(channel);
        // No later grain reaches these frames, so their overlap sum is final. Dividing any further
        // would scale samples that are still being added to.
        for (qsizetype n = 0; n < grain.synthesisStep; ++n)
            channel.output[size_t(n)] /= std::max(mOverlap[size_t(n)], kLeastOverlap);
    }
    mLast = grain;
}

void PhaseVocoder::shiftOutput(qsizetype frames)
{
    auto shift = [frames](std::vector<float> &values) {
        // Source and destination overlap, hence memmove; the freed tail is zeroed so that the next
        // grain can be added to it.
        std::memmove(values.data(), values.data() + frames, size_t(kSize - frames) * sizeof(float));
        std::fill(values.end() - frames, values.end(), 0.0f);
    };
    shift(mOverlap);
    for (Channel &channel : mChannels)
        shift(channel.output);
}

void PhaseVocoder::transform(const float *window)
{
    for (qsizetype n = 0; n < kSize; ++n)
        mTime[n] = window[n] * mWindow[size_t(n)];
    fftwf_execute(mForward);
    for (qsizetype k = 0; k < kBins; ++k)
        mMagnitudes[size_t(k)] = modulus(mSpectrum[k]);
}

// Counts the bins that sound and those that more than doubled: of 100 sounding bins, 41 must have
// risen. A channel's first grain is compared with zero magnitudes, so if it sounds at all it is an
// onset.
bool PhaseVocoder::isOnset(Channel &channel) const
{
    int sounding = 0;
    int risen = 0;
    for (qsizetype k = 0; k < kBins; ++k) {
        const float magnitude = mMagnitudes[size_t(k)];
        sounding += magnitude > kAudible;
        risen += magnitude > kAudible && magnitude > kRise * channel.previousMagnitudes[size_t(k)];
    }
    const bool rising = sounding > 0 && float(risen) > kOnsetShare * float(sounding);
    // Only the first grain of a rise is the onset.
    const bool onset = rising && !channel.inOnset;
    channel.inOnset = rising;
    return onset;
}

void PhaseVocoder::findPeaks(bool lockToPeaks)
{
    mPeaks.clear();
    mRegionEnds.clear();
    const float *m = mMagnitudes.data();
    for (qsizetype k = 0; k < kBins; ++k) {
        // A peak must exceed its two lower neighbours but may equal the two upper ones, so two
        // equal bins side by side yield one peak, the lower. Without locking, every bin is a peak.
        const bool peak = !lockToPeaks
            || (m[k] > 0 && (k < 1 || m[k] > m[k - 1]) && (k < 2 || m[k] > m[k - 2]) && (k + 1 >= kBins || m[k] >= m[k + 1])
                && (k + 2 >= kBins || m[k] >= m[k + 2]));
        if (peak)
            mPeaks.push_back(k);
    }
    if (mPeaks.empty())
        mPeaks.push_back(0);
    // Each peak's region reaches to the quietest bin before the next peak.
    for (size_t j = 0; j + 1 < mPeaks.size(); ++j) {
        // With peaks at 10 and 14 and the quietest bin at 12, bins up to 11 go with the first peak
        // and 12 onwards with the second. For adjacent peaks the search range is empty and gives
        // the second peak's bin, so each region is one bin wide.
        const float *trough = std::min_element(m + mPeaks[j] + 1, m + mPeaks[j + 1]);
        mRegionEnds.push_back(qsizetype(trough - m));
    }
    mRegionEnds.push_back(kBins);
}

void PhaseVocoder::advancePhases(Channel &channel, const Grain &grain, bool onset)
{
    // Without an analysis step there is no phase movement to measure and the division below would
    // be by zero, so the grain keeps its own phases.
    const bool follows = mLast.analysisStep > 0;
    const float analysisStep = float(mLast.analysisStep);
    const float synthesisStep = float(mLast.synthesisStep);
    qsizetype begin = 0;
    for (size_t j = 0; j < mPeaks.size(); ++j) {
        const qsizetype p = mPeaks[j];
        const std::complex<float> now = mSpectrum[p];
        const std::complex<float> before = channel.previous[size_t(p)];
        const std::complex<float> made = channel.synthesised[size_t(p)];
        const bool restart = onset
            && (grain.onsets == Onsets::Crisp
                || (grain.onsets == Onsets::Mixed && mMagnitudes[size_t(p)] > kRise * channel.previousMagnitudes[size_t(p)]));
        // A rotation of 1 leaves the analysed phases as they are, which is how a restarted or too
        // quiet peak is laid down.
        std::complex<float> rotation = 1;
        if (follows && !restart && std::norm(now) > kNoPhase && std::norm(before) > kNoPhase && std::norm(made) > kNoPhase) {
            // The peak's frequency from how far its phase moved over the
            // analysis step; its phase moves as far over the synthesis step.
            const float expected = kTwoPi * float(p) / float(kSize);
            // The measured phase is known only up to whole turns, so the advance expected for the
            // bin's centre settles how many. If 10.0 radians are expected and 4.0 measured, -6.0
            // wraps to 0.283 and the true advance is 10.283.
            const float deviation = wrapped(std::arg(times(now, std::conj(before))) - expected * analysisStep);
            const float advance = (expected + deviation / analysisStep) * synthesisStep;
            const std::complex<float> phase = times(made / modulus(made), { std::cos(advance), std::sin(advance) });
            // Both factors have length 1, so the rotation turns the phase without altering
            // magnitudes.
            rotation = times(phase, std::conj(now) / modulus(now));
        }
        const qsizetype end = mRegionEnds[j];
        // The whole region turns by its peak's angle, which keeps the phase relations between the
        // bins around a peak.
        for (qsizetype k = begin; k < end; ++k)
            channel.synthesised[size_t(k)] = times(mSpectrum[k], rotation);
        begin = end;
    }
    // The analysed spectrum is saved, not the rotated one, since the next grain measures its phase
    // movement in the input. It has to happen before layDown overwrites mSpectrum.
    std::copy_n(mSpectrum, kBins, channel.previous.begin());
    std::copy(mMagnitudes.begin(), mMagnitudes.end(), channel.previousMagnitudes.begin());
}

void PhaseVocoder::layDown(Channel &channel)
{
    // The backward transform works on a copy because FFTW's complex-to-real plans may destroy
    // their input, and the next grain still needs the synthesised phases.
    std::copy(channel.synthesised.begin(), channel.synthesised.end(), mSpectrum);
    fftwf_execute(mBackward);
    // FFTW does not normalise: forward then backward multiplies the signal by kSize.
    const float scale = 1.0f / float(kSize);
    for (qsizetype n = 0; n < kSize; ++n)
        channel.output[size_t(n)] += mTime[n] * mWindow[size_t(n)] * scale;
}

} // namespace platform
