#pragma once

#include <QColor>
#include <QScrollBar>

// The vertical scroller of the assistant's settings page: its slot filled
// with the scroller colour, or left transparent without one; the knob as
// the style draws it.
class KLRecordSettingsScroller : public QScrollBar
{
public:
    explicit KLRecordSettingsScroller(QWidget *parent = nullptr);

    QColor scrollerColor() const { return mScrollerColor; }
    void setScrollerColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mScrollerColor;
};
