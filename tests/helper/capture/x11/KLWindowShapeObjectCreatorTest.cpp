#include "CaptureDesktop.h"

#include "helper/capture/KLWindowShapeObjectCreator.h"

#include "testsupport/OwnXServer.h"

#include <gtest/gtest.h>

using namespace capturetest;

namespace {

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
    const xcb_window_t bottom = desktop.createWindow(window({ 100, 100, 400, 300 }, "Bottom"));
    const xcb_window_t middle = desktop.createWindow(window({ 200, 150, 400, 300 }, "Middle"));
    const xcb_window_t top = desktop.createWindow(window({ 300, 200, 400, 300 }, "Top"));
    desktop.createWindow(window({ 900, 100, 3, 300 }, "Sliver"));

    KLWindowShapeObjectCreator creator;
    struct Case
    {
        const char *what;
        QPoint root;
        QList<quint32> excluded;
        xcb_window_t expected; // 0: the display
        QRect bounds;
    };
    const QList<Case> cases {
        { "bottom alone", { 150, 120 }, {}, bottom, { 100, 100, 400, 300 } },
        { "middle over bottom", { 250, 170 }, {}, middle, { 200, 150, 400, 300 } },
        { "top over both", { 350, 350 }, {}, top, { 300, 200, 400, 300 } },
        { "the session's own window passed over", { 350, 350 }, { quint32(top) }, middle, { 200, 150, 400, 300 } },
        { "no window: the display", { 1000, 900 }, {}, 0, { 0, 0, 1280, 1024 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        creator.setExcludedWindowIds(c.excluded);
        ASSERT_TRUE(creator.detectAndHighlightWindowAtPoint(yUp(c.root)));
        const KLWindowShapeObjectCreator::Shape shape = *creator.pendingShape();
        EXPECT_EQ(shape.info.windowId, quint32(c.expected));
        EXPECT_EQ(shape.bounds, yUp(c.bounds));
        EXPECT_EQ(shape.info.windowOrigin, QPointF(c.bounds.topLeft()));
        const QVariantMap info = shape.info.toDictionary();
        EXPECT_EQ(info.value(QStringLiteral("ListOption")).toUInt(), c.expected ? 8u : 4u);
        EXPECT_EQ(info.value(QStringLiteral("windowSize")).toString(),
            QStringLiteral("{%1, %2}").arg(c.bounds.width()).arg(c.bounds.height()));
        EXPECT_EQ(info.value(QStringLiteral("WindowTitle")).toString().isEmpty(), c.expected == 0);
    }

    // A window 3 points wide is never outlined: the last outline stays.
    creator.setExcludedWindowIds({});
    ASSERT_TRUE(creator.detectAndHighlightWindowAtPoint(yUp(QPoint(350, 350))));
    EXPECT_FALSE(creator.detectAndHighlightWindowAtPoint(yUp(QPoint(901, 200))));
    EXPECT_EQ(creator.pendingShape()->info.windowId, quint32(top));

    // The shape is handed over once; then nothing is pending.
    EXPECT_TRUE(creator.takeShape());
    EXPECT_FALSE(creator.takeShape());
}

TEST(KLWindowShapeObjectCreator, PassesOverSeeThroughPartsWhileACompositorRuns)
{
    TestDesktop desktop(ownDisplayName());
    ASSERT_TRUE(desktop.startCompositor());
    const xcb_window_t below = desktop.createWindow(window({ 100, 100, 400, 300 }, "Below"));
    TestDesktop::WindowSpec glass = window({ 150, 150, 200, 200 }, "Glass", 0xff4080c0);
    glass.translucent = true;
    glass.patches = { { QRect(0, 0, 50, 50), 0x00000000 } };
    const xcb_window_t front = desktop.createWindow(glass);

    KLWindowShapeObjectCreator creator;
    ASSERT_TRUE(creator.detectAndHighlightWindowAtPoint(yUp(QPoint(160, 160))));
    EXPECT_EQ(creator.pendingShape()->info.windowId, quint32(below));
    ASSERT_TRUE(creator.detectAndHighlightWindowAtPoint(yUp(QPoint(300, 300))));
    EXPECT_EQ(creator.pendingShape()->info.windowId, quint32(front));
}
