/*
 * Lays out an install prefix and a proc folder in a temporary folder and checks how process ids
 * lead to executables, bundle folders and login sessions. A process is a numbered folder with an
 * exe link and an environ file. The lookup follows the link to prefix/bin/name and goes from there
 * to prefix/share/pixmosa/name; the lists of running programs apply this to each numbered folder
 * and drop repeats. The last case uses the real proc folder and the test's own process.
 */
#include "platform/system/RunningPrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using platform::RunningPrograms;

namespace {

// An install prefix with programs in bin/ and a proc folder whose processes run them.
class ProcFixture
{
public:
    // A program in the prefix, with its bundle folder when withBundle is set;
    // answers the program's executable path.
    QString addProgram(const QString &name, bool withBundle) const
    {
        const QString executable = prefix() + QStringLiteral("/bin/") + name;
        QDir().mkpath(QFileInfo(executable).absolutePath());
        // Left empty and without execute permission, since the lookups under test work from its
        // path.
        QFile file(executable);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        if (withBundle) {
            QDir().mkpath(bundlePath(name));
            QFile info(bundlePath(name) + QStringLiteral("/Info.plist"));
            EXPECT_TRUE(info.open(QIODevice::WriteOnly));
        }
        return executable;
    }

    void addProcess(qint64 pid, const QString &executable, const QByteArray &environment = {}) const
    {
        const QString folder = procRoot() + QLatin1Char('/') + QString::number(pid);
        QDir().mkpath(folder);
        // Makes a symbolic link, whose target need not exist; the cases with a " (deleted)" suffix
        // depend on that.
        EXPECT_TRUE(QFile::link(executable, folder + QStringLiteral("/exe")));
        QFile environ(folder + QStringLiteral("/environ"));
        EXPECT_TRUE(environ.open(QIODevice::WriteOnly));
        // Written as raw bytes, in which the caller separates the entries with NUL as the kernel
        // does. By default the file is empty.
        environ.write(environment);
    }

    QString prefix() const { return mDir.path() + QStringLiteral("/usr"); }
    QString procRoot() const { return mDir.path() + QStringLiteral("/proc"); }
    QString bundlePath(const QString &name) const { return prefix() + QStringLiteral("/share/pixmosa/") + name; }
    RunningPrograms programs() const { return RunningPrograms(procRoot()); }

private:
    QTemporaryDir mDir;
};

} // namespace

TEST(RunningPrograms, ProcessResolvesToTheBundleBesideItsExecutable)
{
    ProcFixture fixture;
    const QString capture = fixture.addProgram(QStringLiteral("pixmosa-capture"), true);
    fixture.addProcess(42, capture);
    fixture.addProcess(43, fixture.addProgram(QStringLiteral("helper"), false));

    const RunningPrograms programs = fixture.programs();
    EXPECT_EQ(programs.executablePathForProcess(42), capture);
    // No folder 44 exists, and an unknown process gives nullopt, not an empty path.
    EXPECT_EQ(programs.executablePathForProcess(44), std::nullopt);
    EXPECT_EQ(programs.bundlePathForProcess(42), fixture.bundlePath(QStringLiteral("pixmosa-capture")));
    // The path is the bundle's place whether or not a bundle is there.
    EXPECT_EQ(programs.bundlePathForProcess(43), fixture.bundlePath(QStringLiteral("helper")));
    EXPECT_EQ(programs.bundlePathForProcess(44), std::nullopt);
}

TEST(RunningPrograms, ReplacedExecutableKeepsItsBundle)
{
    ProcFixture fixture;
    const QString executable = fixture.addProgram(QStringLiteral("pixmosa-capture"), true);
    // Linux adds this suffix to the exe link when the running file has been removed or replaced.
    // It has to be cut off before the file name is used, or the bundle path would end in it too.
    fixture.addProcess(7, executable + QStringLiteral(" (deleted)"));

    EXPECT_EQ(fixture.programs().executablePathForProcess(7), executable);
    EXPECT_EQ(fixture.programs().bundlePathForProcess(7), fixture.bundlePath(QStringLiteral("pixmosa-capture")));
}

