// The screen clearance on a real wlroots desktop (sway): a window of the
// program's own is off the screen once the wait for it ends, which it does
// as soon as the compositor took it down; another program's window cannot
// be followed there, and its wait ends uncleared at its limit.

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramTestSupport.h"
#include "testsupport/SwaySession.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

const QRgb kWindowColour = qRgb(0xd0, 0x20, 0x40);

qsizetype pixelsOfWindowColour(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    qsizetype count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        count += std::count(line, line + rgb.width(), kWindowColour);
    }
    return count;
}

TEST(ScreenClearanceOnSway, AHiddenWindowHasLeftTheScreenWhenTheWaitEndsAndAnotherProgramsIsWaitedForToTheLimit)
{
    SwaySession desktop({ 1024, 768 });
    ASSERT_TRUE(desktop.isReady()) << qPrintable(desktop.failure()) << qPrintable(desktop.compositorOutput());
    const std::unique_ptr<programtest::Program> child = desktop.start(QStringLiteral("pixmosa_test_clearance"));
    ASSERT_TRUE(child->waitForOutput(QStringLiteral("shown"))) << qPrintable(child->output());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return pixelsOfWindowColour(desktop.screenshot()) > 0; },
                                                std::chrono::seconds(60)))
        << "the window never showed";

    ASSERT_EQ(child->process().write("hide\n"), 5);
    ASSERT_TRUE(child->waitForOutput(QStringLiteral("cleared "))) << qPrintable(child->output());
    EXPECT_TRUE(child->output().contains(QStringLiteral("cleared 1"))) << qPrintable(child->output());
    EXPECT_EQ(pixelsOfWindowColour(desktop.screenshot()), 0) << "the window was still on the screen";

    ASSERT_EQ(child->process().write("other\n"), 6);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return child->output().count(QStringLiteral("cleared ")) == 2; }))
        << qPrintable(child->output());
    EXPECT_TRUE(child->output().endsWith(QStringLiteral("cleared 0\n"))) << qPrintable(child->output());
}

} // namespace
