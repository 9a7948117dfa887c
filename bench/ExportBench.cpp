// Export at the sizes a user meets, each beside its peer in the same run:
// a 2560 × 1440 capture with ten annotations drawn and written as PNG, against
// libpng alone encoding the same drawn pixels at the same zlib level; an
// unedited 1 GiB movie exported as the copy of its recording, against cp of
// the same file on the same volume; twenty such captures exported as JPEG by
// one export task, against ImageMagick's convert making JPEG files of the
// same drawings (written as PNG once, beforehand) one by one.

#include "BenchApplication.h"
#include "BenchCaptures.h"
#include "BenchLibrary.h"
#include "BenchPictures.h"
#include "BenchPng.h"

#include "app/export/KLDocumentExportTask.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/export/KLExportRequest.h"

#include "platform/foundation/PropertyList.h"
#include "platform/graphics/ImageIO.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <unistd.h>

namespace {

using bench::kTaskDocuments;
using bench::TwentyCaptures;
// The recording's size, a whole multiple of the 1 MiB block that Recording writes, so the file
// comes out at exactly this many bytes.
constexpr qint64 kMovieBytes = qint64(1) << 30;

// One annotated capture whose bundle lies in a folder of its own.
class Capture
{
public:
    // The path is set before the save, so that the bundle lands in the folder of this object, and
    // the annotations go in before it too, so that the saved bundle holds them.
    Capture()
    {
        bench::ensureGuiApplication();
        document = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), bench::exportedCapture(0), kHelperScreenCapture, QStringLiteral("Capture"));
        document->setDocumentPath(mFolder.filePath(QStringLiteral("Capture.pixmosa")));
        bench::annotate(*document);
        document->saveDocument();
        bench::runMainThreadWork();
    }
    QString output(const QString &name) const { return mFolder.filePath(name); }

    std::shared_ptr<KLImageDocument> document;

private:
    // QTemporaryDir deletes its folder when destroyed, so a path from output() is good only while
    // the Capture lives.
    QTemporaryDir mFolder;
};

