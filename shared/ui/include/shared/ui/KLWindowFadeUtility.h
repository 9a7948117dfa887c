#pragma once

class QPropertyAnimation;
class QWidget;

// Fades a window in or out without holding up the caller: the window's
// opacity is animated in steps of the given size, one step per interval
// (seconds). Each answers the running animation, which deletes itself when
// done.
class KLWindowFadeUtility
{
public:
    KLWindowFadeUtility() = delete;

    // From minimum to maximum; the window is shown at the minimum first.
    static QPropertyAnimation *fadeInWindow(QWidget *window, double minimum, double maximum, double increment,
                                            double interval);
    // From maximum down to fully transparent, then the window is closed.
    static QPropertyAnimation *fadeOutWindow(QWidget *window, double maximum, double decrement, double interval);
};
