/*
 * Carries out one export of a document: an image is drawn and encoded, a document's bundle or an
 * unedited recording is copied, or a movie is rendered by a worker process. Both ways of
 * performing run executeRequest on the calling thread, which picks the branch by media type and
 * gives back an Outcome; one reports it with progress, the other hands it to a callback. The
 * movie's project is read on the main thread, while the rest of the work stays on the caller's.
 * mSessionLock guards the running job and the cancel flag, which cancelRequest may touch from
 * another thread.
 */
#include "shared/export/KLExportRequest.h"

#include "KLExportLog.h"

#include "shared/export/KLExportErrors.h"
#include "shared/export/KLExportFileNames.h"
#include "shared/export/KLImageExporter.h"
#include "shared/export/KLMovieRenderSettings.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/export/KLAVAssetExportSettings.h"
#include "shared/jobs/KLWorkerJob.h"

#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"

#include "platform/av/MovieError.h"
#include "platform/av/RenderSession.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/ClockTicker.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/graphics/ImageIO.h"
#include "platform/system/SleepInhibitor.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Simulated progress rises by 0.1 at each tick and stops at 0.7: seven ticks from zero, after
// which it stands still until the export ends.
constexpr std::chrono::milliseconds kProgressInterval { 4000 };
constexpr double kSimulatedProgressCeiling = 0.7;
constexpr double kSimulatedProgressStep = 0.1;

QString replacedExtension(const QString &path, const QString &extension)
{
    // Only the last suffix is replaced: “take.2.mov” with “mp4” becomes “take.2.mp4”. A name
    // without a suffix gains one.
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + u'.' + extension);
}

// Whether the path lies in a folder right inside a document bundle.
bool liesInsideDocumentBundle(const QString &path)
{
    // The inner call gives the file's folder, the outer one the folder above: for
    // /d/Doc.x/media/a.mov that is /d/Doc.x, whose suffix is compared. A file lying directly in
    // the bundle, or deeper down, does not match.
    const QString bundle = QFileInfo(QFileInfo(path).absolutePath()).absolutePath();
    return QFileInfo(bundle).suffix() == KLAppInfo::appExtension();
}

platform::Error missingFilesError(const QString &bundle)
{
    return platform::Error(platform::kFileErrorDomain, platform::FileUtilities::WriteError,
                           { { platform::kLocalizedDescriptionKey, QStringLiteral("The document's files are missing.") },
                             { platform::kFilePathErrorKey, bundle } });
}

// The containers a movie is rendered into, by the extension of its file.
const QHash<QString, platform::MovieContainer> &movieContainers()
{
    static const QHash<QString, platform::MovieContainer> containers {
        { QStringLiteral("mov"), platform::MovieContainer::QuickTime },
        { QStringLiteral("mp4"), platform::MovieContainer::Mp4 },
        { QStringLiteral("m4v"), platform::MovieContainer::M4v },
    };
    return containers;
}

// The preset of a rendering that asks for none.
QString defaultPreset()
{
    // Uses the same release limit as KLAVAssetExportSettings::resolvedPreset: below it the
    // highest-quality name has no settings and would be refused by renderMovie.
    return QFAppleDevice::osVersionId() >= KLAVAssetExportSettings::kFirstReleaseWithHighestQuality
        ? KLAVAssetExportSettings::kPresetHighestQuality
        : KLAVAssetExportSettings::kPreset1920x1080;
}

bool isCancelledRender(const platform::Error &error)
{
    // A cancelled rendering travels as an ordinary error of this domain and code until
    // executeRequest turns it into a flag.
    return error.domain() == platform::kMovieErrorDomain && error.code() == platform::kMovieCancelled;
}

bool isScaleDownOn()
{
    return KLUserDefaults::integerForKey(QStringLiteral("ScaleDownImage")) == 1;
}

} // namespace

KLExportRequest::KLExportRequest(Document sourceDocument, QString exportedFilePath, QString exportedFileType)
    : mSourceDocument(std::move(sourceDocument)), mExportedFilePath(std::move(exportedFilePath)), mExportedFileType(std::move(exportedFileType))
{
}

KLExportRequest::~KLExportRequest() = default;

bool KLExportRequest::isOwnDocumentType() const
{
    return mExportedFileType == KLAppInfo::appExtension();
}

