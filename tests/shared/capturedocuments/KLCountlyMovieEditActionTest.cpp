// The usage events of movie edits: what a save posts against the counts the
// project started from, by table over the kinds of edits, and every save
// counting only its own edits.
#include "shared/capturedocuments/KLCountlyMovieEditAction.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"

#include <gtest/gtest.h>

namespace {

using Counts = KLCountlyMovieEditAction::Counts;

// The optional count keeps an event posted without a count apart from one posted with 0; the
// comparison treats them as different.
struct Posted
{
    QString name;
    QVariantMap properties;
    std::optional<qint64> count;
    bool operator==(const Posted &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Posted &posted)
{
    out << posted.name.toStdString() << " " << posted.properties.values().value(0).toString().toStdString();
    return posted.count ? out << " x" << *posted.count : out;
}

// The poster captures this, so a Recorder has to outlive the counter that uses it. The tests
// declare it first for that reason.
class Recorder
{
public:
    KLCountlyMovieEditAction::Poster poster()
    {
        return [this](const QString &name, const QVariantMap &properties, std::optional<qint64> count) {
            posted.append({ name, properties, count });
        };
    }
    QList<Posted> posted;
};

// Leaving the count out stands for an event that carries none, such as "Trim" or "Crop".
Posted edit(const char *word, std::optional<qint64> count = std::nullopt)
{
    return { kCountlyVideoEditAction, { { kCountlyEditAction, QString::fromLatin1(word) } }, count };
}

// Expected last and once per save, however many edits were made. It is absent when nothing changed
// and when only the sound did.
const Posted kUserEdit { kCountlyVideoEditAction, { { QStringLiteral("User Info"), QStringLiteral("User-Edit Count") } }, std::nullopt };

// The sound's events, posted at every save with the counts as they are.
QList<Posted> soundOf(const Counts &counts)
{
    // These are totals, not differences: with recording() every save reports "Audio Tracks" as 3.
    // Only the fade event has no count.
    return { edit("Fade In/Out"), edit("Track Mute Audio", counts.mutedTracks), edit("Audio Tracks", counts.audioTracks),
             edit("Track Volume Change", counts.tracksOfChangedVolume), edit("Mute Audio", counts.mutedVolumeLevels) };
}

// Two clips allow a case to go down to 1 as well as up to 3, and the set canvas gives the crop
// case something to differ from.
Counts recording()
{
    Counts counts;
    counts.clips = 2;
    counts.audioTracks = 3;
    counts.finalCanvas = QRectF(0, 0, 320, 240);
    return counts;
}

} // namespace

TEST(KLCountlyMovieEditAction, ASavePostsWhatChangedSinceTheStartingPoint)
{
    struct Case
    {
        const char *name;
        std::function<void(Counts &)> change;
        QList<Posted> before; // the events before the sound's
        QList<Posted> after;  // and after them
        // Adjusts the starting point where recording() does not suffice: an annotation can only be
        // removed if it was there before. Cases that omit it hold an empty function, which tests
        // as false.
        std::function<void(Counts &)> startedFrom = {};
    };
    // Growth is posted as a difference, so going from 2 clips to 3 gives "Clip Count" 1. Going
    // down to 1 posts no clip count, yet still counts as a user edit.
    const QList<Case> cases = {
        { "nothing changed", [](Counts &) {}, {}, {} },
        { "a clip removed", [](Counts &c) { c.clips = 1; }, {}, { kUserEdit } },
        { "a clip added", [](Counts &c) { c.clips = 3; }, { edit("Clip Count", 1) }, { kUserEdit } },
        { "two square markers, a circular callout and a picture",
          [](Counts &c) {
              // The total matches the kinds, 2 + 1 + 1 = 4. The shape maps split up kinds 0 and 1,
              // and each shape's event follows that of its kind.
              c.annotations = 4;
              c.kinds = { { 0, 2 }, { 1, 1 }, { 7, 1 } };
              c.markerShapes = { { 1, 2 } };
              c.calloutShapes = { { 1, 1 } };
          },
          { edit("Marker", 2), edit("Marker-Square", 2), edit("Callout", 1), edit("Callout-Circle", 1), edit("Movie-Image-Object", 1) },
          { kUserEdit } },
        { "an annotation removed",
          [](Counts &c) {
              c.annotations = 0;
              c.kinds.clear();
          },
          {},
          { kUserEdit },
          [](Counts &c) {
              c.annotations = 1;
              c.kinds = { { 0, 1 } };
          } },
        { "a cut, two volume levels, a trim",
          [](Counts &c) {
              // Cuts and volume levels are posted with their growth, while the trim is posted
              // without a count.
              c.cuts = 1;
              c.volumeLevels = 2;
              c.trims = { { 1.0, 2.0 } };
          },
          {},
          { edit("Cut Count", 1), edit("Volume-Levels Count", 2), edit("Trim"), kUserEdit } },
        { "a crop", [](Counts &c) { c.finalCanvas = QRectF(10, 10, 100, 100); }, {}, { edit("Crop"), kUserEdit } },
        { "a track muted",
          [](Counts &c) {
              // Both fields show up only in the sound's events, so no user edit is expected.
              c.mutedTracks = 1;
              c.tracksOfChangedVolume = 1;
          },
          {},
          {} },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        Recorder recorder;
        KLCountlyMovieEditAction counter(recorder.poster());
        Counts start = recording();
        if (test.startedFrom)
            test.startedFrom(start);
        counter.saveAnnotationsCount(start);
        // Starts as a copy, so each case has to state only what differs at the save.
        Counts saved = start;
        test.change(saved);
        counter.postAnnotationsCount(saved);
        // Compares the whole sequence, so a missing, additional or misplaced event fails the case.
        EXPECT_EQ(recorder.posted, test.before + soundOf(saved) + test.after);
    }
}

// Without a starting point a save only takes one; after that every save
// posts the edits made since the save before it.
TEST(KLCountlyMovieEditAction, EverySaveCountsItsOwnEdits)
{
    Recorder recorder;
    KLCountlyMovieEditAction counter(recorder.poster());
    Counts counts = recording();
    counter.postAnnotationsCount(counts);
    // Not even the sound's events are posted while there is no starting point.
    EXPECT_TRUE(recorder.posted.isEmpty());
    EXPECT_TRUE(counter.hasBaseline());

    counts.cuts = 1;
    counter.postAnnotationsCount(counts);
    EXPECT_EQ(recorder.posted, soundOf(counts) + (QList<Posted> { edit("Cut Count", 1), kUserEdit }));

    recorder.posted.clear();
    // The save before moved the starting point to 1 cut, so 3 cuts are reported as 2.
    counts.cuts = 3;
    counter.postAnnotationsCount(counts);
    EXPECT_EQ(recorder.posted, soundOf(counts) + (QList<Posted> { edit("Cut Count", 2), kUserEdit }));
}

namespace {

class EventNames : public KLAnalyticsSink
{
public:
    void postEvent(const QString &name, const QVariantMap &properties) override
    {
        // Joins the event's name and its first property value with a space, which is why the
        // expected texts seem to repeat a word.
        names.append(name + u' ' + properties.values().value(0).toString());
    }
    QStringList names;
};

} // namespace

// The marked range's export is told only when a movie was written, the full
// screen each time; both to the program's receivers, which send with consent.
TEST(KLCountlyMovieEditAction, TheExportOfAMarkedRangeIsToldOnlyWhenAMovieWasWritten)
{
    const auto names = std::make_shared<EventNames>();
    KLAppServices::appServices().registerAnalyticsService(names, kAnalyticsService);
    // Three results are reported but the expected list has a single export entry, so the other two
    // must leave no trace.
    for (const qint64 result : { qint64(0), KLCountlyMovieEditAction::kNotFound, qint64(1) })
        KLCountlyMovieEditAction::postExportCount(result);
    KLCountlyMovieEditAction::postMovieFullScreenCount();
    KLAppServices::appServices().unregisterAnalyticsService(names, kAnalyticsService);
    EXPECT_EQ(names->names, (QStringList { QStringLiteral("Export Export Selected Region"), QStringLiteral("MoviePlayer MoviePlayer-FullScreen") }));
}
