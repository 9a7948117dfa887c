/*
 * Counts down before a capture, with a window on each attached display, and tells the completion
 * whether the count was cancelled. Enabling stores the completion, listens for display changes and
 * Escape, and starts the timer, whose ticks run updateScreen until the count is used up. The end
 * of the count and a cancel meet in finish, which tears the windows, timer and listeners down
 * before it calls the completion. Calling disable directly, as the destructor does, ends the count
 * without telling anyone.
 */
#include "helper/capture/KLTimedCaptureMode.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/GlobalInput.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>

namespace {

Q_LOGGING_CATEGORY(lcTimed, "pixmosa.helper.capture")

constexpr int kTickMilliseconds = 1000;

} // namespace

KLTimedCaptureMode::KLTimedCaptureMode(platform::ScreenClearance &clearance, platform::GlobalInput &input)
    : mClearance(clearance), mInput(input)
{
    mTimer.setInterval(kTickMilliseconds);
    connect(&mTimer, &QTimer::timeout, this, [this] { updateScreen(); });
}

KLTimedCaptureMode::~KLTimedCaptureMode()
{
    disable();
}

void KLTimedCaptureMode::enableWithCompletionHandler(Completion completion)
{
    mCompletion = std::move(completion);
    for (auto signal : { &QGuiApplication::screenAdded, &QGuiApplication::screenRemoved })
        mScreenConnections.append(connect(qGuiApp, signal, this, [this] { resolutionChanged(); }));
    if (mRequiresKeyEventMonitor) {
        // A failure here does not stop the count-down; the windows carry their own way to cancel.
        const platform::Error error = mInput.watchEscape([this] { cancelLater(); });
        mKeyMonitorInstalled = error.isNull();
        if (!mKeyMonitorInstalled)
            qCInfo(lcTimed).noquote() << "Escape cancels only in the count-down windows:" << error.localizedDescription();
    }
    // Last: a count of 0 completes at once, and the completion may end this object.
    startCountDownTimer();
}

void KLTimedCaptureMode::disable()
{
    stopCountDownTimer();
    removeKeyMonitor();
}

void KLTimedCaptureMode::didCancelTimedCapture()
{
    finish(true);
}

// Waits for the next turn of the event loop. With this object as the context, the call is dropped
// if the object is destroyed first.
void KLTimedCaptureMode::cancelLater()
{
    // The window or the key monitor that heard Escape goes with the count-down.
    QTimer::singleShot(0, this, [this] { didCancelTimedCapture(); });
}

void KLTimedCaptureMode::startCountDownTimer()
{
    if (mTimer.isActive())
        return;
    // A negative setting counts as 0 and completes without showing a window.
    mDisplayTime = qMax<qint64>(0, KLUserDefaults::integerForKey(kCountDownTimerKey));
    if (mDisplayTime == 0) {
        finish(false);
        return;
    }
    startTicking();
}

void KLTimedCaptureMode::startTicking()
{
    showTimerWindows();
    mTimer.start();
    // The timer first fires after a full second, so the first number is shown by hand. From 3, the
    // windows show 3 at once, 2 and 1 after one and two seconds, and finish runs after the third.
    updateScreen();
}

void KLTimedCaptureMode::updateScreen()
{
    // Tested before the windows are written to, so a 0 is never shown.
    if (mDisplayTime == 0) {
        finish(false);
        return;
    }
    for (const auto &[id, window] : mWindows)
        window->setTimeString(QString::number(mDisplayTime));
    --mDisplayTime;
}

void KLTimedCaptureMode::stopCountDownTimer()
{
    for (const QMetaObject::Connection &connection : std::as_const(mScreenConnections))
        disconnect(connection);
    mScreenConnections.clear();
    mTimer.stop();
    // The map owns the windows, so clearing it destroys them; callers running inside a window's
    // own event must come through cancelLater.
    mWindows.clear();
}

// The windows are made again for the displays there are now; the count goes
// on where it was, without losing a second.
void KLTimedCaptureMode::resolutionChanged()
{
    if (!mTimer.isActive())
        return;
    mWindows.clear();
    showTimerWindows();
    // The count was already lowered after the last showing: a stored 2 means that 3 is on the
    // screen, so 3 is shown again.
    for (const auto &[id, window] : mWindows)
        window->setTimeString(QString::number(mDisplayTime + 1));
}

void KLTimedCaptureMode::showTimerWindows()
{
    const KLMultipleScreenCaptureUtility screens;
    for (const platform::Display &display : screens.attachedDisplays())
        mWindows[display.id] = std::make_unique<KLCountDownWindow>(display, [this] { cancelLater(); });
    for (const auto &[id, window] : mWindows) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void KLTimedCaptureMode::removeKeyMonitor()
{
    // The flag makes a second call harmless and leaves the input alone when no watch was set up
    // here.
    if (!mKeyMonitorInstalled)
        return;
    mInput.stopWatchingEscape();
    mKeyMonitorInstalled = false;
}

// The completion is moved to a local before it is called, so the callable outlives this object,
// and a second finish finds nothing to call.
void KLTimedCaptureMode::finish(bool cancelled)
{
    // Made before disable() destroys the windows, because it notes only those that are shown at
    // this moment.
    if (!cancelled)
        mLeaving = std::make_unique<KLWindowsLeaving>(mClearance);
    disable();
    // The completion may end this object's life.
    if (Completion completion = std::exchange(mCompletion, nullptr))
        completion(cancelled);
}
