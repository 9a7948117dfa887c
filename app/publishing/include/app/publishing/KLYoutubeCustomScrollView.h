#pragma once

#include <QScrollArea>

// A scroll area placed inside a scrolling panel: a wheel turned up at its
// top, or down at its bottom, scrolls the enclosing scroll area instead of
// nothing.
class KLYoutubeCustomScrollView : public QScrollArea
{
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;

    // Whether the wheel's turn goes on to the enclosing panel.
    bool passesWheelOn(int verticalDelta) const;

protected:
    void wheelEvent(QWheelEvent *event) override;
};
