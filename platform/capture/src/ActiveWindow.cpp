#include "platform/capture/ActiveWindow.h"

#include "XcbConnection.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <utility>

namespace platform {

namespace {

const QString kActiveWindowName = QStringLiteral("active window");
// What _NET_ACTIVE_WINDOW calls a request of a task bar or pager, which window
// managers grant without their guard against windows that steal the focus.
constexpr quint32 kSourcePager = 2;

} // namespace

ActiveWindow::ActiveWindow(const QByteArray &displayName)
    : mConnection(XcbConnection::connect(displayName))
{
    mActive = active();
}

ActiveWindow::~ActiveWindow()
{
    delete mNotifier;
}

ActiveWindow::Window ActiveWindow::windowWithId(quint32 id)
{
    Window window { id, 0 };
    const QList<quint32> pid = mConnection->property32(id, mConnection->atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    if (!pid.isEmpty())
        window.pid = pid.first();
    return window;
}

ActiveWindow::Window ActiveWindow::active()
{
    if (mConnection->hasError())
        return {};
    const QList<quint32> active
        = mConnection->property32(mConnection->root(), mConnection->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    Window window;
    if (!active.isEmpty() && active.first() != 0)
        window = windowWithId(active.first());
    readQueuedEventsLater();
    return window;
}

void ActiveWindow::readQueuedEventsLater()
{
    // Waiting for a reply reads the events that came before it into xcb's
    // queue, where the socket's notifier no longer sees them.
    if (mNotifier)
        QMetaObject::invokeMethod(this, &ActiveWindow::readEvents, Qt::QueuedConnection);
}

Error ActiveWindow::activate(quint32 window)
{
    if (const Error error = mConnection->check(kActiveWindowName))
        return error;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = mConnection->atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = kSourcePager;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(mConnection->get(), 0, mConnection->root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(mConnection->get());
    return {};
}

void ActiveWindow::setChangeHandler(ChangeHandler handler)
{
    mChanged = std::move(handler);
    if (!mChanged || mNotifier || mConnection->hasError())
        return;
    const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(mConnection->get(), mConnection->root(), XCB_CW_EVENT_MASK, &events);
    xcb_flush(mConnection->get());
    mActive = active();
    auto *notifier = new QSocketNotifier(xcb_get_file_descriptor(mConnection->get()), QSocketNotifier::Read);
    connect(notifier, &QSocketNotifier::activated, this, &ActiveWindow::readEvents);
    mNotifier = notifier;
}

void ActiveWindow::readEvents()
{
    const xcb_atom_t activeAtom = mConnection->atom("_NET_ACTIVE_WINDOW");
    bool changed = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(mConnection->get())) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            changed |= reinterpret_cast<xcb_property_notify_event_t *>(event)->atom == activeAtom;
        std::free(event);
    }
    if (!changed)
        return;
    // Between two windows the window manager may name none for a moment: the
    // window before is the last one it named.
    const Window current = active();
    if (current.id == 0 || current.id == mActive.id)
        return;
    const Window previous = std::exchange(mActive, current);
    if (mChanged)
        mChanged(previous, mActive);
}

} // namespace platform
