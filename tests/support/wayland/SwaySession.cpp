/*
 * Brings up a headless sway with one output inside a private user session, then lets a test
 * change, inspect and photograph it. The constructor goes from the configuration files to the
 * compositor, its output, the desktop portal and the input client, and stops at the first step
 * that fails, with the reason in mFailure. After that, questions and commands travel as swaymsg
 * runs over mSwaySocket, with JSON coming back, and pictures come from grim. Output size and scale
 * are kept in members, from which the layout size for the checks and the input client is worked
 * out.
 */
#include "testsupport/SwaySession.h"

#include "testsupport/EventLoopWait.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

namespace {

// Qt hands back the existing connection when a name is already in use, whatever the address, so
// the destructor drops this one before another session asks its own bus.
const QString kPortalConnection = QStringLiteral("pixmosa-test-sway-portal");

// Sway's IPC socket and the Wayland socket in the runtime folder, once both are there.
std::optional<std::pair<QString, QString>> compositorSockets(const QString &runtimeFolder)
{
    const QDir folder(runtimeFolder);
    // Qt counts sockets as system files; a plain file filter would not list them.
    const QStringList ipc = folder.entryList({ QStringLiteral("sway-ipc.*.sock") }, QDir::System);
    QStringList wayland = folder.entryList({ QStringLiteral("wayland-*") }, QDir::System);
    // The pattern also matches the lock beside a socket, as wayland-1.lock beside wayland-1.
    wayland.removeIf([](const QString &name) { return name.endsWith(QStringLiteral(".lock")); });
    if (ipc.isEmpty() || wayland.isEmpty())
        return std::nullopt;
    // The IPC socket goes out as a full path, for swaymsg's -s; the Wayland one as a bare name,
    // which clients look up in XDG_RUNTIME_DIR.
    return std::pair { folder.filePath(ipc.first()), wayland.first() };
}

// Walks the tree depth first. Sway gives a pid to windows only, not to outputs, workspaces or
// split containers, and keeps floating windows in a list apart from the tiled ones.
void collectWindows(const QJsonObject &node, QList<QJsonObject> &windows)
{
    if (node.contains(QStringLiteral("pid")))
        windows.append(node);
    for (const char *children : { "nodes", "floating_nodes" })
        for (const QJsonValue &child : node.value(QLatin1String(children)).toArray())
            collectWindows(child.toObject(), windows);
}

// A missing or malformed value reads as zeros, which makes an empty rectangle.
QRect rectOf(const QJsonValue &value)
{
    const QJsonObject rect = value.toObject();
    return QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                 rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
}

} // namespace

SwaySession::SwaySession(QSize outputSize, qreal scale, const QStringList &configuration)
    : mOutputSize(outputSize), mScale(scale)
{
    if (!mUser.isReady()) {
        mFailure = mUser.failure();
        return;
    }
    // Sway reads its file as it starts and the portal's back-end reads its own when first called,
    // so both are written beforehand.
    writeConfigurations(configuration);
    if (!startSway())
        return;
    if (!waitForOutput()) {
        mFailure = QStringLiteral("sway did not set up %1 at %2x%3, scale %4")
                       .arg(kOutput)
                       .arg(mOutputSize.width())
                       .arg(mOutputSize.height())
                       .arg(mScale);
        return;
    }
    // Asked only after startSway() has given the bus WAYLAND_DISPLAY: the portal services inherit
    // it from there.
    if (const QString refusal = portalRefusal(); !refusal.isEmpty()) {
        mFailure = QStringLiteral("the desktop portal does not answer on the session bus: ") + refusal;
        return;
    }
    mInput = std::make_unique<VirtualInput>(mUser, layoutSize());
    if (!mInput->isReady())
        mFailure = QStringLiteral("the test's input client did not start: ") + mInput->output();
}

// The input client goes before the compositor it is connected to. The session bus outlasts this
// body, since mUser is destroyed after it.
SwaySession::~SwaySession()
{
    mInput.reset();
    mSway.reset();
    QDBusConnection::disconnectFromBus(kPortalConnection);
}

QString SwaySession::configPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/sway/config");
}

// The output sits at 0,0, so layout coordinates start at its top left corner. The caller's lines
// come after these.
void SwaySession::writeConfigurations(const QStringList &configuration) const
{
    QDir().mkpath(QFileInfo(configPath()).path());
    QFile sway(configPath());
    if (sway.open(QIODevice::WriteOnly))
        sway.write(QStringLiteral("output %1 mode %2x%3 scale %4 position 0 0\n"
                                  "xwayland disable\n"
                                  "focus_follows_mouse no\n")
                       .arg(kOutput)
                       .arg(mOutputSize.width())
                       .arg(mOutputSize.height())
                       .arg(mScale)
                       .toUtf8()
                   + configuration.join(u'\n').toUtf8() + '\n');
    // The screen cast takes the output without asking which.
    const QString portal = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/xdg-desktop-portal-wlr/config");
    QDir().mkpath(QFileInfo(portal).path());
    QFile wlr(portal);
    if (wlr.open(QIODevice::WriteOnly))
        wlr.write(QStringLiteral("[screencast]\noutput_name=%1\nchooser_type=none\n").arg(kOutput).toUtf8());
}

