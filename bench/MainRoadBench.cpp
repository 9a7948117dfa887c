// The capture road whole, with the real programs on a 2560 × 1440 desktop of
// the benchmark's own: from the area capture's hot key pressed (XTest),
// through the helper's overlay, a drag and Return, until the main
// application's library database holds the new document; and from the
// full-screen hot key to the new document, in rounds between which the
// desktop's screenshot programs take the same screen (Flameshot with its
// daemon running, ImageMagick's import), each from its command to its PNG
// file whole. The memory of both programs at rest, against the peer's
// daemon and bare Qt programs in the same roles, and what the video editor
// holds while a recording is open in it and after it is left.

#include "BenchApplication.h"
#include "BenchCache.h"
#include "BenchMedian.h"
#include "BenchSizes.h"
#include "MainRoadSession.h"
#include "MoviePicture.h"
#include "ScreenshotPeers.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/SqliteRows.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

namespace {

using namespace mainroad;

const QRect kArea(600, 400, 1200, 700);

// A picture on the screen, so that the captures have something to pack.
TestDesktop::WindowSpec photoWindow()
{
    TestDesktop::WindowSpec photo;
    photo.rect = QRect(200, 150, 2000, 1100);
    photo.colour = 0xff3060a0;
    photo.patches = { { QRect(100, 100, 800, 500), 0xffe0a030 }, { QRect(1000, 300, 600, 600), 0xff20a040 } };
    return photo;
}

// The documents of the library database, counted again only when its files
// changed: a look every millisecond that does not stand in the writer's way.
class LibraryDocuments
{
public:
    explicit LibraryDocuments(QString database) : mDatabase(std::move(database)) {}

    bool waitFor(qsizetype count)
    {
        return testsupport::processEventsUntil([&] { return read() >= count; }, std::chrono::seconds(20));
    }

private:
    qsizetype read()
    {
        const QFileInfo database(mDatabase);
        const QFileInfo journal(mDatabase + QStringLiteral("-wal"));
        const auto stamp = std::make_tuple(database.lastModified(), database.size(), journal.lastModified(), journal.size());
        if (stamp != mStamp) {
            mStamp = stamp;
            mCount = testsupport::sqliteRows(mDatabase, QStringLiteral("SELECT COUNT(*) FROM Documents")).value(0).value(0).toLongLong();
        }
        return mCount;
    }

