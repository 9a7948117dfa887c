/*
 * Drives an X display over one xcb connection: it makes windows, fakes input, runs a window
 * manager and a compositor as child processes, and reads back stacking, focus and pixels. Requests
 * wait in a queue until a flush or a reply sends them, so pressKey(), click() and their like end
 * with sync(), while fakeKey() and sendToWindowManager() leave that to their callers. waitFor()
 * polls for what other processes do in their own time. A failed connection leaves no screen, so
 * isConnected() comes before the rest.
 */
#include "testsupport/TestDesktop.h"

#include <csignal>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QProcessEnvironment>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <sys/uio.h>
#include <thread>
#include <xcb/composite.h>
#include <xcb/randr.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xcbext.h>
#include <xcb/xtest.h>

namespace {

// xcb hands out replies and errors from malloc(), so they are released with free(), not delete.
template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A visual of 32 bits with alpha, for translucent windows.
xcb_visualid_t argbVisual(xcb_screen_t *screen)
{
    // Takes the first visual of a depth of 32, or gives XCB_NONE when the screen has none.
    for (xcb_depth_iterator_t depth = xcb_screen_allowed_depths_iterator(screen); depth.rem; xcb_depth_next(&depth)) {
        if (depth.data->depth != 32)
            continue;
        xcb_visualtype_iterator_t visual = xcb_depth_visuals_iterator(depth.data);
        if (visual.rem)
            return visual.data->visual_id;
    }
    return XCB_NONE;
}

// Asks the process to end and kills it after 3 seconds; the last wait collects a killed one.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(3000);
}

} // namespace

// xcb_connect() gives an object even on failure, so the error is asked for separately. The first
// screen is used, whatever screen the display name asks for.
TestDesktop::TestDesktop(const QByteArray &display)
    : mDisplay(display), mConnection(xcb_connect(display.constData(), nullptr))
{
    if (!xcb_connection_has_error(mConnection))
        mScreen = xcb_setup_roots_iterator(xcb_get_setup(mConnection)).data;
}

TestDesktop::~TestDesktop()
{
    // A stopped process does not act on SIGTERM until it is continued, so a paused compositor is
    // resumed before it is asked to end.
    pauseCompositor(false);
    stop(mCompositor);
    stop(mWindowManager);
    xcb_disconnect(mConnection);
}

bool TestDesktop::isConnected() const
{
    return mScreen != nullptr;
}

