#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

// The other programs of a desktop under Xvfb, for the capture tests: an X
// client that makes windows of known colours at known places, presses keys
// and moves the pointer through XTest, grabs keys as another program would,
// and starts a window manager (openbox) or a compositing manager (xcompmgr).
class TestDesktop
{
public:
    struct Patch
    {
        QRect rect; // within the window
        QRgb colour;
    };
    struct WindowSpec
    {
        QRect rect; // root coordinates of the window's inside
        QRgb colour = 0xffffffff;
        QList<Patch> patches;
        QByteArray title;
        QByteArray className;
        QByteArray type; // "_NET_WM_WINDOW_TYPE_…"; none when empty
        quint32 pid = 0;
        bool overrideRedirect = false;
        // 32 bits with alpha (an ARGB visual) instead of the screen's depth.
        bool translucent = false;
    };

    explicit TestDesktop(const QByteArray &display);
    ~TestDesktop();

    bool isConnected() const;
    xcb_connection_t *connection() const { return mConnection; }
    xcb_window_t root() const { return mScreen->root; }

    // Makes the window, shows it and waits until it is shown (a window
    // manager maps it in a frame of its own).
    xcb_window_t createWindow(const WindowSpec &spec);
    // Brings the window to the front; with a window manager, waits until the
    // manager names it the active window.
    void raise(xcb_window_t window);
    // Paints the window (its background, not its patches) anew in another
    // colour, at once.
    void setWindowColour(xcb_window_t window, QRgb colour);
    // Asks the window manager to minimise the window (WM_CHANGE_STATE).
    void iconify(xcb_window_t window);
    bool isViewable(xcb_window_t window);
    // Other programs' windows: the viewable one titled title (a top-level
    // window or the client inside a window manager's frame), and the viewable
    // top-level one covering the whole screen (an overlay); 0 without one.
    xcb_window_t viewableWindowTitled(const QByteArray &title);
    xcb_window_t screenCoveringWindow();
    // The viewable top-level one covering the area (an overlay of one display); 0 without one.
    xcb_window_t windowCovering(const QRect &area);
    // The window's inside in root coordinates; empty when it is gone.
    QRect rootRect(xcb_window_t window);
    // The window that has the keyboard focus.
    xcb_window_t focusWindow();
    // Whether the window (or its frame) is the top-level window seen at the
    // point: the one a click there reaches.
    bool isUppermostAt(xcb_window_t window, const QPoint &rootPoint);
    // The top-level window (or frame) a click at the point reaches; 0 over the root.
    xcb_window_t uppermostAt(const QPoint &rootPoint);
    // Whether a program holds the keyboard grabbed. Found by trying to grab
    // it for a moment, which a program grabbing it in that moment is refused.
    bool keyboardGrabbed();
    // Where the keyboard and the pointer are and whether a program holds
    // either grabbed, with the windows' titles: for a failure's message.
    QByteArray describeInput();

    // Adds a RandR monitor (replacing one of the same name); with the
    // server's first output when withOutput, which then leaves its own
    // monitor. The name's atom, or 0 when the server refused.
    xcb_atom_t setMonitor(const QByteArray &name, const QRect &rect, bool primary, bool withOutput);
    // Takes the named monitors away, those an earlier test on this server left too.
    void removeMonitors(const QList<QByteArray> &names);
    quint32 firstOutput();

    // Starts openbox or xcompmgr on the display and waits until it serves.
    bool startWindowManager();
    // Ends the window manager: asked to quit, or killed as a crash would end
    // it; waits until it has gone.
    enum class ManagerEnd { Quit,
                            Crash };
    bool stopWindowManager(ManagerEnd end);
    bool windowManagerRuns();
    bool startCompositor();
    // Stops the compositing manager where it is (SIGSTOP), as a busy one
    // that has not drawn its next frame yet, or lets it go on (SIGCONT).
    void pauseCompositor(bool paused);
    bool compositorRuns() const;

    // XTest: the key typing the keysym, with the modifier keys held.
    void pressKey(quint32 keysym, const QList<quint32> &modifierKeysyms = {});
    void movePointer(const QPoint &root);
    // Moves the pointer there and clicks the first button.
    void click(const QPoint &root);
    // Two clicks there sent together, so that a loaded program still sees
    // them within its double-click interval.
    void doubleClick(const QPoint &root);
    // The first button pressed or let go where the pointer is, and a key
    // (a modifier, say) held down or let go: the parts of drags and of
    // Alt-held gestures.
    void pressButton();
    void releaseButton();
    void setKeyDown(quint32 keysym, bool down);
    // Grabs the key with exactly these modifiers, as another program holding
    // a hot key; true when granted.
    bool grabKey(quint32 keysym, quint16 modifiers);
    // Whether another program holds the key with exactly these modifiers:
    // a grab let go in the same breath when granted, so that the probe
    // hardly ever stands in the way of a program grabbing it meanwhile.
    bool isKeyHeldElsewhere(quint32 keysym, quint16 modifiers);

    // The root window's pixels through plain GetImage.
    QImage screen(const QRect &rect);
    // The pixels once this application has shown what it has to show there:
    // its events handled and everything it sent the X server done, until
    // grabs in a row over more than two frames' time are the same (a null
    // image when they never are). A part of the screen that never stands
    // still (an animation, in root coordinates) is left out of the comparison.
    QImage shownScreen(const QRect &rect, const QRect &restless = {});
    // Handles this application's events until it has taken in every event the
    // X server made of what this client did so far (pointer, keys, windows):
    // a mark sent after them comes back through the application's own queue.
    // False when the mark does not come within the timeout.
    bool waitForApplication(int timeoutMs = 10000);
    // Waits (without an event loop) until done() holds; false after the timeout.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000);
    void sync();

private:
    bool startProcess(QProcess &process, const QString &program, const QStringList &arguments,
                      const std::function<bool()> &ready);
    xcb_atom_t atom(const char *name);
    bool isOverrideRedirect(xcb_window_t window);
    // The window the window manager names active (_NET_ACTIVE_WINDOW).
    xcb_window_t activeWindow();
    // Whether the windows are redirected: a mapped probe window, off the
    // screen, has a picture the compositing manager keeps.
    bool isRedirected(xcb_window_t window);
    QList<xcb_window_t> children(xcb_window_t window);
    QByteArray windowName(xcb_window_t window);
    // The title of the window or of one of its children (a frame's client),
    // with the client's _NET_WM_STATE.
    QByteArray titleAround(xcb_window_t window);
    QByteArray windowStates(xcb_window_t window);
    void sendToWindowManager(xcb_window_t window, const char *type, uint32_t value);
    xcb_keycode_t keycode(quint32 keysym);
    void fakeKey(uint8_t type, xcb_keycode_t key);

    QByteArray mDisplay;
    xcb_connection_t *mConnection = nullptr;
    xcb_screen_t *mScreen = nullptr;
    QProcess mWindowManager;
    QProcess mCompositor;
};
