// A movie export as a user makes one, beside its peer in the same run: a
// 60-second 1080p30 recording with five annotations, rendered by the export
// request in the worker process at the 720p size preset (annotations drawn
// into every frame, libx264 at the source's data rate, a key frame every 30
// frames, no B-frames, the index in front), against the ffmpeg command line
// with the same libx264 settings, the annotations laid on as one PNG with
// `overlay`, scaled with `scale`. The peer's drawing is simpler than ours (one still
// picture); the counter "ratio" is our time over ffmpeg's. Our CPU time is
// this process's and the worker's.

#include "BenchApplication.h"
#include "BenchCpuTime.h"
#include "BenchLibrary.h"
#include "BenchMovies.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/documents/KLOrganizerUpdates.h"
#include "shared/export/KLAVAssetExportSettings.h"
#include "shared/export/KLExportRequest.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"

#include "platform/av/MediaEngine.h"
#include "platform/graphics/Color.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>

namespace movieexportbench {

// Times one KLExportRequest against one ffmpeg run in each iteration, on input that is built once.
// recording() constructs the AnnotatedRecording on its first call and returns the same one
// afterwards; the constructor leaves a message in `error` when a step fails, and the benchmark
// reads that before anything else. outlineRect() and outlineColour() feed both the project's
// shapes and the peer's picture. Only our wall time is reported as the iteration's time; the
// peer's time and the CPU times come out as counters.
constexpr int kAnnotations = 5;

// Where the five outlines lie on the 1920 × 1080 canvas, and their colours.
QRectF outlineRect(int index)
{
    // Each outline lies 340 further along x and 120 further along y than the one before. Index 4
    // starts at (1460, 630) and ends at (1760, 830), still inside the canvas; index 5 would reach
    // x = 2100 and leave it.
    return { 100.0 + 340.0 * index, 150.0 + 120.0 * index, 300.0, 200.0 };
}

QColor outlineColour(int index)
{
    // The hues are 0, 70, 140, 210 and 280. fromHsv() accepts hues only up to 359, so with this
    // step an index of 6 (420) would give an invalid colour.
    return QColor::fromHsv(index * 70, 220, 240);
}

// The recording in a bundle of its own, its project holding the five
// outlines over its whole length; made once for the process.
struct AnnotatedRecording
{
    // Holds the peer's PNG and both exported movies; QTemporaryDir removes them when the static
    // recording is destroyed at exit.
    QTemporaryDir folder;
    // Must stay above `bundle`: members are initialised in the order of declaration, and the
    // bundle's path is built from library.packagePath().
    bench::BenchLibrary library { 0, 0 };
    QString bundle = library.packagePath() + QStringLiteral("/Videos/Lecture.pixmosa");
    std::shared_ptr<KLMovieDocument> document = std::make_shared<KLMovieDocument>();
    // The video track's estimated rate, read in the constructor's last step and given to ffmpeg as
    // -b:v; 0 until then.
    qint64 dataRate = 0;
    // Empty as long as no step has failed; a constructor has no return value to report with.
    QString error;

    // The steps depend on each other: the movie is copied into the bundle, the document is added
    // to the library, then loaded, annotated, saved and unloaded. A failure to add or load returns
    // at once, because the later steps need the project. A failed save only notes the error, so
    // the document is still unloaded.
    AnnotatedRecording()
    {
        QDir().mkpath(bundle + QStringLiteral("/Original"));
        // QFile::copy() does not create folders, so mkpath() has to come first. The file name here
        // is the one given to setMovieName() below.
        QFile::copy(bench::desktopMovie1080p(), bundle + QStringLiteral("/Original/Lecture.mp4"));
        document->readSummary(bundle);
        document->setDocumentName(QStringLiteral("Lecture"));
        document->setDocumentMediaType(kMovieMediaType);
        document->setMovieName(QStringLiteral("Lecture.mp4"));
        if (!isLibraryResultSuccess(library.organizer->addDocument(document))) {
            error = QStringLiteral("the recording is not in the library");
            return;
        }
        const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
        // The project is dereferenced right after this, so a load that succeeds without a movie
        // has to count as a failure too.
        if (!service->loadDocumentSynchronously(document) || !document->getMovie()) {
            error = QStringLiteral("the recording did not load");
            return;
        }
        KLMovie &project = *document->getMovie();
        project.preparePlayer();
        // Main-thread work gets its turn between preparing the player and reading the duration,
        // which becomes the length of each annotation.
        bench::runMainThreadWork();
        const double length = project.timeManager()->queries().movieDuration();
        for (int index = 0; index < kAnnotations; ++index)
            project.timeManager()->addTimelineObject(annotation(index, length));
        bench::runMainThreadWork();
        document->documentDidBecomeDirty();
        if (!document->saveDocument())
            error = QStringLiteral("the project was not saved");
        service->unloadDocument(document);
        bench::runMainThreadWork();
        // With several video tracks the last one's rate would win, as the loop does not stop at
        // the first.
        if (const auto movie = platform::MediaEngine::shared().openMovie(bench::desktopMovie1080p()))
            for (const platform::MediaTrack &track : (*movie)->info().tracks)
                if (track.kind == platform::MediaKind::Video)
                    dataRate = track.estimatedDataRate;
    }

