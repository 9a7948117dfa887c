/*
 * Fades a window in and out, checks that the fade-in call returns at once, and runs the event loop
 * until each fade is over, which a QPointer turning null shows for the first.
 */
#include "shared/ui/KLWindowFadeUtility.h"

#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>
#include <gtest/gtest.h>

TEST(KLWindowFadeUtility, FadesInToTheMaximumAndOutToTransparentWithoutHoldingTheCaller)
{
    QWidget window;
    QElapsedTimer timer;
    timer.start();
    QPointer<QPropertyAnimation> fadeIn = KLWindowFadeUtility::fadeInWindow(&window, 0.0, 0.8, 0.05, 0.01);
    EXPECT_LT(timer.elapsed(), 100);
    EXPECT_TRUE(window.isVisible());
    // From 0.0 to 0.8 in steps of 0.05 makes 16 steps of 0.01 s, which is 160 ms.
    EXPECT_EQ(fadeIn->duration(), 160);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return fadeIn.isNull(); }));
    EXPECT_NEAR(window.windowOpacity(), 0.8, 0.01);

    QPointer<QPropertyAnimation> fadeOut = KLWindowFadeUtility::fadeOutWindow(&window, 1.0, 0.02, 0.005);
    // 1.0 in steps of 0.02 makes 50 steps of 0.005 s, which is 250 ms.
    EXPECT_EQ(fadeOut->duration(), 250);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !window.isVisible(); }));
    EXPECT_NEAR(window.windowOpacity(), 0.0, 0.01);
}
