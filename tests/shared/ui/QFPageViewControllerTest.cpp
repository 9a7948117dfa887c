/*
 * Moves a page controller by method, page button, arrow key and timer, and checks which page is
 * active and which views sit in the container. Pages is the data source: it owns the views,
 * answers the layout questions and logs the indexes it is asked to load. PagedView joins it to a
 * controller of 300 by 200 and a clock moved by hand. Tests adjust the source before
 * startNavigation(), then step and compare the active index with the container's children and the
 * page buttons.
 */
#include "shared/ui/QFPageViewController.h"

#include "ControlTesting.h"
#include "TestClock.h"
#include "platform/ui/View.h"
#include "shared/ui/KLPageContainerView.h"
#include "shared/ui/QFNavigationControl.h"
#include "shared/ui/QFPageControl.h"
#include "shared/ui/QFPageViewControllerDataSource.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Pages of plain views, kept by the data source.
class Pages : public QFPageViewControllerDataSource
{
public:
    explicit Pages(int count)
    {
        for (int i = 0; i < count; ++i)
            mPages.push_back(std::make_unique<platform::View>());
    }

    qint64 numberOfPages() override { return qint64(mPages.size()); }
    // The pointer is lent and the view stays owned here. at() throws for an index outside the
    // pages, a negative one included, since it turns into a huge size_t.
    platform::View *activePage(qint64 index) override { return mPages.at(size_t(index)).get(); }
    bool autoNavigationSupport() override { return autoNavigation; }
    bool shouldShowPageButtons() override { return true; }
    bool shouldShowPageNavigationControls() override { return true; }
    double showPageButtonAtY() override { return 12; }
    double pageButtonsSpacing() override { return spacing; }
    double autoNavigationDuration() override { return 2.0; }
    void loadPropertiesForPage(qint64 index) override { loaded.append(index); }

    // The pages in the container, by index.
    QList<qint64> shown(const KLPageContainerView &container) const
    {
        // Goes by the parent, so a page counts as soon as it is a child of the container, visible
        // or not. The result is in index order, whatever order the pages were added in.
        QList<qint64> indexes;
        for (size_t i = 0; i < mPages.size(); ++i)
            if (mPages.at(i)->parentWidget() == &container)
                indexes.append(qint64(i));
        return indexes;
    }

    // Both are read through the overrides above, so a test sets them before it starts the
    // navigation.
    bool autoNavigation = false;
    double spacing = 10;
    QList<qint64> loaded;

private:
    std::vector<std::unique_ptr<platform::View>> mPages;
};

struct PagedView
{
    explicit PagedView(int pages, bool cyclic = true) : source(pages), controller(300, 200, clock)
    {
        controller.setIsCyclicPagination(cyclic);
        controller.setDataSource(&source);
    }

    // The order of these members matters: the controller is given the clock and the source, so it
    // is built after them and destroyed before them.
    TestClock clock;
    Pages source;
    QFPageViewController controller;
};

void pressKey(QWidget &widget, Qt::Key key)
{
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and its effect can be checked right after the call.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

} // namespace

TEST(QFPageViewController, PageButtonsAreCentredInARowWithWholeGaps)
{
    PagedView paged(4);
    // A fraction that must be cut off, not rounded: with gaps of 8 the row would start at 122,
    // more than the tolerance of 1 away from the 123.5 expected below.
    paged.source.spacing = 7.9;
    paged.controller.startNavigation();
    const QList<QFPageControl *> buttons = paged.controller.pageButtons();
    ASSERT_EQ(buttons.size(), 4);
    // 4 dots of 8 and 3 gaps of 7 in a width of 300.
    const double first = (300 - (4 * 8 + 3 * 7)) / 2.0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(buttons.at(i)->frame().x(), first + i * 15, 1.0) << i;
        EXPECT_EQ(buttons.at(i)->frame().y(), 12) << i;
        EXPECT_EQ(buttons.at(i)->tag(), i);
        EXPECT_EQ(buttons.at(i)->isPressed(), i == 0);
    }
    // Each arrow is 50 square and 20 from its side, so the right one starts at 300 - 20 - 50 =
    // 230. Both are at half height: (200 - 50) / 2 = 75.
    EXPECT_EQ(paged.controller.leftNavigationControl()->frame(), QRectF(20, 75, 50, 50));
    EXPECT_EQ(paged.controller.rightNavigationControl()->frame(), QRectF(230, 75, 50, 50));
}

