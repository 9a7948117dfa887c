/*
 * Keeps a help text next to the coordinate panel or pointer while a recording area is selected, or
 * in the middle of a display while a screen is chosen. Mouse events and updateFrameAnimated lead
 * to placeHelpPanel, which gathers the geometry in the view's coordinates, asks panelOrigin for
 * the spot and moves the panel through the animator. The text depends on the kind of selection and
 * the magnifier setting. Both collaborators are held weakly, so they may disappear at any time.
 */
#include "helper/recording/KLRecordHelperPanelBehavior.h"

#include "helper/recording/KLRecordingAssistantBuilder.h"
#include "helper/selection/KLCaptureHelpPanelBehaviorDatasource.h"
#include "helper/selection/KLMagnifierBehavior.h"

#include "shared/capture/KLMultipleScreenCaptureUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLCoordinatePanelBehavior.h"
#include "shared/interaction/KLCoordinatePanelInterface.h"
#include "shared/interaction/KLToolsSessionView.h"

#include <algorithm>

QString KLRecordHelperPanelBehavior::tooltipString(bool screenSelection, bool magnifierOn)
{
    using Builder = KLRecordingAssistantBuilder;
    if (screenSelection)
        return Builder::text(QStringLiteral("FULLSCREEN_CAPTURE_TOOLTIP"));
    // The text names the state a switch would lead to: OFF while the magnifier is on, ON while it
    // is off.
    return Builder::text(QStringLiteral("SelectionRecordInfoString"))
        .arg(Builder::text(magnifierOn ? QStringLiteral("OFF") : QStringLiteral("ON")));
}

// No value means that the panel is not to be moved. Display and coordinate panel must be in the
// same coordinates, as the result is.
std::optional<QPointF> KLRecordHelperPanelBehavior::panelOrigin(bool screenSelection, int displayCount, const QRectF &display,
                                                                const QSizeF &panelSize, const QRectF &coordinatePanel)
{
    if (screenSelection && displayCount <= 1)
        return std::nullopt;
    if (screenSelection) {
        const QSizeF room = display.size() - panelSize;
        return display.topLeft() + QPointF(room.width() * 0.5, room.height() * 0.5);
    }
    // Points are y-up: below means a smaller y. Near an edge the panel stays
    // whole on the display the pointer is on.
    const QPointF below(coordinatePanel.left(), coordinatePanel.top() - panelSize.height());
    // The lower bound guards std::clamp, which needs low <= high, when the panel is larger than
    // the display. On a display of 1440 x 900 at (0, 0), a panel of 240 x 60 under a coordinate
    // panel at (1300, 40) would go to (1300, -20); last is (1200, 840), so it lands at (1200, 0).
    const QPointF last(std::max(display.left(), display.right() - panelSize.width()),
                       std::max(display.top(), display.bottom() - panelSize.height()));
    return QPointF(std::clamp(below.x(), display.left(), last.x()), std::clamp(below.y(), display.top(), last.y()));
}

namespace {

constexpr qreal kBesidePointer = 16.0;

} // namespace

KLRecordHelperPanelBehavior::KLRecordHelperPanelBehavior()
    : KLCaptureHelpPanelBehavior(QStringLiteral("KLRecordHelperPanelBehavior"))
{
}

void KLRecordHelperPanelBehavior::setHelpDatasource(std::weak_ptr<KLCaptureHelpPanelBehaviorDatasource> datasource)
{
    mHelpDatasource = std::move(datasource);
}

void KLRecordHelperPanelBehavior::setCoordinatePanelBehavior(std::weak_ptr<KLCoordinatePanelBehavior> behavior)
{
    mCoordinatePanelBehavior = std::move(behavior);
}

bool KLRecordHelperPanelBehavior::isScreenSelection() const
{
    const auto source = mHelpDatasource.lock();
    // With the data source gone, this counts as an area selection.
    return source && source->isScreenSelectionCaptureType();
}

