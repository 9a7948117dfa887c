// The overlay's views: the dim with its holes, the keys it takes and keeps
// from the window below, the mouse it swallows, the connector's stroke.

#include "app/tutorial/KLCustomContentView.h"
#include "app/tutorial/KLTutorialArrowView.h"
#include "app/tutorial/KLTutorialView.h"

#include "testsupport/WidgetImage.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps the calls in order as words, so one list comparison shows both that the expected keys
// arrived and that no other key was passed on.
class RecordingDelegate : public KLTutorialViewDelegate
{
public:
    QStringList calls;
    void executeNextStep() override { calls.append(QStringLiteral("next")); }
    void executePreviousStep() override { calls.append(QStringLiteral("previous")); }
    void exitTutorial() override { calls.append(QStringLiteral("exit")); }
};

// The caller owns the returned window, and deleting it also deletes the view the test puts inside
// with a plain new. The solid red gives every uncovered pixel a known colour to compare with.
QWidget *redWindow()
{
    auto *window = new QWidget;
    window->resize(200, 100);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    window->setPalette(palette);
    return window;
}

QPainterPath rect(const QRectF &r)
{
    QPainterPath path;
    path.addRect(r);
    return path;
}

} // namespace

TEST(KLTutorialOverlay, TheDimLeavesItsHolesBrightAndDimsAHoleInsideAHoleAgain)
{
    std::unique_ptr<QWidget> window(redWindow());
    auto *dim = new KLCustomContentView(window.get());
    dim->setGeometry(window->rect());
    const QImage plain = widgetImage(*window);
    EXPECT_EQ(plain.pixelColor(100, 50), QColor(200, 0, 0)) << "no colour, no dim";

    // Black at alpha 191 of 255 lets about a quarter of the red through: 200 * 64 / 255 is about
    // 50, which is under the bound of 60 below.
    dim->setBgColor(QColor(0, 0, 0, 191));
    const QImage even = widgetImage(*window);
    EXPECT_LT(even.pixelColor(5, 5).red(), 60);
    EXPECT_EQ(even.pixelColor(5, 5), even.pixelColor(190, 90)) << "an even dim without holes";

    // The second rectangle lies wholly inside the first. The point (25, 25) is in one hole and
    // stays bright, (45, 45) is in two and is dimmed again, as with an odd-even fill, and (100,
    // 90) is in none.
    dim->setArrayOfBezierPaths({ rect({ 20, 20, 60, 60 }), rect({ 40, 40, 10, 10 }), rect({ 120, 20, 40, 40 }) });
    const QImage holes = widgetImage(*window);
    EXPECT_EQ(holes.pixelColor(25, 25), QColor(200, 0, 0));
    EXPECT_EQ(holes.pixelColor(140, 40), QColor(200, 0, 0));
    EXPECT_EQ(holes.pixelColor(45, 45), even.pixelColor(5, 5)) << "a hole inside a hole";
    EXPECT_EQ(holes.pixelColor(100, 90), even.pixelColor(5, 5));
}

TEST(KLTutorialOverlay, AHiddenConnectorDrawsNothing)
{
    std::unique_ptr<QWidget> window(redWindow());
    auto *arrow = new KLTutorialArrowView(window.get());
    arrow->setGeometry(0, 0, 100, 100);
    QPainterPath path(QPointF(0, 50));
    path.lineTo(100, 50);
    arrow->setArrowPath(path);
    // Renders the window anew at each call, so the same check serves before and after hiding. The
    // point is halfway along the horizontal path, and the red behind it cannot pass for the
    // stroke: its red of 200 is below 220 and its green is 0.
    const auto yellowAt = [&] {
        const QColor c = widgetImage(*window).pixelColor(50, 50);
        return c.red() > 220 && c.green() > 180 && c.blue() < 60;
    };
    EXPECT_TRUE(yellowAt());
    arrow->hide();
    EXPECT_FALSE(yellowAt());
}

TEST(KLTutorialOverlay, TheOverlayTakesTheArrowsAndEscapeAndKeepsEveryOtherKeyAndClickFromTheWindow)
{
    QWidget window;
    window.resize(300, 200);
    auto *button = new QPushButton(QStringLiteral("Below"), &window);
    button->setGeometry(20, 20, 120, 40);
    int shortcuts = 0;
    // One counter serves a shortcut with a modifier, a plain letter and Delete, so a count of zero
    // covers all three.
    for (const QKeySequence &keys : { QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::Key_A), QKeySequence(Qt::Key_Delete) }) {
        auto *action = new QAction(&window);
        action->setShortcut(keys);
        QObject::connect(action, &QAction::triggered, [&shortcuts] { ++shortcuts; });
        window.addAction(action);
    }
    auto *overlay = new KLTutorialView(&window);
    overlay->setGeometry(window.rect());
    RecordingDelegate delegate;
    overlay->setDelegate(&delegate);
    window.show();
    window.activateWindow();
    // Shortcuts of this kind match only in the active window. Without the wait, the zero count
    // below could come from an inactive window instead of from the overlay.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    overlay->setFocus();

    QTest::keyClick(overlay, Qt::Key_Right);
    QTest::keyClick(overlay, Qt::Key_Left);
    QTest::keyClick(overlay, Qt::Key_Escape);
    // Shift with Right must not count as a step, so the expected list holds a single "next".
    QTest::keyClick(overlay, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(overlay, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(overlay, Qt::Key_A);
    QTest::keyClick(overlay, Qt::Key_Delete);
    EXPECT_EQ(delegate.calls, (QStringList { QStringLiteral("next"), QStringLiteral("previous"), QStringLiteral("exit") }));
    EXPECT_EQ(shortcuts, 0) << "the window's shortcuts do not fire under the overlay";

    QSignalSpy clicked(button, &QPushButton::clicked);
    // The click goes to the native window, so Qt picks the topmost widget at that point. Sent to
    // the button itself, it would bypass the overlay. The button is a direct child, so its
    // geometry is already in window coordinates.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    EXPECT_EQ(clicked.count(), 0);
    overlay->hide();
    // The spy keeps counting from the first click, so a total of one also shows that the swallowed
    // click was not delivered late.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    EXPECT_EQ(clicked.count(), 1) << "the same click reaches the button without the overlay";
}
