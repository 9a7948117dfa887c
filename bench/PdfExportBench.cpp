// Export as PDF of twenty annotated 2560 × 1440 captures, against
// ImageMagick's convert putting the same drawings (written as PNG once,
// beforehand) into one PDF with Zip compression (its PDF/A coder). The counters give each
// file's size, for the comparison of the two.

#include "BenchApplication.h"
#include "BenchCaptures.h"

#include "app/export/KLExportAsPdfAction.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

void BM_ExportAsPdfOfTwentyCaptures(benchmark::State &state)
{
    bench::ensureGuiApplication();
    bench::TwentyCaptures captures;
    const QString path = captures.output.filePath(QStringLiteral("Captures.pdf"));
    for (auto _ : state) {
        QFile::remove(path);
        const auto action = std::make_shared<KLExportAsPdfAction>();
        bool ended = false;
        action->setCompletionHandler([&ended] { ended = true; });
        action->exportDocumentsToPath(captures.keys, path);
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!QFileInfo::exists(path)) {
            state.SkipWithError("the PDF file was not written");
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_ExportAsPdfOfTwentyCaptures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ExportAsPdfPeerConvert(benchmark::State &state)
{
    bench::ensureGuiApplication();
    bench::TwentyCaptures captures;
    const QString path = captures.output.filePath(QStringLiteral("Captures.pdf"));
    // ImageMagick's own program, whatever stands in front of it on the path.
    const QString convert = QFileInfo::exists(QStringLiteral("/usr/bin/convert")) ? QStringLiteral("/usr/bin/convert") : QStringLiteral("convert");
    QStringList arguments = captures.drawings;
    // Debian's policy for ImageMagick forbids its "PDF" coder by name; its
    // PDF/A coder is the same writer, with the archive's metadata.
    arguments << QStringLiteral("-compress") << QStringLiteral("Zip") << QStringLiteral("PDFA:") + path;
    for (auto _ : state) {
        if (QProcess::execute(convert, arguments) != 0) {
            state.SkipWithError("convert failed");
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_ExportAsPdfPeerConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
