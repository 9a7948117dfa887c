/*
 * Runs the movie composer over small real files and compares the tracks it builds with layouts
 * written as text. Each test puts clips, annotations, music or transitions into the manager of
 * mMovie, builds a composer on that manager and composes. The ids of the resulting tracks come
 * back through each clip's trackInfo(), so a test composes first and looks up tracks afterwards.
 * The fixture's helpers share mMovie and a file counter; a test that runs several cases replaces
 * mMovie at the start of each case, before it calls any helper.
 */
#include "shared/movie/KLMovieComposer.h"

#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAsset.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLMediaUtility.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLTransitionComposer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using movietest::TestMovie;
using platform::Composition;
using platform::CompositionTrack;
using platform::MediaKind;

namespace {

// A track as its pieces, to a tenth of a second: "source@target" for media,
// "F@target" for the filler and "-@target" for an empty range. Slivers (the
// sound's encoder delay makes a movie longer than its video) are left out.
QString layoutOf(const CompositionTrack &track)
{
    // Both ends are rounded to one decimal, so a layout can't show differences below a tenth of a
    // second. Tests that need an exact time compare MediaTime values beside the layout.
    const auto span = [](const platform::MediaTimeRange &range) {
        return QStringLiteral("%1-%2").arg(range.start.seconds(), 0, 'f', 1).arg(range.end().seconds(), 0, 'f', 1);
    };
    QStringList pieces;
    for (const platform::CompositionSegment &segment : track.segments()) {
        // The length on the timeline decides, not the length in the source: a single frame of 0.1
        // s held for a second has to stay in the text.
        if (segment.target.duration.seconds() < 0.05)
            continue;
        // Emptiness is asked first, then the filler is told by asset identity. This relies on
        // missingAsset() giving the same asset at each call.
        const QString what = segment.isEmpty()                 ? QStringLiteral("-")
            : segment.asset == KLMovieComposer::missingAsset() ? QStringLiteral("F")
                                                               : span(segment.source);
        pieces.append(what + QLatin1Char('@') + span(segment.target));
    }
    return pieces.join(QLatin1Char(' '));
}

QStringList layoutsOf(const Composition &composition, MediaKind kind)
{
    QStringList layouts;
    // A track without pieces still adds an entry, an empty string, so the list tells "one empty
    // track" from "no track".
    for (const CompositionTrack *track : composition.tracksWithKind(kind))
        layouts.append(layoutOf(*track));
    return layouts;
}

QString layoutOf(const Composition &composition, qint32 trackId)
{
    const CompositionTrack *track = composition.track(trackId);
    // An unknown id gives text instead of a null dereference, so the comparison fails with the id
    // in its message.
    return track ? layoutOf(*track) : QStringLiteral("no track %1").arg(trackId);
}

class KLMovieComposerTest : public ::testing::Test
{
protected:
    // A movie at 10 frames a second of the length, with that many sound tracks.
    QString movieFile(double seconds, int soundTracks = 0, bool video = true)
    {
        // The counter goes up before use, which keeps file names apart even when one test makes
        // several movies. join() draws its instruction ids from the same counter, so the numbers
        // may skip.
        const QString path = mFolder.filePath(QStringLiteral("movie%1.%2").arg(++mFiles).arg(video ? "mp4" : "m4a"));
        const QString error = movietest::writeSmallMovie(path, seconds, soundTracks, video);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return path;
    }

    std::shared_ptr<KLMovieClip> clipAt(double start, const QString &path)
    {
        // The clip goes to the manager mMovie has at this moment. After mMovie is replaced, clips
        // made earlier still belong to the former movie.
        const auto clip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
        clip->setStart(start);
        mMovie->manager().addTimelineObject(clip);
        return clip;
    }

    static std::shared_ptr<KLAddonTimelineObject> spanOf(double start, double end, quint64 type)
    {
        return std::make_shared<KLAddonTimelineObject>(start, end, type);
    }

    void addMusic(double seconds, bool loop)
    {
        // The file is written without video, so the sound track is the only thing the music can
        // take from it. The asset's media is held in a local while the track is looked up in it.
        const auto asset = std::make_shared<KLAsset>(movieFile(seconds, 1, false), KLAsset::kAudioAsset);
        const auto media = asset->avAsset();
        auto music = std::make_shared<KLBackGroundAudioTrack>(asset, KLMediaUtility::audioTrack(*media));
        music->setLoop(loop);
        mMovie->manager().addTimelineObject(music);
    }