QString KLExportRequest::resolvedOutputPath() const
{
    if (mExportedFilePath.isEmpty())
        return {};
    // Once renderMovie has chosen its file, whose extension may differ from the one asked for, the
    // tags and the result follow that file.
    if (!mRenderedPath.isEmpty())
        return mRenderedPath;
    const QString path = QFileInfo(mExportedFilePath).absoluteFilePath();
    return isOwnDocumentType() ? replacedExtension(path, KLAppInfo::appExtension()) : path;
}

// --- Performing -----------------------------------------------------------------------------------------------

void KLExportRequest::performRequest()
{
    // A request that has left the idle state is not performed again.
    if (status() != kQFRequestIdle)
        return;
    QFBaseRequest::performRequest();
    startProgressSimulation();
    const Outcome outcome = executeRequest();
    stopProgressSimulation();
    // Handled before the final progress, so a cancelled export does not jump to 1.0; a failed one
    // does.
    if (outcome.cancelled) {
        requestCancelled();
        return;
    }
    updateProgress(1.0);
    if (outcome.error)
        requestFailedWithError(outcome.error);
    else
        requestCompletedWithInfo(outcome.info);
}

void KLExportRequest::performRequestSynchronously(const Completion &completion)
{
    if (status() != kQFRequestIdle)
        return;
    QFBaseRequest::performRequest();
    const Outcome outcome = executeRequest();
    // The callback runs before the request takes its end state, so the status it reads is not yet
    // the final one. After a cancelled rendering it receives the cancellation as its error.
    if (completion)
        completion(outcome.info, outcome.error);
    endWithoutReport(outcome.cancelled ? kQFRequestCancelled : outcome.error ? kQFRequestFailed
                                                                             : kQFRequestCompleted);
}

void KLExportRequest::cancelRequest()
{
    if (status() != kQFRequestIdle) {
        // A rendering stops before its next frame; any other export under
        // way is not interrupted: its file is whole or not there.
        const std::lock_guard lock(mSessionLock);
        // Set under the same lock with which runRenderJob tests the flag and publishes the job. A
        // cancel thus either is seen before the job starts or finds the job here; it cannot fall
        // in between.
        mRenderCancelled = true;
        // Queued, because the job lives on the thread that renders: the call is delivered by the
        // event loop in runRenderJob.
        if (mJob)
            QMetaObject::invokeMethod(mJob, &KLJob::cancel, Qt::QueuedConnection);
        return;
    }
    QFBaseRequest::cancelRequest();
    requestCancelled();
}

KLExportRequest::Outcome KLExportRequest::executeRequest()
{
    Outcome outcome;
    // The document must be tested first, as the later branches dereference it.
    if (!mSourceDocument)
        outcome.error = KLExportErrors::invalidRequest(QStringLiteral("there is no document"));
    else if (mExportedFilePath.isEmpty())
        outcome.error = KLExportErrors::invalidRequest(QStringLiteral("there is no file to write"));
    else if (mSourceDocument->documentMediaType() == kImageMediaType)
        outcome.error = exportImageDocument(std::dynamic_pointer_cast<KLImageDocument>(mSourceDocument));
    else if (mSourceDocument->documentMediaType() == kMovieMediaType)
        outcome.error = exportMovieDocument(std::dynamic_pointer_cast<KLMovieDocument>(mSourceDocument));
    else
        outcome.error = KLExportErrors::invalidRequest(QStringLiteral("the document is of no kind that can be exported"));
    outcome.cancelled = isCancelledRender(outcome.error);
    // Gathered for failed exports too, so a synchronous caller gets the info along with the error.
    // Only a missing document leaves it empty.
    if (mSourceDocument)
        outcome.info = resultInfo();
    return outcome;
}

// --- Images -----------------------------------------------------------------------------------------------------

platform::Error KLExportRequest::exportImageDocument(const std::shared_ptr<KLImageDocument> &document)
{
    // The branch was chosen by media type; the cast gives null when the object's class does not
    // agree with it.
    if (!document)
        return KLExportErrors::invalidRequest(QStringLiteral("the document is no image document"));
    platform::Error error;
    if (isOwnDocumentType())
        error = exportDocumentPackage();
    else if (!KLImageExporter::isExportType(mExportedFileType))
        error = KLExportErrors::invalidRequest(QStringLiteral("images are not exported as “%1”").arg(mExportedFileType));
    else
        error = writeImageFile(document);
    // Tags are attached to the file at its final path, so they have to wait until it is there.
    if (!error)
        appendTags();
    return error;
}

