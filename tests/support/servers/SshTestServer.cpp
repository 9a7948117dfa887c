/*
 * Runs a real sshd whose accounts, password and settings come from files in mFolder. The
 * constructor checks for root and the programs needed, has prepare() pick a port and write the
 * files, and then calls start(), which launches sshd and waits until it takes a connection. A
 * check that fails leaves its reason in mFailure and the server unstarted. stop() keeps the files
 * and the port, so a later start() brings the server back with the same settings.
 */
#include "testsupport/SshTestServer.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSshd = QStringLiteral("/usr/sbin/sshd");
const QString kUnshare = QStringLiteral("/usr/bin/unshare");
const QString kSftpServer = QStringLiteral("/usr/lib/openssh/sftp-server");
const QString kWrappers = QStringLiteral("/usr/lib/x86_64-linux-gnu/");
const QString kPamMatrix = QStringLiteral("/usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so");
// sshd's privilege-separated child runs in this folder, which the package's
// service makes at start-up.
const QString kPrivilegeSeparationFolder = QStringLiteral("/run/sshd");

// Replaces what the file held. The count compared is of UTF-8 bytes, not characters: "pässword"
// has 8 characters but takes 9 bytes.
bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// A port no server of this process had before: each server has a key of its
// own, and a client that knew an earlier server on the same port would take
// the new one for that host with a changed key.
int freePort()
{
    static QSet<int> given;
    for (int attempt = 0; attempt < 50; ++attempt) {
        // The probe is closed at the end of each pass, which frees the port for sshd to bind. A
        // port given before is passed over and the system asked again, up to 50 times; 0 tells
        // prepare() that none was found.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return 0;
        const int port = probe.serverPort();
        if (!given.contains(port)) {
            given.insert(port);
            return port;
        }
    }
    return 0;
}

// The processes whose parent is pid, and theirs: sshd's sessions.
QList<qint64> descendantsOf(qint64 pid)
{
    // Walks /proc once for pid and once more for each process found, so a child comes in the list
    // ahead of its own descendants.
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 child = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // Skips the entries of /proc that are no processes, and a process that ended after the
        // folder was listed.
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after its ")".
        const QByteArray line = stat.readAll();
        // The 2 steps over the ")" and the space after it, so the state is fields[0] and the
        // parent fields[1]: "12 (a b) S 7 ..." gives "S" and "7".
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == pid)
            found += QList<qint64> { child } + descendantsOf(child);
    }
    return found;
}

bool makeHostKey(const QString &path)
{
    // ssh-keygen asks before it overwrites a key, and nobody is there to answer, so the old pair
    // goes first. This is what lets replaceHostKey() use the same path again.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".pub"));
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), { QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(), QStringLiteral("-f"), path });
    // Waits without a limit; a keygen that could not be started makes the wait return false, so
    // its exit code is not looked at.
    return keygen.waitForFinished(-1) && keygen.exitCode() == 0;
}

} // namespace

SshTestServer::SshTestServer(SignIn signIn, const QString &password)
{
    if (::geteuid() != 0) {
        mFailure = QStringLiteral("sshd needs root to sign users in");
        return;
    }
    for (const QString &needed : QStringList { kSshd, kUnshare, kSftpServer, kPamMatrix, kWrappers + QStringLiteral("libnss_wrapper.so") }) {
        if (!QFile::exists(needed)) {
            mFailure = needed + QStringLiteral(" is missing (scripts/install-deps)");
            return;
        }
    }
    if (!QDir().mkpath(kPrivilegeSeparationFolder) || !prepare(signIn, password)) {
        if (mFailure.isEmpty())
            mFailure = QStringLiteral("the server's folder could not be prepared");
        return;
    }
    start();
}

SshTestServer::~SshTestServer()
{
    stop();
}

QString SshTestServer::home() const
{
    return path(QStringLiteral("home"));
}

QString SshTestServer::hostKeyPath() const
{
    return path(QStringLiteral("host_key"));
}

bool SshTestServer::replaceHostKey()
{
    return makeHostKey(hostKeyPath());
}

