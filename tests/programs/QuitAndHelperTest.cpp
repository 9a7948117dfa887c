// Quitting the main application as a user does, with its helper running: the
// question whether the helper stays, how long quitting takes, and what the
// helper does on every later quit.

#include "testsupport/ProgramTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/XKeysyms.h"

#include <QElapsedTimer>
#include <csignal>
#include <optional>
#include <sys/types.h>

namespace {

using programtest::Program;

const QByteArray kQuestion = "Keep the Pixmosa helper running?";

// Time enough for a program built with the sanitizers on a loaded machine;
// the question and the end of a quit take a small part of it here.
constexpr auto kAtOnce = std::chrono::milliseconds(1500);

class QuitAndHelper : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const qint64 pid : programtest::processesOfThisTest(QStringLiteral("PixmosaHelper")))
            ::kill(pid_t(pid), SIGTERM);
        EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
    }

    // The main application started and linked to its helper, its window shown.
    std::unique_ptr<Program> start()
    {
        auto main = std::make_unique<Program>(QStringLiteral("Pixmosa"), desktop.environment());
        const bool ready = testsupport::processEventsUntil([&] {
            return main->output().contains(QStringLiteral("linked to the helper"))
                && main->output().contains(QStringLiteral("menus are on")) && desktop.windows.viewableWindowTitled("Pixmosa");
        });
        EXPECT_TRUE(ready) << qPrintable(main->output());
        return ready ? std::move(main) : nullptr;
    }

    // Ctrl+Q in the main window; how long the question took to show, or
    // nothing when it did not show while the program ran.
    std::optional<std::chrono::milliseconds> quitAndWaitForQuestion(Program &main)
    {
        const xcb_window_t window = desktop.windows.viewableWindowTitled("Pixmosa");
        desktop.windows.raise(window);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return desktop.windows.focusWindow() == window; }))
            << desktop.windows.describeInput().constData();
        QElapsedTimer timer;
        timer.start();
        desktop.windows.pressKey(kXkQ, { kXkControlL });
        const bool asked = testsupport::processEventsUntil([&] {
            return desktop.windows.viewableWindowTitled(kQuestion) || main.process().state() == QProcess::NotRunning;
        });
        if (!asked || !desktop.windows.viewableWindowTitled(kQuestion))
            return std::nullopt;
        return std::chrono::milliseconds(timer.elapsed());
    }

    // Waits until the program has ended; how long that took from the start of the timer.
    static std::chrono::milliseconds timeToEnd(Program &main, const QElapsedTimer &timer)
    {
        EXPECT_TRUE(main.process().state() == QProcess::NotRunning || main.waitForEnd()) << qPrintable(main.output());
        EXPECT_EQ(main.process().exitCode(), 0) << qPrintable(main.output());
        return std::chrono::milliseconds(timer.elapsed());
    }

    ProgramDesktop desktop;
};

} // namespace

TEST_F(QuitAndHelper, TheQuestionShowsAtOnceAndKeepingTheHelperHoldsForEveryLaterQuit)
{
    ASSERT_TRUE(desktop.isReady());
    programtest::recordEarlierStart({}, false);
    {
        const std::unique_ptr<Program> main = start();
        ASSERT_TRUE(main);
        const std::optional<std::chrono::milliseconds> asked = quitAndWaitForQuestion(*main);
        ASSERT_TRUE(asked) << "the first quit did not ask" << qPrintable(main->output());
        EXPECT_LT(*asked, kAtOnce) << "the question took " << asked->count() << " ms";
        // Escape answers with the second button: the helper stays.
        QElapsedTimer timer;
        timer.start();
        desktop.windows.pressKey(kXkEscape);
        EXPECT_LT(timeToEnd(*main, timer), kAtOnce);
        EXPECT_TRUE(programtest::helperRuns()) << qPrintable(main->output());
    }
    for (int later = 0; later < 2; ++later) {
        const std::unique_ptr<Program> main = start();
        ASSERT_TRUE(main);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(quitAndWaitForQuestion(*main)) << "a later quit asked again";
        EXPECT_LT(timeToEnd(*main, timer), kAtOnce);
        EXPECT_TRUE(programtest::helperRuns()) << "the helper went at quit " << later + 2 << qPrintable(main->output());
    }
}

TEST_F(QuitAndHelper, QuittingTheHelperToo)
{
    ASSERT_TRUE(desktop.isReady());
    programtest::recordEarlierStart({}, false);
    {
        const std::unique_ptr<Program> main = start();
        ASSERT_TRUE(main);
        ASSERT_TRUE(quitAndWaitForQuestion(*main)) << qPrintable(main->output());
        QElapsedTimer timer;
        timer.start();
        desktop.windows.pressKey(kXkReturn);
        EXPECT_LT(timeToEnd(*main, timer), kAtOnce);
        EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
    }
    // The next start brings a helper of its own and quits it again without asking.
    const std::unique_ptr<Program> main = start();
    ASSERT_TRUE(main);
    EXPECT_FALSE(quitAndWaitForQuestion(*main));
    QElapsedTimer timer;
    timer.start();
    timeToEnd(*main, timer);
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
}