    QString mDatabase;
    std::tuple<QDateTime, qint64, QDateTime, qint64> mStamp;
    qsizetype mCount = 0;
};

double milliseconds(std::chrono::nanoseconds time)
{
    return double(time.count()) / 1e6;
}

// The area chosen and taken, until the library holds that many documents.
bool selectAndCapture(MainRoadSession &session, qsizetype documents)
{
    session.drag(kArea.topLeft(), kArea.bottomRight());
    session.windows().pressKey(kXkReturn);
    return session.waitForDocuments(documents);
}

void BM_AreaHotKeyToTheDocumentInTheLibrary(benchmark::State &state)
{
    bench::ensureGuiApplication();
    testsupport::TemporaryHome home;
    MainRoadSession session({}, bench::kScreenSize);
    if (!session.isReady() || !session.startMain()) {
        state.SkipWithError("the main application did not start");
        return;
    }
    session.windows().createWindow(photoWindow());
    // The helper takes its keys a moment after it holds them: the first capture is not timed.
    qsizetype documents = 1;
    if (!session.pressUntil(kAreaCaptureHotKey, [&] { return session.overlayTakesKeys(); })) {
        state.SkipWithError("the hot key opened no overlay");
        return;
    }
    if (!selectAndCapture(session, documents)) {
        state.SkipWithError("the first capture did not reach the library");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        session.press(kAreaCaptureHotKey);
        if (!testsupport::processEventsUntil([&] { return session.overlayTakesKeys(); })
            || !selectAndCapture(session, ++documents)) {
            state.SkipWithError("a capture did not reach the library");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_AreaHotKeyToTheDocumentInTheLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The main application started over the picture, and its first full-screen
// capture in the library: the helper acts on its keys a moment after it
// holds them, so that capture is not timed. False, with the reason given to
// the benchmark, when either did not happen.
bool startWithAFullScreenCapture(benchmark::State &state, MainRoadSession &session)
{
    if (!session.isReady() || !session.startMain()) {
        state.SkipWithError("the main application did not start");
        return false;
    }
    session.windows().createWindow(photoWindow());
    if (!session.pressUntil(kFullScreenCaptureHotKey, [&] { return session.holdsDocuments(1); })) {
        state.SkipWithError("the full-screen hot key made no document");
        return false;
    }
    return true;
}

// One round: our full-screen hot key to the library's new row, and each
// peer's capture of the same screen, in an order that turns from round to
// round. The iteration's time is ours; the counters give the medians of
// every tool and our ratio to each.
void BM_FullScreenHotKeyToTheDocumentAgainstPeers(benchmark::State &state)
{
    bench::ensureGuiApplication();
    testsupport::TemporaryHome home;
    MainRoadSession session({}, bench::kScreenSize);
    if (!startWithAFullScreenCapture(state, session))
        return;
    LibraryDocuments library(session.databasePath());
    qsizetype documents = 1;
    std::vector<std::unique_ptr<bench::ScreenshotPeer>> peers;
    peers.push_back(bench::makeFlameshotPeer(session.desktop().environment()));
    peers.push_back(bench::makeImportPeer(session.desktop().environment()));
    QStringList skipped;
    std::erase_if(peers, [&](const std::unique_ptr<bench::ScreenshotPeer> &peer) {
        if (peer->unavailableReason().isEmpty())
            return false;
        skipped.append(peer->name() + QStringLiteral(" skipped: ") + peer->unavailableReason());
        return true;
    });
    QList<double> ours;
    std::vector<QList<double>> theirs(peers.size());
    int round = 0;
    for (auto _ : state) {
        // Ours at every place of the order in turn.
        const int place = round++ % int(peers.size() + 1);
        std::optional<std::chrono::nanoseconds> our;
        for (int slot = 0; slot <= int(peers.size()); ++slot) {
            if (slot == place) {
                QElapsedTimer clock;
                clock.start();
                session.press(kFullScreenCaptureHotKey);
                if (library.waitFor(++documents))
                    our = std::chrono::nanoseconds(clock.nsecsElapsed());
                continue;
            }
            const size_t index = size_t(slot < place ? slot : slot - 1);
            if (const auto time = peers.at(index)->captureScreen())
                theirs.at(index).append(milliseconds(*time));
        }
        if (!our) {
            state.SkipWithError("a capture did not reach the library");
            return;
        }
        ours.append(milliseconds(*our));
        state.SetIterationTime(double(our->count()) / 1e9);
    }
    state.counters["pixmosa_ms"] = bench::median(ours);
    for (size_t index = 0; index < peers.size(); ++index) {
        const std::string name = peers.at(index)->name().toStdString();
        const double peer = bench::median(theirs.at(index));
        state.counters[name + "_ms"] = peer;
        if (peer > 0)
            state.counters["ratio_to_" + name] = bench::median(ours) / peer;
    }
    state.SetLabel(skipped.join(QStringLiteral("; ")).toStdString());
}
BENCHMARK(BM_FullScreenHotKeyToTheDocumentAgainstPeers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

double mebibytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Both programs at rest after as many full-screen captures as Flameshot's
// daemon took of the same screen, each read once it has settled: the
// iteration's time is the captures', the counters the resident sets.
// The floor of the two programs' memory at rest: bare Qt programs in their
// roles, on the same desktop, a tray item with its menu for the helper and a
// main window of the main application's size listing as many documents; 0
// when they do not come up.
qint64 qtFloorResidentBytes(MainRoadSession &session, qsizetype documents)
{
    const QString name = QStringLiteral("pixmosa_bench_qt_floor");
    const QRect mainWindow = session.windows().rootRect(session.windows().viewableWindowTitled("Pixmosa"));
    programtest::Program tray(name, session.desktop().environment(), { QStringLiteral("tray") });
    programtest::Program window(name, session.desktop().environment(),
                                { QStringLiteral("window"), QString::number(mainWindow.width()),
                                  QString::number(mainWindow.height()), QString::number(documents) });
    if (mainWindow.isEmpty() || !tray.waitForOutput(QStringLiteral("ready")) || !window.waitForOutput(QStringLiteral("ready")))
        return 0;
    return MainRoadSession::settledResidentBytes(name);
}

void BM_ResidentMemoryAtRestAgainstFlameshot(benchmark::State &state)
{
    bench::ensureGuiApplication();
    testsupport::TemporaryHome home;
    MainRoadSession session({}, bench::kScreenSize);
    if (!startWithAFullScreenCapture(state, session))
        return;
    LibraryDocuments library(session.databasePath());
    qsizetype documents = 1;
    const auto flameshot = bench::makeFlameshotPeer(session.desktop().environment());
    const int captures = int(state.range(0));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (int capture = 1; capture < captures; ++capture) {
            session.press(kFullScreenCaptureHotKey);
            if (!library.waitFor(++documents)) {
                state.SkipWithError("a capture did not reach the library");
                return;
            }
            if (flameshot->unavailableReason().isEmpty())
                flameshot->captureScreen();
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    const double main = mebibytes(MainRoadSession::settledResidentBytes(QStringLiteral("Pixmosa")));
    const double helper = mebibytes(MainRoadSession::settledResidentBytes(QStringLiteral("PixmosaHelper")));
    state.counters["main_MiB"] = main;
    state.counters["helper_MiB"] = helper;
    if (const auto peer = flameshot->residentBytesAtRest()) {
        state.counters["flameshot_MiB"] = mebibytes(*peer);
        state.counters["ratio_to_flameshot"] = (main + helper) / mebibytes(*peer);
    } else {
        state.SetLabel(QString(QStringLiteral("flameshot skipped: ") + flameshot->unavailableReason()).toStdString());
    }
    if (const qint64 floor = qtFloorResidentBytes(session, documents)) {
        state.counters["qt_floor_MiB"] = mebibytes(floor);
        state.counters["ratio_to_qt_floor"] = (main + helper) / mebibytes(floor);
    }
}
BENCHMARK(BM_ResidentMemoryAtRestAgainstFlameshot)
    ->Arg(5)
    ->Arg(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A 1-minute 1080p recording at 30 frames per second with its sound, each
// frame numbered (MoviePicture.h) so that the editor's first frame is seen
// on the screen; made once into the benchmarks' cache.
QString numberedRecording1080p()
{
    static const QString path = bench::cachedFile(QStringLiteral("numbered-1080p-60s.mp4"), [](const QString &partial) {
        return writeNumberedMovie(partial, QSize(1920, 1080), 30, 60, true);
    });
    return path;
}

// What the video editor costs the main application: its settled resident
// set in the library with the recording handed to it, with the recording
// open in the editor at its first frame, after two seconds played and
// paused, and once View > Library Only has left the editor. The iteration's
// time is the opening's.
void BM_ResidentMemoryOfTheVideoEditor(benchmark::State &state)
{
    bench::ensureGuiApplication();
    testsupport::TemporaryHome home;
    const QString recording = home.path() + QStringLiteral("/Recording.mp4");
    if (!QFile::copy(numberedRecording1080p(), recording)) {
        state.SkipWithError("the recording could not be copied into the home folder");
        return;
    }
    MainRoadSession session({}, bench::kScreenSize);
    if (!session.isReady() || !session.startMain()) {
        state.SkipWithError("the main application did not start");
        return;
    }
    programtest::Program second(QStringLiteral("Pixmosa"), session.desktop().environment(QString()), { recording });
    if (!second.waitForEnd() || !session.waitForDocuments(1)
        || !testsupport::processEventsUntil([&] { return !session.selectedThumbnail().isNull(); })) {
        state.SkipWithError("the recording did not reach the library");
        return;
    }
    const auto resident = [] { return mebibytes(MainRoadSession::settledResidentBytes(QStringLiteral("Pixmosa"))); };
    const double library = resident();
    QRect movie;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        movie = session.openSelectedMovie(std::chrono::seconds(60));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    if (movie.isEmpty()) {
        state.SkipWithError("the recording did not open in the video editor");
        return;
    }
    const double open = resident();
    session.windows().pressKey(kXkSpace);
    const bool played = testsupport::processEventsUntil(
        [&] { return frameShown(session.mainWindowPicture(), movie) >= 60; }, std::chrono::seconds(20));
    session.windows().pressKey(kXkSpace);
    const double afterPlaying = resident();
    // View > Library Only, its menu's first item.
    session.windows().pressKey(kXkV, { kXkAltL });
    testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(300));
    session.windows().pressKey(kXkReturn);
    const bool left = testsupport::processEventsUntil([&] { return movieArea(session.mainWindowPicture(), 300).isEmpty(); },
                                                      std::chrono::seconds(10));
    const double afterLeaving = resident();
    state.counters["library_MiB"] = library;
    state.counters["editor_open_adds_MiB"] = open - library;
    if (played)
        state.counters["editor_played_adds_MiB"] = afterPlaying - library;
    if (left)
        state.counters["kept_after_leaving_MiB"] = afterLeaving - library;
    QStringList missing;
    if (!played)
        missing << QStringLiteral("Space did not play");
    if (!left)
        missing << QStringLiteral("View > Library Only did not leave the editor");
    state.SetLabel(missing.join(QStringLiteral("; ")).toStdString());
}
BENCHMARK(BM_ResidentMemoryOfTheVideoEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
