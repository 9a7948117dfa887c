/*
 * Lets the user pick an area or a whole display to record, by laying overlay windows over the
 * screens and feeding their input to a selection session. Overlay events enter through the mouse
 * and key methods, are converted to platform events and reach the session, which reports back
 * through didTriggerCaptureAction(). That stores the choice that recordArea() later turns into
 * recording settings. continueRecording() builds the session, willStartRecording() freezes it,
 * didStartRecordingWithCompletion() hides the overlays and willStopRecording() takes everything
 * down. startRecording() needs no session and takes the display under the pointer.
 */
#include "helper/recording/KLSelectionRecordController.h"

#include "RecordingLog.h"
#include "helper/recording/KLRecordButtonController.h"
#include "helper/recording/KLSelectionScreenRecordSessionManager.h"

#include "helper/capture/KLCaptureWindowController.h"
#include "helper/selection/KLCaptureSessionSurface.h"

#include "shared/capture/KLCaptureShapeObject.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"

#include "platform/input/Event.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {

// united() ignores a null rectangle, so the first screen is taken as it is and no screens give a
// null result. Two 1920x1080 screens side by side give 3840x1080.
QRect desktopGeometry()
{
    QRect united;
    for (const QScreen *screen : QGuiApplication::screens())
        united = united.united(screen->geometry());
    return united;
}

} // namespace

KLSelectionRecordController::KLSelectionRecordController(KLRecordKind kind, KLRecordSelectionDelegate &delegate)
    : mKind(kind), mDelegate(delegate)
{
}

KLSelectionRecordController::~KLSelectionRecordController()
{
    endSession();
}

void KLSelectionRecordController::startAreaSelectionRecordingSession()
{
    mDelegate.addRecordingAssistentPanel();
}

void KLSelectionRecordController::startScreenSelectionRecordingSession()
{
    mDelegate.addRecordingAssistentPanel();
}

void KLSelectionRecordController::prepareSession()
{
    // The surface is built from the overlays and the session takes the surface as its datasource,
    // so the three are made in this order.
    mOverlays = std::make_unique<KLCaptureWindowController>(this);
    mOverlays->loadViewForScreen(QGuiApplication::screens());
    mOverlays->makeKeyAndOrderFront();
    mOverlays->enableMouseMovedEvents();
    mSurface = std::make_shared<KLCaptureSessionSurface>(*mOverlays, desktopGeometry(),
                                                         KLMultipleScreenCaptureUtility().geometry().unionDisplayRect().topLeft());
    // endSession() leaves the input object alone, so a later session uses the one already loaded.
    if (!mInput)
        mInput = platform::GlobalInput::load();
    mSession = std::make_shared<KLSelectionScreenRecordSessionManager>(*mInput);
    mSession->setDatasource(mSurface);
    mSession->setOwner(this);
    // The handler holds the session weakly, so the surface does not keep it alive and a move that
    // comes after its end is dropped.
    mSurface->setMouseMovedHandler([session = std::weak_ptr(mSession)](const platform::Event &event) {
        if (const auto alive = session.lock())
            alive->mouseMoved(event);
    });
    // The delegate is told one event loop turn later, once delivery of the signal is over. The
    // timer is bound to this object, so nothing is called if it is destroyed first.
    const auto displaysChanged = [this] { QTimer::singleShot(0, this, [this] { mDelegate.didChangeDisplayCount(); }); };
    mScreensChanged = connect(qGuiApp, &QGuiApplication::screenRemoved, this, displaysChanged);
    // The session manager takes 2 as whole displays and 1 as a drawn area. The trigger comes last
    // because datasource and owner must be set by then.
    mSession->executeRecordTrigger(mKind == KLRecordKind::WholeScreen ? 2 : 1);
}

void KLSelectionRecordController::continueRecording()
{
    mDelegate.removeRecordingAssistentPanel();
    if (!mSession)
        prepareSession();
}

void KLSelectionRecordController::startRecording()
{
    // One display: the one under the pointer, chosen at once.
    mDelegate.removeRecordingAssistentPanel();
    // An empty rectangle stands for the whole display; recordAreaFor() then finds the display by
    // the point.
    mChosen = QRectF();
    mChosenDisplayPoint = QCursor::pos();
    mDelegate.performRecording();
}

