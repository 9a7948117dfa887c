/*
 * Carries everything a movie render needs as one compact JSON object, so that it can be handed
 * over in a file. A snapshot is taken from the movie, the caller adds preset, container and an
 * optional time range, and toJson writes it out. fromJson is the strict counterpart: it checks
 * types, required texts, the container name and the times, and returns an error with a reason
 * instead of settings that are only partly filled.
 */
#include "shared/export/KLMovieRenderSettings.h"

#include "shared/capturedocuments/KLMovie.h"
#include "shared/jobs/KLJob.h"

#include "platform/foundation/Bundle.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// Writing and reading share these keys, so a key changed here changes on both sides, and files
// written before the change are no longer understood.
const QString kResources = QStringLiteral("resources");
const QString kDocumentPath = QStringLiteral("documentPath");
const QString kMoviePath = QStringLiteral("moviePath");
const QString kProject = QStringLiteral("project");
const QString kPreset = QStringLiteral("preset");
const QString kContainer = QStringLiteral("container");
const QString kTimeRange = QStringLiteral("timeRange");
const QString kStart = QStringLiteral("start");
const QString kDuration = QStringLiteral("duration");
const QString kValue = QStringLiteral("value");
const QString kTimescale = QStringLiteral("timescale");

// The largest integer a JSON number holds exactly.
constexpr double kLargestExactInteger = 9007199254740992.0;

// Read in both directions: toJson looks up the name of a value, fromJson the value of a name. A
// container without an entry would be written as an empty name, which fromJson refuses.
const QList<std::pair<QString, platform::MovieContainer>> &containerNames()
{
    static const QList<std::pair<QString, platform::MovieContainer>> names = {
        { QStringLiteral("mp4"), platform::MovieContainer::Mp4 },
        { QStringLiteral("mov"), platform::MovieContainer::QuickTime },
        { QStringLiteral("m4v"), platform::MovieContainer::M4v },
    };
    return names;
}

platform::Error settingsError(const QString &reason)
{
    return platform::Error(kKLJobErrorDomain, kKLJobFailed,
                           { { platform::kLocalizedDescriptionKey, QStringLiteral("The movie cannot be rendered as asked.") },
                             { platform::kLocalizedFailureReasonKey, reason } });
}

bool isInteger(const QJsonValue &value, double least)
{
    const double number = value.toDouble();
    return value.isDouble() && std::isfinite(number) && number == std::floor(number) && number >= least
        && number <= kLargestExactInteger;
}

QJsonObject timeObject(const platform::MediaTime &time)
{
    return { { kValue, double(time.value()) }, { kTimescale, double(time.timescale()) } };
}

// A time of value 1500 and timescale 600 is 2.5 seconds. Negative values and a timescale of zero
// are refused, and the upper limits keep both casts within their integer types. A value that is no
// object has no members and so fails too.
std::optional<platform::MediaTime> timeOf(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue timescale = object.value(kTimescale);
    if (!isInteger(object.value(kValue), 0) || !isInteger(timescale, 1) || timescale.toDouble() > INT32_MAX)
        return std::nullopt;
    return platform::MediaTime(qint64(object.value(kValue).toDouble()), qint32(timescale.toDouble()));
}

} // namespace

// Takes the project as it stands now, so later edits of the movie do not reach the render. Preset,
// container and time range are not set here and are left to the caller.
KLMovieRenderSettings KLMovieRenderSettings::frozen(KLMovie &movie)
{
    KLMovieRenderSettings settings;
    settings.resources = platform::Bundle::mainBundle().resourcePath();
    settings.documentPath = movie.documentPath();
    settings.moviePath = movie.moviePath();
    settings.project = movie.projectXml();
    return settings;
}

QByteArray KLMovieRenderSettings::toJson() const
{
    QString containerName;
    for (const auto &[name, value] : containerNames()) {
        if (value == container)
            containerName = name;
    }
    QJsonObject object { { kResources, resources }, { kDocumentPath, documentPath }, { kMoviePath, moviePath }, { kProject, QString::fromUtf8(project) }, { kPreset, preset }, { kContainer, containerName } };
    // The key is left out when no range is set, and fromJson takes its absence to mean the same.
    if (timeRange)
        object.insert(kTimeRange, QJsonObject { { kStart, timeObject(timeRange->start) }, { kDuration, timeObject(timeRange->duration) } });
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

platform::Result<KLMovieRenderSettings> KLMovieRenderSettings::fromJson(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that does not parse gives a null document, so this one test covers broken JSON as well
    // as an array.
    if (!document.isObject())
        return settingsError(QStringLiteral("The settings are no JSON object."));
    const QJsonObject object = document.object();
    // toString would quietly turn a missing or mistyped entry into an empty text, so the types are
    // checked first. Resources and document path may be empty; the three tested below may not.
    for (const QString &key : { kResources, kDocumentPath, kMoviePath, kProject, kPreset, kContainer }) {
        if (!object.value(key).isString())
            return settingsError(QStringLiteral("The settings have no text “%1”.").arg(key));
    }
    KLMovieRenderSettings settings;
    settings.resources = object.value(kResources).toString();
    settings.documentPath = object.value(kDocumentPath).toString();
    settings.moviePath = object.value(kMoviePath).toString();
    settings.project = object.value(kProject).toString().toUtf8();
    settings.preset = object.value(kPreset).toString();
    if (settings.moviePath.isEmpty() || settings.project.isEmpty() || settings.preset.isEmpty())
        return settingsError(QStringLiteral("The settings name no movie, project or preset."));
    const QString containerName = object.value(kContainer).toString();
    const auto container = std::find_if(containerNames().begin(), containerNames().end(),
                                        [&](const auto &entry) { return entry.first == containerName; });
    if (container == containerNames().end())
        return settingsError(QStringLiteral("No movie is rendered into “%1”.").arg(containerName));
    settings.container = container->second;
    // Presence decides, not content: a time range of null is an error and does not count as no
    // range.
    if (object.contains(kTimeRange)) {
        const QJsonObject range = object.value(kTimeRange).toObject();
        const std::optional<platform::MediaTime> start = timeOf(range.value(kStart));
        const std::optional<platform::MediaTime> duration = timeOf(range.value(kDuration));
        if (!start || !duration)
            return settingsError(QStringLiteral("The part of the movie rendered is no time range."));
        settings.timeRange = platform::MediaTimeRange { *start, *duration };
    }
    return settings;
}
