/*
 * Fills, times and places the help panel shown while the user chooses what to capture. Every text
 * and placement works from a fresh Facts snapshot, which facts() gathers from the datasource, the
 * user defaults and the desktop's abilities; tooltipString() and showsWindowTip() decide on that
 * snapshot alone. One timer, mDelay, serves both the 5000 ms a first tip stays up and the 400 ms
 * wait before the area tip. While it runs, mouse events neither show nor move the panel.
 */
#include "helper/selection/KLStaticCaptueHelpPanelBehavior.h"

#include "KLSelectionStrings.h"

#include "helper/selection/KLCaptureHelpPanelBehaviorDatasource.h"
#include "helper/selection/KLMagnifierBehavior.h"
#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"

#include "helper/capture/KLWindowListing.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLCoordinatePanelBehavior.h"
#include "shared/interaction/KLCoordinatePanelInterface.h"
#include "shared/interaction/KLToolsSessionView.h"

#include "platform/capture/ScreenGrabber.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kModeHelpDuration = 5000ms;
constexpr auto kSelectionHelpDelay = 400ms;
// A shape type without a tip of its own gives an empty key; outside window capture tooltipString()
// then returns an empty text.
QString areaTipKey(qint64 shapeType)
{
    switch (shapeType) {
    case 0:
        return QStringLiteral("RECTANGLE_CAPTURE_TOOLTIP");
    case 2:
        return QStringLiteral("CIRCLE_CAPTURE_TOOLTIP");
    case 5:
        return QStringLiteral("FREEHAND_CAPTURE_TOOLTIP");
    case 8:
        return QStringLiteral("POLYGON_CAPTURE_TOOLTIP");
    default:
        return {};
    }
}

bool objectCaptureTipShown()
{
    return KLUserDefaults::boolForKey(KLStaticCaptueHelpPanelBehavior::kObjectCaptureKey);
}

} // namespace

// Asked once per process: the static keeps the first answer, so a later change in what the desktop
// offers goes unnoticed.
KLStaticCaptueHelpPanelBehavior::Abilities KLStaticCaptueHelpPanelBehavior::desktopAbilities()
{
    static const Abilities abilities {
        KLWindowListing::windowCaptureUnavailability().isNull(),
        platform::ScreenGrabber::shared().capabilities().testFlag(platform::ScreenGrabber::kGrabsPointer),
    };
    return abilities;
}

// Once kObjectCaptureKey is stored this stays false, which is what lets the ordinary area tip take
// over in selection mode.
bool KLStaticCaptueHelpPanelBehavior::showsWindowTip(const Facts &facts)
{
    return facts.selectionCapture && !facts.objectCaptureTipShown && facts.choosesWindows;
}

// The first matching case wins: window tip, full screen, window capture, then the area shape. The
// inserted words name what a switch would lead to, not the current state: magnifierOn inserts OFF,
// capturesPointer inserts HIDE, withoutShadow inserts ON. Shape type 2 without choosesPointer, for
// example, takes CIRCLE_CAPTURE_TOOLTIP_WithoutPointer, with the shadow word as its one argument.
QString KLStaticCaptueHelpPanelBehavior::tooltipString(const Facts &facts)
{
    if (showsWindowTip(facts))
        return localizedSelectionString(QStringLiteral("Selection_Mode_Object_Capture_Initial_Tip"));
    if (facts.screenSelection)
        return localizedSelectionString(QStringLiteral("FULLSCREEN_CAPTURE_TOOLTIP"));
    const QString magnifier = facts.magnifierSupported
        ? localizedSelectionString(QStringLiteral("MAGNIFIER_TOOPTIP"))
              .arg(localizedSelectionString(facts.magnifierOn ? QStringLiteral("OFF") : QStringLiteral("ON")))
        : QString();
    const QString pointer = localizedSelectionString(facts.capturesPointer ? QStringLiteral("HIDE") : QStringLiteral("SHOW"));
    const QString shadow = localizedSelectionString(facts.withoutShadow ? QStringLiteral("ON") : QStringLiteral("OFF"));
    const QString areaKey = areaTipKey(facts.shapeType);
    QString tip;
    if (facts.windowCapture)
        tip = localizedSelectionString(QStringLiteral("OBJECT_CAPTURE_TOOLTIP_WithShadowTip")).arg(shadow);
    else if (!areaKey.isEmpty() && facts.choosesPointer)
        tip = localizedSelectionString(areaKey).arg(pointer, shadow);
    else if (!areaKey.isEmpty())
        tip = localizedSelectionString(areaKey + QStringLiteral("_WithoutPointer")).arg(shadow);
    // The magnifier text is only ever a second line: with no tip above it, it is dropped and the
    // result stays empty.
    if (!tip.isEmpty() && !magnifier.isEmpty())
        return tip + QLatin1Char('\n') + magnifier;
    return tip;
}

