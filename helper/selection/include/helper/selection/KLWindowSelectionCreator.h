#pragma once

#include "helper/capture/KLWindowShapeObjectCreator.h"

#include "shared/interaction/KLBaseCreator.h"

#include <memory>

// The window tool of the selection sessions: as the pointer moves, the window
// finder (KLWindowShapeObjectCreator) fits a pending KLCaptureShapeObject to
// the window visible under it, and a click adds that window to the session
// (each window once: the session refuses a window it holds already). The
// shapes carry the finder's information ("windowID", "ListOption", …) and
// are window objects: no knobs, no dragging. Points are those of the
// session's view, overlay coordinates; overlayOrigin is where the overlay's
// origin lies in screen coordinates.
class KLWindowSelectionCreator : public KLBaseCreator
{
public:
    void setExcludedWindowIds(QList<quint32> ids) { mFinder->setExcludedWindowIds(std::move(ids)); }
    // Another finder (over a frozen desktop); it takes the excluded windows of this one.
    void setFinder(std::unique_ptr<KLWindowShapeObjectCreator> finder);
    void setOverlayOrigin(const QPointF &origin) { mOverlayOrigin = origin; }

    void mouseMoved(const platform::Event &event) override;
    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    std::optional<QCursor> cursor() const override { return QCursor(Qt::ArrowCursor); }

    // Fits the pending shape to the window under the point (overlay
    // coordinates); true when the pending shape changed.
    bool highlightWindowAtPoint(const QPointF &point);

private:
    std::unique_ptr<KLWindowShapeObjectCreator> mFinder = std::make_unique<KLWindowShapeObjectCreator>();
    QPointF mOverlayOrigin;
};
