// The window of what changed: when the launch shows it, its one page filling
// the window, its end by the page's button or the window's close control, and
// several pages stepped through in the window's paged view.
#include "app/tutorial/KLWhatsNewController.h"
#include "app/tutorial/KLCustomWhatsNewLabel.h"

#include "shared/appservices/KLLaunchType.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLDrawCustomButton.h"
#include "shared/ui/KLPageContainerView.h"
#include "shared/ui/QFPageControl.h"
#include "shared/ui/QFPageViewController.h"
#include "shared/values/KLValue.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TestPaths.h"
#include "testsupport/WidgetImage.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The key under which the controller stores the visit. The tests clear it first and read it back
// after the window has closed.
const QString kDidVisitWhatsNew = QStringLiteral("DidVisitWhatsNew");

class WhatsNew : public ::testing::Test
{
protected:
    // Replaces any controller from an earlier case. The launch type is captured by value, because
    // the function that answers it outlives this call.
    void make(bool featureOn, quint64 launchType)
    {
        controller = std::make_unique<KLWhatsNewController>(
            featureOn, [launchType] { return launchType; }, clock);
    }
    // Runs the event loop until the controller has no window, since the window may still be there
    // when the click or close that ends it returns.
    bool windowGone() const
    {
        return testsupport::processEventsUntil([this] { return !controller->whatsNewWindow(); });
    }

    // Declared before the controller, so that it is destroyed after the controller that uses it.
    testsupport::ManualClock clock;
    std::unique_ptr<KLWhatsNewController> controller;
    int completions = 0;
};

// Feature pages of the test's own, answered to the paged view as the
// window answers for its pages, with page buttons as more than one page has.
class WhatsNewTestPages : public QFPageViewControllerDataSource
{
public:
    // Builds one page for each heading. The map's keys are the names the feature controller looks
    // its texts up by, so they must match exactly.
    explicit WhatsNewTestPages(const QStringList &headings)
    {
        for (const QString &heading : headings) {
            QVariantMap texts;
            texts.insert(QStringLiteral("PageHeading"), heading);
            texts.insert(QStringLiteral("DescriptionLabel1"), QString(heading + QStringLiteral(" explained")));
            texts.insert(QStringLiteral("ButtonTitle"), QStringLiteral("OK, Got It"));
            auto page = std::make_unique<KLWhatsNewFeatureController>(texts);
            QWidget *view = page->view();
            // A child widget does not paint its palette's window colour unless this is on.
            view->setAutoFillBackground(true);
            QPalette palette = view->palette();
            palette.setColor(QPalette::Window, QColor::fromRgbF(0.11328125, 0.11328125, 0.11328125));
            view->setPalette(palette);
            // The source owns the pages and gives out only plain pointers and references, so it
            // must outlive the paged view that shows them.
            mPages.push_back(std::move(page));
        }
    }

    // A negative index becomes a huge unsigned number in the cast, so at() throws for it just as
    // it does for an index past the end.
    KLWhatsNewFeatureController &page(qint64 index) { return *mPages.at(size_t(index)); }
    qint64 numberOfPages() override { return qint64(mPages.size()); }
    platform::View *activePage(qint64 index) override { return qobject_cast<platform::View *>(page(index).view()); }
    bool shouldShowPageButtons() override { return true; }
    double showPageButtonAtY() override { return 44.0; }
    double pageButtonsSpacing() override { return 18.0; }
    bool shouldShowPageNavigationControls() override { return false; }
    // With this off and no navigation controls, a page changes in the test only through the arrow
    // keys, and none turns by itself while the test waits.
    bool autoNavigationSupport() override { return false; }
    double autoNavigationDuration() override { return 8.0; }

private:
    std::vector<std::unique_ptr<KLWhatsNewFeatureController>> mPages;
};

} // namespace

