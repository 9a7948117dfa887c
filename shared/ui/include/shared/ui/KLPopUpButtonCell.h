#pragma once

#include "platform/graphics/Image.h"

#include <QColor>
#include <QRectF>
#include <QString>

// The drawing of KLPopUpButton: a left cap, a stretched middle and a right cap
// in one of three looks (disabled, normal, clicked) and the title in the
// 11-point system font. The nine pictures are shared by every cell: making a
// cell reads them again by name, and the setters replace them for all cells.
class KLPopUpButtonCell
{
public:
    enum ButtonState : qint32 { DisabledState = 0,
                                NormalState = 1,
                                ClickedState = 2 };

    KLPopUpButtonCell();

    qint32 buttonState() const { return mButtonState; }
    void setButtonState(qint32 state) { mButtonState = state; }
    QColor textColor() const { return mTextColor; }
    void setTextColor(const QColor &color) { mTextColor = color; }

    static void setClickedImage(const platform::Image &left, const platform::Image &middle,
                                const platform::Image &right);
    static void setNormalImage(const platform::Image &left, const platform::Image &middle,
                               const platform::Image &right);
    static void setDisabledImage(const platform::Image &left, const platform::Image &middle,
                                 const platform::Image &right);

    // Draws the three pieces over the frame, as high as the control; the
    // clicked look shows for one drawing, then the state is normal again.
    void drawBorderAndBackgroundWithFrame(const QRectF &frame, double controlHeight);
    // The title in the frame, truncated at its tail, at half opacity while
    // the cell is disabled.
    void drawTitle(const QString &title, const QRectF &frame, bool enabled, Qt::Alignment alignment) const;
    // The width of the caps of the normal look, which the title keeps clear of.
    double leftCapWidth() const;
    double rightCapWidth() const;

private:
    qint32 mButtonState = NormalState;
    QColor mTextColor = Qt::white;
};
