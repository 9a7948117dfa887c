/*
 * Runs a selection capture from the overlays' appearance to the pictures handed to the delegate.
 * performCaptureForMode() pictures the screens and then builds the overlays, the surface and the
 * session; Qt's mouse and key events are translated and passed to that session. Its triggers come
 * back through the didTrigger methods and lead to a capture, a count-down or a cancel. Ending has
 * two halves: willCaptureSessionEnd() clears the screen before the grab, and
 * didCaptureSessionEnd() drops the session's data after it.
 */
#include "helper/selection/KLSelectionCaptureController.h"

#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureEffectUtility.h"
#include "helper/capture/KLCaptureProtocolDelegate.h"
#include "helper/capture/KLCaptureWindowController.h"
#include "helper/capture/KLDiskSpaceValidator.h"
#include "helper/capture/KLMultipleScreenCapture.h"
#include "helper/capture/KLTimedCaptureMode.h"
#include "helper/capture/KLWindowListing.h"
#include "helper/capture/KLWindowsLeaving.h"
#include "helper/selection/KLCaptureSessionSurface.h"
#include "helper/selection/KLFloatingWindowGenerator.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLSelectionImageCapture.h"
#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"

#include "shared/capture/KLCaptureShapeObject.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "platform/input/Event.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcSelection, "pixmosa.helper.selection")

constexpr quint64 kTimedCaptureAction = 2;

QRect desktopGeometry()
{
    // Starts as a null rect, which united() ignores. Screens of 1920 by 1080 at (0, 0) and 1280 by
    // 1024 at (1920, 0) give 3200 by 1080.
    QRect united;
    for (const QScreen *screen : QGuiApplication::screens())
        united = united.united(screen->geometry());
    return united;
}

int clickCount(const QMouseEvent &event)
{
    // Qt reports the second press as a double click, but the release after it is an ordinary one
    // and counts 1.
    if (event.type() == QEvent::MouseButtonDblClick)
        return 2;
    return event.type() == QEvent::MouseMove ? 0 : 1;
}

} // namespace

KLSelectionCaptureController::KLSelectionCaptureController(KLCaptureController &controller) : mController(controller)
{
}

KLSelectionCaptureController::~KLSelectionCaptureController()
{
    // Ends a running session without a word to the delegate.
    resetProcess();
}

void KLSelectionCaptureController::performCaptureForMode(KLCaptureKind kind)
{
    mCaptureKind = kind;
    const bool frozenScreen = kind == KLCaptureKind::FrozenScreen;
    mCaptureActionType = 0;
    if (kind == KLCaptureKind::Window) {
        if (const platform::Error unavailable = KLWindowListing::windowCaptureUnavailability()) {
            // Nothing has been built at this point, so the delegate is told and there is nothing
            // to take down.
            endBeforeSelection(unavailable);
            return;
        }
    }
    // The screens as they are before the overlays show: what a frozen-screen
    // capture cuts from, and what the magnifier samples.
    const platform::Result<QImage> frozen
        = KLMultipleScreenCapture::frozenImageOfAllDisplays(KLMultipleScreenCaptureUtility(), false);
    // A frozen screen that could not be pictured has nothing to cut from.
    if (!frozen && frozenScreen) {
        endBeforeSelection(frozen.error());
        return;
    }
    // Outside the frozen mode the capture goes on, and only the magnifier lacks its picture.
    if (!frozen)
        qCWarning(lcSelection).noquote() << "the screens were not pictured for the magnifier:" << frozen.error().localizedDescription();
    const QImage desktopBeforeOverlays = frozen ? *frozen : QImage();
    if (frozenScreen) {
        mScreenFreezeImage = desktopBeforeOverlays;
        mFloatingWindowGenerator = std::make_shared<KLFloatingWindowGenerator>();
        // The windows are listed and pictured before the overlays open, so the overlays are not
        // among them.
        mFloatingWindowGenerator->generateFloatingWindows();
    }
    prepareCaptureSession();
    // Mode 1 stands for the frozen screen; didChangeNumberOfDisplays() and doActualCapture() ask
    // for it again.
    mSession->setScreenCaptureMode(frozenScreen ? 1 : 0);
    mSession->setFloatingWindowGenerator(mFloatingWindowGenerator);
    if (frozenScreen && !mScreenFreezeImage.isNull()) {
        // The session draws the still picture and its dimming itself.
        mOverlays->setBackgroundColor(Qt::transparent);
        // The picture's place is given in the session's coordinates, which start at (0, 0)
        // whatever the desktop's global position.
        mSession->setFreezedScreenImage(mScreenFreezeImage, QRectF(QPointF(0, 0), QSizeF(mSurface->desktop().size())));
    }
    mSession->executeCaptureTrigger(kind);
    // Asked for after the trigger has run, and it may still be absent.
    if (const auto magnifier = mSession->magnifierBehavior())
        magnifier->setDesktopImage(desktopBeforeOverlays, QRectF(QPointF(0, 0), QSizeF(mSurface->desktop().size())));
    mController.startAnimationTimer();
}

