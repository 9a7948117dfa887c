#include "app/export/KLVideoExportHandler.h"

#include "KLExportStrings.h"

#include "app/export/KLDocumentExportAction.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/export/KLExportErrors.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLMovieExportItem.h"

#include "platform/av/MovieError.h"
#include "platform/av/RenderSession.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QThreadPool>

#include <cmath>

namespace {

constexpr int kMovieExportProgressType = 1;

// Each key frame a second at most; the bit rate left to the encoder's
// quality, as the program's own movies are.
platform::MovieSettings movieExportSettings()
{
    platform::MovieSettings settings;
    settings.video.keyFrameInterval = 1.0;
    settings.audio = platform::AudioTrackSettings {};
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
                                                         movieExportSettings(), range);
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