    // A transition of the length on both sides from the first clip to the second.
    void join(const KLMovieClip &first, const KLMovieClip &second, double seconds)
    {
        // One instruction carries two sides that share its id: the end side belongs to the first
        // clip, the begin side to the second. Each side lasts the given seconds, so 1 gives a
        // transition of 2 s around the cut.
        auto instruction = std::make_shared<KLMovieTransitionInstruction>();
        instruction->setInstructionID(QStringLiteral("T%1").arg(++mFiles));
        const auto end = [&](const KLMovieClip &clip, quint64 alignment) {
            auto side = std::make_shared<KLMovieTransitionObject>();
            side->setAlignmentType(alignment);
            side->setDuration(seconds);
            side->setInstructionID(instruction->instructionID());
            side->setParentTimelineObjectId(clip.timelineObjectId());
            return side;
        };
        instruction->setEndTransition(end(first, KLMovieTransitionObject::kEndAlignment));
        instruction->setBeginTransition(end(second, KLMovieTransitionObject::kBeginAlignment));
        mMovie->manager().addTimelineObject(instruction);
    }

    // A new composer on each call, bound to the current movie. Tests that call it as a temporary
    // keep the composition by value, so that it outlives the composer.
    KLMovieComposer composer() const { return KLMovieComposer(mMovie->manager()); }

    QTemporaryDir mFolder;
    int mFiles = 0;
    std::shared_ptr<TestMovie> mMovie = TestMovie::make({ 320, 240 });
};

} // namespace

TEST_F(KLMovieComposerTest, TheFillerIsABlackMovieWithoutSound)
{
    const auto filler = KLMovieComposer::missingAsset();
    ASSERT_TRUE(filler->isReadable()) << filler->error().localizedDescription().toStdString();
    EXPECT_EQ(filler->tracksWithKind(MediaKind::Video).size(), 1);
    EXPECT_TRUE(filler->tracksWithKind(MediaKind::Audio).isEmpty());
}

// The clips' sound outlasts their pictures by the audio encoder's delay: the
// last picture is held there. Annotations outlast the clips: a filler of no
// clip runs from their end to the play length.
TEST_F(KLMovieComposerTest, TheExportsPicturesRunWithoutAHoleToThePlayLength)
{
    // The second clip starts at the end the first one reports, not at a literal 3, so that no gap
    // opens between them if the file is slightly longer than asked.
    const auto first = clipAt(0, movieFile(3, 1));
    const auto second = clipAt(first->end(), movieFile(2, 1));
    // Start 0 and length 8: the play length becomes 8 s while the clips end at about 5, which
    // leaves some 3 s for the filler.
    mMovie->manager().addTimelineObject(movietest::annotationOf(0, 8));
    KLMovieComposer movieComposer = composer();
    const Composition &composition = movieComposer.exportComposition();
    for (const auto &clip : { first, second }) {
        const CompositionTrack &video = *composition.track(clip->trackInfo()->baseVideoTrackId);
        const CompositionTrack &sound = *composition.track(clip->trackInfo()->audioTrackIds.first());
        EXPECT_EQ(video.timeRange().end().seconds(), sound.timeRange().end().seconds()) << layoutOf(video).toStdString();
        for (const platform::CompositionSegment &segment : video.segments()) {
            EXPECT_TRUE(segment.asset != KLMovieComposer::missingAsset()) << "no filler in a clip's track";
            // A clip's track begins with an empty range up to the clip's start. That range ends
            // exactly at realStartTime(), so it doesn't count as showing; an empty range that ends
            // later is a hole.
            const bool clipShows = segment.target.end() > KLMovieComposer::timeOf(clip->realStartTime());
            EXPECT_FALSE(clipShows && segment.isEmpty()) << "at " << segment.target.start.seconds() << " s";
        }
    }
    const QStringList videoLayouts = layoutsOf(composition, MediaKind::Video);
    // Two tracks for the two clips and a third for the filler, which comes last and is empty until
    // the clips end.
    ASSERT_EQ(videoLayouts.size(), 3);
    EXPECT_EQ(videoLayouts.last(), QStringLiteral("-@0.0-5.0 F@5.0-8.0"));
    EXPECT_EQ(composition.duration(), KLMovieComposer::timeOf(8));
    EXPECT_EQ(composition.naturalSize(), QSizeF(320, 240)) << "the project canvas";
    // The composer holds on to the export once it was asked for, until the reset. The reset stands
    // at the end, after the last use of the composition.
    EXPECT_TRUE(movieComposer.export_Composition());
    movieComposer.resetExportComposition();
    EXPECT_FALSE(movieComposer.export_Composition());
}