void KLSelectionCaptureController::endBeforeSelection(const platform::Error &error)
{
    // Used before a session exists, so no cleanup goes with it.
    if (mDelegate)
        mDelegate->captureDidEndWithError(error);
}

void KLSelectionCaptureController::prepareCaptureSession()
{
    KLCaptureWindowController &overlays = mController.selectionWindow();
    mOverlays = &overlays;
    overlays.loadViewForScreen(QGuiApplication::screens());
    overlays.makeKeyAndOrderFront();
    overlays.enableMouseMovedEvents();
    // The surface gets two positions: Qt's united screen rect for converting points, and the
    // origin of the displays' union for placing shapes.
    mSurface = std::make_shared<KLCaptureSessionSurface>(overlays, desktopGeometry(),
                                                         KLMultipleScreenCaptureUtility().geometry().unionDisplayRect().topLeft());
    mSession = std::make_shared<KLSelectionScreenCaptureSessionManager>();
    mSession->setDatasource(mSurface);
    // As owner this controller receives the session's triggers.
    mSession->setOwner(this);
    // Put off to the next turn of the event loop, so the screens are read after the signal has
    // been dealt with. The connections are collected for didCaptureSessionEnd() to undo; otherwise
    // they would pile up with each session.
    const auto displaysChanged = [this] { QTimer::singleShot(0, this, [this] { didChangeNumberOfDisplays(); }); };
    mScreenConnections << connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, displaysChanged](QScreen *screen) {
        // A screen that joins during the session needs its own watch for a change of resolution.
        monitorResolution(*screen);
        displaysChanged();
    });
    mScreenConnections << connect(qGuiApp, &QGuiApplication::screenRemoved, this, displaysChanged);
    for (QScreen *screen : QGuiApplication::screens())
        monitorResolution(*screen);
    // The handler is stored in the surface, which outlives no session by design of the cleanup but
    // is shared with it; a weak pointer keeps the handler from holding the session alive.
    mSurface->setMouseMovedHandler([session = std::weak_ptr(mSession)](const platform::Event &event) {
        if (const auto alive = session.lock())
            alive->mouseMoved(event);
    });
}

void KLSelectionCaptureController::monitorResolution(QScreen &screen)
{
    // A new resolution changes what lies under the pointer, not the selection.
    mScreenConnections << connect(&screen, &QScreen::geometryChanged, this, [this] { triggerMouseMovedEvent(); });
}

QList<quint32> KLSelectionCaptureController::ownedWindowList() const
{
    // Empty once the overlays have been dropped.
    return mOverlays ? mOverlays->selectionWindowNumberList() : QList<quint32>();
}

void KLSelectionCaptureController::didTriggerCaptureAction()
{
    // Deferred because the session may still be inside the call that led here, and the capture can
    // end and release it. Passing this as context drops the call if the controller is gone by
    // then.
    QTimer::singleShot(0, this, [this] { performCaptureAction(); });
}

void KLSelectionCaptureController::didTriggerTimedCaptureAction()
{
    QTimer::singleShot(0, this, [this] { timedCapture(); });
}

