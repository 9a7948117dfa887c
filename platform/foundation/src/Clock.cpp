#include "platform/foundation/Clock.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

class SteadyClock final : public Clock
{
public:
    double now() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    void repeat(std::chrono::milliseconds interval, QObject *context, std::function<bool()> tick) override
    {
        // A child of context, so it goes with it.
        auto *timer = new QTimer(context);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(interval);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, tick = std::move(tick)] {
            // The tick may destroy the context, and the timer with it.
            const QPointer<QTimer> alive(timer);
            if (!tick() && alive) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    }

    // Without a timer object of its own: a player asks for one every frame.
    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> work) override
    {
        QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(work));
    }
};

} // namespace

Clock &Clock::steady()
{
    static SteadyClock clock;
    return clock;
}

} // namespace platform
