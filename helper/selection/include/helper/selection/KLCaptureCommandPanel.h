#pragma once

#include "helper/selection/KLCapturePlacement.h"

#include <QWidget>
#include <functional>

class QToolButton;

// The small window beside the chosen area with two buttons: capture now, and
// capture after the count-down. It floats above the overlays without taking
// the keyboard; the selection places it (KLCapturePlacement) and hides it
// while a gesture runs.
class KLCaptureCommandPanel : public QWidget
{
public:
    explicit KLCaptureCommandPanel(KLCapturePlacement::CommandPanelType type);

    void setCaptureAction(std::function<void()> action) { mCaptureAction = std::move(action); }
    void setTimedCaptureAction(std::function<void()> action) { mTimedCaptureAction = std::move(action); }
    // Places the panel by the area (screen coordinates) on that desktop and
    // shows it; the capture button's tip names one area or several.
    void showOnArea(const QRectF &area, const QRectF &desktop, int areaCount);
    KLCapturePlacement::CommandPanelType type() const { return mType; }
    QToolButton *captureButton() const { return mCaptureButton; }
    QToolButton *timedCaptureButton() const { return mTimedCaptureButton; }

private:
    KLCapturePlacement::CommandPanelType mType;
    QToolButton *mCaptureButton;
    QToolButton *mTimedCaptureButton;
    std::function<void()> mCaptureAction;
    std::function<void()> mTimedCaptureAction;
};