bool SshTestServer::prepare(SignIn signIn, const QString &password)
{
    mPort = freePort();
    // The checks below run in order and stop at the first failure: the home must exist before it
    // can be given to the user, and mode 0755 opens the temporary folder, which QTemporaryDir
    // makes for its owner alone.
    const QByteArray home = QFile::encodeName(this->home());
    // The user reaches its home inside the folder.
    if (!mFolder.isValid() || ::chmod(QFile::encodeName(mFolder.path()).constData(), 0755) != 0 || mPort == 0 || !QDir().mkpath(this->home()) || ::chown(home.constData(), kUserId, kUserId) != 0 || !makeHostKey(hostKeyPath()))
        return false;
    // nss_wrapper shows this file in place of the machine's accounts, so root and the sshd user of
    // the privilege-separated child have to be listed beside the test's user. kUserId serves as
    // both user and group: "tester:x:4242:4242:...".
    const QString passwd = QStringLiteral("root:x:0:0:root:/root:/bin/sh\nsshd:x:65534:65534:sshd:/nonexistent:/usr/sbin/nologin\n"
                                          "%1:x:%2:%2:Tester:%3:/bin/sh\n")
                               .arg(kUser)
                               .arg(kUserId)
                               .arg(this->home());
    const QString group = QStringLiteral("root:x:0:\nnogroup:x:65534:\n%1:x:%2:\n").arg(kUser).arg(kUserId);
    // Each of the four kinds of PAM step gets the same module and password file, so signing in,
    // the account check and the session are all answered by pam_matrix.
    const QString pamLines = QStringLiteral("%1 required %2 passdb=%3\n");
    QString pam;
    for (const QString &kind : { QStringLiteral("auth"), QStringLiteral("account"), QStringLiteral("password"), QStringLiteral("session") })
        pam += pamLines.arg(kind, kPamMatrix, path(QStringLiteral("passdb")));
    // Only PasswordAuthentication depends on the choice; keyboard-interactive stays on for both,
    // and public keys are off, so a client cannot get in without the password.
    const bool passwordMethod = signIn == SignIn::PasswordAndKeyboardInteractive;
    const QString config = QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2\nPidFile %3\nUsePAM yes\n"
                                          "PasswordAuthentication %4\nKbdInteractiveAuthentication yes\nPubkeyAuthentication no\n"
                                          "StrictModes no\nSubsystem sftp %5\n"
                                          // The user's sessions know the user through nss_wrapper too.
                                          "SetEnv LD_PRELOAD=%6libnss_wrapper.so NSS_WRAPPER_PASSWD=%7 NSS_WRAPPER_GROUP=%8\n")
                               .arg(mPort)
                               .arg(hostKeyPath(), path(QStringLiteral("sshd.pid")), passwordMethod ? QStringLiteral("yes") : QStringLiteral("no"), kSftpServer, kWrappers,
                                    path(QStringLiteral("passwd")), path(QStringLiteral("group")));
    // The tmp folder is mounted over /tmp, so it gets the mode /tmp has: writable by everyone,
    // with the sticky bit. The passdb line reads user:password:service, and its "sshd" matches the
    // name sshd gives PAM. The same rules are stored as "other", the service PAM falls back to.
    return QDir().mkpath(path(QStringLiteral("pam"))) && QDir().mkpath(path(QStringLiteral("tmp")))
        && ::chmod(QFile::encodeName(path(QStringLiteral("tmp"))).constData(), 01777) == 0 && writeFile(path(QStringLiteral("passwd")), passwd)
        && writeFile(path(QStringLiteral("group")), group) && writeFile(path(QStringLiteral("passdb")), kUser + QLatin1Char(':') + password + QStringLiteral(":sshd\n"))
        && writeFile(path(QStringLiteral("pam/sshd")), pam) && writeFile(path(QStringLiteral("pam/other")), pam) && writeFile(path(QStringLiteral("sshd_config")), config);
}

bool SshTestServer::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The preloaded libraries pass through the environment from unshare to the shell and on to
    // sshd. They read the files prepare() wrote, so those must exist before the start.
    environment.insert(QStringLiteral("LD_PRELOAD"), kWrappers + QStringLiteral("libpam_wrapper.so ") + kWrappers + QStringLiteral("libnss_wrapper.so"));
    environment.insert(QStringLiteral("PAM_WRAPPER"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PAM_WRAPPER_SERVICE_DIR"), path(QStringLiteral("pam")));
    environment.insert(QStringLiteral("NSS_WRAPPER_PASSWD"), path(QStringLiteral("passwd")));
    environment.insert(QStringLiteral("NSS_WRAPPER_GROUP"), path(QStringLiteral("group")));
    mProcess.setProcessEnvironment(environment);
    // With -e sshd logs to its error output, which this shows among the test's own.
    mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // unshare and the shell each end in the next program, so the process is sshd's.
    mProcess.start(kUnshare, { QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("mount --bind \"$0\" /tmp && exec \"$@\""), path(QStringLiteral("tmp")), kSshd, QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), path(QStringLiteral("sshd_config")) });
    // Listening once a connection is taken; a server that cannot start ends instead.
    mListening = false;
    // Each pass tries one connection. Between tries waitForFinished() both pauses for up to 50 ms
    // and lets QProcess notice that sshd has ended; without it state() could stay at Running while
    // no event loop runs.
    while (!mListening && mProcess.state() != QProcess::NotRunning) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(mPort));
        mListening = probe.waitForConnected(1000);
        if (!mListening)
            mProcess.waitForFinished(50);
    }
    if (!mListening)
        mFailure = QStringLiteral("sshd did not start: %1").arg(mProcess.errorString());
    return mListening;
}

void SshTestServer::stop()
{
    // A second stop, such as the destructor's after a test's own, ends here.
    if (mProcess.state() == QProcess::NotRunning)
        return;
    // The sessions end with the server, as when its machine goes away.
    for (const qint64 session : descendantsOf(mProcess.processId()))
        ::kill(pid_t(session), SIGKILL);
    // The server goes after its sessions: once it has ended they get another parent, and
    // descendantsOf() would no longer find them.
    mProcess.terminate();
    mProcess.waitForFinished(-1);
    mListening = false;
}