void KLSelectionCaptureController::didTriggerCancelCaptureSession()
{
    QTimer::singleShot(0, this, [this] {
        // Checked when the call runs, so two cancels in a row reach the delegate once.
        if (mSession)
            cancel();
    });
}

void KLSelectionCaptureController::performCaptureAction()
{
    if (!mSession)
        return;
    const KLAnnotationObjects shapes = mSession->getAnnotations();
    // The space needed grows with the selection: three shapes ask for three times the minimum for
    // one picture.
    if (!KLDiskSpaceValidator(double(shapes.size()) * KLValue::minimumDiskSpaceForImageCapture()).hasDiskSpace()) {
        // The overlays go before the delegate hears of the error, and the session's data is
        // dropped after that.
        willCaptureSessionEnd();
        if (mDelegate)
            mDelegate->captureDidEndWithError(KLDiskSpaceValidator::diskFullError());
        didCaptureSessionEnd();
        return;
    }
    // With nothing selected the session simply goes on.
    if (shapes.isEmpty())
        return;
    // Watched before they go: the overlays, their panels, a count-down's windows.
    std::unique_ptr<KLWindowsLeaving> leaving = mTimedCaptureHandler ? mTimedCaptureHandler->takeWindowsLeaving() : nullptr;
    // A count-down may already be watching its windows, so its watch is taken over. This must come
    // before willCaptureSessionEnd(), which drops both the count-down and the overlays.
    mLeaving = leaving ? std::move(leaving) : std::make_unique<KLWindowsLeaving>(mController.screenClearance());
    // mSession stays alive past this call, as the grab still needs its capture mode.
    willCaptureSessionEnd();
    KLCaptureEffectUtility::playClickSoundForCapture();
    mLeaving->whenGone(KLWindowsLeaving::kBeforeGrabLimit, [this, shapes] {
        mLeaving.reset();
        doActualCapture(shapes);
    });
}

void KLSelectionCaptureController::timedCapture()
{
    // A second trigger during a count-down is ignored, because mCaptureActionType is no longer 0.
    // It returns to 0 when the session ends.
    if (!mSession || mCaptureActionType != 0 || mSession->getAnnotations().isEmpty())
        return;
    // The selection is fixed for the count-down: the overlays stay but take no more mouse events.
    mSession->stopInteractionSession();
    if (mOverlays)
        mOverlays->disableMouseEvents();
    mCaptureActionType = kTimedCaptureAction;
    mTimedCaptureHandler = std::make_unique<KLTimedCaptureMode>(mController.screenClearance(), mController.globalInput());
    mTimedCaptureHandler->setRequiresKeyEventMonitor(true);
    mTimedCaptureHandler->enableWithCompletionHandler([this](bool cancelled) {
        // Deferred since both outcomes can destroy the count-down handler that is making this
        // call.
        QTimer::singleShot(0, this, [this, cancelled] { cancelled ? cancel() : performCaptureAction(); });
    });
}

// The first half of ending takes away what is on the screen and leaves the session, its shapes and
// the frozen picture for the grab. Calling it twice does no harm, as each step checks for or
// tolerates what is already gone.
void KLSelectionCaptureController::willCaptureSessionEnd()
{
    if (mTimedCaptureHandler)
        mTimedCaptureHandler->disable();
    mTimedCaptureHandler.reset();
    mController.stopAnimationTimer();
    // A count-down has already stopped the interaction, so it is not stopped again.
    if (mSession && mSession->isInteractable())
        mSession->stopInteractionSession();
    cleanupEventHandlerUI();
}

