// The send-to lists built from a desktop of five hundred desktop entries
// (image viewers, movie players, programs that open both and programs that
// open neither): our scan of the entries and the image, video and mixed
// lists made from it, against GIO's g_app_info_get_all_for_type over the
// same entries for the same MIME types, run in a process of its own each
// time (GIO keeps what it read for its process) and timed within it. GIO
// finds the entries through the desktop's index of MIME types
// (update-desktop-database, made beforehand); we read every entry.

#include "BenchApplication.h"

#include "app/publishing/KLSendToAppList.h"

#include "platform/system/InstalledApplications.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kDesktopEntries = 500;

// XDG_DATA_HOME and XDG_DATA_DIRS point at a desktop of its own while it lives.
class FiveHundredEntries
{
public:
    FiveHundredEntries()
        : mOldHome(qgetenv("XDG_DATA_HOME")), mOldDirs(qgetenv("XDG_DATA_DIRS"))
    {
        const QString applications = mFolder.filePath(QStringLiteral("home/applications"));
        QDir().mkpath(applications);
        QDir().mkpath(mFolder.filePath(QStringLiteral("system")));
        // The system's MIME database (both sides read the types' parents
        // from it), without the system's own entries.
        QFile::link(QStringLiteral("/usr/share/mime"), mFolder.filePath(QStringLiteral("system/mime")));
        for (int index = 0; index < kDesktopEntries; ++index) {
            QFile entry(QStringLiteral("%1/bench-program-%2.desktop").arg(applications).arg(index));
            if (!entry.open(QIODevice::WriteOnly))
                return;
            entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Program %1\nExec=/bin/true %F\nMimeType=%2\n")
                            .arg(index)
                            .arg(mimeTypesOf(index))
                            .toUtf8());
        }
        // The desktop's index of MIME types to entries, which GIO reads and
        // the packages' triggers keep on a real desktop.
        mIndexed = QProcess::execute(QStringLiteral("update-desktop-database"), { applications }) == 0;
        qputenv("XDG_DATA_HOME", QFile::encodeName(mFolder.filePath(QStringLiteral("home"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(mFolder.filePath(QStringLiteral("system"))));
    }
    ~FiveHundredEntries()
    {
        qputenv("XDG_DATA_HOME", mOldHome);
        qputenv("XDG_DATA_DIRS", mOldDirs);
    }

    bool isIndexed() const { return mIndexed; }

private:
    static QString mimeTypesOf(int index)
    {
        switch (index % 4) {
        case 0:
            return QStringLiteral("image/png;image/jpeg;image/tiff;");
        case 1:
            return QStringLiteral("video/mp4;video/quicktime;");
        case 2:
            return QStringLiteral("image/png;video/mp4;");
        default:
            return QStringLiteral("text/plain;application/pdf;");
        }
    }

    QTemporaryDir mFolder;
    QByteArray mOldHome;
    QByteArray mOldDirs;
    bool mIndexed = false;
};

void BM_SendToListsFromFiveHundredEntries(benchmark::State &state)
{
    bench::ensureGuiApplication();
    FiveHundredEntries desktop;
    KLImageSendToAppList images;
    KLVideoSendToAppList videos;
    KLMixedSendToList mixed;
    for (auto _ : state) {
        const QList<platform::InstalledApplication> installed = platform::InstalledApplications::applications();
        images.generateList(installed);
        videos.generateList(installed);
        mixed.generateList(installed);
        benchmark::DoNotOptimize(mixed.count());
    }
    state.counters["image"] = double(images.count());
    state.counters["video"] = double(videos.count());
    state.counters["mixed"] = double(mixed.count());
}
BENCHMARK(BM_SendToListsFromFiveHundredEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SendToListsPeerGio(benchmark::State &state)
{
    bench::ensureGuiApplication();
    FiveHundredEntries desktop;
    if (!desktop.isIndexed()) {
        state.SkipWithError("update-desktop-database (desktop-file-utils) is not installed");
        return;
    }
    const QString peer = QCoreApplication::applicationDirPath() + QStringLiteral("/pixmosa_bench_send_to_peer");
    const QStringList types = KLImageSendToAppList::imagesupportedFileTypes() + KLVideoSendToAppList::videosupportedFileTypes();
    double found = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(peer, types);
        if (!process.waitForFinished() || process.exitCode() != 0) {
            state.SkipWithError("the GIO peer did not run");
            return;
        }
        const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
        state.SetIterationTime(figures.value(0).toDouble() / 1e6);
        found = figures.value(1).toDouble();
    }
    state.counters["applications"] = found;
}
BENCHMARK(BM_SendToListsPeerGio)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
