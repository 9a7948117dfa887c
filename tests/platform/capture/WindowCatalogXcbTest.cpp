/*
 * Checks what WindowCatalogXcb tells about real windows on an Xvfb screen: their order from front
 * to back, which lie under a point, their titles, types, frames and states, and how the answers
 * change when a window manager is absent, ends or returns. Each test starts its own display and
 * makes windows through a TestDesktop. Where a window manager runs, the tests poll the catalog
 * until it has caught up, since the manager frames, raises and hides windows in its own time.
 */
#include "platform/capture/WindowCatalogXcb.h"

#include "TestServer.h"

#include "platform/capture/CaptureError.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::WindowCatalogXcb;
using platform::WindowInfo;
using platform::WindowType;

namespace {

// A point has no height to subtract, unlike a rectangle: root (60, 60) becomes (60, 964).
QPointF yUp(const QPoint &root)
{
    return { qreal(root.x()), qreal(kScreenHeight - root.y()) };
}

// Keeps the order of the list, so comparing ids checks the stacking as well.
QList<quint32> ids(const QList<WindowInfo> &windows)
{
    QList<quint32> found;
    for (const WindowInfo &window : windows)
        found.append(window.id);
    return found;
}

// The class name comes back as the owner's name in the catalog; a caller adds process id and type
// where a test needs them.
TestDesktop::WindowSpec window(const QRect &rect, const QByteArray &title)
{
    TestDesktop::WindowSpec spec;
    spec.rect = rect;
    spec.title = title;
    spec.className = "Pixmosa-Test";
    return spec;
}

} // namespace

TEST(WindowCatalogXcb, FindsTheWindowUnderAPointInAStackOfThree)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    ASSERT_TRUE(desktop.startWindowManager());
    // The three overlap in steps: Bottom covers 100 to 499 across and 100 to 399 down, Middle 200
    // to 599 and 150 to 449, Top 300 to 699 and 200 to 499.
    const xcb_window_t bottom = desktop.createWindow(window({ 100, 100, 400, 300 }, "Bottom"));
    const xcb_window_t middle = desktop.createWindow(window({ 200, 150, 400, 300 }, "Middle"));
    const xcb_window_t top = desktop.createWindow(window({ 300, 200, 400, 300 }, "Top"));
    WindowCatalogXcb catalog(display.displayName());
    // A failed query counts as an empty list, so the wait goes on instead of reading a result that
    // is not there.
    ASSERT_TRUE(TestDesktop::waitFor([&] { return catalog.windows().valueOr({}).size() == 3; }));

    struct Case
    {
        QPoint root;
        QList<quint32> underneath; // front to back
    };
    const auto expectUnder = [&](const QList<Case> &cases) {
        for (const Case &c : cases) {
            const platform::Result<QList<WindowInfo>> found = catalog.windowsAtPoint(yUp(c.root));
            // A fatal failure leaves only this lambda, not the test that called it.
            ASSERT_TRUE(found.ok());
            EXPECT_EQ(ids(*found), c.underneath) << c.root.x() << "," << c.root.y();
        }
    };
    // (250, 200) is left of Top, so Middle comes first there; (650, 480) is beyond the other two;
    // (20, 20) lies on the bare root, which gives an empty list and no error.
    expectUnder({ { { 150, 150 }, { bottom } }, { { 250, 200 }, { middle, bottom } }, { { 450, 350 }, { top, middle, bottom } }, { { 650, 480 }, { top } }, { { 20, 20 }, {} } });
    EXPECT_EQ(ids(*catalog.windows()), (QList<quint32> { top, middle, bottom }));

    desktop.raise(bottom);
    // value(0) yields a default WindowInfo for an empty list, where first() would not be allowed.
    ASSERT_TRUE(TestDesktop::waitFor([&] { return catalog.windows().valueOr({}).value(0).id == bottom; }));
    // Raising one window leaves the others in their order. (550, 420) is outside Bottom, which
    // ends at 499 and 399, so being in front does not list it there.
    expectUnder({ { { 450, 350 }, { bottom, top, middle } }, { { 550, 420 }, { top, middle } } });
}