void KLSelectionCaptureController::didChangeNumberOfDisplays()
{
    // During a count-down or a pending grab the session is not interactable, and a change of
    // displays is left alone.
    if (!mSession || !mSession->isInteractable() || !mOverlays)
        return;
    // The still picture shows the old arrangement of displays, so the frozen session cannot be
    // carried over.
    if (mSession->screenCaptureMode() == 1) {
        cancel();
        return;
    }
    const KLMultipleScreenCaptureUtility screens;
    // Runs before the geometry changes, because the shapes are still placed relative to the old
    // overlay origin.
    mSession->executeRemoveAnnotationsAction(mSession->shapesOffDisplays(screens.geometry(), mSurface->overlayOrigin()));
    mOverlays->reloadViewForScreen(QGuiApplication::screens());
    // The shapes keep their places on the screens when the overlay's origin moves.
    const QPointF origin = screens.geometry().unionDisplayRect().topLeft();
    // If the origin moves from (-1920, 0) to (0, 0), the shift is -1920: a shape at overlay x 2000
    // goes to 80, which is the same desktop position. It has to be worked out before setGeometry()
    // overwrites the old origin.
    const QPointF shift = mSurface->overlayOrigin() - origin;
    mSurface->setGeometry(desktopGeometry(), origin);
    for (const KLAnnotationObject &shape : mSession->getAnnotations())
        shape->moveBy(shift);
    mOverlays->invalidate();
}

void KLSelectionCaptureController::didCaptureSessionEnd()
{
    // The exchange empties the member first, so a repeated call finds nothing left to disconnect.
    for (const QMetaObject::Connection &connection : std::exchange(mScreenConnections, {}))
        disconnect(connection);
    // The session ends while its surface still exists, and only then are the two released.
    if (mSession)
        mSession->endSession();
    mSession.reset();
    mSurface.reset();
    mScreenFreezeImage = QImage();
    if (mFloatingWindowGenerator)
        mFloatingWindowGenerator->cleanup();
    mFloatingWindowGenerator.reset();
    mCaptureActionType = 0;
}

void KLSelectionCaptureController::cleanupEventHandlerUI()
{
    if (!mOverlays)
        return;
    // The pointer is borrowed from mController, so it is cleared before the window it points to is
    // dropped.
    mOverlays = nullptr;
    mController.dropSelectionWindow();
}

void KLSelectionCaptureController::doActualCapture(const KLAnnotationObjects &shapes)
{
    const bool withCursor = KLUserDefaults::integerForKey(KLSelectionScreenCaptureSessionManager::kCaptureMousePointerKey) != 0;
    // A nonzero value asks for pictures without the shadow, whatever the key's name suggests.
    const bool withoutShadow = KLUserDefaults::integerForKey(KLSelectionScreenCaptureSessionManager::kCaptureShadowKey) != 0;
    KLSelectionImageCapture grabber(KLMultipleScreenCaptureUtility(), withCursor, withoutShadow);
    // A frozen session is cut from the stored picture and the window pictures; otherwise the live
    // screen is grabbed, which is why the overlays have to be gone.
    const bool frozen = mSession && mSession->screenCaptureMode() == 1;
    const KLSelectionImageCapture::Pictures pictures
        = frozen ? grabber.cropShapes(shapes, mScreenFreezeImage, mFloatingWindowGenerator.get()) : grabber.captureShapes(shapes);
    if (pictures && !pictures->isEmpty())
        KLCaptureEffectUtility::flashScreenForCapture();
    // Comes after the grab, which uses the frozen picture and the generator, and before the
    // delegate is called, so that a new capture started from there would not be cleared.
    didCaptureSessionEnd();
    if (!mDelegate)
        return;
    // The capture controller takes a list without pictures for a cancel.
    if (pictures)
        mDelegate->getCapturedImageList(*pictures);
    else
        mDelegate->captureDidEndWithError(pictures.error());
}

void KLSelectionCaptureController::cancel()
{
    // Dropped first, so that a grab still waiting for the windows to go does not follow the
    // cancel.
    mLeaving.reset();
    willCaptureSessionEnd();
    didCaptureSessionEnd();
    if (mDelegate)
        mDelegate->captureDidCancelled();
}

void KLSelectionCaptureController::resetProcess()
{
    // A grab still waiting for the overlays to go is not taken.
    mLeaving.reset();
    // The session marks a running capture; without it there is nothing to take down. Unlike
    // cancel(), this path does not tell the delegate.
    if (!mSession)
        return;
    willCaptureSessionEnd();
    didCaptureSessionEnd();
}