platform::Error KLExportRequest::writeImageFile(const std::shared_ptr<KLImageDocument> &document)
{
    KLExportDestination destination(resolvedOutputPath(), mExisting);
    // Checked before the picture is loaded and drawn, so that an unusable folder fails early.
    if (platform::Error error = destination.checkFolder())
        return KLExportErrors::writeFailed(destination.destination(), error);
    const platform::Result<QImage> image = documentImage(document);
    if (!image)
        return image.error();
    const QImage written = scaleDownIfRequired(*image, *document);
    // Measured on the picture to be written. Scaling down keeps the density, so this is the same
    // factor by which the pixels were reduced.
    const double factor = densityFactor(written, *document);
    // With a factor of 2 a 200x100 picture is written as 100x50 with a scale of 0.5. With the
    // preference off, or a factor of 1 or less, the picture keeps its size and the scale is 1.
    const double scale = isScaleDownOn() && factor > 1.0 ? 1.0 / factor : 1.0;
    return KLImageExporter::exportImage(written, mExportedFileType, destination, scale, document->documentName());
}

platform::Result<QImage> KLExportRequest::documentImage(const std::shared_ptr<KLImageDocument> &document)
{
    const QString name = document->documentName();
    // A picture handed to the request wins over the document, whose files are then not looked at.
    if (!mExportImage.isNull())
        return mExportImage;
    if (!QFileInfo(document->documentPath()).isDir())
        return KLExportErrors::noImage(name, QStringLiteral("its files are missing"));
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    const bool inMemory = [&] {
        const std::lock_guard lock(document->documentLock());
        return document->hasContentInMemory();
    }();
    // Loads only what is neither held in memory nor already loaded. The flag also decides about
    // the unloading below, so a document that others had open stays loaded.
    const bool loadHere = !inMemory && service->documentLoadState(document) != KLDocumentSerializeService::kDocumentLoaded;
    // Filled on the main thread by a synchronous dispatch, so the reference captured there stays
    // valid for the whole call.
    QImage image;
    platform::Error loadError;
    if (loadHere && !service->loadDocumentSynchronously(document))
        loadError = service->documentLoadError(document);
    else
        platform::dispatchMainSync([&] { image = document->documentImageOfType(KLImageDocument::kOutputDrawing); });
    // Given back on the main thread, where the service's users are.
    if (loadHere)
        platform::dispatchMain([service, document] { service->unloadDocument(document); });
    // Looked at only after the unloading has been posted, so a failed load does not skip it.
    if (loadError)
        return KLExportErrors::noImage(name, loadError.localizedDescription());
    if (image.isNull())
        return KLExportErrors::noImage(name, QStringLiteral("its picture could not be drawn"));
    return image;
}

double KLExportRequest::densityFactor(const QImage &image, const KLDocument &document)
{
    const double pixelsPerInch = platform::ImageIO::resolution(image).width();
    // A resolution equal to the default is taken as no statement at all, and the document's own
    // scale factor decides. Any other gives the factor directly: twice the default is 2.
    if (pixelsPerInch != platform::ImageIO::kDefaultPixelsPerInch)
        return pixelsPerInch / platform::ImageIO::kDefaultPixelsPerInch;
    return document.documentScaleFactor();
}

QImage KLExportRequest::scaleDownIfRequired(const QImage &image, const KLDocument &document)
{
    if (!isScaleDownOn())
        return image;
    const double factor = densityFactor(image, document);
    // Pictures are only ever reduced here, not enlarged.
    if (factor <= 1.0)
        return image;
    // Each side is rounded by itself, hence IgnoreAspectRatio below: 101 pixels at a factor of 2
    // become 51. The lower bound keeps a side that is one pixel long from becoming 0 at a factor
    // of 3.
    const QSize size(std::max(1, int(std::lround(image.width() / factor))), std::max(1, int(std::lround(image.height() / factor))));
    // The picture keeps its density; the writer scales that down with it.
    QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // writeImageFile derives the factor again from the scaled picture; with another density it
    // would pass the writer a wrong scale.
    scaled.setDotsPerMeterX(image.dotsPerMeterX());
    scaled.setDotsPerMeterY(image.dotsPerMeterY());
    return scaled;
}

void KLExportRequest::appendTags()
{
    if (mSourceDocument->tagNames().isEmpty())
        return;
    // Tags that cannot be attached are only logged; the exported file stands and the export still
    // succeeds.
    if (const platform::Error error = mSourceDocument->appendTagsToURL(resolvedOutputPath()))
        qCInfo(lcExport).noquote() << "The export keeps no tags:" << error.localizedDescription();
}

