#include "testsupport/WaylandUserSession.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>

namespace {

const QString kUserName = QStringLiteral("pixmosa-wayland");
const QString kMarkVariable = QStringLiteral("PIXMOSA_WAYLAND_SESSION");

std::optional<testsupport::ProcessOwner> accountNamed(const QString &name)
{
    const passwd *entry = ::getpwnam(name.toLocal8Bit().constData());
    if (!entry)
        return std::nullopt;
    return testsupport::ProcessOwner { entry->pw_uid, entry->pw_gid };
}

// The processes whose environment holds the line.
QList<pid_t> processesWith(const QByteArray &line)
{
    QList<pid_t> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const pid_t pid = pid_t(entry.toInt(&isNumber));
        QFile environ(QStringLiteral("/proc/%1/environ").arg(entry));
        if (isNumber && environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(line))
            found << pid;
    }
    return found;
}

// Lets others pass (not list) the folders between the shared temporary folder
// (the first one up with the sticky bit) and the folder: the test's home lies
// in the temporary folders of the test program, which only it may enter.
bool openWayTo(const QString &folder)
{
    QStringList way;
    for (QFileInfo up(QFileInfo(folder).absolutePath()); !up.isRoot(); up = QFileInfo(up.absolutePath())) {
        struct stat status
        {
        };
        if (::stat(QFile::encodeName(up.filePath()).constData(), &status) != 0)
            return false;
        if (status.st_mode & S_ISVTX) {
            for (const QString &passed : way)
                QFile::setPermissions(passed, QFile::permissions(passed) | QFileDevice::ExeOther);
            return true;
        }
        if (!(status.st_mode & S_IXOTH))
            way << up.filePath();
    }
    return way.isEmpty();
}

// Lets others pass (not list) every folder from the root down to folder.
void letOthersPass(const QString &folder)
{
    for (QFileInfo up(folder); !up.isRoot(); up = QFileInfo(up.absolutePath()))
        if (!(up.permissions() & QFileDevice::ExeOther))
            QFile::setPermissions(up.filePath(), up.permissions() | QFileDevice::ExeOther);
}

} // namespace

std::optional<testsupport::ProcessOwner> WaylandUserSession::unprivilegedOwner(QString &name, QString &failure)
{
    if (::geteuid() != 0) {
        const passwd *entry = ::getpwuid(::geteuid());
        name = entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::geteuid());
        return testsupport::ProcessOwner {};
    }
    name = kUserName;
    if (const auto existing = accountNamed(kUserName))
        return existing;
    // A system account with a group of its own, no home and no login; another
    // test program may be making it at the same moment.
    QProcess useradd;
    useradd.setProcessChannelMode(QProcess::MergedChannels);
    useradd.start(QStringLiteral("/usr/sbin/useradd"),
                  { QStringLiteral("--system"), QStringLiteral("--user-group"), QStringLiteral("--no-create-home"),
                    QStringLiteral("--home-dir"), QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
                    QStringLiteral("/usr/sbin/nologin"), kUserName });
    useradd.waitForFinished(30000);
    if (const auto made = accountNamed(kUserName))
        return made;
    failure = QStringLiteral("useradd could not make the account %1: %2")
                  .arg(kUserName, QString::fromLocal8Bit(useradd.readAll()).trimmed());
    return std::nullopt;
}

WaylandUserSession::WaylandUserSession()
{
    static QAtomicInt sessions;
    mMark = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(sessions.fetchAndAddRelaxed(1));
    const std::optional<testsupport::ProcessOwner> owner = unprivilegedOwner(mUserName, mFailure);
    if (!owner)
        return;
    mOwner = *owner;
    QDir().mkpath(runtimeFolder());
    QFile::setPermissions(runtimeFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!openWayTo(QDir::homePath()) || !handOver(QDir::homePath())) {
        mFailure = QStringLiteral("the home folder %1 could not be handed to %2").arg(QDir::homePath(), mUserName);
        return;
    }
    mBus = std::make_unique<PrivateBus>(mOwner, PrivateBus::Activation::DesktopServices);
    if (mBus->address().isEmpty()) {
        mFailure = QStringLiteral("the session bus did not start");
        return;
    }
    mPipeWire = std::make_unique<PrivatePipeWire>(mBus->address(), mOwner);
    if (!mPipeWire->isRunning()) {
        mFailure = QStringLiteral("PipeWire or WirePlumber did not start");
        return;
    }
    mVariables.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), mPipeWire->runtimeFolder());
    // Where PipeWire's PulseAudio service takes the place of PulseAudio, the
    // session has no sound server of its own (see scripts/install-deps).
    if (PrivateSoundServer::isAvailable()) {
        mSound = std::make_unique<PrivateSoundServer>(
            QStringList { QStringLiteral("module-null-sink sink_name=Speakers"),
                          QStringLiteral("module-null-source source_name=Microphone") },
            mOwner);
        if (!mSound->isRunning()) {
            mFailure = QStringLiteral("the PulseAudio server did not start");
            return;
        }
        mVariables.insert(QStringLiteral("PULSE_SERVER"), mSound->serverAddress());
    }
    // The services the bus starts live in the session as its programs do.
    QMap<QString, QString> session;
    for (const char *name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "TMPDIR" })
        session.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    session.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    session.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), mBus->address());
    if (!setSessionVariables(session))
        mFailure = QStringLiteral("dbus-update-activation-environment failed");
}

