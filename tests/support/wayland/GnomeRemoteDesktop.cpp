/*
 * Drives the pointer and keyboard of a GNOME session through Mutter's D-Bus interfaces. start()
 * creates a remote desktop session, ties a screen cast session to it, has that record the given
 * monitor into a stream and starts the remote session; the order matters, as later steps use the
 * paths and the id answered by earlier ones. Input then goes through call(), which waits for each
 * reply before the next event is sent.
 */
#include "testsupport/GnomeRemoteDesktop.h"

#include "testsupport/EventLoopWait.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

const QString kRemoteDesktopService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kScreenCastService = QStringLiteral("org.gnome.Mutter.ScreenCast");
const QString kRemoteSessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
const QString kCastSessionInterface = QStringLiteral("org.gnome.Mutter.ScreenCast.Session");
const QString kStreamInterface = QStringLiteral("org.gnome.Mutter.ScreenCast.Stream");
// The shell, just started on a loaded machine, may take long to answer.
constexpr int kStartReplyMs = 120000;

// Notes that the stream reached PipeWire.
class StreamAddedWatch : public QObject
{
    Q_OBJECT
public:
    bool added = false;
public Q_SLOTS:
    // The uint has to stay although it is not used: the signal is connected to the slot by this
    // signature.
    void streamAdded(uint) { added = true; }
};

} // namespace

GnomeRemoteDesktop::GnomeRemoteDesktop(const QDBusConnection &bus, const QString &connector)
    : mBus(bus)
{
    // A constructor answers nothing, so a failure is left in mError; a message that start() has
    // set is kept.
    if (!start(connector) && mError.isEmpty())
        mError = QStringLiteral("the remote desktop session did not start");
}

GnomeRemoteDesktop::~GnomeRemoteDesktop()
{
    // The path is empty when CreateSession failed, and there is nothing to stop then.
    if (!mRemoteSession.isEmpty())
        call(QStringLiteral("Stop"), {});
}

bool GnomeRemoteDesktop::start(const QString &connector)
{
    const auto fail = [this](const QString &what, const QDBusError &error) {
        mError = what + QStringLiteral(": ") + error.message();
        return false;
    };
    const QDBusReply<QDBusObjectPath> remote = mBus.call(QDBusMessage::createMethodCall(kRemoteDesktopService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                                                                        kRemoteDesktopService, QStringLiteral("CreateSession")),
                                                         QDBus::Block, kStartReplyMs);
    if (!remote.isValid())
        return fail(QStringLiteral("no remote desktop session"), remote.error());
    // Kept at once, so that the destructor stops the session even when a later step fails.
    mRemoteSession = remote.value().path();

    QDBusMessage idCall = QDBusMessage::createMethodCall(kRemoteDesktopService, mRemoteSession,
                                                         QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    idCall << kRemoteSessionInterface << QStringLiteral("SessionId");
    // Properties.Get wraps the value in a variant, which is why the id is unwrapped below.
    const QDBusReply<QDBusVariant> id = mBus.call(idCall, QDBus::Block, kStartReplyMs);
    if (!id.isValid())
        return fail(QStringLiteral("no remote desktop session id"), id.error());

    QDBusMessage castCall = QDBusMessage::createMethodCall(kScreenCastService, QStringLiteral("/org/gnome/Mutter/ScreenCast"),
                                                           kScreenCastService, QStringLiteral("CreateSession"));
    // Ties the cast to the remote session, so that the pointer can be placed on its stream.
    castCall << QVariantMap { { QStringLiteral("remote-desktop-session-id"), id.value().variant().toString() } };
    const QDBusReply<QDBusObjectPath> cast = mBus.call(castCall, QDBus::Block, kStartReplyMs);
    if (!cast.isValid())
        return fail(QStringLiteral("no screen cast session"), cast.error());
    mCastSession = cast.value().path();

    QDBusMessage recordCall = QDBusMessage::createMethodCall(kScreenCastService, mCastSession, kCastSessionInterface, QStringLiteral("RecordMonitor"));
    // The empty map stands for no options; the method expects the argument all the same.
    recordCall << connector << QVariantMap();
    const QDBusReply<QDBusObjectPath> stream = mBus.call(recordCall, QDBus::Block, kStartReplyMs);
    if (!stream.isValid())
        return fail(QStringLiteral("the monitor %1 is not recorded").arg(connector), stream.error());
    mStream = stream.value().path();

    // The pointer moves on the stream once PipeWire carries it.
    StreamAddedWatch watch;
    // Connected before Start, or a signal sent right after it could be missed. The slot runs while
    // the wait below processes events.
    mBus.connect(kScreenCastService, mStream, kStreamInterface, QStringLiteral("PipeWireStreamAdded"), &watch,
                 SLOT(streamAdded(uint)));
    const QDBusMessage started = mBus.call(
        QDBusMessage::createMethodCall(kRemoteDesktopService, mRemoteSession, kRemoteSessionInterface, QStringLiteral("Start")), QDBus::Block,
        kStartReplyMs);
    if (started.type() == QDBusMessage::ErrorMessage)
        return fail(QStringLiteral("the remote desktop session refused to start"), QDBusError(started));
    if (!testsupport::processEventsUntil([&] { return watch.added; }, std::chrono::seconds(20))) {
        mError = QStringLiteral("the monitor's stream never reached PipeWire");
        return false;
    }
    return true;
}

// False when the reply is an error, a timeout included; the input methods below do not look at the
// answer.
bool GnomeRemoteDesktop::call(const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kRemoteDesktopService, mRemoteSession, kRemoteSessionInterface, method);
    message.setArguments(arguments);
    return mBus.call(message).type() == QDBusMessage::ReplyMessage;
}

void GnomeRemoteDesktop::movePointer(QPoint point)
{
    // Qt derives the D-Bus types from the C++ ones, so the coordinates have to be passed as
    // doubles: ints would give the call another signature.
    call(QStringLiteral("NotifyPointerMotionAbsolute"),
         { mStream, double(point.x()), double(point.y()) });
}

void GnomeRemoteDesktop::pressButton(qint32 button)
{
    call(QStringLiteral("NotifyPointerButton"), { button, true });
}

void GnomeRemoteDesktop::releaseButton(qint32 button)
{
    call(QStringLiteral("NotifyPointerButton"), { button, false });
}

void GnomeRemoteDesktop::click(QPoint point)
{
    // The move comes first: the button calls carry no position and act wherever the pointer is.
    movePointer(point);
    pressButton();
    releaseButton();
}

void GnomeRemoteDesktop::keysym(quint32 keysym, bool pressed)
{
    call(QStringLiteral("NotifyKeyboardKeysym"), { keysym, pressed });
}

// Modifiers are released in reverse order: Control and Shift with a key give Control down, Shift
// down, key down, key up, Shift up, Control up.
void GnomeRemoteDesktop::pressKey(quint32 key, const QList<quint32> &modifiers)
{
    for (const quint32 modifier : modifiers)
        keysym(modifier, true);
    keysym(key, true);
    keysym(key, false);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        keysym(*modifier, false);
}

// Each character goes down and up before the next, so "aa" is two strokes. A line break is 0x0a,
// not the Return keysym 0xff0d, which pressKey() can send.
void GnomeRemoteDesktop::typeText(const QString &text)
{
    // Latin-1 characters are their own keysyms.
    for (const QChar character : text)
        pressKey(character.unicode());
}

#include "GnomeRemoteDesktop.moc"
