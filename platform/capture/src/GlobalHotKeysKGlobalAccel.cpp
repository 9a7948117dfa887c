/*
 * Registers hot keys as actions of KDE's shortcut service over the session bus and turns the
 * service's signals back into calls of the handler. An id travels as the action name
 * "hotkey-<id>", and both signal handlers parse it back out. Registration blocks: doRegister, then
 * the press signal is hooked up, then setShortcut, whose answer tells which key was granted. Two
 * maps hold the state: mDescriptions has the ids asked for and mBound those of them that have a
 * key, so mBound's ids are always among mDescriptions' ids.
 */
#include "platform/capture/GlobalHotKeysKGlobalAccel.h"

#include "PortalBus.h"
#include "platform/capture/CaptureError.h"
#include "platform/system/KeyTranslation.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QKeySequence>

namespace platform {

namespace {

const QString kKdeHotKeysName = QStringLiteral("KDE's global shortcuts");
const QString kKdeAccelObject = QStringLiteral("/kglobalaccel");
const QString kKdeAccelInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kKdeComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
const QString kKdeActionPrefix = QStringLiteral("hotkey-");
// The service's answers come at once; a service that hangs is given up on.
constexpr int kKdeCallTimeout = 5000;

// setShortcut's flags: the keys are the action's present ones, and the keys
// the service stored for it before do not replace them.
constexpr uint kKdeSetPresent = 2;
constexpr uint kKdeNoAutoloading = 4;

// Reverses the naming in actionId: "hotkey-7" gives 7, while "hotkey-", "hotkey-x" and names
// without the prefix give nothing, so actions of another naming are passed over.
std::optional<int> idOfKdeAction(const QString &action)
{
    if (!action.startsWith(kKdeActionPrefix))
        return std::nullopt;
    bool ok = false;
    const int id = action.mid(kKdeActionPrefix.size()).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

// Takes key and modifiers packed in one int, as the service sends them: 0x04000043 is the Control
// modifier with Key_C.
QString kdeTriggerText(int key)
{
    return QKeySequence(QKeyCombination::fromCombined(key)).toString(QKeySequence::NativeText);
}

// The first key of a change the service told: keys "ai" (one key each), or
// key sequences "a(ai)" (the keys of a sequence each, 0 for none), of which
// only a single key counts.
std::optional<int> firstKeyOf(const QDBusMessage &changed)
{
    const QVariant keys = changed.arguments().value(1);
    QList<int> first;
    // The two signals carry their keys in different shapes, so the signature picks the way to read
    // them.
    if (changed.signature() == QStringLiteral("asai")) {
        first = qdbus_cast<QList<int>>(keys);
    } else if (keys.canConvert<QDBusArgument>()) {
        // Must be const: QDBusArgument's const overloads of beginStructure and its like read, the
        // others write.
        const QDBusArgument argument = keys.value<QDBusArgument>();
        argument.beginArray();
        // An empty array means the action has no keys; first then stays empty and the result is
        // nothing. Sequences after the first are not read.
        if (!argument.atEnd()) {
            argument.beginStructure();
            argument >> first;
            argument.endStructure();
        }
        argument.endArray();
    }
    // The emptiness test must come first, as first() needs an element. A sequence such as
    // 67108931, 0, 0, 0 gives 67108931.
    if (first.isEmpty() || first.first() == 0)
        return std::nullopt;
    return first.first();
}

} // namespace

GlobalHotKeysKGlobalAccel::GlobalHotKeysKGlobalAccel(const QString &busAddress, const QString &component)
    : mConnectionName(PortalBus::connect(busAddress)), mComponent(component.isEmpty() ? QCoreApplication::applicationName() : component)
{
    // The service tells with the first, its earlier versions with the second.
    for (const QString &signal : { QStringLiteral("yourShortcutsChanged"), QStringLiteral("yourShortcutGotChanged") })
        PortalBus::of(mConnectionName)
            .connect(kServiceName, kKdeAccelObject, kKdeAccelInterface, signal, this, SLOT(handleShortcutChanged(QDBusMessage)));
    // Lets the keys go while the bus can still be used. The destructor may run unregisterAll
    // again, which then finds mDescriptions empty and does nothing.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &GlobalHotKeysKGlobalAccel::unregisterAll);
}

GlobalHotKeysKGlobalAccel::~GlobalHotKeysKGlobalAccel()
{
    // Without the application the bus is gone: the keys were let go as it quit.
    if (QCoreApplication::instance())
        unregisterAll();
    // Comes last, since unregisterAll still calls the service over this connection.
    PortalBus::disconnect(mConnectionName);
}

QString GlobalHotKeysKGlobalAccel::name() const
{
    return kKdeHotKeysName;
}

QString GlobalHotKeysKGlobalAccel::unavailableReason(const QString &busAddress)
{
    // An empty answer means the service can be used. The connection is tested first, because the
    // second test goes through the bus's own interface.
    return PortalBus::ask(busAddress, [](const QDBusConnection &bus) {
        if (!bus.isConnected())
            return QStringLiteral("there is no session bus");
        // Started on request, the service would hold keys no Wayland desktop gives it.
        if (!bus.interface()->isServiceRegistered(kServiceName))
            return QStringLiteral("KDE's shortcut service (%1) does not run in this session").arg(kServiceName);
        return QString();
    });
}

// The order is fixed: component, action, then the two texts for display. handleShortcutChanged
// reads the same list back by position, 0 for the component and 1 for the action. The description
// comes from mDescriptions, so it has to be stored before this is called, and an unknown id gets
// an empty one.
QStringList GlobalHotKeysKGlobalAccel::actionId(int id) const
{
    const QString friendlyComponent = QGuiApplication::applicationDisplayName();
    return { mComponent, kKdeActionPrefix + QString::number(id), friendlyComponent.isEmpty() ? mComponent : friendlyComponent,
             mDescriptions.value(id) };
}

// Blocks the calling thread until the answer or the timeout. Whatever is not a proper reply, a
// timeout included, becomes an error that names the method.
Result<QDBusMessage> GlobalHotKeysKGlobalAccel::call(const QString &method, const QVariantList &arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(kServiceName, kKdeAccelObject, kKdeAccelInterface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = PortalBus::of(mConnectionName).call(message, QDBus::Block, kKdeCallTimeout);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return captureError(kCaptureFailed, kKdeHotKeysName, QStringLiteral("%1: %2").arg(method, reply.errorMessage()));
    return reply;
}

Error GlobalHotKeysKGlobalAccel::failure(const QString &what, const Error &error) const
{
    return captureError(kCaptureFailed, kKdeHotKeysName,
                        QStringLiteral("KDE's shortcut service did not %1: %2").arg(what, error.localizedDescription()));
}

Error GlobalHotKeysKGlobalAccel::registerHotKey(int id, int keyCode, quint32 modifierMask, const QString &description)
{
    // The translation can bring modifiers of its own with the key; they are kept and joined with
    // those of the mask below.
    const std::optional<QKeyCombination> qtKey = KeyTranslation::qtKeyForKeyCode(keyCode);
    if (!qtKey)
        return captureError(kCaptureUnsupported, kKdeHotKeysName, QStringLiteral("Key code %1 is no key of Qt's.").arg(keyCode));
    const int key = QKeyCombination(qtKey->keyboardModifiers() | KeyTranslation::qtModifiersForModifierMask(modifierMask), qtKey->key())
                        .toCombined();
    // Stored before actionId, which reads the description. The old binding goes at the same time,
    // so an id registered again does not show its former key if a step below fails.
    mDescriptions.insert(id, description);
    mBound.remove(id);
    const QStringList action = actionId(id);
    if (const Result<QDBusMessage> registered = call(QStringLiteral("doRegister"), { action }); !registered)
        return failure(QStringLiteral("take the action"), registered.error());
    // Done after doRegister, when the component has an action, and before setShortcut, so that
    // presses are already listened for when the key is set.
    listenToComponent();
    // The list wraps the single key because the service takes several. The flags add up to 6 and
    // stay a uint, which decides their type on the bus.
    const Result<QDBusMessage> set = call(QStringLiteral("setShortcut"), { action, QVariant::fromValue(QList<int> { key }), kKdeSetPresent | kKdeNoAutoloading });
    if (!set)
        return failure(QStringLiteral("set the key"), set.error());
    // A key another action holds comes back as 0.
    QList<int> keys = qdbus_cast<QList<int>>(set->arguments().value(0));
    keys.removeAll(0);
    // The id stays in mDescriptions although this fails: bindings() counts it as missing,
    // unregisterHotKey can still let it go, and a later change signal can give it a key.
    if (keys.isEmpty())
        return captureError(kCaptureKeyHeldElsewhere, kKdeHotKeysName, QStringLiteral("Another action holds %1.").arg(kdeTriggerText(key)));
    // Shows the key the service answered with, not the one asked for.
    mBound.insert(id, kdeTriggerText(keys.first()));
    return {};
}

// Connects to the presses once per object. The path is stored only after getComponent succeeded,
// so after a failure the next registerHotKey tries again.
void GlobalHotKeysKGlobalAccel::listenToComponent()
{
    if (!mComponentPath.isEmpty())
        return;
    const Result<QDBusMessage> component = call(QStringLiteral("getComponent"), { mComponent });
    if (!component)
        return;
    mComponentPath = qdbus_cast<QDBusObjectPath>(component->arguments().value(0)).path();
    PortalBus::of(mConnectionName)
        .connect(kServiceName, mComponentPath, kKdeComponentInterface, QStringLiteral("globalShortcutPressed"), this,
                 SLOT(handlePressed(QString, QString, qlonglong)));
}

void GlobalHotKeysKGlobalAccel::unregisterHotKey(int id)
{
    if (!mDescriptions.contains(id))
        return;
    call(QStringLiteral("setInactive"), { actionId(id) }).error().ignore("the service lets the keys of a program go when it leaves the bus");
    // Removed only after the call, since actionId reads the description.
    mDescriptions.remove(id);
    mBound.remove(id);
}

void GlobalHotKeysKGlobalAccel::unregisterAll()
{
    // keys() returns a copy, which lets unregisterHotKey take entries out of the map during the
    // loop.
    for (const int id : mDescriptions.keys())
        unregisterHotKey(id);
}

GlobalHotKeys::Bindings GlobalHotKeysKGlobalAccel::bindings() const
{
    // With three ids registered and two bound, one is reported as missing. An id whose
    // registration failed counts here too, until it is unregistered.
    const qsizetype missing = mDescriptions.size() - mBound.size();
    const QString problem = missing > 0
        ? QStringLiteral("%1 of the hot keys are held by other actions; they have no key in the desktop's shortcut settings.").arg(missing)
        : QString();
    return { kKdeHotKeysName, mBound, problem };
}

void GlobalHotKeysKGlobalAccel::handlePressed(const QString &component, const QString &action, qlonglong)
{
    // A press counts only if the component is this one, the name parses and the id is still
    // registered, so a press that arrives after unregistering is dropped.
    const std::optional<int> id = idOfKdeAction(action);
    if (component == mComponent && id && mDescriptions.contains(*id) && mHandler)
        mHandler(*id);
}

void GlobalHotKeysKGlobalAccel::handleShortcutChanged(const QDBusMessage &message)
{
    // value() gives an empty default for an absent argument or list entry, so a message of another
    // shape fails the test below instead of reading out of range.
    const QStringList action = message.arguments().value(0).toStringList();
    const std::optional<int> id = idOfKdeAction(action.value(1));
    if (action.value(0) != mComponent || !id || !mDescriptions.contains(*id))
        return;
    // No key means the user or the service took it away: the id leaves mBound but stays
    // registered, and bindings() reports it as missing.
    const std::optional<int> key = firstKeyOf(message);
    if (key)
        mBound.insert(*id, kdeTriggerText(*key));
    else
        mBound.remove(*id);
    if (mBindingsChanged)
        mBindingsChanged();
}

} // namespace platform