TEST(RunningPrograms, ListsEachExistingBundleOnce)
{
    ProcFixture fixture;
    const QString capture = fixture.addProgram(QStringLiteral("pixmosa-capture"), true);
    fixture.addProcess(10, capture);
    fixture.addProcess(11, capture);
    fixture.addProcess(12, fixture.addProgram(QStringLiteral("pixmosa-editor"), true));
    fixture.addProcess(13, fixture.addProgram(QStringLiteral("helper"), false));
    // Entries of the proc folder that are not processes.
    QDir().mkpath(fixture.procRoot() + QStringLiteral("/self"));
    QDir().mkpath(fixture.procRoot() + QStringLiteral("/sys"));

    // Four processes give two entries: 10 and 11 share a bundle, and 13 runs a program whose
    // bundle folder does not exist.
    EXPECT_EQ(fixture.programs().runningBundlePaths(),
              (QStringList { fixture.bundlePath(QStringLiteral("pixmosa-capture")),
                             fixture.bundlePath(QStringLiteral("pixmosa-editor")) }));
}

TEST(RunningPrograms, NamesTheExecutableOfEveryProcessOnce)
{
    ProcFixture fixture;
    const QString browser = fixture.addProgram(QStringLiteral("firefox-esr"), false);
    fixture.addProcess(20, browser);
    // Without its suffix this is the same program as process 20, so both yield one name.
    fixture.addProcess(21, browser + QStringLiteral(" (deleted)"));
    fixture.addProcess(22, fixture.addProgram(QStringLiteral("pixmosa-capture"), true));
    QDir().mkpath(fixture.procRoot() + QStringLiteral("/self"));

    // Unlike the list of bundles, this one includes firefox-esr, which has no bundle folder.
    EXPECT_EQ(fixture.programs().runningExecutableNames(),
              (QStringList { QStringLiteral("firefox-esr"), QStringLiteral("pixmosa-capture") }));
}

TEST(RunningPrograms, TellsTheProcessesOfThisLoginSessionByTheirRuntimeFolder)
{
    ProcFixture fixture;
    const QString helper = fixture.addProgram(QStringLiteral("PixmosaHelper"), true);
    // The test process's own value defines "this session", so the variable must be set where the
    // test runs.
    const QByteArray ours = qgetenv("XDG_RUNTIME_DIR");
    ASSERT_FALSE(ours.isEmpty());
    // The NUL is added as a char, because one inside a string literal would end the text there.
    // The variable sits between two others, so it must be found in mid-block.
    fixture.addProcess(20, helper, QByteArray("HOME=/h") + '\0' + "XDG_RUNTIME_DIR=" + ours + '\0' + "LANG=C");
    fixture.addProcess(21, helper, QByteArray("XDG_RUNTIME_DIR=/run/user/other"));
    // The right value under a longer name: the name has to match up to the equals sign.
    fixture.addProcess(22, helper, QByteArray("XDG_RUNTIME_DIR_X=") + ours);
    fixture.addProcess(23, helper);

    // The checks by position rely on the list following the ids: at(1) is process 21 and at(3) is
    // process 23.
    const QList<RunningPrograms::Process> all = fixture.programs().runningProcesses();
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.at(1).runtimeDirectory, QStringLiteral("/run/user/other"));
    EXPECT_TRUE(all.at(3).runtimeDirectory.isEmpty());
    const QList<RunningPrograms::Process> session = fixture.programs().runningProcessesOfThisSession();
    // Process 20 alone remains. 21 has another folder, and 22 and 23 have none, which does not
    // count as belonging here.
    ASSERT_EQ(session.size(), 1);
    EXPECT_EQ(session.first().pid, 20);
    EXPECT_EQ(session.first().bundlePath, fixture.bundlePath(QStringLiteral("PixmosaHelper")));
}

TEST(RunningPrograms, EmptyOrMissingProcFolderHasNoPrograms)
{
    QTemporaryDir dir;
    EXPECT_TRUE(RunningPrograms(dir.path()).runningBundlePaths().isEmpty());
    // A folder that cannot be listed gives an empty result, just like one without processes.
    EXPECT_TRUE(RunningPrograms(dir.path() + QStringLiteral("/missing")).runningBundlePaths().isEmpty());
}

TEST(RunningPrograms, OwnProcessResolvesBesideItsExecutable)
{
    // Repeats the rule on a real path: a test at /opt/bin/t expects /opt/share/pixmosa/t.
    // cleanPath() resolves the ".." in the text alone, so the folder need not exist.
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    const QString expected
        = QDir::cleanPath(executable.absolutePath() + QStringLiteral("/../share/pixmosa/") + executable.fileName());

    EXPECT_EQ(RunningPrograms().bundlePathForProcess(::getpid()), expected);
}
