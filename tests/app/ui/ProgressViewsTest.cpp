/*
 * Checks the progress bar, the spinners and the picture animations by their pixels and by their
 * state over time. The animated views that are timed here get a test clock, so a step happens when
 * the test advances it and no test waits in real time. Drawing is tested apart from timing, by
 * rendering a view and reading points whose colour follows from its geometry. A recording delegate
 * notes the marks that the picture animation passes.
 */
#include "ControlTesting.h"
#include "TestClock.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLImageViewAnimation.h"
#include "app/ui/KLImageViewAnimationDelegate.h"
#include "app/ui/KLInDeterminateCircularProgress.h"
#include "app/ui/KLProgressIndicator.h"
#include "app/ui/QFAnimationImageView.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include <gtest/gtest.h>

using namespace controltest;

namespace {

// Keeps the animation's counter along with the progress, as it stands at the moment of the call,
// so the order of marks and pictures can be compared afterwards.
class Marks : public KLImageViewAnimationDelegate
{
public:
    void animationDidReachProgressMark(KLImageViewAnimation &animation, double progress) override
    {
        reached.append({ progress, animation.counter() });
    }
    QList<std::pair<double, quint64>> reached;
};

} // namespace

TEST(KLCustomProgressIndicator, FillsTheDonePartInTheDefaultColourAndTheRestBlack)
{
    struct Case
    {
        double value;
        QColor left;
        QColor right;
    };
    // The values run to 100 without a maximum being set. At 50 the 200-point bar is filled up to x
    // 100, so the point at 20 is coloured and the one at 180 is black.
    const Case cases[] = {
        { 0, Qt::black, Qt::black },
        { 100, KLValue::defaultColor(), KLValue::defaultColor() },
        { 50, KLValue::defaultColor(), Qt::black },
    };
    for (const Case &c : cases) {
        KLCustomProgressIndicator bar;
        bar.resize(200, 10);
        bar.setDoubleValue(c.value);
        for (qreal scale : { 1.0, 2.0 }) {
            const QImage image = render(bar, scale);
            EXPECT_TRUE(near(pixelAt(image, QPointF(20, 5)), c.left, 2)) << c.value << scale;
            EXPECT_TRUE(near(pixelAt(image, QPointF(180, 5)), c.right, 2)) << c.value << scale;
            // The outermost corner stays clear because the bar has rounded ends.
            EXPECT_EQ(pixelAt(image, QPointF(0.3, 0.3)).alpha(), 0) << c.value << scale;
        }
    }
}

TEST(KLProgressIndicator, TurnsItsCrescentAQuarterEveryEighthOfASecond)
{
    TestClock clock;
    KLProgressIndicator spinner(clock);
    spinner.resize(20, 20);
    spinner.startAnimation();
    QList<qint64> steps;
    for (int i = 0; i < 5; ++i) {
        // Read before the clock moves, so the first entry is the state right after the start. Step
        // 4 is followed by 1.
        steps.append(spinner.progressStyleIndeterminateCircularCounter());
        clock.advance(125ms);
    }
    EXPECT_EQ(steps, (QList<qint64> { 1, 2, 3, 4, 1 }));
    spinner.stopAnimation();
    clock.advance(1s);
    // The loop's fifth advance had already moved the counter from 1 to 2.
    EXPECT_EQ(spinner.progressStyleIndeterminateCircularCounter(), 2);
    EXPECT_FALSE(spinner.isAnimating());
}

TEST(KLProgressIndicator, TheHoleMovesRoundTheEdge)
{
    const QRectF bounds(0, 0, 20, 20);
    // The 16-point hole would sit at 2, 2 if centred. Each step shifts it one point: left, down,
    // right, then up, with y growing downwards.
    EXPECT_EQ(KLProgressIndicator::holeRect(bounds, 1), QRectF(1, 2, 16, 16));
    EXPECT_EQ(KLProgressIndicator::holeRect(bounds, 2), QRectF(2, 3, 16, 16));
    EXPECT_EQ(KLProgressIndicator::holeRect(bounds, 3), QRectF(3, 2, 16, 16));
    EXPECT_EQ(KLProgressIndicator::holeRect(bounds, 4), QRectF(2, 1, 16, 16));

    // Step 1: the hole at the left, so the crescent's thick side is right.
    KLProgressIndicator spinner;
    spinner.resize(20, 20);
    const QImage image = render(spinner, 2);
    // In step 1 the hole ends at x 17, so 18.5 is on the crescent and 6 is inside the hole.
    EXPECT_TRUE(near(pixelAt(image, QPointF(18.5, 10)), KLValue::brandingColor(), 40));
    EXPECT_EQ(pixelAt(image, QPointF(6, 10)).alpha(), 0);
}