// Makes the atom when the server does not know it yet. Each call waits for the server's reply.
xcb_atom_t TestDesktop::atom(const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(mConnection, xcb_intern_atom(mConnection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Makes, describes and maps a window, then waits until it is viewable. The properties are set
// before the map, because a window manager reads them when it takes the window in. The id is
// returned even when the wait runs out.
xcb_window_t TestDesktop::createWindow(const WindowSpec &spec)
{
    const xcb_window_t window = xcb_generate_id(mConnection);
    uint8_t depth = XCB_COPY_FROM_PARENT;
    xcb_visualid_t visual = mScreen->root_visual;
    xcb_colormap_t colormap = XCB_NONE;
    if (spec.translucent) {
        // A window whose depth or visual differs from its parent's needs its own colormap and
        // border pixel, or the server refuses it with BadMatch.
        depth = 32;
        visual = argbVisual(mScreen);
        colormap = xcb_generate_id(mConnection);
        xcb_create_colormap(mConnection, XCB_COLORMAP_ALLOC_NONE, colormap, mScreen->root, visual);
    }
    // Premultiplied pixels: the X server keeps what it is given.
    const uint32_t values[] = { spec.colour, 0, spec.overrideRedirect ? 1u : 0u, colormap };
    // The values follow the rising order of the mask bits, as the protocol asks. The colormap is
    // last, so without its bit it is just not read.
    uint32_t mask = XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT;
    if (colormap)
        mask |= XCB_CW_COLORMAP;
    xcb_create_window(mConnection, depth, window, mScreen->root, int16_t(spec.rect.x()), int16_t(spec.rect.y()),
                      uint16_t(spec.rect.width()), uint16_t(spec.rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual, mask,
                      values);
    // Placed where the program says (USPosition | USSize).
    uint32_t hints[18] = {};
    hints[0] = 1 | 2;
    hints[1] = uint32_t(spec.rect.x());
    hints[2] = uint32_t(spec.rect.y());
    hints[3] = uint32_t(spec.rect.width());
    hints[4] = uint32_t(spec.rect.height());
    xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    if (!spec.title.isEmpty())
        xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            uint32_t(spec.title.size()), spec.title.constData());
    if (!spec.className.isEmpty()) {
        // Instance name, then class name, each ended by a zero byte: "Viewer" becomes "viewer", 0,
        // "Viewer", 0, which is 14 bytes.
        const QByteArray both = spec.className.toLower() + '\0' + spec.className + '\0';
        xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            uint32_t(both.size()), both.constData());
    }
    if (!spec.type.isEmpty()) {
        const xcb_atom_t type = atom(spec.type.constData());
        xcb_change_property(
            mConnection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
    }
    if (spec.pid)
        xcb_change_property(
            mConnection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &spec.pid);
    // Patches are child windows at places relative to the window. They are mapped first and show
    // once their parent is.
    for (const Patch &patch : spec.patches) {
        const xcb_window_t child = xcb_generate_id(mConnection);
        const uint32_t childValues[] = { patch.colour, 0 };
        xcb_create_window(mConnection, depth, child, window, int16_t(patch.rect.x()), int16_t(patch.rect.y()),
                          uint16_t(patch.rect.width()), uint16_t(patch.rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL, childValues);
        xcb_map_window(mConnection, child);
    }
    xcb_map_window(mConnection, window);
    xcb_flush(mConnection);
    // A window manager that has only just started may miss the first request.
    QElapsedTimer asked;
    asked.start();
    waitFor([&] {
        if (asked.elapsed() > 250) {
            xcb_map_window(mConnection, window);
            xcb_flush(mConnection);
            asked.restart();
        }
        return isViewable(window);
    });
    return window;
}

// Viewable means mapped with every ancestor mapped too, so a client inside an unmapped frame does
// not count. A window that is gone gives false.
bool TestDesktop::isViewable(xcb_window_t window)
{
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(mConnection, xcb_get_window_attributes(mConnection, window), nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Direct children from the bottom of the stack to the top, the order the server reports; empty
// when the window is gone.
QList<xcb_window_t> TestDesktop::children(xcb_window_t window)
{
    QList<xcb_window_t> result;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(mConnection, xcb_query_tree(mConnection, window), nullptr),
                                       &std::free);
    if (!tree)
        return result;
    const xcb_window_t *list = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        result.append(list[i]);
    return result;
}

// Falls back to _NET_WM_NAME, the only name createWindow() sets. The length counts units of 4
// bytes, so 256 reads at most 1024 bytes of a name.
QByteArray TestDesktop::windowName(xcb_window_t window)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(mConnection,
                               xcb_get_property(mConnection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                               nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) == 0)
        reply.reset(xcb_get_property_reply(
            mConnection, xcb_get_property(mConnection, 0, window, atom("_NET_WM_NAME"), XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr));
    if (!reply)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// Looks at the top-level windows and their direct children, to find a client in a window manager's
// frame. Children come before their parent, so the client wins over a frame of the same title.
// Gives 0 when none matches.
xcb_window_t TestDesktop::viewableWindowTitled(const QByteArray &title)
{
    for (const xcb_window_t topLevel : children(root())) {
        QList<xcb_window_t> candidates = children(topLevel);
        candidates.append(topLevel);
        for (const xcb_window_t window : candidates) {
            if (windowName(window) == title && isViewable(window))
                return window;
        }
    }
    return 0;
}

xcb_window_t TestDesktop::screenCoveringWindow()
{
    return windowCovering(QRect(0, 0, mScreen->width_in_pixels, mScreen->height_in_pixels));
}

// Searches from the bottom of the stack up, so with several covering windows the lowest is given.
// A window that has gone has an empty rootRect() and covers nothing.
xcb_window_t TestDesktop::windowCovering(const QRect &area)
{
    for (const xcb_window_t window : children(root())) {
        if (rootRect(window).contains(area) && isViewable(window))
            return window;
    }
    return 0;
}

// The geometry's own position is relative to the parent, perhaps a frame, so the window's corner
// (0, 0) is translated to the root. Empty when either request fails.
QRect TestDesktop::rootRect(xcb_window_t window)
{
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(mConnection, xcb_get_geometry(mConnection, window), nullptr),
                                             &std::free);
    if (!geometry)
        return {};
    Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(mConnection, xcb_translate_coordinates(mConnection, window, root(), 0, 0), nullptr),
        &std::free);
    if (!origin)
        return {};
    return { origin->dst_x, origin->dst_y, geometry->width, geometry->height };
}

xcb_window_t TestDesktop::focusWindow()
{
    Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr),
                                             &std::free);
    return focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
}

// Translating from the root to the root leaves the point as it is, but the reply also names the
// topmost mapped child there: a top-level window or frame, not the client within.
xcb_window_t TestDesktop::uppermostAt(const QPoint &rootPoint)
{
    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(
            mConnection, xcb_translate_coordinates(mConnection, root(), root(), int16_t(rootPoint.x()), int16_t(rootPoint.y())),
            nullptr),
        &std::free);
    return at ? at->child : xcb_window_t(XCB_WINDOW_NONE);
}

bool TestDesktop::isUppermostAt(xcb_window_t window, const QPoint &rootPoint)
{
    const xcb_window_t uppermost = uppermostAt(rootPoint);
    if (uppermost == XCB_WINDOW_NONE)
        return false;
    // The window itself, or the frame a window manager keeps it in.
    for (xcb_window_t current = window; current != XCB_WINDOW_NONE && current != root();) {
        // For a client in a frame the first pass compares the client, the second the frame. A
        // failed query ends the climb.
        if (current == uppermost)
            return true;
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(mConnection, xcb_query_tree(mConnection, current), nullptr),
                                           &std::free);
        current = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
    }
    return false;
}

