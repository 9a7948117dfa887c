/*
 * Steps through pages that a data source supplies, showing them in a container view with optional
 * page buttons, arrows and automatic advance. startNavigation() creates the controls and loads
 * page 0. Later steps from a button, an arrow or the timer go through stepTo(), which loads the
 * target page and unloads the old one, sliding the two when mAnimatePages is set. loadPage()
 * updates mActivePageIndex and brings the controls into line with it. While a slide runs,
 * mAnimationRunning holds back the arrows and the timer.
 */
#include "shared/ui/QFPageViewController.h"

#include "platform/ui/ResponderChain.h"
#include "platform/ui/View.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLPageContainerView.h"
#include "shared/ui/QFNavigationControl.h"
#include "shared/ui/QFPageControl.h"
#include "shared/ui/QFPageViewControllerDataSource.h"

#include <QParallelAnimationGroup>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr double kPageButtonSize = 8.0;
constexpr double kArrowSize = 50.0;
constexpr double kArrowInset = 20.0;
constexpr int kSlideMilliseconds = 300;

QColor defaultButtonColor()
{
    return QColor::fromRgbF(83 / 255.0f, 83 / 255.0f, 83 / 255.0f, 1.0f);
}

QVariantAnimation *frameAnimation(platform::View *view, const QRectF &from, const QRectF &to, QObject *parent)
{
    auto *animation = new QVariantAnimation(parent);
    animation->setDuration(kSlideMilliseconds);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // The view is the connection's context object, so no frame is sent to a page that has been
    // destroyed.
    QObject::connect(animation, &QVariantAnimation::valueChanged, view,
                     [view](const QVariant &frame) { view->setFrame(frame.toRectF()); });
    return animation;
}

} // namespace

QFPageViewController::QFPageViewController(double width, double height, platform::Clock &clock)
    : mActiveColor(defaultButtonColor()), mInactiveColor(defaultButtonColor()), mPageContainerView(new KLPageContainerView), mTimer(clock)
{
    mPageContainerView->resize(int(width), int(height));
    mPageContainerView->setController(this);
    // The names declared here must match the strings given to setAction() further down, colon
    // included, or the buttons would not reach their methods.
    declareAction(QStringLiteral("navigateToPage:"), [this](QObject *sender) {
        if (auto *button = qobject_cast<QFPageControl *>(sender))
            navigateToPage(*button);
    });
    declareAction(QStringLiteral("navigateBackWard"), [this](QObject *) { navigateBackWard(); });
    declareAction(QStringLiteral("navigateForward"), [this](QObject *) { navigateForward(); });
}

QFPageViewController::~QFPageViewController()
{
    invalidateAutoNavigation();
    // The slide belongs to the container, which can outlive this controller, while its finished
    // handler uses the controller. Stopping it midway does not emit finished, so that handler is
    // not run.
    if (mAnimation)
        mAnimation->stop();
    if (mPageContainerView) {
        mPageContainerView->setController(nullptr);
        // A container without a parent still belongs to the controller; one placed in a widget
        // tree is left to its parent.
        if (!mPageContainerView->parentWidget())
            delete mPageContainerView.data();
    }
}

KLPageContainerView *QFPageViewController::pageView() const
{
    return mPageContainerView;
}

// Leaves out buttons that have been destroyed, so callers get pointers they can use without a null
// check.
QList<QFPageControl *> QFPageViewController::pageButtons() const
{
    QList<QFPageControl *> buttons;
    for (const QPointer<QFPageControl> &button : mPageButtons)
        if (button)
            buttons.append(button);
    return buttons;
}

QFNavigationControl *QFPageViewController::leftNavigationControl() const
{
    return mLeftNavigationControl;
}

QFNavigationControl *QFPageViewController::rightNavigationControl() const
{
    return mRightNavigationControl;
}

qint64 QFPageViewController::pageCount() const
{
    return mDataSource ? mDataSource->numberOfPages() : 0;
}

void QFPageViewController::startNavigation()
{
    if (!mDataSource)
        return;
    // The controls are created before the first load, because loadPage() sets their enabled and
    // pressed states.
    if (mDataSource->shouldShowPageButtons())
        generatePageButtons();
    if (mDataSource->shouldShowPageNavigationControls())
        generateNavigationControls();
    loadPage(0);
}

void QFPageViewController::stopNavigation()
{
    invalidateAutoNavigation();
}

