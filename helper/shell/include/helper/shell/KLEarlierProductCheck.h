#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>

// The check, a few seconds after the helper started, that the earlier
// product (its main application or its helper) does not run beside it: both
// may not hold the hot keys and the tray at once. When one runs, the user is
// told and asked to quit it; the helper then ends its programs and runs on,
// or, when one of them stays, says so and answers that the helper should
// quit.
class KLEarlierProductCheck : public QObject
{
public:
    static constexpr std::chrono::milliseconds kDelay { 3000 };

    // The processes of programs with one of the bundle identifiers; ends one
    // process and answers whether it ended.
    using ProcessesOf = std::function<QList<qint64>(const QStringList &bundleIdentifiers)>;
    using Terminate = std::function<bool(qint64 pid)>;
    // true: the helper may run on; called once.
    using Completion = std::function<void(bool mayRun)>;

    KLEarlierProductCheck(ProcessesOf processesOf, Terminate terminate, std::chrono::milliseconds delay = kDelay);

    // With the main application connected, answers true at once; otherwise
    // looks after the delay. When the user was told, quitTaskCompleted runs
    // before the answer, once the earlier product's programs ended or stayed.
    void validateAppLaunch(bool mainAppConnected, Completion completion, std::function<void()> quitTaskCompleted);

    // Whether a program of the earlier product runs.
    bool isKelvanoInstancesActive() const;

private:
    void check();
    // Ends the earlier main application first, then its helper; whether all ended.
    bool quitKelvano();
    void finish(bool mayRun);

    ProcessesOf mProcessesOf;
    Terminate mTerminate;
    std::chrono::milliseconds mDelay;
    Completion mCompletion;
    std::function<void()> mQuitTaskCompleted;
};
