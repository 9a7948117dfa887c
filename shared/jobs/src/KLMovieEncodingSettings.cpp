/*
 * Carries the settings of a movie encoding to the worker as one JSON argument. jobRequest() takes
 * the container from the destination's suffix and packs the settings with toArgument(); the job
 * kind unpacks them with fromArgument(), which refuses missing or out-of-range values before any
 * movie is opened. Both directions share the key names and the container table, so a change there
 * must suit the two of them.
 */
#include "shared/jobs/KLMovieEncodingSettings.h"

#include "shared/jobs/KLJob.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

const QString kSource = QStringLiteral("source");
const QString kStart = QStringLiteral("start");
const QString kDuration = QStringLiteral("duration");
const QString kMaximumWidth = QStringLiteral("maximumWidth");
const QString kMaximumHeight = QStringLiteral("maximumHeight");
const QString kVideoBitRate = QStringLiteral("videoBitRate");
const QString kKeepsSound = QStringLiteral("keepsSound");
const QString kContainer = QStringLiteral("container");

// A day of movie at the most, and sides within what is encoded.
constexpr double kLongestSeconds = 24 * 3600;
constexpr int kLargestSide = 16384;

// The names serve both as values in the JSON and as file suffixes. They must be lower case,
// because containerOf() lowers the suffix before comparing.
const QList<std::pair<QString, platform::MovieContainer>> &containerNames()
{
    static const QList<std::pair<QString, platform::MovieContainer>> names = {
        { QStringLiteral("mp4"), platform::MovieContainer::Mp4 },
        { QStringLiteral("mov"), platform::MovieContainer::QuickTime },
        { QStringLiteral("mkv"), platform::MovieContainer::Matroska },
    };
    return names;
}

platform::Error settingsError(const QString &reason)
{
    return platform::Error(kKLJobErrorDomain, kKLJobFailed,
                           { { platform::kLocalizedDescriptionKey, QStringLiteral("The movie cannot be made as asked.") },
                             { platform::kLocalizedFailureReasonKey, reason } });
}

// A missing key is no number and is therefore refused instead of being read as 0. Both 0 and
// exactly one day pass.
bool isSeconds(const QJsonValue &value)
{
    return value.isDouble() && std::isfinite(value.toDouble()) && value.toDouble() >= 0 && value.toDouble() <= kLongestSeconds;
}

// Whole numbers only: toInt() would turn 1280.5 into 0, which stands for no limit.
bool isSide(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == std::floor(value.toDouble()) && value.toDouble() >= 0
        && value.toDouble() <= kLargestSide;
}

} // namespace

QString KLMovieEncodingSettings::toArgument() const
{
    QString container;
    // A container without an entry would leave the name empty, and fromArgument() would then
    // refuse the argument.
    for (const auto &[name, value] : containerNames()) {
        if (value == this->container)
            container = name;
    }
    // An empty size is written as 0 by 0, since the -1 by -1 of a default QSize would fail
    // isSide() on the way back.
    const QJsonObject object { { kSource, source },
                               { kStart, start },
                               { kDuration, duration },
                               { kMaximumWidth, maximumSize.isEmpty() ? 0 : maximumSize.width() },
                               { kMaximumHeight, maximumSize.isEmpty() ? 0 : maximumSize.height() },
                               { kVideoBitRate, double(videoBitRate) },
                               { kKeepsSound, keepsSound },
                               { kContainer, container } };
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

platform::Result<KLMovieEncodingSettings> KLMovieEncodingSettings::fromArgument(const QString &argument)
{
    const QJsonDocument document = QJsonDocument::fromJson(argument.toUtf8());
    if (!document.isObject())
        return settingsError(QStringLiteral("The settings are no JSON object."));
    const QJsonObject object = document.object();
    KLMovieEncodingSettings settings;
    settings.source = object.value(kSource).toString();
    if (settings.source.isEmpty())
        return settingsError(QStringLiteral("No source movie is named."));
    if (!isSeconds(object.value(kStart)) || !isSeconds(object.value(kDuration)))
        return settingsError(QStringLiteral("The start or the duration is no time within a day."));
    settings.start = object.value(kStart).toDouble();
    settings.duration = object.value(kDuration).toDouble();
    if (!isSide(object.value(kMaximumWidth)) || !isSide(object.value(kMaximumHeight)))
        return settingsError(QStringLiteral("The largest size is no size of a movie."));
    // One side of 0 is enough to make the size empty, so 1280 by 0 sets no limit on the width
    // either.
    settings.maximumSize = QSize(object.value(kMaximumWidth).toInt(), object.value(kMaximumHeight).toInt());
    // The default of -1 makes a missing or non-numeric bit rate fail the range check, while a
    // written 0 passes.
    const double bitRate = object.value(kVideoBitRate).toDouble(-1);
    if (bitRate < 0 || bitRate > 1e9)
        return settingsError(QStringLiteral("The bit rate is out of range."));
    settings.videoBitRate = qint64(bitRate);
    // Checked for its type because toBool() would read a missing value as false and drop the sound
    // without a word.
    if (!object.value(kKeepsSound).isBool())
        return settingsError(QStringLiteral("Whether the sound is kept is not said."));
    settings.keepsSound = object.value(kKeepsSound).toBool();
    const QString container = object.value(kContainer).toString();
    // The match is exact, so "MP4" is refused here, although containerOf() accepts it as a suffix.
    const auto known = std::find_if(containerNames().cbegin(), containerNames().cend(),
                                    [&container](const auto &name) { return name.first == container; });
    if (known == containerNames().cend())
        return settingsError(QStringLiteral("The movie format “%1” is not written.").arg(container));
    settings.container = known->second;
    return settings;
}

platform::Result<platform::MovieContainer> KLMovieEncodingSettings::containerOf(const QString &destination)
{
    // Only the part after the last dot counts: "Trip.final.MOV" gives "mov".
    const QString suffix = QFileInfo(destination).suffix().toLower();
    for (const auto &[name, container] : containerNames()) {
        if (name == suffix)
            return container;
    }
    return settingsError(QStringLiteral("A movie is written as .mp4, .mov or .mkv, not “%1”.").arg(QFileInfo(destination).fileName()));
}

platform::Result<KLWorkerJobRequest> KLMovieEncodingSettings::jobRequest(KLMovieEncodingSettings settings,
                                                                         const QString &destination,
                                                                         const QString &stoppedDescription)
{
    const platform::Result<platform::MovieContainer> container = containerOf(destination);
    if (!container)
        return container.error();
    // The settings are the function's own copy. The destination decides the container, whatever
    // the caller had set, so the file's content and its suffix agree.
    settings.container = *container;
    // The destination stays out of the settings because the path handed to the worker may be a
    // temporary one.
    return KLWorkerJobRequest { QStringLiteral("encodeMovie"), { settings.toArgument() }, destination, stoppedDescription };
}
