/*
 * Waits until windows are off an X11 screen and the places they showed in have been drawn again.
 * The owner reads the events of its own connection, when the socket notifier fires or a watch
 * needs them, and passes each to its watches. A watch records the visible part of each top-level
 * window, marks the window when it is unmapped or destroyed, and then adds up Damage rectangles
 * until they cover that part. Without the Damage extension a NullScreenClearance supplies the
 * watches. A watch refers to its owner even in its destructor, so the owner has to outlive it.
 */
#include "platform/capture/ScreenClearanceXcb.h"

#include "DesktopSession.h"
#include "WatchContext.h"
#include "XcbConnection.h"
#include "platform/capture/CaptureError.h"
#include "platform/capture/NullScreenClearance.h"

#include "platform/foundation/Clock.h"

#include <QLoggingCategory>
#include <QRegion>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/damage.h>
#include <xcb/xfixes.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcClearance, "pixmosa.platform.capture")

const QString kClearanceName = QStringLiteral("X11 screen clearance");

// The top-level window (a child of the root) that holds the window.
xcb_window_t topLevelOf(xcb_connection_t *c, xcb_window_t root, xcb_window_t window)
{
    // Window managers often put a program's window into a frame of their own: for window 12 in
    // frame 11 on the root, the first pass moves to 11 and the second returns it. The root itself,
    // or a window that is gone, gives XCB_NONE.
    while (window != XCB_NONE && window != root) {
        const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return XCB_NONE;
        if (tree->parent == root)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

// A top-level window's place on the root window, border included, and whether it shows.
struct Placement
{
    QRect rect;
    bool shown = false;
};

// Takes requests already sent, so that the caller can send those of all windows before it waits
// for the first reply.
Placement placement(xcb_connection_t *c, xcb_get_window_attributes_cookie_t attributes, xcb_get_geometry_cookie_t geometry)
{
    const XcbReply<xcb_get_window_attributes_reply_t> state(xcb_get_window_attributes_reply(c, attributes, nullptr));
    const XcbReply<xcb_get_geometry_reply_t> place(xcb_get_geometry_reply(c, geometry, nullptr));
    // A window destroyed in the meantime gives no reply and counts as not shown, with an empty
    // rectangle.
    if (!state || !place)
        return {};
    // X gives the size without the border, but x and y for the border's outer corner: a window 100
    // wide with a border of 2 covers 104 pixels.
    const int border = 2 * place->border_width;
    return { QRect(place->x, place->y, place->width + border, place->height + border),
             state->map_state == XCB_MAP_STATE_VIEWABLE };
}

} // namespace

// One wait: the windows watched, each until it is off the screen and the
// screen was drawn again where it showed.
class ScreenClearanceXcb::XcbWatch final : public ScreenClearance::Watch
{
public:
    XcbWatch(ScreenClearanceXcb &owner, const QList<quint32> &windows);
    ~XcbWatch() override;

    void keep(quint32 window) override;
    void whenCleared(std::chrono::milliseconds limit, std::function<void(bool)> done) override;
    void handle(const xcb_generic_event_t &event);
    // Once the events that came with the answers about the windows are
    // handled: a window not shown then, and not unmapped since the watch
    // began, was off the screen before.
    void settleFirstLook();
    bool watches(xcb_window_t topLevel) const;

private:
    // NotShown: not shown when asked, which an unmap reported since may
    // show to have come after the watch began.
    enum class State { Shown,
                       NotShown,
                       // Off the screen, but not yet drawn over everywhere it showed.
                       Unmapped,
                       // Nothing to wait for any more: drawn over, covered from the start, kept,
                       // or not on the screen to begin with.
                       Gone };
    struct Leaving
    {
        xcb_window_t topLevel = XCB_NONE;
        // The caller's ids that lie in this top-level window; keep() gives up the wait for it once
        // the last is removed.
        QList<quint32> given;
        // The part of the window that showed, on the root window.
        QRegion visible;
        // What was drawn there since it was unmapped.
        QRegion repainted;
        State state = State::Gone;
    };

    void findWindows(const QList<quint32> &windows);
    void leave(xcb_window_t window);
    void repainted(const QRect &area);
    bool isCleared() const;
    void finishIfCleared();
    void finish(bool cleared);

    ScreenClearanceXcb &mOwner;
    xcb_damage_damage_t mDamage = XCB_NONE;
    QList<Leaving> mWindows;
    std::function<void(bool)> mDone;
    WatchContext mContext { new QObject };
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

ScreenClearanceXcb::XcbWatch::XcbWatch(ScreenClearanceXcb &owner, const QList<quint32> &windows) : mOwner(owner)
{
    xcb_connection_t *c = owner.connection().get();
    // The damage is reported from before the windows are looked at, so that
    // no repaint after an unmap goes unseen.
    mDamage = xcb_generate_id(c);
    // At this level each drawing operation is reported with its own rectangle, and the damage need
    // not be subtracted for further reports to come.
    xcb_damage_create(c, mDamage, owner.connection().root(), XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    findWindows(windows);
    // Events that arrive while findWindows() waits for replies stay in xcb's queue, and reach this
    // watch at the next readEvents().
    owner.mWatches.append(this);
}

ScreenClearanceXcb::XcbWatch::~XcbWatch()
{
    // Taken out first, so that the search below for other watches of the same window does not find
    // this one.
    mOwner.mWatches.removeAll(this);
    if (mOwner.connection().hasError())
        return;
    xcb_connection_t *c = mOwner.connection().get();
    xcb_damage_destroy(c, mDamage);
    // The windows' events stop, unless another watch still waits for them.
    for (const Leaving &leaving : std::as_const(mWindows)) {
        // The event mask belongs to the connection and the window, and the owner's watches share
        // one connection: clearing it for this watch would silence the others too.
        if (!std::any_of(mOwner.mWatches.cbegin(), mOwner.mWatches.cend(),
                         [&](const XcbWatch *other) { return other->watches(leaving.topLevel); })) {
            const quint32 none = XCB_EVENT_MASK_NO_EVENT;
            xcb_change_window_attributes(c, leaving.topLevel, XCB_CW_EVENT_MASK, &none);
        }
    }
    // No reply is read after these requests, so nothing else here would send them.
    xcb_flush(c);
}

bool ScreenClearanceXcb::XcbWatch::watches(xcb_window_t topLevel) const
{
    return std::any_of(mWindows.cbegin(), mWindows.cend(), [&](const Leaving &w) { return w.topLevel == topLevel; });
}

void ScreenClearanceXcb::XcbWatch::findWindows(const QList<quint32> &windows)
{
    xcb_connection_t *c = mOwner.connection().get();
    const xcb_window_t root = mOwner.connection().root();
    for (const quint32 window : windows) {
        const xcb_window_t topLevel = topLevelOf(c, root, window);
        // The id is not a window any more, or is the root: there is nothing to wait for.
        if (topLevel == XCB_NONE)
            continue;
        const auto known = std::find_if(mWindows.begin(), mWindows.end(), [&](const Leaving &w) { return w.topLevel == topLevel; });
        // Two given windows in one frame leave the screen together, so they share an entry.
        if (known != mWindows.end()) {
            known->given.append(window);
            continue;
        }
        // Its unmap is reported from here on; whether it shows is asked after.
        const quint32 events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, topLevel, XCB_CW_EVENT_MASK, &events);
        mWindows.append({ topLevel, { window }, {}, {}, State::NotShown });
    }
    // The root's children from the bottom up: what lies above a window covers it.
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    const xcb_window_t *children = tree ? xcb_query_tree_children(tree.get()) : nullptr;
    const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
    QList<xcb_get_window_attributes_cookie_t> attributes;
    QList<xcb_get_geometry_cookie_t> geometries;
    // All requests go out before the first reply is read, which costs about one round trip in all
    // and not one or more for each child.
    for (int i = 0; i < count; ++i) {
        attributes.append(xcb_get_window_attributes(c, children[i]));
        geometries.append(xcb_get_geometry(c, children[i]));
    }
    const QRect screen(0, 0, mOwner.connection().screen()->width_in_pixels, mOwner.connection().screen()->height_in_pixels);
    QRegion above;
    // From the top down, so that "above" already holds every shown window that lies higher when a
    // window's turn comes. Watched windows are not added to it: they are to leave as well, and so
    // can't be relied on to cover what lies below.
    for (int i = count - 1; i >= 0; --i) {
        const Placement place = placement(c, attributes.at(i), geometries.at(i));
        const auto leaving = std::find_if(mWindows.begin(), mWindows.end(), [&](const Leaving &w) { return w.topLevel == children[i]; });
        if (leaving == mWindows.end()) {
            if (place.shown)
                above += place.rect & screen;
            continue;
        }
        // A window at 0,0 of 100 x 100 whose columns from 60 on are covered keeps a visible part
        // of 60 x 100. This is worked out for a window not shown as well, since an unmap still in
        // the queue may prove that it left after the watch began, and its repaint is then awaited.
        leaving->visible = QRegion(place.rect & screen).subtracted(above);
        if (place.shown)
            leaving->state = State::Shown;
        // Wholly covered by windows that stay: nothing to wait for.
        if (leaving->visible.isEmpty())
            leaving->state = State::Gone;
    }
    // A window that is not among the root's children any more has gone.
    for (Leaving &leaving : mWindows) {
        if (std::find(children, children + count, leaving.topLevel) == children + count)
            leaving.state = State::Gone;
    }
}

void ScreenClearanceXcb::XcbWatch::settleFirstLook()
{
    for (Leaving &leaving : mWindows) {
        if (leaving.state == State::NotShown)
            leaving.state = State::Gone;
    }
}

void ScreenClearanceXcb::XcbWatch::keep(quint32 window)
{
    for (Leaving &leaving : mWindows) {
        // The count limits this to the entry that held the id. With 5 and 7 in one frame, keeping
        // 5 leaves the entry waiting for 7, and keeping 7 too ends it.
        if (leaving.given.removeAll(window) > 0 && leaving.given.isEmpty())
            leaving.state = State::Gone;
    }
    finishIfCleared();
}

void ScreenClearanceXcb::XcbWatch::whenCleared(std::chrono::milliseconds limit, std::function<void(bool)> done)
{
    mDone = std::move(done);
    mOwner.clock().after(limit, mContext.get(), [this, alive = std::weak_ptr(mAlive)] {
        if (!alive.expired())
            finish(false);
    });
    // Events that xcb has already taken off the socket do not make the notifier fire, so they are
    // fetched here. The check after it serves windows that have gone already, for which no further
    // event need come.
    mOwner.readEvents();
    finishIfCleared();
}

void ScreenClearanceXcb::XcbWatch::handle(const xcb_generic_event_t &event)
{
    // The top bit marks an event sent by another client through SendEvent; without the mask such
    // an event would match none of the types.
    const quint8 type = event.response_type & 0x7f;
    if (type == XCB_UNMAP_NOTIFY)
        leave(reinterpret_cast<const xcb_unmap_notify_event_t &>(event).window);
    else if (type == XCB_DESTROY_NOTIFY)
        leave(reinterpret_cast<const xcb_destroy_notify_event_t &>(event).window);
    else if (type == mOwner.damageNotifyType()) {
        const auto &damage = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
        // Each watch has a damage object of its own but is handed the events of all of them, so
        // the others' are passed over.
        if (damage.damage == mDamage)
            repainted(QRect(damage.area.x, damage.area.y, damage.area.width, damage.area.height));
    }
    finishIfCleared();
}

void ScreenClearanceXcb::XcbWatch::leave(xcb_window_t window)
{
    for (Leaving &leaving : mWindows) {
        // A destroy after an unmap changes nothing, and a window that is Gone does not return to
        // waiting.
        if (leaving.topLevel == window && (leaving.state == State::Shown || leaving.state == State::NotShown))
            leaving.state = State::Unmapped;
    }
}

void ScreenClearanceXcb::XcbWatch::repainted(const QRect &area)
{
    for (Leaving &leaving : mWindows) {
        // Drawing from before the unmap may be the window's own, and does not show that the place
        // was drawn over.
        if (leaving.state != State::Unmapped)
            continue;
        leaving.repainted += area;
        // For a visible part of 100 x 100, damage of the rows 0 to 59 leaves 40 rows open; damage
        // of the rows 50 to 99 then covers the rest, and the window is Gone. The rectangles may
        // overlap and come in any order.
        if (leaving.visible.subtracted(leaving.repainted).isEmpty())
            leaving.state = State::Gone;
    }
}

bool ScreenClearanceXcb::XcbWatch::isCleared() const
{
    // True for an empty list too, so a watch that found no windows clears at once.
    return std::all_of(mWindows.cbegin(), mWindows.cend(), [](const Leaving &w) { return w.state == State::Gone; });
}

void ScreenClearanceXcb::XcbWatch::finishIfCleared()
{
    // Before whenCleared() there is no mDone, and windows may go without a report. Several events
    // can each queue a call here, of which finish() lets the first through. Going through the
    // event loop keeps done from running inside readEvents(), in the middle of handing out an
    // event.
    if (mDone && isCleared())
        QTimer::singleShot(0, mContext.get(), [this, alive = std::weak_ptr(mAlive)] {
            if (!alive.expired())
                finish(true);
        });
}

void ScreenClearanceXcb::XcbWatch::finish(bool cleared)
{
    // Taken out before it is called, so that the later of the limit and the clearing finds nothing
    // to report. No member is used after the call, so done may destroy the watch.
    std::function<void(bool)> done = std::exchange(mDone, nullptr);
    if (!done)
        return;
    if (!cleared)
        qCInfo(lcClearance).noquote() << "windows were still on the screen when the wait for them ended";
    done(cleared);
}

ScreenClearanceXcb::ScreenClearanceXcb(const QByteArray &displayName) : ScreenClearanceXcb(displayName, Clock::steady())
{
}

ScreenClearanceXcb::ScreenClearanceXcb(const QByteArray &displayName, Clock &clock)
    : mConnection(XcbConnection::connect(displayName)), mClock(clock)
{
    xcb_connection_t *c = mConnection->get();
    const xcb_query_extension_reply_t *damage = mConnection->hasError() ? nullptr : xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) {
        // This path returns before listen(), so no events are read and watch() goes to the
        // fallback each time.
        mFallback = std::make_unique<NullScreenClearance>(QStringLiteral("the X server has no Damage extension"), clock);
        qCWarning(lcClearance).noquote() << "every wait for windows to leave the screen lasts its limit:"
                                         << mFallback->name();
        return;
    }
    // Damage asks for XFixes, whose regions it reports in.
    free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    // The extensions expect the client to state its version before its other requests. The replies
    // are not needed and are freed at once.
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    // The server assigns the numbers of extension events when it starts, so the type is its base
    // plus the extension's own offset: a base of 91 and an offset of 0 give 91.
    mDamageNotifyType = quint8(damage->first_event + XCB_DAMAGE_NOTIFY);
    listen();
}

ScreenClearanceXcb::~ScreenClearanceXcb()
{
    // Deleted in the body, while mConnection, whose descriptor it watches, still exists.
    delete mNotifier;
}

QString ScreenClearanceXcb::name() const
{
    return kClearanceName;
}

QString ScreenClearanceXcb::unavailableReason()
{
    return DesktopSession::x11UnavailableReason();
}

std::unique_ptr<ScreenClearance::Watch> ScreenClearanceXcb::watch(const QList<quint32> &windows)
{
    if (mFallback)
        return mFallback->watch(windows);
    // The connection may have broken since it was made. The watch then carries the error's text,
    // where an XcbWatch would wait for events that can't come.
    if (const Error error = mConnection->check(kClearanceName))
        return NullScreenClearance(error.localizedDescription(), mClock).watch(windows);
    auto watch = std::make_unique<XcbWatch>(*this, windows);
    // Has to come before settleFirstLook(): an unmap in the queue turns NotShown into Unmapped, so
    // the repaint is still waited for. Settled first, the window would be Gone too early.
    readEvents();
    watch->settleFirstLook();
    return watch;
}

void ScreenClearanceXcb::listen()
{
    // Qt does not read this connection by itself, so a notifier on its descriptor brings the
    // events into Qt's event loop.
    mNotifier = new QSocketNotifier(xcb_get_file_descriptor(mConnection->get()), QSocketNotifier::Read);
    connect(mNotifier, &QSocketNotifier::activated, this, &ScreenClearanceXcb::readEvents);
}

void ScreenClearanceXcb::readEvents()
{
    xcb_connection_t *c = mConnection->get();
    // Requests still in xcb's buffer would otherwise stay unsent, and the events they ask for
    // would not come.
    xcb_flush(c);
    // Returns null once no event is at hand and does not block; each event is the caller's to
    // free.
    while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
        // A watch may end while the event is handed on.
        for (XcbWatch *watch : QList<XcbWatch *>(mWatches)) {
            if (mWatches.contains(watch))
                watch->handle(*event);
        }
        std::free(event);
    }
}

} // namespace platform
