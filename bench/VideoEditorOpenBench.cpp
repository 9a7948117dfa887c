// A 10-minute 1080p recording opened from the library in the video editor,
// as a double-click in the browser opens it: the library's document for its
// key, loaded by the document service, handed to the editor, up to the
// first frame of the recording painted in the editor's window. Beside it in
// the same run, the floor: the ffmpeg program writing the recording's first
// frame to a PNG file (`ffmpeg -i movie -frames:v 1`). Wall times; the
// counter "ratio" is ours over ffmpeg's. Offscreen, without sound output.

#include "BenchApplication.h"
#include "BenchLibrary.h"
#include "BenchMovies.h"

#include "app/videoeditor/KLAVPlayerView.h"
#include "app/videoeditor/KLClipPlayerView.h"
#include "app/videoeditor/KLMoviePlayerController.h"
#include "app/videoeditor/KLVideoEditorViewController.h"
#include "app/videoeditor/KLVideoPlayerComposer.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/documents/KLOrganizerUpdates.h"
#include "shared/movie/KLMovieClip.h"

#include "platform/sound/NullAudioOutput.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

namespace videoeditoropenbench {

void waitFor(const std::function<bool()> &done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// The recording in the library as a recorder leaves it: a bundle with the
// movie in "Original", a row in the library's database.
class RecordingInLibrary
{
public:
    RecordingInLibrary()
    {
        const QString bundle = mLibrary.packagePath() + QStringLiteral("/Videos/Lecture.pixmosa");
        mMovie = bundle + QStringLiteral("/Original/Lecture.mp4");
        QDir().mkpath(bundle + QStringLiteral("/Original"));
        if (!QFile::copy(bench::movie1080p10Minutes(), mMovie))
            qFatal("The recording could not be copied into the library");
        const auto document = std::make_shared<KLMovieDocument>();
        document->readSummary(bundle);
        document->setDocumentName(QStringLiteral("Lecture"));
        document->setDocumentMediaType(kMovieMediaType);
        document->setMovieName(QStringLiteral("Lecture.mp4"));
        if (!isLibraryResultSuccess(mLibrary.organizer->addDocument(document)))
            qFatal("The recording is not in the library");
        mKey = document->documentKey();
    }

    std::shared_ptr<KLDocument> document() const { return mLibrary.organizer->documentForKey(mKey); }
    const QString &moviePath() const { return mMovie; }

private:
    bench::BenchLibrary mLibrary { 0, 0 };
    QString mMovie;
    QString mKey;
};

// The video editor in a window of 1440 × 900 points.
class EditorWindow
{
public:
    EditorWindow()
    {
        mWindow.resize(1440, 900);
        new QVBoxLayout(&mWindow);
        mWindow.layout()->setContentsMargins(0, 0, 0, 0);
        mEditor.addToContainerView(&mWindow);
        mWindow.show();
    }
    ~EditorWindow() { mEditor.saveEditing(); }

    // Loads the document as the main window does once it is the active one,
    // then opens it and waits until the recording's first frame is painted.
    void open(const std::shared_ptr<KLDocument> &document)
    {
        KLEngine::sharedEngine().setActiveDocument(document);
        const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
        service->loadDocument(document);
        waitFor([&] { return service->documentLoadState(document) != KLDocumentSerializeService::kDocumentLoading; });
        mEditor.setDocument(document);
        mEditor.prepareForEditing();
        mEditor.startEditing();
        waitFor([&] { return isShowingAFrame(); });
        benchmark::DoNotOptimize(mWindow.grab());
    }
    void close(const std::shared_ptr<KLDocument> &document)
    {
        mEditor.saveEditing();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
        KLDocumentSerializeService::sharedService()->unloadDocument(document);
        bench::runMainThreadWork();
    }

private:
    bool isShowingAFrame() const
    {
        KLMoviePlayerController *player = mEditor.moviePlayer();
        const std::shared_ptr<KLMovie> movie = player ? player->movie() : nullptr;
        const std::shared_ptr<KLMovieClip> base = movie ? movie->baseClip() : nullptr;
        KLVideoPlayerComposer *composer = base ? player->documentView()->videoComposer() : nullptr;
        KLClipPlayerView *view = composer ? composer->clipView(base->timelineObjectId()) : nullptr;
        return view && !view->shownImage().isNull() && player->contentView()->isVisible() && !mEditor.isPlaceholderShown();
    }

    QWidget mWindow;
    KLVideoEditorViewController mEditor;
};

// The ffmpeg program's first frame of the movie written to a PNG file; its wall seconds.
double ffmpegFirstFrameSeconds(const QString &movie, const QString &png)
{
    QElapsedTimer timer;
    timer.start();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-y", "-i", movie, "-frames:v", "1", png });
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) * 1e-9;
}

void BM_VideoEditorOpens10MinuteRecordingToFirstFrame(benchmark::State &state)
{
    bench::ensureGuiApplication();
    platform::AudioOutput::setShared(std::make_unique<platform::NullAudioOutput>(QStringLiteral("the opening benchmark")));
    const QTemporaryDir scratch;
    const RecordingInLibrary recording;
    EditorWindow editor;
    double ours = 0;
    double floor = 0;
    // The first open of the process, with nothing of the movie opened before.
    double first = -1;
    for (auto _ : state) {
        const std::shared_ptr<KLDocument> document = recording.document();
        QElapsedTimer timer;
        timer.start();
        editor.open(document);
        const double seconds = double(timer.nsecsElapsed()) * 1e-9;
        ours += seconds;
        if (first < 0)
            first = seconds;
        state.PauseTiming();
        editor.close(document);
        const double peer = ffmpegFirstFrameSeconds(recording.moviePath(), scratch.filePath(QStringLiteral("first.png")));
        if (peer < 0) {
            state.SkipWithError("ffmpeg did not write the first frame");
            break;
        }
        floor += peer;
        state.ResumeTiming();
    }
    const double rounds = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ours_ms"] = 1000.0 * ours / rounds;
    state.counters["first_open_ms"] = 1000.0 * first;
    state.counters["ffmpeg_ms"] = 1000.0 * floor / rounds;
    state.counters["ratio"] = ours / std::max(floor, 1e-9);
    platform::AudioOutput::setShared(nullptr);
}
BENCHMARK(BM_VideoEditorOpens10MinuteRecordingToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace videoeditoropenbench
