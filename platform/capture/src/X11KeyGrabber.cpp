/*
 * Turns key presses that reach the root window into handler calls for registered ids. Each id owns
 * a list of exact server grabs, one for each pairing of a keycode with a set of lock bits, and a
 * new list is acquired before the old one is compared and released. Presses come back through the
 * connection's event queue, which is drained both when the socket becomes readable and from a zero
 * timer after a grab. A keyboard mapping change seen in that queue renews the lock bits first,
 * then the grabs built from them.
 */
#include "X11KeyGrabber.h"

#include "CaptureLog.h"
#include "XcbConnection.h"
#include "platform/capture/CaptureError.h"
#include "platform/system/KeyTranslation.h"
#include "platform/system/X11KeyGrab.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <utility>

namespace platform {

namespace {

// Caps Lock needs no keysym here: its bit is the fixed XCB_MOD_MASK_LOCK, while the bits of these
// two depend on the keyboard's mapping.
constexpr quint32 kNumLockKeysym = 0xff7f;
constexpr quint32 kScrollLockKeysym = 0xff14;
// The key and lock modifiers of an event's state; the rest are buttons.
constexpr quint16 kKeyModifiers = 0xff;

// The modifier bit the keyboard maps a key of that keysym to; 0 for none.
quint16 modifierOfKeysym(XcbConnection &connection, quint32 keysym)
{
    xcb_connection_t *c = connection.get();
    const QList<quint8> keys = X11KeyGrab::keycodesForKeysym(c, keysym);
    const XcbReply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!mapping || keys.isEmpty())
        return 0;
    // The reply is a flat table of eight rows, one per modifier bit, each keycodes_per_modifier
    // long, with 0 in unused slots. With 4 per row, a match at index 17 is row 4, slot 1, and
    // gives 1 << 4 = 0x10.
    const xcb_keycode_t *map = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < perModifier; ++i)
            if (map[modifier * perModifier + i] && keys.contains(map[modifier * perModifier + i]))
                return quint16(1 << modifier);
    return 0;
}

} // namespace

Result<std::unique_ptr<X11KeyGrabber>> X11KeyGrabber::open(const QByteArray &displayName, const QString &owner)
{
    std::unique_ptr<XcbConnection> connection = XcbConnection::connect(displayName);
    // Checked before construction because the constructor already sends requests. On an error the
    // connection closes as the pointer leaves scope.
    if (const Error error = connection->check(owner))
        return error;
    return std::unique_ptr<X11KeyGrabber>(new X11KeyGrabber(std::move(connection), owner));
}

X11KeyGrabber::X11KeyGrabber(std::unique_ptr<XcbConnection> connection, QString owner)
    : mConnection(std::move(connection)), mOwner(std::move(owner))
{
    // Must come before the first grab, since lockVariants() builds on these masks.
    readLockMasks();
    // Owned by the application, so it goes while the event loop still can
    // let it go, however long the grabber lives.
    mNotifier = new QSocketNotifier(
        xcb_get_file_descriptor(mConnection->get()), QSocketNotifier::Read, QCoreApplication::instance());
    connect(mNotifier, &QSocketNotifier::activated, this, &X11KeyGrabber::readEvents);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &X11KeyGrabber::releaseAll);
}

X11KeyGrabber::~X11KeyGrabber()
{
    releaseAll();
    // The QPointer is null when the application has already deleted the notifier, so it is not
    // deleted twice.
    delete mNotifier;
}

void X11KeyGrabber::readLockMasks()
{
    mNumLockMask = modifierOfKeysym(*mConnection, kNumLockKeysym);
    mScrollLockMask = modifierOfKeysym(*mConnection, kScrollLockKeysym);
}

QList<quint16> X11KeyGrabber::lockVariants() const
{
    // Starts from "no lock on" and doubles for each distinct lock bit. With Caps Lock 0x02, Num
    // Lock 0x10 and no Scroll Lock bit, the list grows from {0} to {0, 0x02} to {0, 0x02, 0x10,
    // 0x12}.
    QList<quint16> variants { 0 };
    for (const quint16 lock : { quint16(XCB_MOD_MASK_LOCK), mNumLockMask, mScrollLockMask }) {
        // Skips a lock the keyboard maps to no modifier, and one sharing its bit with an earlier
        // lock, which would only repeat variants.
        if (!lock || variants.contains(lock))
            continue;
        // The size is fixed before the loop because the loop appends to the same list.
        const qsizetype count = variants.size();
        for (qsizetype i = 0; i < count; ++i)
            variants.append(variants.at(i) | lock);
    }
    return variants;
}

qsizetype X11KeyGrabber::indexOf(int id) const
{
    for (qsizetype i = 0; i < mCombinations.size(); ++i)
        if (mCombinations.at(i).id == id)
            return i;
    return -1;
}

Error X11KeyGrabber::grab(int id, int keyCode, quint32 modifierMask)
{
    const qsizetype at = indexOf(id);
    // The old entry leaves the list here, so its grabs live on only in `held` until replaceGrabs()
    // has dealt with them.
    const QList<Grab> held = at < 0 ? QList<Grab>() : mCombinations.takeAt(at).grabs;
    Combination combination { id, keyCode, modifierMask, KeyTranslation::x11ModifiersForModifierMask(modifierMask), X11KeyGrab::keycodes(mConnection->get(), keyCode), {} };
    const Error error = replaceGrabs(combination, held);
    // Only a combination with all its grabs is listed, and the old entry of the id is gone by now,
    // so an id appears once at most.
    if (!error)
        mCombinations.append(combination);
    // Needed after a failure too: waiting for the server's answers may have pulled events into the
    // queue.
    scheduleRead();
    return error;
}

