/*
 * Checks the spin, fade and pulse by the values a layer presents on a clock the test moves by
 * hand, so no expectation depends on how fast the machine is. The advances within a test add up:
 * changing one shifts the moment of the checks after it.
 */
#include "helper/recording/PXAnimationUtility.h"

#include "platform/ui/Layer.h"

#include "testsupport/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// About 5e-8 above the true value; over 999.5 half turns that makes less than 1e-4, well within
// the 1e-3 allowed there.
constexpr double kPi = 3.1415927;

} // namespace

TEST(PXAnimationUtility, TheInstallersSpinTurnsHalfATurnEachCycleWithoutJumpingBack)
{
    testsupport::ManualClock clock;
    platform::Layer layer(clock);
    PXAnimationUtility::runSpinAnimationOnView(layer, 0.4, 1, 1000);
    double previous = layer.presentationValue("transform.rotation.z");
    EXPECT_DOUBLE_EQ(previous, 0.0);
    for (int step = 1; step <= 80; ++step) {
        clock.advance(std::chrono::milliseconds(50));
        const double angle = layer.presentationValue("transform.rotation.z");
        // Holds across the cycle's end too: step 9, at 450 ms, has to lie beyond the half turn of
        // step 8, so a spin that began again from 0 fails here.
        EXPECT_LT(angle, previous) << "at " << step * 50 << " ms";
        if (step % 8 == 0) {
            EXPECT_NEAR(angle, -kPi * (step / 8), 1e-6) << "after " << step / 8 << " turns of 0.4 s";
        }
        previous = angle;
    }
    // Still turning near the end of its 400 s, and still when it has ended no more.
    clock.advance(std::chrono::milliseconds(400'000 - 4'000 - 200));
    // 4,000 ms of steps and 395,800 ms more make 399,800 ms, which is 999.5 cycles of 400 ms.
    EXPECT_NEAR(layer.presentationValue("transform.rotation.z"), -kPi * 999.5, 1e-3);
    clock.advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(layer.animationForKey(PXAnimationUtility::kSpinKey));
    // 200 ms past the end the layer shows its own angle again, not the last one of the spin.
    EXPECT_DOUBLE_EQ(layer.presentationValue("transform.rotation.z"), 0.0);
}

TEST(PXAnimationUtility, TheFadeGoesToHalfAndBackAndThePulseToItsSizeEachUnderItsKey)
{
    testsupport::ManualClock clock;
    platform::Layer layer(clock);
    PXAnimationUtility::fade(layer, 0.1f, 1.0f, 2);
    PXAnimationUtility::pulse(layer, 1.5f, 0.5f, 1);
    clock.advance(std::chrono::milliseconds(500));
    // The fade takes 1 s each way, so 0.5 s is halfway between 1.0 and 0.5; the pulse takes 0.5 s
    // each way and is at its peak.
    EXPECT_NEAR(layer.presentationValue("opacity"), 0.75, 1e-6) << "halfway on an even curve";
    EXPECT_NEAR(layer.presentationValue("transform.scale"), 1.5, 1e-6);
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_NEAR(layer.presentationValue("opacity"), 0.5, 1e-6) << "the alpha asked for has no effect";
    EXPECT_NEAR(layer.presentationValue("transform.scale"), 1.0, 1e-6) << "the pulse has come back";
    clock.advance(std::chrono::milliseconds(1000));
    EXPECT_NEAR(layer.presentationValue("opacity"), 1.0, 1e-6) << "back, the second pass begins";
    // At 2 s the fade has one of its two passes left, while the single pulse ended at 1 s.
    EXPECT_TRUE(layer.animationForKey(PXAnimationUtility::kFadeKey));
    EXPECT_FALSE(layer.animationForKey(PXAnimationUtility::kPulseKey));

    // Ease-in starts slower than the line.
    PXAnimationUtility::pulse(layer, 2.0f, 1.0f, 1);
    clock.advance(std::chrono::milliseconds(250));
    // A straight line from 1.0 to 2.0 in 1 s would be at 1.25 after these 250 ms.
    EXPECT_LT(layer.presentationValue("transform.scale"), 1.25);
    EXPECT_GT(layer.presentationValue("transform.scale"), 1.0);

    PXAnimationUtility::removeFadeAnimationForView(layer);
    EXPECT_FALSE(layer.animationForKey(PXAnimationUtility::kFadeKey));
    // Taken away 0.25 s into its second pass, the fade leaves no trace in the opacity.
    EXPECT_DOUBLE_EQ(layer.presentationValue("opacity"), 1.0);
    // Removing what does not run changes nothing.
    PXAnimationUtility::removeFadeAnimationForView(layer);
    PXAnimationUtility::removeSpinAnimationForView(layer);
    // The pulse is 0.25 s into its 2 s, so only a removal under the wrong key could have ended it.
    EXPECT_TRUE(layer.animationForKey(PXAnimationUtility::kPulseKey));
}
