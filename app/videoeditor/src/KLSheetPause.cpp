/*
 * Pauses playback when a sheet opens on the watched window and resumes it when the sheet closes,
 * but just if this class did the pausing. A new watch() drops the old observers and a pending
 * resume.
 */
#include "app/videoeditor/KLSheetPause.h"

#include "shared/ui/KLModalSessionTracker.h"

#include <utility>

void KLSheetPause::watch(const QWidget *window)
{
    mObservers.clear();
    mPaused = false;
    if (!window)
        return;
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    mObservers.push_back(center.addObserver(kWindowWillBeginSheetNotification, window, [this](const platform::Notification &) {
        if (!mHooks.isPlaying())
            return;
        mPaused = true;
        mHooks.pause();
    }));
    mObservers.push_back(center.addObserver(kWindowDidCloseSheetNotification, window, [this](const platform::Notification &) {
        // The flag is cleared as it is read, so a second close does not start playback.
        if (std::exchange(mPaused, false))
            mHooks.play();
    }));
}
