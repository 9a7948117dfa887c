#include "platform/capture/WindowCatalogXcb.h"

#include "DesktopSession.h"
#include "RandrLayout.h"
#include "XcbConnection.h"
#include "XcbWindowTree.h"
#include "platform/capture/CaptureError.h"
#include "platform/graphics/Geometry.h"

#include <QSet>
#include <algorithm>
#include <array>

namespace platform {

namespace {

const QString kCatalogName = QStringLiteral("X11 window catalog");

// How deep below its frame a window manager may keep the program's window.
constexpr int kFrameDepth = 3;
// WM_STATE's first word for a minimised window.
constexpr quint32 kIconicState = 3;

struct TypeName
{
    const char *atom;
    WindowType type;
};

constexpr std::array kTypeNames {
    TypeName { "_NET_WM_WINDOW_TYPE_NORMAL", WindowType::Normal },
    TypeName { "_NET_WM_WINDOW_TYPE_DESKTOP", WindowType::Desktop },
    TypeName { "_NET_WM_WINDOW_TYPE_DOCK", WindowType::Dock },
    TypeName { "_NET_WM_WINDOW_TYPE_TOOLBAR", WindowType::Toolbar },
    TypeName { "_NET_WM_WINDOW_TYPE_MENU", WindowType::Menu },
    TypeName { "_NET_WM_WINDOW_TYPE_UTILITY", WindowType::Utility },
    TypeName { "_NET_WM_WINDOW_TYPE_SPLASH", WindowType::Splash },
    TypeName { "_NET_WM_WINDOW_TYPE_DIALOG", WindowType::Dialog },
    TypeName { "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", WindowType::DropdownMenu },
    TypeName { "_NET_WM_WINDOW_TYPE_POPUP_MENU", WindowType::PopupMenu },
    TypeName { "_NET_WM_WINDOW_TYPE_TOOLTIP", WindowType::Tooltip },
    TypeName { "_NET_WM_WINDOW_TYPE_NOTIFICATION", WindowType::Notification },
    TypeName { "_NET_WM_WINDOW_TYPE_COMBO", WindowType::Combo },
    TypeName { "_NET_WM_WINDOW_TYPE_DND", WindowType::DragAndDrop },
};

// A child of the root as the server has it, before the program's window in
// it is looked for.
struct TopLevel
{
    xcb_window_t window = XCB_WINDOW_NONE;
    QRect outer;
    bool viewable = false;
    bool overrideRedirect = false;
};

// The children of the root that can hold windows, from the bottom of the
// stack to its top, each with its place and state (asked all at once).
QList<TopLevel> topLevels(XcbConnection &connection)
{
    xcb_connection_t *c = connection.get();
    const QList<xcb_window_t> children = XcbWindowTree::children(connection, connection.root());
    QList<xcb_get_window_attributes_cookie_t> attributeCookies;
    QList<xcb_get_geometry_cookie_t> geometryCookies;
    for (const xcb_window_t child : children) {
        attributeCookies.append(xcb_get_window_attributes(c, child));
        geometryCookies.append(xcb_get_geometry(c, child));
    }
    QList<TopLevel> found;
    for (qsizetype i = 0; i < children.size(); ++i) {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, attributeCookies.at(i), nullptr));
        const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookies.at(i), nullptr));
        if (!attributes || !geometry || attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
            continue;
        const int border = geometry->border_width;
        found.append({ children.at(i),
                       QRect(geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border),
                       attributes->map_state == XCB_MAP_STATE_VIEWABLE, bool(attributes->override_redirect) });
    }
    return found;
}

// The program's window held by a top-level window: itself, or the first
// managed window found below it.
std::optional<xcb_window_t> managedWindowIn(
    XcbConnection &connection, xcb_window_t window, const QSet<quint32> &managed, int depth)
{
    if (managed.contains(window))
        return window;
    if (depth == 0)
        return std::nullopt;
    for (const xcb_window_t child : XcbWindowTree::children(connection, window))
        if (const std::optional<xcb_window_t> found = managedWindowIn(connection, child, managed, depth - 1))
            return found;
    return std::nullopt;
}

// The properties of a program's window, read into its description.
class WindowProperties
{
public:
    WindowProperties(XcbConnection &connection, xcb_window_t window)
        : mConnection(connection), mWindow(window)
    {
    }