TEST_F(KLMovieComposerTest, CutsAndTrimsComeOutOfTheClipsTracks)
{
    // The same clip is expected twice: "exported" within the whole movie, where it starts at 20 s,
    // and "alone", composed by itself from zero.
    struct Case
    {
        const char *name;
        std::function<void(KLMovieClip &)> edit;
        QString exported;
        QString alone;
    };
    const Case cases[] = {
        { "two cuts",
          [](KLMovieClip &clip) {
              // Cut times are in the clip's own time, and the later cut is added first to show
              // that the order of adding doesn't matter. From 10 s the cuts take 2 and 1, so 7 s
              // remain and the clip runs from 20 to 27.
              clip.addCut(spanOf(5, 7, kKLCutObjectType));
              clip.addCut(spanOf(2, 3, kKLCutObjectType));
          },
          "-@0.0-20.0 0.0-2.0@20.0-22.0 3.0-5.0@22.0-24.0 7.0-10.0@24.0-27.0",
          "0.0-2.0@0.0-2.0 3.0-5.0@2.0-4.0 7.0-10.0@4.0-7.0" },
        { "a trim", [](KLMovieClip &clip) { clip.setTrim(spanOf(2, 8, kKLTrimObjectType)); }, "-@0.0-20.0 2.0-8.0@20.0-26.0",
          "2.0-8.0@0.0-6.0" },
    };
    for (const Case &c : cases) {
        // A fresh movie for each case; otherwise the clips of the case before would add tracks and
        // shift the index used for the filler below.
        mMovie = TestMovie::make({ 320, 240 });
        const auto first = clipAt(0, movieFile(2));
        const auto clip = clipAt(20, movieFile(10, 1));
        c.edit(*clip);
        // Takes off whatever the edit put between start() and realStartTime(), so that both cases
        // show their first picture at 20 s. Without it the trimmed case could begin elsewhere and
        // the lead of "-@0.0-20.0" would not hold.
        clip->setStart(20 - (clip->realStartTime() - clip->start()));
        ASSERT_DOUBLE_EQ(clip->realStartTime(), 20) << c.name;

        KLMovieComposer movieComposer = composer();
        const Composition &exported = movieComposer.exportComposition();
        EXPECT_EQ(layoutOf(exported, clip->trackInfo()->baseVideoTrackId), c.exported) << c.name;
        ASSERT_EQ(clip->trackInfo()->audioTrackIds.size(), 1) << c.name;
        EXPECT_EQ(layoutOf(exported, clip->trackInfo()->audioTrackIds.first()), c.exported) << c.name << ": the sound alike";
        // Index 2 is the track after those of the two clips. The gap runs from 2 to 20 s, yet the
        // filler covers only 2 to 3: here it isn't stretched, unlike at the end of the movie.
        // mid() gives an empty list if the track is absent, so the check fails without reading out
        // of range.
        EXPECT_EQ(layoutsOf(exported, MediaKind::Video).mid(2, 1), QStringList { "-@0.0-2.0 F@2.0-3.0" })
            << c.name << ": a gap after the clips before gets the filler at its own length";

        Composition alone;
        // Composing the clip alone writes into the same trackInfo(), so the id is read again after
        // this call and not reused from the export.
        movieComposer.compose(alone, *clip, true);
        EXPECT_EQ(layoutOf(alone, clip->trackInfo()->baseVideoTrackId), c.alone) << c.name;
        EXPECT_EQ(layoutsOf(KLTransitionComposer(mMovie->manager()).compositionForClip(*clip), MediaKind::Audio),
                  QStringList { c.alone })
            << c.name;
    }
}

TEST_F(KLMovieComposerTest, AClipsSoundGoesInUnlessItsAudioClipIsHidden)
{
    // No audio clip is added for this one, and both of its sound tracks are still expected in the
    // export. Only the second clip gets an audio clip, and that one is hidden.
    const auto twoTracks = clipAt(0, movieFile(2, 2));
    const auto hidden = clipAt(2, movieFile(2, 1));
    auto audio = movietest::audioOf(*hidden, 0, 2);
    audio->setIsHidden(true);
    mMovie->manager().addTimelineObject(audio);

    const Composition composition = composer().exportComposition();
    ASSERT_EQ(twoTracks->trackInfo()->audioTrackIds.size(), 2);
    const auto sources = twoTracks->asset()->avAsset()->tracksWithKind(MediaKind::Audio);
    // Compares the source track behind the first segment of each sound track, since ids in the
    // composition say nothing about which track of the file was taken.
    for (qsizetype index = 0; index < 2; ++index)
        EXPECT_EQ(composition.track(twoTracks->trackInfo()->audioTrackIds.at(index))->segments().first().sourceTrack.trackId,
                  sources.at(index).trackId)
            << "in the media's order";
    EXPECT_TRUE(hidden->trackInfo()->audioTrackIds.isEmpty());
    // Hiding the sound leaves the picture: the clip still has its video track.
    EXPECT_TRUE(composition.track(hidden->trackInfo()->baseVideoTrackId));
}