Error X11KeyGrabber::replaceGrabs(Combination &combination, const QList<Grab> &held)
{
    const Error error = combination.keycodes.isEmpty()
        ? captureError(kCaptureUnsupported, mOwner,
                       QStringLiteral("No key of this keyboard types key code %1.").arg(combination.keyCode))
        : holdAllVariants(combination, held);
    // After a failure combination.grabs is empty, so everything in `held` is released. After a
    // success only grabs missing from the new list go: if keycode 38 became 24, those for 38 do.
    releaseGrabs(held, combination.grabs);
    return error;
}

Error X11KeyGrabber::holdAllVariants(Combination &combination, const QList<Grab> &held)
{
    const QList<quint16> variants = lockVariants();
    for (const quint8 keycode : std::as_const(combination.keycodes)) {
        for (const quint16 variant : variants) {
            // One grab per keycode and variant: modifiers 0x04 with variants 0, 0x02, 0x10 and
            // 0x12 give 0x04, 0x06, 0x14 and 0x16, so two keycodes make eight grabs.
            const Grab grab { keycode, quint16(combination.modifiers | variant) };
            const X11KeyGrab::Outcome outcome = X11KeyGrab::grab(mConnection->get(), mConnection->root(), grab.keycode, grab.modifiers);
            if (outcome.answer == X11KeyGrab::Answer::Granted) {
                combination.grabs.append(grab);
                continue;
            }
            // Let go of what this combination got so far.
            releaseGrabs(std::exchange(combination.grabs, {}), held);
            // By now the combination's list is empty, and grabs that are also in `held` were
            // spared. The caller releases those.
            if (outcome.answer == X11KeyGrab::Answer::HeldElsewhere)
                return captureError(kCaptureKeyHeldElsewhere, mOwner,
                                    QStringLiteral("Another program holds the key combination (key code %1, modifiers %2).")
                                        .arg(combination.keyCode)
                                        .arg(combination.modifierMask, 0, 16));
            return captureError(kCaptureFailed, mOwner,
                                QStringLiteral("The X server refused the key grab with error %1.").arg(outcome.errorCode));
        }
    }
    return {};
}

void X11KeyGrabber::releaseGrabs(const QList<Grab> &grabs, const QList<Grab> &kept)
{
    for (const Grab &grab : grabs)
        if (!kept.contains(grab))
            X11KeyGrab::ungrab(mConnection->get(), mConnection->root(), grab.keycode, grab.modifiers);
}

void X11KeyGrabber::release(int id)
{
    if (const qsizetype at = indexOf(id); at >= 0)
        releaseGrabs(mCombinations.takeAt(at).grabs);
}

void X11KeyGrabber::releaseAll()
{
    for (const Combination &combination : std::as_const(mCombinations))
        releaseGrabs(combination.grabs);
    mCombinations.clear();
}

void X11KeyGrabber::regrabAll()
{
    readLockMasks();
    QList<Combination> kept;
    for (Combination combination : std::as_const(mCombinations)) {
        // Empties the copy's list, so that holdAllVariants() collects only the new grabs and
        // `held` keeps the old ones for comparison.
        const QList<Grab> held = std::exchange(combination.grabs, {});
        combination.keycodes = X11KeyGrab::keycodes(mConnection->get(), combination.keyCode);
        // A combination that cannot be grabbed under the new mapping is dropped from the list, and
        // its id has to be given to grab() again to come back.
        if (!replaceGrabs(combination, held))
            kept.append(combination);
    }
    mCombinations = kept;
}

void X11KeyGrabber::scheduleRead()
{
    // Events that came in with a reply wait in XCB's queue, where the socket
    // notifier does not see them.
    QTimer::singleShot(0, this, &X11KeyGrabber::readEvents);
}

void X11KeyGrabber::readEvents()
{
    xcb_connection_t *c = mConnection->get();
    // Collected over the whole queue, so that several mapping events in a row cause one regrab,
    // after the presses queued with them were matched.
    bool mappingChanged = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
        // Frees the event at the end of each round, also when the round ends in `continue`.
        const XcbReply<xcb_generic_event_t> owned(event);
        // The top bit only marks events sent by another client, so it is masked off before the
        // type is compared.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            const auto *mapping = reinterpret_cast<const xcb_mapping_notify_event_t *>(event);
            // A new mapping of the pointer's buttons moves no key and needs no regrab.
            mappingChanged |= mapping->request != XCB_MAPPING_POINTER;
            continue;
        }
        if (type != XCB_KEY_PRESS)
            continue;
        const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
        const quint16 locks = XCB_MOD_MASK_LOCK | mNumLockMask | mScrollLockMask;
        // Leaves only the modifiers that count. With Num Lock on 0x10, a state of 0x116 (Control,
        // Caps Lock, Num Lock, first button) loses the button to become 0x16, then the locks to
        // become 0x04.
        const quint16 modifiers = press->state & kKeyModifiers & ~locks;
        for (const Combination &combination : std::as_const(mCombinations)) {
            if (combination.modifiers == modifiers && combination.keycodes.contains(press->detail) && mHandler) {
                const int id = combination.id; // the handler may change the combinations
                mHandler(id);
                // Ends the walk because the handler may have changed the list being walked. One
                // press thus reaches one combination at most.
                break;
            }
        }
    }
    if (mappingChanged) {
        qCInfo(lcCapture).noquote() << mOwner << "grabs its keys anew for the changed keyboard";
        regrabAll();
    }
}

} // namespace platform
