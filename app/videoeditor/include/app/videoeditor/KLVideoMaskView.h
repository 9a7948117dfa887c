#pragma once

#include "platform/ui/View.h"

#include <QPainterPath>

#include <functional>

// Darkens everything outside the movie's canvas to half; the canvas itself
// stays clear. The outline comes from its data source, in the view's
// coordinates; an empty one (while the canvas is cropped) dims nothing.
// Takes no mouse input.
class KLVideoMaskView : public platform::View
{
public:
    using ClipBoundPath = std::function<QPainterPath()>;

    explicit KLVideoMaskView(ClipBoundPath clipBoundPath = {}, QWidget *parent = nullptr);

    void setClipBoundPath(ClipBoundPath clipBoundPath) { mClipBoundPath = std::move(clipBoundPath); }

    void drawRect(const QRectF &dirtyRect) override;

protected:
    // Inside the canvas, where the pictures change, it draws nothing: a
    // repaint there costs it no painter.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The canvas the clips are drawn in; empty without one.
    QPainterPath canvasPath() const;
    // Qt leaves out of the view (its mask) the whole pixels that a
    // rectangular canvas covers, so the pictures drawn again there give
    // it no paint event. Set anew whenever the view is drawn or resized.
    void updateMask(const QPainterPath &canvas);

    ClipBoundPath mClipBoundPath;
};
