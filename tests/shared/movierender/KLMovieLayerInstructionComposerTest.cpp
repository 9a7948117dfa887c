// The render tracks of export compositions of small real movies, as a list
// of lines: kind, composition track, span and what the kind carries.
#include "shared/movierender/KLMovieLayerInstructionComposer.h"

#include "MovieTestSupport.h"

#include "shared/movierender/KLExportVideoComposer.h"
#include "shared/movierender/KLTransitionTrack.h"
#include "shared/movierender/KLZoomAnimationTrack.h"
#include "shared/movierender/KLZoomTransformTrack.h"

#include "shared/movie/KLAsset.h"
#include "shared/movie/KLMovieCanvas.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieCompositions.h"
#include "shared/movie/KLMovieTransitionInstruction.h"
#include "shared/movie/KLMovieTransitionObject.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTrackInfo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using movietest::TestMovie;

namespace {

// Start and length in seconds with one decimal, so a span from 3 s to 5 s reads "3.0+2.0": the
// second number is the duration, not the end. Differences under a tenth of a second can vanish in
// the rounding.
QString spanText(const platform::MediaTimeRange &range)
{
    return QStringLiteral("%1+%2").arg(range.start.seconds(), 0, 'f', 1).arg(range.duration.seconds(), 0, 'f', 1);
}

// One line a track; composition track ids as the clip's index ("c0") where
// a clip has it.
QStringList describeTracks(const KLCustomCompositionInstruction &instruction)
{
    // Naming a track by its clip's index keeps the expected lines free of the ids the composition
    // hands out. A negative index means that no clip owns the track.
    const auto trackName = [&](qint32 id) {
        const qsizetype clip = instruction.clipIndexOfTrack(id);
        return clip >= 0 ? QStringLiteral("c%1").arg(clip) : QStringLiteral("other");
    };
    QStringList lines;
    for (const auto &track : instruction.renderTracks()) {
        const QString head = trackName(track->baseSourceID) + u' ' + spanText(track->instructionRange);
        // The casts are tried in turn, and a track that matches none of them becomes a "base" line
        // without its span. A new kind of render track therefore needs its own branch here, or the
        // tests will read it as a base track.
        if (const auto *side = dynamic_cast<const KLTransitionTrack *>(track.get()))
            lines.append(QStringLiteral("transition %1 type %2 side %3").arg(head).arg(side->transitionType).arg(side->alignmentType));
        else if (const auto *zoom = dynamic_cast<const KLZoomAnimationTrack *>(track.get()))
            lines.append(QStringLiteral("zoom %1 from %2 by %3").arg(head).arg(zoom->prevZoomFactor).arg(zoom->zoomFactor));
        else if (const auto *hold = dynamic_cast<const KLZoomTransformTrack *>(track.get()))
            lines.append(QStringLiteral("hold %1 at %2").arg(head).arg(hold->zoomFactor));
        else
            lines.append(QStringLiteral("base %1").arg(trackName(track->baseSourceID)));
    }
    return lines;
}

// Each test builds its timeline with clipAt, join and zoom, then reads the outcome once through
// tracksOfExport as plain text lines to compare.
class KLMovieLayerInstructionComposerTest : public ::testing::Test
{
protected:
    // Writes a real movie file, then adds a clip on it to the timeline. The file has to exist
    // before the asset is made from its path. Failure is reported with EXPECT because gtest's
    // ASSERT macros return without a value and can't be used in a function that returns one.
    std::shared_ptr<KLMovieClip> clipAt(double start, double seconds)
    {
        const QString path = mFolder.filePath(QStringLiteral("movie%1.mp4").arg(++mFiles));
        EXPECT_EQ(movietest::writeSmallMovie(path, seconds), QString());
        const auto clip = KLMovieClip::movieClipWithAsset(std::make_shared<KLAsset>(path, KLAsset::kVideoAsset));
        clip->setStart(start);
        mMovie->manager().addTimelineObject(clip);
        return clip;
    }

    // Builds a transition from two one-second halves: the first clip carries the end alignment,
    // the second the begin alignment. The halves are tied to the instruction by its id and to the
    // clips by their timeline object ids.
    void join(const KLMovieClip &first, const KLMovieClip &second, quint64 type)
    {
        auto instruction = std::make_shared<KLMovieTransitionInstruction>();
        // The id has to be set before the lambda below runs, since each half copies it from the
        // instruction.
        instruction->setInstructionID(QStringLiteral("T%1").arg(++mFiles));
        const auto side = [&](const KLMovieClip &clip, quint64 alignment) {
            auto end = std::make_shared<KLMovieTransitionObject>();
            end->setAlignmentType(alignment);
            end->setDuration(1);
            end->setTransitionType(type);
            end->setInstructionID(instruction->instructionID());
            end->setParentTimelineObjectId(clip.timelineObjectId());
            return end;
        };
        instruction->setEndTransition(side(first, KLMovieTransitionObject::kEndAlignment));
        instruction->setBeginTransition(side(second, KLMovieTransitionObject::kBeginAlignment));
        mMovie->manager().addTimelineObject(instruction);
    }