TEST(QFPageViewController, WithoutPagesNothingShows)
{
    PagedView paged(0);
    // Must not ask for page 0, for which activePage() would throw here.
    paged.controller.startNavigation();
    EXPECT_TRUE(paged.controller.pageButtons().isEmpty());
    EXPECT_TRUE(paged.source.loaded.isEmpty());
}

TEST(QFPageViewController, StepsWrapWhenCyclicAndStopAtTheEndsOtherwise)
{
    // The forward steps are taken first, then the ones back, starting on page 0. The last case
    // goes 0, 1, 2 and back to 1.
    struct Case
    {
        bool cyclic;
        int forwardSteps;
        int backSteps;
        qint64 page;
    };
    const Case cases[] = {
        { true, 3, 0, 0 },  // past the last page to the first
        { true, 0, 1, 2 },  // back from the first to the last
        { false, 5, 0, 2 }, // stays on the last page
        { false, 0, 2, 0 }, // stays on the first
        { false, 2, 1, 1 },
    };
    for (const Case &c : cases) {
        PagedView paged(3, c.cyclic);
        paged.controller.startNavigation();
        for (int i = 0; i < c.forwardSteps; ++i)
            paged.controller.navigateForward();
        for (int i = 0; i < c.backSteps; ++i)
            paged.controller.navigateBackWard();
        EXPECT_EQ(paged.controller.activePageIndex(), c.page) << c.cyclic << c.forwardSteps << c.backSteps;
        // Expects the active page alone, so the page that was left must have been taken out of the
        // container. Pages are not animated here, so this holds right after the step.
        EXPECT_EQ(paged.source.shown(*paged.controller.pageView()), QList<qint64> { c.page });
        for (QFPageControl *button : paged.controller.pageButtons())
            EXPECT_EQ(button->isPressed(), button->tag() == c.page);
    }
}

TEST(QFPageViewController, WithoutCyclingTheArrowsAtTheEndsAreDisabled)
{
    PagedView paged(3, false);
    paged.controller.startNavigation();
    EXPECT_FALSE(paged.controller.leftNavigationControl()->isEnabled());
    EXPECT_TRUE(paged.controller.rightNavigationControl()->isEnabled());
    paged.controller.navigateForward();
    EXPECT_TRUE(paged.controller.leftNavigationControl()->isEnabled());
    // Reaches page 2, the last of three, where just the way forward is closed.
    paged.controller.navigateForward();
    EXPECT_FALSE(paged.controller.rightNavigationControl()->isEnabled());
}

TEST(QFPageViewController, APageButtonMovesOnePageTowardsItself)
{
    PagedView paged(5);
    paged.controller.startNavigation();
    // Button 3 lies three pages ahead, yet the step goes from 0 to 1. The button of the active
    // page then changes nothing, and a lower one steps back.
    paged.controller.navigateToPage(*paged.controller.pageButtons().at(3));
    EXPECT_EQ(paged.controller.activePageIndex(), 1);
    EXPECT_TRUE(paged.controller.pageButtons().at(1)->isPressed());
    paged.controller.navigateToPage(*paged.controller.pageButtons().at(1));
    EXPECT_EQ(paged.controller.activePageIndex(), 1);
    paged.controller.navigateToPage(*paged.controller.pageButtons().at(0));
    EXPECT_EQ(paged.controller.activePageIndex(), 0);
}

TEST(QFPageViewController, OnlyTheArrowKeysStepInTheContainer)
{
    PagedView paged(3);
    paged.controller.startNavigation();
    KLPageContainerView &container = *paged.controller.pageView();
    pressKey(container, Qt::Key_Right);
    EXPECT_EQ(paged.controller.activePageIndex(), 1);
    // None of these keys may move the page, so the index is still 1 afterwards.
    for (Qt::Key other : { Qt::Key_Up, Qt::Key_Down, Qt::Key_Space, Qt::Key_A, Qt::Key_Return })
        pressKey(container, other);
    EXPECT_EQ(paged.controller.activePageIndex(), 1);
    pressKey(container, Qt::Key_Left);
    // The first press goes from 1 to 0 and this one wraps round to 2, as the pages are cyclic.
    pressKey(container, Qt::Key_Left);
    EXPECT_EQ(paged.controller.activePageIndex(), 2);
}

