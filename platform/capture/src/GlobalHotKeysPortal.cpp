/*
 * Binds hot keys through the desktop portal's global shortcuts, asynchronously. Registering and
 * unregistering change mWanted and start a zero timer, so a burst of changes ends in one bind().
 * That closes the old session and runs a chain of requests, CreateSession, BindShortcuts and
 * ListShortcuts, each started by the answer to the one before. mRequest holds the request under
 * way, and answers to any other are ignored. The chain ends in takeBound() or fail(), which set
 * mBound and mProblem and tell the listener.
 */
#include "platform/capture/GlobalHotKeysPortal.h"

#include "CaptureLog.h"
#include "PortalBus.h"
#include "PortalRequest.h"
#include "ShortcutTrigger.h"
#include "platform/capture/CaptureError.h"
#include "platform/system/BusServices.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusVariant>

namespace platform {

namespace {

const QString kPortalHotKeysName = QStringLiteral("the desktop portal's global shortcuts");
const QString kPortalShortcutsObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalShortcutsSession = QStringLiteral("org.freedesktop.portal.Session");
const QString kPortalShortcutPrefix = QStringLiteral("hotkey-");
// Asking the interface's version may start the portal.
constexpr int kPortalVersionTimeout = 10000;

// One shortcut of BindShortcuts' list, "(sa{sv})".
struct PortalShortcut
{
    QString id;
    QVariantMap properties;
};

// The order of the fields is the wire format and must match operator>> below. QtDBus needs both
// operators to register the type.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace platform

// Has to stand outside any namespace, hence the closing and reopening around it. It lets a
// PortalShortcut be kept in a QVariant.
Q_DECLARE_METATYPE(platform::PortalShortcut)

namespace platform {

namespace {

QString portalShortcutId(int id)
{
    return kPortalShortcutPrefix + QString::number(id);
}

// Reverses portalShortcutId: "hotkey-3" gives 3, and a name without the prefix or without a valid
// number gives nothing.
std::optional<int> idOfPortalShortcut(const QString &shortcut)
{
    if (!shortcut.startsWith(kPortalShortcutPrefix))
        return std::nullopt;
    bool ok = false;
    const int id = shortcut.mid(kPortalShortcutPrefix.size()).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

// The triggers of a list of shortcuts, "a(sa{sv})", by id.
QMap<int, QString> portalTriggersOf(const QDBusArgument &argument)
{
    QList<PortalShortcut> shortcuts;
    argument >> shortcuts;
    QMap<int, QString> triggers;
    for (const PortalShortcut &shortcut : shortcuts) {
        const std::optional<int> id = idOfPortalShortcut(shortcut.id);
        const QString trigger = shortcut.properties.value(QStringLiteral("trigger_description")).toString();
        // A shortcut without a trigger text is left out, so takeBound counts it as one without a
        // key.
        if (id && !trigger.isEmpty())
            triggers.insert(*id, trigger);
    }
    return triggers;
}

} // namespace

GlobalHotKeysPortal::GlobalHotKeysPortal(const QString &busAddress) : mConnectionName(PortalBus::connect(busAddress))
{
    // Both the element and the list must be registered before bindShortcuts puts a list into a
    // message; QtDBus cannot marshal an unknown type.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    mBindTimer.setSingleShot(true);
    // Zero means the next turn of the event loop: ten registerHotKey calls in a row lead to one
    // session, not ten.
    mBindTimer.setInterval(0);
    connect(&mBindTimer, &QTimer::timeout, this, &GlobalHotKeysPortal::bind);
    QDBusConnection bus = PortalBus::of(mConnectionName);
    bus.connect(kServiceName, kPortalShortcutsObject, kInterface, QStringLiteral("Activated"), this,
                SLOT(handleActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    bus.connect(kServiceName, kPortalShortcutsObject, kInterface, QStringLiteral("ShortcutsChanged"), this,
                SLOT(handleShortcutsChanged(QDBusMessage)));
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &GlobalHotKeysPortal::letGo);
}

GlobalHotKeysPortal::~GlobalHotKeysPortal()
{
    // Without the application the bus is gone, and the portal closes the
    // sessions of a program that left it.
    if (QCoreApplication::instance())
        letGo();
    PortalBus::disconnect(mConnectionName);
}

// The final release, at quitting or destruction. Unlike unregisterAll it does not go through the
// timer, which would need an event loop that is ending. For the same reason the request is
// destroyed at once instead of by deleteLater.
void GlobalHotKeysPortal::letGo()
{
    mWanted.clear();
    mBindTimer.stop();
    mRequest.reset();
    closeSession();
}

QString GlobalHotKeysPortal::name() const
{
    return kPortalHotKeysName;
}

QString GlobalHotKeysPortal::unavailableReason(const QString &busAddress)
{
    return PortalBus::ask(busAddress, [](const QDBusConnection &bus) { return unavailableReasonOn(bus); });
}

// An empty result means the portal can be used. The service is checked first, then the interface
// by reading its version, a blocking call.
QString GlobalHotKeysPortal::unavailableReasonOn(const QDBusConnection &bus)
{
    if (const QString reason = BusServices::unavailableReason(bus, kServiceName); !reason.isEmpty())
        return reason;
    // The portal has the interface only where the desktop's portal back-end implements it.
    QDBusMessage get = QDBusMessage::createMethodCall(kServiceName, kPortalShortcutsObject, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kInterface << QStringLiteral("version");
    const QDBusReply<QDBusVariant> version = bus.call(get, QDBus::Block, kPortalVersionTimeout);
    // An error reply and a version of 0 both count as the interface being absent.
    if (!version.isValid() || version.value().variant().toUInt() == 0)
        return QStringLiteral("the desktop portal has no %1 (no portal back-end of this desktop implements it: %2)")
            .arg(kInterface, version.error().message());
    return {};
}

// Success means only that the wish was recorded. Whether the desktop grants the key is known
// later, through bindings() and the change and refusal callbacks. Registering an id again replaces
// its trigger and description.
Error GlobalHotKeysPortal::registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &description)
{
    const std::optional<QString> trigger = shortcutTrigger(keyCode, modifierMask);
    if (!trigger)
        return captureError(kCaptureUnsupported, kPortalHotKeysName, QStringLiteral("Key code %1 has no name the desktop knows.").arg(keyCode));
    mWanted.insert(id, { *trigger, description });
    scheduleBind();
    return {};
}

void GlobalHotKeysPortal::unregisterHotKey(int id)
{
    // An unknown id schedules nothing, so the session in use is not torn down for it.
    if (mWanted.remove(id) > 0)
        scheduleBind();
}

// With mWanted empty, the bind() that follows closes the session and opens no new one.
void GlobalHotKeysPortal::unregisterAll()
{
    mWanted.clear();
    scheduleBind();
}

GlobalHotKeys::Bindings GlobalHotKeysPortal::bindings() const
{
    return { kPortalHotKeysName, mBound, mProblem };
}

void GlobalHotKeysPortal::scheduleBind()
{
    // Makes bindings() report the wait already now, before the timer fires. Starting a running
    // timer restarts it, so the calls merge.
    mProblem = QStringLiteral("The desktop has not answered yet.");
    mBindTimer.start();
}

// The keys wanted now, in a session of their own: the portal binds a
// session's shortcuts once, and closing a session lets its keys go.
void GlobalHotKeysPortal::bind()
{
    // Dropped before anything else, so that a late answer of the former chain no longer matches
    // mRequest and cannot set mSession or mBound.
    dropRequest();
    closeSession();
    // Read before both are cleared. The waiting text of scheduleBind counts as well, so the
    // listener also hears when the last key was let go.
    const bool hadBindings = !mBound.isEmpty() || !mProblem.isEmpty();
    mBound.clear();
    mProblem.clear();
    if (mWanted.isEmpty()) {
        if (hadBindings)
            changed();
        return;
    }
    mProblem = QStringLiteral("The desktop has not answered yet.");
    // Shared by all objects of the process, which keeps tokens distinct: in process 4321 the
    // second session's token ends in "4321_2".
    static int sessions = 0;
    const QString sessionToken = QStringLiteral("pixmosa_hotkeys%1_%2").arg(QCoreApplication::applicationPid()).arg(++sessions);
    call(QStringLiteral("CreateSession"), {}, { { QStringLiteral("session_handle_token"), sessionToken } }, [this](const QVariantMap &results) {
        // The handle comes as a string; bindShortcuts and listShortcuts turn it into an object
        // path, the type the portal's methods take.
        mSession = results.value(QStringLiteral("session_handle")).toString();
        if (mSession.isEmpty())
            return fail(QStringLiteral("The desktop portal made no session for the hot keys."));
        bindShortcuts();
    });
}

void GlobalHotKeysPortal::bindShortcuts()
{
    QList<PortalShortcut> shortcuts;
    // The trigger goes as a preference only; the desktop may choose another or none.
    for (auto wanted = mWanted.cbegin(); wanted != mWanted.cend(); ++wanted)
        shortcuts.append({ portalShortcutId(wanted.key()),
                           { { QStringLiteral("description"), wanted->description },
                             { QStringLiteral("preferred_trigger"), wanted->trigger } } });
    const QVariantList arguments { QVariant::fromValue(QDBusObjectPath(mSession)), QVariant::fromValue(shortcuts), QString() };
    // The results are passed over here, as the list asked for next tells what is in force.
    call(QStringLiteral("BindShortcuts"), arguments, {}, [this](const QVariantMap &) { listShortcuts(); });
}

// What the desktop bound, which may differ from what BindShortcuts was asked.
void GlobalHotKeysPortal::listShortcuts()
{
    call(QStringLiteral("ListShortcuts"), { QVariant::fromValue(QDBusObjectPath(mSession)) }, {}, [this](const QVariantMap &results) {
        takeBound(results.value(QStringLiteral("shortcuts")));
    });
}

// Takes the full list, from ListShortcuts or from the ShortcutsChanged signal, and replaces mBound
// rather than merging, so a shortcut absent from the list loses its key.
void GlobalHotKeysPortal::takeBound(const QVariant &shortcuts)
{
    // A value that is no D-Bus argument, such as an absent result, gives an empty map, and then
    // all the wanted keys count as missing.
    mBound = shortcuts.canConvert<QDBusArgument>() ? portalTriggersOf(shortcuts.value<QDBusArgument>()) : QMap<int, QString>();
    // With three wanted and two bound the text says 2 of the 3.
    const qsizetype missing = mWanted.size() - mBound.size();
    mProblem = missing > 0 ? QStringLiteral("The desktop bound %1 of the %2 hot keys; the others have no key in its shortcut settings.")
                                 .arg(mBound.size())
                                 .arg(mWanted.size())
                           : QString();
    qCInfo(lcCapture).noquote() << kPortalHotKeysName << "bound" << mBound;
    changed();
}

// Starts one portal method and runs then with its results once the portal's response says it is
// done. There are two answers: the method's reply, which only gives the request's handle, and the
// later response with the outcome. Each failure of either ends in fail(), and then is not run.
void GlobalHotKeysPortal::call(const QString &method, const QVariantList &arguments, QVariantMap options,
                               std::function<void(const QVariantMap &results)> then)
{
    QDBusConnection bus = PortalBus::of(mConnectionName);
    // mRequest is empty at this point, since bind() and the response handler drop the old request
    // first. Otherwise the assignment would destroy a request whose handler may still be running.
    mRequest = std::make_unique<PortalRequest>(bus, kServiceName);
    PortalRequest *request = mRequest.get();
    request->setResponseHandler([this, method, request, then = std::move(then)](const PortalRequest::Response &response) {
        // A request given up for a newer one answers nothing.
        if (request != mRequest.get())
            return;
        // Has to precede then, which usually starts the next call and fills mRequest anew.
        // Deletion is deferred, so the request outlives its own handler.
        dropRequest();
        if (response.code == PortalRequest::kCancelled)
            return fail(QStringLiteral("Binding the hot keys was cancelled in the desktop's dialog."));
        if (response.code != PortalRequest::kDone)
            return fail(QStringLiteral("The desktop refused to bind the hot keys (%1 answered %2).").arg(method).arg(response.code));
        then(response.results);
    });
    // Tells the portal which token to build the request's handle from, so it must be set before
    // the message is made.
    options.insert(QStringLiteral("handle_token"), request->token());
    QDBusMessage message = QDBusMessage::createMethodCall(kServiceName, kPortalShortcutsObject, kInterface, method);
    // The options are the last argument of each portal method called here, so callers pass only
    // what comes before them.
    message.setArguments(QVariantList(arguments) << options);
    // The watcher is a child of the request and goes with it, so no reply reaches a request that
    // was deleted.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request, [this, method, request](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> handle = *call;
        if (request != mRequest.get())
            return;
        // After an error no response will come, so the chain has to end here.
        if (handle.isError())
            return fail(QStringLiteral("The desktop portal did not take %1: %2").arg(method, handle.error().message()));
        // Uses the handle the portal returned, whatever the token led to expect.
        request->follow(handle.value().path());
    });
}

// The request goes once the signal or reply being handled is done with it.
void GlobalHotKeysPortal::dropRequest()
{
    // release() empties mRequest at once, which makes later answers of this request stale, while
    // the object itself lives until the event loop deletes it.
    if (mRequest)
        mRequest.release()->deleteLater();
}

// Ends the chain. mWanted and an open session are left as they are until the next bind() or
// letGo(). The state is complete before the callbacks run, so they can read bindings().
void GlobalHotKeysPortal::fail(const QString &problem)
{
    dropRequest();
    mBound.clear();
    mProblem = problem;
    qCWarning(lcCapture).noquote() << kPortalHotKeysName << "are not bound:" << problem;
    changed();
    // The handler may let this object go (later) and set another.
    if (const std::function<void(const QString &)> refused = mRefused)
        refused(problem);
}

void GlobalHotKeysPortal::changed()
{
    if (mBindingsChanged)
        mBindingsChanged();
}

// Sends without waiting for an answer. Clearing mSession also makes handleActivated drop presses
// still on their way from the closed session.
void GlobalHotKeysPortal::closeSession()
{
    if (mSession.isEmpty())
        return;
    const QDBusMessage close = QDBusMessage::createMethodCall(kServiceName, mSession, kPortalShortcutsSession, QStringLiteral("Close"));
    PortalBus::of(mConnectionName).send(close);
    mSession.clear();
}

void GlobalHotKeysPortal::handleActivated(const QDBusObjectPath &session, const QString &shortcut, qulonglong, const QVariantMap &)
{
    // The session is compared as well as the id, because ids repeat from one session to the next.
    const std::optional<int> id = idOfPortalShortcut(shortcut);
    if (session.path() != mSession || !id || !mWanted.contains(*id) || !mHandler)
        return;
    mHandler(*id);
}

void GlobalHotKeysPortal::handleShortcutsChanged(const QDBusMessage &message)
{
    // The signal goes out for any session, so those of others are passed over. Its second argument
    // has the shape of ListShortcuts' result.
    if (qdbus_cast<QDBusObjectPath>(message.arguments().value(0)).path() != mSession)
        return;
    takeBound(message.arguments().value(1));
}

} // namespace platform
