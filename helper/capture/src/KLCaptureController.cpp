/*
 * Runs one capture at a time, from request to report. captureWithKind() turns down what it must
 * not start, waits for the helper's windows to leave the screen and has selectCaptureTypeForKind()
 * build a mode object, which does the capture itself. While it runs, input, drawing and commands
 * pass to mActiveMode and are dropped when there is none. The mode reports its end through
 * getCapturedImageList(), captureDidCancelled() or captureDidEndWithError(); each lets go of the
 * mode and clears the Capture status before it tells the delegate.
 */
#include "helper/capture/KLCaptureController.h"

#include "helper/capture/KLCaptureControllerDelegate.h"
#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLFullScreenCapture.h"
#include "helper/capture/KLMenuCapture.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"

#include "platform/graphics/ImageIO.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcCapture, "pixmosa.helper.capture")

const QString kErrorDomain = QStringLiteral("pixmosa.helper.capture");
constexpr qint64 kNotEncodedErrorCode = 1;

} // namespace

KLCaptureController::KLCaptureController()
{
    // Both timers look at mActiveMode when they fire, not when they are started, so one that
    // outlasts its mode does nothing.
    mAnimationTimer.setInterval(kAnimationMilliseconds);
    connect(&mAnimationTimer, &QTimer::timeout, this, [this] {
        if (mActiveMode)
            mActiveMode->marchingAntAnimation();
    });
    mPointerRefreshTimer.setSingleShot(true);
    mPointerRefreshTimer.setInterval(kDeactivationRefreshMilliseconds);
    connect(&mPointerRefreshTimer, &QTimer::timeout, this, [this] {
        if (mActiveMode)
            mActiveMode->triggerMouseMovedEvent();
    });
}

// Loaded at the first use and then kept, so the reference stays good for the waits and modes that
// hold it as long as this controller lives. globalInput() works the same way.
platform::ScreenClearance &KLCaptureController::screenClearance()
{
    if (!mScreenClearance)
        mScreenClearance = platform::ScreenClearance::load();
    return *mScreenClearance;
}

platform::GlobalInput &KLCaptureController::globalInput()
{
    if (!mGlobalInput)
        mGlobalInput = platform::GlobalInput::load();
    return *mGlobalInput;
}

void KLCaptureController::startAnimationTimer()
{
    mAnimationTimer.start();
}

KLCaptureController::~KLCaptureController()
{
    // A mode ends with the overlays it shows, which go with this controller.
    mActiveMode.reset();
}

bool KLCaptureController::isServedCaptureKind(KLCaptureKind kind)
{
    return kind != KLCaptureKind::PreviousSelectionMode;
}

// The refusals come first, so a request that is turned down leaves a running capture and the
// status as they were. An accepted one ends what was under way before it starts its own wait.
void KLCaptureController::captureWithKind(KLCaptureKind kind, std::unique_ptr<KLWindowsLeaving> leaving)
{
    KLAppStatus &status = KLAppStatus::appStatus();
    if (status.getAppStatus() & KLAppStatus::PrepareRecording) {
        qCInfo(lcCapture).noquote() << "capture" << captureKindName(kind) << "ignored: a recording is being prepared";
        return;
    }
    if (!isServedCaptureKind(kind)) {
        qCWarning(lcCapture).noquote() << "the capture" << captureKindName(kind) << "is not one of the helper's";
        return;
    }
    if (kind == KLCaptureKind::MenuCaptureSecondStep) {
        // The cast gives null both for no mode and for a mode of another kind; either way a new
        // menu capture takes its place. A menu capture already running is kept and carries on with
        // its second step.
        if (!dynamic_cast<KLMenuCapture *>(mActiveMode.get())) {
            exitPendingCaptureProcess();
            mActiveMode = std::make_unique<KLMenuCapture>(*this);
        }
        mActiveMode->executeAction();
        return;
    }
    // The status is cleared before the old mode is reset and set again below, so for a menu
    // capture resetProcess() runs with Capture off.
    if (kind == KLCaptureKind::MenuCapture)
        status.resetAppStatus(KLAppStatus::Capture);
    exitPendingCaptureProcess();
    status.setAppStatus(KLAppStatus::Capture);
    mPendingCaptureKind = kind;
    // A wait handed in was made by the caller while its own windows were still up. Without one,
    // the windows shown at this moment are noted here, which has to happen before whenGone()
    // follows them.
    mStartWait = leaving ? std::move(leaving) : std::make_unique<KLWindowsLeaving>(screenClearance());
    // The kind is read from mPendingCaptureKind when the wait ends, not taken from the argument of
    // this call.
    mStartWait->whenGone(kStartWaitLimit, [this] {
        mStartWait.reset();
        selectCaptureTypeForKind(mPendingCaptureKind);
    });
}

