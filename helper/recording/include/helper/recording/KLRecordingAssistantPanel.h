#pragma once

#include <QPointF>
#include <QRectF>

// The recording assistant as the record controller holds it. Main thread only.
class KLRecordingAssistantPanel
{
public:
    virtual ~KLRecordingAssistantPanel() = default;

    // Shows the assistant centred at a global point (top-left origin).
    virtual void putupPanelAtPoint(const QPointF &centre) = 0;
    virtual void removePanel() = 0;
    virtual bool isVisible() const = 0;
    virtual bool isAnimating() const = 0;
    virtual void bringToFront() = 0;
    // The global point (top-left origin) lies on the assistant.
    virtual bool pointInRect(const QPointF &globalPoint) const = 0;
    virtual QRectF frame() const = 0;
    // The area is chosen: the count-down runs, then didStartRecordingWithInfo().
    virtual void runCountDown() = 0;
};