void KLRecordHelperPanelBehavior::beginEventHandler()
{
    KLEventBehavior::beginEventHandler();
    // Shown comes before the placement, because placeHelpPanel does nothing for a hidden panel.
    // The text is set in between, before the frame's size is read.
    setShown(true);
    updateHelpPanelInfo();
    setupHelpPanelPosition();
}

void KLRecordHelperPanelBehavior::resignEventHandler()
{
    invalidate();
    setShown(false);
    KLEventBehavior::resignEventHandler();
}

void KLRecordHelperPanelBehavior::mouseDown(const platform::Event &)
{
    setupHelpPanelPosition();
}

void KLRecordHelperPanelBehavior::mouseDragged(const platform::Event &)
{
    setupHelpPanelPosition();
}

void KLRecordHelperPanelBehavior::mouseUp(const platform::Event &)
{
    setupHelpPanelPosition();
}

void KLRecordHelperPanelBehavior::mouseMoved(const platform::Event &)
{
    setupHelpPanelPosition();
}

// The text is refreshed too, so a changed magnifier setting shows up here; mouse events only move
// the panel.
void KLRecordHelperPanelBehavior::updateFrameAnimated(bool animated)
{
    updateHelpPanelInfo();
    placeHelpPanel(animated);
}

void KLRecordHelperPanelBehavior::updateHelpPanelInfo()
{
    setText(tooltipString(isScreenSelection(), KLUserDefaults::boolForKey(KLMagnifierBehavior::kMagnifierEnabledStateKey)));
}

void KLRecordHelperPanelBehavior::setupHelpPanelPosition()
{
    placeHelpPanel(false);
}

void KLRecordHelperPanelBehavior::placeHelpPanel(bool animated)
{
    KLToolsSessionView *view = handlerSourceView();
    if (!view || !isShown())
        return;
    // The view's origin on the screen converts between the two systems: added to the pointer to
    // find its display, subtracted to bring that display back into the view. With the view at
    // (1440, 0), a display at (1440, 0) becomes one at (0, 0).
    const QPointF overlayOrigin = view->convertPointToScreen(QPointF());
    const KLMultipleScreenCaptureUtility screens;
    const std::optional<QRectF> display = screens.geometry().displayRectInScreenCoordinatesForPoint(
        view->mouseLocationInWindow() + overlayOrigin);
    // If no display is found under the pointer, the visible part of the view stands in for it.
    const std::optional<QPointF> origin = panelOrigin(isScreenSelection(), screens.onlineDisplayCount(),
                                                      display ? display->translated(-overlayOrigin) : view->visibleRect(),
                                                      frame().size(), coordinatePanelFrame());
    // The panel's address is the animator's key, so a mouse move during a glide ends the glide and
    // places the panel at once.
    if (origin)
        mAnimator.setFrame(this, frame(), { *origin, frame().size() }, animated,
                           [this](const QRectF &moved) { setFrame(moved); });
}

// The substitute rectangle has no size: for a pointer at (500, 400) it lies at (516, 384), and a
// panel 60 high then starts at y 324.
QRectF KLRecordHelperPanelBehavior::coordinatePanelFrame() const
{
    const KLToolsSessionView *view = handlerSourceView();
    if (!view)
        return {};
    const auto behavior = mCoordinatePanelBehavior.lock();
    if (!behavior || behavior->isPaused() || !behavior->coordinatePanel() || !behavior->isDragging())
        // Until the coordinate panel shows, where it comes: right of and below the pointer.
        return QRectF(view->mouseLocationInWindow() + QPointF(kBesidePointer, -kBesidePointer), QSizeF());
    // The coordinate panel's frame is in screen coordinates and is moved into those of the view.
    return behavior->coordinatePanel()->frame().translated(-view->convertPointToScreen(QPointF()));
}

void KLRecordHelperPanelBehavior::drawInRect(const QRectF &rect)
{
    // Only a display choice among several places the panel; one display has nothing to choose.
    if (isScreenSelection() && KLMultipleScreenCaptureUtility().onlineDisplayCount() <= 1)
        return;
    KLCaptureHelpPanelBehavior::drawInRect(rect);
}
