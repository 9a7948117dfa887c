#pragma once

#include "shared/ui/KLWindow.h"

// A tool tip of the program's own: its content on a black rounded (4 points)
// backing at 90 percent; a click in it gives the keyboard back to the window
// it belongs to.
class KLToolTipWindow : public KLWindow
{
    Q_OBJECT
public:
    explicit KLToolTipWindow(const QRect &contentRect = {}, QWidget *parent = nullptr);

    // The tool tip's view (owned); the content view shows it on its backing.
    QWidget *mtooltipView() const { return contentView(); }

    void setContentView(QWidget *view) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
