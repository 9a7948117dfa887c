/*
 * Freezes a small movie, then reads the frozen copy on one thread while the main thread edits the
 * live model, and checks that no reading ever differs. A movie with clips, a cut, a zoom,
 * annotations, sound and music is built first and frozen once. Two readings stand for the copy: a
 * text of its values from describe() and the width of the ink its annotations leave. Both are
 * taken before the second thread starts and serve as the reference for every later reading.
 */
#include "MovieTestSupport.h"

#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLAudioTrack.h"
#include "shared/movie/KLBackGroundAudioTrack.h"
#include "shared/movie/KLFrozenMovie.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectContainer.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/movie/KLVolumeLevelObject.h"

#include "shared/annotations/KLDrawableObject.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GraphicsContext.h"

#include "testsupport/PixelProbe.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using movietest::annotationOf;
using movietest::clipOf;
using movietest::TestMovie;

namespace {

// Flattens the copy into one text, a line for each object, so that two readings compare with a
// single string comparison and a failure prints what changed.
QString describe(const KLFrozenMovie &frozen)
{
    // The shortest form that still reads back as the same double: two different values never give
    // the same text, so even a tiny change shows.
    auto number = [](double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
    QStringList lines { QStringLiteral("crop %1 %2 length %3")
                            .arg(number(frozen.cropRect().width()), number(frozen.cropRect().x()), number(frozen.playDuration())) };
    for (const KLFrozenMovie::Clip &clip : frozen.clips()) {
        QStringList cuts;
        for (const KLFrozenMovie::Span &cut : clip.effectiveCuts)
            cuts.append(number(cut.start) + QLatin1Char('+') + number(cut.duration));
        lines.append(QStringLiteral("clip %1 track %2 at %3 for %4 bounds %5 zooms %6 cuts %7")
                         .arg(clip.identifier)
                         .arg(clip.trackIndex)
                         .arg(number(clip.realStart), number(clip.realDuration), number(clip.finalBounds.width()))
                         .arg(clip.zooms.size())
                         .arg(cuts.join(QLatin1Char(' '))));
    }
    for (const KLFrozenMovie::Annotation &annotation : frozen.annotations())
        lines.append(QStringLiteral("annotation %1 %2-%3 at %4,%5")
                         .arg(annotation.identifier, number(annotation.realStart), number(annotation.realEnd),
                              number(annotation.drawable->location().x()), number(annotation.drawable->location().y())));
    for (const KLFrozenMovie::AudioClip &audio : frozen.audioClips())
        lines.append(QStringLiteral("audio %1 volume %2 levels %3").arg(audio.identifier, number(audio.volume)).arg(audio.levels.size()));
    // Music is optional in a copy, so its line appears only when there is some; music that came or
    // went would change the text as well.
    if (frozen.backgroundMusic())
        lines.append(QStringLiteral("music volume %1").arg(number(frozen.backgroundMusic()->volume)));
    return lines.join(QLatin1Char('\n'));
}

// What a renderer draws of the annotations shown at the time.
int inkOfAnnotationsAt(const KLFrozenMovie &frozen, double time)
{
    // Each call draws into a bitmap of its own, so no ink is left from an earlier reading and the
    // two threads share no drawing surface.
    std::unique_ptr<platform::BitmapContext> bitmap = platform::BitmapContext::create({ 400, 300 }, platform::BitmapFormat::PremultipliedARGB32);
    {
        // The scope makes the bitmap the drawing target and ends with the inner block, before the
        // image is made from the bitmap.
        const platform::GraphicsContext::Scope scope(*bitmap);
        for (const KLFrozenMovie::Annotation *annotation : frozen.annotationsAtTime(time))
            annotation->drawable->drawInRect(annotation->bounds);
    }
    return pixelprobe::inkBounds(bitmap->makeImage()).width();
}

} // namespace

// The export renders from a frozen copy on its own thread while the user
// goes on editing the live model on the main thread: the copy never
// changes, and holds what a render needs.
TEST(KLFrozenMovie, TheCopyStaysAsItWasWhileTheModelIsEdited)
{
    const std::shared_ptr<TestMovie> movie = TestMovie::make({ 400, 300 });
    KLMovieTimeManager &manager = movie->manager();
    KLTimelineObjectContainer container;
    container.setMovie(movie);
    container.setUndoManager(movie->undoManager());
    // Two clips follow each other on track 0, at 0 to 10 and 10 to 20. The fixed identifiers keep
    // the text of describe() readable.
    const auto clip = clipOf(0, 10, 0, QRectF(0, 0, 400, 300));
    clip->setTimelineObjectId(QStringLiteral("screen"));
    manager.addTimelineObject(clip);
    const auto second = clipOf(10, 10, 0, QRectF(0, 0, 400, 300));
    second->setTimelineObjectId(QStringLiteral("second"));
    manager.addTimelineObject(second);
    // The cut takes out 2 to 3 and belongs to the first clip through the parent identifier, as the
    // zoom below does.
    auto cut = std::make_shared<KLAddonTimelineObject>(2, 3, kKLCutObjectType);
    cut->setParentTimelineObjectId(clip->timelineObjectId());
    manager.addTimelineObject(cut);
    auto zoom = std::make_shared<KLMovieZoomAnimation>();
    zoom->setParentTimelineObjectId(clip->timelineObjectId());
    zoom->setDuration(2);
    manager.addTimelineObject(zoom);
    QList<std::shared_ptr<KLMovieAnnotation>> annotations;
    // The annotations start at 0, 2 and 4, so a drawing at time 1 shows the first of them.
    for (int index = 0; index < 3; ++index) {
        annotations.append(annotationOf(index * 2, 4, 1));
        annotations.last()->setTimelineObjectId(QStringLiteral("note%1").arg(index));
        manager.addTimelineObject(annotations.last());
    }
    const auto audio = movietest::audioOf(*clip, 0, 10);
    audio->setTimelineObjectId(QStringLiteral("sound"));
    manager.addTimelineObject(audio);
    manager.addTimelineObject(movietest::levelFor(*audio, 1, 2, 0.5f));
    manager.addTimelineObject(std::make_shared<KLBackGroundAudioTrack>());
    manager.canvas().applyCropRectToMovieProject(QRectF(20, 10, 300, 200));
    movietest::settle();

    const std::shared_ptr<const KLFrozenMovie> frozen = manager.frozenCopy();
    const QString reference = describe(*frozen);
    // This one is an assertion that stops the test, because the lines below call first() on the
    // list.
    ASSERT_EQ(frozen->clips().size(), 2);
    EXPECT_EQ(frozen->clips().first().effectiveCuts.size(), 1);
    EXPECT_EQ(frozen->clips().first().zooms.size(), 1);
    EXPECT_EQ(frozen->annotations().size(), 3) << "the user's annotations, not the canvas or the clip bounds";
    EXPECT_EQ(frozen->audioClips().first().levels.size(), 1);
    EXPECT_TRUE(frozen->backgroundMusic());
    EXPECT_EQ(frozen->cropRect(), QRectF(20, 10, 300, 200));
    // Compares pointers: the edits below move the live drawables in place, so a shared drawable
    // would move in the copy too.
    EXPECT_NE(frozen->annotations().first().drawable, annotations.first()->annotation()) << "its own drawables";
    // The ink must be wider than nothing, or comparing later drawings with it would prove nothing.
    const int ink = inkOfAnnotationsAt(*frozen, 1);
    EXPECT_GT(ink, 0);

    // Shared by the two threads, hence atomic. The render thread counts its differences, and the
    // main thread checks the count once that thread has ended.
    std::atomic<bool> editing { true };
    std::atomic<int> readings { 0 };
    std::atomic<int> differences { 0 };
    std::thread renderer([&] {
        // Runs until the edits are over and at least three readings are done, so quick edits
        // cannot end the test with nothing read.
        while (editing.load() || readings.load() < 3) {
            if (describe(*frozen) != reference || inkOfAnnotationsAt(*frozen, 1) != ink)
                ++differences;
            ++readings;
        }
    });
    // Each round moves, removes, changes volume, shifts the second clip and crops, then undoes, so
    // the model changes in both directions while the copy is read. In round 19 the crop is 281
    // wide and starts at 19.
    for (int round = 0; round < 20; ++round) {
        for (const auto &annotation : annotations)
            annotation->annotation()->moveBy(QPointF(3, 1));
        container.removeTimelineObject(annotations.at(round % 3));
        container.changeVolume(0.1 * round, 0, { audio }, KLTimeRange::timeRangeWithStart(round % 5, round % 5 + 2));
        manager.edits().updateStartTime(round, round + 10, second);
        manager.canvas().applyCropRectToMovieProject(QRectF(round, 0, 300 - round, 200));
        movietest::finishTurn();
        movie->undo().undo();
        movietest::finishTurn();
    }
    // Must come before join(): the render loop goes on while this is true, so joining first would
    // wait forever.
    editing = false;
    renderer.join();

    EXPECT_GT(readings.load(), 0);
    EXPECT_EQ(differences.load(), 0);
    // If the edits had left the model as it was, an unchanged copy would say nothing.
    EXPECT_NE(describe(*manager.frozenCopy()), reference) << "the live model did change";
    EXPECT_EQ(describe(*frozen), reference);
}