TEST(QFPageViewController, TheTimerStepsForwardCountingFromTheLastChange)
{
    PagedView paged(3);
    paged.source.autoNavigation = true;
    paged.controller.startNavigation();
    EXPECT_TRUE(paged.controller.isAutoNavigating());
    paged.clock.advance(1500ms);
    paged.controller.navigateForward(); // by hand at 1.5 s: the interval starts again
    EXPECT_EQ(paged.controller.activePageIndex(), 1);
    // The step by hand at 1.5 s puts the next one at 3.5 s. This is 3.4 s, so page 1 still shows;
    // 100 ms later page 2 comes, and at 5.5 s the count wraps to 0.
    paged.clock.advance(1900ms);
    EXPECT_EQ(paged.controller.activePageIndex(), 1);
    paged.clock.advance(100ms);
    EXPECT_EQ(paged.controller.activePageIndex(), 2);
    paged.clock.advance(2s);
    EXPECT_EQ(paged.controller.activePageIndex(), 0);
    paged.controller.stopNavigation();
    // Five intervals long, so a timer that was still running would have moved the page.
    paged.clock.advance(10s);
    EXPECT_EQ(paged.controller.activePageIndex(), 0);
    EXPECT_FALSE(paged.controller.isAutoNavigating());
}

TEST(QFPageViewController, ASinglePageStaysOnShowWhenSteppedCyclically)
{
    // With one page the next and the previous page are the page itself. A step that took the old
    // page out after putting the new one in would leave the container empty, with or without the
    // slide.
    for (bool animate : { false, true }) {
        PagedView paged(1);
        paged.controller.setAnimatePages(animate);
        paged.controller.startNavigation();
        paged.controller.navigateForward();
        paged.controller.navigateBackWard();
        EXPECT_EQ(paged.source.shown(*paged.controller.pageView()), QList<qint64> { 0 }) << animate;
    }
}

TEST(QFPageViewController, ASlidingStepIgnoresArrowsUntilItEnds)
{
    PagedView paged(3);
    paged.controller.setAnimatePages(true);
    paged.controller.pageView()->show();
    paged.controller.startNavigation();
    paged.controller.navigateForward();
    EXPECT_TRUE(paged.controller.isAnimationRunning());
    // Both pages are in the container while the new one slides in.
    EXPECT_EQ(paged.source.shown(*paged.controller.pageView()), (QList<qint64> { 0, 1 }));
    // Dropped, not kept for later: the index stays at 1, and page 1 is the one left when the slide
    // ends.
    paged.controller.navigateForward();
    EXPECT_EQ(paged.controller.activePageIndex(), 1);
    // The slide runs in real time and not on the test clock, so the test lets the event loop run,
    // for 5 seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !paged.controller.isAnimationRunning(); }, 5000));
    EXPECT_EQ(paged.source.shown(*paged.controller.pageView()), QList<qint64> { 1 });
    // The page that slid in has to come to rest at the origin and fill the container.
    EXPECT_EQ(paged.source.activePage(1)->frame(), QRectF(0, 0, 300, 200));
    paged.controller.navigateForward();
    EXPECT_EQ(paged.controller.activePageIndex(), 2);
}

TEST(QFPageControl, ShowsAFilledDotForItsPageAndARingOtherwise)
{
    using namespace controltest;
    QFPageControl dot;
    dot.resize(8, 8);
    dot.setActiveColor(Qt::red);
    dot.setInactiveColor(Qt::blue);
    for (qreal scale : { 1.0, 2.0 }) {
        dot.setIsPressed(true);
        QImage image = render(dot, scale);
        EXPECT_EQ(pixelAt(image, QPointF(4, 4)), QColor(Qt::red)) << scale;
        EXPECT_EQ(pixelAt(image, QPointF(0, 0)).alpha(), 0) << scale; // outside the oval
        dot.setIsPressed(false);
        image = render(dot, scale);
        EXPECT_EQ(pixelAt(image, QPointF(4, 4)).alpha(), 0) << scale; // the middle of the ring
        // Half a point in from the left edge lies on the ring's line, where the colour is blended
        // with the transparent surroundings, hence the wide tolerance.
        EXPECT_TRUE(near(pixelAt(image, QPointF(0.5, 4)), QColor(Qt::blue), 60)) << scale;
    }
}

TEST(QFPageControl, APressMarksItPressedAndAReleaseInsideSendsTheAction)
{
    QFPageControl dot;
    dot.resize(8, 8);
    controltest::ActionCounter target;
    target.attach(dot);
    QTest::mouseClick(&dot, Qt::LeftButton, {}, QPoint(4, 4));
    // The mark outlasts the release, and press and release together send one action.
    EXPECT_TRUE(dot.isPressed());
    EXPECT_EQ(target.count, 1);
}
