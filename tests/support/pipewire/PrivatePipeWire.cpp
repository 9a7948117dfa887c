/*
 * Runs a PipeWire server and its session manager in a temporary folder, apart from the user's own.
 * The constructor starts the server, waits for its socket and only then starts WirePlumber, which
 * connects to it; a step that fails returns early and leaves isRunning() false. connect() opens
 * plain socket connections for clients, and the destructor ends the two processes in reverse
 * order.
 */
#include "testsupport/PrivatePipeWire.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

bool PrivatePipeWire::isAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pipewire")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("wireplumber")).isEmpty();
}

QProcessEnvironment PrivatePipeWire::environment(const QString &busAddress) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PipeWire looks at PIPEWIRE_RUNTIME_DIR before XDG_RUNTIME_DIR, so both are set; an inherited
    // value of the first would otherwise lead to another server.
    for (const char *folder : { "XDG_RUNTIME_DIR", "PIPEWIRE_RUNTIME_DIR" })
        environment.insert(QString::fromLatin1(folder), mDir.path());
    // No settings or state of the user's, no X server to ring the bell of.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), mDir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), mDir.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Only their errors, and none of the real-time module's: it asks the
    // system bus's RealtimeKit for thread priorities, which a test's machine
    // does not have and no test depends on.
    environment.insert(QStringLiteral("PIPEWIRE_DEBUG"), QStringLiteral("1,mod.rt:0"));
    environment.insert(QStringLiteral("WIREPLUMBER_DEBUG"), QStringLiteral("1,mod.rt:0"));
    return environment;
}

PrivatePipeWire::PrivatePipeWire(const QString &busAddress, const testsupport::ProcessOwner &owner)
{
    if (!isAvailable() || busAddress.isEmpty() || !owner.take(mDir.path()))
        return;
    const QString socket = mDir.filePath(QStringLiteral("pipewire-0"));
    for (QProcess *process : { &mServer, &mSessionManager }) {
        process->setProcessEnvironment(environment(busAddress));
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        owner.setUp(*process);
    }
    mServer.start(QStringLiteral("pipewire"), {});
    if (!mServer.waitForStarted(5000))
        return;
    QElapsedTimer timer;
    timer.start();
    // waitForFinished() serves as a 50 ms pause that ends early if the server dies. The socket is
    // awaited for up to 10 seconds, since a started process need not be listening yet.
    while (!QFileInfo::exists(socket) && timer.elapsed() < 10000 && mServer.state() == QProcess::Running)
        mServer.waitForFinished(50);
    if (!QFileInfo::exists(socket))
        return;
    mSessionManager.start(QStringLiteral("wireplumber"), {});
    // The server is looked at again, as it may have ended meanwhile. The result is kept as it was
    // at this moment and not updated later.
    mRunning = mSessionManager.waitForStarted(5000) && mServer.state() == QProcess::Running;
}

PrivatePipeWire::~PrivatePipeWire()
{
    // The session manager is a client of the server, so it ends first and does not see its
    // connection break.
    end(mSessionManager);
    end(mServer);
}

void PrivatePipeWire::end(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

int PrivatePipeWire::connect() const
{
    const QByteArray path = QFile::encodeName(mDir.filePath(QStringLiteral("pipewire-0")));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Leaves room for the terminating zero, which the zeroed address supplies: with Linux's
    // 108-byte sun_path, a path of 107 bytes passes and one of 108 is refused.
    if (size_t(path.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}
