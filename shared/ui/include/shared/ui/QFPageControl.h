#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// One dot of a paged view's row of page buttons: a filled dot for the page on
// show, a thin ring for the others. Its tag is its page index.
class QFPageControl : public platform::Button
{
    Q_OBJECT
public:
    explicit QFPageControl(QWidget *parent = nullptr);

    bool isPressed() const { return mIsPressed; }
    void setIsPressed(bool pressed);
    QColor activeColor() const { return mActiveColor; }
    void setActiveColor(const QColor &color) { mActiveColor = color; }
    QColor inactiveColor() const { return mInactiveColor; }
    void setInactiveColor(const QColor &color) { mInactiveColor = color; }

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;

private:
    bool mIsPressed = false;
    QColor mActiveColor;
    QColor mInactiveColor;
};
