// The window of what changed: when the launch shows it, its one page filling
// the window, and its end by the page's button or the window's close control.
#include "app/tutorial/KLWhatsNewController.h"
#include "app/tutorial/KLCustomWhatsNewLabel.h"

#include "shared/appservices/KLLaunchType.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLDrawCustomButton.h"
#include "shared/ui/KLPageContainerView.h"
#include "shared/ui/QFPageViewController.h"
#include "shared/values/KLValue.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TestPaths.h"
#include "testsupport/WidgetImage.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QString kDidVisitWhatsNew = QStringLiteral("DidVisitWhatsNew");

class WhatsNew : public ::testing::Test
{
protected:
    void make(bool featureOn, quint64 launchType)
    {
        controller = std::make_unique<KLWhatsNewController>(
            featureOn, [launchType] { return launchType; }, clock);
    }
    bool windowGone() const
    {
        return testsupport::processEventsUntil([this] { return !controller->whatsNewWindow(); });
    }

    testsupport::ManualClock clock;
    std::unique_ptr<KLWhatsNewController> controller;
    int completions = 0;
};

} // namespace

TEST_F(WhatsNew, TheLaunchShowsTheWindowOnlyAfterAnUpdateAndOnlyWithTheSwitchOn)
{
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
        clock.advance(1s);
        EXPECT_FALSE(controller->whatsNewWindow());
    }

    make(true, KLLaunchType::Update);
    completions = 0;
    controller->didTriggerAppLaunchWithInfo({}, [this] { ++completions; });
    EXPECT_TRUE(controller->isAppInteractionDisabled());
    clock.advance(99ms);
    EXPECT_FALSE(controller->whatsNewWindow());
    clock.advance(1ms);
    ASSERT_TRUE(controller->whatsNewWindow());
    EXPECT_TRUE(controller->whatsNewWindow()->isVisible());
    EXPECT_TRUE(controller->whatsNewWindow()->isModal());
    EXPECT_EQ(completions, 0) << "the launch waits for the window";
    EXPECT_FALSE(KLValue::needsWhatsNew()) << "the build's switch is off";
}

TEST_F(WhatsNew, ThePageFillsTheWindowAndItsButtonEndsTheShowingOnce)
{
    KLUserDefaults::removeObjectForKey(kDidVisitWhatsNew);
    make(true, KLLaunchType::Update);
    controller->didTriggerAppLaunchWithInfo({}, [this] { ++completions; });
    clock.advance(100ms);
    QWidget *window = controller->whatsNewWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    QFPageViewController *pages = controller->pageViewController();
    ASSERT_TRUE(pages);
    EXPECT_EQ(controller->numberOfPages(), 1);
    EXPECT_TRUE(pages->pageButtons().isEmpty());
    EXPECT_FALSE(pages->leftNavigationControl());
    EXPECT_FALSE(pages->rightNavigationControl());
    EXPECT_EQ(window->size(), QSize(628, 450));
    KLWhatsNewFeatureController *page = controller->featureController();
    ASSERT_TRUE(page);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return page->view()->isVisible(); }));
    EXPECT_EQ(QRect(page->view()->mapTo(window, QPoint(0, 0)), page->view()->size()), window->rect());
    EXPECT_FALSE(page->pageHeading()->stringValue().isEmpty()) << "the page's texts come from the bundle";
    EXPECT_FALSE(page->descriptionLabel(3)->stringValue().isEmpty());
    const QImage shot = widgetImage(*window);
    shot.save(testsupport::buildPath(QStringLiteral("tests/app/tutorial/whats-new.png")));
    // The page's dark grey, not the window's own background.
    EXPECT_EQ(QColor(shot.pixel(8, 8)).name(), QColor::fromRgbF(0.11328125, 0.11328125, 0.11328125).name());

    QTest::mouseClick(page->okGotItButton(), Qt::LeftButton);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(controller->isAppInteractionDisabled());
    EXPECT_TRUE(windowGone());
    EXPECT_FALSE(KLUserDefaults::boolForKey(kDidVisitWhatsNew)) << "only a very first launch marks the visit";
    EXPECT_EQ(completions, 1);
}

TEST_F(WhatsNew, FromTheHelpMenuOnAFirstLaunchClosingTheWindowMarksTheVisit)
{
    for (const quint64 launchType : { KLLaunchType::FreshInstallation, KLLaunchType::SameVersion }) {
        SCOPED_TRACE(launchType);
        KLUserDefaults::removeObjectForKey(kDidVisitWhatsNew);
        make(true, launchType);
        completions = 0;
        controller->showWhatsNewWithCompletionCallback([this] { ++completions; });
        ASSERT_TRUE(controller->whatsNewWindow());
        EXPECT_TRUE(controller->whatsNewWindow()->isVisible()) << "at once";
        controller->whatsNewWindow()->close(); // the window's close control
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(windowGone());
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
    label.setStringValue(QStringLiteral("→"));
    const QImage image = widgetImage(label);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "the corner is cut off";
    EXPECT_EQ(QColor(image.pixel(6, 13)).name(), QStringLiteral("#c0c0c0"));
    EXPECT_EQ(QColor(image.pixel(100, 20)).name(), QStringLiteral("#c0c0c0"));
    // The text is drawn over the background.
    bool dark = false;
    for (int x = 40; x < 70 && !dark; ++x)
        for (int y = 4; y < 22 && !dark; ++y)
            dark = qGray(image.pixel(x, y)) < 80;
    EXPECT_TRUE(dark) << "no text on the label";
}
