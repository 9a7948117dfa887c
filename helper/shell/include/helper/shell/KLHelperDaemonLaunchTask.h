#pragma once

#include <functional>

class QString;

// The output-guard tool that runs beside the helper: after the main
// application has launched, every running copy is ended by its process id
// (asked to end, waited for, killed when it stays) before the copy beside the
// helper's program is started, so exactly one fresh copy runs. A build
// without the tool starts nothing, and the next service runs all the same.
class KLHelperDaemonLaunchTask
{
public:
    static QString helperDaemonPath();

    // Restarts the tool, then calls completion.
    void applicationDidFinishLaunching(const std::function<void()> &completion) const;
    bool checkForRunningHelperDaemon() const;
    // Ends every running copy; whether one still runs afterwards.
    bool terminateHelperDaemon() const;
};
