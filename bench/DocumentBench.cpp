// Capture documents at the sizes of a busy library: making a document of a
// 2880 × 1800 capture (its canvas, thumbnail, bundle with picture and
// summary, and its database row), saving one with 100 annotations whose
// picture is unchanged, loading it, and the thumbnail of a 60-second 1080p
// movie document. The main thread's queued work runs between iterations,
// untimed, as the event loop runs it between two user actions.

#include "BenchApplication.h"
#include "BenchMovies.h"
#include "BenchPictures.h"
#include "BenchSizes.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>

namespace {

QImage capturePicture()
{
    return bench::desktopPicture(bench::kCaptureSize, 1.5, QImage::Format_ARGB32_Premultiplied);
}

// A library folder with a database, for the time of one benchmark.
class Library
{
public:
    Library()
    {
        bench::ensureGuiApplication();
        QDir().mkpath(images());
        QDir().mkpath(mFolder.path() + QStringLiteral("/Database"));
        KLDatabaseInterface::sharedDatabaseInterface().createDatabase(mFolder.path() + QStringLiteral("/Database/PixmosaDatabase.db"));
    }
    ~Library() { KLDatabaseInterface::sharedDatabaseInterface().closeDatabase(); }
    QString images() const { return mFolder.path() + QStringLiteral("/Images"); }

private:
    QTemporaryDir mFolder;
};

std::shared_ptr<KLImageDocument> newDocument(const Library &library, const QImage &picture, const QString &name)
{
    auto document = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), picture, kHelperScreenCapture, name);
    document->setDocumentPath(library.images() + u'/' + name + QStringLiteral(".pixmosa"));
    return document;
}

// Saves the document, then runs the main thread's work untimed; false,
// with the benchmark failed, when the document was not written.
bool savedBetweenActions(benchmark::State &state, KLDocument &document)
{
    if (!document.saveDocument()) {
        state.SkipWithError("the document was not written");
        return false;
    }
    state.PauseTiming();
    bench::runMainThreadWork();
    state.ResumeTiming();
    return true;
}

void BM_DocumentCreateFromCapture(benchmark::State &state)
{
    const Library library;
    const QImage picture = capturePicture();
    int count = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Capture %1").arg(++count);
        // As the engine does: the document with its canvas and thumbnail,
        // the library row, and the bundle.
        const auto document = newDocument(library, picture, name);
        QVariantMap info = KLDocumentCreateAction::documentCreationInfo(*document);
        if (KLDatabaseInterface::sharedDatabaseInterface().addDocumentWithInfo(info) != 101) {
            state.SkipWithError("the database refused the row");
            break;
        }
        document->setDocumentKey(info.value(kDocumentKey).toString());
        if (!savedBetweenActions(state, *document))
            break;
    }
}
BENCHMARK(BM_DocumentCreateFromCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

// A saved capture with 100 styled shapes over it; its bundle path.
QString busyDocument(const Library &library)
{
    const auto document = newDocument(library, capturePicture(), QStringLiteral("Busy"));
    for (int i = 0; i < 100; ++i) {
        auto shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
        shape->setProperties({ { kFillStyleKey, i % 3 }, { kStyleKey, 1 }, { kStrokeKey, 1 }, { kStrokeWidthKey, 3 }, { kColorMixtureRatioKey, 40 }, { kShadowKey, i % 2 } });
        shape->setSize(QSizeF(80 + i, 60 + i));
        shape->moveToLocation(QPointF(100 + i * 26, 100 + i * 16));
        shape->setToolId(QStringLiteral("1001"));
        document->addAnnotation(shape);
    }
    document->documentDidBecomeDirty();
    document->saveDocument();
    bench::runMainThreadWork();
    return document->documentPath();
}

std::shared_ptr<KLImageDocument> loaded(const QString &bundle)
{
    auto document = std::make_shared<KLImageDocument>();
    document->readSummary(bundle);
    if (document->loadDocument())
        return nullptr;
    bench::runMainThreadWork();
    return document;
}

void BM_DocumentSave100AnnotationsPictureUnchanged(benchmark::State &state)
{
    const Library library;
    const QString bundle = busyDocument(library);
    const auto document = loaded(bundle);
    if (!document) {
        state.SkipWithError("the document did not load");
        return;
    }
    const QString picture = bundle + QStringLiteral("/Original/Busy.png");
    const QDateTime written = QFileInfo(picture).lastModified();
    const auto moved = document->annotationContainer()->lastObject();
    int step = 0;
    for (auto _ : state) {
        // One annotation moved as the user moves it (an undoable step): the
        // annotations are written and the thumbnail drawn and written again.
        moved->moveToLocation(QPointF(500 + (++step % 50), 500));
        document->documentDidBecomeDirty();
        if (!savedBetweenActions(state, *document))
            break;
    }
    if (QFileInfo(picture).lastModified() != written)
        state.SkipWithError("the unchanged picture was written again");
    else if (document->thumbnailVersion() <= quint64(step))
        state.SkipWithError("the thumbnail was not drawn again");
}
BENCHMARK(BM_DocumentSave100AnnotationsPictureUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DocumentLoad100Annotations(benchmark::State &state)
{
    const Library library;
    const QString bundle = busyDocument(library);
    for (auto _ : state) {
        const auto document = loaded(bundle);
        if (!document || document->annotationContainer()->count() != 102) {
            state.SkipWithError("the document did not load");
            break;
        }
        benchmark::DoNotOptimize(document->getCanvasRect());
    }
}
BENCHMARK(BM_DocumentLoad100Annotations)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DocumentMovieThumbnail1080p(benchmark::State &state)
{
    const Library library;
    const QString bundle = library.images() + QStringLiteral("/Movie.pixmosa");
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    QFile::link(bench::desktopMovie1080p(), bundle + QStringLiteral("/Original/Movie.mov"));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(bundle + QStringLiteral("/Thumbnail")).removeRecursively();
        auto movie = std::make_shared<KLMovieDocument>();
        movie->readSummary(bundle);
        movie->setMovieName(QStringLiteral("Movie.mov"));
        state.ResumeTiming();
        // Made off the caller's thread and written into the bundle.
        std::mutex mutex;
        std::condition_variable made;
        QImage thumbnail;
        movie->generateMovieThumbnailWithCompletionHandler([&](const QImage &image) {
            std::lock_guard lock(mutex);
            thumbnail = image;
            made.notify_one();
        });
        std::unique_lock lock(mutex);
        made.wait(lock, [&thumbnail] { return !thumbnail.isNull(); });
        if (thumbnail.size() != QSize(640, 360)) {
            state.SkipWithError("no thumbnail of the movie's size");
            break;
        }
    }
}
BENCHMARK(BM_DocumentMovieThumbnail1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
