#pragma once

#include "platform/ui/View.h"

#include <QColor>

// A background that swallows the mouse: a press in it moves its window, and
// nothing it gets passes on. Filled with its colour (none: clear).
class KLCustomBackgroundView : public platform::View
{
    Q_OBJECT
public:
    explicit KLCustomBackgroundView(const QRectF &frame = {}, QWidget *parent = nullptr);

    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color) { mBackgroundColor = color; }

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &) override {}
    void mouseMoved(const platform::Event &) override {}
    void mouseEntered(const platform::Event &) override {}
    void mouseExited(const platform::Event &) override {}
    void mouseUp(const platform::Event &) override {}

private:
    QColor mBackgroundColor;
};
