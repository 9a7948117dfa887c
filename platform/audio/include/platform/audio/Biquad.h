#pragma once

namespace platform {

// A second-order section's coefficients (normalised so that a0 is 1), with
// the usual cookbook designs: frequencies in Hz, bandwidths in octaves,
// gains in dB.
struct Biquad
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;

    static Biquad peaking(double frequency, double bandwidthOctaves, double gainDecibels, double sampleRate);
    static Biquad lowPass(double frequency, double q, double sampleRate);
    static Biquad highPass(double frequency, double q, double sampleRate);
    static Biquad bandPass(double frequency, double q, double sampleRate);
    static Biquad notch(double frequency, double q, double sampleRate);
    static Biquad allPass(double frequency, double q, double sampleRate);
    // Shelves of slope 1 unless a q is given.
    static Biquad lowShelf(double frequency, double gainDecibels, double sampleRate, double q = 0);
    static Biquad highShelf(double frequency, double gainDecibels, double sampleRate, double q = 0);

    // The q of a band `octaves` wide.
    static double qForBandwidth(double octaves);
    // The gain in dB at a frequency.
    double magnitudeDecibelsAt(double frequency, double sampleRate) const;
    bool isIdentity() const { return b0 == 1 && b1 == 0 && b2 == 0 && a1 == 0 && a2 == 0; }
};

// The memory of one section on one channel (transposed direct form II, in
// double precision so that low bands stay quiet).
struct BiquadState
{
    double z1 = 0, z2 = 0;

    float process(const Biquad &c, float input)
    {
        const double x = input;
        const double y = c.b0 * x + z1;
        z1 = c.b1 * x - c.a1 * y + z2;
        z2 = c.b2 * x - c.a2 * y;
        return float(y);
    }
    void reset() { z1 = z2 = 0; }
};

} // namespace platform
