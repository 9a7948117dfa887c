#pragma once

#include "platform/foundation/Error.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

struct MYSOFA_EASY;

namespace platform {

// Head-related impulse responses measured around a listener's head, read
// from a SOFA file with libmysofa: for a direction, the responses of the two
// ears, interpolated between the measured directions nearest to it and
// resampled to the stream's rate. Opening takes a while; the set of the
// system is opened once and shared. Asked on the threads that set units up,
// never while rendering.
class HrtfSet
{
public:
    struct Response
    {
        std::vector<float> left;
        std::vector<float> right;
    };

    // The set Debian installs with libmysofa.
    static const QString &defaultPath();
    // The default set, opened at the first call; an error when it cannot be read.
    static Result<std::shared_ptr<HrtfSet>> shared();
    static Result<std::shared_ptr<HrtfSet>> open(const QString &path);
    ~HrtfSet();
    HrtfSet(const HrtfSet &) = delete;
    HrtfSet &operator=(const HrtfSet &) = delete;

    // Azimuth in degrees clockwise from straight ahead (90 is the right),
    // elevation in degrees up from the horizon.
    Response response(double azimuth, double elevation, double sampleRate) const;
    // The responses' length at that rate.
    qsizetype length(double sampleRate) const;
    double measuredRate() const { return mRate; }

private:
    HrtfSet(MYSOFA_EASY *easy, int length, double rate) : mEasy(easy), mLength(length), mRate(rate) {}
    std::vector<float> resampled(const std::vector<float> &taps, double sampleRate) const;

    MYSOFA_EASY *mEasy;
    int mLength;
    double mRate;
    mutable std::mutex mLookup; // libmysofa's lookup writes a scratch buffer of its own
};

} // namespace platform
