#pragma once

#include <QtGlobal>
#include <functional>

// What the record controller holds of a device installer: one installation,
// one report.
class KLDeviceInstallationManager
{
public:
    // The result (0 installed, 1 the error window was closed, 2 failed or
    // cancelled) and whether the computer is to restart.
    using Completion = std::function<void(quint64 result, bool restart)>;

    virtual ~KLDeviceInstallationManager() = default;
    // Called once, on the main thread; the completion runs exactly once.
    virtual void handleInstallationWithCompletion(Completion completion) = 0;
};
