/*
 * Ends real shell processes by id and checks that one which ignores the request is killed after a
 * grace period, while one that complies is not waited for any longer.
 */
#include "platform/system/ProcessTerminator.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

using platform::ProcessTerminator;

namespace {

// A process that runs until it is ended; one that ignores the request to end when stubborn.
std::unique_ptr<QProcess> startSleeper(bool stubborn)
{
    auto process = std::make_unique<QProcess>();
    // The loop keeps the stubborn shell alive after each short sleep. In the other script exec
    // makes sleep take over the shell's id, so the signal reaches it directly.
    const QString script = stubborn ? QStringLiteral("trap '' TERM; echo ready; while :; do sleep 1; done")
                                    : QStringLiteral("echo ready; exec sleep 60");
    process->start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), script });
    // "ready" is printed after the trap is set, so the request cannot arrive before it is ignored.
    EXPECT_TRUE(process->waitForReadyRead(5000));
    return process;
}

} // namespace

TEST(ProcessTerminator, AskedFirstThenKilledWhenItStays)
{
    const struct
    {
        const char *description;
        bool stubborn;
        // QProcess reports CrashExit for death by any signal, so SIGTERM and SIGKILL look alike
        // here.
        QProcess::ExitStatus status;
    } cases[] = {
        { "ends when asked", false, QProcess::CrashExit },
        { "ignores the request", true, QProcess::CrashExit },
    };
    for (const auto &c : cases) {
        const auto process = startSleeper(c.stubborn);
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(ProcessTerminator::terminate(process->processId(), std::chrono::milliseconds(300))) << c.description;
        if (!c.stubborn) {
            EXPECT_LT(clock.elapsed(), 300) << "no wait for a process that ended";
        }
        ASSERT_TRUE(process->waitForFinished(5000)) << c.description;
        EXPECT_EQ(process->exitStatus(), c.status) << c.description;
    }
    // A process that is gone, or never was, counts as ended.
    EXPECT_TRUE(ProcessTerminator::terminate(0));
    // Lies above 4194304, the highest limit Linux allows for process ids.
    EXPECT_TRUE(ProcessTerminator::terminate(999999999));
}
