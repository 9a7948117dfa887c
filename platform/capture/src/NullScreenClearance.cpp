#include "platform/capture/NullScreenClearance.h"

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
        if (mWindows.isEmpty())
            QTimer::singleShot(0, &mContext, [done = std::move(done)] { done(true); });
        else
            mClock.after(limit, &mContext, [done = std::move(done)] { done(false); });
    }

private:
    Clock &mClock;
    QList<quint32> mWindows;
    QObject mContext;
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