// Gives the states as text to append, such as " [_NET_WM_STATE_ABOVE _NET_WM_STATE_FULLSCREEN]"
// with its leading space, or nothing when there are none.
QByteArray TestDesktop::windowStates(xcb_window_t window)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            mConnection, xcb_get_property(mConnection, 0, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32), nullptr),
        &std::free);
    if (!reply)
        return {};
    const auto *states = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    QByteArray names;
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
        Reply<xcb_get_atom_name_reply_t> name(
            xcb_get_atom_name_reply(mConnection, xcb_get_atom_name(mConnection, states[i]), nullptr), &std::free);
        if (name)
            names += ' ' + QByteArray(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
    }
    return names.isEmpty() ? QByteArray() : " [" + names.trimmed() + ']';
}

// Searches level by level, the window, its children, then its grandchildren, and gives the first
// name found with that window's states.
QByteArray TestDesktop::titleAround(xcb_window_t window)
{
    // A window manager's frame holds the client a level or two down.
    QList<xcb_window_t> level { window };
    for (int depth = 0; depth < 3 && !level.isEmpty(); ++depth) {
        QList<xcb_window_t> below;
        for (const xcb_window_t candidate : level) {
            if (const QByteArray name = windowName(candidate); !name.isEmpty())
                return '"' + name + '"' + windowStates(candidate);
            below.append(children(candidate));
        }
        level = below;
    }
    return QByteArrayLiteral("untitled");
}

