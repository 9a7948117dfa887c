/*
 * Handles events in short turns until a condition holds or time runs out. The condition is tested
 * before the deadline, so one that already holds succeeds even with a timeout of zero.
 */
#include "testsupport/EventLoopWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <thread>

namespace testsupport {

bool processEventsUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Work on other threads gets the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
