// Transitions in the live preview, as they show: at the middle of a
// crossfade both clips blend; a slide moves the outgoing picture out and
// the incoming one in; a wipe leaves the pictures in place and moves an edge.
#include "MovieTestSupport.h"
#include "PreviewTestSupport.h"

#include "app/videoeditor/KLClipPlayerView.h"

#include "platform/av/Player.h"
#include "platform/foundation/Clock.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// 320 × 240, two seconds; the first has its left half blue, its right half green.
QString colouredMovie(const QString &path, bool halves)
{
    testsupport::MovieClip clip;
    clip.size = { 320, 240 };
    clip.frameCount = 20;
    clip.paint = [halves](QImage &picture, int) {
        QPainter painter(&picture);
        if (!halves) {
            painter.fillRect(picture.rect(), QColor(220, 20, 20));
            return;
        }
        painter.fillRect(QRect(0, 0, 160, 240), QColor(20, 20, 220));
        painter.fillRect(QRect(160, 0, 160, 240), QColor(20, 200, 20));
    };
    EXPECT_EQ(testsupport::writeMovieClip(path, clip), QString());
    return path;
}

enum class Shade { Red,
                   Green,
                   Blue,
                   RedOverOther };

bool looks(const QColor &c, Shade shade)
{
    switch (shade) {
    case Shade::Red:
        return c.red() > 160 && c.green() < 70 && c.blue() < 70;
    case Shade::Green:
        return c.green() > 150 && c.red() < 70 && c.blue() < 70;
    case Shade::Blue:
        return c.blue() > 160 && c.red() < 70 && c.green() < 70;
    case Shade::RedOverOther:
        return c.red() > 120 && c.red() < 200 && (c.blue() > 60 || c.green() > 60);
    }
    return false;
}

class PreviewTransitions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFirst = previewtest::addClip(manager(), 0, colouredMovie(mFolder.filePath("first.mp4"), true));
        mSecond = previewtest::addClip(manager(), 2, colouredMovie(mFolder.filePath("second.mp4"), false));
        mInstruction = previewtest::addTransition(manager(), *mFirst, *mSecond, 0.5);
        movietest::settle();

        mMain = std::make_unique<platform::Player>(std::make_shared<platform::PlayerItem>(manager().compositions().mainPlayerComposition()),
                                                   platform::Clock::steady(), mOutput);
        previewtest::showPreview(mComposer, *mMain, mMovie->timeManager(), mContainer, QSize(400, 300));
    }

    KLMovieTimeManager &manager() const { return mMovie->manager(); }

    // The preview at the project time, once the clips playing then show their pictures.
    QImage previewAt(double seconds, bool both = true)
    {
        mMain->seekToTime(platform::MediaTime::fromSeconds(seconds, 1000));
        manager().refresh().updateComposition(seconds);
        mComposer.applyTransitionAtCurrentTime();
        KLClipPlayerView *first = mComposer.clipView(mFirst->timelineObjectId());
        KLClipPlayerView *second = mComposer.clipView(mSecond->timelineObjectId());
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            return !first->shownImage().isNull() && first->isVisible()
                && (!both || (!second->shownImage().isNull() && second->isVisible()));
        }));
        return mContainer.grab().toImage();
    }

    QTemporaryDir mFolder;
    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make({ 320, 240 });
    std::shared_ptr<KLMovieClip> mFirst;
    std::shared_ptr<KLMovieClip> mSecond;
    std::shared_ptr<KLMovieTransitionInstruction> mInstruction;
    platform::NullAudioOutput mOutput { QStringLiteral("a test without sound") };
    std::unique_ptr<platform::Player> mMain;
    QWidget mContainer;
    KLVideoPlayerComposer mComposer { platform::Clock::steady(), mOutput };
};

} // namespace

// The canvas lies at (13, 10, 373, 280) of the 400 × 300 view (with the margin);
// read at a quarter and three quarters of its width, halfway up.
TEST_F(PreviewTransitions, TheMiddleOfEachKindShowsBothClipsAsItMeans)
{
    const QPoint quarter(13 + 373 / 4, 150);
    const QPoint threeQuarters(13 + 3 * 373 / 4, 150);
    const struct
    {
        const char *what;
        quint64 type;
        Shade left;
        Shade right;
    } cases[] = {
        { "a crossfade blends both", 0, Shade::RedOverOther, Shade::RedOverOther },
        { "a slide to the left shows the first's right half going out", 3, Shade::Green, Shade::Red },
        { "a push looks like the slide", 7, Shade::Green, Shade::Red },
        { "a wipe to the left keeps the first in place", 11, Shade::Blue, Shade::Red },
    };
    for (const auto &c : cases) {
        mInstruction->setTransitionType(c.type);
        const QImage shown = previewAt(2.0);
        EXPECT_TRUE(looks(shown.pixelColor(quarter), c.left)) << c.what << ": " << shown.pixelColor(quarter).name().toStdString();
        EXPECT_TRUE(looks(shown.pixelColor(threeQuarters), c.right))
            << c.what << ": " << shown.pixelColor(threeQuarters).name().toStdString();
    }
    // Before the transition, the first alone, whole and in place.
    const QImage before = previewAt(0.5, false);
    EXPECT_FALSE(mComposer.clipView(mSecond->timelineObjectId())->isVisible());
    EXPECT_TRUE(looks(before.pixelColor(quarter), Shade::Blue));
    EXPECT_TRUE(looks(before.pixelColor(threeQuarters), Shade::Green));
    EXPECT_TRUE(mComposer.clipView(mFirst->timelineObjectId())->transition().isNone());
}

// A seek is announced before the main player lands on its time (a click on
// the ruler): the clip views take the dissolve's state of the time
// announced, not of the time the main player still stands at (0.5 s). The
// dissolve runs from 1.5 s to 2.5 s.
TEST_F(PreviewTransitions, ADissolveFollowsTheTimeOfASeekBeforeThePlayerLandsThere)
{
    previewAt(0.5, false);
    KLClipPlayerView *first = mComposer.clipView(mFirst->timelineObjectId());
    KLClipPlayerView *second = mComposer.clipView(mSecond->timelineObjectId());
    const struct
    {
        double seconds;
        double firstAlpha;
        double secondAlpha;
    } cases[] = { { 1.75, 0.75, 0.25 }, { 2.25, 0.25, 0.75 }, { 0.5, 1.0, 1.0 } };
    for (const auto &c : cases) {
        manager().refresh().updateComposition(c.seconds);
        EXPECT_NEAR(first->transition().alpha, c.firstAlpha, 0.01) << "the first clip at " << c.seconds << " s";
        EXPECT_NEAR(second->transition().alpha, c.secondAlpha, 0.01) << "the second clip at " << c.seconds << " s";
    }
    EXPECT_FALSE(second->isVisible()) << "before the dissolve the second clip is not shown";
}