// Tells who has the keyboard and the pointer, for a failure's message. The protocol has no query
// for a pointer grab, so one is tried and given back at once; "already grabbed" means another
// client holds it.
QByteArray TestDesktop::describeInput()
{
    const xcb_window_t focus = focusWindow();
    Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(mConnection, xcb_query_pointer(mConnection, root()), nullptr), &std::free);
    const xcb_window_t under = pointer ? pointer->child : xcb_window_t(XCB_WINDOW_NONE);
    Reply<xcb_grab_pointer_reply_t> pointerGrab(
        xcb_grab_pointer_reply(mConnection,
                               xcb_grab_pointer(mConnection, 0, root(), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    xcb_ungrab_pointer(mConnection, XCB_CURRENT_TIME);
    const auto grabbed = [](bool held) { return held ? "grabbed" : "free"; };
    return "keyboard on 0x" + QByteArray::number(focus, 16) + ' ' + titleAround(focus) + " ("
        + grabbed(keyboardGrabbed()) + "), pointer over 0x" + QByteArray::number(under, 16) + ' ' + titleAround(under)
        + " (" + grabbed(pointerGrab && pointerGrab->status == XCB_GRAB_STATUS_ALREADY_GRABBED) + ')';
}

// Tries a grab and gives it back at once. Other failures and a missing reply count as not grabbed.
bool TestDesktop::keyboardGrabbed()
{
    Reply<xcb_grab_keyboard_reply_t> grab(
        xcb_grab_keyboard_reply(mConnection,
                                xcb_grab_keyboard(mConnection, 0, root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                  XCB_GRAB_MODE_ASYNC),
                                nullptr),
        &std::free);
    xcb_ungrab_keyboard(mConnection, XCB_CURRENT_TIME);
    xcb_flush(mConnection);
    return grab && grab->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
}

// Goes to the root with the masks a window manager listens with, while the event names the window
// meant. Callers follow with sync() to send it off.
void TestDesktop::sendToWindowManager(xcb_window_t window, const char *type, uint32_t value)
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(type);
    event.data.data32[0] = value;
    xcb_send_event(mConnection, 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, reinterpret_cast<const char *>(&event));
}

// A new background pixel does not repaint by itself; clearing does, and a width and height of 0
// reach to the window's far edges.
void TestDesktop::setWindowColour(xcb_window_t window, QRgb colour)
{
    const uint32_t values[] = { colour };
    xcb_change_window_attributes(mConnection, window, XCB_CW_BACK_PIXEL, values);
    xcb_clear_area(mConnection, 0, window, 0, 0, 0, 0);
    xcb_flush(mConnection);
}

void TestDesktop::raise(xcb_window_t window)
{
    // Through the window manager when one runs, which stacks its frames.
    sendToWindowManager(window, "_NET_ACTIVE_WINDOW", 2);
    // Without a manager this restacks at once. With one, the server turns it into a request to the
    // manager, except for override-redirect windows.
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(mConnection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    sync();
    // The wait below needs a manager that sets _NET_ACTIVE_WINDOW, and managers leave
    // override-redirect windows alone, so it would only run out the time.
    if (!windowManagerRuns() || isOverrideRedirect(window))
        return;
    // A manager still busy taking in a window it has just framed may drop the
    // request: it is asked again until it has done it.
    QElapsedTimer asked;
    asked.start();
    waitFor([&] {
        if (asked.elapsed() > 250) {
            sendToWindowManager(window, "_NET_ACTIVE_WINDOW", 2);
            sync();
            asked.restart();
        }
        return activeWindow() == window;
    },
            3000);
}

bool TestDesktop::isOverrideRedirect(xcb_window_t window)
{
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(mConnection, xcb_get_window_attributes(mConnection, window), nullptr),
        &std::free);
    return attributes && attributes->override_redirect;
}

// A missing property has a length of 0, and reading it would go past the reply, so the 4 bytes of
// one window id are required.
xcb_window_t TestDesktop::activeWindow()
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            mConnection, xcb_get_property(mConnection, 0, root(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}

void TestDesktop::iconify(xcb_window_t window)
{
    sendToWindowManager(window, "WM_CHANGE_STATE", 3); // IconicState
    sync();
}

// Starts a program on this display and polls until ready() holds, as a started process may not be
// serving yet. On false the process can still be running.
bool TestDesktop::startProcess(
    QProcess &process, const QString &program, const QStringList &arguments, const std::function<bool()> &ready)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(mDisplay));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForStarted(5000) && waitFor(ready);
}

