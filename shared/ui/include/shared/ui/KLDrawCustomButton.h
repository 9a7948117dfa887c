#pragma once

#include "platform/ui/Button.h"

#include <QColor>

// A button with a filled, rounded background under the usual title and image:
// the background colour, at 80 percent while pressed, and the disabled colour
// (or again the background at 80 percent) while disabled; with showBorder()
// an outline strokeWidth() wide (0: the thinnest line) in the border colour.
class KLDrawCustomButton : public platform::Button
{
    Q_OBJECT
public:
    explicit KLDrawCustomButton(const QRectF &frame = {}, QWidget *parent = nullptr);

    // While the mouse button is down on it; cleared once the click's action
    // has been handled.
    bool isPressed() const { return mIsPressed; }
    bool showBorder() const { return mShowBorder; }
    void setShowBorder(bool show) { mShowBorder = show; }
    QColor borderColor() const { return mBorderColor; }
    void setBorderColor(const QColor &color) { mBorderColor = color; }
    QColor bgColor() const { return mBgColor; }
    void setBgColor(const QColor &color) { mBgColor = color; }
    QColor disabledStateBGColor() const { return mDisabledStateBGColor; }
    void setDisabledStateBGColor(const QColor &color) { mDisabledStateBGColor = color; }
    QColor disabledStateBorderColor() const { return mDisabledStateBorderColor; }
    void setDisabledStateBorderColor(const QColor &color) { mDisabledStateBorderColor = color; }
    qint64 cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qint64 radius) { mCornerRadius = radius; }
    qint64 strokeWidth() const { return mStrokeWidth; }
    void setStrokeWidth(qint64 width) { mStrokeWidth = width; }

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;

private:
    bool mIsPressed = false;
    bool mShowBorder = false;
    QColor mBorderColor;
    QColor mBgColor;
    QColor mDisabledStateBGColor;
    QColor mDisabledStateBorderColor;
    qint64 mCornerRadius = 4;
    qint64 mStrokeWidth = 0;
};