// --- Bundles and movies -------------------------------------------------------------------------------------

platform::Error KLExportRequest::exportDocumentPackage()
{
    const QString bundle = mSourceDocument->documentPath();
    KLExportDestination destination(resolvedOutputPath(), mExisting);
    if (platform::Error error = destination.checkFolder())
        return KLExportErrors::copyFailed(destination.destination(), error);
    // Tested apart from the copy, so that a vanished bundle gets a message of its own.
    if (!QFileInfo(bundle).isDir())
        return KLExportErrors::copyFailed(destination.destination(), missingFilesError(bundle));
    // Copied under the temporary name: if copying breaks off, the destination is untouched and the
    // destructor of KLExportDestination removes the partial bundle.
    if (platform::Error error = platform::FileUtilities::copyItem(bundle, destination.temporaryPath()))
        return KLExportErrors::copyFailed(destination.destination(), error);
    if (platform::Error error = destination.commit())
        return KLExportErrors::copyFailed(destination.destination(), error);
    return {};
}

platform::Error KLExportRequest::copyMovieFile(const QString &moviePath)
{
    KLExportDestination destination(resolvedOutputPath(), mExisting);
    if (platform::Error error = destination.checkFolder())
        return KLExportErrors::copyFailed(destination.destination(), error);
    // Takes the recording's bytes as they are, without encoding them again; as with a bundle, the
    // file appears at its destination only with the commit.
    if (platform::Error error = platform::FileUtilities::copyItem(moviePath, destination.temporaryPath()))
        return KLExportErrors::copyFailed(destination.destination(), error);
    if (platform::Error error = destination.commit())
        return KLExportErrors::copyFailed(destination.destination(), error);
    return {};
}

platform::Error KLExportRequest::exportMovieDocument(const std::shared_ptr<KLMovieDocument> &document)
{
    if (!document)
        return KLExportErrors::invalidRequest(QStringLiteral("the document is no movie document"));
    bool missingAsset = false;
    bool edited = false;
    QString moviePath;
    // What the project says is the main thread's to read.
    platform::dispatchMainSync([&] {
        missingAsset = document->hasMissingAsset();
        moviePath = document->movieExportPath();
        // Edits matter only when the export goes on, and a missing asset ends it just below.
        edited = missingAsset ? false : document->isEdited();
    });
    const QString name = document->documentName();
    if (missingAsset)
        return KLExportErrors::missingClipSource(name);
    // Comes after the missing asset, so a project that lacks a clip is reported as such even if
    // its recording is gone too.
    if (!QFileInfo(moviePath).isFile())
        return KLExportErrors::missingOriginalFile(name);
    if (isOwnDocumentType())
        return exportDocumentPackage();
    // Held during the copy or the rendering. begin() may give nothing, in which case there is
    // nothing to end; a return added between here and the end() below would leave the activity
    // open.
    const std::optional<quint32> activity
        = platform::SleepInhibitor::begin(KLAppInfo::appName() + QStringLiteral(" KLExportRequest"));
    // A copy of the recording would be all of it: a range is rendered.
    const bool trimmed = mShouldTrim && !mExportTimeRange.isEmpty();
    // Edits or a trimmed range always need a rendering. An untouched recording is rendered only if
    // that was asked for and the output lies outside a document bundle; otherwise it is copied.
    const bool render = edited || trimmed || (mShouldExportNonEditedVideo && !liesInsideDocumentBundle(resolvedOutputPath()));
    platform::Error error = render ? renderMovie(document) : copyMovieFile(moviePath);
    if (activity)
        platform::SleepInhibitor::end(*activity);
    // Only a rendered movie gets its tags here, at the path that renderMovie has set.
    if (render && !error)
        appendTags();
    return error;
}