TEST_F(WhatsNew, TheLaunchShowsTheWindowOnlyAfterAnUpdateAndOnlyWithTheSwitchOn)
{
    // The first row has the right launch with the switch off, the others the switch on with the
    // wrong launch, so each condition is shown to hold the window back alone.
    const struct
    {
        bool featureOn;
        quint64 launchType;
    } quiet[] = {
        { false, KLLaunchType::Update },
        { true, KLLaunchType::SameVersion },
        { true, KLLaunchType::FreshInstallation },
    };
    for (const auto &testCase : quiet) {
        SCOPED_TRACE(testing::Message() << testCase.featureOn << " " << testCase.launchType);
        make(testCase.featureOn, testCase.launchType);
        completions = 0;
        controller->didTriggerAppLaunchWithInfo({}, [this] { ++completions; });
        EXPECT_EQ(completions, 1) << "completed at once";
        // Ten times the delay after which the window would open, so a late showing would be
        // caught.
        clock.advance(1s);
        EXPECT_FALSE(controller->whatsNewWindow());
    }

    make(true, KLLaunchType::Update);
    completions = 0;
    controller->didTriggerAppLaunchWithInfo({}, [this] { ++completions; });
    // Interaction is already off between the trigger and the window's opening, not just while the
    // window is up.
    EXPECT_TRUE(controller->isAppInteractionDisabled());
    // The two advances pin the delay to 100 ms: nothing at 99, the window at 100.
    clock.advance(99ms);
    EXPECT_FALSE(controller->whatsNewWindow());
    clock.advance(1ms);
    ASSERT_TRUE(controller->whatsNewWindow());
    EXPECT_TRUE(controller->whatsNewWindow()->isVisible());
    EXPECT_TRUE(controller->whatsNewWindow()->isModal());
    EXPECT_EQ(completions, 0) << "the launch waits for the window";
    // The controller gets its switch as a constructor argument, so the window shows in this test
    // although this value is false.
    EXPECT_FALSE(KLValue::needsWhatsNew()) << "the build's switch is off";
}

TEST_F(WhatsNew, ThePageFillsTheWindowAndItsButtonEndsTheShowingOnce)
{
    // Cleared so that a mark from an earlier test cannot affect the check at the end.
    KLUserDefaults::removeObjectForKey(kDidVisitWhatsNew);
    make(true, KLLaunchType::Update);
    controller->didTriggerAppLaunchWithInfo({}, [this] { ++completions; });
    clock.advance(100ms);
    QWidget *window = controller->whatsNewWindow();
    ASSERT_TRUE(window);
    // Sizes and pixels are read below, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QFPageViewController *pages = controller->pageViewController();
    ASSERT_TRUE(pages);
    EXPECT_EQ(controller->numberOfPages(), 1);
    // With a single page there is nowhere to go, so neither the dots nor the side controls are
    // made.
    EXPECT_TRUE(pages->pageButtons().isEmpty());
    EXPECT_FALSE(pages->leftNavigationControl());
    EXPECT_FALSE(pages->rightNavigationControl());
    EXPECT_EQ(window->size(), QSize(628, 450));
    KLWhatsNewFeatureController *page = controller->featureController();
    ASSERT_TRUE(page);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return page->view()->isVisible(); }));
    // Maps the page's corner into window coordinates, so the comparison holds however many
    // containers lie between the two.
    EXPECT_EQ(QRect(page->view()->mapTo(window, QPoint(0, 0)), page->view()->size()), window->rect());
    EXPECT_FALSE(page->pageHeading()->stringValue().isEmpty()) << "the page's texts come from the bundle";
    EXPECT_FALSE(page->descriptionLabel(3)->stringValue().isEmpty());
    const QImage shot = widgetImage(*window);
    // Kept for looking at. The result of saving is not checked, so a failed write does not fail
    // the test.
    shot.save(testsupport::buildPath(QStringLiteral("tests/app/tutorial/whats-new.png")));
    // The page's dark grey, not the window's own background.
    EXPECT_EQ(QColor(shot.pixel(8, 8)).name(), QColor::fromRgbF(0.11328125, 0.11328125, 0.11328125).name());

    // The completion is called within the click itself, while the window's going is waited for
    // separately.
    QTest::mouseClick(page->okGotItButton(), Qt::LeftButton);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(controller->isAppInteractionDisabled());
    EXPECT_TRUE(windowGone());
    EXPECT_FALSE(KLUserDefaults::boolForKey(kDidVisitWhatsNew)) << "only a very first launch marks the visit";
    // Counted again after events have run, since the window's own closing must not report the end
    // a second time.
    EXPECT_EQ(completions, 1);
}

