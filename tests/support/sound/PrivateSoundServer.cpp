/*
 * Runs a pulseaudio daemon of the test's own, with its files and its socket in mDir. The
 * constructor starts it if the program is installed and mOwner takes the folder, and start() sets
 * mRunning once the socket takes a connection. The queries and changes each run pactl against
 * serverAddress(), and the lists are cut from its tab-separated rows. A pactl that fails shows as
 * an empty optional, false or an empty list.
 */
#include "testsupport/PrivateSoundServer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

bool acceptsConnections(const QString &socket)
{
    if (!QFileInfo::exists(socket))
        return false;
    QLocalSocket probe;
    probe.connectToServer(socket);
    return probe.waitForConnected(1000);
}

} // namespace

bool PrivateSoundServer::isAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty();
}

PrivateSoundServer::PrivateSoundServer(const QStringList &modules, const testsupport::ProcessOwner &owner)
    : mModules(modules), mOwner(owner)
{
    if (isAvailable() && mOwner.take(mDir.path()))
        start();
}

PrivateSoundServer::~PrivateSoundServer()
{
    stop();
}

void PrivateSoundServer::start()
{
    const QString socket = mDir.path() + QStringLiteral("/native");
    // Without the default script (-n, and /dev/null as the file) only the modules named here load.
    // Staying in the foreground keeps the daemon the process mDaemon watches and ends, and an idle
    // time of -1 keeps it up while no client is connected.
    QStringList arguments { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                            QStringLiteral("--use-pid-file=false"), QStringLiteral("--log-target=stderr"),
                            QStringLiteral("-F"), QStringLiteral("/dev/null") };
    for (const QString &module : mModules)
        arguments << QStringLiteral("--load=") + module;
    // The modules load in their order: the socket comes last, so that a
    // client that reaches it finds the others loaded.
    arguments << QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Settings, runtime files and state go to mDir, and the daemon is not told of the user's
    // session bus, so it stays apart from the user's own sound server.
    environment.insert(QStringLiteral("HOME"), mDir.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), mDir.path() + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), mDir.path() + QStringLiteral("/state"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    mDaemon.setProcessEnvironment(environment);
    mDaemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    mOwner.setUp(mDaemon);
    mDaemon.start(QStringLiteral("pulseaudio"), arguments);
    if (!mDaemon.waitForStarted(5000))
        return;
    QElapsedTimer timer;
    timer.start();
    // The socket's file is there once it is bound, a moment before the
    // server listens on it: ready is when a connection is taken.
    while (!acceptsConnections(socket) && timer.elapsed() < 10000 && mDaemon.state() == QProcess::Running)
        mDaemon.waitForFinished(50);
    // The wait also ends when 10 seconds are over or the daemon has quit, so both conditions are
    // tested again.
    mRunning = mDaemon.state() == QProcess::Running && acceptsConnections(socket);
}

void PrivateSoundServer::stop()
{
    // Cleared ahead of the early return, so a daemon that ended by itself is no longer reported as
    // running.
    mRunning = false;
    if (mDaemon.state() == QProcess::NotRunning)
        return;
    mDaemon.terminate();
    if (!mDaemon.waitForFinished(5000)) {
        mDaemon.kill();
        mDaemon.waitForFinished();
    }
}

bool PrivateSoundServer::restart()
{
    // The folder and the address stay the same, so a PULSE_SERVER set earlier still holds. The
    // modules given to the constructor load again; those added by loadModule() are gone.
    stop();
    if (isAvailable())
        start();
    return mRunning;
}

QString PrivateSoundServer::serverAddress() const
{
    return QStringLiteral("unix:") + mDir.path() + QStringLiteral("/native");
}

void PrivateSoundServer::usePulseServer() const
{
    // Changes the environment of the whole test process, and of the programs it starts afterwards.
    qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
}

std::optional<QByteArray> PrivateSoundServer::pactl(const QStringList &arguments) const
{
    QProcess pactl;
    pactl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pactl.start(QStringLiteral("pactl"), QStringList { QStringLiteral("--server=") + serverAddress() } + arguments);
    // A pactl that is missing, crashes, reports an error or takes over 10 seconds counts as
    // failed; one still running is killed when the QProcess goes.
    if (!pactl.waitForFinished(10000) || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        return std::nullopt;
    return pactl.readAllStandardOutput();
}

std::optional<quint32> PrivateSoundServer::loadModule(const QString &module) const
{
    QStringList arguments { QStringLiteral("load-module") };
    // pactl takes the module and its settings as separate arguments: "module-null-sink
    // sink_name=a" becomes two.
    arguments += module.split(u' ', Qt::SkipEmptyParts);
    const std::optional<QByteArray> output = pactl(arguments);
    bool number = false;
    const quint32 index = output ? output->trimmed().toUInt(&number) : 0;
    // The flag, not the index, tells success, since 0 can be an index too: "27\n" gives 27, while
    // a failed call or other text gives nothing.
    return number ? std::optional<quint32>(index) : std::nullopt;
}

bool PrivateSoundServer::unloadModule(quint32 module) const
{
    return pactl({ QStringLiteral("unload-module"), QString::number(module) }).has_value();
}

bool PrivateSoundServer::setDefaultSink(const QString &sink) const
{
    return pactl({ QStringLiteral("set-default-sink"), sink }).has_value();
}

bool PrivateSoundServer::setSinkSuspended(const QString &sink, bool suspended) const
{
    return pactl({ QStringLiteral("suspend-sink"), sink, suspended ? QStringLiteral("1") : QStringLiteral("0") }).has_value();
}

std::optional<QString> PrivateSoundServer::defaultSink() const
{
    const std::optional<QByteArray> output = pactl({ QStringLiteral("get-default-sink") });
    return output ? std::optional(QString::fromUtf8(output->trimmed())) : std::nullopt;
}

QList<QStringList> PrivateSoundServer::shortList(const QString &what) const
{
    QList<QStringList> rows;
    // A failed call looks the same as a list with no rows.
    const QByteArray output = pactl({ QStringLiteral("list"), QStringLiteral("short"), what }).value_or(QByteArray());
    for (const QByteArray &line : output.split('\n'))
        if (!line.trimmed().isEmpty())
            rows.append(QString::fromUtf8(line).split(u'\t'));
    return rows;
}

QStringList PrivateSoundServer::sinks() const
{
    QStringList names;
    // A sink's row starts with its index and its name, so the name is row[1].
    for (const QStringList &row : shortList(QStringLiteral("sinks")))
        if (row.size() > 1)
            names.append(row[1]);
    return names;
}

QStringList PrivateSoundServer::sinksOfStreamsFrom(const QString &driver) const
{
    // A stream's row names its sink by index: "index sink client driver format".
    QHash<QString, QString> sinkNames;
    for (const QStringList &row : shortList(QStringLiteral("sinks")))
        if (row.size() > 1)
            sinkNames.insert(row[0], row[1]);
    QStringList playingInto;
    // One entry for each stream, so a sink can appear twice. With the sink row "1 speakers ...", a
    // stream row "5 1 7 protocol-native.c ..." gives "speakers"; if sink 1 is not among the sinks
    // listed, its index "1" stands in for the name.
    for (const QStringList &row : shortList(QStringLiteral("sink-inputs")))
        if (row.size() > 3 && row[3] == driver)
            playingInto.append(sinkNames.value(row[1], row[1]));
    return playingInto;
}