WaylandUserSession::~WaylandUserSession()
{
    killSessionProcesses();
    mSound.reset();
    mPipeWire.reset();
    mBus.reset();
}

void WaylandUserSession::killSessionProcesses() const
{
    const QByteArray line = (kMarkVariable + QLatin1Char('=') + mMark).toLocal8Bit();
    // Until none is left (a process may start another while the others
    // end); a killed one leaves the list once the kernel has taken it down.
    for (int round = 0; round < 500; ++round) {
        const QList<pid_t> left = processesWith(line);
        if (left.isEmpty())
            return;
        for (const pid_t pid : left)
            ::kill(pid, SIGKILL);
        QThread::msleep(10);
    }
}

QString WaylandUserSession::runtimeFolder() const
{
    return QDir::homePath() + QStringLiteral("/run");
}

QProcessEnvironment WaylandUserSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "SWAYSOCK", "I3SOCK",
                              "DBUS_SYSTEM_BUS_ADDRESS", "SESSION_MANAGER" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("USER"), mUserName);
    environment.insert(QStringLiteral("LOGNAME"), mUserName);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress());
    environment.insert(kMarkVariable, mMark);
    // Qt's Wayland plug-in and the graphics libraries it opens leave
    // allocations when a program ends, which the sanitizer build's leak check
    // can tell from ours only by whole stacks, too slow for the road (the
    // fast unwinder stops in libraries built without frame pointers, one of
    // them unloaded by then). The programs' own code is leak-checked by the
    // X11 roads and the unit tests; other builds do not read the variable.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + (sanitizer.isEmpty() ? QString() : QStringLiteral(":")) + QStringLiteral("detect_leaks=0"));
    for (auto it = mVariables.cbegin(); it != mVariables.cend(); ++it)
        environment.insert(it.key(), it.value());
    return environment;
}

bool WaylandUserSession::setSessionVariables(const QMap<QString, QString> &variables)
{
    mVariables.insert(variables);
    QStringList assignments { kMarkVariable + QLatin1Char('=') + mMark };
    for (auto it = mVariables.cbegin(); it != mVariables.cend(); ++it)
        assignments << it.key() + QLatin1Char('=') + it.value();
    return run(QStringLiteral("dbus-update-activation-environment"), assignments).has_value();
}

QString WaylandUserSession::resolved(const QString &program) const
{
    if (QFileInfo(program).isAbsolute())
        return program;
    const QString built = programtest::builtProgram(program);
    return QFileInfo::exists(built) ? built : QStandardPaths::findExecutable(program);
}

std::unique_ptr<programtest::Program> WaylandUserSession::start(const QString &program, const QStringList &arguments,
                                                                const QProcessEnvironment &more)
{
    handOver(QDir::homePath());
    QProcessEnvironment environment = this->environment();
    environment.insert(more);
    const testsupport::ProcessOwner owner = mOwner;
    return std::make_unique<programtest::Program>(resolved(program), environment, arguments,
                                                  [owner](QProcess &process) { owner.setUp(process); });
}

std::optional<QByteArray> WaylandUserSession::run(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setWorkingDirectory(QDir::homePath());
    mOwner.setUp(process);
    process.start(resolved(program), arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

bool WaylandUserSession::canRun(const QString &program, QString *whyNot)
{
    const QString path = resolved(program);
    // Run as root, the account is one the test made: a build tree below a
    // folder only root may enter (root's home, say) is opened to be passed
    // through, never to be listed.
    if (::geteuid() == 0)
        letOthersPass(QFileInfo(path).absolutePath());
    if (run(QStringLiteral("/usr/bin/test"), { QStringLiteral("-r"), path, QStringLiteral("-a"), QStringLiteral("-x"), path }))
        return true;
    if (whyNot) {
        // The first folder on the way that others may not pass.
        QString closed = path;
        for (QFileInfo folder(QFileInfo(path).absolutePath()); !folder.isRoot(); folder = QFileInfo(folder.absolutePath()))
            if (!(folder.permissions() & QFileDevice::ExeOther))
                closed = folder.filePath();
        *whyNot = QStringLiteral("%1 cannot read and run %2: %3 does not let others in (chmod o+x, or build elsewhere)")
                      .arg(mUserName, path, closed);
    }
    return false;
}
