#pragma once

#include "platform/foundation/Error.h"

#include <QObject>
#include <functional>
#include <memory>

namespace platform {

class XcbConnection;

// The window the user works in, as the window manager reports it
// (_NET_ACTIVE_WINDOW on X11), watched as it changes, and handed the
// keyboard again the way a task bar asks for it. Where no X server or no
// window manager reports it, nothing is active and nothing is told.
class ActiveWindow : public QObject
{
public:
    struct Window
    {
        quint32 id = 0;
        // The owner's process, from _NET_WM_PID; 0 where it does not say.
        qint64 pid = 0;
        bool operator==(const Window &) const = default;
    };
    using ChangeHandler = std::function<void(const Window &previous, const Window &current)>;

    // On the display named, or $DISPLAY when the name is empty.
    explicit ActiveWindow(const QByteArray &displayName = {});
    ~ActiveWindow() override;

    Window active();
    // Asks the window manager to activate the window; an error without an X server.
    Error activate(quint32 window);
    // Told on the main thread each time another window becomes active, with
    // the one that was; no handler stops the watch.
    void setChangeHandler(ChangeHandler handler);

private:
    void readEvents();
    void readQueuedEventsLater();
    Window windowWithId(quint32 id);

    std::unique_ptr<XcbConnection> mConnection;
    QObject *mNotifier = nullptr;
    ChangeHandler mChanged;
    Window mActive;
};

} // namespace platform
