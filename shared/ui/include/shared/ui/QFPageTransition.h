#pragma once

// What moves a paged view one page on or back: the arrow buttons, the timer
// and the arrow keys of the page container ask for it.
class QFPageTransition
{
public:
    virtual ~QFPageTransition() = default;

    virtual void navigateForward() = 0;
    virtual void navigateBackWard() = 0;

protected:
    QFPageTransition() = default;
    QFPageTransition(const QFPageTransition &) = default;
    QFPageTransition &operator=(const QFPageTransition &) = default;
};
