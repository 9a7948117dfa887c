/*
 * Times whole-screen captures by two other screenshot programs, each wrapped as a ScreenshotPeer
 * and handed out by a factory function. Both peers go through timeCommand, which removes the
 * previous picture, starts the command and waits until the process has ended and isWholePng
 * accepts the file. The import peer needs one process for a capture; the Flameshot peer also keeps
 * a daemon, started in its constructor and stopped in its destructor. A peer's unavailableReason
 * has to be empty before its captures mean anything.
 */
#include "ScreenshotPeers.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace bench {

namespace {

using namespace std::chrono_literals;

constexpr auto kCaptureLimit = 20s;

// A PNG file ends with its IEND chunk: the tool has written all of it.
bool isWholePng(const QString &path)
{
    static const QByteArray iend = QByteArray::fromHex("0000000049454e44ae426082");
    // The 8 is the length of the PNG signature and iend holds 12 bytes, so a file under 20 bytes
    // is refused. That also keeps the seek below from going before the start of the file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8 + iend.size())
        return false;
    file.seek(file.size() - iend.size());
    return file.read(iend.size()) == iend;
}

// Runs the command until it has ended and written the whole picture.
std::optional<std::chrono::nanoseconds> timeCommand(const QString &program, const QStringList &arguments,
                                                    const QProcessEnvironment &environment, const QString &picture)
{
    // A whole picture left at this path by the previous capture would otherwise pass the check
    // before the tool had written anything.
    QFile::remove(picture);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    // Started before the process, so the figure includes launching the program.
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted())
        return std::nullopt;
    // Both conditions are needed, as the command and the picture may be finished in either order.
    // A command that fails without writing a picture is therefore given up only when the limit
    // runs out.
    const bool done = testsupport::processEventsUntil(
        [&] { return process.state() == QProcess::NotRunning && isWholePng(picture); }, kCaptureLimit);
    const std::chrono::nanoseconds elapsed(clock.nsecsElapsed());
    if (!done || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return elapsed;
}

class ImportPeer final : public ScreenshotPeer
{
public:
    explicit ImportPeer(const QProcessEnvironment &desktop) : mEnvironment(desktop)
    {
        mProgram = QStandardPaths::findExecutable(QStringLiteral("import"));
    }

    QString name() const override { return QStringLiteral("import"); }
    QString unavailableReason() const override
    {
        return mProgram.isEmpty() ? QStringLiteral("ImageMagick's import is not installed (apt-get install imagemagick)")
                                  : QString();
    }
    std::optional<std::chrono::nanoseconds> captureScreen() override
    {
        const QString picture = mFolder.filePath(QStringLiteral("screen.png"));
        return timeCommand(mProgram, { QStringLiteral("-window"), QStringLiteral("root"), picture }, mEnvironment, picture);
    }

private:
    QProcessEnvironment mEnvironment;
    QString mProgram;
    QTemporaryDir mFolder;
};

class FlameshotPeer final : public ScreenshotPeer
{
public:
    explicit FlameshotPeer(const QProcessEnvironment &desktop) : mEnvironment(desktop)
    {
        mProgram = QStandardPaths::findExecutable(QStringLiteral("flameshot"));
        if (mProgram.isEmpty()) {
            mReason = QStringLiteral("Flameshot is not installed (apt-get install flameshot)");
            return;
        }
        // Written before the start below, so that the daemon finds the settings as it comes up.
        writeSettings();
        mDaemon.setProcessEnvironment(mEnvironment);
        mDaemon.setProcessChannelMode(QProcess::MergedChannels);
        mDaemon.setStandardOutputFile(QProcess::nullDevice());
        mDaemon.start(mProgram, {});
        // Its first capture is the sign that the daemon serves.
        if (!mDaemon.waitForStarted() || !waitUntilServing())
            mReason = QStringLiteral("Flameshot's daemon did not serve on the benchmark's desktop");
    }

    ~FlameshotPeer() override
    {
        if (mDaemon.state() != QProcess::NotRunning) {
            // Asked to end first and killed after 5 s. The last wait sees the process gone before
            // mDaemon and mFolder are destroyed.
            mDaemon.terminate();
            if (!mDaemon.waitForFinished(5000)) {
                mDaemon.kill();
                mDaemon.waitForFinished();
            }
        }
    }

    QString name() const override { return QStringLiteral("flameshot"); }
    QString unavailableReason() const override { return mReason; }
    std::optional<std::chrono::nanoseconds> captureScreen() override
    {
        const QString picture = mFolder.filePath(QStringLiteral("screen.png"));
        return timeCommand(mProgram, { QStringLiteral("full"), QStringLiteral("-p"), picture }, mEnvironment, picture);
    }
    std::optional<qint64> residentBytesAtRest() const override
    {
        // A daemon that has ended gives no figure, since its process id no longer stands for it.
        return mDaemon.state() == QProcess::Running ? std::optional(programtest::residentBytesOfProcess(mDaemon.processId()))
                                                    : std::nullopt;
    }

private:
    // No first-start message, tips or notifications: each would stand in the way of the captures.
    void writeSettings()
    {
        // The folder comes from this process's own environment, not from mEnvironment: the daemon
        // reads this file only if both lead to the same configuration folder.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/flameshot");
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/flameshot.ini"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        // The temporary stream flushes when the statement ends, before the file is closed.
        QTextStream(&file) << "[General]\n"
                              "showStartupLaunchMessage=false\n"
                              "showDesktopNotification=false\n"
                              "showHelp=false\n"
                              "showSidePanelButton=false\n"
                              "checkForUpdates=false\n"
                              "startupLaunch=false\n"
                              "disabledTrayIcon=true\n";
    }

    // Makes up to ten real captures and throws their times away. At 20 s a try, a daemon that
    // never answers can hold the constructor for about 200 s.
    bool waitUntilServing()
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (captureScreen())
                return true;
        }
        return false;
    }

    QProcessEnvironment mEnvironment;
    QString mProgram;
    QString mReason;
    QProcess mDaemon;
    QTemporaryDir mFolder;
};

} // namespace

// Returns once the daemon has made its first capture or been given up; the peer is never null, so
// a failure shows only in unavailableReason.
std::unique_ptr<ScreenshotPeer> makeFlameshotPeer(const QProcessEnvironment &desktop)
{
    return std::make_unique<FlameshotPeer>(desktop);
}

std::unique_ptr<ScreenshotPeer> makeImportPeer(const QProcessEnvironment &desktop)
{
    return std::make_unique<ImportPeer>(desktop);
}

} // namespace bench
