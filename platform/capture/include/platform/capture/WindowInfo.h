#pragma once

#include <QRectF>
#include <QString>
#include <QtGlobal>

namespace platform {

// What a window is for, as the program that made it says (the window types of
// the freedesktop window-manager hints).
enum class WindowType {
    Normal,
    Desktop,
    Dock,
    Toolbar,
    Menu,
    Utility,
    Splash,
    Dialog,
    DropdownMenu,
    PopupMenu,
    Tooltip,
    Notification,
    Combo,
    DragAndDrop,
};

// One window of the desktop. Frames are in the global y-up points of
// Display::frame.
struct WindowInfo
{
    // The window of the program (its title, type and owner belong to it);
    // ScreenGrabber::grabWindow() takes it.
    quint32 id = 0;
    // The window the window system stacks: the window manager's frame around
    // it, or the window itself where it has none.
    quint32 topLevel = 0;
    // The top-level window with its decorations.
    QRectF frame;
    // Without the window manager's decorations.
    QRectF contentFrame;
    WindowType type = WindowType::Normal;
    QString title;
    // The program's class name (the second word of WM_CLASS).
    QString ownerName;
    // The owner's process; 0 where it does not say.
    qint64 pid = 0;
    // Placed by the program itself, past the window manager (menus, tooltips).
    bool isOverrideRedirect = false;
    // Shown on the screen now.
    bool isVisible = false;
    bool isMinimized = false;
    // Kept above ordinary windows.
    bool isAbove = false;

    bool operator==(const WindowInfo &) const = default;
};

} // namespace platform
