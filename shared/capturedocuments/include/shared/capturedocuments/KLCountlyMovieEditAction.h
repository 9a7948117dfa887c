#pragma once

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

class KLMovieTimeManager;

inline const QString kCountlyVideoEditAction = QStringLiteral("Video Edit Action");
inline const QString kCountlyEditAction = QStringLiteral("Edit Action");

// Turns the edits of one movie project into usage events: its counts
// (clips, annotations by kind, markers and callouts by shape, cuts, volume
// levels, the trims and the crop) are taken once the project's model is
// made; each save posts "Video Edit Action" for every count that grew, with
// the growth as the count, the project's sound as it is now, and "User-Edit
// Count" when anything changed, and the counts of that save become the next
// save's starting point, so every save reports its own edits. Volume levels
// are compared as the number of levels on both sides. Fewer of something
// posts nothing but counts as a change. Events go to the program's
// usage-event receivers (KLAnalyticsSink), which send only with consent.
class KLCountlyMovieEditAction
{
public:
    struct Counts
    {
        qint64 clips = 0;
        // Timeline objects of type 2, and those by movie annotation kind
        // (0 marker, 1 callout, 2 arrow, 3 text, 4 blur, 7 image on the video).
        qint64 annotations = 0;
        std::map<qint64, qint64> kinds;
        // Markers by shape (1 square, 2 circle), callouts by shape (0 to 2).
        std::map<qint64, qint64> markerShapes;
        std::map<qint64, qint64> calloutShapes;
        qint64 volumeLevels = 0;
        qint64 cuts = 0;
        // The start and length of every trim, the movie's own first.
        QList<QPair<double, double>> trims;
        QRectF finalCanvas;
        // The sound as it is.
        qint64 audioTracks = 0;
        qint64 mutedTracks = 0;
        qint64 tracksOfChangedVolume = 0;
        qint64 mutedVolumeLevels = 0;
        bool operator==(const Counts &) const = default;
    };
    using Poster = std::function<void(const QString &name, const QVariantMap &properties, std::optional<qint64> count)>;

    explicit KLCountlyMovieEditAction(Poster post = Poster());

    // Main thread: the model is read there.
    static Counts countsOf(const KLMovieTimeManager &manager);

    // The starting point, once the project's model is made.
    void saveAnnotationsCount(const Counts &counts);
    // After a save of the counts given: posts what changed since the
    // starting point (without one, only takes it) and starts again from these.
    void postAnnotationsCount(const Counts &saved);
    bool hasBaseline() const;

    // "MoviePlayer" when the player goes full screen.
    static void postMovieFullScreenCount();
    // "Export" of a marked range, once its export ended with a written movie:
    // nothing for a result of 0 or a dismissed save dialog (kNotFound).
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    static void postExportCount(qint64 result);

private:
    void post(const QString &word, std::optional<qint64> count) const;
    bool postGrowth(qint64 baseline, qint64 saved, const QString &word) const;
    void postAnnotations(const Counts &baseline, const Counts &saved) const;
    void postSound(const Counts &saved) const;

    Poster mPost;
    mutable std::mutex mMutex;
    std::optional<Counts> mMovieEditInfo;
};
