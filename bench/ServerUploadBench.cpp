// Uploads of one 100 MB file to servers of our own on 127.0.0.1: FTP through
// platform::FtpClient beside `curl -T`, SFTP through platform::SftpConnection
// beside OpenSSH's `sftp` (put), the same file to the same server; and the
// listing of a folder of 5,000 entries beside `sftp`'s `ls -l`.
#include "platform/network/FtpClient.h"
#include "platform/network/SftpConnection.h"
#include "testsupport/FtpTestServer.h"
#include "testsupport/SshTestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The product is worked out in int, where 104,857,600 still fits; a size of 2 GiB or more would
// need a qint64 factor.
constexpr qint64 kUploadSize = 100 * 1024 * 1024;

// The temporary folder that the benchmarks share, with the upload file and the small files the
// peer tools read. The folder goes with its QTemporaryDir at program exit, so paths taken from
// here hold until then.
struct Files
{
    Files()
    {
        // 104,857,600 / 4 gives 26,214,400 words. The fixed seed 3 yields the same bytes in each
        // run, and random bytes leave compression nothing to gain, so the figures stay comparable.
        QList<quint32> words(kUploadSize / 4);
        QRandomGenerator(3).fillRange(words.data(), words.size());
        QFile file(folder.filePath(QStringLiteral("upload.bin")));
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char *>(words.constData()), kUploadSize);
        source = file.fileName();
    }
    QString path(const QString &name) const { return folder.filePath(name); }
    // Replaces an earlier file of the same name. One mode serves all the small files: the askpass
    // script has to be executable, or ssh could not run it.
    void write(const QString &name, const QByteArray &contents) const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir folder;
    QString source;
};

// Made at the first call, which each benchmark makes before its timed loop:
// writing the 100 MB file is no part of any upload.
Files &files()
{
    // A function-local static is built once, so a later benchmark in the same process reuses the
    // upload file.
    static Files made;
    return made;
}