TEST(KLProgressIndicator, OnlyTheCircularStyleDrawsOrAnimates)
{
    TestClock clock;
    KLProgressIndicator spinner(clock);
    spinner.resize(20, 20);
    spinner.setProgressStyle(1);
    spinner.startAnimation();
    EXPECT_FALSE(spinner.isAnimating());
    // No repeating timer may be left on the clock for a style that does not animate.
    EXPECT_EQ(clock.repeatCount(), 0);
    const QImage image = render(spinner, 1);
    EXPECT_EQ(pixelAt(image, QPointF(18.5, 10)).alpha(), 0);
}

TEST(QFAnimationImageView, PlaysItsPicturesThirtyTimesASecond)
{
    TestClock clock;
    QFAnimationImageView view(clock);
    view.setImageNames({ QStringLiteral("LeftArrow"), QStringLiteral("RightArrow"), QStringLiteral("OnState") });
    view.startAnimating();
    QStringList shown;
    // Five readings of three pictures show that the list starts again after its end.
    for (int i = 0; i < 5; ++i) {
        shown.append(view.image().name());
        clock.advance(33ms);
    }
    EXPECT_EQ(shown, (QStringList { "LeftArrow", "RightArrow", "OnState", "LeftArrow", "RightArrow" }));
    // An index past the end leaves the last picture showing. Wrapping round would give 7 % 3 = 1,
    // RightArrow.
    view.setImageAtIndex(7);
    EXPECT_EQ(view.image().name(), QStringLiteral("OnState"));
    view.stopAnimating();
    EXPECT_FALSE(view.isAnimating());
}

TEST(QFAnimationImageView, NumbersItsFramesFromOneWithTheDigitsAsked)
{
    const QStringList loading = QFAnimationImageView::loadingImageNames();
    ASSERT_EQ(loading.size(), 18);
    EXPECT_EQ(loading.first(), QStringLiteral("Loading0001"));
    // These names are padded to four digits, while the Migration names below are not padded.
    EXPECT_EQ(loading.at(9), QStringLiteral("Loading0010"));
    EXPECT_EQ(loading.last(), QStringLiteral("Loading0018"));
    // value() gives an empty string for an index out of range, so a list that is too short fails
    // the check instead of stopping the program.
    EXPECT_EQ(QFAnimationImageView::numberedImageNames(QStringLiteral("Migration"), 55).value(54), QStringLiteral("Migration55"));
    EXPECT_EQ(QFAnimationImageView::numberedImageNames(QStringLiteral("Migration"), 55).first(), QStringLiteral("Migration1"));
}

TEST(KLInDeterminateCircularProgress, SpinsItsPictureClockwiseOnlyWithOne)
{
    TestClock clock;
    KLInDeterminateCircularProgress progress(clock);
    // Without a picture there is nothing to turn, and the start is ignored.
    progress.startAnimation();
    EXPECT_FALSE(progress.isAnimating());

    auto *picture = new platform::ImageView(&progress);
    progress.setProgressImageView(picture);
    progress.startAnimation();
    EXPECT_TRUE(progress.isAnimating());
    clock.advance(400ms);
    // Clockwise is negative here. Half a turn in 400 ms makes a full turn 800 ms, and the 9
    // degrees of tolerance are worth 20 ms at that speed.
    EXPECT_NEAR(picture->frameCenterRotation(), -180, 9);
    progress.stopAnimation();
    EXPECT_FALSE(progress.isAnimating());
    // Stopping puts the picture upright again.
    EXPECT_EQ(picture->frameCenterRotation(), 0);
}

TEST(KLImageViewAnimation, ShowsTheNextPictureAtEachMark)
{
    TestClock clock;
    platform::ImageView view;
    KLImageViewAnimation animation(&view, 1.0, clock);
    Marks marks;
    animation.setAnimationDelegate(&marks);
    // The marks are given out of order on purpose. They are passed in rising order, and the
    // pictures are used in the order listed, so LeftArrow belongs to 0.25 and not to 0.5.
    animation.setAnimationProgressMarks({ 0.5, 0.25 }, { KLInterfaceImages::imageNamed(QStringLiteral("LeftArrow")), KLInterfaceImages::imageNamed(QStringLiteral("RightArrow")) });
    animation.startAnimation();
    // 300 ms of the one second is past the mark at 0.25, and 600 ms is past 0.5.
    clock.advance(300ms);
    EXPECT_EQ(view.image().name(), QStringLiteral("LeftArrow"));
    clock.advance(300ms);
    EXPECT_EQ(view.image().name(), QStringLiteral("RightArrow"));
    clock.advance(1s);
    EXPECT_FALSE(animation.isAnimating());
    // The delegate hears the mark itself, 0.25, and not the progress at the time of the tick.
    EXPECT_EQ(marks.reached, (QList<std::pair<double, quint64>> { { 0.25, 0 }, { 0.5, 1 } }));
}
