#pragma once

#include "app/devicecapture/KLInteractiveView.h"
#include "app/devicecapture/KLWebCamView.h"

#include <QTimer>

#include <functional>

class KLExternalDeviceCaptureScreen;

// The record panel of the device-capture screen under the pointer: shown
// while the pointer is over the streaming picture and hidden 3 s after it
// last moved (unless the microphone menu is open or the panel is hovered),
// and dragged by a press on it, never beyond the picture.
class KLRecordPanelTracker : public KLWebCamViewDelegate, public KLInteractiveViewDelegate
{
public:
    static constexpr int kHideMilliseconds = 3000;

    struct Owner
    {
        std::function<bool()> isStreaming;
        std::function<bool()> isMenuShown;
        std::function<void()> closeMenu;
    };

    KLRecordPanelTracker(KLExternalDeviceCaptureScreen &screen, Owner owner);

    bool isHideTimerActive() const { return mHideTimer.isActive(); }
    bool isDragging() const { return mIsSelected; }

    // The picture's pointer, in the picture's coordinates.
    void mouseEnteredCaptureView(const QPointF &point) override;
    void mouseExitedCaptureView(const QPointF &point) override;
    void mouseMouseInsideCaptureView(const QPointF &point) override;
    // Presses and drags on the capture area, in its coordinates.
    void mouseDownInsideView(const QPointF &point) override;
    void mouseDraggedInsideView(const QPointF &point) override;
    void mouseUpInsideView(const QPointF &point) override;

private:
    void showAndRestartTimer();
    void hideRecordingPanel();

    KLExternalDeviceCaptureScreen &mScreen;
    Owner mOwner;
    QTimer mHideTimer;
    QPointF mRecordPanelLocation;
    bool mIsSelected = false;
};