// Makes a page the active one and refreshes everything that depends on it. It does not remove the
// page shown before; stepTo() does that.
void QFPageViewController::loadPage(qint64 index)
{
    if (!mDataSource || !mPageContainerView)
        return;
    const qint64 n = pageCount();
    // Without cyclic paging the arrows are disabled at the ends: with four pages, index 0 turns
    // off the left one and index 3 the right one.
    if (!mIsCyclicPagination) {
        if (mRightNavigationControl)
            mRightNavigationControl->setEnabled(index != n - 1);
        if (mLeftNavigationControl)
            mLeftNavigationControl->setEnabled(index != 0);
    }
    // Wraps an index outside the range: with four pages, -1 becomes 3 and 4 becomes 0.
    if (index < 0)
        index = n - 1;
    else if (index >= n)
        index = 0;
    // With no pages, index 0 is still not below n after the wrap, so nothing is loaded.
    if (index >= n)
        return;

    mActivePageIndex = index;
    if (platform::View *page = mDataSource->activePage(index))
        mPageContainerView->addPage(page);
    mDataSource->loadPropertiesForPage(mActivePageIndex);
    // The data source is asked to reset the focus unless the container already has it.
    if (platform::ResponderChain::firstResponder(mPageContainerView->window()) != mPageContainerView)
        mDataSource->resetFirstResponderForPageContainerView();
    if (mDataSource->shouldShowPageButtons())
        addPageButtons();
    if (mDataSource->shouldShowPageNavigationControls())
        addNavigationControls();
    if (mDataSource->autoNavigationSupport())
        autoNavigateForward();
    // Runs last and overrides the look a mouse press gave a button. A click on button 3 while page
    // 0 is shown leads to page 1, so it is button 1 that stays lit.
    for (QFPageControl *button : pageButtons())
        button->setIsPressed(button->tag() == mActivePageIndex);
}

void QFPageViewController::unloadPage(qint64 index)
{
    if (!mDataSource || !mPageContainerView)
        return;
    if (platform::View *page = mDataSource->activePage(index))
        mPageContainerView->removePage(page);
}

// Replaces the page buttons with one per page, centred as a row in the container at the height the
// data source gives.
void QFPageViewController::generatePageButtons()
{
    for (QFPageControl *button : pageButtons())
        delete button;
    mPageButtons.clear();
    if (!mDataSource || !mPageContainerView)
        return;
    const qint64 n = pageCount();
    const double y = mDataSource->showPageButtonAtY();
    const double spacing = std::trunc(mDataSource->pageButtonsSpacing());
    // Three buttons of 8 with a spacing of 10 take 44, so in a container 100 wide they start at x
    // 28, 46 and 64.
    double x = (mPageContainerView->frame().width() - (double(n) * kPageButtonSize + spacing * double(n - 1))) * 0.5;
    for (qint64 i = 0; i < n; ++i) {
        auto *button = new QFPageControl(mPageContainerView);
        button->setFrame(QRectF(x, y, kPageButtonSize, kPageButtonSize));
        button->setActiveColor(mActiveColor);
        button->setInactiveColor(mInactiveColor);
        // The tag holds the page index; loadPage() and navigateToPage() compare it with the active
        // page.
        button->setTag(i);
        button->setTarget(this);
        button->setAction(QStringLiteral("navigateToPage:"));
        mPageButtons.append(button);
        x += kPageButtonSize + spacing;
    }
}

void QFPageViewController::addPageButtons()
{
    for (QFPageControl *button : pageButtons())
        mPageContainerView->addSubview(button);
}

void QFPageViewController::generateNavigationControls()
{
    delete mLeftNavigationControl.data();
    delete mRightNavigationControl.data();
    const QRectF frame = mPageContainerView->frame();
    const double y = (frame.height() - kArrowSize) * 0.5;

    mLeftNavigationControl = new QFNavigationControl(mPageContainerView);
    mLeftNavigationControl->setFrame(QRectF(kArrowInset, y, kArrowSize, kArrowSize));
    mLeftNavigationControl->setImage(KLInterfaceImages::imageNamed(QStringLiteral("LeftArrow")));
    mLeftNavigationControl->setTarget(this);
    mLeftNavigationControl->setAction(QStringLiteral("navigateBackWard"));

    mRightNavigationControl = new QFNavigationControl(mPageContainerView);
    // Mirrors the left arrow's inset: in a container 600 wide the right arrow starts at x 530.
    mRightNavigationControl->setFrame(
        QRectF(frame.width() - kArrowSize - kArrowInset, y, kArrowSize, kArrowSize));
    mRightNavigationControl->setImage(KLInterfaceImages::imageNamed(QStringLiteral("RightArrow")));
    mRightNavigationControl->setTarget(this);
    mRightNavigationControl->setAction(QStringLiteral("navigateForward"));
}

