// Quitting the main application as a user does, with its helper running: the
// question whether the helper stays, that the program then ends, and what the
// helper does on every later quit.

#include "testsupport/ProgramTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/XKeysyms.h"

#include <csignal>
#include <sys/types.h>

namespace {

using programtest::Program;

const QByteArray kQuestion = "Keep the Pixmosa helper running?";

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

    // Ctrl+Q in the main window; whether the question showed while the
    // program ran. A question shown has the keyboard focus, as a user's
    // answer by key must reach it (a window shows before the window manager
    // hands it the focus).
    bool quitAndWaitForQuestion(Program &main)
    {
        const xcb_window_t window = desktop.windows.viewableWindowTitled("Pixmosa");
        desktop.windows.raise(window);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return desktop.windows.focusWindow() == window; }))
            << desktop.windows.describeInput().constData();
        desktop.windows.pressKey(kXkQ, { kXkControlL });
        const bool answered = testsupport::processEventsUntil([&] {
            return desktop.windows.viewableWindowTitled(kQuestion) || main.process().state() == QProcess::NotRunning;
        });
        const xcb_window_t question = desktop.windows.viewableWindowTitled(kQuestion);
        if (!answered || !question)
            return false;
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return desktop.windows.focusWindow() == question; }))
            << "the question never took the keyboard focus: " << desktop.windows.describeInput().constData();
        return true;
    }

    // The program ends by itself, and as a quit does.
    static void expectEnds(Program &main)
    {
        EXPECT_TRUE(main.process().state() == QProcess::NotRunning || main.waitForEnd()) << qPrintable(main.output());
        EXPECT_EQ(main.process().exitCode(), 0) << qPrintable(main.output());
    }

    ProgramDesktop desktop;
};

} // namespace

TEST_F(QuitAndHelper, TheQuestionShowsAndKeepingTheHelperHoldsForEveryLaterQuit)
{
    ASSERT_TRUE(desktop.isReady());
    programtest::recordEarlierStart({}, false);
    {
        const std::unique_ptr<Program> main = start();
        ASSERT_TRUE(main);
        ASSERT_TRUE(quitAndWaitForQuestion(*main)) << "the first quit did not ask" << qPrintable(main->output());
        // Escape answers with the second button: the helper stays.
        desktop.windows.pressKey(kXkEscape);
        expectEnds(*main);
        EXPECT_TRUE(programtest::helperRuns()) << qPrintable(main->output());
    }
    for (int later = 0; later < 2; ++later) {
        const std::unique_ptr<Program> main = start();
        ASSERT_TRUE(main);
        EXPECT_FALSE(quitAndWaitForQuestion(*main)) << "a later quit asked again";
        expectEnds(*main);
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
        desktop.windows.pressKey(kXkReturn);
        expectEnds(*main);
        EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
    }
    // The next start brings a helper of its own and quits it again without asking.
    const std::unique_ptr<Program> main = start();
    ASSERT_TRUE(main);
    EXPECT_FALSE(quitAndWaitForQuestion(*main));
    expectEnds(*main);
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
}