TEST_F(WhatsNew, FromTheHelpMenuOnAFirstLaunchClosingTheWindowMarksTheVisit)
{
    // The window opens from the menu whatever the launch type, which decides only whether the
    // visit is marked. The first round leaves the mark set, so without clearing it the second
    // would read a stale true.
    for (const quint64 launchType : { KLLaunchType::FreshInstallation, KLLaunchType::SameVersion }) {
        SCOPED_TRACE(launchType);
        KLUserDefaults::removeObjectForKey(kDidVisitWhatsNew);
        make(true, launchType);
        completions = 0;
        // No clock is advanced after this call: the 100 ms delay belongs to the launch and not to
        // the menu.
        controller->showWhatsNewWithCompletionCallback([this] { ++completions; });
        ASSERT_TRUE(controller->whatsNewWindow());
        EXPECT_TRUE(controller->whatsNewWindow()->isVisible()) << "at once";
        // Ends the showing without the page's button, and the completion must still come exactly
        // once.
        controller->whatsNewWindow()->close(); // the window's close control
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(windowGone());
        // One comparison covers both rounds: true after a fresh installation, false for the same
        // version.
        EXPECT_EQ(KLUserDefaults::boolForKey(kDidVisitWhatsNew), launchType == KLLaunchType::FreshInstallation);
    }
}

TEST(KLCustomWhatsNewLabel, DrawsItsRoundedBackgroundBehindItsText)
{
    KLCustomWhatsNewLabel label;
    label.resize(110, 26);
    label.setBackGroundColor(QColor(0xC0, 0xC0, 0xC0));
    label.setCorNerRadius(4);
    label.setTextColor(Qt::black);
    label.setAlignment(platform::TextAlignment::Center);
    // A single short glyph, centred, stays near x 55 and leaves the points sampled at x 6 and x
    // 100 to the plain background.
    label.setStringValue(QStringLiteral("→"));
    const QImage image = widgetImage(label);
    // The corner pixel lies outside the arc of radius 4, so nothing is painted there and its alpha
    // stays 0.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner is cut off";
    EXPECT_EQ(QColor(image.pixel(6, 13)).name(), QStringLiteral("#c0c0c0"));
    EXPECT_EQ(QColor(image.pixel(100, 20)).name(), QStringLiteral("#c0c0c0"));
    // The text is drawn over the background.
    bool dark = false;
    // Searches the area around the centre instead of one pixel, because the glyph's exact place
    // depends on the font. The background's grey is 192, far above the limit of 80, so only the
    // text can be dark enough. Both loops stop at the first hit.
    for (int x = 40; x < 70 && !dark; ++x)
        for (int y = 4; y < 22 && !dark; ++y)
            dark = qGray(image.pixel(x, y)) < 80;
    EXPECT_TRUE(dark) << "no text on the label";
}

