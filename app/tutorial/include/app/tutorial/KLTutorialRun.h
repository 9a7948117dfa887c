#pragma once

#include "app/tutorial/KLTutorialGeometry.h"

#include "platform/foundation/ClockTicker.h"

// One run of a tutorial as steps, keys and a time-out, without windows: which
// step shows first, which step Right and Left go to (skipping the steps whose
// part of the window is not shown), the end of the run after 10 s without a
// key, past the last step, before the first or on Escape. The host shows and
// hides the steps and hears of the end, once.
class KLTutorialRun
{
public:
    class Host
    {
    public:
        virtual ~Host() = default;
        // The window's state as the steps' conditions read it now.
        virtual KLTutorialScene scene() const = 0;
        virtual void showStep(int step, bool show) = 0;
        // The run has ended; byUser when it was Escape.
        virtual void runEnded(bool byUser) = 0;
    };

    KLTutorialRun(platform::Clock &clock, Host &host);

    void setSteps(int startStep, int endStep);
    int startStep() const { return mStartStep; }
    int endStep() const { return mEndStep; }
    int activeStep() const { return mActiveStep; }
    bool hasEnded() const { return mEnded; }
    // Started and not yet ended.
    bool isRunning() const { return mStarted && !mEnded; }

    // Chooses the first step and shows it. A video tutorial starts at the
    // palette's selected tab, and shrinks to the step that points at the
    // hidden palette when the palette is slid away.
    void start();
    // Hides the active step, restarts the time-out and shows the step.
    void executeStep(int step);
    // The keys: Right, Left and Escape. Nothing once the run has ended.
    void executeNextStep();
    void executePreviousStep();
    void exitTutorial();

    static bool canExecuteStep(int step, const KLTutorialScene &scene);

private:
    void terminate();
    void end(bool byUser);

    Host &mHost;
    platform::ClockTicker mTimeout;
    int mStartStep = 0;
    int mEndStep = 0;
    int mActiveStep = 0;
    bool mStarted = false;
    bool mShowing = false;
    bool mEnded = false;
};
