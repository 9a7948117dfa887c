/*
 * Works out the coefficients of second-order filters from a frequency, a width or Q and a gain,
 * and can tell a filter's response at a given frequency. Each design takes the cosine and sine of
 * the limited angular frequency, derives alpha from the width, and passes six raw coefficients to
 * normalised(). The functions keep no state, so a change of setting or sample rate means designing
 * anew.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace platform {

namespace {

struct Angle
{
    double cosine;
    double sine;
};

// The normalised angular frequency, kept below the Nyquist frequency.
Angle angleOf(double frequency, double sampleRate)
{
    // At 48000 Hz the range is 1 to 23952 Hz. Inside it the sine stays above zero, and so does
    // alpha.
    const double limited = std::clamp(frequency, 1.0, 0.499 * sampleRate);
    const double w0 = 2 * std::numbers::pi * limited / sampleRate;
    return { std::cos(w0), std::sin(w0) };
}

Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    // Dividing by a0 makes the leading denominator coefficient 1, so it need not be stored. The
    // result's order is b0, b1, b2, a1, a2.
    return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
}

double safeQ(double q)
{
    // Keeps a zero or negative Q from dividing by zero or turning alpha negative.
    return std::max(q, 0.01);
}

} // namespace

double Biquad::qForBandwidth(double octaves)
{
    // One octave gives sinh(0.3466) = 0.3536 and so a Q of about 1.414; wider bands give a lower
    // Q.
    return 1.0 / (2.0 * std::sinh(std::numbers::ln2 / 2.0 * std::max(octaves, 0.01)));
}

Biquad Biquad::peaking(double frequency, double bandwidthOctaves, double gainDecibels, double sampleRate)
{
    if (gainDecibels == 0)
        return {};
    const Angle w = angleOf(frequency, sampleRate);
    // Divided by 40 and not 20, as a goes into numerator and denominator and the gain at the
    // centre is a squared: for 12 dB, a is about 1.995 and the gain about 3.98.
    const double a = std::pow(10.0, gainDecibels / 40.0);
    const double alpha = w.sine / (2.0 * qForBandwidth(bandwidthOctaves));
    return normalised(1 + alpha * a, -2 * w.cosine, 1 - alpha * a, 1 + alpha / a, -2 * w.cosine, 1 - alpha / a);
}

Biquad Biquad::lowPass(double frequency, double q, double sampleRate)
{
    const Angle w = angleOf(frequency, sampleRate);
    const double alpha = w.sine / (2.0 * safeQ(q));
    return normalised((1 - w.cosine) / 2, 1 - w.cosine, (1 - w.cosine) / 2, 1 + alpha, -2 * w.cosine, 1 - alpha);
}

Biquad Biquad::highPass(double frequency, double q, double sampleRate)
{
    const Angle w = angleOf(frequency, sampleRate);
    const double alpha = w.sine / (2.0 * safeQ(q));
    return normalised((1 + w.cosine) / 2, -(1 + w.cosine), (1 + w.cosine) / 2, 1 + alpha, -2 * w.cosine, 1 - alpha);
}

Biquad Biquad::bandPass(double frequency, double q, double sampleRate)
{
    const Angle w = angleOf(frequency, sampleRate);
    const double alpha = w.sine / (2.0 * safeQ(q));
    // With alpha as the outer terms the response at the centre frequency is exactly 1, whatever
    // the Q.
    return normalised(alpha, 0, -alpha, 1 + alpha, -2 * w.cosine, 1 - alpha);
}

Biquad Biquad::notch(double frequency, double q, double sampleRate)
{
    const Angle w = angleOf(frequency, sampleRate);
    const double alpha = w.sine / (2.0 * safeQ(q));
    return normalised(1, -2 * w.cosine, 1, 1 + alpha, -2 * w.cosine, 1 - alpha);
}

Biquad Biquad::allPass(double frequency, double q, double sampleRate)
{
    const Angle w = angleOf(frequency, sampleRate);
    const double alpha = w.sine / (2.0 * safeQ(q));
    // The numerator is the denominator in reverse order, which leaves every level as it was and
    // changes only the phase.
    return normalised(1 - alpha, -2 * w.cosine, 1 + alpha, 1 + alpha, -2 * w.cosine, 1 - alpha);
}

namespace {

// Both shelves: `sign` 1 for the low shelf, -1 for the high one.
Biquad shelf(double frequency, double gainDecibels, double sampleRate, double q, double sign)
{
    if (gainDecibels == 0)
        return {};
    const Angle w = angleOf(frequency, sampleRate);
    const double a = std::pow(10.0, gainDecibels / 40.0);
    // Without a positive Q the width is that of a Q of 1/√2, about 0.707.
    const double alpha = q > 0 ? w.sine / (2.0 * q) : w.sine / 2.0 * std::sqrt(2.0);
    const double root = 2 * std::sqrt(a) * alpha;
    // Negating the cosine here and the two middle coefficients below mirrors the low shelf into
    // the high one.
    const double c = sign * w.cosine;
    return normalised(a * ((a + 1) - (a - 1) * c + root), sign * 2 * a * ((a - 1) - (a + 1) * c), a * ((a + 1) - (a - 1) * c - root),
                      (a + 1) + (a - 1) * c + root, -sign * 2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - root);
}

} // namespace

Biquad Biquad::lowShelf(double frequency, double gainDecibels, double sampleRate, double q)
{
    return shelf(frequency, gainDecibels, sampleRate, q, 1);
}

Biquad Biquad::highShelf(double frequency, double gainDecibels, double sampleRate, double q)
{
    return shelf(frequency, gainDecibels, sampleRate, q, -1);
}

double Biquad::magnitudeDecibelsAt(double frequency, double sampleRate) const
{
    // This is z to the power −1, a delay of one sample, hence the minus sign in the angle.
    const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * frequency / sampleRate);
    const std::complex<double> response = (b0 + b1 * z + b2 * z * z) / (1.0 + a1 * z + a2 * z * z);
    // A response of exactly zero, as at the centre of a notch, comes out as minus infinity.
    return 20 * std::log10(std::abs(response));
}

} // namespace platform