// A full-screen capture with several displays needs the user to pick one, so it counts as a
// selection. With one display, selection is false and KLFullScreenCapture starts without it; with
// two, the factory's mode is used, or KLFullScreenCapture with selection true when no factory is
// set.
std::unique_ptr<KLCaptureProtocol> KLCaptureController::makeMode(KLCaptureKind kind)
{
    if (kind == KLCaptureKind::MenuCapture)
        return std::make_unique<KLMenuCapture>(*this);
    const bool pickDisplay
        = isFullScreenCaptureKind(kind) && KLMultipleScreenCaptureUtility().geometry().areMultipleScreensConnected();
    const bool selection = isSelectionCaptureKind(kind) || pickDisplay;
    if (selection && mSelectionModeFactory)
        return mSelectionModeFactory();
    return std::make_unique<KLFullScreenCapture>(screenClearance(), globalInput(), selection);
}

void KLCaptureController::selectCaptureTypeForKind(KLCaptureKind kind)
{
    // A refresh still pending for the previous mode would otherwise send its pointer movement to
    // the new one.
    mPointerRefreshTimer.stop();
    mActiveMode = makeMode(kind);
    // Set before performCaptureForMode(), so that a mode which ends within that call already has
    // somewhere to report.
    mActiveMode->setDelegate(this);
    if (kind == KLCaptureKind::TimedFullScreen)
        mActiveMode->setIsTimedMode(true);
    qCInfo(lcCapture).noquote() << "capture" << captureKindName(kind) << "starts";
    mActiveMode->performCaptureForMode(kind);
}

// Made on demand; the reference holds until dropSelectionWindow() or the end of this controller.
// The overlays send their events and drawing back here, to be passed to the mode.
KLCaptureWindowController &KLCaptureController::selectionWindow()
{
    if (!mActiveWindowController)
        mActiveWindowController = std::make_unique<KLCaptureWindowController>(this);
    return *mActiveWindowController;
}

void KLCaptureController::dropSelectionWindow()
{
    mActiveWindowController.reset();
}

void KLCaptureController::exitCaptureProcess()
{
    if (mActiveMode)
        mActiveMode->resetCaptureProcess();
}

// Covers both stages a capture can be in: still waiting for windows to leave, or already running a
// mode. The mode is reset but not destroyed here; the next assignment to mActiveMode does that.
void KLCaptureController::exitPendingCaptureProcess()
{
    mStartWait.reset();
    if (mActiveMode)
        mActiveMode->resetProcess();
}

void KLCaptureController::capture()
{
    if (mActiveMode)
        mActiveMode->capture();
}

void KLCaptureController::cancel()
{
    if (mActiveMode)
        mActiveMode->cancel();
}

void KLCaptureController::timedCapture()
{
    if (mActiveMode)
        mActiveMode->timedCapture();
}

void KLCaptureController::handleEvent(qint64 event)
{
    if (mActiveMode)
        mActiveMode->handleEvent(event);
}

void KLCaptureController::kelvanoIsDeactive()
{
    // Only a window capture with its overlays showing is refreshed. start() on a running timer
    // begins the delay again, so several calls in quick succession give one refresh.
    if (mActiveMode && mActiveMode->captureMode() == KLCaptureKind::Window && mActiveWindowController
        && mActiveWindowController->isVisible())
        mPointerRefreshTimer.start();
}

// The two lists run in parallel: entry i of result.images and of pixels is the same picture. A
// picture that fails to encode keeps its place without data, so with one failure out of three the
// delegate still gets three entries, and only when all three fail does it get the error.
void KLCaptureController::getCapturedImageList(const QList<KLCaptureImageInfo> &images)
{
    KLCaptureResult result;
    QList<QImage> pixels;
    for (const KLCaptureImageInfo &info : images) {
        result.images.append(captureImage(info));
        pixels.append(info.capturedImage);
    }
    const bool encoded = std::any_of(result.images.cbegin(), result.images.cend(),
                                     [](const KLCaptureImage &image) { return image.capturedImage.has_value(); });
    // Done before the delegate is called, so that a new capture started from within its methods is
    // not dropped or has its status cleared by the end of this one.
    dropActiveMode();
    endCapture();
    if (!mDelegate)
        return;
    // Nothing to keep is no capture: an empty list is a cancel, pictures none
    // of which could be encoded an error.
    if (result.images.isEmpty()) {
        // The empty list has to be handled before the check of encoded, which is false for it too
        // and would turn a cancel into an error.
        mDelegate->captureDidCancelled();
        return;
    }
    if (!encoded)
        mDelegate->captureDidEndWithError(platform::Error::make(kErrorDomain, kNotEncodedErrorCode,
                                                                QStringLiteral("The screenshot could not be encoded.")));
    else
        mDelegate->captureDidEndWithInfo(result, pixels);
    mDelegate->showAllWindow();
}

