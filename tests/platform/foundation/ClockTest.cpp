#include "platform/foundation/Clock.h"

#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using platform::Clock;
using namespace std::chrono_literals;

namespace {

TEST(Clock, SteadyClockTicksUntilTheTickAnswersFalseAndLeavesNoTimer)
{
    QObject context;
    int ticks = 0;
    const double start = Clock::steady().now();
    Clock::steady().repeat(2ms, &context, [&] { return ++ticks < 3; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return context.findChildren<QTimer *>().isEmpty();
    }));
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(Clock::steady().now() - start, 0.006);
}

TEST(Clock, ATickMayEndItsOwnContext)
{
    for (const bool again : { false, true }) {
        auto *context = new QObject;
        QPointer<QObject> watched(context);
        Clock::steady().repeat(1ms, context, [&context, again] {
            delete context;
            context = nullptr;
            return again;
        });
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return watched.isNull(); })) << again;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