// Runs the tool to its end and tells whether it succeeded. A program that could not start, a crash
// and a non-zero exit code all give false. A timed call covers the tool's start, connection and
// login as well as its transfer.
bool runPeerTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // -1 lifts QProcess's default limit of 30 seconds, which a slow transfer could pass. The exit
    // code means something only after a normal exit, hence the order of the tests.
    return tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void BM_FtpUploadThroughFtpClient(benchmark::State &state)
{
    const FtpTestServer server;
    if (!server.isServing()) {
        state.SkipWithError(server.failure().toUtf8().constData());
        return;
    }
    // Built before the loop, so one client object serves all five uploads.
    platform::FtpClient client({ QStringLiteral("127.0.0.1"), server.port(), FtpTestServer::kUser, FtpTestServer::kPassword.toUtf8(), false });
    const QString source = files().source;
    for (auto _ : state) {
        // A true result means failure here, the reverse of runPeerTool.
        if (client.upload(source, QStringLiteral("/"), QStringLiteral("upload.bin"), {}))
            state.SkipWithError("the upload failed");
    }
    // Five iterations make 524,288,000 bytes, which the library divides by the measured time to
    // report a rate.
    state.SetBytesProcessed(state.iterations() * kUploadSize);
}
// Wall-clock time is needed because much of the work happens outside this thread's CPU time: in
// the server, on the socket and, for the peer tools, in a child process.
BENCHMARK(BM_FtpUploadThroughFtpClient)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_FtpUploadWithCurlTool(benchmark::State &state)
{
    const FtpTestServer server;
    if (!server.isServing()) {
        state.SkipWithError(server.failure().toUtf8().constData());
        return;
    }
    // The credentials in a configuration file rather than on the command line.
    files().write(QStringLiteral("curl.conf"), QStringLiteral("user = \"%1:%2\"\n").arg(FtpTestServer::kUser, FtpTestServer::kPassword).toUtf8());
    // The URL names the remote file, so each run writes the same upload.bin as the client
    // benchmark does.
    const QString address = QStringLiteral("ftp://127.0.0.1:%1/upload.bin").arg(server.port());
    const QStringList arguments = { QStringLiteral("-s"), QStringLiteral("-K"), files().path(QStringLiteral("curl.conf")), QStringLiteral("-T"), files().source, address };
    for (auto _ : state) {
        if (!runPeerTool(QStringLiteral("curl"), arguments))
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(state.iterations() * kUploadSize);
}
BENCHMARK(BM_FtpUploadWithCurlTool)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SftpUploadThroughConnection(benchmark::State &state)
{
    const SshTestServer server;
    if (!server.isServing()) {
        state.SkipWithError(server.failure().toUtf8().constData());
        return;
    }
    // The connection is opened before the loop, so only the transfers are timed, while the sftp
    // tool below connects and logs in again in each iteration. The callback accepts whatever host
    // key the test server shows, and the known-hosts path lies in the temporary folder, apart from
    // the user's own file.
    auto opened = platform::SftpConnection::open({ QStringLiteral("127.0.0.1"), server.port(), SshTestServer::kUser, SshTestServer::kPassword.toUtf8(),
                                                   files().path(QStringLiteral("known_hosts")) },
                                                 [](const platform::SshHostKey &) { return true; });
    if (!opened) {
        state.SkipWithError(opened.error().localizedDescription().toUtf8().constData());
        return;
    }
    // The target is an absolute path with symbolic links resolved. canonicalPath() is empty for a
    // folder that does not exist, so the server's home must be there by now.
    const QString target = QDir(server.home()).canonicalPath() + QStringLiteral("/upload.bin");
    const QString source = files().source;
    for (auto _ : state) {
        // The mode is octal: read and write for the owner, read for the others. As with the FTP
        // client, a true result means failure.
        if ((*opened)->upload(source, target, 0644, {}))
            state.SkipWithError("the upload failed");
    }
    state.SetBytesProcessed(state.iterations() * kUploadSize);
}
BENCHMARK(BM_SftpUploadThroughConnection)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_SftpUploadWithSftpTool(benchmark::State &state)
{
    const SshTestServer server;
    if (!server.isServing()) {
        state.SkipWithError(server.failure().toUtf8().constData());
        return;
    }
    // OpenSSH's client reads the password from an askpass program.
    files().write(QStringLiteral("askpass"), QStringLiteral("#!/bin/sh\nprintf '%s\\n' '%1'\n").arg(SshTestServer::kPassword).toUtf8());
    // In batch mode sftp exits with an error code when a put fails, which is how runPeerTool
    // learns of it.
    files().write(QStringLiteral("batch"), QStringLiteral("put %1 upload.bin\n").arg(files().source).toUtf8());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SSH_ASKPASS"), files().path(QStringLiteral("askpass")));
    // With "force" ssh asks the askpass program even when a terminal is present or no display is
    // set; otherwise it could wait for typed input.
    environment.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    // -b makes sftp pass BatchMode=yes to ssh, which rules out password login. ssh keeps the first
    // value it gets for an option, so BatchMode=no must stand before -b.
    const QStringList arguments = { QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("BatchMode=no"), QStringLiteral("-o"), QStringLiteral("StrictHostKeyChecking=no"),
                                    QStringLiteral("-o"), QStringLiteral("UserKnownHostsFile=") + files().path(QStringLiteral("known_hosts.sftp")), QStringLiteral("-P"),
                                    QString::number(server.port()), QStringLiteral("-b"), files().path(QStringLiteral("batch")), SshTestServer::kUser + QStringLiteral("@127.0.0.1") };
    for (auto _ : state) {
        if (!runPeerTool(QStringLiteral("sftp"), arguments, environment))
            state.SkipWithError("sftp failed");
    }
    state.SetBytesProcessed(state.iterations() * kUploadSize);
}
BENCHMARK(BM_SftpUploadWithSftpTool)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// A folder of 5,000 entries on the test sshd, for the listings.
QString fillHome(const SshTestServer &server)
{
    const QString folder = QDir(server.home()).canonicalPath() + QStringLiteral("/many");
    QDir().mkpath(folder);
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. The
    // names run from "capture 0.png" to "capture 4999.png"; the count must match the one the
    // listing benchmark checks.
    for (int index = 0; index < 5000; ++index)
        QFile(QStringLiteral("%1/capture %2.png").arg(folder).arg(index)).open(QIODevice::WriteOnly);
    return folder;
}

// Times list() alone, ten times over one open connection; BM_SftpConnectAndListing adds the
// connecting.
void BM_SftpListingThroughConnection(benchmark::State &state)
{
    const SshTestServer server;
    if (!server.isServing()) {
        state.SkipWithError(server.failure().toUtf8().constData());
        return;
    }
    const QString folder = fillHome(server);
    auto opened = platform::SftpConnection::open({ QStringLiteral("127.0.0.1"), server.port(), SshTestServer::kUser, SshTestServer::kPassword.toUtf8(),
                                                   files().path(QStringLiteral("known_hosts.list")) },
                                                 [](const platform::SshHostKey &) { return true; });
    if (!opened) {
        state.SkipWithError(opened.error().localizedDescription().toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        const auto entries = (*opened)->list(folder);
        // The exact count keeps a cut-off listing from passing as a fast one. It also holds list()
        // to leaving out "." and "..", which would make 5,002.
        if (!entries || entries->size() != 5000)
            state.SkipWithError("the listing failed");
    }
}
BENCHMARK(BM_SftpListingThroughConnection)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The peer's run includes its own connection, so ours is timed the same way below.
void BM_SftpListingWithSftpTool(benchmark::State &state)
{
    const SshTestServer server;
    if (!server.isServing()) {
        state.SkipWithError(server.failure().toUtf8().constData());
        return;
    }
    const QString folder = fillHome(server);
    // Written again here, so that this benchmark also works when a filter leaves the upload
    // benchmark out. arg() replaces only %1 and leaves the shell's %s alone.
    files().write(QStringLiteral("askpass"), QStringLiteral("#!/bin/sh\nprintf '%s\\n' '%1'\n").arg(SshTestServer::kPassword).toUtf8());
    // The quotes keep the path a single argument in sftp's batch syntax.
    files().write(QStringLiteral("list"), QStringLiteral("ls -l \"%1\"\n").arg(folder).toUtf8());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SSH_ASKPASS"), files().path(QStringLiteral("askpass")));
    environment.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    const QStringList arguments = { QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("BatchMode=no"), QStringLiteral("-o"), QStringLiteral("StrictHostKeyChecking=no"),
                                    QStringLiteral("-o"), QStringLiteral("UserKnownHostsFile=") + files().path(QStringLiteral("known_hosts.sftplist")), QStringLiteral("-P"),
                                    QString::number(server.port()), QStringLiteral("-b"), files().path(QStringLiteral("list")), SshTestServer::kUser + QStringLiteral("@127.0.0.1") };
    for (auto _ : state) {
        // Only the exit code is checked; the printed entries are not counted.
        if (!runPeerTool(QStringLiteral("sftp"), arguments, environment))
            state.SkipWithError("sftp failed");
    }
}
BENCHMARK(BM_SftpListingWithSftpTool)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// Opens a connection, lists the folder and drops the connection in each iteration, to stand beside
// the sftp tool's run, which has a process start on top.
void BM_SftpConnectAndListing(benchmark::State &state)
{
    const SshTestServer server;
    if (!server.isServing()) {
        state.SkipWithError(server.failure().toUtf8().constData());
        return;
    }
    const QString folder = fillHome(server);
    const QString knownHosts = files().path(QStringLiteral("known_hosts.connect"));
    for (auto _ : state) {
        auto opened = platform::SftpConnection::open({ QStringLiteral("127.0.0.1"), server.port(), SshTestServer::kUser, SshTestServer::kPassword.toUtf8(), knownHosts },
                                                     [](const platform::SshHostKey &) { return true; });
        // list() is reached only when the connection opened, since there is nothing to dereference
        // otherwise.
        if (!opened || !(*opened)->list(folder))
            state.SkipWithError("the listing failed");
    }
}
BENCHMARK(BM_SftpConnectAndListing)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace
