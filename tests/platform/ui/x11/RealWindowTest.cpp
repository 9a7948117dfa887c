#include "platform/ui/View.h"

#include "platform/graphics/GraphicsContext.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XTestClient.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using platform::Event;
using platform::GraphicsContext;
using platform::View;

namespace {

constexpr quint32 kXkSpace = 0x20;
constexpr quint32 kXkCapsLock = 0xffe5;
constexpr quint32 kXkA = 0x61;

// Blue with a red rect at (20, 20, 60, 40) of its y-up coordinates; keeps the
// clicks and keys it gets.
class CanvasView : public View
{
public:
    bool acceptsFirstResponder() const override { return true; }
    void drawRect(const QRectF &) override
    {
        GraphicsContext *context = GraphicsContext::current();
        context->setFillColor(Qt::blue);
        context->fillRect(bounds());
        context->setFillColor(Qt::red);
        context->fillRect(QRectF(20, 20, 60, 40));
    }
    void mouseDown(const Event &event) override { clicks.append(event.locationInView(*this)); }
    void keyDown(const Event &event) override { keys.append(event); }

    QList<QPointF> clicks;
    QList<Event> keys;
};

} // namespace

TEST(RealWindow, AViewDrawsAndTakesARealClickAndKeys)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    CanvasView view;
    view.setWindowFlag(Qt::FramelessWindowHint);
    view.setGeometry(100, 100, 200, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    QTest::qWait(100);

    testsupport::XTestClient client;
    ASSERT_TRUE(client.isConnected());

    // What the X server shows: the red rect 20 points above the bottom edge.
    const QImage screen = client.grab(QRect(view.mapToGlobal(QPoint(0, 0)), view.size()));
    ASSERT_EQ(screen.size(), QSize(200, 150));
    // Left in the build tree for a look at it.
    screen.save(testsupport::buildPath(QStringLiteral("tests/platform/ui/x11/view-under-xvfb.png")));
    EXPECT_EQ(screen.pixelColor(50, 150 - 40), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(50, 150 - 10), QColor(Qt::blue));
    EXPECT_EQ(screen.pixelColor(150, 50), QColor(Qt::blue));

    // A click 30 points from the left and 25 from the bottom edge.
    client.click(view.mapToGlobal(QPoint(30, 150 - 25)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.clicks.isEmpty(); }, 5000));
    EXPECT_EQ(view.clicks.front(), QPointF(30, 25));

    client.type(kXkSpace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.keys.isEmpty(); }, 5000));
    EXPECT_EQ(view.keys.front().keyCode(), 49);
    EXPECT_EQ(view.keys.front().characters(), QStringLiteral(" "));
    EXPECT_EQ(view.keys.front().modifierFlags(), 0u);

    // With Caps Lock on, the key's flags say so.
    client.type(kXkCapsLock);
    client.type(kXkA);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.keys.size() == 2; }, 5000));
    EXPECT_EQ(view.keys.back().keyCode(), 0);
    EXPECT_EQ(view.keys.back().modifierFlags(), Event::kCapsLockKeyMask);
    client.type(kXkCapsLock);
}