bool TestDesktop::startWindowManager()
{
    return startProcess(mWindowManager, QStringLiteral("openbox"), { QStringLiteral("--sm-disable") },
                        [&] { return windowManagerRuns(); });
}

// Quit lets the manager clean up, a kill does not. The server may drop its windows a little after
// the process ends, so that is waited for too.
bool TestDesktop::stopWindowManager(ManagerEnd end)
{
    if (end == ManagerEnd::Quit)
        mWindowManager.terminate();
    else
        mWindowManager.kill();
    return mWindowManager.waitForFinished(5000) && waitFor([&] { return !windowManagerRuns(); });
}

bool TestDesktop::windowManagerRuns()
{
    // A running manager's check window names itself; the root keeps the
    // property after the manager has gone.
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    // The check window goes with its manager, so the second read fails on a stale id and gives
    // XCB_WINDOW_NONE.
    const auto checkWindow = [&](xcb_window_t window) -> xcb_window_t {
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(mConnection, xcb_get_property(mConnection, 0, window, check, XCB_ATOM_WINDOW, 0, 1),
                                   nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    };
    const xcb_window_t window = checkWindow(root());
    return window != XCB_WINDOW_NONE && checkWindow(window) == window;
}

bool TestDesktop::startCompositor()
{
    // The compositing manager takes its selection before it redirects the
    // windows; it serves once both are done. One probe window stays for the
    // whole wait: windows made and gone every few milliseconds only keep the
    // manager busy with windows it cannot find.
    const xcb_atom_t selection = atom("_NET_WM_CM_S0");
    const xcb_window_t probe = xcb_generate_id(mConnection);
    const uint32_t overrideRedirect = 1;
    // Off the screen, so it does not show, and override-redirect, so a window manager leaves it
    // alone. It has to be mapped for isRedirected() to hold.
    xcb_create_window(mConnection, XCB_COPY_FROM_PARENT, probe, mScreen->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, mScreen->root_visual, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    xcb_map_window(mConnection, probe);
    xcb_flush(mConnection);
    const bool ready = startProcess(mCompositor, QStringLiteral("xcompmgr"), {}, [&] {
        Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(mConnection, xcb_get_selection_owner(mConnection, selection), nullptr),
            &std::free);
        return owner && owner->owner != XCB_WINDOW_NONE && isRedirected(probe);
    });
    xcb_destroy_window(mConnection, probe);
    xcb_flush(mConnection);
    return ready;
}

void TestDesktop::pauseCompositor(bool paused)
{
    // A process that is not running has the id 0, and kill() with 0 would signal this whole
    // process group. QProcess counts a stopped process as running, so it can be resumed.
    if (mCompositor.state() == QProcess::Running)
        ::kill(pid_t(mCompositor.processId()), paused ? SIGSTOP : SIGCONT);
}

bool TestDesktop::compositorRuns() const
{
    return mCompositor.state() == QProcess::Running;
}

bool TestDesktop::isRedirected(xcb_window_t window)
{
    // The server names a window's off-screen pixmap only while the window is redirected and
    // viewable, so success is the answer. The pixmap then exists and has to be freed.
    const xcb_pixmap_t picture = xcb_generate_id(mConnection);
    Reply<xcb_generic_error_t> error(
        xcb_request_check(mConnection, xcb_composite_name_window_pixmap_checked(mConnection, window, picture)),
        &std::free);
    if (!error)
        xcb_free_pixmap(mConnection, picture);
    return !error;
}

// Reads the keyboard mapping anew each time, so a changed mapping is followed. The first key that
// carries the symbol is taken; 0 when none does.
xcb_keycode_t TestDesktop::keycode(quint32 keysym)
{
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(mConnection);
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
    const xcb_keycode_t code = codes ? codes[0] : 0;
    std::free(codes);
    xcb_key_symbols_free(symbols);
    return code;
}

void TestDesktop::fakeKey(uint8_t type, xcb_keycode_t key)
{
    xcb_test_fake_input(mConnection, type, key, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
}

// Modifiers go down in the order given and up in reverse: Control, Shift with K press as Control,
// Shift, K and release as K, Shift, Control.
void TestDesktop::pressKey(quint32 keysym, const QList<quint32> &modifierKeysyms)
{
    for (const quint32 modifier : modifierKeysyms)
        fakeKey(XCB_KEY_PRESS, keycode(modifier));
    fakeKey(XCB_KEY_PRESS, keycode(keysym));
    fakeKey(XCB_KEY_RELEASE, keycode(keysym));
    for (auto it = modifierKeysyms.crbegin(); it != modifierKeysyms.crend(); ++it)
        fakeKey(XCB_KEY_RELEASE, keycode(*it));
    sync();
}

void TestDesktop::movePointer(const QPoint &rootPoint)
{
    xcb_test_fake_input(mConnection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(), int16_t(rootPoint.x()),
                        int16_t(rootPoint.y()), 0);
    sync();
}

// Button events happen where the pointer is, not at the zeros passed with them, so the move comes
// first.
void TestDesktop::click(const QPoint &rootPoint)
{
    movePointer(rootPoint);
    xcb_test_fake_input(mConnection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root(), 0, 0, 0);
    xcb_test_fake_input(mConnection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root(), 0, 0, 0);
    sync();
}

void TestDesktop::doubleClick(const QPoint &rootPoint)
{
    movePointer(rootPoint);
    // No wait between the clicks, so that they stay within the double-click time.
    for (int click = 0; click < 2; ++click) {
        xcb_test_fake_input(mConnection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root(), 0, 0, 0);
        xcb_test_fake_input(mConnection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root(), 0, 0, 0);
    }
    sync();
}

// Holds the button until releaseButton(), so that movePointer() calls between them make a drag.
void TestDesktop::pressButton()
{
    xcb_test_fake_input(mConnection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root(), 0, 0, 0);
    sync();
}

void TestDesktop::releaseButton()
{
    xcb_test_fake_input(mConnection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root(), 0, 0, 0);
    sync();
}

void TestDesktop::setKeyDown(quint32 keysym, bool down)
{
    fakeKey(down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode(keysym));
    sync();
}

// The grab covers exactly these modifiers, so another one held as well keeps it from matching. The
// server refuses it when another client holds the same combination.
bool TestDesktop::grabKey(quint32 keysym, quint16 modifiers)
{
    Reply<xcb_generic_error_t> error(xcb_request_check(mConnection,
                                                       xcb_grab_key_checked(mConnection, 0, root(), modifiers, keycode(keysym),
                                                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)),
                                     &std::free);
    return !error;
}

// Finds out by grabbing. The release is queued right behind the grab, before the error is read, to
// hold the key briefly; it also drops a grab of the same combination made with grabKey().
bool TestDesktop::isKeyHeldElsewhere(quint32 keysym, quint16 modifiers)
{
    const xcb_keycode_t key = keycode(keysym);
    const xcb_void_cookie_t grab
        = xcb_grab_key_checked(mConnection, 0, root(), modifiers, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_ungrab_key(mConnection, key, root(), modifiers);
    Reply<xcb_generic_error_t> error(xcb_request_check(mConnection, grab), &std::free);
    return error != nullptr;
}

// The server refuses a place that reaches outside the screen, which gives a null image.
QImage TestDesktop::screen(const QRect &rect)
{
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(mConnection,
                                                           xcb_get_image(mConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, root(),
                                                                         int16_t(rect.x()), int16_t(rect.y()), uint16_t(rect.width()),
                                                                         uint16_t(rect.height()), ~0u),
                                                           nullptr),
                                       &std::free);
    if (!reply)
        return {};
    // The image only borrows the reply's bytes, which are freed on return, so a deep copy goes
    // out.
    const QImage image(xcb_get_image_data(reply.get()), rect.width(), rect.height(), QImage::Format_RGB32);
    return image.copy();
}

// Tries the condition before looking at the time, so it runs at least once, even with a timeout of
// 0. It runs no Qt events; a condition that needs them does so itself, as in shownScreen().
bool TestDesktop::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

namespace {

// Sees the mark come back among the application's X events.
class MarkFilter final : public QAbstractNativeEventFilter
{
public:
    // Installed for its own lifetime; the application object has to exist before it and outlive
    // it.
    MarkFilter(xcb_atom_t type, quint32 serial) : mType(type), mSerial(serial)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MarkFilter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks events sent with SendEvent: the mark arrives as 0xa1, and 0xa1 & 0x7f
        // = 0x21 is a client message.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
        // A mark from an earlier call that ran out of time has another serial and is not taken for
        // this one.
        if (client->type != mType || client->data.data32[0] != mSerial)
            return false;
        seen = true;
        return true;
    }

    bool seen = false;

private:
    xcb_atom_t mType;
    quint32 mSerial;
};

} // namespace

// Waits until this process's Qt application has taken in what the server sent it before the call.
// Events reach a connection in order, so once the mark comes back, input faked earlier has arrived
// too. Needs Qt's xcb platform, as the receiver's id is used as an X window.
bool TestDesktop::waitForApplication(int timeoutMs)
{
    static quint32 serial = 0;
    QWindow receiver;
    receiver.create();
    MarkFilter filter(atom("_PIXMOSA_TEST_MARK"), ++serial);
    xcb_client_message_event_t mark {};
    mark.response_type = XCB_CLIENT_MESSAGE;
    mark.format = 32;
    mark.window = xcb_window_t(receiver.winId());
    mark.type = atom("_PIXMOSA_TEST_MARK");
    mark.data.data32[0] = serial;
    // With no event mask the server gives the event to the window's maker: the application.
    xcb_send_event(mConnection, 0, mark.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&mark));
    xcb_flush(mConnection);
    const QDeadlineTimer deadline(timeoutMs);
    while (!filter.seen) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The input before the mark reaches its windows in the next pass.
    QCoreApplication::processEvents();
    return true;
}