TEST(WindowCatalogXcb, TellsTitlesOwnersTypesFramesAndStates)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    ASSERT_TRUE(desktop.startWindowManager());
    // Letters outside ASCII show whether the title is decoded as UTF-8.
    TestDesktop::WindowSpec spec = window({ 300, 200, 400, 300 }, "Ünïcode title");
    spec.pid = 4242;
    spec.type = "_NET_WM_WINDOW_TYPE_UTILITY";
    const xcb_window_t utility = desktop.createWindow(spec);
    const xcb_window_t minimised = desktop.createWindow(window({ 50, 50, 100, 100 }, "Minimised"));
    TestDesktop::WindowSpec menu = window({ 600, 600, 150, 200 }, "");
    // Override-redirect windows are passed over by the window manager, so this one gets no
    // decorations.
    menu.overrideRedirect = true;
    menu.type = "_NET_WM_WINDOW_TYPE_POPUP_MENU";
    const xcb_window_t popup = desktop.createWindow(menu);
    desktop.iconify(minimised);

    WindowCatalogXcb catalog(display.displayName());
    // The window manager may show the window shrinking away for a moment.
    ASSERT_TRUE(TestDesktop::waitFor([&] {
        const WindowInfo info = catalog.window(minimised).valueOr({});
        return info.isMinimized && !info.isVisible;
    }));
    // Dereferenced without a check, as the window was made and the manager is known to have caught
    // up.
    const WindowInfo found = *catalog.window(utility);
    EXPECT_EQ(found.title, QStringLiteral("Ünïcode title"));
    EXPECT_EQ(found.ownerName, QStringLiteral("Pixmosa-Test"));
    EXPECT_EQ(found.pid, 4242);
    EXPECT_EQ(found.type, WindowType::Utility);
    EXPECT_TRUE(found.isVisible);
    EXPECT_FALSE(found.isOverrideRedirect);
    EXPECT_NE(found.topLevel, found.id); // inside the window manager's frame
    // The content is where the window asked to be; the frame adds the decorations.
    EXPECT_EQ(found.contentFrame.size(), QSizeF(400, 300));
    EXPECT_TRUE(found.frame.contains(found.contentFrame));
    // The title bar makes the frame taller than the 300 of the content.
    EXPECT_GT(found.frame.height(), found.contentFrame.height());

    const WindowInfo hidden = *catalog.window(minimised);
    EXPECT_FALSE(hidden.isVisible);
    EXPECT_EQ(hidden.title, QStringLiteral("Minimised"));

    const WindowInfo menuWindow = *catalog.window(popup);
    EXPECT_TRUE(menuWindow.isOverrideRedirect);
    EXPECT_EQ(menuWindow.type, WindowType::PopupMenu);
    // The lower edge is at root 600 + 200 = 800, so y is 1024 - 800 = 224.
    EXPECT_EQ(menuWindow.frame, QRectF(600, kScreenHeight - 800, 150, 200));
    // A menu lies above the managed windows.
    EXPECT_EQ(catalog.windows()->first().id, popup);
    // Minimised windows are never under the pointer.
    EXPECT_EQ(ids(*catalog.windowsAtPoint(yUp({ 60, 60 }))), QList<quint32>());

    // An id that none of the windows here has: the answer is an error, not an empty WindowInfo.
    const platform::Result<WindowInfo> gone = catalog.window(0x7fffff0);
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.error().code(), platform::kCaptureNoSuchWindow);
}

