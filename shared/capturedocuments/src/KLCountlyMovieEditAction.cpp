/*
 * Turns the difference between two snapshots of a movie's edits into analytics posts. countsOf
 * takes a snapshot from the time manager, saveAnnotationsCount keeps it as the baseline, and
 * postAnnotationsCount swaps a newer one in and posts what changed between the two. The baseline
 * is the shared state and is touched only under mMutex, while posting happens after the lock is
 * released. Until a baseline exists, postAnnotationsCount posts nothing and only stores its
 * counts. The full-screen and export posts use neither the baseline nor the poster.
 */
#include "shared/capturedocuments/KLCountlyMovieEditAction.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include <cmath>
#include <span>

namespace {

// The movie annotation kinds counted, by the time manager's kind numbers:
// 0 marker (a shape), 1 callout, 2 arrow, 3 text, 4 blur, 7 image on the video.
constexpr qint64 kCountedAnnotationKinds[] = { 0, 1, 2, 3, 4, 7 };
constexpr qint64 kImageOnVideoKind = 7;

// Ties a shape number, the key in the shape maps, to the word posted for it. A shape without an
// entry here is still counted but gets no post.
struct ShapeWord
{
    qint64 shape;
    const char *word;
};
constexpr ShapeWord kMarkerShapes[] = { { 1, "Marker-Square" }, { 2, "Marker-Circle" } };
constexpr ShapeWord kCalloutShapes[] = { { 0, "Callout-Rectangle" }, { 1, "Callout-Circle" }, { 2, "Callout-Cloud Dotted" } };

void countAnnotations(const KLMovieTimeManager &manager, KLCountlyMovieEditAction::Counts &counts)
{
    const KLAnnotationOrder &order = manager.annotationOrder();
    // Each listed kind gets an entry, even when its size is 0.
    for (const qint64 kind : kCountedAnnotationKinds)
        counts.kinds[kind] = order.movieAnnotationsOfType(int(kind)).size();
    const auto copy = [](const QMap<int, int> &shapes, std::map<qint64, qint64> &into) {
        for (auto shape = shapes.begin(); shape != shapes.end(); ++shape)
            into[shape.key()] = shape.value();
    };
    copy(order.processAnnotationsOfTypeShape(), counts.markerShapes);
    copy(order.processAnnotationsOfTypeCallout(), counts.calloutShapes);
}

// Adds to counters that must start at zero, so it expects freshly made Counts.
void countSound(const KLMovieTimeManager &manager, KLCountlyMovieEditAction::Counts &counts)
{
    const KLAudioTrackList tracks = manager.queries().audioTracks();
    counts.audioTracks = tracks.size();
    for (const auto &track : tracks) {
        // A silent track raises both counters: volumes 1.0, 0.5 and 0.0 give one muted track and
        // two of changed volume.
        counts.mutedTracks += track->volume() == 0.0 ? 1 : 0;
        // The sign is dropped, so -1.0 counts as unchanged.
        counts.tracksOfChangedVolume += std::abs(track->volume()) != 1.0 ? 1 : 0;
    }
    const auto levels = manager.queries().allVolumeLevels();
    counts.volumeLevels = levels.size();
    for (const auto &level : levels)
        counts.mutedVolumeLevels += level->volume() == 0.0f ? 1 : 0;
}

// A missing key reads as 0, so a shape found in just one snapshot can still be compared.
qint64 countOf(const std::map<qint64, qint64> &counts, qint64 key)
{
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

} // namespace

KLCountlyMovieEditAction::KLCountlyMovieEditAction(Poster post) : mPost(std::move(post))
{
    // An empty poster is replaced here, which lets the other methods call mPost without a check.
    if (!mPost)
        mPost = [](const QString &name, const QVariantMap &properties, std::optional<qint64> count) {
            // An absent count takes the overload without one, so it stays distinct from a count of
            // 0.
            if (count)
                KLAnalyticsSink::post(name, properties, *count);
            else
                KLAnalyticsSink::post(name, properties);
        };
}

KLCountlyMovieEditAction::Counts KLCountlyMovieEditAction::countsOf(const KLMovieTimeManager &manager)
{
    Counts counts;
    const KLMovieTimeQueries &queries = manager.queries();
    const KLClipList clips = queries.movieClips();
    counts.clips = clips.size();
    counts.annotations = manager.timelineObjects().list(kKLAnnotationObjectType).size();
    countAnnotations(manager, counts);
    counts.cuts = queries.allCuts().size();
    // The project's trim comes first, then those of the clips in clip order. Untrimmed ones add
    // nothing, and the fixed order matters because the lists are later compared as a whole.
    if (const auto trim = manager.timelineTrim())
        counts.trims.append({ trim->start(), trim->duration() });
    for (const auto &clip : clips)
        if (const auto trim = clip->timelineTrim())
            counts.trims.append({ trim->start(), trim->duration() });
    counts.finalCanvas = manager.finalProjectBounds();
    countSound(manager, counts);
    return counts;
}

void KLCountlyMovieEditAction::saveAnnotationsCount(const Counts &counts)
{
    std::lock_guard lock(mMutex);
    mMovieEditInfo = counts;
}

bool KLCountlyMovieEditAction::hasBaseline() const
{
    std::lock_guard lock(mMutex);
    return mMovieEditInfo.has_value();
}

void KLCountlyMovieEditAction::post(const QString &word, std::optional<qint64> count) const
{
    mPost(kCountlyVideoEditAction, { { kCountlyEditAction, word } }, count);
}

// Posts the growth under the word; whether the count changed at all.
bool KLCountlyMovieEditAction::postGrowth(qint64 baseline, qint64 saved, const QString &word) const
{
    // From 3 to 5 posts 2. From 5 to 3 posts nothing, yet the result is still true, so a removal
    // counts as an edit.
    if (saved > baseline)
        post(word, saved - baseline);
    return saved != baseline;
}

// In the order of the kinds, each kind with shapes followed by its shapes.
void KLCountlyMovieEditAction::postAnnotations(const Counts &baseline, const Counts &saved) const
{
    // The result of postGrowth is dropped, as the caller derives the change from the annotation
    // total.
    const auto kind = [&](qint64 code, const char *word) {
        postGrowth(countOf(baseline.kinds, code), countOf(saved.kinds, code), QLatin1String(word));
    };
    const auto shapes = [&](const std::map<qint64, qint64> &before, const std::map<qint64, qint64> &now, std::span<const ShapeWord> words) {
        for (const ShapeWord &shape : words)
            postGrowth(countOf(before, shape.shape), countOf(now, shape.shape), QLatin1String(shape.word));
    };
    kind(0, "Marker");
    shapes(baseline.markerShapes, saved.markerShapes, kMarkerShapes);
    kind(1, "Callout");
    shapes(baseline.calloutShapes, saved.calloutShapes, kCalloutShapes);
    kind(2, "Arrow");
    kind(3, "Text");
    kind(4, "Blur");
    kind(kImageOnVideoKind, "Movie-Image-Object");
}

// Sends the totals of the saved movie, zeros included, not the growth since the baseline.
void KLCountlyMovieEditAction::postSound(const Counts &saved) const
{
    post(QStringLiteral("Fade In/Out"), std::nullopt);
    post(QStringLiteral("Track Mute Audio"), saved.mutedTracks);
    post(QStringLiteral("Audio Tracks"), saved.audioTracks);
    post(QStringLiteral("Track Volume Change"), saved.tracksOfChangedVolume);
    post(QStringLiteral("Mute Audio"), saved.mutedVolumeLevels);
}

void KLCountlyMovieEditAction::postAnnotationsCount(const Counts &saved)
{
    std::optional<Counts> baseline;
    {
        // Swapping in one step gives two concurrent saves different baselines, so no growth is
        // posted twice. The lock ends before the first post, so a slow poster doesn't hold up
        // other callers.
        std::lock_guard lock(mMutex);
        baseline = std::exchange(mMovieEditInfo, saved);
    }
    if (!baseline)
        return;
    bool changed = postGrowth(baseline->clips, saved.clips, QStringLiteral("Clip Count"));
    // Kinds are compared only when the total grew. If arrows go from 1 to 3 and texts from 2 to 1,
    // the total rises by 1: Arrow is posted with 2 and Text not at all.
    if (saved.annotations > baseline->annotations)
        postAnnotations(*baseline, saved);
    changed = saved.annotations != baseline->annotations || changed;
    postSound(saved);
    // postGrowth has to stand left of the ||. On the right it would be skipped, and its post lost,
    // once changed is true.
    changed = postGrowth(baseline->cuts, saved.cuts, QStringLiteral("Cut Count")) || changed;
    changed = postGrowth(baseline->volumeLevels, saved.volumeLevels, QStringLiteral("Volume-Levels Count")) || changed;
    // An added, removed or altered trim makes the lists differ, and the post goes out once however
    // many did.
    if (saved.trims != baseline->trims) {
        post(QStringLiteral("Trim"), std::nullopt);
        changed = true;
    }
    const bool cropped = saved.finalCanvas != baseline->finalCanvas;
    if (cropped)
        post(QStringLiteral("Crop"), std::nullopt);
    // Sent at most once per call, however many kinds of edit were found.
    if (changed || cropped)
        mPost(kCountlyVideoEditAction, { { QStringLiteral("User Info"), QStringLiteral("User-Edit Count") } }, std::nullopt);
}

void KLCountlyMovieEditAction::postMovieFullScreenCount()
{
    const QString word = QStringLiteral("MoviePlayer-FullScreen");
    KLAnalyticsSink::post(QStringLiteral("MoviePlayer"), { { word, word } });
}

void KLCountlyMovieEditAction::postExportCount(qint64 result)
{
    // Neither 0 nor kNotFound counts as an export, so both leave without a post.
    if (result == 0 || result == kNotFound)
        return;
    KLAnalyticsSink::post(QStringLiteral("Export"), { { QStringLiteral("Export Action"), QStringLiteral("Export Selected Region") } });
}