bool SwaySession::startSway()
{
    // What sway starts (its configuration's exec lines) runs in the
    // desktop's environment, Qt's programs on Wayland.
    QProcessEnvironment headless = environment();
    // These reach sway and what it starts, not the session's other programs: no real display, one
    // virtual output, no complaint about absent input devices, and drawing in software without a
    // GPU.
    headless.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    headless.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QStringLiteral("1"));
    headless.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    headless.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    // The constructor needs this program only at its end; checking here reports an unreadable
    // build tree before any time goes into starting sway.
    if (!mUser.canRun(QStringLiteral("pixmosa_test_wayland_input"), &mFailure))
        return false;
    mSway = mUser.start(QStringLiteral("sway"), { QStringLiteral("-c"), configPath() }, headless);
    std::optional<std::pair<QString, QString>> sockets;
    const bool appeared = testsupport::processEventsUntil(
        [&] {
            mSway->output();
            sockets = compositorSockets(mUser.runtimeFolder());
            // A sway that has ended also stops the wait, so a failed start does not take the full
            // minute. That is why the sockets are tested again below.
            return sockets || mSway->process().state() == QProcess::NotRunning;
        },
        std::chrono::seconds(60));
    if (!appeared || !sockets) {
        mFailure = QStringLiteral("sway did not start: ") + mSway->output();
        return false;
    }
    mSwaySocket = sockets->first;
    // Puts the variables both into the environment of programs mUser starts from here on and into
    // that of services the bus starts.
    if (!mUser.setSessionVariables({ { QStringLiteral("WAYLAND_DISPLAY"), sockets->second },
                                     { QStringLiteral("SWAYSOCK"), mSwaySocket },
                                     { QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway") },
                                     { QStringLiteral("XDG_SESSION_DESKTOP"), QStringLiteral("sway") },
                                     { QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland") } })) {
        mFailure = QStringLiteral("the session bus did not take sway's variables");
        return false;
    }
    // The socket is bound a moment before sway answers on it.
    if (!testsupport::processEventsUntil([&] { return message(QStringLiteral("get_version")).has_value(); },
                                         std::chrono::seconds(30))) {
        mFailure = QStringLiteral("swaymsg gets no answer: ") + mSway->output();
        return false;
    }
    return true;
}

// Sway reports rect in layout coordinates, so it is compared with the scaled size and not with the
// mode. Name, scale and size must all match in one answer; no answer yet counts as not ready.
bool SwaySession::waitForOutput()
{
    const QSize logical = layoutSize();
    return testsupport::processEventsUntil(
        [&] {
            const std::optional<QJsonValue> outputs = message(QStringLiteral("get_outputs"));
            if (!outputs)
                return false;
            for (const QJsonValue &value : outputs->toArray()) {
                const QJsonObject output = value.toObject();
                const QRect rect = rectOf(output.value(QStringLiteral("rect")));
                if (output.value(QStringLiteral("name")).toString() == kOutput
                    && qFuzzyCompare(output.value(QStringLiteral("scale")).toDouble(), mScale) && rect.size() == logical)
                    return true;
            }
            return false;
        },
        std::chrono::seconds(30));
}

// Empty once the portal has answered, otherwise the error of the last attempt.
QString SwaySession::portalRefusal()
{
    // Asking for the screenshot portal's version starts the portal and its
    // back-ends on the session's bus, as a program's first call does. On a
    // loaded machine the bus may give up on a portal that starts slowly (it
    // answers that the service did not start): asked again, the bus starts
    // it again, as a program's next call would.
    QDBusConnection bus = QDBusConnection::connectToBus(mUser.busAddress(), kPortalConnection);
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << QStringLiteral("org.freedesktop.portal.Screenshot") << QStringLiteral("version");
    QElapsedTimer asking;
    asking.start();
    QString refusal;
    // The limit decides only whether another attempt begins: one begun just before 90 s may still
    // block for its own 60 s.
    while (!asking.hasExpired(90000)) {
        const QDBusMessage answer = bus.call(ask, QDBus::Block, 60000);
        if (answer.type() == QDBusMessage::ReplyMessage)
            return {};
        refusal = answer.errorName() + QStringLiteral(": ") + answer.errorMessage();
        QThread::msleep(200);
    }
    return refusal;
}

QProcessEnvironment SwaySession::environment() const
{
    QProcessEnvironment environment = mUser.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("wayland"));
    return environment;
}

// Later settings win: the session's, then the desktop's, then the caller's. mUser lays the result
// over its own environment, so leaving a variable out here does not unset it.
std::unique_ptr<programtest::Program> SwaySession::start(const QString &program, const QStringList &arguments,
                                                         const QProcessEnvironment &more)
{
    QProcessEnvironment environment = this->environment();
    environment.insert(more);
    return mUser.start(program, arguments, environment);
}

// The double dash keeps a command that begins with a dash from being read as an option. Sway
// answers with one result for each command in the string, so two commands with results true and
// false give false.
bool SwaySession::command(const QString &command)
{
    const std::optional<QByteArray> answer
        = mUser.run(QStringLiteral("swaymsg"), { QStringLiteral("-s"), mSwaySocket, QStringLiteral("-r"), QStringLiteral("--"), command });
    if (!answer)
        return false;
    const QJsonArray results = QJsonDocument::fromJson(*answer).array();
    // all_of is true for an empty list, so an answer without results, or one that is not an array,
    // is turned down first.
    return !results.isEmpty()
        && std::all_of(results.begin(), results.end(),
                       [](const QJsonValue &result) { return result.toObject().value(QStringLiteral("success")).toBool(); });
}

// Nothing means that swaymsg failed or its answer was not JSON; startSway() uses this to tell when
// sway listens. The shape depends on the type: get_outputs gives an array, get_tree an object.
std::optional<QJsonValue> SwaySession::message(const QString &type)
{
    const std::optional<QByteArray> answer = mUser.run(
        QStringLiteral("swaymsg"), { QStringLiteral("-s"), mSwaySocket, QStringLiteral("-r"), QStringLiteral("-t"), type });
    if (!answer)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*answer);
    if (document.isNull())
        return std::nullopt;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// The output's size in layout coordinates: 1920x1080 at scale 1.5 gives 1280x720.
QSize SwaySession::layoutSize() const
{
    return QSize(qRound(mOutputSize.width() / mScale), qRound(mOutputSize.height() / mScale));
}

bool SwaySession::setOutput(QSize outputSize, qreal scale)
{
    // Stored first, because waitForOutput() and layoutSize() read the members.
    mOutputSize = outputSize;
    mScale = scale;
    return command(QStringLiteral("output %1 mode %2x%3 scale %4")
                       .arg(kOutput)
                       .arg(outputSize.width())
                       .arg(outputSize.height())
                       .arg(scale))
        && waitForOutput() && mInput && mInput->setLayout(layoutSize());
}

// An empty rectangle takes the whole output. Otherwise the region is in layout coordinates,
// written like 10,20 300x200. The picture comes over standard output, and is null if grim fails.
QImage SwaySession::screenshot(const QRect &logical)
{
    QStringList arguments { QStringLiteral("-t"), QStringLiteral("png") };
    if (logical.isEmpty())
        arguments << QStringLiteral("-o") << kOutput;
    else
        arguments << QStringLiteral("-g")
                  << QStringLiteral("%1,%2 %3x%4").arg(logical.x()).arg(logical.y()).arg(logical.width()).arg(logical.height());
    arguments << QStringLiteral("-");
    const std::optional<QByteArray> png = mUser.run(QStringLiteral("grim"), arguments);
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

// Asks sway anew each time. An empty list can mean no windows or no answer.
QList<QJsonObject> SwaySession::windows()
{
    QList<QJsonObject> found;
    if (const std::optional<QJsonValue> tree = message(QStringLiteral("get_tree")))
        collectWindows(tree->toObject(), found);
    return found;
}

// The first match in tree order that is visible and has an area; a window without the visible
// property counts as visible.
std::optional<QRect> SwaySession::windowRect(const std::function<bool(const QJsonObject &)> &choose)
{
    for (const QJsonObject &window : windows()) {
        if (!choose(window) || !window.value(QStringLiteral("visible")).toBool(true))
            continue;
        // window_rect is relative to the container's rect: 2,2 796x596 in a container at 100,50
        // becomes 102,52 796x596, the content without its borders.
        const QRect inside = rectOf(window.value(QStringLiteral("window_rect")))
                                 .translated(rectOf(window.value(QStringLiteral("rect"))).topLeft());
        if (!inside.isEmpty())
            return inside;
    }
    return std::nullopt;
}

std::optional<QRect> SwaySession::windowTitled(const QString &title)
{
    return windowRect([&](const QJsonObject &window) { return window.value(QStringLiteral("name")).toString() == title; });
}

std::optional<QRect> SwaySession::windowOfApp(const QString &appId)
{
    return windowRect([&](const QJsonObject &window) { return window.value(QStringLiteral("app_id")).toString() == appId; });
}

std::optional<QRect> SwaySession::waitForWindowTitled(const QString &title)
{
    std::optional<QRect> rect;
    // The assignment inside the condition keeps the rectangle that ended the wait; after a minute
    // without the window it is still empty.
    testsupport::processEventsUntil([&] { return (rect = windowTitled(title)).has_value(); }, std::chrono::seconds(60));
    return rect;
}

// Empty also when the focus is on a workspace without windows, since windows() leaves workspaces
// out.
QString SwaySession::focusedWindowTitle()
{
    for (const QJsonObject &window : windows())
        if (window.value(QStringLiteral("focused")).toBool())
            return window.value(QStringLiteral("name")).toString();
    return {};
}
