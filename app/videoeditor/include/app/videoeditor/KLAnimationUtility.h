#pragma once

#include <QRect>

class QWidget;

// Moves a view between two frames.
class KLAnimationUtility
{
public:
    // Animates the view's geometry from `from` to `to` over `duration`
    // seconds, evenly; returns once the animation has run its whole length.
    // Qt's animations step with the screen, so the frame rate is a request
    // of at most so many steps a second that the animation honours by
    // skipping steps that come sooner.
    static void moveView(QWidget *view, const QRect &from, const QRect &to, double duration, double frameRate);
};