// Every pass exports to the same path, and the size is read once after the loop, so the counter
// tells of the last file written.
void BM_ExportPngOfAnnotatedCapture(benchmark::State &state)
{
    const Capture capture;
    const QString path = capture.output(QStringLiteral("Exported.png"));
    for (auto _ : state) {
        auto request = std::make_shared<KLExportRequest>(capture.document, path, QStringLiteral("image/png"));
        platform::Error failure;
        // The handler fills a local by reference and the check follows at once, so this relies on
        // the handler having run before the call returns.
        request->performRequestSynchronously([&](const QVariantMap &, const platform::Error &error) { failure = error; });
        if (failure) {
            // SkipWithError marks the run as failed but does not leave the loop; the break does
            // that.
            state.SkipWithError(qPrintable(failure.localizedDescription()));
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_ExportPngOfAnnotatedCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPngPeerLibpng(benchmark::State &state)
{
    const Capture capture;
    // The annotations are drawn here, once and untimed, so the loop measures the encoding alone,
    // while the export above also pays for its drawing.
    const QImage drawn = capture.document->documentImageOfType(KLImageDocument::kOutputDrawing);
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = bench::libpngEncode(drawn).size();
        benchmark::DoNotOptimize(bytes);
    }
    // Named as in the export's benchmark, so the two file sizes can be read side by side in the
    // results.
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ExportPngPeerLibpng)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- The movie ---------------------------------------------------------------------------------------------

// An unedited recording of 1 GiB in its bundle, made once for the process.
struct Recording
{
    // The order of these members matters: bundle is built from folder and movie from bundle, and
    // members are initialised in the order they are declared.
    QTemporaryDir folder;
    QString bundle = folder.filePath(QStringLiteral("Recording.pixmosa"));
    QString movie = bundle + QStringLiteral("/Original/Recording.mov");
    std::shared_ptr<KLMovieDocument> document = std::make_shared<KLMovieDocument>();

    Recording()
    {
        bench::ensureGuiApplication();
        QDir().mkpath(bundle + QStringLiteral("/Original"));
        QFile file(movie);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, Qt::Uninitialized);
        // The cast keeps the low eight bits, so the bytes run 0, 131, 6 (262 - 256) and so on. As
        // 131 is odd, all 256 values occur before the pattern repeats.
        for (qsizetype i = 0; i < block.size(); ++i)
            block[i] = char(i * 131);
        // Each pass adds 1 MiB, so 1024 writes reach 1 GiB. A size that was no multiple of the
        // block would be rounded up to the next one.
        for (qint64 written = 0; written < kMovieBytes; written += block.size())
            file.write(block);
        // On disk before the first copy, which would otherwise race its write-back.
        file.flush();
        ::fsync(file.handle());
        file.close();
        // Written before loadDocumentProperties is given the bundle below, so that the load can
        // find the recording marked as not edited.
        platform::PropertyList::writeFile(bundle + u'/' + KLAppInfo::documentPropertiesFile(), QVariantMap { { kIsEdited, false } },
                                          platform::PropertyList::Format::Xml)
            .ignore("an unwritten state only makes the document load to tell");
        document->readSummary(bundle);
        document->setDocumentMediaType(kMovieMediaType);
        document->setMovieName(QStringLiteral("Recording.mov"));
        document->loadDocumentProperties(bundle);
    }
};

Recording &recording()
{
    // Built on the first call and kept until the process ends, so both movie benchmarks copy the
    // same file, and a run that selects neither never writes it.
    static Recording made;
    return made;
}

// Each copy goes before the next is made, untimed.
void removeCopy(benchmark::State &state, const QString &path)
{
    state.PauseTiming();
    QFile::remove(path);
    state.ResumeTiming();
}

void BM_ExportUneditedMovieCopy(benchmark::State &state)
{
    Recording &movie = recording();
    // In the recording's own folder, which keeps source and copy on one volume. The cp benchmark
    // uses the same name, so each must remove its copy.
    const QString copy = movie.folder.filePath(QStringLiteral("Copy.mov"));
    for (auto _ : state) {
        auto request = std::make_shared<KLExportRequest>(movie.document, copy, QString());
        platform::Error failure;
        request->performRequestSynchronously([&](const QVariantMap &, const platform::Error &error) { failure = error; });
        if (failure) {
            state.SkipWithError(qPrintable(failure.localizedDescription()));
            break;
        }
        removeCopy(state, copy);
    }
}
// The fixed count stops the library from choosing its own number of passes: five copies of 1 GiB
// here, and as many for cp.
BENCHMARK(BM_ExportUneditedMovieCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ExportUneditedMoviePeerCp(benchmark::State &state)
{
    Recording &movie = recording();
    const QString copy = movie.folder.filePath(QStringLiteral("Copy.mov"));
    for (auto _ : state) {
        // execute waits for the program and returns its exit code, or a negative number if it
        // could not start or crashed, so the one test covers each of these. The start of the
        // process is part of the measured time.
        if (QProcess::execute(QStringLiteral("cp"), { movie.movie, copy }) != 0) {
            state.SkipWithError("cp failed");
            break;
        }
        removeCopy(state, copy);
    }
}
// The copying happens in another process, whose work the CPU time of this thread would leave out;
// hence the wall clock.
BENCHMARK(BM_ExportUneditedMoviePeerCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// --- Twenty captures -----------------------------------------------------------------------------------

void BM_ExportTaskOfTwentyCapturesToJpeg(benchmark::State &state)
{
    bench::ensureGuiApplication();
    TwentyCaptures captures;
    int run = 0;
    for (auto _ : state) {
        // The counter is raised before use, so the folders are "run 1", "run 2" and so on, and no
        // pass writes into the folder of another.
        const QString folder = captures.output.filePath(QStringLiteral("run %1").arg(++run));
        QDir().mkpath(folder);
        auto task = std::make_shared<KLDocumentExportTask>(captures.keys);
        task->setExportFileFormat(1);
        task->setDestinationFolder(folder);
        bool ended = false;
        qsizetype written = 0;
        // The handler holds references to locals of this pass, so the pass must not end before it
        // has run; the wait below sees to that. It sets ended last, once the count is in place.
        task->setCompletionHandler([&](bool, const QStringList &paths, const QStringList &, const platform::Error &) {
            written = paths.size();
            ended = true;
        });
        task->executeAction();
        // The task may finish after executeAction returns, so events are processed until the
        // handler has run. The flag is tested first, so a task already finished causes no wait,
        // and WaitForMoreEvents sleeps between events instead of spinning.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The number of paths decides, not the handler's own success flag: a task that leaves out
        // even one capture fails the run.
        if (written != kTaskDocuments) {
            state.SkipWithError("not every capture was exported");
            break;
        }
        // Deleting the exported files is kept out of the measured time.
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportTaskOfTwentyCapturesToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ExportTaskPeerConvert(benchmark::State &state)
{
    bench::ensureGuiApplication();
    TwentyCaptures captures;
    // ImageMagick's own program, whatever stands in front of it on the path.
    const QString convert = QFileInfo::exists(QStringLiteral("/usr/bin/convert")) ? QStringLiteral("/usr/bin/convert") : QStringLiteral("convert");
    for (auto _ : state) {
        for (const QString &png : captures.drawings) {
            // One process for each picture, so its start counts every time. The suffix is
            // appended, "a.png" giving "a.png.jpg", which leaves the source intact for the next
            // pass and tells convert the output format.
            if (QProcess::execute(convert, { png, QStringLiteral("-quality"), QStringLiteral("90"), png + QStringLiteral(".jpg") }) != 0) {
                state.SkipWithError("convert failed");
                // A break would leave only the inner loop and go on to the next pass, so the
                // function returns.
                return;
            }
        }
    }
}
BENCHMARK(BM_ExportTaskPeerConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
