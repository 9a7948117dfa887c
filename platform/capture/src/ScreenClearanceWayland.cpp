/*
 * Waits for windows to leave the screen on Wayland, where a client can follow just its own
 * windows. A watch splits the given ids into this program's windows and the others. Its own are
 * followed through visibleChanged, and once they are all hidden a sync round trip tells that the
 * compositor has caught up. The wait then ends with true if there are no others, and otherwise
 * with false at the limit.
 */
#include "platform/capture/ScreenClearanceWayland.h"

#include "DesktopSession.h"
#include "WatchContext.h"

#include "platform/foundation/Clock.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcWaylandClearance, "pixmosa.platform.capture")

wl_display *qtDisplay()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display *>(native->nativeResourceForIntegration(QByteArrayLiteral("wl_display"))) : nullptr;
}

QWindow *ownWindow(quint32 id)
{
    for (QWindow *window : QGuiApplication::allWindows()) {
        // winId() would create a native window for a QWindow that has none yet, so handle() is
        // asked first.
        if (window->handle() && quint32(window->winId()) == id)
            return window;
    }
    return nullptr;
}

// One wait: this program's windows watched until they are hidden and the
// compositor has caught up with that; the other programs' until the limit.
class WaylandWatch final : public QObject, public ScreenClearance::Watch
{
public:
    WaylandWatch(Clock &clock, const QList<quint32> &windows) : mClock(clock)
    {
        for (const quint32 id : windows) {
            if (QWindow *window = ownWindow(id))
                mOwn.append({ window, id });
            else
                mOthers.append(id);
        }
    }

    ~WaylandWatch() override
    {
        // An answer still on its way would otherwise reach the listener with a pointer to the
        // deleted watch.
        if (mSync)
            wl_callback_destroy(mSync);
    }

    void keep(quint32 window) override
    {
        mOthers.removeAll(window);
        mOwn.removeIf([&](const Own &own) { return own.id == window; });
        if (mDone)
            syncOnceHidden();
    }

    void whenCleared(std::chrono::milliseconds limit, std::function<void(bool)> done) override
    {
        mDone = std::move(done);
        // mAlive goes with the watch, so the weak pointer tells the callback whether "this" may
        // still be used.
        mClock.after(limit, mContext.get(), [this, alive = std::weak_ptr(mAlive)] {
            if (!alive.expired())
                finish(false);
        });
        for (const Own &own : std::as_const(mOwn)) {
            // A window deleted since the watch was made leaves a null QPointer and counts as
            // hidden.
            if (own.window)
                connect(own.window, &QWindow::visibleChanged, this, [this] { syncOnceHidden(); });
        }
        // The windows may be hidden already, and then no visibleChanged would start the sync.
        syncOnceHidden();
    }

private:
    struct Own
    {
        QPointer<QWindow> window;
        quint32 id = 0;
    };

    bool ownWindowsHidden() const
    {
        return std::none_of(mOwn.cbegin(), mOwn.cend(), [](const Own &own) { return own.window && own.window->isVisible(); });
    }

    // Once the windows are down, the compositor is asked to answer after
    // handling what Qt sent to take them down.
    void syncOnceHidden()
    {
        // Reached on each visibility change; a sync under way or finished ends it here, so a watch
        // syncs once.
        if (mSync || mSynced || !ownWindowsHidden())
            return;
        if (mOwn.isEmpty()) {
            synced();
            return;
        }
        wl_display *display = qtDisplay();
        if (!display) {
            qCWarning(lcWaylandClearance).noquote() << "Qt's Wayland display is not at hand; the wait lasts its limit";
            return;
        }
        // libwayland keeps the pointer to the listener and not a copy, so the listener has to be
        // static.
        static const wl_callback_listener listener { [](void *data, wl_callback *, uint32_t) {
            static_cast<WaylandWatch *>(data)->synced();
        } };
        // Requests are handled in order within one connection, which is why this has to be Qt's
        // own.
        mSync = wl_display_sync(display);
        wl_callback_add_listener(mSync, &listener, this);
        wl_display_flush(display);
    }

    void synced()
    {
        // Clearing mSync keeps the destructor from destroying the callback a second time.
        if (mSync)
            wl_callback_destroy(std::exchange(mSync, nullptr));
        mSynced = true;
        // Nothing here can see the other programs' windows go, so the limit ends the wait.
        if (!mOthers.isEmpty())
            return;
        // Reported from the event loop, so a true result does not call done from within
        // whenCleared() or the Wayland callback.
        QTimer::singleShot(0, mContext.get(), [this, alive = std::weak_ptr(mAlive)] {
            if (!alive.expired())
                finish(true);
        });
    }

    void finish(bool cleared)
    {
        // Emptied before the call, so that whichever of the limit and the sync comes first reports
        // alone.
        if (std::function<void(bool)> done = std::exchange(mDone, nullptr))
            done(cleared);
    }

    Clock &mClock;
    QList<Own> mOwn;
    QList<quint32> mOthers;
    wl_callback *mSync = nullptr;
    bool mSynced = false;
    std::function<void(bool)> mDone;
    WatchContext mContext { new QObject };
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace

ScreenClearanceWayland::ScreenClearanceWayland() : ScreenClearanceWayland(Clock::steady())
{
}

ScreenClearanceWayland::ScreenClearanceWayland(Clock &clock) : mClock(clock)
{
}

QString ScreenClearanceWayland::unavailableReason()
{
    return DesktopSession::waylandWindowsUnavailableReason();
}

QString ScreenClearanceWayland::name() const
{
    return QStringLiteral("Wayland screen clearance");
}

std::unique_ptr<ScreenClearance::Watch> ScreenClearanceWayland::watch(const QList<quint32> &windows)
{
    return std::make_unique<WaylandWatch>(mClock, windows);
}

} // namespace platform