KLStaticCaptueHelpPanelBehavior::KLStaticCaptueHelpPanelBehavior(platform::Clock &clock, Abilities abilities)
    : KLCaptureHelpPanelBehavior(QStringLiteral("KLStaticCaptueHelpPanelBehavior")), mDelay(clock), mAbilities(abilities)
{
}

void KLStaticCaptueHelpPanelBehavior::setHelpDatasource(std::weak_ptr<KLCaptureHelpPanelBehaviorDatasource> datasource)
{
    mHelpDatasource = std::move(datasource);
}

void KLStaticCaptueHelpPanelBehavior::setCoordinatePanelBehavior(std::weak_ptr<KLCoordinatePanelBehavior> behavior)
{
    mCoordinatePanelBehavior = std::move(behavior);
}

KLStaticCaptueHelpPanelBehavior::Facts KLStaticCaptueHelpPanelBehavior::facts() const
{
    Facts facts;
    facts.choosesWindows = mAbilities.choosesWindows;
    facts.choosesPointer = mAbilities.choosesPointer;
    // The datasource is held weakly. Once it is gone, the mode fields keep their initial values
    // while the stored settings below are still read.
    if (const auto source = mHelpDatasource.lock()) {
        facts.windowCapture = source->isWindowCaptureMode();
        facts.selectionCapture = source->isSelectionCaptureMode();
        facts.screenSelection = source->isScreenSelectionCaptureType();
        facts.magnifierSupported = source->isMagnifierSupported();
        facts.shapeType = source->captureAreaShapeType();
    }
    facts.objectCaptureTipShown = objectCaptureTipShown();
    facts.magnifierOn = KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey);
    facts.capturesPointer = KLUserDefaults::integerForKey(KLSelectionScreenCaptureSessionManager::kCaptureMousePointerKey) != 0;
    facts.withoutShadow = KLUserDefaults::integerForKey(KLSelectionScreenCaptureSessionManager::kCaptureShadowKey) != 0;
    return facts;
}

// Full screen selection is centred too, but updateHelpPanelPosition() does not stop for it, so
// that panel still goes along to the pointer's display.
bool KLStaticCaptueHelpPanelBehavior::isCentred() const
{
    const Facts now = facts();
    return now.windowCapture || showsWindowTip(now) || now.screenSelection;
}

void KLStaticCaptueHelpPanelBehavior::beginEventHandler()
{
    KLEventBehavior::beginEventHandler();
    // Both flags hold for one session of event handling, so each session may show the window mode
    // help again.
    mPlacedAtTopLeft = false;
    mWindowModeHelpShown = false;
    const auto source = mHelpDatasource.lock();
    if (!source || source->isFloatingWindowCaptureMode())
        return;
    showHelpPanel();
    if (source->isWindowCaptureMode()) {
        mDelay.start(kModeHelpDuration, [this] { closeWindowModeHelpPanel(); });
    } else if (showsWindowTip(facts())) {
        // Unlike the end of the window mode help, this one stores that the tip was seen and then
        // brings up the area tip.
        mDelay.start(kModeHelpDuration, [this] { closeWindowModeSwitchHelpInSelectionMode(); });
    }
}

void KLStaticCaptueHelpPanelBehavior::resignEventHandler()
{
    // The delay stops first, so that no pending callback shows the panel again after it was
    // closed.
    mDelay.stop();
    closeHelpPanel();
    KLEventBehavior::resignEventHandler();
}

void KLStaticCaptueHelpPanelBehavior::mouseDown(const platform::Event &event)
{
    updateHelpPanelPosition(locationInSourceView(event));
}

void KLStaticCaptueHelpPanelBehavior::mouseDragged(const platform::Event &event)
{
    updateHelpPanelPosition(locationInSourceView(event));
}

void KLStaticCaptueHelpPanelBehavior::mouseUp(const platform::Event &event)
{
    updateHelpPanelPosition(locationInSourceView(event));
}

void KLStaticCaptueHelpPanelBehavior::mouseMoved(const platform::Event &event)
{
    updateHelpPanelPosition(locationInSourceView(event));
}

void KLStaticCaptueHelpPanelBehavior::didSwitchToSelectionModeWindowCapture()
{
    // The help appears once per session: closeWindowModeHelpPanel() and refresh() both set this
    // flag.
    if (mWindowModeHelpShown)
        return;
    showHelpPanel();
    mDelay.start(kModeHelpDuration, [this] { closeWindowModeHelpPanel(); });
}