// The call comes from inside a callback of the session or of a record button, so the work waits
// until that has returned. The checks are made in the later turn because the session may have
// ended or been frozen meanwhile.
void KLSelectionRecordController::didTriggerCaptureAction()
{
    QTimer::singleShot(0, this, [this] {
        if (!mSession || mFrozen || mSession->getAnnotations().isEmpty())
            return;
        const KLAnnotationObject chosen = mSession->getAnnotations().last();
        const QRectF global = globalRect(chosen);
        // A shape that carries a screen id was picked as a whole display. Its rectangle is
        // dropped, but its centre is kept to identify the display.
        const bool wholeDisplay = chosen->getInfo().contains(KLCaptureShapeObject::kScreenIdKey);
        mChosen = wholeDisplay ? QRectF() : global;
        mChosenDisplayPoint = global.center();
        mDelegate.performRecording();
    });
}

// Shapes are measured from the corner of the union of displays, with y growing upwards. Adding
// that corner gives screen coordinates, and subtracting the box's upper edge from the main
// display's height turns y downwards. With a main display 1080 high, a box from y 100 to 300 gets
// its top at 1080 - 300 = 780 and keeps its height of 200.
QRectF KLSelectionRecordController::globalRect(const KLAnnotationObject &shape)
{
    const platform::DisplayGeometry geometry = KLMultipleScreenCaptureUtility().geometry();
    const QRectF screen = shape->transformedPath().toPainterPath().boundingRect().translated(geometry.unionDisplayRect().topLeft());
    return { screen.x(), geometry.mainDisplayFrame().height() - screen.bottom(), screen.width(), screen.height() };
}

// Only a choice among several displays needs this floating button; for a drawn area the session
// manager puts its button in the dimension panel.
void KLSelectionRecordController::updateRecordButton()
{
    if (mKind != KLRecordKind::WholeScreen || QGuiApplication::screens().size() < 2 || !mSession)
        return;
    const KLAnnotationObjects chosen = mSession->getAnnotations();
    if (chosen.isEmpty() || mFrozen) {
        if (mRecordButton)
            mRecordButton->closeRecordPanel();
        return;
    }
    if (!mRecordButton)
        mRecordButton = std::make_unique<KLRecordButtonController>([this] { didTriggerCaptureAction(); });
    mRecordButton->showRecordPanelOverArea(globalRect(chosen.last()));
}

// Posted for the same reason as the capture action. After the freeze a cancel is ignored, since
// the recording is already on its way.
void KLSelectionRecordController::didTriggerCancelCaptureSession()
{
    QTimer::singleShot(0, this, [this] {
        if (!mFrozen)
            mDelegate.didExecuteCancelRecordAction();
    });
}

void KLSelectionRecordController::willStartRecording()
{
    // The choice is final: the overlays take no more events.
    mFrozen = true;
    if (mSession && mSession->isInteractable())
        mSession->stopInteractionSession();
    if (mOverlays) {
        mOverlays->disableMouseEvents();
        mOverlays->disableKeyEvents();
    }
    // With mFrozen set, this call closes the record button instead of placing it.
    updateRecordButton();
}

void KLSelectionRecordController::didStartRecordingWithCompletion(std::function<void()> started)
{
    // Nothing of the overlays may be recorded: they go, and the recording
    // starts once the window system has taken them away.
    if (mOverlays)
        mOverlays->orderOut();
    // Two event loop turns pass before the callback runs. Both timers belong to this object, so
    // destroying it in between drops the callback.
    QTimer::singleShot(0, this, [this, started = std::move(started)] { QTimer::singleShot(0, this, started); });
}

void KLSelectionRecordController::willStopRecording()
{
    endSession();
}

// Takes the parts down against the order in which prepareSession() made them: the session ends
// while its surface and overlays still exist, and the surface goes before the windows it was built
// from. Each step copes with a null member, so the destructor may run it again after
// willStopRecording().
void KLSelectionRecordController::endSession()
{
    disconnect(mScreensChanged);
    if (mSession) {
        if (mSession->isInteractable())
            mSession->stopInteractionSession();
        mSession->endSession();
    }
    mSession.reset();
    mSurface.reset();
    mRecordButton.reset();
    if (mOverlays)
        mOverlays->orderOut();
    mOverlays.reset();
}

KLRecordingSettings::RecordArea KLSelectionRecordController::recordArea() const
{
    return recordAreaFor(mChosen, mChosenDisplayPoint);
}

