#pragma once

#include "platform/capture/Display.h"

#include <QWidget>
#include <functional>

// The count-down of a timed capture on one display: 122 × 114 points in the
// display's centre, above every window, the seconds left in large figures.
// Escape typed into it calls the cancel handler.
class KLCountDownWindow : public QWidget
{
public:
    static constexpr QSize kSize { 122, 114 };
    static constexpr qreal kCornerRadius = 8;
    static constexpr int kFigureSize = 54;

    KLCountDownWindow(const platform::Display &display, std::function<void()> cancelHandler);

    void setTimeString(const QString &text);
    QString timeString() const { return mTimeString; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString mTimeString;
    std::function<void()> mCancelHandler;
};
