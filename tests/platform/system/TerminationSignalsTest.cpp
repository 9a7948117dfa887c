/*
 * Raises real signals in the test process and checks that TerminationSignals hands them to its
 * callback while it lives and restores the earlier handler afterwards. The object lives inside
 * deliveredAfterRaising, so it is gone once that function returns, which the second test relies
 * on.
 */
#include "platform/system/TerminationSignals.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

using platform::TerminationSignals;

namespace {

// The signals delivered within a second of raising signal.
QList<int> deliveredAfterRaising(int signal)
{
    QList<int> delivered;
    QEventLoop loop;
    const TerminationSignals signals([&](int number) {
        delivered.append(number);
        loop.quit();
    });
    // Raised from inside the running loop, because a quit() that comes before exec() has no
    // effect.
    QTimer::singleShot(0, [signal] { std::raise(signal); });
    // Ends the wait if no signal arrives; the list is then empty.
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    return delivered;
}

volatile std::sig_atomic_t gEarlierHandlerSaw = 0;

void earlierHandler(int signal)
{
    gEarlierHandlerSaw = signal;
}

} // namespace

TEST(TerminationSignals, EachSignalThatAsksToEndArrivesOnTheEventLoop)
{
    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
        EXPECT_EQ(deliveredAfterRaising(signal), QList<int> { signal }) << signal;
}

TEST(TerminationSignals, TheEarlierHandlingComesBack)
{
    struct sigaction earlier = {};
    earlier.sa_handler = earlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved = {};
    ASSERT_EQ(::sigaction(SIGTERM, &earlier, &saved), 0);

    EXPECT_EQ(deliveredAfterRaising(SIGTERM), QList<int> { SIGTERM });
    EXPECT_EQ(gEarlierHandlerSaw, 0); // not while the object lived
    // std::raise returns only after the handler has run, so the value can be checked at once.
    std::raise(SIGTERM);
    EXPECT_EQ(gEarlierHandlerSaw, SIGTERM);
    ::sigaction(SIGTERM, &saved, nullptr);
}