void QFPageViewController::addNavigationControls()
{
    if (mLeftNavigationControl)
        mPageContainerView->addSubview(mLeftNavigationControl);
    if (mRightNavigationControl)
        mPageContainerView->addSubview(mRightNavigationControl);
}

// Moves one page towards the clicked button instead of jumping to it. The button of the active
// page does nothing.
void QFPageViewController::navigateToPage(QFPageControl &sender)
{
    if (sender.tag() == mActivePageIndex)
        return;
    if (sender.tag() > mActivePageIndex)
        navigateForwardIsManual(true);
    else
        navigateBackWardIsManual(true);
}

void QFPageViewController::navigateForward()
{
    // Serves both the right arrow and the timer; a call during a slide is dropped, not queued.
    if (!mAnimationRunning)
        navigateForwardIsManual(false);
}

void QFPageViewController::navigateBackWard()
{
    if (!mAnimationRunning)
        navigateBackWardIsManual(false);
}

void QFPageViewController::navigateForwardIsManual(bool)
{
    const qint64 a = mActivePageIndex;
    const qint64 n = pageCount();
    if (!mIsCyclicPagination && a + 1 >= n)
        return;
    // Past the last page a cyclic run goes on at 0: with four pages, page 3 is followed by page 0.
    stepTo(a + 1 < n ? a + 1 : 0, 1);
}

void QFPageViewController::navigateBackWardIsManual(bool)
{
    qint64 a = mActivePageIndex;
    const qint64 n = pageCount();
    if (!mIsCyclicPagination && (a <= 0 || a > n))
        return;
    // Treats the first page as one past the last, so that with four pages the step back from 0
    // leads to 4 - 1 = 3.
    if (a <= 0)
        a = n;
    stepTo(a - 1, -1);
}

// Shows the target page in place of the active one. A direction of 1 brings the new page in from
// the right, and -1 from the left.
void QFPageViewController::stepTo(qint64 target, int direction)
{
    const qint64 from = mActivePageIndex;
    // With a single page the step would take away the page it shows.
    if (target == from || !mDataSource)
        return;
    if (!mAnimatePages) {
        unloadPage(from);
        loadPage(target);
        return;
    }
    // Loaded before the old page goes, since both have to be in the container during the slide.
    loadPage(target);
    platform::View *oldPage = mDataSource->activePage(from);
    // Read back from mActivePageIndex because loadPage() may have wrapped the index.
    platform::View *newPage = mDataSource->activePage(mActivePageIndex);
    if (!oldPage || !newPage || oldPage == newPage) {
        unloadPage(from);
        return;
    }
    const QRectF f = oldPage->frame();
    // For pages 400 wide and a step forward, the new page starts 400 to the right of its place and
    // the old one ends 400 to the left.
    const QRectF newStart = f.translated(direction * f.width(), 0);
    const QRectF oldEnd = f.translated(-direction * f.width(), 0);
    // Moves the new page out of the way at once, so it does not cover the old one before the slide
    // begins.
    newPage->setFrame(newStart);

    auto *group = new QParallelAnimationGroup(mPageContainerView);
    group->addAnimation(frameAnimation(newPage, newStart, f, group));
    group->addAnimation(frameAnimation(oldPage, f, oldEnd, group));
    // The old page stays in the container until the slide has ended. Its index is captured, as
    // mActivePageIndex already names the new page.
    QObject::connect(group, &QAbstractAnimation::finished, mPageContainerView, [this, from] {
        unloadPage(from);
        mAnimationRunning = false;
    });
    mAnimationRunning = true;
    mAnimation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void QFPageViewController::autoNavigateForward()
{
    // The duration is in seconds and is asked for again on each load, so pages can stay for
    // different times; 2.5 becomes 2500 milliseconds.
    const double seconds = mDataSource ? mDataSource->autoNavigationDuration() : 3.0;
    mTimer.start(std::chrono::milliseconds(qint64(std::llround(seconds * 1000.0))), [this] { navigateForward(); });
}

void QFPageViewController::invalidateAutoNavigation()
{
    mTimer.stop();
}
