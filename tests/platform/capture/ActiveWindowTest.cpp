/*
 * Runs ActiveWindow against an Xvfb server with a small window manager and checks that it reports
 * changes of the active window and can activate an earlier one. TestDesktop creates and raises the
 * windows, and the change handler collects pairs of previous and current window while the event
 * loop runs. The server must be up before the desktop and ActiveWindow connect to it by name.
 */
#include "platform/capture/ActiveWindow.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <gtest/gtest.h>

using platform::ActiveWindow;

namespace {

TestDesktop::WindowSpec window(const QRect &rect, const QByteArray &title, quint32 pid)
{
    TestDesktop::WindowSpec description;
    description.rect = rect;
    description.title = title;
    description.pid = pid;
    return description;
}

} // namespace

TEST(ActiveWindow, FollowsTheWindowManagersActiveWindowAndActivatesOneAgain)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    ASSERT_TRUE(desktop.startWindowManager());
    ActiveWindow active(display.displayName());
    QList<std::pair<ActiveWindow::Window, ActiveWindow::Window>> changes;
    active.setChangeHandler([&](const ActiveWindow::Window &previous, const ActiveWindow::Window &current) {
        changes.append({ previous, current });
    });

    const xcb_window_t editor = desktop.createWindow(window({ 100, 100, 300, 200 }, "Editor", 4242));
    // The size check in the wait below comes first because last() must not be called on an empty
    // list. Earlier changes may be heard too, so only the latest one is compared.
    desktop.raise(editor);
    // Heard, not only asked: the next change then names it as the one before.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !changes.isEmpty() && changes.last().second.id == editor; }));
    EXPECT_EQ(active.active().pid, 4242);
    // The pid of 0 stands for a window that names no process.
    const xcb_window_t terminal = desktop.createWindow(window({ 500, 100, 300, 200 }, "Terminal", 0));
    desktop.raise(terminal);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !changes.isEmpty() && changes.last().second.id == terminal; }));
    // The previous window is reported with its pid as well as its id.
    EXPECT_EQ(changes.last().first, (ActiveWindow::Window { editor, 4242 })) << "told which window was active";
    EXPECT_EQ(changes.last().second.pid, 0) << "a window that names no process";

    // A null error means the request was made. Its effect shows later, so the focus and the change
    // are each waited for.
    ASSERT_TRUE(active.activate(editor).isNull());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return desktop.focusWindow() == editor; }))
        << "the window manager gave the window the keyboard again";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return changes.last().second.id == editor; }));
    EXPECT_EQ(changes.last().first.id, terminal);
}

TEST(ActiveWindow, WithoutAnXServerNothingIsActiveAndNothingActivates)
{
    // No server is expected under this display name, so the object has to work without a
    // connection: an empty window, an error from activate(), and a handler that is accepted but
    // not called.
    ActiveWindow active(QByteArrayLiteral(":4711"));
    EXPECT_EQ(active.active(), ActiveWindow::Window {});
    EXPECT_FALSE(active.activate(1).isNull());
    active.setChangeHandler([](const ActiveWindow::Window &, const ActiveWindow::Window &) { FAIL(); });
}