    static std::shared_ptr<KLMovieAnnotation> annotation(int index, double length)
    {
        const QRectF rect = outlineRect(index);
        const std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
        shape->moveToLocation(rect.center());
        shape->setSize(rect.size());
        const QColor colour = outlineColour(index);
        // The colour channels are fractions from 0 to 1, hence redF() and its siblings. The stroke
        // width of 6 has to equal the pen width in overlay(), or the two sides draw different
        // lines.
        shape->setProperties({ { kStrokeKey, 1 },
                               { kStrokeWidthKey, 6 },
                               { kStrokeColorKey, QVariant::fromValue(platform::Color { colour.redF(), colour.greenF(), colour.blueF(), 1 }) } });
        shape->setToolId(QStringLiteral("820"));
        auto made = std::make_shared<KLMovieAnnotation>();
        made->setAnnotation(shape);
        made->setStart(0);
        made->setDuration(length);
        return made;
    }

    // The five outlines as one transparent picture of the canvas, for the peer.
    QString overlay()
    {
        const QString path = folder.filePath(QStringLiteral("annotations.png"));
        // Drawn once; later calls find the file and return the same path.
        if (QFile::exists(path))
            return path;
        QImage picture(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels. Without this fill, whatever was in memory would be
        // laid over the movie.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int index = 0; index < kAnnotations; ++index) {
            // The pen is centred on the rectangle's edge, so 3 pixels fall on each side of it.
            painter.setPen(QPen(outlineColour(index), 6));
            painter.drawRect(outlineRect(index));
        }
        painter.end();
        picture.save(path);
        return path;
    }
};

// The application object is ensured before the static is constructed, since the constructor
// already runs main-thread work.
AnnotatedRecording &recording()
{
    bench::ensureGuiApplication();
    static AnnotatedRecording made;
    return made;
}

} // namespace movieexportbench

namespace {

void BM_MovieExport1080pWithAnnotationsAt720p(benchmark::State &state)
{
    movieexportbench::AnnotatedRecording &movie = movieexportbench::recording();
    if (!movie.error.isEmpty()) {
        // SkipWithError() only marks the run as failed; the function has to return by itself.
        state.SkipWithError(qPrintable(movie.error));
        return;
    }
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        state.SkipWithError("the ffmpeg program is not installed (scripts/install-deps)");
        return;
    }
    const QString ours = movie.folder.filePath(QStringLiteral("Ours.mp4"));
    const QString theirs = movie.folder.filePath(QStringLiteral("Theirs.mp4"));
    // Built before the loop, so drawing the PNG is not timed. -y lets later rounds overwrite
    // Theirs.mp4. Scaling comes after the overlay, so the outlines shrink with the picture: a
    // 6-pixel line ends up 4 pixels wide (6 × 1280 / 1920).
    const QStringList peer { QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-i"),
                             bench::desktopMovie1080p(), QStringLiteral("-i"), movie.overlay(), QStringLiteral("-filter_complex"),
                             QStringLiteral("[0:v][1:v]overlay,scale=1280:720"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                             QStringLiteral("-preset"), QString::fromLatin1(platform::kDefaultX264Preset), QStringLiteral("-b:v"),
                             QString::number(movie.dataRate), QStringLiteral("-g"), QStringLiteral("30"), QStringLiteral("-bf"),
                             QStringLiteral("0"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                             QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("128k"), QStringLiteral("-movflags"),
                             QStringLiteral("+faststart"), theirs };
    double ourSeconds = 0;
    double theirSeconds = 0;
    double ourCpu = 0;
    double theirCpu = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Read afresh in each round and subtracted before the peer starts, so ffmpeg's CPU time
        // does not slip into ours.
        const double cpuStart = benchcpu::processSeconds() + benchcpu::childrenSeconds();
        auto request = std::make_shared<KLExportRequest>(movie.document, ours, QStringLiteral("mp4"));
        request->setVideoExportedFileType(QStringLiteral("mp4"));
        request->setVideoPreset(KLAVAssetExportSettings::kPreset1280x720);
        platform::Error failure;
        // The callback writes to a local through a reference, so it must run before this iteration
        // ends. The main-thread work after it belongs to the timed stretch.
        request->performRequestSynchronously([&](const QVariantMap &, const platform::Error &error) { failure = error; });
        bench::runMainThreadWork();
        const double round = double(timer.nsecsElapsed()) / 1e9;
        ourCpu += benchcpu::processSeconds() + benchcpu::childrenSeconds() - cpuStart;
        if (failure) {
            state.SkipWithError(qPrintable(failure.localizedDescription()));
            break;
        }
        timer.restart();
        // Gives CPU seconds, with a negative value for failure; the peer's wall time comes from
        // the restarted timer.
        const double peerCpu = benchcpu::programSeconds(ffmpeg, peer);
        if (peerCpu < 0) {
            state.SkipWithError("the ffmpeg command failed");
            break;
        }
        const double peerRound = double(timer.nsecsElapsed()) / 1e9;
        theirCpu += peerCpu;
        // UseManualTime() needs this call in each finished iteration. The peer's seconds are left
        // out of it.
        state.SetIterationTime(round);
        ourSeconds += round;
        theirSeconds += peerRound;
    }
    const double rounds = double(state.iterations());
    // Both are divisors below, and theirSeconds stays 0 if the first round fails. As an example,
    // 18 s of ours against 12 s gives a ratio of 1.5: we took half as long again.
    if (rounds > 0 && theirSeconds > 0) {
        state.counters["ours_s"] = ourSeconds / rounds;
        state.counters["ffmpeg_s"] = theirSeconds / rounds;
        state.counters["ratio"] = ourSeconds / theirSeconds;
        state.counters["ours_cpu_s"] = ourCpu / rounds;
        state.counters["ffmpeg_cpu_s"] = theirCpu / rounds;
    }
}
BENCHMARK(BM_MovieExport1080pWithAnnotationsAt720p)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);

} // namespace
