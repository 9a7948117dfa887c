#pragma once

#include "shared/ui/KLProgramSetup.h"

#include <memory>

class CaptureAppDelegate;
class KLApplication;

// The process-wide objects of the helper, made by main.cpp after the
// application object and kept until the event loop ends: the editing
// sessions switched to the helper's variant, what every program sets up
// (KLProgramSetup), then the helper's own registered defaults:
// the recording's frame rate and codec at their factory values,
// "MagnifierEnabledState" 0 and,
// while the store holds no value for it, "PixmosaDeviceInstalled": false, as no
// virtual audio device is installed on this system. The rest of its factory
// values the main application copies into its store over the link. Its window
// pool keeps its list but never hides or shows a window.
//
// With an application object it then starts the helper (CaptureAppDelegate):
// one per user and build. A helper started while the main application does
// not run starts it and ends; one that finds another helper of its build
// serving ends too (endsAtOnce()). Without one (tests) only the set-up and
// the defaults are made.
//
// Its arguments may be one command of the command line (KLHotKeyCommandLine).
// A helper of this build that runs already is handed the command, and this
// process ends with success at once; otherwise this one starts, by itself
// when the main application does not run, and carries the command out once
// its hot keys act. Other arguments end it with the usage on the standard
// error and status 2.
class KLHelperProcess
{
public:
    static constexpr int kBadArgumentsStatus = 2;

    explicit KLHelperProcess(KLApplication *application = nullptr);
    ~KLHelperProcess();

    // Why the program cannot run; empty when it can.
    const QString &problem() const { return mSetup.problem(); }
    // This start has nothing to do: the process ends with success.
    bool endsAtOnce() const { return mEndsAtOnce; }
    // The exit status of a process that ends at once.
    int exitStatus() const { return mExitStatus; }
    CaptureAppDelegate *delegate() const { return mDelegate.get(); }

private:
    void registerDefaults();
    void launch(KLApplication &application);
    void startMainApplication();
    // Whether this helper serves now; false when another does already.
    bool startDelegate(KLApplication &application);
    // Whether the command went to a helper that runs (or failed there); false when none runs.
    bool handedOver(const QStringList &arguments);
    void endAtOnce(int status);

    KLProgramSetup mSetup;
    std::unique_ptr<CaptureAppDelegate> mDelegate;
    bool mEndsAtOnce = false;
    int mExitStatus = 0;
};