// Grabs the place until it stands still and returns the last grab, or a null image when time runs
// out. Changes inside `restless` do not count, though the returned picture still shows them.
QImage TestDesktop::shownScreen(const QRect &rect, const QRect &restless)
{
    // From root to picture coordinates: a rect at (100, 50) and a restless part at (120, 60) give
    // (20, 10).
    const QRect left = restless.translated(-rect.topLeft());
    const auto standing = [&](QImage grab) {
        if (!grab.isNull() && !left.isEmpty())
            QPainter(&grab).fillRect(left, Qt::black);
        return grab;
    };
    // Only an X11 application has a connection of its own (not the offscreen platform the suite runs on).
    auto *application = qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb")
        ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
        : nullptr;
    // Grabs are at least 10 ms apart, so that an animation's next frame
    // (16 ms on) falls between the first and the last of them.
    constexpr int kSameGrabs = 4;
    QImage shown;
    int same = 0;
    const bool still = waitFor([&] {
        QCoreApplication::processEvents();
        // A round trip on the application's own connection: the server has then carried out the
        // drawing Qt sent before it, so the grab shows it.
        if (application)
            std::free(xcb_get_input_focus_reply(application->connection(),
                                                xcb_get_input_focus(application->connection()), nullptr));
        QImage now = screen(rect);
        // The first grab meets a null picture and gives 0; three matches after it make 3 + 1 = 4
        // equal grabs. A difference or a failed grab starts over.
        same = !now.isNull() && standing(now) == standing(shown) ? same + 1 : 0;
        shown = std::move(now);
        return same + 1 >= kSameGrabs;
    });
    return still ? shown : QImage();
}