// An area across two displays belongs to the one that holds its centre. For an empty area
// displayPoint decides, and areaBounds stays empty to mean the whole display.
KLRecordingSettings::RecordArea KLSelectionRecordController::recordAreaFor(const QRectF &global, const QPointF &displayPoint)
{
    const KLMultipleScreenCaptureUtility screens;
    const platform::DisplayGeometry &geometry = screens.geometry();
    const platform::Display display = geometry.displayAtPoint(global.isEmpty() ? displayPoint : global.center());
    KLRecordingSettings::RecordArea area;
    area.displayId = display.id;
    area.displayBounds = geometry.globalBounds(display);
    area.areaBounds = global;
    area.scale = display.scale;
    // The mode is in pixels: a 1440x900 frame at scale 2 gives 2880x1800.
    area.displayModes = { (display.frame.size() * display.scale).toSize() };
    const platform::Display main = geometry.mainDisplay();
    area.mainScreenSize = main.frame.size();
    area.mainScreenScale = main.scale;
    return area;
}

QList<quint32> KLSelectionRecordController::ownedWindowList() const
{
    return mOverlays ? mOverlays->selectionWindowNumberList() : QList<quint32>();
}

// --- The overlays' events ------------------------------------------------------------------

bool KLSelectionRecordController::forward(QMouseEvent *event, int type)
{
    // A false result means the session did not get the event.
    if (!mSession || !mSurface || mFrozen)
        return false;
    const QPointF global = event->globalPosition();
    // The recording assistant and its drags are not the selection's.
    if (!mDelegate.validateEvent(event->type(), global))
        return false;
    // Qt reports a double click in place of the second press, so that event counts as 2 clicks.
    // Moves and drags count 0.
    const int clicks = event->type() == QEvent::MouseButtonDblClick ? 2 : (event->type() == QEvent::MouseMove ? 0 : 1);
    // Qt's timestamp is in milliseconds and is passed on in seconds, so 2500 becomes 2.5. The last
    // value is 1.0 while a button is held, hence 0.0 on the release of the only one.
    const platform::Event converted
        = platform::Event::mouseEvent(platform::EventType(type), mSurface->overlayPoint(global), platform::Event::modifierFlagsForQt(event->modifiers()),
                                      double(event->timestamp()) / 1000.0, mSurface->eventWindow(), clicks, event->buttons() ? 1.0 : 0.0);
    using T = platform::EventType;
    switch (T(type)) {
    case T::LeftMouseDown:
        mSession->mouseDown(converted);
        break;
    case T::LeftMouseUp:
        mSession->mouseUp(converted);
        break;
    case T::LeftMouseDragged:
        mSession->mouseDragged(converted);
        break;
    default:
        mSession->mouseMoved(converted);
        break;
    }
    // The button is placed anew only on release, when the drag that may have changed the choice is
    // over.
    if (T(type) == T::LeftMouseUp)
        updateRecordButton();
    return true;
}

void KLSelectionRecordController::mouseDown(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        forward(event, int(platform::EventType::LeftMouseDown));
}

void KLSelectionRecordController::mouseUp(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        forward(event, int(platform::EventType::LeftMouseUp));
}

void KLSelectionRecordController::mouseMoved(QMouseEvent *event)
{
    forward(event, int(platform::EventType::MouseMoved));
}

void KLSelectionRecordController::mouseDragged(QMouseEvent *event)
{
    // A move event has no button of its own, so the mask of held buttons is tested here, where
    // press and release test button().
    if (event->buttons() & Qt::LeftButton)
        forward(event, int(platform::EventType::LeftMouseDragged));
}

void KLSelectionRecordController::keyDown(QKeyEvent *event)
{
    // The conversion needs the selection window, so without one the key is dropped.
    if (mSession && mOverlays && mOverlays->selectionWindow() && !mFrozen)
        mSession->keyDown(platform::Event::fromKeyEvent(*event, *mOverlays->selectionWindow()));
}

void KLSelectionRecordController::keyUp(QKeyEvent *event)
{
    if (mSession && mOverlays && mOverlays->selectionWindow() && !mFrozen)
        mSession->keyUp(platform::Event::fromKeyEvent(*event, *mOverlays->selectionWindow()));
}

// There is no test of mFrozen here: a frozen choice is still painted until the overlays go.
void KLSelectionRecordController::drawObjects(QPainter &painter, const QRectF &rect)
{
    if (mSurface && mSession)
        mSurface->drawSession(painter, rect, *mSession);
}
