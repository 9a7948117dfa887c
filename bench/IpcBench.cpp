// Round trips over the link: both ends in this process, over real sockets, so
// each figure holds the work of both ends (encoding, the kernel's copies, decoding
// and dispatch) without the scheduler's wake-up of a second process; and a call
// to a second process beside a raw Unix-socket ping-pong with a forked process,
// which is as quick as a round trip between two processes can be, and the same
// ping-pong with both ends waiting as the link's wait (the floor of a call served
// from an event loop). How long a
// round trip between processes takes depends mostly on how soon the scheduler
// wakes the other one, which varies with the machine's load; the counter
// "cpu_per_call" adds the far process's CPU time to this one's and tells the
// work of both ends.

#include "BenchCpuTime.h"

#include "platform/ipc/LinkPair.h"

#include "platform/ipc/ServedObject.h"

#include <benchmark/benchmark.h>

#include "platform/ipc/LinkConnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// Answers "ping" with nothing and "takeData:" with the size of the data it got.
class BenchObject final : public ServedObject
{
public:
    bool respondsToOperation(const QString &) const override { return true; }
    Result<QVariant> invokeOperation(const QString &operation, const QVariantList &arguments) override
    {
        if (operation == QLatin1String("takeData:"))
            return QVariant(qint64(arguments.value(0).toByteArray().size()));
        return QVariant();
    }
};

// The link needs an application object (its sockets are watched by the event
// loop) and a private runtime folder, which the peer program shares.
void setUpLink()
{
    static const bool done = [] {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "pixmosa_bench";
            static char *argv[] = { name, nullptr };
            new QCoreApplication(argc, argv);
        }
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        return true;
    }();
    (void)done;
}

const LinkPair &benchPair()
{
    static const LinkPair pair = [] {
        setUpLink();
        Result<LinkPair> created = LinkPair::create(QStringLiteral("BENCH.org.pixmosa.bench.Owner.1"),
                                                    std::make_shared<BenchObject>(),
                                                    QStringLiteral("BENCH.org.pixmosa.bench.Helper.1"),
                                                    std::make_shared<BenchObject>());
        if (!created)
            qFatal("cannot set up the link: %s", qPrintable(created.error().localizedDescription()));
        return std::move(created.value());
    }();
    return pair;
}

// Runs the round trips and reports the CPU time both processes spent on each.
template<typename RoundTrip>
void measureRoundTrips(benchmark::State &state, pid_t farEnd, RoundTrip roundTrip)
{
    const double before = benchcpu::processSeconds() + benchcpu::processSeconds(farEnd);
    for (auto _ : state)
        if (!roundTrip())
            return;
    const double spent = benchcpu::processSeconds() + benchcpu::processSeconds(farEnd) - before;
    state.counters["cpu_per_call"] = benchmark::Counter(spent, benchmark::Counter::kAvgIterations);
}

// The peer program, started at the first use and ended with this process.
struct Peer
{
    QProcess process;
    LinkProxy root;

    ~Peer()
    {
        process.kill();
        process.waitForFinished();
    }
};

const Peer &peer()
{
    static Peer peer;
    static const bool started = [] {
        setUpLink();
        const QString name = QStringLiteral("BENCH.org.pixmosa.bench.Peer.1");
        peer.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peer.process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pixmosa_bench_link_peer"), { name });
        if (!peer.process.waitForReadyRead(10000) || peer.process.readLine() != "ready\n")
            qFatal("the peer program did not start");
        Result<std::shared_ptr<LinkConnection>> connection = LinkConnection::lookup(name);
        if (!connection)
            qFatal("cannot reach the peer: %s", qPrintable(connection.error().localizedDescription()));
        peer.root = connection.value()->rootProxy();
        return true;
    }();
    (void)started;
    return peer;
}

