/*
 * Checks a 64-point real transform bin by bin against values worked out by hand. A block is
 * written into samples(), transform() runs, and bins 0 to 32 are read back. One object takes a
 * silent block and then two with different offsets, so a DC value left over from the block before
 * would show.
 */
#include "platform/audio/RealFourierTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::RealFourierTransform;

namespace {

constexpr int kSize = 64;

// A DC offset, a cosine in bin 5 and a sine in bin 9.
void writeBlock(RealFourierTransform &transform, float offset)
{
    for (int n = 0; n < kSize; ++n) {
        const double phase = 2 * std::numbers::pi * n / kSize;
        transform.samples()[n] = offset + float(std::cos(5 * phase) + 0.5 * std::sin(9 * phase));
    }
}

} // namespace

TEST(RealFourierTransform, GivesEveryBinFromDcToNyquistUnscaledBlockAfterBlock)
{
    RealFourierTransform transform(kSize);
    ASSERT_EQ(transform.size(), kSize);
    transform.transform();
    for (int k = 0; k <= kSize / 2; ++k)
        EXPECT_EQ(std::abs(transform.bins()[k]), 0.0f) << "a fresh block is silent, bin " << k;

    for (const float offset : { 1.0f, -2.0f }) {
        writeBlock(transform, offset);
        transform.transform();
        for (int k = 0; k <= kSize / 2; ++k) {
            // Unscaled, a bin is a sum over the 64 samples: offset 1 gives 64 in bin 0, the cosine
            // 32 in bin 5, the half-height sine -16i in bin 9. The other bins keep the default
            // zero.
            std::complex<float> expected;
            if (k == 0)
                expected = offset * kSize;
            else if (k == 5)
                expected = kSize / 2.0f;
            else if (k == 9)
                expected = { 0.0f, -kSize / 4.0f };
            EXPECT_NEAR(transform.bins()[k].real(), expected.real(), 1e-3f) << "offset " << offset << ", bin " << k;
            EXPECT_NEAR(transform.bins()[k].imag(), expected.imag(), 1e-3f) << "offset " << offset << ", bin " << k;
        }
    }
}
