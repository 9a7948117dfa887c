/*
 * Runs the check for an earlier product against a fake process table and compares what the user
 * and the program would see. The check gets the table through two callbacks, one that lists
 * process ids and one that ends a process, so no real process is touched. Each case passes through
 * run(), which turns the callbacks' effects into an Outcome, while the table itself records which
 * processes ended.
 */
#include "helper/shell/KLEarlierProductCheck.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/values/KLValue.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The earlier product's programs that run, by bundle identifier, and those that refuse to end.
struct EarlierProduct
{
    QMultiHash<QString, qint64> running;
    QList<qint64> stubborn;
    QList<qint64> ended;

    QList<qint64> processesOf(const QStringList &identifiers) const
    {
        QList<qint64> pids;
        for (const QString &identifier : identifiers)
            pids += running.values(identifier);
        return pids;
    }
    bool terminate(qint64 pid)
    {
        // A refusal leaves the process in running, so a later processesOf() still lists it.
        if (stubborn.contains(pid))
            return false;
        ended.append(pid);
        // The loop header has no increment: erase() already returns the following iterator, and
        // stepping past an erased one would be invalid.
        for (auto it = running.begin(); it != running.end();)
            it = it.value() == pid ? running.erase(it) : std::next(it);
        return true;
    }
};

struct Outcome
{
    // Stays empty until the check answers, which keeps "no answer yet" apart from a refusal.
    std::optional<bool> mayRun;
    int quitTasks = 0;
    qsizetype alerts = 0;
};

Outcome run(EarlierProduct &earlier, bool connected)
{
    const auto alerts = testsupport::AlertRecorder::install();
    KLEarlierProductCheck check([&](const QStringList &ids) { return earlier.processesOf(ids); },
                                [&](qint64 pid) { return earlier.terminate(pid); }, 10ms);
    Outcome outcome;
    check.validateAppLaunch(
        connected, [&](bool mayRun) { outcome.mayRun = mayRun; }, [&] { ++outcome.quitTasks; });
    // The answer may come only after the 10 ms timer, so events are processed until it is there.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return outcome.mayRun.has_value(); }));
    outcome.alerts = alerts->alerts.size();
    return outcome;
}

} // namespace

TEST(KLEarlierProductCheck, TheEarlierProductIsQuitOrTheHelperQuits)
{
    const QString earlierMain = KLValue::kelvanoAppBundleIdentifiers().last();
    const QString earlierHelper = KLAppInfo::helperKelvanoAppBundleIdentifier();
    const struct
    {
        const char *situation;
        QMultiHash<QString, qint64> running;
        QList<qint64> stubborn;
        bool connected;
        bool mayRun;
        int quitTasks;
        qsizetype alerts;
        QList<qint64> ended;
    } cases[] = {
        { "nothing of it runs", {}, {}, false, true, 0, 0, {} },
        { "the main application is connected", { { earlierMain, 7 } }, {}, true, true, 0, 0, {} },
        { "both of its programs run and end, the main one first", { { earlierMain, 7 }, { earlierHelper, 8 } }, {}, false, true, 1, 1, { 7, 8 } },
        { "its helper runs alone", { { earlierHelper, 8 } }, {}, false, true, 1, 1, { 8 } },
        { "its helper stays", { { earlierMain, 7 }, { earlierHelper, 8 } }, { 8 }, false, false, 1, 2, { 7 } },
    };
    for (const auto &c : cases) {
        // Each case gets its own table, because terminate() changes running and ended.
        EarlierProduct earlier { c.running, c.stubborn, {} };
        const Outcome outcome = run(earlier, c.connected);
        EXPECT_EQ(outcome.mayRun, c.mayRun) << c.situation;
        EXPECT_EQ(outcome.quitTasks, c.quitTasks) << c.situation;
        EXPECT_EQ(outcome.alerts, c.alerts) << c.situation;
        EXPECT_EQ(earlier.ended, c.ended) << c.situation;
    }
}
