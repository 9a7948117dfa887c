/*
 * Runs a view in a real X11 window and checks it from outside, through a second connection to the
 * same X server. That client reads the screen to see what was drawn, then injects clicks and keys
 * with XTest, which reach the view by way of the server and Qt's event loop. Everything between
 * the two connections is asynchronous, so each step waits for its effect before the next depends
 * on it. The window must be exposed and active before any input is sent.
 */
#include "platform/ui/View.h"

#include "platform/graphics/GraphicsContext.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

using platform::Event;
using platform::GraphicsContext;
using platform::View;

namespace {

// Blue with a red rect at (20, 20, 60, 40) of its y-up coordinates; keeps the
// clicks and keys it gets.
class CanvasView : public View
{
public:
    // Without this the view would not accept being first responder, which it needs to be to
    // receive the keys.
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

// Another client of the X server that moves the pointer, clicks and types
// through XTest, and reads the screen back.
class XTestClient
{
public:
    // A null display name makes xcb use the DISPLAY variable, so this client reaches the server
    // that the environment names.
    XTestClient() : mConnection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
    {
        mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection.get())).data->root;
        mSymbols = xcb_key_symbols_alloc(mConnection.get());
    }
    // The body runs before the members are destroyed, so the symbols are freed while their
    // connection is still open.
    ~XTestClient() { xcb_key_symbols_free(mSymbols); }

    bool isConnected() const { return !xcb_connection_has_error(mConnection.get()); }

    void click(const QPoint &global)
    {
        // The pointer has to move first, as a press happens wherever the pointer is. Detail 0
        // makes the position absolute; button 1 is the left one.
        fake(XCB_MOTION_NOTIFY, 0, global);
        fake(XCB_BUTTON_PRESS, 1, global);
        fake(XCB_BUTTON_RELEASE, 1, global);
        // xcb only queues requests; without the flush they could stay in the buffer while the test
        // waits for their effect.
        xcb_flush(mConnection.get());
    }

    void type(quint32 keysym)
    {
        // xcb allocates this list, and the caller frees it. It is null when no key gives the
        // keysym; then nothing is typed, and free() accepts the null.
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(mSymbols, keysym);
        if (codes) {
            fake(XCB_KEY_PRESS, codes[0], {});
            fake(XCB_KEY_RELEASE, codes[0], {});
        }
        free(codes);
        xcb_flush(mConnection.get());
    }

    // The screen's pixels in a rect of root coordinates.
    QImage grab(const QRect &rect)
    {
        auto *reply = xcb_get_image_reply(mConnection.get(),
                                          xcb_get_image(mConnection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, mRoot, qint16(rect.x()), qint16(rect.y()),
                                                        quint16(rect.width()), quint16(rect.height()), ~0u),
                                          nullptr);
        // A failed request has no reply and gives an empty image, which callers recognise by its
        // size.
        if (!reply)
            return {};
        // This image only points into the reply's memory, so the deep copy must be made before the
        // reply is freed.
        const QImage image(xcb_get_image_data(reply), rect.width(), rect.height(), QImage::Format_RGB32);
        QImage copy = image.copy();
        free(reply);
        return copy;
    }

private:
    void fake(quint8 type, quint8 detail, const QPoint &at)
    {
        xcb_test_fake_input(mConnection.get(), type, detail, XCB_CURRENT_TIME, mRoot, qint16(at.x()), qint16(at.y()),
                            0);
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> mConnection;
    xcb_window_t mRoot = 0;
    xcb_key_symbols_t *mSymbols = nullptr;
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

    XTestClient client;
    ASSERT_TRUE(client.isConnected());

    // What the X server shows once the view has drawn: the red rect 20
    // points above the bottom edge.
    QImage screen;
    // An exposed window may not have its pixels on the server yet, so the screen is grabbed again
    // until the red shows. Row 110 is y = 40, inside the rect's 20 to 60. The size is compared
    // first, so that no pixel is read from an empty grab.
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        screen = client.grab(QRect(view.mapToGlobal(QPoint(0, 0)), view.size()));
        return screen.size() == QSize(200, 150) && screen.pixelColor(50, 150 - 40) == QColor(Qt::red);
    }));
    ASSERT_EQ(screen.size(), QSize(200, 150));
    // Left in the build tree for a look at it.
    screen.save(testsupport::buildPath(QStringLiteral("tests/platform/ui/x11/view-under-xvfb.png")));
    EXPECT_EQ(screen.pixelColor(50, 150 - 40), QColor(Qt::red));
    // y = 10 is below the red rect, and column 150 is to the right of its edge at 80.
    EXPECT_EQ(screen.pixelColor(50, 150 - 10), QColor(Qt::blue));
    EXPECT_EQ(screen.pixelColor(150, 50), QColor(Qt::blue));

    // A click 30 points from the left and 25 from the bottom edge.
    client.click(view.mapToGlobal(QPoint(30, 150 - 25)));
    // The click goes to the server and comes back as an event, so the loop must run until it
    // arrives, for at most five seconds.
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
    // The two keys are the space and the A; pressing Caps Lock is not expected to add one of its
    // own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.keys.size() == 2; }, 5000));
    EXPECT_EQ(view.keys.back().keyCode(), 0);
    EXPECT_EQ(view.keys.back().modifierFlags(), Event::kCapsLockKeyMask);
    // Caps Lock is state held by the server, so a second press turns it off again for whatever
    // runs next.
    client.type(kXkCapsLock);
}
