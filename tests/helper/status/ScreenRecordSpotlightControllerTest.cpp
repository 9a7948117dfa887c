/*
 * Checks the hint that tells the user a screen capture or recording was refused, and the point it
 * hangs from. One call places the window, fills its labels and starts the fade and the closing
 * timer, and it works once for each controller. The menu controller's hintPoint computes a point
 * from the item's and the screen's rectangles.
 */
#include "helper/status/ScreenRecordSpotlightController.h"
#include "helper/status/KLStatusMenuController.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ScreenRecordSpotlightController, AControllerShowsItsHintOnceCentredUnderThePointWithWhatWasRefused)
{
    ScreenRecordSpotlightController hint;
    hint.showScreenRecordCancelAtPoint(QPoint(900, 30), QStringLiteral("Recording"));
    QWidget *window = hint.window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->width(), ScreenRecordSpotlightController::kWidth);
    EXPECT_EQ(window->x() + window->width() / 2, 900);
    EXPECT_EQ(window->y(), 30);
    EXPECT_TRUE(hint.hint().isAutoDisposeTimerActive());
    EXPECT_LT(window->windowOpacity(), 1.0) << "it fades in";

    const QString first = hint.textLabel1()->text();
    // Accepts the words right after a tag or anywhere in the text, so the markup in front of them
    // may change.
    EXPECT_TRUE(first.contains(QStringLiteral(">Recording is <")) || first.contains(QStringLiteral("Recording is ")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("color: rgb(213, 0, 74); font-weight: bold;\">not permitted.</span>")))
        << first.toStdString();
    EXPECT_TRUE(hint.textLabel2()->text().contains(QStringLiteral("font-weight: bold;\">allow</span>")));

    // Asked again, the same controller shows nothing new.
    hint.showScreenRecordCancelAtPoint(QPoint(100, 500), QStringLiteral("Screen capture"));
    EXPECT_EQ(window->x() + window->width() / 2, 900);
    EXPECT_EQ(hint.textLabel1()->text(), first);
}

TEST(ScreenRecordSpotlightController, TheHintHangsUnderTheStatusItemElseNearTheTopRightCorner)
{
    const QRect screen(0, 0, 1920, 1080);
    // A 24 pixel item at 1800 ends at 1823, so its integer centre is 1811; its height gives y 24.
    EXPECT_EQ(KLStatusMenuController::hintPoint(QRect(1800, 0, 24, 24), screen), QPoint(1811, 24));
    EXPECT_EQ(KLStatusMenuController::hintPoint(QRect(), screen), QPoint(1920 - ScreenRecordSpotlightController::kWidth / 2, 0));
    // The second screen starts at x 1920, so its right side is 1920 + 1280 = 3200: the screen's
    // offset has to be counted.
    EXPECT_EQ(KLStatusMenuController::hintPoint(QRect(), QRect(1920, 0, 1280, 1024)),
              QPoint(3200 - ScreenRecordSpotlightController::kWidth / 2, 0));
}