// The reply comes after the server has handled everything sent before on this connection. Other
// clients may still be reacting to it.
void TestDesktop::sync()
{
    std::free(xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr));
}

quint32 TestDesktop::firstOutput()
{
    Reply<xcb_randr_get_screen_resources_reply_t> resources(
        xcb_randr_get_screen_resources_reply(mConnection, xcb_randr_get_screen_resources(mConnection, root()), nullptr),
        &std::free);
    if (!resources || xcb_randr_get_screen_resources_outputs_length(resources.get()) == 0)
        return 0;
    return xcb_randr_get_screen_resources_outputs(resources.get())[0];
}

xcb_atom_t TestDesktop::setMonitor(const QByteArray &name, const QRect &rect, bool primary, bool withOutput)
{
    // Announces version 1.5, which brought monitors; the reply itself is not used.
    Reply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(mConnection, xcb_randr_query_version(mConnection, 1, 5), nullptr), &std::free);
    const xcb_randr_output_t output = withOutput ? firstOutput() : 0;
    xcb_randr_monitor_info_t monitor {};
    monitor.name = atom(name.constData());
    monitor.primary = primary;
    monitor.nOutput = output ? 1 : 0;
    monitor.x = int16_t(rect.x());
    monitor.y = int16_t(rect.y());
    monitor.width = uint16_t(rect.width());
    monitor.height = uint16_t(rect.height());
    // Four pixels to a millimetre: 1920 pixels give 480 mm, about 102 dots per inch.
    monitor.width_in_millimeters = uint32_t(rect.width() / 4);
    monitor.height_in_millimeters = uint32_t(rect.height() / 4);
    // libxcb 1.15's xcb_randr_set_monitor() sends a request the server cuts
    // the connection for, so the request is put together here: the header
    // and window, the monitor, its outputs.
    struct Header
    {
        uint8_t major;
        uint8_t minor;
        uint16_t length;
        xcb_window_t window;
    } header { 0, 0, 0, root() };
    // xcb_send_request() may use the two entries in front of the ones it is given, so they are
    // left free and parts + 2 is passed.
    iovec parts[5] = {};
    parts[2] = { &header, sizeof header };
    parts[3] = { &monitor, sizeof monitor };
    parts[4] = { const_cast<xcb_randr_output_t *>(&output), output ? sizeof output : 0 };
    static const xcb_protocol_request_t request { 3, &xcb_randr_id, XCB_RANDR_SET_MONITOR, 1 };
    const xcb_void_cookie_t cookie { xcb_send_request(mConnection, XCB_REQUEST_CHECKED, parts + 2, &request) };
    Reply<xcb_generic_error_t> error(xcb_request_check(mConnection, cookie), &std::free);
    // The connection is looked at too, as a server that cut it leaves no error to read.
    return error || xcb_connection_has_error(mConnection) ? 0 : monitor.name;
}

void TestDesktop::removeMonitors(const QList<QByteArray> &names)
{
    for (const QByteArray &name : names) {
        // Checked, so the server has handled the request when the loop goes on; an error, such as
        // for a name without a monitor, is dropped.
        const xcb_void_cookie_t cookie = xcb_randr_delete_monitor_checked(mConnection, root(), atom(name.constData()));
        Reply<xcb_generic_error_t> error(xcb_request_check(mConnection, cookie), &std::free);
    }
}
