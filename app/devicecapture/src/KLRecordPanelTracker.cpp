/*
 * Shows, hides and drags the recording panel in response to pointer events over the preview.
 * Entering and leaving act at once, while movement and release restart a one-shot timer that hides
 * the panel after a pause. A press decides whether the panel is being dragged, the drag handler
 * relies on that decision, and release clears it.
 */
#include "app/devicecapture/KLRecordPanelTracker.h"

#include "app/devicecapture/KLDeviceCaptureGeometry.h"
#include "app/devicecapture/KLExternalDeviceCaptureScreen.h"

#include "shared/ui/KLWebCamRecordingPanel.h"

KLRecordPanelTracker::KLRecordPanelTracker(KLExternalDeviceCaptureScreen &screen, Owner owner)
    : mScreen(screen), mOwner(std::move(owner))
{
    mHideTimer.setSingleShot(true);
    mHideTimer.setInterval(kHideMilliseconds);
    QObject::connect(&mHideTimer, &QTimer::timeout, [this] { hideRecordingPanel(); });
}

void KLRecordPanelTracker::mouseEnteredCaptureView(const QPointF &)
{
    if (mOwner.isStreaming())
        mScreen.recordPanel()->show(true);
}

void KLRecordPanelTracker::mouseExitedCaptureView(const QPointF &)
{
    if (!mOwner.isMenuShown())
        mScreen.recordPanel()->show(false);
}

void KLRecordPanelTracker::mouseMouseInsideCaptureView(const QPointF &point)
{
    if (mOwner.isStreaming() && !mScreen.recordPanel()->isHoverRecordingPanel()
        && QRectF(mScreen.devicePreview()->rect()).contains(point))
        showAndRestartTimer();
}

void KLRecordPanelTracker::showAndRestartTimer()
{
    mScreen.recordPanel()->show(true);
    mHideTimer.start();
}

void KLRecordPanelTracker::hideRecordingPanel()
{
    // A timeout that finds the menu open or the panel hovered is dropped, not retried; the timer
    // runs again only through showAndRestartTimer().
    if (mOwner.isMenuShown() || mScreen.recordPanel()->isHoverRecordingPanel())
        return;
    mScreen.recordPanel()->show(false);
}

void KLRecordPanelTracker::mouseDownInsideView(const QPointF &point)
{
    KLWebCamRecordingPanel *panel = mScreen.recordPanel();
    // Marked as hovered until release, so that a pending timeout does not hide the panel in the
    // middle of a drag.
    panel->setIsHoverRecordingPanel(true);
    panel->show(true);
    mOwner.closeMenu();
    mIsSelected = QRectF(panel->geometry()).contains(point);
    if (mIsSelected) {
        mRecordPanelLocation = point;
        panel->setLastDragLocation(point);
    }
}

void KLRecordPanelTracker::mouseDraggedInsideView(const QPointF &point)
{
    KLWebCamRecordingPanel *panel = mScreen.recordPanel();
    mOwner.closeMenu();
    panel->setIsHoverRecordingPanel(true);
    panel->show(true);
    if (!mIsSelected)
        return;
    // Moves by the pointer's step since the last event, which keeps the grabbed spot under the
    // pointer: a panel at (100, 50) with the pointer going from (110, 60) to (115, 58) goes to
    // (105, 48) before clamping.
    const QPointF moved = QPointF(panel->pos()) + (point - mRecordPanelLocation);
    mScreen.setRecordPanelOrigin(
        KLDeviceCaptureGeometry::clampedPanelOrigin(moved, panel->size(), mScreen.previewFrameInContentBase()));
    mRecordPanelLocation = point;
    panel->setLastDragLocation(point);
}

void KLRecordPanelTracker::mouseUpInsideView(const QPointF &point)
{
    mScreen.recordPanel()->setIsHoverRecordingPanel(false);
    mIsSelected = false;
    if (QRectF(mScreen.previewContainer()->geometry()).contains(point))
        showAndRestartTimer();
}