void KLSelectionCaptureController::marchingAntAnimation()
{
    if (!mSession)
        return;
    for (const KLAnnotationObject &annotation : mSession->getAnnotations()) {
        const auto shape = std::dynamic_pointer_cast<KLCaptureShapeObject>(annotation);
        // Shapes that are not selected, or do not support the moving outline, keep their phase and
        // need no redraw.
        if (!shape || !shape->selectionState() || !shape->supportsMarchingAnts())
            continue;
        const qreal period = 2 * KLCaptureShapeObject::maxPhaseValue();
        // The phase grows by 1 a step and wraps without a jump: with a maximum of 5 the period is
        // 10, and 9.5 becomes 0.5.
        shape->setPhaseValue(std::fmod(shape->phaseValue() + 1.0, period));
        shape->updateDirtyRect();
    }
}

void KLSelectionCaptureController::triggerMouseMovedEvent()
{
    if (mSession && mSession->isInteractable())
        mSession->triggerMouseMovedEvent();
}

platform::Event KLSelectionCaptureController::sessionEvent(QMouseEvent *event, int type) const
{
    // The global position is converted, so an event gets the same session point whichever overlay
    // window it came through. Qt's milliseconds become seconds, 2500 giving 2.5, and the pressure
    // is 1 while a button is held.
    return platform::Event::mouseEvent(platform::EventType(type), mSurface->overlayPoint(event->globalPosition()),
                                       platform::Event::modifierFlagsForQt(event->modifiers()),
                                       double(event->timestamp()) / 1000.0, mSurface->eventWindow(), clickCount(*event),
                                       event->buttons() ? 1.0 : 0.0);
}

platform::Event KLSelectionCaptureController::sessionKeyEvent(QKeyEvent *event) const
{
    return platform::Event::fromKeyEvent(*event, *mOverlays->selectionWindow());
}

void KLSelectionCaptureController::mouseDown(QMouseEvent *event)
{
    // Checking mSession covers mSurface as well, since the two are set and released together and
    // sessionEvent() needs the surface.
    if (mSession && event->button() == Qt::LeftButton)
        mSession->mouseDown(sessionEvent(event, int(platform::EventType::LeftMouseDown)));
}

void KLSelectionCaptureController::mouseUp(QMouseEvent *event)
{
    if (mSession && event->button() == Qt::LeftButton)
        mSession->mouseUp(sessionEvent(event, int(platform::EventType::LeftMouseUp)));
}

void KLSelectionCaptureController::mouseMoved(QMouseEvent *event)
{
    if (mSession)
        mSession->mouseMoved(sessionEvent(event, int(platform::EventType::MouseMoved)));
}

void KLSelectionCaptureController::mouseDragged(QMouseEvent *event)
{
    // Qt gives no single button for a move, so the held buttons are tested.
    if (mSession && (event->buttons() & Qt::LeftButton))
        mSession->mouseDragged(sessionEvent(event, int(platform::EventType::LeftMouseDragged)));
}

void KLSelectionCaptureController::keyDown(QKeyEvent *event)
{
    // Between the two halves of ending the session exists without overlays, and sessionKeyEvent()
    // dereferences the window, so both are checked.
    if (mSession && mOverlays && mOverlays->selectionWindow())
        mSession->keyDown(sessionKeyEvent(event));
}

void KLSelectionCaptureController::keyUp(QKeyEvent *event)
{
    if (mSession && mOverlays && mOverlays->selectionWindow())
        mSession->keyUp(sessionKeyEvent(event));
}

void KLSelectionCaptureController::flagsChanged(QKeyEvent *event)
{
    if (mSession && mOverlays && mOverlays->selectionWindow())
        mSession->flagsChanged(sessionKeyEvent(event));
}

void KLSelectionCaptureController::drawObjects(QPainter &painter, const QRectF &rect)
{
    // A paint request can arrive when no session is running, and then nothing is drawn.
    if (mSurface && mSession)
        mSurface->drawSession(painter, rect, *mSession);
}
