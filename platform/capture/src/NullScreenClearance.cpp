/*
 * Hands out watches that cannot see the screen and judge clearance by their window list and a
 * clock alone. A watch starts with the windows given to watch(), loses those passed to keep(), and
 * then reports once through the callback: true if none were left, false when the limit has passed.
 */
#include "platform/capture/NullScreenClearance.h"

#include "WatchContext.h"

#include "platform/foundation/Clock.h"

#include <QObject>
#include <QTimer>

namespace platform {

namespace {

class TimedWatch final : public ScreenClearance::Watch
{
public:
    TimedWatch(Clock &clock, QList<quint32> windows) : mClock(clock), mWindows(std::move(windows)) {}

    void keep(quint32 window) override { mWindows.removeAll(window); }
    void whenCleared(std::chrono::milliseconds limit, std::function<void(bool)> done) override
    {
        // The callback holds only a weak reference to mAlive, so a report due after the watch is
        // destroyed is dropped.
        const auto tell = [alive = std::weak_ptr(mAlive), done = std::move(done)](bool cleared) {
            if (!alive.expired())
                done(cleared);
        };
        // The list is read here only, so keep() must come first. Even an empty list answers
        // through the event loop, never inside this call.
        if (mWindows.isEmpty())
            QTimer::singleShot(0, mContext.get(), [tell] { tell(true); });
        else
            mClock.after(limit, mContext.get(), [tell] { tell(false); });
    }

private:
    Clock &mClock;
    QList<quint32> mWindows;
    WatchContext mContext { new QObject };
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace

NullScreenClearance::NullScreenClearance(QString reason) : NullScreenClearance(std::move(reason), Clock::steady())
{
}

NullScreenClearance::NullScreenClearance(QString reason, Clock &clock) : mReason(std::move(reason)), mClock(clock)
{
}

QString NullScreenClearance::name() const
{
    return QStringLiteral("no screen clearance (%1)").arg(mReason);
}

std::unique_ptr<ScreenClearance::Watch> NullScreenClearance::watch(const QList<quint32> &windows)
{
    return std::make_unique<TimedWatch>(mClock, windows);
}

} // namespace platform
