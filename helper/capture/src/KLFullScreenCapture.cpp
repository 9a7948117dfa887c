/*
 * Takes a picture of the main display or of all displays, at once or after a count-down. Each
 * start leads through performCapture to capture, which checks disk space and waits for windows to
 * leave the screen, and then to grab, which makes the picture and reports to the delegate.
 * mTimedCapture is kept past the end of the count-down because capture still takes the record of
 * leaving windows from it.
 */
#include "helper/capture/KLFullScreenCapture.h"

#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureEffectUtility.h"
#include "helper/capture/KLCaptureProtocolDelegate.h"
#include "helper/capture/KLDiskSpaceValidator.h"
#include "helper/capture/KLMultipleScreenCapture.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include <QTimer>

void KLFullScreenCapture::performCaptureForMode(KLCaptureKind)
{
    if (!mIsTimedMode) {
        performCapture();
        return;
    }
    mTimedCapture = std::make_unique<KLTimedCaptureMode>(mClearance, mInput);
    mTimedCapture->setRequiresKeyEventMonitor(true);
    mTimedCapture->enableWithCompletionHandler([this](bool cancelled) { cancelled ? cancel() : performCapture(); });
}

void KLFullScreenCapture::performCapture()
{
    // Runs from the event loop, after the count-down's completion handler has returned; with this
    // as context, the call is dropped if the object goes first.
    QTimer::singleShot(0, this, [this] { capture(); });
}

void KLFullScreenCapture::capture()
{
    if (!KLDiskSpaceValidator(KLValue::minimumDiskSpaceForImageCapture()).hasDiskSpace()) {
        if (mDelegate)
            mDelegate->captureDidEndWithError(KLDiskSpaceValidator::diskFullError());
        return;
    }
    KLCaptureEffectUtility::playClickSoundForCapture();
    // A count-down's windows were watched before they went.
    std::unique_ptr<KLWindowsLeaving> leaving = mTimedCapture ? mTimedCapture->takeWindowsLeaving() : nullptr;
    mLeaving = leaving ? std::move(leaving) : std::make_unique<KLWindowsLeaving>(mClearance);
    mLeaving->whenGone(KLWindowsLeaving::kBeforeGrabLimit, [this] {
        mLeaving.reset();
        grab();
    });
}

void KLFullScreenCapture::grab()
{
    const KLMultipleScreenCaptureUtility screens;
    const bool withCursor = KLUserDefaults::boolForKey(KLCaptureController::kCaptureMousePointerKey);
    const platform::Display main = screens.geometry().mainDisplay();
    const platform::Result<QImage> picture = mAllDisplays
        ? KLMultipleScreenCapture::frozenImageOfAllDisplays(screens, true)
        : KLMultipleScreenCapture::imageForDisplay(main.id, main.frame, withCursor);
    // The flash comes after the picture is made, so it cannot show up in it.
    if (picture)
        KLCaptureEffectUtility::flashScreenForCapture();
    if (!mDelegate)
        return;
    if (!picture) {
        mDelegate->captureDidEndWithError(picture.error());
        return;
    }
    mDelegate->getCapturedImageList({ KLCaptureImageInfo { *picture, float(picture->devicePixelRatio()), {}, false } });
}

void KLFullScreenCapture::resetProcess()
{
    if (mTimedCapture)
        mTimedCapture->disable();
    mTimedCapture.reset();
}

void KLFullScreenCapture::cancel()
{
    // After resetProcess there is no count-down left, so a late cancel reports nothing.
    if (!mIsTimedMode || !mTimedCapture)
        return;
    mTimedCapture->disable();
    mTimedCapture.reset();
    if (mDelegate)
        mDelegate->captureDidCancelled();
}
