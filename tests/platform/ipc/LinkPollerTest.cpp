#include "platform/ipc/LinkPoller.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <sys/socket.h>

using namespace platform;

namespace {

// The near end of a socket pair, served by the poller; a test writes to the far end.
class SocketTarget final : public PollTarget
{
public:
    SocketTarget()
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);
        mNear.reset(ends[0]);
        mFar.reset(ends[1]);
    }
    ~SocketTarget() override { LinkPoller::instance().remove(*this); }

    int pollDescriptor() const override { return mNear.get(); }
    short pollEvents() const override { return POLLIN; }
    void handlePollEvents(short) override
    {
        char bytes[64];
        for (ssize_t got; (got = ::recv(mNear.get(), bytes, sizeof bytes, 0)) > 0;)
            mReceived += int(got);
    }

    void sendByte() { EXPECT_EQ(::send(mFar.get(), "x", 1, MSG_NOSIGNAL), 1); }
    int received() const { return mReceived; }

private:
    UniqueFd mNear;
    UniqueFd mFar;
    int mReceived = 0;
};

// Milliseconds a wait that nothing ends took to give up.
qint64 millisecondsToTimeOut(qint64 limit)
{
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(LinkPoller::instance().waitUntil([] { return false; }, QDeadlineTimer(limit)));
    return timer.elapsed();
}

// An upper bound for a wait of limit milliseconds on a loaded machine: it must
// end, not wait for some earlier wait's time.
constexpr qint64 kLateness = 2000;

// The poller keeps one timer for the deadlines of all waits and sets it again
// only when a wait must end sooner; whatever the waits before it left behind, each
// wait ends at its own deadline.
TEST(LinkPoller, EachWaitEndsAtItsOwnDeadlineWhateverTheWaitsBeforeItLeftBehind)
{
    const auto target = std::make_shared<SocketTarget>();
    LinkPoller::instance().add(target);
    const auto answeredAtOnce = [&target](qint64 limit) {
        const int before = target->received();
        target->sendByte();
        EXPECT_TRUE(LinkPoller::instance().waitUntil([&] { return target->received() > before; }, QDeadlineTimer(limit)));
    };

    // Sooner than the timer a long wait left.
    answeredAtOnce(10000);
    qint64 took = millisecondsToTimeOut(80);
    EXPECT_GE(took, 80);
    EXPECT_LT(took, 80 + kLateness);

    // Later than a timer that fired while nobody waited.
    answeredAtOnce(60);
    took = millisecondsToTimeOut(300);
    EXPECT_GE(took, 300);
    EXPECT_LT(took, 300 + kLateness);

    // A shorter wait inside a longer one, and a longer inside a shorter.
    for (const auto &[outer, inner] : { std::pair<qint64, qint64> { 400, 60 }, { 60, 300 } }) {
        bool nested = false;
        QElapsedTimer timer;
        timer.start();
        const bool done = LinkPoller::instance().waitUntil(
            [&nested, innerLimit = inner] {
                if (!std::exchange(nested, true)) {
                    const qint64 innerTook = millisecondsToTimeOut(innerLimit);
                    EXPECT_GE(innerTook, innerLimit);
                    EXPECT_LT(innerTook, innerLimit + kLateness);
                }
                return false;
            },
            QDeadlineTimer(outer));
        EXPECT_FALSE(done);
        EXPECT_GE(timer.elapsed(), std::max(outer, inner)) << outer << " around " << inner;
        EXPECT_LT(timer.elapsed(), std::max(outer, inner) + kLateness) << outer << " around " << inner;
    }

    // Traffic still ends a wait before its deadline.
    answeredAtOnce(10000);
}

} // namespace