void KLCaptureController::captureDidCancelled()
{
    dropActiveMode();
    endCapture();
    if (mDelegate)
        mDelegate->captureDidCancelled();
}

void KLCaptureController::captureDidEndWithError(const platform::Error &error)
{
    qCWarning(lcCapture).noquote() << "the capture failed:" << error.localizedDescription();
    dropActiveMode();
    endCapture();
    if (!mDelegate)
        return;
    mDelegate->captureDidEndWithError(error);
    mDelegate->showAllWindow();
}

// mActiveMode is null as soon as this returns, so later events find no mode. The object itself
// lives on in the empty lambda, its last owner, until control is back in the event loop and the
// mode's own methods have returned. Destroying it here would pull it from under the method that is
// reporting.
void KLCaptureController::dropActiveMode()
{
    mPointerRefreshTimer.stop();
    // The mode reporting its end is still running the report.
    std::shared_ptr<KLCaptureProtocol> ended(std::move(mActiveMode));
    if (ended)
        QTimer::singleShot(0, this, [ended] {});
}

void KLCaptureController::endCapture()
{
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Capture);
}

// Encodes the picture as PNG. On failure capturedImage stays without a value, which is how
// getCapturedImageList() tells that the picture was lost; title and scale are filled in either
// way.
KLCaptureImage KLCaptureController::captureImage(const KLCaptureImageInfo &info)
{
    KLCaptureImage image;
    image.imageScale = info.imageScale;
    image.captureTitle = info.captureTitle;
    image.scaleDownImage = info.scaleDownImage;
    const platform::Result<QByteArray> data = platform::ImageIO::encode(info.capturedImage, platform::ImageFileFormat::PNG);
    if (data)
        image.capturedImage = *data;
    else
        qCWarning(lcCapture).noquote() << "the capture was not encoded:" << data.error().localizedDescription();
    return image;
}

// This and the handlers below pass on what the overlays receive. The check matters because an
// event can still arrive after dropActiveMode(), while the overlays are up.
void KLCaptureController::mouseDown(QMouseEvent *event)
{
    if (mActiveMode)
        mActiveMode->mouseDown(event);
}

void KLCaptureController::mouseUp(QMouseEvent *event)
{
    if (mActiveMode)
        mActiveMode->mouseUp(event);
}

void KLCaptureController::mouseMoved(QMouseEvent *event)
{
    if (mActiveMode)
        mActiveMode->mouseMoved(event);
}

void KLCaptureController::mouseDragged(QMouseEvent *event)
{
    if (mActiveMode)
        mActiveMode->mouseDragged(event);
}

void KLCaptureController::rightMouseDown(QMouseEvent *event)
{
    if (mActiveMode)
        mActiveMode->rightMouseDown(event);
}

void KLCaptureController::rightMouseUp(QMouseEvent *event)
{
    if (mActiveMode)
        mActiveMode->rightMouseUp(event);
}

void KLCaptureController::scrollWheel(QWheelEvent *event)
{
    if (mActiveMode)
        mActiveMode->scrollWheel(event);
}

void KLCaptureController::keyDown(QKeyEvent *event)
{
    if (mActiveMode)
        mActiveMode->keyDown(event);
}

void KLCaptureController::keyUp(QKeyEvent *event)
{
    if (mActiveMode)
        mActiveMode->keyUp(event);
}

// Gets both the press and the release of Shift, Control, Alt and Meta; keyDown() and keyUp() see
// the other keys.
void KLCaptureController::flagsChanged(QKeyEvent *event)
{
    if (mActiveMode)
        mActiveMode->flagsChanged(event);
}

// The painter and rect are in overlay coordinates, with y running up from the bottom-left corner
// of the desktop, as KLCaptureWindowController::drawWindow() sets them up.
void KLCaptureController::drawObjects(QPainter &painter, const QRectF &rect)
{
    if (mActiveMode)
        mActiveMode->drawObjects(painter, rect);
}
