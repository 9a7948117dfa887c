/*
 * Checks that a button swaps to its hover image under the pointer and tells its delegate when
 * hovering begins and ends. Hovering counts only while the button's window is active, so most
 * tests use activeButton, which waits for activation. The last test leaves the button unshown to
 * prove the opposite.
 */
#include "shared/ui/KLSimpleHoverButton.h"

#include "ControlTesting.h"

#include <QTest>
#include <gtest/gtest.h>

using controltest::State;

namespace {

// One colour over the full 20 by 20 area, so a single pixel tells which image is drawn.
platform::Image solid(const QColor &color)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return platform::Image(image);
}

const QColor kGrey(90, 90, 90);
const QColor kBlue(30, 90, 220);

// Keeps the calls in order, so a doubled or misplaced one is visible.
struct HoverLog : KLSimpleHoverButtonDelegate
{
    void hoverDidBegin(KLSimpleHoverButton *) override { events.append(QStringLiteral("begin")); }
    void hoverDidEnd(KLSimpleHoverButton *) override { events.append(QStringLiteral("end")); }
    QStringList events;
};

// A button in a window of its own that is the active one.
std::unique_ptr<KLSimpleHoverButton> activeButton()
{
    auto button = std::make_unique<KLSimpleHoverButton>(QRectF(0, 0, 20, 20), solid(kGrey));
    button->setBordered(false);
    button->setHoverImage(solid(kBlue));
    button->setGeometry(200, 200, 20, 20);
    button->show();
    button->activateWindow();
    // Without this wait a pointer move could arrive too early and be ignored.
    EXPECT_TRUE(QTest::qWaitForWindowActive(button.get()));
    return button;
}

} // namespace

TEST(KLSimpleHoverButton, ShowsItsHoverImageWhileThePointerIsOverIt)
{
    controltest::expectPixels(activeButton, {
                                                { State::Normal, { 10, 10 }, kGrey },
                                                { State::Hovered, { 10, 10 }, kBlue },
                                                { State::Pressed, { 10, 10 }, kBlue },
                                                // Disabled buttons dim their image.
                                                { State::Disabled, { 10, 10 }, QColor(90, 90, 90, 128) },
                                            });
}

TEST(KLSimpleHoverButton, TellsTheFirstEntryOnceAndTheLeavingOnlyAfterAnEntry)
{
    auto button = activeButton();
    HoverLog log;
    button->setHoverDelegate(&log);

    // Leaving without having entered restores the picture but tells nothing.
    button->setImage(solid(Qt::red));
    button->mouseExited(platform::Event());
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_TRUE(controltest::near(controltest::pixelAt(controltest::render(*button, 1), { 10, 10 }), kGrey));

    controltest::moveTo(*button, { 10, 10 });
    // A second entry without a leaving between must not add another "begin".
    button->mouseEntered(platform::Event());
    // The point 30, 30 lies outside the 20 by 20 button, so this move is the leaving.
    controltest::moveTo(*button, { 30, 30 });
    EXPECT_EQ(log.events, (QStringList { QStringLiteral("begin"), QStringLiteral("end") }));
}

TEST(KLSimpleHoverButton, IgnoresThePointerWhileItsWindowIsNotActive)
{
    // Kept in a variable so that the button's image can be compared with it at the end.
    const platform::Image grey = solid(kGrey);
    KLSimpleHoverButton button(QRectF(0, 0, 20, 20), grey);
    button.setHoverImage(solid(kBlue));
    HoverLog log;
    button.setHoverDelegate(&log);
    controltest::moveTo(button, { 10, 10 });
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_TRUE(button.image() == grey);
}
