#pragma once

#include <QVariantMap>
#include <functional>

// A step of the main application's launch. The launch-trigger handler makes
// each trigger of its list by class name (platform::ClassRegistry of this
// interface), calls didTriggerAppLaunchWithInfo() on the main thread and counts
// completions; the launch ends when every trigger has completed.
class KLLaunchTriggerInterface
{
public:
    using Completion = std::function<void()>;

    virtual ~KLLaunchTriggerInterface() = default;

    // Does the trigger's work and calls completion exactly once when done, at
    // once or later. The trigger object may be gone by then.
    virtual void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) = 0;
    // Whether menus and toolbar stay disabled until the trigger completes.
    virtual bool shouldDisableToolbar() const = 0;
};
