/*
 * Asks KLWindowShapeObjectCreator which window lies under a point and checks the shape it offers,
 * including its bounds, origin and dictionary form. Detection stores a pending shape that can be
 * looked at repeatedly until takeShape hands it over. Points are written from the top left of the
 * screen and go through yUp, because the creator and the window frames count y from the bottom.
 */
#include "CaptureDesktop.h"

#include "helper/capture/KLWindowShapeObjectCreator.h"

#include "testsupport/OwnXServer.h"

#include "platform/capture/WindowCatalog.h"

#include <gtest/gtest.h>

using namespace capturetest;

namespace {

// The frame of the window the window manager put around it (screen coordinates).
QRectF frameOf(xcb_window_t window)
{
    // A window the catalog does not know gives an empty rectangle, which then fails the comparison
    // of bounds.
    return platform::WindowCatalog::shared().window(window).valueOr({}).frame;
}

TestDesktop::WindowSpec window(const QRect &rect, const QByteArray &title, QRgb colour = 0xff808080)
{
    TestDesktop::WindowSpec spec;
    spec.rect = rect;
    spec.colour = colour;
    spec.title = title;
    spec.className = "Pixmosa-Test";
    return spec;
}

} // namespace

TEST(KLWindowShapeObjectCreator, PicksTheWindowVisibleUnderThePointInAStackOfThree)
{
    TestDesktop desktop(ownDisplayName());
    ASSERT_TRUE(desktop.startWindowManager());
    // Each window is 100 further right and 50 further down than the one below it, which leaves a
    // strip of the lower ones open: (150, 120) is left of Middle, and (250, 170) is inside Middle
    // but left of Top.
    const xcb_window_t bottom = desktop.createWindow(window({ 100, 100, 400, 300 }, "Bottom"));
    const xcb_window_t middle = desktop.createWindow(window({ 200, 150, 400, 300 }, "Middle"));
    const xcb_window_t top = desktop.createWindow(window({ 300, 200, 400, 300 }, "Top"));
    TestDesktop::WindowSpec sliver = window({ 900, 100, 3, 300 }, "Sliver");
    // Keeps the window manager from putting a frame around it, which would make it wider than the
    // 3 points this case is about.
    sliver.overrideRedirect = true;
    desktop.createWindow(sliver);

    KLWindowShapeObjectCreator creator;
    struct Case
    {
        const char *what;
        QPoint root;
        QList<quint32> excluded;
        xcb_window_t expected; // 0: the display
    };
    const QList<Case> cases {
        { "bottom alone", { 150, 120 }, {}, bottom },
        { "middle over bottom", { 250, 170 }, {}, middle },
        { "top over both", { 350, 350 }, {}, top },
        { "the session's own window passed over", { 350, 350 }, { quint32(top) }, middle },
        { "no window: the display", { 1000, 900 }, {}, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the list from the case before; the creator itself is shared by the whole table.
        creator.setExcludedWindowIds(c.excluded);
        ASSERT_TRUE(creator.detectAndHighlightWindowAtPoint(yUp(c.root)));
        const KLWindowShapeObjectCreator::Shape shape = *creator.pendingShape();
        EXPECT_EQ(shape.info.windowId, quint32(c.expected));
        // The display counts as a shape too: window id 0, with the whole screen as its bounds.
        const QRectF bounds = c.expected ? frameOf(c.expected) : QRectF(0, 0, 1280, 1024);
        EXPECT_EQ(shape.bounds, bounds);
        // The origin is the top-left corner, y downwards.
        EXPECT_EQ(shape.info.windowOrigin, QPointF(bounds.x(), kScreenHeight - bounds.y() - bounds.height()));
        const QVariantMap info = shape.info.toDictionary();
        EXPECT_EQ(info.value(QStringLiteral("ListOption")).toUInt(), c.expected ? 8u : 4u);
        EXPECT_EQ(info.value(QStringLiteral("windowSize")).toString(),
                  QStringLiteral("{%1, %2}").arg(bounds.width()).arg(bounds.height()));
        // The title is empty for the display and must be filled in for a window.
        EXPECT_EQ(info.value(QStringLiteral("WindowTitle")).toString().isEmpty(), c.expected == 0);
    }

    // A window 3 points wide is never outlined: the last outline stays.
    creator.setExcludedWindowIds({});
    ASSERT_TRUE(creator.detectAndHighlightWindowAtPoint(yUp(QPoint(350, 350))));
    // The sliver covers x 900 to 902, so the point is inside it. Detection says false and leaves
    // the pending shape as the call before set it.
    EXPECT_FALSE(creator.detectAndHighlightWindowAtPoint(yUp(QPoint(901, 200))));
    EXPECT_EQ(creator.pendingShape()->info.windowId, quint32(top));

    // The shape is handed over once; then nothing is pending.
    EXPECT_TRUE(creator.takeShape());
    EXPECT_FALSE(creator.takeShape());
}

TEST(KLWindowShapeObjectCreator, PassesOverSeeThroughPartsWhileACompositorRuns)
{
    // Without a window manager, whose frame would hold the see-through window.
    TestDesktop desktop(ownDisplayName());
    // The translucent window is see-through only while a compositor blends it with what is below.
    ASSERT_TRUE(desktop.startCompositor());
    const xcb_window_t below = desktop.createWindow(window({ 100, 100, 400, 300 }, "Below"));
    TestDesktop::WindowSpec glass = window({ 150, 150, 200, 200 }, "Glass", 0xff4080c0);
    glass.translucent = true;
    // The clear patch covers (150, 150) to (199, 199) on the screen. (160, 160) falls through it
    // to the window below, while (300, 300) meets the opaque part of the same window.
    glass.patches = { { QRect(0, 0, 50, 50), 0x00000000 } };
    const xcb_window_t front = desktop.createWindow(glass);

    KLWindowShapeObjectCreator creator;
    ASSERT_TRUE(creator.detectAndHighlightWindowAtPoint(yUp(QPoint(160, 160))));
    EXPECT_EQ(creator.pendingShape()->info.windowId, quint32(below));
    ASSERT_TRUE(creator.detectAndHighlightWindowAtPoint(yUp(QPoint(300, 300))));
    EXPECT_EQ(creator.pendingShape()->info.windowId, quint32(front));
}