TEST_F(KLMovieComposerTest, BackgroundMusicLoopsOrIsCutToTheComposition)
{
    struct Case
    {
        double music;
        bool loop;
        double movie;
        QString layout;
    };
    // Looped over 70 s, 30 s of music play twice in full and then for 10 s. Without the loop they
    // play once and the rest stays silent. Over 20 s the loop is cut before its first end.
    const Case cases[] = {
        { 30, true, 70, "0.0-30.0@0.0-30.0 0.0-30.0@30.0-60.0 0.0-10.0@60.0-70.0" },
        { 30, false, 70, "0.0-30.0@0.0-30.0" },
        { 30, true, 20, "0.0-20.0@0.0-20.0" },
    };
    for (const Case &c : cases) {
        mMovie = TestMovie::make({ 320, 240 });
        // The annotation alone sets the play length, so no clip's sound gets among the audio
        // tracks.
        mMovie->manager().addTimelineObject(movietest::annotationOf(0, c.movie));
        addMusic(c.music, c.loop);
        const Composition clock = composer().mainPlayerComposition();
        EXPECT_EQ(layoutsOf(clock, MediaKind::Video), QStringList { QStringLiteral("F@0.0-%1.0").arg(c.movie) });
        EXPECT_EQ(layoutsOf(clock, MediaKind::Audio), QStringList { c.layout }) << c.music << c.loop << c.movie;
    }
}

TEST_F(KLMovieComposerTest, WithoutClipsTheExportIsTheFillerAndTheMusicStaysEmpty)
{
    mMovie->manager().addTimelineObject(movietest::annotationOf(0, 8));
    addMusic(5, true);
    const Composition composition = composer().exportComposition();
    EXPECT_EQ(layoutsOf(composition, MediaKind::Video), QStringList { "F@0.0-8.0" });
    // The music's track exists but holds nothing, hence one empty string and not an empty list.
    // The main player's composition does fill it for the same kind of project.
    EXPECT_EQ(layoutsOf(composition, MediaKind::Audio), QStringList { "" });
}

TEST_F(KLMovieComposerTest, TheTwoClocksLastThePlayLength)
{
    mMovie->manager().addTimelineObject(movietest::annotationOf(0, 7.25));
    KLMovieComposer movieComposer = composer();
    const platform::MediaTime kept = movieComposer.recompose().duration();
    const platform::MediaTime main = movieComposer.mainPlayerComposition().duration();
    // 7.25 is exact as a double, so the seconds are compared without a tolerance.
    EXPECT_EQ(kept.seconds(), 7.25);
    EXPECT_EQ(main.seconds(), 7.25);
    EXPECT_TRUE(movieComposer.composition());
}