void BM_LinkSmallCall(benchmark::State &state)
{
    const LinkProxy &helper = benchPair().firstToSecond();
    for (auto _ : state) {
        Result<QVariant> result = helper.call(QStringLiteral("ping"), { qint64(1), QStringLiteral("ShowFlashLight") });
        if (!result)
            state.SkipWithError(qPrintable(result.error().localizedDescription()));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LinkSmallCall);

void BM_LinkCallBetweenProcesses(benchmark::State &state)
{
    const Peer &far = peer();
    measureRoundTrips(state, pid_t(far.process.processId()), [&] {
        Result<QVariant> result = far.root.call(QStringLiteral("ping"), { qint64(1), QStringLiteral("ShowFlashLight") });
        if (!result)
            state.SkipWithError(qPrintable(result.error().localizedDescription()));
        return result.ok();
    });
}
BENCHMARK(BM_LinkCallBetweenProcesses)->UseRealTime();

// How the two ends of a ping-pong wait for the other's message.
enum class Waiting {
    // Each blocks in its read: as quick as a round trip between two processes can be.
    InTheRead,
    // As the link's ends wait, with the same six system calls a round trip: the
    // caller in an epoll set, then a read; the far end in poll, as its event loop
    // does, then a read. The floor of any call whose far end serves it from an
    // event loop.
    AsTheLinkWaits,
};

// Waits until the socket has something to read: in the epoll set where one is
// given (the caller), else in poll (the far end).
bool waitToRead(int socket, int epoll)
{
    if (epoll >= 0) {
        epoll_event ready {};
        return ::epoll_wait(epoll, &ready, 1, -1) >= 0;
    }
    pollfd watched { socket, POLLIN, 0 };
    return ::poll(&watched, 1, -1) >= 0;
}

// An epoll set watching the socket for reading, or -1.
int epollWatching(int socket)
{
    const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event watched { EPOLLIN, { .fd = socket } };
    if (epoll >= 0 && ::epoll_ctl(epoll, EPOLL_CTL_ADD, socket, &watched) != 0) {
        ::close(epoll);
        return -1;
    }
    return epoll;
}

// Reads a whole message, waiting first as the ping-pong's ends wait.
bool readMessage(int socket, char *message, size_t size, Waiting waiting, int epoll)
{
    for (size_t got = 0; got < size;) {
        if (waiting == Waiting::AsTheLinkWaits && !waitToRead(socket, epoll))
            return false;
        const ssize_t part = ::read(socket, message + got, size - got);
        if (part == 0 || (part < 0 && errno != EAGAIN))
            return false;
        got += size_t(std::max<ssize_t>(part, 0));
    }
    return true;
}

// A message the size of the link's call above goes to a forked process, which
// sends it back.
void pingPong(benchmark::State &state, Waiting waiting)
{
    constexpr size_t kMessageSize = 120;
    const int flags = waiting == Waiting::AsTheLinkWaits ? SOCK_NONBLOCK : 0;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | flags, 0, ends) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        char echoed[kMessageSize];
        while (readMessage(ends[1], echoed, sizeof echoed, waiting, -1))
            if (::write(ends[1], echoed, sizeof echoed) != ssize_t(sizeof echoed))
                break;
        ::_exit(0);
    }
    ::close(ends[1]);
    const int epoll = waiting == Waiting::AsTheLinkWaits ? epollWatching(ends[0]) : -1;
    if (waiting == Waiting::AsTheLinkWaits && epoll < 0)
        state.SkipWithError("no epoll set");
    char message[kMessageSize] = {};
    measureRoundTrips(state, child, [&] {
        if (::write(ends[0], message, kMessageSize) != ssize_t(kMessageSize)) {
            state.SkipWithError("write failed");
            return false;
        }
        if (!readMessage(ends[0], message, kMessageSize, waiting, epoll)) {
            state.SkipWithError("read failed");
            return false;
        }
        return true;
    });
    if (epoll >= 0)
        ::close(epoll);
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
}

void BM_RawSocketPingPong(benchmark::State &state)
{
    pingPong(state, Waiting::InTheRead);
}
BENCHMARK(BM_RawSocketPingPong)->UseRealTime();

void BM_RawSocketPingPongWaitingAsTheLinkWaits(benchmark::State &state)
{
    pingPong(state, Waiting::AsTheLinkWaits);
}
BENCHMARK(BM_RawSocketPingPongWaitingAsTheLinkWaits)->UseRealTime();

void BM_LinkCallWithTenMegabytes(benchmark::State &state)
{
    const LinkProxy &helper = benchPair().firstToSecond();
    const QByteArray image(10 << 20, '\x89');
    // The first large call also faults in the buffers that the later ones reuse.
    if (!helper.call(QStringLiteral("takeData:"), { image })) {
        state.SkipWithError("the data did not arrive");
        return;
    }
    for (auto _ : state) {
        Result<QVariant> result = helper.call(QStringLiteral("takeData:"), { image });
        if (!result || result->toLongLong() != image.size())
            state.SkipWithError("the data did not arrive whole");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * image.size());
}
BENCHMARK(BM_LinkCallWithTenMegabytes)->Unit(benchmark::kMillisecond);

} // namespace
