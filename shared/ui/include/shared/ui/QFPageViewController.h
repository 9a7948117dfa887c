#pragma once

#include "platform/foundation/ClockTicker.h"
#include "platform/ui/Responder.h"
#include "shared/ui/QFPageTransition.h"

#include <QColor>
#include <QList>
#include <QPointer>

class KLPageContainerView;
class QFNavigationControl;
class QFPageControl;
class QFPageViewControllerDataSource;
class QAbstractAnimation;

// Shows a sequence of pages one at a time inside a container view that its
// owner places in a window: the page for the active index, optionally a row
// of page buttons and two arrow buttons over it. It steps between pages with
// or without a sliding animation, optionally wraps around at both ends, and
// can step forward by itself on a repeating timer, which follows `clock`.
//
// The owner makes it with the area's size, sets the options and the data
// source, adds pageView() to its window and calls startNavigation();
// stopNavigation() ends the timer. The container goes with the window it is
// in, or with the controller while it is in none. The buttons send their
// actions ("navigateToPage:", "navigateBackWard", "navigateForward") to the
// controller. Main thread only.
class QFPageViewController : public platform::Responder, public QFPageTransition
{
public:
    QFPageViewController(double width, double height, platform::Clock &clock = platform::Clock::steady());
    ~QFPageViewController() override;

    QFPageViewControllerDataSource *dataSource() const { return mDataSource; }
    // Not owned.
    void setDataSource(QFPageViewControllerDataSource *dataSource) { mDataSource = dataSource; }

    QColor activeColor() const { return mActiveColor; }
    void setActiveColor(const QColor &color) { mActiveColor = color; }
    QColor inactiveColor() const { return mInactiveColor; }
    void setInactiveColor(const QColor &color) { mInactiveColor = color; }
    bool animatePages() const { return mAnimatePages; }
    void setAnimatePages(bool animate) { mAnimatePages = animate; }
    bool isCyclicPagination() const { return mIsCyclicPagination; }
    void setIsCyclicPagination(bool cyclic) { mIsCyclicPagination = cyclic; }
    qint64 activePageIndex() const { return mActivePageIndex; }

    KLPageContainerView *pageView() const;
    QList<QFPageControl *> pageButtons() const;
    QFNavigationControl *leftNavigationControl() const;
    QFNavigationControl *rightNavigationControl() const;
    // Whether the timer of the automatic steps runs.
    bool isAutoNavigating() const { return mTimer.isRunning(); }
    // Whether a sliding step is under way; arrows, keys and the timer wait
    // for it.
    bool isAnimationRunning() const { return mAnimationRunning; }

    void startNavigation();
    void stopNavigation();
    void loadPage(qint64 index);
    void unloadPage(qint64 index);
    void generatePageButtons();
    void addPageButtons();
    void generateNavigationControls();
    void addNavigationControls();
    // One step towards the page of the button, whatever the distance.
    void navigateToPage(QFPageControl &sender);
    void navigateForward() override;
    void navigateBackWard() override;
    // manual: a page button asked. It does not change the step.
    void navigateForwardIsManual(bool manual);
    void navigateBackWardIsManual(bool manual);
    void autoNavigateForward();
    void invalidateAutoNavigation();

private:
    qint64 pageCount() const;
    // Moves from the active page to `target`, sliding the new page in from
    // the side `direction` (1: from the right) when pages animate.
    void stepTo(qint64 target, int direction);

    QFPageViewControllerDataSource *mDataSource = nullptr;
    QColor mActiveColor;
    QColor mInactiveColor;
    bool mAnimatePages = false;
    bool mIsCyclicPagination = true;
    qint64 mActivePageIndex = 0;
    QPointer<KLPageContainerView> mPageContainerView;
    QList<QPointer<QFPageControl>> mPageButtons;
    QPointer<QFNavigationControl> mLeftNavigationControl;
    QPointer<QFNavigationControl> mRightNavigationControl;
    platform::ClockTicker mTimer;
    QPointer<QAbstractAnimation> mAnimation;
    bool mAnimationRunning = false;
};
