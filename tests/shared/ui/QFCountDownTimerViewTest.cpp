/*
 * Runs the count-down view on a clock moved by hand and checks which number is lit after each
 * second and when the completion is called. Maximum, colours and pictures are set before
 * setupTimerView(), after which the tests look the elements up by counter. The completion arrives
 * through the event loop, so a test advances the clock first and processes events afterwards.
 */
#include "shared/ui/QFCountDownTimerView.h"

#include "TestClock.h"
#include "platform/ui/ImageView.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QColor textColor(QWidget *element)
{
    // The cast is unchecked, so this is just for elements without a picture, which are labels.
    return static_cast<QLabel *>(element)->palette().color(QPalette::WindowText);
}

} // namespace

TEST(QFCountDownTimerView, ElementsStartCentredAsARow)
{
    // The widths add up to 180 and three gaps of 50 make it 330, so the row starts at (500 - 330)
    // / 2 = 85. The next element follows 40 + 50 = 90 further on.
    EXPECT_EQ(QFCountDownTimerView::elementXPositions({ 40, 40, 40, 60 }, 500), (QList<double> { 85, 175, 265, 355 }));
    EXPECT_EQ(QFCountDownTimerView::elementXPositions({ 30 }, 100), QList<double> { 35 });
}

TEST(QFCountDownTimerView, LightsOneElementASecondThenCompletes)
{
    TestClock clock;
    QFCountDownTimerView view(clock);
    view.resize(500, 100);
    view.setMaxValue(3);
    view.setNormalColor(Qt::gray);
    view.setHighlightColor(Qt::yellow);
    view.setupTimerView();
    int completions = 0;
    view.startCountDownAnimationWithCompletionBlock([&] { ++completions; });

    // Which counter is lit after each second: 3, 2, 1, 0, then none.
    const int lit[] = { 3, 2, 1, 0, -1 };
    for (int expected : lit) {
        clock.advance(1s);
        // Looks at all four counters each second, so a number that stays lit too long is caught as
        // well.
        for (quint64 counter = 0; counter <= 3; ++counter)
            EXPECT_EQ(textColor(view.elementForCounter(counter)),
                      QColor(int(counter) == expected ? Qt::yellow : Qt::gray))
                << "lit " << expected << " counter " << counter;
    }
    EXPECT_EQ(completions, 0); // the completion comes through the main queue
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 1);
    // More time and another round of events must not bring a second completion.
    clock.advance(5s);
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(view.isCounting());
}

TEST(QFCountDownTimerView, ACountFromZeroShowsOneNumber)
{
    TestClock clock;
    QFCountDownTimerView view(clock);
    view.resize(200, 100);
    view.setHighlightColor(Qt::yellow);
    view.setupTimerView();
    QWidget *zero = view.elementForCounter(0);
    ASSERT_NE(qobject_cast<QLabel *>(zero), nullptr);
    EXPECT_EQ(static_cast<QLabel *>(zero)->text(), QStringLiteral("0"));
    int completions = 0;
    view.startCountDownAnimationWithCompletionBlock([&] { ++completions; });
    // One second lights the 0 and the next puts it out, which ends the count.
    clock.advance(1s);
    EXPECT_EQ(textColor(zero), QColor(Qt::yellow));
    clock.advance(1s);
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 1);
}

TEST(QFCountDownTimerView, ElementsWithPicturesAreLitByTheirLitPicture)
{
    TestClock clock;
    QFCountDownTimerView view(clock);
    view.resize(400, 100);
    view.setMaxValue(2);
    view.setImage(QStringLiteral("StackMore"), 0);
    view.setHighlightedImage(QStringLiteral("OnState"), 0);
    view.setupTimerView();
    auto *picture = qobject_cast<platform::ImageView *>(view.elementForCounter(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(qobject_cast<QLabel *>(view.elementForCounter(2)), nullptr);
    view.startCountDownAnimationWithCompletionBlock({});
    // From 2 the numbers light at 1, 2 and 3 seconds, so the picture of 0 changes at the third and
    // changes back at the fourth.
    clock.advance(3s);
    EXPECT_EQ(picture->image().name(), QStringLiteral("OnState"));
    clock.advance(1s);
    EXPECT_EQ(picture->image().name(), QStringLiteral("StackMore"));
}
