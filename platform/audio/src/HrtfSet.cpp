/*
 * Reads measured ear responses and gives them out for a direction and a rate. open checks the
 * file, builds the direction lookup and passes the handle to an HrtfSet, which closes it when
 * destroyed. response turns the angles into the file's coordinates, fetches both ears' filters
 * under the lock, puts their delays back in and resamples them.
 */
#include "HrtfSet.h"

#include <mysofa.h>
#include <soxr.h>

#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

const QString kErrorDomain = QStringLiteral("pixmosa.platform.HrtfSet");

// What mysofa_open does, at the file's own rate: we resample with soxr.
MYSOFA_EASY *openEasy(MYSOFA_HRTF *hrtf, int &length)
{
    // Zeroed, so that mysofa_close can free a half-built handle. It frees hrtf as well, which is
    // why open does not free it when this function fails.
    auto *easy = static_cast<MYSOFA_EASY *>(std::calloc(1, sizeof(MYSOFA_EASY)));
    easy->hrtf = hrtf;
    mysofa_loudness(hrtf);
    // The lookup searches by Cartesian position, so the conversion has to come before it.
    mysofa_tocartesian(hrtf);
    easy->lookup = mysofa_lookup_init(hrtf);
    easy->neighborhood = easy->lookup ? mysofa_neighborhood_init(hrtf, easy->lookup) : nullptr;
    easy->fir = static_cast<float *>(std::malloc(sizeof(float) * hrtf->N * hrtf->R));
    if (!easy->lookup || !easy->neighborhood || !easy->fir) {
        mysofa_close(easy);
        return nullptr;
    }
    length = int(hrtf->N);
    return easy;
}

} // namespace

const QString &HrtfSet::defaultPath()
{
    static const QString path = QStringLiteral("/usr/share/libmysofa/default.sofa");
    return path;
}

Result<std::shared_ptr<HrtfSet>> HrtfSet::shared()
{
    // The first caller opens the set while others wait. The result is kept even when it is an
    // error, so a failed opening is not tried again.
    static const Result<std::shared_ptr<HrtfSet>> set = open(defaultPath());
    return set;
}

Result<std::shared_ptr<HrtfSet>> HrtfSet::open(const QString &path)
{
    int error = 0;
    MYSOFA_HRTF *hrtf = mysofa_load(path.toLocal8Bit().constData(), &error);
    if (!hrtf)
        return Error::make(kErrorDomain, error, QStringLiteral("the head-related responses in %1 could not be read (%2)").arg(path).arg(error));
    // Two receivers and a single rate are required, because a response has a left and a right side
    // and the set keeps one rate. Until openEasy takes it over, hrtf has to be freed by hand.
    if ((error = mysofa_check(hrtf)) != MYSOFA_OK || hrtf->R != 2 || hrtf->DataSamplingRate.elements != 1) {
        mysofa_free(hrtf);
        return Error::make(kErrorDomain, error, QStringLiteral("%1 holds no usable head-related responses of two ears (%2)").arg(path).arg(error));
    }
    const double rate = hrtf->DataSamplingRate.values[0];
    int length = 0;
    MYSOFA_EASY *easy = openEasy(hrtf, length);
    if (!easy)
        return Error::make(kErrorDomain, MYSOFA_NO_MEMORY, QStringLiteral("the directions of %1 could not be indexed").arg(path));
    return std::shared_ptr<HrtfSet>(new HrtfSet(easy, length, rate));
}

HrtfSet::~HrtfSet()
{
    mysofa_close(mEasy);
}

qsizetype HrtfSet::length(double sampleRate) const
{
    // Rounded up, so that the tail fits: 200 taps at 44100 Hz become 218 at 48000 Hz.
    return qsizetype(std::ceil(mLength * sampleRate / mRate));
}

HrtfSet::Response HrtfSet::response(double azimuth, double elevation, double sampleRate) const
{
    // The file's frame: x ahead, y to the left, z up.
    float where[3] = { float(-azimuth), float(elevation), 1.0f };
    // Turns the angles and the radius into x, y and z in place. The file counts azimuth
    // counterclockwise, hence the minus sign: 90, the right, becomes -90 and so y = -1.
    mysofa_s2c(where);
    std::vector<float> left(static_cast<size_t>(mLength));
    std::vector<float> right(static_cast<size_t>(mLength));
    float delayLeft = 0, delayRight = 0;
    {
        const std::lock_guard lock(mLookup);
        mysofa_getfilter_float(mEasy, where[0], where[1], where[2], left.data(), right.data(), &delayLeft, &delayRight);
    }
    // Sets that store the ears' delays apart from the responses: put them back in.
    auto delayed = [&](std::vector<float> &taps, float seconds) {
        // A delay of 0.0005 s at 44100 Hz puts 22 zeros in front; the resize then cuts as many
        // taps off the end, so both ears keep the same length.
        const auto frames = size_t(std::lround(std::max(0.0f, seconds) * mRate));
        taps.insert(taps.begin(), frames, 0.0f);
        taps.resize(size_t(mLength));
    };
    delayed(left, delayLeft);
    delayed(right, delayRight);
    return { resampled(left, sampleRate), resampled(right, sampleRate) };
}

// The same response at another rate, with the same gain at every frequency.
std::vector<float> HrtfSet::resampled(const std::vector<float> &taps, double sampleRate) const
{
    if (std::abs(sampleRate - mRate) < 0.5)
        return taps;
    std::vector<float> out(size_t(length(sampleRate)));
    size_t done = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    // A failed conversion gives a silent response of the expected length, so callers still get the
    // size that length promises.
    if (soxr_oneshot(mRate, sampleRate, 1, taps.data(), taps.size(), nullptr, out.data(), out.size(), &done, &io, &quality, nullptr))
        return std::vector<float>(out.size(), 0.0f);
    // At twice the rate the response has twice as many taps of the same height, which would double
    // its gain; from 44100 to 88200 Hz each tap is therefore halved.
    const auto scale = float(mRate / sampleRate);
    for (float &tap : out)
        tap *= scale;
    return out;
}

} // namespace platform