TEST(WindowCatalogXcb, WithoutAWindowManagerEveryShownWindowCounts)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    const xcb_window_t first = desktop.createWindow(window({ 10, 10, 100, 100 }, "First"));
    const xcb_window_t second = desktop.createWindow(window({ 50, 50, 100, 100 }, "Second"));
    WindowCatalogXcb catalog(display.displayName());
    // No wait is needed, as no manager has to take the windows over first.
    const QList<WindowInfo> windows = *catalog.windows();
    // A new window goes on top of its siblings in X, so the second comes first.
    EXPECT_EQ(ids(windows), (QList<quint32> { second, first }));
    EXPECT_EQ(windows.first().topLevel, second);
    EXPECT_EQ(windows.first().frame, QRectF(50, kScreenHeight - 150, 100, 100));
    // Nothing decorates the window, so it is its own top level and both frames agree: y = 1024 -
    // 150 = 874.
    EXPECT_EQ(windows.first().contentFrame, windows.first().frame);
    EXPECT_EQ(windows.first().type, WindowType::Normal);
}

TEST(WindowCatalogXcb, NoticesWhenTheWindowManagerHasGoneAndWhenOneIsBack)
{
    // A fresh server for each way of ending, since the first round leaves properties on the root
    // that would blur the second.
    for (const TestDesktop::ManagerEnd end : { TestDesktop::ManagerEnd::Quit, TestDesktop::ManagerEnd::Crash }) {
        SCOPED_TRACE(end == TestDesktop::ManagerEnd::Quit ? "the manager quits" : "the manager crashes");
        XvfbDisplay display;
        ASSERT_TRUE(display.isRunning());
        TestDesktop desktop(display.displayName());
        ASSERT_TRUE(desktop.startWindowManager());
        const xcb_window_t first = desktop.createWindow(window({ 100, 100, 400, 300 }, "First"));
        const xcb_window_t second = desktop.createWindow(window({ 300, 200, 400, 300 }, "Second"));
        WindowCatalogXcb catalog(display.displayName());
        ASSERT_TRUE(TestDesktop::waitFor([&] { return catalog.windows().valueOr({}).size() == 2; }));

        // The root keeps the gone manager's lists; the windows are the root's
        // own children again, undecorated; a window shown since is on top.
        ASSERT_TRUE(desktop.stopWindowManager(end));
        // Made after the manager has gone, so no list of that manager can contain it; it appears
        // only if the catalog looks at the root's children.
        const xcb_window_t later = desktop.createWindow(window({ 600, 500, 200, 100 }, "Later"));
        ASSERT_TRUE(TestDesktop::waitFor([&] { return catalog.windows().valueOr({}).size() == 3; }));
        const QList<WindowInfo> unmanaged = *catalog.windows();
        const QList<quint32> unmanagedIds = ids(unmanaged);
        ASSERT_EQ(unmanagedIds.size(), 3);
        EXPECT_EQ(unmanagedIds.first(), later);
        // The order of these two is left open; only their presence is checked.
        EXPECT_TRUE(unmanagedIds.contains(first) && unmanagedIds.contains(second));
        for (const WindowInfo &info : unmanaged) {
            SCOPED_TRACE(info.title.toStdString());
            EXPECT_EQ(info.topLevel, info.id);
            EXPECT_EQ(info.contentFrame, info.frame);
            EXPECT_FALSE(info.isMinimized);
        }
        // The last is First or Second, both of this size; Later measures 200 by 100.
        EXPECT_EQ(unmanaged.last().frame.size(), QSizeF(400, 300));
        // Inside Later only, as Second ends at 699 across and 499 down.
        EXPECT_EQ(ids(*catalog.windowsAtPoint(yUp({ 650, 550 }))), QList<quint32> { later });

        ASSERT_TRUE(desktop.startWindowManager());
        ASSERT_TRUE(TestDesktop::waitFor([&] {
            const QList<WindowInfo> managed = catalog.windows().valueOr({});
            // The size is tested too because all_of is true for an empty list. A top level other
            // than the window itself means the new manager has framed it.
            return managed.size() == 3
                && std::all_of(managed.cbegin(), managed.cend(), [](const WindowInfo &w) { return w.topLevel != w.id; });
        }));
    }
}
