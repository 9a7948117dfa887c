#include "testsupport/GnomeSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/XKeysyms.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QUuid>

namespace {

using namespace std::chrono_literals;

const QString kShellService = QStringLiteral("org.gnome.Shell");
const QString kMutterRemoteDesktop = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kWaylandDisplay = QStringLiteral("wayland-0");
// The name of GNOME's screenshot tool, to which the shell lends its screenshots.
const QString kScreenshotToolName = QStringLiteral("org.gnome.Screenshot");
// A name the shell lends its window list to: the GTK back-end of the portals,
// which serves none of the portals the suite uses on GNOME (GNOME's own
// back-end and the shell serve those).
const QString kWindowListBorrower = QStringLiteral("org.freedesktop.impl.portal.desktop.gtk");
const QString kPermissionStore = QStringLiteral("org.freedesktop.impl.portal.PermissionStore");
// The Screen Share dialog's Share button above its label, from the screen's centre (the
// dialog is centred on it), and its colour once it can be pressed.
constexpr QPoint kShareButton(212, -120);
constexpr QRgb kShareEnabled = 0xff3584e4;

} // namespace

GnomeSession::GnomeSession()
    : mUser(std::make_unique<WaylandUserSession>()),
      mConnectionName(QStringLiteral("gnome-session-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    if (!mUser->isReady()) {
        mFailure = mUser->failure();
        return;
    }
    if (!startShell())
        return;
    // Held for the whole session, taken before anything starts the portals:
    // the portal starts the GTK back-end on its first call, which then keeps the name.
    if (!bus().registerService(kWindowListBorrower)) {
        mFailure = QStringLiteral("the name %1, to read the shell's window list by, is taken").arg(kWindowListBorrower);
        return;
    }
    mInput = std::make_unique<GnomeRemoteDesktop>(bus(), kMonitor);
    if (!mInput->isReady()) {
        mFailure = QStringLiteral("no input: ") + mInput->error() + QStringLiteral("\nthe shell said: ") + mShell->output().right(4000);
        return;
    }
    if (!leaveOverview())
        mFailure = QStringLiteral("the shell did not open its overview at its start, or stayed in it");
}

GnomeSession::~GnomeSession()
{
    mInput.reset();
    QDBusConnection::disconnectFromBus(mConnectionName);
    mShell.reset();
    mUser.reset();
    mSystemBus.reset();
}

QDBusConnection GnomeSession::bus() const
{
    return QDBusConnection::connectToBus(mUser->busAddress(), mConnectionName);
}

QString GnomeSession::shellOutput() const
{
    return mShell ? mShell->output() : QString();
}