    // The states and decorations are the window manager's: without one
    // running, what a manager that has gone left on the window is not read.
    void describe(WindowInfo &info, const NativeSpace &space, const QRect &outer, bool hasWindowManager)
    {
        XcbConnection &x = mConnection;
        const QByteArray netName = x.property(mWindow, x.atom("_NET_WM_NAME"), x.atom("UTF8_STRING"));
        info.title = netName.isEmpty() ? QString::fromLatin1(x.property(mWindow, XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
                                       : QString::fromUtf8(netName);
        const QList<QByteArray> classNames = x.property(mWindow, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
        info.ownerName = classNames.size() > 1 ? QString::fromLocal8Bit(classNames.at(1)) : QString();
        const QList<quint32> pid = x.property32(mWindow, x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
        info.pid = pid.isEmpty() ? 0 : qint64(pid.first());
        info.type = type(info.isOverrideRedirect);
        info.frame = space.rectFromNative(QRectF(outer));
        info.contentFrame = info.frame;
        if (!hasWindowManager)
            return;
        const QList<quint32> states = x.property32(mWindow, x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
        const QList<quint32> wmState = x.property32(mWindow, x.atom("WM_STATE"), x.atom("WM_STATE"));
        info.isMinimized = states.contains(x.atom("_NET_WM_STATE_HIDDEN"))
            || (!wmState.isEmpty() && wmState.first() == kIconicState);
        info.isAbove = states.contains(x.atom("_NET_WM_STATE_ABOVE"));
        info.contentFrame = space.rectFromNative(QRectF(content(outer)));
    }

private:
    WindowType type(bool overrideRedirect)
    {
        XcbConnection &x = mConnection;
        // The first type named that this layer knows; programs name the
        // types they want, most specific first.
        for (const quint32 named : x.property32(mWindow, x.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM))
            for (const TypeName &known : kTypeNames)
                if (x.atom(known.atom) == named)
                    return known.type;
        const bool transient = !x.property32(mWindow, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW).isEmpty();
        return transient && !overrideRedirect ? WindowType::Dialog : WindowType::Normal;
    }

    // The frame less the decorations the window manager says it drew.
    QRect content(const QRect &outer)
    {
        XcbConnection &x = mConnection;
        const QList<quint32> extents = x.property32(mWindow, x.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
        if (extents.size() != 4)
            return outer;
        const QRect inner = outer.adjusted(int(extents[0]), int(extents[2]), -int(extents[1]), -int(extents[3]));
        return inner.isValid() ? inner : outer;
    }

    XcbConnection &mConnection;
    xcb_window_t mWindow;
};

// The window manager's check window while a manager runs. The root keeps
// the properties of a manager that has gone, so the window must still exist
// and name itself in the same property, as a running manager's does.
std::optional<xcb_window_t> windowManagerCheck(XcbConnection &x)
{
    const xcb_atom_t checkAtom = x.atom("_NET_SUPPORTING_WM_CHECK");
    const QList<quint32> check = x.property32(x.root(), checkAtom, XCB_ATOM_WINDOW);
    if (check.isEmpty())
        return std::nullopt;
    const QList<quint32> own = x.property32(check.first(), checkAtom, XCB_ATOM_WINDOW);
    if (own.isEmpty() || own.first() != check.first())
        return std::nullopt;
    return check.first();
}

} // namespace

WindowCatalogXcb::WindowCatalogXcb(const QByteArray &displayName)
    : mConnection(XcbConnection::connect(displayName))
{
}

WindowCatalogXcb::~WindowCatalogXcb() = default;

QString WindowCatalogXcb::name() const
{
    return kCatalogName;
}

QString WindowCatalogXcb::unavailableReason()
{
    return DesktopSession::x11UnavailableReason();
}

Result<QList<WindowInfo>> WindowCatalogXcb::windows()
{
    return collect(std::nullopt);
}

Result<QList<WindowInfo>> WindowCatalogXcb::windowsAtPoint(const QPointF &point)
{
    return collect(point);
}

Result<QList<WindowInfo>> WindowCatalogXcb::collect(const std::optional<QPointF> &point)
{
    if (const Error error = mConnection->check(kCatalogName))
        return error;
    XcbConnection &x = *mConnection;
    // The window manager's own window that tells it runs is none of the desktop's.
    const std::optional<xcb_window_t> check = windowManagerCheck(x);
    const bool hasWindowManager = check.has_value();
    // What a manager that has gone left on the root no longer holds.
    const QList<quint32> stacking = hasWindowManager
        ? x.property32(x.root(), x.atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW)
        : QList<quint32>();
    const QSet<quint32> managed(stacking.cbegin(), stacking.cend());
    const NativeSpace space = RandrLayout::read(x);
    QList<WindowInfo> found;
    const QList<TopLevel> stack = topLevels(x);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        const TopLevel &top = *it;
        if (top.window == check)
            continue;
        if (point && (!top.viewable || !geom::containsPoint(space.rectFromNative(QRectF(top.outer)), *point)))
            continue;
        std::optional<xcb_window_t> window;
        if (top.overrideRedirect)
            window = top.viewable ? std::optional(top.window) : std::nullopt;
        else if (hasWindowManager)
            window = managedWindowIn(x, top.window, managed, kFrameDepth);
        else if (top.viewable)
            window = top.window;
        if (!window)
            continue;
        WindowInfo info;
        info.id = *window;
        info.topLevel = top.window;
        info.isOverrideRedirect = top.overrideRedirect;
        info.isVisible = top.viewable;
        WindowProperties(x, *window).describe(info, space, top.outer, hasWindowManager);
        found.append(info);
    }
    return found;
}

Result<WindowInfo> WindowCatalogXcb::window(quint32 id)
{
    Result<QList<WindowInfo>> all = windows();
    if (!all)
        return all.error();
    for (const WindowInfo &info : *all)
        if (info.id == id || info.topLevel == id)
            return info;
    return captureError(kCaptureNoSuchWindow, kCatalogName, QStringLiteral("There is no window %1.").arg(id));
}

} // namespace platform