// The window has one page; several pages (a list of the test's own) step
// forward and back with the arrow keys, one at a time, sliding, and stop at
// both ends; the page button of the page on show is the filled one.
TEST(WhatsNewPages, SeveralPagesStepForwardAndBackWithTheArrowKeysAndStopAtTheEnds)
{
    const QStringList headings { QStringLiteral("Tours"), QStringLiteral("Login"), QStringLiteral("Arrow keys") };
    // Declared before the paged view, so that the source is still there when the view is
    // destroyed.
    WhatsNewTestPages source(headings);
    const QSize size = KLWhatsNewFeatureController::kPageSize;
    QFPageViewController pages(size.width(), size.height());
    // Makes each step slide, which is why the checks below first wait for the animation to end.
    pages.setAnimatePages(true);
    // With cyclic paging, Left on the first page would wrap round to the last instead of stopping.
    pages.setIsCyclicPagination(false);
    pages.setDataSource(&source);
    const QColor active = QColor::fromRgbF(0.1607843137254902, 0.7411764705882353, 0.9686274509803922);
    pages.setActiveColor(active);
    QWidget window;
    window.setFixedSize(size);
    auto *fill = new QVBoxLayout(&window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(pages.pageView());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    pages.startNavigation();
    // The dot checks index this list up to the number of pages, so a shorter one must stop the
    // test here.
    ASSERT_EQ(pages.pageButtons().size(), headings.size());

    // Checks everything that must agree once a page is on show: the index, the one visible view,
    // its heading, its size and its dot. A failed ASSERT inside leaves only this lambda, and the
    // test goes on with the next step.
    const auto expectShown = [&](qint64 index, const QString &shotName) {
        SCOPED_TRACE(shotName.toStdString());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !pages.isAnimationRunning(); }));
        EXPECT_EQ(pages.activePageIndex(), index);
        // Looks at the other pages too: exactly one may be both inside the paged view and visible,
        // so a page left over from the slide is caught.
        for (qint64 other = 0; other < source.numberOfPages(); ++other) {
            const QWidget *view = source.page(other).view();
            EXPECT_EQ(view->parentWidget() == pages.pageView() && view->isVisible(), other == index) << other;
        }
        EXPECT_EQ(source.page(index).pageHeading()->stringValue(), headings.at(index));
        const QImage shot = widgetImage(window);
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/tutorial/%1.png").arg(shotName)));
        // The page fills the window, and its button in the row is the filled dot.
        EXPECT_EQ(source.page(index).view()->geometry(), window.rect());
        for (qint64 dot = 0; dot < source.numberOfPages(); ++dot) {
            const QFPageControl *button = pages.pageButtons().at(dot);
            // The dot's centre is mapped into window coordinates because the picture is of the
            // whole window.
            const QPoint centre = button->mapTo(&window, button->rect().center());
            EXPECT_EQ(QColor(shot.pixel(centre)) == active, dot == index) << "dot " << dot;
        }
    };

    // Checks the starting page before any key is pressed.
    expectShown(0, QStringLiteral("whats-new-page-1"));
    // The index runs 0, 0, 1, 2, 2, 1, 0 from the start. Each end gets one key press too many, and
    // the press after the last page's shows that the extra one was not stored up: a single Left
    // leads from 2 to 1.
    const struct
    {
        Qt::Key key;
        qint64 page;
        const char *shot;
    } steps[] = {
        { Qt::Key_Left, 0, "whats-new-page-1-left" }, // nothing before the first
        { Qt::Key_Right, 1, "whats-new-page-2" },
        { Qt::Key_Right, 2, "whats-new-page-3" },
        { Qt::Key_Right, 2, "whats-new-page-3-right" }, // nothing after the last
        { Qt::Key_Left, 1, "whats-new-page-2-back" },
        { Qt::Key_Left, 0, "whats-new-page-1-back" },
    };
    for (const auto &step : steps) {
        // Sent straight to the paged view, so the test does not depend on which widget has the
        // focus.
        QTest::keyClick(pages.pageView(), step.key);
        // Waits out the slide before the next key, so every press starts from a page at rest. Each
        // step has its own picture name, so none overwrites another.
        expectShown(step.page, QString::fromLatin1(step.shot));
    }
}
