#include "platform/audio/MainThreadWakeUp.h"
#include "platform/audio/RenderMessageQueue.h"

#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

// A queue with a wake-up has the main thread read it when, and only when,
// it has something: messages pushed before the loop runs are read in one
// wake-up, and a message pushed after the handler has read the queue wakes
// it again, from another thread too.
TEST(MainThreadWakeUp, AQueueWakesTheMainThreadOnceForWhatCameAndAgainForWhatComesNext)
{
    RenderMessageQueue queue;
    QList<qint64> read;
    int wakeUps = 0;
    bool onMainThread = true;
    MainThreadWakeUp wakeUp([&] {
        ++wakeUps;
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        while (const std::optional<RenderMessage> message = queue.pop())
            read.append(message->value);
    });
    queue.setWakeUp(&wakeUp);

    for (qint64 value = 1; value <= 5; ++value)
        queue.push({ 0, value });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return read.size() == 5; }));
    EXPECT_EQ(wakeUps, 1);

    for (qint64 value = 6; value <= 7; ++value) {
        std::thread render([&queue, value] { queue.push({ 0, value }); });
        render.join();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return read.size() == value; })) << value;
    }
    EXPECT_EQ(read, QList<qint64>({ 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(wakeUps, 3);
    EXPECT_TRUE(onMainThread);
}
