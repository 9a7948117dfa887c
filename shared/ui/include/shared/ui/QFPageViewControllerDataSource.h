#pragma once

#include <QtGlobal>

namespace platform {
class View;
}

// Supplies the pages of a QFPageViewController and its options. The data
// source keeps its page views; the controller only shows and hides them.
// Options left as they are answer no, a button row at y 0 with gaps of 10
// points, and a step every 3 seconds.
class QFPageViewControllerDataSource
{
public:
    virtual ~QFPageViewControllerDataSource() = default;

    virtual qint64 numberOfPages() = 0;
    // The view of the page at index, 0 … numberOfPages() − 1.
    virtual platform::View *activePage(qint64 index) = 0;

    virtual bool autoNavigationSupport() { return false; }
    virtual bool shouldShowPageButtons() { return false; }
    virtual bool shouldShowPageNavigationControls() { return false; }
    virtual double showPageButtonAtY() { return 0.0; }
    virtual double pageButtonsSpacing() { return 10.0; }
    // Seconds between the automatic steps.
    virtual double autoNavigationDuration() { return 3.0; }
    // After the page at index has been put on show.
    virtual void loadPropertiesForPage(qint64 index) { Q_UNUSED(index); }
    // Asked when the keyboard focus of the page container's window lies
    // elsewhere after a page change.
    virtual void resetFirstResponderForPageContainerView() {}

protected:
    QFPageViewControllerDataSource() = default;
    QFPageViewControllerDataSource(const QFPageViewControllerDataSource &) = default;
    QFPageViewControllerDataSource &operator=(const QFPageViewControllerDataSource &) = default;
};
