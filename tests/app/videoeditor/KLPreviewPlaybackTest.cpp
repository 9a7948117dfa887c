// The live preview while the movie plays: the clips' players keep the main
// player's time frame for frame through a crossfade, and a seek while
// playing takes them along. Each test clip shows its frame's number as bars.
#include "MovieTestSupport.h"
#include "PreviewTestSupport.h"

#include "app/videoeditor/KLClipPlayerView.h"

#include "platform/av/Player.h"
#include "platform/sound/NullAudioOutput.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/MovieClip.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::MediaTime;

// Three seconds at 10 frames a second, each frame showing its number.
QString numberedMovie(const QString &path)
{
    testsupport::MovieClip clip;
    clip.size = { 160, 120 };
    clip.frameCount = 30;
    clip.paint = testsupport::frameNumberBars();
    EXPECT_EQ(testsupport::writeMovieClip(path, clip), QString());
    return path;
}

// The first clip from 0 s, the second from 3 s, a crossfade of 0.5 s on
// either side of the cut: from 2.5 s to 3.5 s both play. The first holds
// its last frame past its end; the second holds its first until its start.
class PreviewPlayback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFirst = previewtest::addClip(manager(), 0, numberedMovie(mFolder.filePath("first.mp4")));
        mSecond = previewtest::addClip(manager(), 3, numberedMovie(mFolder.filePath("second.mp4")));
        previewtest::addTransition(manager(), *mFirst, *mSecond, 0.5);
        movietest::settle();

        mMain = std::make_unique<platform::Player>(std::make_shared<platform::PlayerItem>(manager().compositions().mainPlayerComposition()),
                                                   mClock, mOutput);
        // As the player controller does: the clips at the play position follow its time.
        mMain->addPeriodicTimeObserver(MediaTime(1, 10), [this](const MediaTime &time) { manager().refresh().updateComposition(time.seconds()); });
        previewtest::showPreview(mComposer, *mMain, mMovie->timeManager(), mContainer, QSize(320, 240));
    }

    KLMovieTimeManager &manager() const { return mMovie->manager(); }

    // The frame number each clip's view should show at the project time; -1 where it is not shown.
    static int firstFrameAt(double seconds) { return seconds < 3.5 ? std::min(int(std::floor(seconds * 10)), 29) : -1; }
    static int secondFrameAt(double seconds) { return seconds < 2.5 ? -1 : std::max(int(std::floor((seconds - 3) * 10)), 0); }

    // Waits until both views show the frames of the main player's time; says what differs.
    ::testing::AssertionResult showsFramesOfMainTime()
    {
        const double seconds = mMain->currentTime().seconds();
        const auto frameOf = [](KLClipPlayerView *view) {
            return view->isVisible() && !view->shownImage().isNull() ? testsupport::frameNumberOf(view->shownImage()) : -1;
        };
        KLClipPlayerView *first = mComposer.clipView(mFirst->timelineObjectId());
        KLClipPlayerView *second = mComposer.clipView(mSecond->timelineObjectId());
        if (testsupport::processEventsUntil(
                [&] { return frameOf(first) == firstFrameAt(seconds) && frameOf(second) == secondFrameAt(seconds); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at " << seconds << " s the clips show " << frameOf(first) << " and "
                                             << frameOf(second) << ", not " << firstFrameAt(seconds) << " and "
                                             << secondFrameAt(seconds);
    }

    void seek(double seconds)
    {
        manager().refresh().updateComposition(seconds);
        mMain->seekToTime(MediaTime::fromSeconds(seconds, 1000));
    }

    void playFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            mClock.advance(std::chrono::milliseconds(100));
            EXPECT_TRUE(showsFramesOfMainTime());
        }
    }

    QTemporaryDir mFolder;
    std::shared_ptr<movietest::TestMovie> mMovie = movietest::TestMovie::make({ 160, 120 });
    std::shared_ptr<KLMovieClip> mFirst;
    std::shared_ptr<KLMovieClip> mSecond;
    testsupport::ManualClock mClock;
    platform::NullAudioOutput mOutput { QStringLiteral("a test without sound") };
    std::unique_ptr<platform::Player> mMain;
    QWidget mContainer;
    KLVideoPlayerComposer mComposer { mClock, mOutput };
};

} // namespace

// Times fall between frames (x.x5 s), so that each step is one frame on.
TEST_F(PreviewPlayback, ClipPlayersKeepTheMainPlayersTimeThroughACrossfadeAndFollowItsSeeks)
{
    seek(2.05);
    ASSERT_TRUE(showsFramesOfMainTime());
    mMain->play();
    mComposer.syncToMainPlayerRate();
    playFrames(10); // into the crossfade and over the cut, to 3.05 s

    seek(2.65); // back, while playing
    EXPECT_TRUE(showsFramesOfMainTime());
    playFrames(3);

    seek(3.25); // forward, while playing
    EXPECT_TRUE(showsFramesOfMainTime());
    playFrames(4); // past the crossfade's end: the second alone

    mMain->pause();
    mComposer.syncToMainPlayerRate();
    mClock.advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(showsFramesOfMainTime()) << "paused, the clips stand with the main player";
}
