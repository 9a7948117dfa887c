/*
 * Exports the marked part of whichever movie document is active at the time of the call. Missing
 * media ends the attempt with an alert sheet; otherwise the shared handler is set up for this
 * document and window and started with the range as a start and a duration. Without an active
 * movie document nothing happens.
 */
#include "app/timeline/markmode/KLMarkedRangeExport.h"

#include "app/timeline/markmode/KLMarkModeStrings.h"

#include "app/export/KLVideoExportHandler.h"

#include "shared/capturedocuments/KLCountlyMovieEditAction.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/movie/KLMovieTimelineObject.h"
#include "shared/ui/NSAlertExtension.h"

#include <QFileDialog>
#include <QMessageBox>

#include <cmath>

namespace {

constexpr qint32 kTimeScale = 600;
constexpr qint32 kMovieMediaType = 1;

// One handler for every marked range, so that the format chosen stays for
// the next one; kept to the end of the process, past the application's windows.
std::shared_ptr<KLVideoExportHandler> sharedHandler()
{
    static const auto *handler = new std::shared_ptr<KLVideoExportHandler>(std::make_shared<KLVideoExportHandler>());
    return *handler;
}

// Rounds to the nearest tick of 1/600 second: 1.5 s becomes 900, and 1.001 s becomes 601 from
// 600.6.
platform::MediaTime mediaTime(double seconds)
{
    return platform::MediaTime(std::llround(seconds * kTimeScale), kTimeScale);
}

} // namespace

// The second member is a duration, not an end time. Start and duration are rounded separately, so
// their sum can differ by a tick from the rounded end: 0.001 s to 0.002 s gives 1 + 1 ticks, while
// 0.002 s alone rounds to 1.
platform::MediaTimeRange KLMarkedRangeExport::exportTimeRange(const KLMovieTimelineObject &range)
{
    return { mediaTime(range.realStartTime()), mediaTime(range.realEndTime() - range.realStartTime()) };
}

void KLMarkedRangeExport::exportRange(const KLMovieTimelineObject &range, QWidget *window)
{
    const KLEngine::Document active = KLEngine::sharedEngine().activeDocument();
    const auto movie = active && active->documentMediaType() == kMovieMediaType ? std::dynamic_pointer_cast<KLMovieDocument>(active)
                                                                                : nullptr;
    if (!movie)
        return;
    if (movie->hasMissingAsset()) {
        std::unique_ptr<QMessageBox> alert = NSAlertExtension::klAlertWithMessageText(
            markModeString(QStringLiteral("ExportVideoErrorTitle")), markModeString(QStringLiteral("OK")), {}, {},
            markModeString(QStringLiteral("Media missing message")));
        alert->setObjectName(QStringLiteral("KLMarkedRangeMediaMissingAlert"));
        NSAlertExtension::klBeginSheetModalForWindow(std::move(alert), window, [](qint64) {});
        return;
    }
    // The handler outlives each export, so document, name, time manager and window are all set
    // anew here; anything left out would carry over from the previous range.
    const std::shared_ptr<KLVideoExportHandler> handler = sharedHandler();
    handler->setSourceDocument(movie);
    handler->setMovieName({});
    handler->setTimeManager(movie->getMovie() ? movie->getMovie()->timeManager() : nullptr);
    handler->setBaseWindow(window);
    handler->setShowFormats(true);
    handler->exportVideoWithTrim(true, exportTimeRange(range), [](qint64 result) { KLCountlyMovieEditAction::postExportCount(result); });
}