// The movie's project is frozen on the main thread, where the editor edits
// it, with the edits not yet saved; the frames are drawn and written by a
// render job in the worker process, so that a crash there fails only the export.
platform::Error KLExportRequest::renderMovie(const std::shared_ptr<KLMovieDocument> &document)
{
    // Without a requested type the recording's own suffix is used. Lower case is needed because
    // the container table is keyed that way: “MOV” finds “mov”.
    const QString extension = (mVideoExportedFileType.isEmpty() ? QFileInfo(document->moviePath()).suffix()
                                                                : mVideoExportedFileType)
                                  .toLower();
    // Set before any check can fail, so the result info names this path even when the rendering is
    // refused.
    mRenderedPath = replacedExtension(QFileInfo(mExportedFilePath).absoluteFilePath(), extension);
    if (!movieContainers().contains(extension))
        return KLExportErrors::invalidRequest(QStringLiteral("movies are not rendered as “%1”").arg(extension));
    const QString preset = mVideoPreset.isEmpty() ? defaultPreset() : mVideoPreset;
    // Settings made for an empty source serve only to ask whether the preset is known, before
    // anything is loaded. The highest-quality preset passes too, as an empty source resolves it to
    // 1920x1080 where the system supports it.
    if (!KLAVAssetExportSettings(KLExportSourceFormat {}, preset).hasSettings())
        return KLExportErrors::invalidRequest(QStringLiteral("there is no export preset “%1”").arg(mVideoPreset));
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    bool loadHere = false;
    platform::dispatchMainSync([&] {
        // A loaded document may still lack its movie, so the load state alone does not decide.
        loadHere = service->documentLoadState(document) != KLDocumentSerializeService::kDocumentLoaded || !document->getMovie();
        // A document loaded without its project loads afresh.
        if (loadHere && service->documentLoadState(document) == KLDocumentSerializeService::kDocumentLoaded)
            service->unloadDocument(document);
    });
    // The load is made outside the main-thread block above, on the thread of the export.
    if (loadHere && !service->loadDocumentSynchronously(document))
        return KLExportErrors::renderFailed(mRenderedPath, service->documentLoadError(document));
    std::optional<KLMovieRenderSettings> settings;
    platform::dispatchMainSync([&] {
        const std::shared_ptr<KLMovie> project = document->getMovie();
        if (project)
            project->preparePlayer();
        // Leaves the settings unset, which the caller's side reports as a missing clip source. The
        // player is prepared before these questions are asked.
        if (!project || !project->timeManager() || project->missingMediaError())
            return;
        settings = KLMovieRenderSettings::frozen(*project);
    });
    // From here on only the frozen settings are used, so the document can be given back before the
    // rendering starts, and later edits do not reach it.
    if (loadHere)
        platform::dispatchMain([service, document] { service->unloadDocument(document); });
    if (!settings)
        return KLExportErrors::missingClipSource(document->documentName());
    // The request's choices replace whatever the frozen settings hold for preset and container.
    settings->preset = preset;
    settings->container = movieContainers().value(extension);
    if (mShouldTrim)
        settings->timeRange = mExportTimeRange;
    platform::Error error = runRenderJob(*settings);
    // A cancellation passes unwrapped; inside a render error, with another domain, executeRequest
    // would take it for a failure.
    if (error && !isCancelledRender(error))
        error = KLExportErrors::renderFailed(mRenderedPath, error);
    return error;
}

// The job runs on this thread, which waits for its end in an event loop of its own.
platform::Error KLExportRequest::runRenderJob(const KLMovieRenderSettings &settings)
{
    // The file is deleted together with this object, so it has to outlive the job that is given
    // its name.
    QTemporaryFile settingsFile(QDir::temp().filePath(QStringLiteral("pixmosa-render-XXXXXX.json")));
    // Another process reads the file by name, so the buffered bytes must be flushed before the job
    // starts.
    if (!settingsFile.open() || settingsFile.write(settings.toJson()) < 0 || !settingsFile.flush())
        return platform::Error::make(platform::kFileErrorDomain, platform::FileUtilities::WriteError,
                                     QStringLiteral("The render's settings could not be written: %1").arg(settingsFile.errorString()));
    // The render puts the movie in place only when it is whole.
    KLWorkerJob job({ QStringLiteral("renderMovie"), { settingsFile.fileName() }, mRenderedPath, QStringLiteral("The export stopped unexpectedly."), true });
    QEventLoop loop;
    double reported = 0.0;
    QObject::connect(&job, &KLJob::progressChanged, &loop, [this, &reported](double done) {
        // A step of a percent at least; the end is told once the movie is in place.
        if (done - reported < 0.01 || done >= 1.0)
            return;
        // Steps are measured from the last value reported, not the last received, so small ones
        // add up: after 0.10, 0.105 is dropped and 0.112 is passed on.
        reported = done;
        updateProgress(done);
    });
    QObject::connect(&job, &KLJob::ended, &loop, &QEventLoop::quit);
    {
        // Testing the flag and publishing the job under one lock leaves no moment in which a
        // cancel could go unnoticed.
        const std::lock_guard lock(mSessionLock);
        if (mRenderCancelled)
            return platform::Error(platform::kMovieErrorDomain, platform::kMovieCancelled);
        mJob = &job;
    }
    job.start();
    // Returns once the job has ended; until then this loop also delivers the progress and a queued
    // cancel.
    loop.exec();
    {
        // The job is destroyed when this function returns. Clearing the pointer under the lock
        // first keeps cancelRequest from posting to an object that is gone.
        const std::lock_guard lock(mSessionLock);
        mJob = nullptr;
    }
    switch (job.state()) {
    case KLJobState::Finished: return {};
    case KLJobState::Cancelled: return platform::Error(platform::kMovieErrorDomain, platform::kMovieCancelled);
    default:
        // What a killed worker was writing beside the output.
        platform::RenderSession::removeAbandonedFiles();
        return job.error();
    }
}

