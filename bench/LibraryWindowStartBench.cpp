// The main application's start with an empty library and with 10,000 and
// 100,000 documents (rows and bundles), on a desktop of the benchmark's own:
// from its command until it is linked to its helper and its menus are on.
// Meanwhile and for three seconds after, its main thread is looked at every
// millisecond: "longest_busy_ms" is the most processor time it used between
// two looks that found it asleep (so a stretch without a turn of its event
// loop, or a few stretches between which it slept for less than a look),
// "longest_gap_ms" the time such a stretch lasted.

#include "BenchApplication.h"
#include "BenchLibrary.h"
#include "BenchSizes.h"
#include "MainRoadSession.h"

#include "testsupport/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The state letter and the processor time of one thread of the system, from /proc.
struct ThreadLook
{
    char state = 0;
    qint64 runNanoseconds = 0;
};

ThreadLook lookAtThread(qint64 pid)
{
    const QString task = QStringLiteral("/proc/%1/task/%1/").arg(pid);
    QFile stat(task + QStringLiteral("stat"));
    QFile schedstat(task + QStringLiteral("schedstat"));
    if (!stat.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly))
        return {};
    // The state follows the program's name, which is in parentheses.
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    ThreadLook look;
    look.state = nameEnd >= 0 && nameEnd + 2 < line.size() ? line.at(nameEnd + 2) : 0;
    look.runNanoseconds = schedstat.readAll().split(' ').value(0).toLongLong();
    return look;
}

// Looks at the main thread of the process every millisecond on a thread of
// its own, from when it is found until stopped.
class StartWatch
{
public:
    explicit StartWatch(QString program) : mProgram(std::move(program))
    {
        mThread = std::thread([this] { watch(); });
    }
    ~StartWatch() { stop(); }

    void stop()
    {
        mStopped = true;
        if (mThread.joinable())
            mThread.join();
    }
    double longestBusyMilliseconds() const { return double(mLongestBusy) / 1e6; }
    double longestGapMilliseconds() const { return double(mLongestGap) / 1e6; }

private:
    void watch()
    {
        qint64 pid = 0;
        while (!mStopped && pid == 0) {
            pid = programtest::processesOfThisTest(mProgram).value(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ThreadLook asleep = lookAtThread(pid);
        QElapsedTimer sinceAsleep;
        sinceAsleep.start();
        while (!mStopped) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const ThreadLook look = lookAtThread(pid);
            if (look.state == 0)
                return;
            if (look.state != 'S') {
                mLongestBusy = std::max(mLongestBusy, look.runNanoseconds - asleep.runNanoseconds);
                mLongestGap = std::max(mLongestGap, sinceAsleep.nsecsElapsed());
                continue;
            }
            asleep = look;
            sinceAsleep.start();
        }
    }

    const QString mProgram;
    std::atomic<bool> mStopped = false;
    qint64 mLongestBusy = 0;
    qint64 mLongestGap = 0;
    std::thread mThread;
};

void BM_StartUntilMenusOn(benchmark::State &state)
{
    bench::ensureGuiApplication();
    testsupport::TemporaryHome home;
    bench::writeLibraryWithBundles(MainRoadSession::libraryPath(), int(state.range(0)));
    MainRoadSession session({}, bench::kScreenSize);
    // The first start is not timed: it starts the helper and fills the caches.
    if (!session.isReady() || !session.startMain() || !session.quitMain()) {
        state.SkipWithError("the main application did not start");
        return;
    }
    double longestBusy = 0;
    double longestGap = 0;
    for (auto _ : state) {
        StartWatch watch(QStringLiteral("Pixmosa"));
        QElapsedTimer clock;
        clock.start();
        if (!session.startMain()) {
            state.SkipWithError("the main application did not start");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        watch.stop();
        longestBusy = std::max(longestBusy, watch.longestBusyMilliseconds());
        longestGap = std::max(longestGap, watch.longestGapMilliseconds());
        if (!session.quitMain()) {
            state.SkipWithError("the main application did not end");
            return;
        }
    }
    state.counters["longest_busy_ms"] = longestBusy;
    state.counters["longest_gap_ms"] = longestGap;
}
BENCHMARK(BM_StartUntilMenusOn)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
