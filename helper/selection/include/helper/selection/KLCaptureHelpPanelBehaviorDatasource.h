#pragma once

#include <QtGlobal>

// What the help panel of a selection asks of its session.
class KLCaptureHelpPanelBehaviorDatasource
{
public:
    virtual ~KLCaptureHelpPanelBehaviorDatasource() = default;

    // A window capture (id 3).
    virtual bool isWindowCaptureMode() const = 0;
    // An area capture over the live desktop (ids 1, 2, 5).
    virtual bool isSelectionCaptureMode() const = 0;
    // A capture over the frozen desktop (id 12).
    virtual bool isFloatingWindowCaptureMode() const = 0;
    // The displays are chosen (ids 6, -6).
    virtual bool isScreenSelectionCaptureType() const = 0;
    // An area capture that has switched to window choice.
    virtual bool isSelectionModeWindowCaptureTrigger() const = 0;
    virtual bool isMagnifierSupported() const = 0;
    // The area tool's shape type: 0 rectangle, 2 circle, 5 free outline, 8 polygon.
    virtual qint64 captureAreaShapeType() const = 0;

protected:
    KLCaptureHelpPanelBehaviorDatasource() = default;
    KLCaptureHelpPanelBehaviorDatasource(const KLCaptureHelpPanelBehaviorDatasource &) = default;
    KLCaptureHelpPanelBehaviorDatasource &operator=(const KLCaptureHelpPanelBehaviorDatasource &) = default;
};