// --- Result -------------------------------------------------------------------------------------------------

QVariantMap KLExportRequest::resultInfo()
{
    QVariantMap info { { kExportedFileURL, resolvedOutputPath() }, { kExportSourceDocument, QVariant::fromValue(mSourceDocument) } };
    // An export of the document's own type is already a bundle, so no further copy is made.
    if (!mShouldExportKelvanoDocument || isOwnDocumentType())
        return info;
    if (mTemporaryFolder.isEmpty()) {
        qCWarning(lcExport) << "No copy of the document's bundle is made: the export was given no temporary folder";
        return info;
    }
    // A name that is free in the folder, so copies of documents with equal names do not collide.
    const QString copy = QDir(mTemporaryFolder).filePath(KLExportFileNames::uniqueFileName(mTemporaryFolder, mSourceDocument->documentName(), KLAppInfo::appExtension()));
    // A failed copy is logged only: the export itself keeps its result.
    if (const platform::Error error = platform::FileUtilities::copyItem(mSourceDocument->documentPath(), copy)) {
        qCWarning(lcExport).noquote() << "The document's bundle was not copied:" << error.localizedDescription();
        return info;
    }
    // Entered only after a successful copy, so the key's presence tells whether there is one.
    info.insert(kExportedKelvanoDocumentURL, copy);
    return info;
}

// --- Progress -----------------------------------------------------------------------------------------------

void KLExportRequest::updateProgress(double progress)
{
    // Stored first, so whoever is notified reads the new value from progress().
    setProgress(progress);
    didCompleteRequestProgress(progress);
}

void KLExportRequest::incrementProgress()
{
    if (progress() >= kSimulatedProgressCeiling)
        return;
    // A rendering reports its own progress.
    const std::lock_guard lock(mSessionLock);
    // The lock is needed because the job's pointer is set and cleared on the exporting thread
    // while the ticker is handled elsewhere.
    if (mJob)
        return;
    updateProgress(progress() + kSimulatedProgressStep);
}

void KLExportRequest::startProgressSimulation()
{
    // The request must be owned by a shared pointer. The captured one keeps it alive until this
    // block has run, which may be after the export has ended.
    platform::dispatchMain([self = std::static_pointer_cast<KLExportRequest>(shared_from_this())] {
        // Nothing to simulate for an export that has already ended.
        if (self->hasReportedEnd() || self->status() != kQFRequestRunning)
            return;
        self->updateProgress(0.0);
        // A clock given to the request drives the ticker; otherwise the steady clock does.
        self->mProgressSimulateTimer = std::make_unique<platform::ClockTicker>(self->mClock ? *self->mClock : platform::Clock::steady());
        // The request owns the ticker, so a strong pointer in its callback would keep both alive
        // for good.
        std::weak_ptr<KLExportRequest> weak = self;
        self->mProgressSimulateTimer->start(kProgressInterval, [weak] {
            if (const std::shared_ptr<KLExportRequest> request = weak.lock())
                request->incrementProgress();
        });
    });
}

void KLExportRequest::stopProgressSimulation()
{
    // Posted to the main thread, where the ticker was made, so it is not destroyed on the
    // exporting thread in the middle of a tick. Without a ticker the reset does nothing.
    platform::dispatchMain([self = std::static_pointer_cast<KLExportRequest>(shared_from_this())] { self->mProgressSimulateTimer.reset(); });
}