    // A null parent, the default, means the given clip. Any other string is used as it stands,
    // which lets a test attach a zoom to an object that doesn't exist.
    void zoom(const KLMovieClip &clip, double start, double duration, double value, const QString &parent = {})
    {
        auto animation = std::make_shared<KLMovieZoomAnimation>();
        animation->setParentTimelineObjectId(parent.isNull() ? clip.timelineObjectId() : parent);
        animation->setStart(start);
        animation->setDuration(duration);
        animation->setZoomValue(value);
        animation->setZoomCanvasRect(QRectF(10, 10, 100, 50));
        mMovie->manager().addTimelineObject(animation);
    }

    // Call this after all clips, transitions and zooms are added, since it reads the export
    // composition as it is at that moment. One instruction is expected to cover the whole
    // composition. If there is none, the EXPECT fails and an empty list is returned, so first() is
    // never called on an empty list.
    QStringList tracksOfExport()
    {
        movietest::settle();
        const platform::Composition &composition = mMovie->manager().compositions().exportComposition();
        const auto instructions = KLMovieLayerInstructionComposer(mMovie->manager()).layerInstructionsForComposition(composition);
        EXPECT_EQ(instructions.size(), 1);
        return instructions.isEmpty() ? QStringList() : describeTracks(*instructions.first());
    }

    // Declared before the movie and so destroyed after it: the files stay on disk until the movie
    // is gone.
    QTemporaryDir mFolder;
    // Counts movie files and transition instructions together, so the numbers in either can have
    // gaps but never repeat within a test.
    int mFiles = 0;
    // The canvas size is also the render size that the last test expects before it crops.
    std::shared_ptr<TestMovie> mMovie = TestMovie::make({ 320, 240 });
};

} // namespace

TEST_F(KLMovieLayerInstructionComposerTest, BaseTracksThenBothSidesOfEachTransition)
{
    // Three clips lie end to end, with cuts at 4 s and 8 s. Only the first cut gets a transition,
    // so the third clip must appear as a base track alone.
    const auto first = clipAt(0, 4);
    const auto second = clipAt(4, 4);
    clipAt(8, 4);
    join(*first, *second, 3);
    const QStringList lines = tracksOfExport();
    // Stops the test before the slices below are taken from too short a list. Five is three base
    // tracks plus two transition sides.
    ASSERT_GE(lines.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(0, 3), (QStringList { "base c0", "base c1", "base c2" }));
    // One second on either side of the cut at 4 s gives a span from 3 s to 5 s, and both sides
    // carry that same whole span. Only the first three and last two lines are pinned; whatever
    // stands between them isn't checked.
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList { "transition c0 3.0+2.0 type 3 side 1", "transition c1 3.0+2.0 type 3 side 0" }))
        << lines.join(u'\n').toStdString();
}

// The factor starts at 1, becomes 2 with the first zoom and 2 × 1.5 = 3 with the second. The first
// hold runs from 3 s, where its zoom ends, to the next zoom at 5 s; the second runs from 6 s to
// the clip's end at 10 s. Had the orphan at 7 s counted, the second hold would last one second
// instead of four.
TEST_F(KLMovieLayerInstructionComposerTest, ZoomsMultiplyAndEachHoldLastsToTheNextZoomOrTheClipsEnd)
{
    // The clip starts at 0, so times on the timeline and times within the clip are the same in
    // this test.
    const auto clip = clipAt(0, 10);
    zoom(*clip, 2, 1, 2);
    zoom(*clip, 5, 1, 1.5);
    zoom(*clip, 7, 1, 4, QStringLiteral("nobody")); // no parent: left out, the factor stays
    const QStringList lines = tracksOfExport();
    // Keeps the order of the lines and drops the base track, which is not at issue here.
    const QStringList zooms = lines.filter(QRegularExpression("^(zoom|hold)"));
    EXPECT_EQ(zooms, (QStringList { "zoom c0 2.0+1.0 from 1 by 2", "hold c0 3.0+2.0 at 2", "zoom c0 5.0+1.0 from 2 by 1.5", "hold c0 6.0+4.0 at 3" }))
        << lines.join(u'\n').toStdString();
}

TEST_F(KLMovieLayerInstructionComposerTest, TheRenderSizeIsTheCropsAndAnEmptyCompositionHasNoInstruction)
{
    clipAt(0, 2);
    movietest::settle();
    // The same composer is asked before and after the crop, so the render size has to follow the
    // canvas at each call and not be fixed at construction.
    const KLExportVideoComposer composer(mMovie->manager());
    EXPECT_EQ(composer.renderSize(), QSize(320, 240));
    // Only the crop's width and height reach the render size; its offset of 20, 10 doesn't.
    mMovie->manager().canvas().applyCropRectToMovieProject(QRectF(20, 10, 200, 150));
    EXPECT_EQ(composer.renderSize(), QSize(200, 150));
    const platform::VideoComposition video = composer.composeWithAsset(mMovie->manager().compositions().exportComposition());
    EXPECT_EQ(video.renderSize, QSize(200, 150));
    EXPECT_EQ(video.instructions.size(), 1);
    ASSERT_TRUE(video.customCompositor);

    // A default composition has nothing to render, and the composer must answer with an empty list
    // of instructions although its movie still holds a clip.
    const platform::VideoComposition empty = composer.composeWithAsset(platform::Composition());
    EXPECT_TRUE(empty.instructions.isEmpty());
}
