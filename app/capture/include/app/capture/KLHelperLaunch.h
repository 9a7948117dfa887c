#pragma once

#include <QObject>
#include <chrono>
#include <functional>
#include <vector>

class KLCaptureAndRecordProcessHandler;

namespace platform {
class Clock;
}

// How the main application gets its helper and keeps it: at the launch the
// helper is started (a stale one of another build ended first) and linked,
// asked at once and then every few milliseconds, so that the link is made as
// soon as the helper answers; the attempts are counted by the second (ten for
// a helper that starts at login, three before the user is offered to start it
// through the desktop). Later, a helper that went is started again and
// linked anew, as long, and requests made meanwhile wait for it. Main thread
// only.
class KLHelperLaunch : public QObject
{
public:
    static constexpr std::chrono::seconds kConnectDelay { 1 };
    static constexpr std::chrono::milliseconds kLinkPollInterval { 50 };
    static constexpr int kWorkspaceLaunchAttempts = 3;
    static constexpr int kLoginItemLaunchAttempts = 10;

    using Launcher = std::function<void()>;

    // What waits for the link: sent once the helper answers, given up when it does not.
    struct WaitingRequest
    {
        std::function<void()> send;
        std::function<void()> giveUp;
    };

    explicit KLHelperLaunch(KLCaptureAndRecordProcessHandler &process);
    ~KLHelperLaunch() override;

    // Starts the helper (the launch trigger, once the library is open);
    // completion runs once: when the link is made, or when the attempts ran out.
    void launchProcessWithCompletion(std::function<void()> completion);
    // Starts the helper program; tests replace it.
    void setLauncher(Launcher launcher) { mLauncher = std::move(launcher); }
    // The clock the attempts follow; tests move one on themselves.
    void setClock(platform::Clock &clock) { mClock = &clock; }
    // The whole seconds the launch has tried to link so far.
    int connectionTolerance() const { return mConnectionTolerance; }

    // Links to the helper again, starting it when none runs; requests made meanwhile wait for it.
    void verifyConnection();
    // Sends the request now while linked, else once the helper is linked again.
    void whenLinked(WaitingRequest request);

private:
    // Asks attempt at once and then every poll interval until it answers
    // false, with the whole seconds since the first ask.
    void keepAsking(std::function<bool(int seconds)> attempt);
    void launchHelperWithCompletionHandler(std::function<void()> completion);
    void handlePostHelperLaunchTask();
    bool launchAttempt(int seconds);
    void putUpHelperLaunchPermissionAlert();
    void completeLaunch();
    void startHelper();
    bool relinkAttempt(int seconds);
    void endRelink(bool linked);

    KLCaptureAndRecordProcessHandler &mProcess;
    Launcher mLauncher;
    platform::Clock *mClock;
    std::function<void()> mCompletionHandler;
    int mConnectionTolerance = 0;
    // A helper ran when the launch began, and this launch has not started one.
    bool mFoundRunning = false;
    bool mRelinking = false;
    int mRelinkAttempts = 0;
    std::vector<WaitingRequest> mWaitingRequests;
};