bool GnomeSession::startShell()
{
    // The shell asks the system bus for logind, accounts, colour profiles and
    // more; a bus where nobody answers lets it go on without them.
    mSystemBus = std::make_unique<PrivateBus>(mUser->owner());
    if (mSystemBus->address().isEmpty()) {
        mFailure = QStringLiteral("the system bus did not start");
        return false;
    }
    // As a GNOME login sets them, for the shell and for the portals the bus starts.
    if (!mUser->setSessionVariables({ { QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), mSystemBus->address() },
                                      { QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME") },
                                      { QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland") },
                                      { QStringLiteral("XDG_SESSION_DESKTOP"), QStringLiteral("gnome") },
                                      { QStringLiteral("WAYLAND_DISPLAY"), kWaylandDisplay },
                                      { QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland") } })) {
        mFailure = QStringLiteral("the session bus did not take the desktop's variables");
        return false;
    }
    // Keys are pressed and let go by separate calls, which a loaded machine may
    // hold apart for longer than the repeat delay: repeated keys would press
    // whatever has the focus next (the assistant's close button after Return).
    if (!mUser->run(QStringLiteral("gsettings"),
                    { QStringLiteral("set"), QStringLiteral("org.gnome.desktop.peripherals.keyboard"), QStringLiteral("repeat"),
                      QStringLiteral("false") })) {
        mFailure = QStringLiteral("the keyboard's repeat could not be switched off");
        return false;
    }
    mShell = mUser->start(QStringLiteral("gnome-shell"),
                          { QStringLiteral("--headless"), QStringLiteral("--virtual-monitor"),
                            QStringLiteral("%1x%2").arg(kScreen.width()).arg(kScreen.height()), QStringLiteral("--wayland"),
                            QStringLiteral("--no-x11"), QStringLiteral("--wayland-display"), kWaylandDisplay });
    // Up once it owns its name and mutter serves remote desktops; a loaded
    // machine may take long to start it.
    const QDBusConnection session = bus();
    const auto owned = [&](const QString &name) { return session.interface()->isServiceRegistered(name).value(); };
    const bool up = testsupport::processEventsUntil(
        [&] { return mShell->process().state() == QProcess::NotRunning || (owned(kShellService) && owned(kMutterRemoteDesktop)); },
        90s);
    if (!up || mShell->process().state() == QProcess::NotRunning) {
        mFailure = QStringLiteral("gnome-shell did not come up: ") + mShell->output().right(4000);
        return false;
    }
    return true;
}

bool GnomeSession::overviewShows()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kShellService, QStringLiteral("/org/gnome/Shell"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kShellService << QStringLiteral("OverviewActive");
    const QDBusReply<QDBusVariant> active = bus().call(get);
    return !active.isValid() || active.value().variant().toBool();
}

bool GnomeSession::leaveOverview()
{
    // The shell opens it at the end of its start animation, some time after
    // it owns its name; Escape leaves it once it shows, typed again while it does.
    if (!testsupport::processEventsUntil([&] { return overviewShows(); }, 60s))
        return false;
    return testsupport::processEventsUntil(
        [&] {
            if (!overviewShows())
                return true;
            mInput->pressKey(kXkEscape);
            return testsupport::processEventsUntil([&] { return !overviewShows(); }, 1s);
        },
        60s);
}

QImage GnomeSession::screen()
{
    const QString path = mUser->runtimeFolder() + QStringLiteral("/screen-%1.png").arg(QUuid::createUuid().toString(QUuid::Id128));
    if (!saveScreen(path))
        return {};
    QImage picture(path);
    QFile::remove(path);
    return picture.convertToFormat(QImage::Format_RGB32);
}

bool GnomeSession::saveScreen(const QString &path)
{
    QDBusConnection session = bus();
    // The shell writes the file, as the session's account.
    const QString written = mUser->runtimeFolder() + QStringLiteral("/shot-%1.png").arg(QUuid::createUuid().toString(QUuid::Id128));
    if (!session.registerService(kScreenshotToolName))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("/org/gnome/Shell/Screenshot"),
                                                       QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("Screenshot"));
    call << false << false << written;
    const QDBusMessage reply = session.call(call, QDBus::Block, 30000);
    const bool taken = reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
    if (!taken)
        return false;
    QFile::remove(path);
    const bool copied = QFile::copy(written, path);
    QFile::remove(written);
    return copied;
}

bool GnomeSession::allowScreenshots()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kPermissionStore, QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"),
                                                       kPermissionStore, QStringLiteral("SetPermission"));
    // Table "screenshot", its one entry "screenshot"; programs outside a
    // sandbox have the empty application id.
    call << QStringLiteral("screenshot") << true << QStringLiteral("screenshot") << QString() << QStringList { QStringLiteral("yes") };
    return bus().call(call).type() == QDBusMessage::ReplyMessage;
}

bool GnomeSession::answerScreenShare()
{
    const QPoint share = QPoint(kScreen.width() / 2, kScreen.height() / 2) + kShareButton;
    const auto enabled = [&] { return screen().pixel(share) == kShareEnabled; };
    // The dialog's focus begins on its "Remember this selection"; the list comes next.
    mInput->pressKey(kXkTab);
    if (!testsupport::processEventsUntil(enabled, 30s))
        return false;
    mInput->click(share);
    return true;
}

QList<QVariantMap> GnomeSession::windows()
{
    QDBusConnection session = bus();
    QDBusMessage call = QDBusMessage::createMethodCall(kShellService, QStringLiteral("/org/gnome/Shell/Introspect"),
                                                       QStringLiteral("org.gnome.Shell.Introspect"), QStringLiteral("GetWindows"));
    // The shell learns who owns the name a moment after it was taken.
    QDBusMessage reply;
    testsupport::processEventsUntil(
        [&] {
            reply = session.call(call);
            return reply.type() == QDBusMessage::ReplyMessage;
        },
        10s);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    // a{ta{sv}}: the windows by id, each with its properties.
    const QDBusArgument listed = reply.arguments().value(0).value<QDBusArgument>();
    QList<QVariantMap> found;
    listed.beginMap();
    while (!listed.atEnd()) {
        quint64 id = 0;
        QVariantMap properties;
        listed.beginMapEntry();
        listed >> id >> properties;
        listed.endMapEntry();
        found << properties;
    }
    listed.endMap();
    return found;
}

QString GnomeSession::focusedWindowClass()
{
    for (const QVariantMap &window : windows())
        if (window.value(QStringLiteral("has-focus")).toBool())
            return window.value(QStringLiteral("wm-class")).toString();
    return {};
}

QSize GnomeSession::windowSize(const QString &windowClass)
{
    for (const QVariantMap &window : windows())
        if (window.value(QStringLiteral("wm-class")).toString() == windowClass)
            return { window.value(QStringLiteral("width")).toInt(), window.value(QStringLiteral("height")).toInt() };
    return {};
}

bool GnomeSession::giveKeyboardTo(const QString &windowClass, QPoint inside, const QString &answeredClass)
{
    return testsupport::processEventsUntil(
        [&] {
            const QString focused = focusedWindowClass();
            if (focused == windowClass)
                return true;
            if (focused == answeredClass)
                mInput->pressKey(kXkEscape);
            else
                mInput->click(inside);
            testsupport::processEventsUntil([&] { return focusedWindowClass() != focused; }, 2s);
            return false;
        },
        60s);
}
