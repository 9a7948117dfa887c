/*
 * Walks a range of numbered tutorial steps, asking the host to show one step and hide the one
 * before. Moves forward and back skip steps whose part of the window is absent from the host's
 * current scene. A run finishes through end(), reached by the user's exit, by moving past either
 * limit or by the step time-out, and once it has ended further calls to move or finish do nothing.
 */
#include "app/tutorial/KLTutorialRun.h"

#include "app/tutorial/KLTutorialFlags.h"

namespace {

constexpr std::chrono::milliseconds kStepTimeout { 10000 };
constexpr int kPalletteHiddenStep = 24;

bool isVideoStart(int step)
{
    return step >= 14 && step <= 20;
}

// The first step of a video tutorial for the palette's selected tab.
int videoStepForTab(int tab, int startStep)
{
    switch (tab) {
    case 1:
        return 17;
    case 2:
        return 18;
    case 3:
        return 20;
    case 4:
        return 23;
    default:
        return startStep;
    }
}

} // namespace

KLTutorialRun::KLTutorialRun(platform::Clock &clock, Host &host) : mHost(host), mTimeout(clock) {}

void KLTutorialRun::setSteps(int startStep, int endStep)
{
    mStartStep = startStep;
    mEndStep = endStep;
}

bool KLTutorialRun::canExecuteStep(int step, const KLTutorialScene &scene)
{
    switch (step) {
    case 4:
        return scene.infoShown;
    case 7:
        return !scene.palletteHidden;
    case 9:
    case 10:
        return !scene.captureTrayHidden;
    default:
        return true;
    }
}

void KLTutorialRun::start()
{
    mStarted = true;
    int first = mStartStep;
    // Only the first shown step follows the selected tab, while mStartStep stays as the lower
    // limit. With the range 14 to 23 and tab 2 the run opens at 18, yet going back to 17 is still
    // allowed.
    if (isVideoStart(mStartStep)) {
        const KLTutorialScene scene = mHost.scene();
        first = videoStepForTab(scene.activeTab, mStartStep);
        if (scene.palletteHidden) {
            // Start and end both become 24, so a move either way from this step ends the run.
            mStartStep = mEndStep = first = kPalletteHiddenStep;
        }
    }
    executeStep(first);
}

void KLTutorialRun::executeStep(int step)
{
    if (mEnded)
        return;
    if (mShowing)
        mHost.showStep(mActiveStep, false);
    mShowing = false;
    mTimeout.start(kStepTimeout, [this] { terminate(); });
    // Set before the skip below, because executeNextStep() counts on from mActiveStep: a skipped 7
    // leads to 8.
    mActiveStep = step;
    if (step == 7 && mHost.scene().palletteHidden) {
        // The palette's step is skipped even as the first of the run.
        executeNextStep();
        return;
    }
    if (step < 0 || step > 24)
        return; // only the dimmed overlay, until the time-out
    for (KLTutorialFlags::Flag flag : KLTutorialFlags::raisedBy(step))
        KLTutorialFlags::set(flag);
    mShowing = true;
    mHost.showStep(step, true);
}

void KLTutorialRun::executeNextStep()
{
    if (mEnded)
        return;
    const KLTutorialScene scene = mHost.scene();
    int next = mActiveStep + 1;
    // Ends at the latest at step 11, since the steps above 10 have no condition. In the range 7 to
    // 10 with the tray hidden, going on from 8 gives 11, which is past the end and terminates.
    while (!canExecuteStep(next, scene))
        ++next;
    if (mActiveStep < mEndStep && next <= mEndStep)
        executeStep(next);
    else
        terminate();
}

void KLTutorialRun::executePreviousStep()
{
    if (mEnded)
        return;
    const int candidate = canExecuteStep(mActiveStep - 1, mHost.scene()) ? mActiveStep - 1 : mActiveStep - 2;
    if (mActiveStep > mStartStep && candidate >= mStartStep)
        executeStep(candidate);
    else
        terminate();
}

void KLTutorialRun::exitTutorial()
{
    if (!mEnded)
        end(true);
}

void KLTutorialRun::terminate()
{
    if (!mEnded)
        end(false);
}

void KLTutorialRun::end(bool byUser)
{
    // Set before the host is called, so a call back into the run from there finds it already over.
    mEnded = true;
    mTimeout.stop();
    if (mShowing)
        mHost.showStep(mActiveStep, false);
    mShowing = false;
    mHost.runEnded(byUser);
}
