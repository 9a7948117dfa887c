#pragma once

#include "shared/interaction/KLToolsSessionView.h"

#include "platform/ui/View.h"

// An editor's canvas view as its tools session sees it in the window: the
// points of the window and of the screen, the window its events carry, the
// pointer in it, the part on screen and one cursor over the whole view. The
// document's side of KLToolsSessionView, the mouse, the cursor rectangles
// and the redisplay are each editor's own.
class KLSessionCanvasView : public platform::View, public KLToolsSessionView
{
public:
    explicit KLSessionCanvasView(QWidget *parent = nullptr) : View(parent) {}

    QPointF convertPointFromWindow(const QPointF &windowPoint) const override;
    QPointF convertPointToWindow(const QPointF &viewPoint) const override;
    QPointF convertPointToScreen(const QPointF &windowPoint) const override;
    QRectF visibleRect() const override { return View::visibleRect(); }
    QObject *eventWindow() const override;
    QPointF mouseLocationInWindow() const override;
    // The session's one cursor rectangle covers the visible area.
    void addCursorRect(const QRectF &, const QCursor &cursor) override { setCursor(cursor); }
};