void KLStaticCaptueHelpPanelBehavior::didSwitchToSelectionMode()
{
    // This also marks the window mode help as shown, so going back to window capture in the same
    // session does not bring it up again.
    closeWindowModeHelpPanel();
    showAfter(kSelectionHelpDelay);
}

void KLStaticCaptueHelpPanelBehavior::refresh()
{
    // A refresh while the datasource reports the window capture trigger counts as having shown the
    // help, even when the panel is closed.
    if (const auto source = mHelpDatasource.lock(); source && source->isSelectionModeWindowCaptureTrigger())
        mWindowModeHelpShown = true;
    if (!isShown())
        return;
    updateHelpPanelInfo();
    if (KLToolsSessionView *view = handlerSourceView())
        setupHelpPanelPosition(view->mouseLocationInWindow());
}

void KLStaticCaptueHelpPanelBehavior::showHelpPanel()
{
    KLToolsSessionView *view = handlerSourceView();
    if (!view)
        return;
    setShown(true);
    updateHelpPanelInfo();
    setupHelpPanelPosition(view->mouseLocationInWindow());
}

void KLStaticCaptueHelpPanelBehavior::closeHelpPanel()
{
    invalidate();
    setShown(false);
}

void KLStaticCaptueHelpPanelBehavior::showAfter(std::chrono::milliseconds delay)
{
    mDelay.start(delay, [this] {
        // A running delay holds updateHelpPanelPosition() back; stopping it lets the pointer steer
        // the panel again.
        mDelay.stop();
        showHelpPanel();
    });
}

void KLStaticCaptueHelpPanelBehavior::closeWindowModeHelpPanel()
{
    mDelay.stop();
    mWindowModeHelpShown = true;
    closeHelpPanel();
}

void KLStaticCaptueHelpPanelBehavior::closeWindowModeSwitchHelpInSelectionMode()
{
    // Stored before the panel returns: showsWindowTip() is false from here on, so the text built
    // after the delay is the area tip.
    KLUserDefaults::setBool(true, kObjectCaptureKey);
    closeHelpPanel();
    showAfter(kSelectionHelpDelay);
}

void KLStaticCaptueHelpPanelBehavior::updateHelpPanelInfo()
{
    setText(tooltipString(facts()));
}

// Converts between three systems: the overlay view's, the screen's and one relative to the display
// under the pointer, in which helpPanelPlace() works. With the overlay at screen (-1920, 0), a
// pointer at (2000, 100) is screen point (80, 100). A display at (0, 0) then starts at (1920, 0)
// in the view, the pointer is (80, 100) within it, and an answered origin of (20, 20) becomes
// (1940, 20).
void KLStaticCaptueHelpPanelBehavior::setupHelpPanelPosition(const QPointF &pointer)
{
    KLToolsSessionView *view = handlerSourceView();
    if (!view)
        return;
    const QPointF overlayOrigin = view->convertPointToScreen(QPointF());
    const std::optional<QRectF> display
        = KLMultipleScreenCaptureUtility().geometry().displayRectInScreenCoordinatesForPoint(pointer + overlayOrigin);
    // A point on no display falls back to the visible part of the view.
    mDisplay = display ? display->translated(-overlayOrigin) : view->visibleRect();
    QRectF coordinatePanel;
    // A missing or paused coordinate panel leaves the rectangle empty.
    if (const auto behavior = mCoordinatePanelBehavior.lock(); behavior && !behavior->isPaused() && behavior->coordinatePanel())
        coordinatePanel = behavior->coordinatePanel()->frame().translated(-overlayOrigin - mDisplay.topLeft());
    const QPointF displayOrigin = mDisplay.topLeft();
    const KLCapturePlacement::HelpPanelPlace place = KLCapturePlacement::helpPanelPlace(
        isCentred(), mDisplay.size(), frame().translated(-displayOrigin), mPlacedAtTopLeft, pointer - displayOrigin,
        coordinatePanel);
    // Fed into the next placement, so where the panel goes depends on where it was last put as
    // well as on the pointer.
    mPlacedAtTopLeft = place.atTopLeft;
    setFrame({ place.origin + displayOrigin, frame().size() });
}

// Stays in the middle while a mode's first tip shows; otherwise follows the
// pointer to its display and out of its way.
void KLStaticCaptueHelpPanelBehavior::updateHelpPanelPosition(const QPointF &pointer)
{
    const Facts now = facts();
    if (now.windowCapture || showsWindowTip(now) || isPaused() || mDelay.isRunning())
        return;
    // A closed panel comes back with the next mouse event that gets this far. Its text is built
    // only here; while the panel is shown, moves change its position and refresh() renews the
    // text.
    if (!isShown()) {
        setShown(true);
        updateHelpPanelInfo();
    }
    setupHelpPanelPosition(pointer);
}
