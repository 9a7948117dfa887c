/*
 * Runs a movie render as a job: it reads the settings file, rebuilds the movie from the project
 * stored there, derives the output's video and audio settings from the preset and the first
 * recording, and hands all of it to a render session. Each step before the session returns its own
 * error, so rendering starts only once the project, the media and the preset have been checked.
 * During rendering one callback carries both progress and cancellation between the session and the
 * job's context.
 */
#include "shared/export/KLMovieRenderSettings.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/export/KLAVAssetExportSettings.h"
#include "shared/jobs/KLJob.h"
#include "shared/jobs/KLJobKind.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movierender/KLMovieExportItem.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieError.h"
#include "platform/av/RenderSession.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"

#include <QFile>

// Renders a movie's frozen project (KLMovieRenderSettings, in the file its
// one argument names) into the output, as the export asked for it.
class KLMovieRenderJobKind : public KLJobKind
{
public:
    platform::Error run(const QStringList &arguments, const QString &outputPath, KLJobContext &context) override;

private:
    static platform::Result<KLMovieRenderSettings> readSettings(const QString &path);
    static std::shared_ptr<KLMovie> openProject(const KLMovieRenderSettings &settings);
    static platform::Error render(platform::RenderSession &session, KLJobContext &context);
};

PLATFORM_REGISTER_CLASS(KLJobKind, KLMovieRenderJobKind, "renderMovie");

namespace {

platform::Error renderError(const QString &reason)
{
    return platform::Error(kKLJobErrorDomain, kKLJobFailed,
                           { { platform::kLocalizedDescriptionKey, QStringLiteral("The movie cannot be rendered.") },
                             { platform::kLocalizedFailureReasonKey, reason } });
}

// What the export settings take from the recording a movie starts with:
// its video's data rate and the most channels any of its sounds has (a mono
// recording stays mono); zero for what it does not tell.
KLExportSourceFormat sourceFormat(platform::MediaEngine &engine, const QSize &renderSize, const QString &path)
{
    KLExportSourceFormat source { renderSize, 0, 0 };
    if (path.isEmpty())
        return source;
    // A recording that cannot be opened does not stop the render; the rate and channels just stay
    // zero.
    const auto movie = engine.openMovie(path);
    if (!movie)
        return source;
    for (const platform::MediaTrack &track : (*movie)->info().tracks) {
        // The first video track with a rate other than zero counts, while sounds compete: a mono
        // and a stereo track give 2 channels.
        if (track.kind == platform::MediaKind::Video && source.dataRate == 0)
            source.dataRate = track.estimatedDataRate;
        else if (track.kind == platform::MediaKind::Audio)
            source.audioChannels = std::max(source.audioChannels, track.channelCount);
    }
    return source;
}

QString progressText(double done, double length)
{
    return QStringLiteral("%1 of %2 seconds").arg(done, 0, 'f', 1).arg(length, 0, 'f', 1);
}

} // namespace

platform::Error KLMovieRenderJobKind::run(const QStringList &arguments, const QString &outputPath, KLJobContext &context)
{
    // Without an argument, value(0) is an empty path, which cannot be opened, so the job ends with
    // a settings error and not with an index out of range.
    platform::Result<KLMovieRenderSettings> settings = readSettings(arguments.value(0));
    if (!settings)
        return settings.error();
    const std::shared_ptr<KLMovie> movie = openProject(*settings);
    const std::shared_ptr<KLMovieTimeManager> manager = movie->timeManager();
    // openProject reports no error itself; a movie left without a time manager is the sign that
    // its project was not read.
    if (!manager)
        return renderError(QStringLiteral("The movie's project could not be read."));
    if (platform::Error error = movie->missingMediaError())
        return error;
    const std::shared_ptr<const platform::PlayerItem::Contents> contents = KLMovieExportItem::contentsOf(*manager);
    const KLClipList clips = manager->queries().movieClips();
    // A project without clips gives an empty path, for which sourceFormat leaves rate and channels
    // at zero.
    const QString firstRecording = clips.isEmpty() ? QString() : clips.first()->asset()->path();
    // The size comes from the composed movie, the rate and channels from the recording, since the
    // two can differ after editing.
    const KLAVAssetExportSettings chosen(sourceFormat(context.mediaEngine(), platform::RenderSession::renderSizeOf(*contents), firstRecording),
                                         settings->preset);
    if (!chosen.hasSettings())
        return renderError(QStringLiteral("There is no export preset “%1”.").arg(settings->preset));
    platform::MovieSettings movieSettings;
    movieSettings.video = chosen.videoSettings();
    movieSettings.audio = chosen.audioSettings();
    movieSettings.container = settings->container;
    platform::RenderSession session(contents, outputPath, movieSettings, settings->timeRange);
    return render(session, context);
}

platform::Result<KLMovieRenderSettings> KLMovieRenderJobKind::readSettings(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return renderError(QStringLiteral("The render's settings could not be read: %1").arg(file.errorString()));
    return KLMovieRenderSettings::fromJson(file.readAll());
}

// The bundle path is static state shared by the whole process, so it is set before the movie and
// its annotations are loaded. The project is read before the player is prepared, as the player
// shows what the project describes.
std::shared_ptr<KLMovie> KLMovieRenderJobKind::openProject(const KLMovieRenderSettings &settings)
{
    // The annotations find their pictures in the asking program's resources.
    if (!settings.resources.isEmpty())
        platform::Bundle::setMainBundlePath(settings.resources);
    auto movie = std::make_shared<KLMovie>(settings.moviePath);
    movie->setDocumentPath(settings.documentPath);
    movie->setDocumentVersion(kDocumentVersion);
    movie->readProjectXml(settings.project);
    movie->preparePlayer();
    return movie;
}

platform::Error KLMovieRenderJobKind::render(platform::RenderSession &session, KLJobContext &context)
{
    const double length = session.renderedRange().duration.seconds();
    double reported = 0.0;
    // The session passes the finished part as a fraction: 0.25 of a 60 second range is reported as
    // “15.0 of 60.0 seconds”. Cancellation is looked at before the step check, so a skipped report
    // does not delay it.
    const platform::Error error = session.run([&](double done) {
        if (context.isCancelled())
            session.cancel();
        // A step of a percent at least, not one report a frame.
        if (done - reported < 0.01)
            return;
        // Steps count from the last report made, not the last call: after 0.10, a call at 0.105 is
        // dropped and one at 0.112 is reported.
        reported = done;
        context.reportProgress(done, progressText(done * length, length));
    });
    // The session's own cancel code becomes the job's cancelled error, so a cancelled render does
    // not look like a failed one. Other errors pass unchanged.
    if (error.domain() == platform::kMovieErrorDomain && error.code() == platform::kMovieCancelled)
        return cancelledError();
    return error;
}
