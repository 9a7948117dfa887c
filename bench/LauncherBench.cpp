// The login launcher's whole run in an installed tree of the benchmark's
// own (start, the one-second wait, the check of the session's programs, the
// helper started, the launcher's end) until the helper runs, against its
// peer: `sleep 1` followed by a direct start of the same helper. The helper
// is the tests' stand-in, which notes its start and waits.

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

const char kHelperInfo[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>CFBundleIdentifier</key><string>com.quenfield.PixmosaHelper</string></dict></plist>\n";

// bin/PixmosaDaemon and bin/PixmosaHelper (the stand-in) with the helper's
// bundle, and a login session of its own (XDG_RUNTIME_DIR), so that no
// helper of the machine counts.
class LauncherTree
{
public:
    LauncherTree()
    {
        const QString built = QCoreApplication::applicationDirPath();
        QDir(mTree.path()).mkpath(QStringLiteral("bin"));
        QDir(mTree.path()).mkpath(QStringLiteral("share/pixmosa/PixmosaHelper"));
        QDir(mTree.path()).mkpath(QStringLiteral("session"));
        mReady = QFile::copy(built + QStringLiteral("/PixmosaDaemon"), path("bin/PixmosaDaemon"))
            && QFile::copy(built + QStringLiteral("/pixmosa_standin_helper"), path("bin/PixmosaHelper"));
        QFile info(path("share/pixmosa/PixmosaHelper/Info.plist"));
        mReady = mReady && info.open(QIODevice::WriteOnly) && info.write(kHelperInfo) > 0;
        mEnvironment = QProcessEnvironment::systemEnvironment();
        mEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("session"));
    }

    bool isReady() const { return mReady; }
    QString path(const char *relative) const { return mTree.filePath(QString::fromLatin1(relative)); }
    const QProcessEnvironment &environment() const { return mEnvironment; }

    // Waits until a stand-in helper has noted its start (its line whole),
    // then ends it.
    bool helperStartedAndEnded() const
    {
        QFile started(path("session/started-helpers"));
        QByteArray line;
        QElapsedTimer waited;
        waited.start();
        while (!line.endsWith('\n') && waited.elapsed() < 10000) {
            if (started.open(QIODevice::ReadOnly)) {
                line = started.readAll();
                started.close();
            }
            if (!line.endsWith('\n'))
                QThread::usleep(200);
        }
        started.remove();
        const qint64 pid = line.trimmed().toLongLong();
        return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0;
    }

private:
    QTemporaryDir mTree;
    QProcessEnvironment mEnvironment;
    bool mReady = false;
};

bool runToEnd(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void BM_LauncherStartsTheHelper(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const LauncherTree tree;
    if (!tree.isReady()) {
        state.SkipWithError("the launcher or the stand-in helper is not built");
        return;
    }
    for (auto _ : state) {
        if (!runToEnd(tree.path("bin/PixmosaDaemon"), {}, tree.environment()) || !tree.helperStartedAndEnded()) {
            state.SkipWithError("the launcher did not start the helper");
            return;
        }
    }
}
BENCHMARK(BM_LauncherStartsTheHelper)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_SleepThenStartTheHelper(benchmark::State &state)
{
    bench::ensureGuiApplication();
    const LauncherTree tree;
    if (!tree.isReady()) {
        state.SkipWithError("the stand-in helper is not built");
        return;
    }
    for (auto _ : state) {
        QProcess helper;
        helper.setProcessEnvironment(tree.environment());
        helper.setProgram(tree.path("bin/PixmosaHelper"));
        if (!runToEnd(QStringLiteral("sleep"), { QStringLiteral("1") }, tree.environment()) || !helper.startDetached()
            || !tree.helperStartedAndEnded()) {
            state.SkipWithError("the helper did not start");
            return;
        }
    }
}
BENCHMARK(BM_SleepThenStartTheHelper)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
