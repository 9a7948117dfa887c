#include "app/export/KLVideoExportHandler.h"

#include "KLExportStrings.h"

#include "app/export/KLDocumentExportAction.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/export/KLAVAssetExportSettings.h"
#include "shared/export/KLExportErrors.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLMovieExportItem.h"

#include "platform/av/CompositionAudioReader.h"
#include "platform/av/MediaEngine.h"
#include "platform/av/MovieError.h"
#include "platform/av/RenderSession.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QThreadPool>

#include <cmath>

namespace {

constexpr int kMovieExportProgressType = 1;

// Bits per second of the movie's first video track; 0 when not known.
qint64 videoDataRate(const QString &path)
{
    const auto movie = platform::MediaEngine::shared().openMovie(path);
    if (!movie)
        return 0;
    for (const platform::MediaTrack &track : (*movie)->info().tracks)
        if (track.kind == platform::MediaKind::Video)
            return track.estimatedDataRate;
    return 0;
}

// The whole movie at its size: the highest quality, with the data rate of
// the project's first recording, each key frame at most a second and 30
// frames after the one before.
platform::MovieSettings movieExportSettings(const KLMovieTimeManager &manager)
{
    KLExportSourceFormat source;
    source.audioChannels = platform::CompositionAudioReader::kChannels;
    const KLClipList clips = manager.queries().movieClips();
    if (!clips.isEmpty())
        source.dataRate = videoDataRate(clips.first()->asset()->path());
    const KLAVAssetExportSettings chosen(source, KLAVAssetExportSettings::kPresetHighestQuality);
    platform::MovieSettings settings;
    // The session renders at the project's size and frame rate.
    settings.video = chosen.videoSettings();
    settings.audio = chosen.audioSettings();
    settings.container = platform::MovieContainer::Mp4;
    return settings;
}

bool isMovieDiskFull(const platform::Error &error)
{
    return (error.domain() == platform::kMovieErrorDomain && error.code() == platform::kMovieDiskFull)
        || KLExportErrors::isDiskFull(error);
}

} // namespace

KLVideoExportHandler::KLVideoExportHandler() = default;

KLVideoExportHandler::~KLVideoExportHandler()
{
    if (mSession)
        mSession->cancel();
}

void KLVideoExportHandler::exportVideoWithCompletionHandler(CompletionHandler completion)
{
    exportVideoWithTrim(false, {}, std::move(completion));
}

void KLVideoExportHandler::exportVideoWithTrim(bool trim, const platform::MediaTimeRange &range, CompletionHandler completion)
{
    mCompletion = std::move(completion);
    QFileDialog *panel = KLDocumentExportAction::exportPanel(mBaseWindow);
    panel->setObjectName(QStringLiteral("KLVideoExportPanel"));
    panel->setDirectory(KLDocumentExportAction::savePanelFolder());
    panel->setNameFilter(QStringLiteral("MPEG-4 (*.mp4)"));
    panel->setDefaultSuffix(QStringLiteral("mp4"));
    panel->selectFile(mMovieName + QStringLiteral(".mp4"));
    mSavePanel = panel;
    const std::weak_ptr<KLVideoExportHandler> weak = weak_from_this();
    QObject::connect(panel, &QDialog::finished, panel, [weak, panel, trim, range](int response) {
        const QString chosen = panel->selectedFiles().value(0);
        panel->deleteLater();
        const std::shared_ptr<KLVideoExportHandler> self = weak.lock();
        if (!self)
            return;
        if (response != QDialog::Accepted || chosen.isEmpty()) {
            self->finish(kCancelled);
            return;
        }
        self->exportVideoToPath(chosen, trim, range, std::move(self->mCompletion));
    });
    panel->setWindowModality(Qt::WindowModal);
    panel->open();
}

void KLVideoExportHandler::exportVideoToPath(const QString &path, bool trim, const platform::MediaTimeRange &range,
                                             CompletionHandler completion)
{
    mCompletion = std::move(completion);
    startRender(path, trim ? std::optional(range) : std::nullopt);
}

void KLVideoExportHandler::startRender(const QString &path, std::optional<platform::MediaTimeRange> range)
{
    if (!mTimeManager) {
        KLAlertPresenter::show({ exportString(QStringLiteral("ExportVideoErrorTitle")),
                                 exportString(QStringLiteral("Media_missing_message")),
                                 exportString(QStringLiteral("OK")),
                                 {},
                                 {},
                                 true });
        finish(kExported);
        return;
    }
    mSession = std::make_shared<platform::RenderSession>(KLMovieExportItem::contentsOf(*mTimeManager), path,
                                                         movieExportSettings(*mTimeManager), range);
    mProgress = std::make_unique<KLProgressUIController>();
    mProgress->setProgressType(kMovieExportProgressType);
    mProgress->setMinValue(0);
    // Counted in frames: "Exporting (45 of 300)".
    const double frames = double(mSession->frameCount());
    mProgress->setMaxValue(frames);
    mProgress->setCancellable(true);
    const std::shared_ptr<platform::RenderSession> session = mSession;
    mProgress->beginProgressSheetModalForWindow(mBaseWindow, [session](bool cancelled) {
        if (cancelled)
            session->cancel();
    });
    // Reports go through the application object, which outlives the
    // thread; a handler let go meanwhile hears nothing.
    QObject *receiver = QCoreApplication::instance();
    const std::weak_ptr<KLVideoExportHandler> weak = weak_from_this();
    QThreadPool::globalInstance()->start([session, receiver, weak, frames] {
        const platform::Error error = session->run([receiver, weak, frames](double done) {
            QMetaObject::invokeMethod(receiver, [weak, done, frames] {
                if (const std::shared_ptr<KLVideoExportHandler> self = weak.lock(); self && self->mProgress)
                    self->mProgress->setCurrentValue(std::round(done * frames));
            });
        });
        QMetaObject::invokeMethod(receiver, [weak, error] {
            if (const std::shared_ptr<KLVideoExportHandler> self = weak.lock())
                self->renderFinished(error);
        });
    });
}

void KLVideoExportHandler::renderFinished(const platform::Error &error)
{
    const bool cancelled = mSession && mSession->isCancelled();
    mSession.reset();
    if (mProgress && mProgress->isSheetShown())
        mProgress->endProgressSheet();
    mProgress.reset();
    if (error && !cancelled) {
        const QString reason = exportString(isMovieDiskFull(error) ? QStringLiteral("DiskFullErrorMessage")
                                                                   : QStringLiteral("Copy_Error_Message"));
        KLAlertPresenter::show({ exportString(QStringLiteral("ExportVideoErrorTitle")),
                                 reason + QStringLiteral("\n\n") + error.localizedDescription(),
                                 exportString(QStringLiteral("OK")),
                                 {},
                                 {},
                                 true });
    }
    finish(kExported);
}

void KLVideoExportHandler::finish(qint64 result)
{
    if (const CompletionHandler completion = std::exchange(mCompletion, nullptr))
        completion(result);
}
