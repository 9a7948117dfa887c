#pragma once

#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

namespace programtest {

// A program of the build, beside this test program in bin/.
inline QString builtProgram(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

// The settings a program finds at its start, written into its store.
inline void writeSettings(const QString &domain, const QVariantMap &values)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/pixmosa");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + domain + QStringLiteral(".plist");
    QVariantMap stored = platform::PropertyList::readFile(path).valueOr({}).toMap();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        stored.insert(it.key(), it.value());
    ASSERT_TRUE(platform::PropertyList::writeFile(path, stored, platform::PropertyList::Format::Binary).isNull());
}

// The settings of a main application that has run this version before (no
// agreement to show), was asked once whether its helper stays (unless
// askedAboutHelper is false), dealt with the offer of an earlier library and
// gave its tours of the library and the editors.
inline void recordEarlierStart(const QVariantMap &more = {}, bool askedAboutHelper = true)
{
    const QString bundle = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pixmosa/Pixmosa/Info.plist");
    const QString version
        = platform::PropertyList::readFile(bundle).valueOr({}).toMap().value(QStringLiteral("CFBundleVersion")).toString();
    ASSERT_FALSE(version.isEmpty());
    QVariantMap values { { QStringLiteral("LastActiveVersion"), version },
                         { QStringLiteral("HelperWarningMessageShown"), true },
                         { QStringLiteral("KelvanoDBMigrationToPixmosa"), true } };
    for (const char *tour : { "KLOrganizerAppTutorialStatusKey", "KLImageEditAppTutorialStatusKey",
                              "KLWebBrowserTutorialStatusKey", "KLVideoEditAppTutorialStatusKey",
                              "KLVideoEditAudioTutorialStatusKey" })
        values.insert(QString::fromLatin1(tour), true);
    if (!askedAboutHelper)
        values.remove(QStringLiteral("HelperWarningMessageShown"));
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        values.insert(it.key(), it.value());
    writeSettings(QStringLiteral("com.quenfield.Pixmosa"), values);
}

// One of the suite's programs started by the test (or another program, by
// its absolute path), its output kept. The setup, when given, prepares the
// process before it starts (the account it runs as).
class Program
{
public:
    using Setup = std::function<void(QProcess &)>;

    Program(const QString &name, const QProcessEnvironment &environment, const QStringList &arguments = {},
            const Setup &setup = {})
    {
        mProcess.setProcessEnvironment(environment);
        mProcess.setProcessChannelMode(QProcess::MergedChannels);
        mProcess.setWorkingDirectory(QDir::homePath());
        if (setup)
            setup(mProcess);
        mProcess.start(QFileInfo(name).isAbsolute() ? name : builtProgram(name), arguments);
    }
    ~Program()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }

    // The time limits only end a wait for what never comes: a program built
    // with the sanitizers on a loaded machine may take most of a minute to start.
    bool waitForOutput(const QString &text, int timeoutMs = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!output().contains(text) && timer.elapsed() < timeoutMs)
            mProcess.waitForReadyRead(200);
        return output().contains(text);
    }
    bool waitForEnd()
    {
        const bool ended = mProcess.waitForFinished(60000);
        output();
        return ended;
    }
    const QString &output()
    {
        mOutput += QString::fromLocal8Bit(mProcess.readAll());
        return mOutput;
    }
    QProcess &process() { return mProcess; }

private:
    QProcess mProcess;
    QString mOutput;
};

// The processes of the built program whose home folder is this test's (the
// fresh one HOME names): those it started, directly or through another program.
inline QList<qint64> processesOfThisTest(const QString &name)
{
    QList<qint64> found;
    const QByteArray home = "HOME=" + qgetenv("HOME");
    const QString program = QFileInfo(builtProgram(name)).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(home))
            found << pid;
    }
    return found;
}

// The resident set of a process, from /proc; 0 when it has gone.
inline qint64 residentBytesOfProcess(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// The resident sets of this test's processes of the built program, together.
inline qint64 residentBytesOf(const QString &name)
{
    qint64 bytes = 0;
    for (const qint64 pid : processesOfThisTest(name))
        bytes += residentBytesOfProcess(pid);
    return bytes;
}

inline bool helperRuns()
{
    return !processesOfThisTest(QStringLiteral("PixmosaHelper")).isEmpty();
}

// The calls the helper keeps on disk for a main application that is away.
inline QStringList pendingHelperCalls()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/pixmosa/com.quenfield.PixmosaHelper/PendingActions");
    return QDir(folder).entryList({ QStringLiteral("*.plist") }, QDir::Files);
}

} // namespace programtest
