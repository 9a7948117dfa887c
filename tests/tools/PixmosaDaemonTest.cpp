#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

const char kHelperPlist[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.quenfield.PixmosaHelper</string>
<key>CFBundleExecutable</key><string>PixmosaHelper</string>
</dict></plist>
)";

// An installed tree of the test's own: bin/PixmosaDaemon and a stand-in
// bin/PixmosaHelper with the helper's bundle, so that the launcher finds the
// helper where an installation puts it. The stand-in stays until it is ended,
// which shows the helper outliving the launcher (the real one, alone, hands
// over to the main application and ends). The test's home gives the launcher
// a login session of its own (its XDG_RUNTIME_DIR).
class Launcher : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tree.isValid());
        ASSERT_TRUE(QDir(tree.path()).mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(QFile::copy(testsupport::programPath(QStringLiteral("PixmosaDaemon")), binPath("PixmosaDaemon")));
    }
    void TearDown() override
    {
        for (const qint64 pid : startedHelpers())
            ::kill(pid_t(pid), SIGKILL);
    }

    QString binPath(const char *name) const { return tree.filePath(QStringLiteral("bin/") + QLatin1String(name)); }

    void installHelper()
    {
        ASSERT_TRUE(QFile::copy(testsupport::programPath(QStringLiteral("pixmosa_standin_helper")), binPath("PixmosaHelper")));
        const QString bundle = tree.filePath(QStringLiteral("share/pixmosa/PixmosaHelper"));
        ASSERT_TRUE(QDir().mkpath(bundle));
        QFile plist(bundle + QStringLiteral("/Info.plist"));
        ASSERT_TRUE(plist.open(QIODevice::WriteOnly));
        plist.write(kHelperPlist);
    }

    // The process ids the stand-in helpers wrote, one a line, in the order they started.
    QList<qint64> startedHelpers() const
    {
        QFile file(testsupport::currentHome().runtimePath() + QStringLiteral("/started-helpers"));
        QList<qint64> pids;
        if (!file.open(QIODevice::ReadOnly))
            return pids;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                pids.append(line.toLongLong());
        }
        return pids;
    }

    void runLauncher()
    {
        launcher.start(binPath("PixmosaDaemon"));
        ASSERT_TRUE(launcher.waitForStarted());
        ASSERT_TRUE(launcher.waitForFinished(30000));
        ASSERT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    }

    QTemporaryDir tree;
    QProcess launcher;
};

} // namespace

TEST_F(Launcher, StartsTheInstalledHelperWhenNoneRunsAndQuits)
{
    installHelper();
    runLauncher();
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    // The helper runs on by itself after the launcher has gone.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return startedHelpers().size() == 1; }));
    EXPECT_EQ(::kill(pid_t(startedHelpers().first()), 0), 0);
}
