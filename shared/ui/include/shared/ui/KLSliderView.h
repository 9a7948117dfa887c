#pragma once

#include "platform/ui/View.h"

// A two-part progress bar filled with the patterns "Slider_Completion" and
// "Slider_Remaining" inside ends rounded 10 points across. Only the widths
// of the rectangles it is given count: both parts fill the view's height,
// the remaining part starting where the completed part ends.
class KLSliderView : public platform::View
{
    Q_OBJECT
public:
    explicit KLSliderView(QWidget *parent = nullptr);

    QRectF completionRect() const { return mCompletionRect; }
    void setCompletionRect(const QRectF &rect);
    QRectF remainingRect() const { return mRemainingRect; }
    void setRemainingRect(const QRectF &rect);

    void drawRect(const QRectF &dirtyRect) override;

private:
    QRectF mCompletionRect;
    QRectF mRemainingRect;
};