TEST_F(KLMovieComposerTest, ATransitionHoldsTheLastAndFirstFramesAndRecordsItsSpan)
{
    const auto first = clipAt(0, movieFile(10));
    const auto second = clipAt(10, movieFile(10, 1));
    join(*first, *second, 1);

    const Composition composition = composer().exportComposition();
    // At 10 frames a second the last frame is 9.9 to 10.0. In the export it is held for 2 s, twice
    // the length of one side; composed alone, further below, it is held for 1 s.
    EXPECT_EQ(layoutOf(composition, first->trackInfo()->baseVideoTrackId), QStringLiteral("0.0-10.0@0.0-10.0 9.9-10.0@10.0-12.0"));
    // The first frame, 0.0 to 0.1, is held for the second before the clip, so the empty lead ends
    // at 9 instead of 10 and the clip itself doesn't move.
    EXPECT_EQ(layoutOf(composition, second->trackInfo()->baseVideoTrackId),
              QStringLiteral("-@0.0-9.0 0.0-0.1@9.0-10.0 0.0-10.0@10.0-20.0"));
    EXPECT_EQ(layoutOf(composition, second->trackInfo()->audioTrackIds.first()), QStringLiteral("-@0.0-10.0 0.0-10.0@10.0-20.0"))
        << "the sound stays where it was";
    // A start and a length, not two ends: 1 s before the cut at 10 and 1 s after it, so 9 to 11.
    // Both clips must record this same range.
    const platform::MediaTimeRange span { KLMovieComposer::timeOf(9), KLMovieComposer::timeOf(2) };
    const auto spans = [](const KLMovieClip &clip) { return clip.trackInfo()->timeRanges.value(clip.trackInfo()->baseVideoTrackId); };
    EXPECT_EQ(spans(*first).end, span);
    // The first clip has no transition at its beginning, so that side of its spans stays unset.
    EXPECT_FALSE(spans(*first).start);
    EXPECT_EQ(spans(*second).start, span);

    KLMovieComposer movieComposer = composer();
    const KLTransitionComposer transitions(mMovie->manager());
    Composition coming;
    // The clip has to be composed first, as the transition is prepared on what compose() returns.
    // The held first frame takes 0 to 1 and pushes the clip to 1 to 11; the sound gets an empty
    // second so that it stays in step with the picture.
    transitions.prepareTransition(movieComposer.compose(coming, *second, true), *second);
    EXPECT_EQ(layoutsOf(coming, MediaKind::Video), QStringList { "0.0-0.1@0.0-1.0 0.0-10.0@1.0-11.0" });
    EXPECT_EQ(layoutsOf(coming, MediaKind::Audio), QStringList { "-@0.0-1.0 0.0-10.0@1.0-11.0" });
    Composition going;
    transitions.prepareTransition(movieComposer.compose(going, *first, true), *first);
    EXPECT_EQ(layoutsOf(going, MediaKind::Video), QStringList { "0.0-10.0@0.0-10.0 9.9-10.0@10.0-11.0" });
}

TEST_F(KLMovieComposerTest, TransitionsFromAndToNothingOnlyRecordTheirSpans)
{
    const auto clip = clipAt(0, movieFile(3));
    const auto side = [&](quint64 alignment, bool asEnd) {
        auto instruction = std::make_shared<KLMovieTransitionInstruction>();
        // The alignment is part of the id, so the two one-sided instructions don't share one.
        instruction->setInstructionID(QStringLiteral("alone%1").arg(alignment));
        auto transition = std::make_shared<KLMovieTransitionObject>();
        transition->setAlignmentType(alignment);
        transition->setDuration(1);
        transition->setInstructionID(instruction->instructionID());
        transition->setParentTimelineObjectId(clip->timelineObjectId());
        asEnd ? instruction->setEndTransition(transition) : instruction->setBeginTransition(transition);
        mMovie->manager().addTimelineObject(instruction);
    };
    side(KLMovieTransitionObject::kEndAlignment, true);
    side(KLMovieTransitionObject::kBeginAlignment, false);

    const Composition composition = composer().exportComposition();
    // With no clip on the other side, no frame is held and the track stays as long as the clip.
    EXPECT_EQ(layoutOf(composition, clip->trackInfo()->baseVideoTrackId), QStringLiteral("0.0-3.0@0.0-3.0"));
    const KLTrackInfo::TransitionSpans spans = clip->trackInfo()->timeRanges.value(clip->trackInfo()->baseVideoTrackId);
    // The spans lie inside the clip: the last second, 2 to 3, and the first, 0 to 1. The outer
    // parentheses keep the macro from splitting its arguments at the comma within the braces.
    EXPECT_EQ(spans.end, (platform::MediaTimeRange { KLMovieComposer::timeOf(2), KLMovieComposer::timeOf(1) }));
    EXPECT_EQ(spans.start, (platform::MediaTimeRange { KLMovieComposer::timeOf(0), KLMovieComposer::timeOf(1) }))
        << "both kept under the clip's track";
}

TEST_F(KLMovieComposerTest, ALeadInLongerThanTheTimeBeforeTheClipHoldsFromZero)
{
    const auto first = clipAt(0, movieFile(0.5));
    const auto second = clipAt(0.5, movieFile(3));
    // A lead of 1 s before a clip at 0.5 would begin at -0.5. The hold is shortened to the half
    // second there is.
    join(*first, *second, 1);
    const Composition composition = composer().exportComposition();
    EXPECT_EQ(layoutOf(composition, second->trackInfo()->baseVideoTrackId), QStringLiteral("0.0-0.1@0.0-0.5 0.0-3.0@0.5-3.5"));
    // Checked exactly, because the layout rounds and would hide a start slightly off zero.
    EXPECT_EQ(composition.track(second->trackInfo()->baseVideoTrackId)->segments().first().target.start, platform::MediaTime(0));
}
