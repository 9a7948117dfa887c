#include "helper/recording/KLAVScreenRecorder.h"
#include "helper/recording/KLRecordingFolder.h"

#include "MovieCheck.h"
#include "RecordingDelegate.h"
#include "RecordingDesktop.h"

#include "platform/av/MediaEngine.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// A screen recording that waits for a camera's start time gets none (no
// camera came, or it stalled): a second after its first frame it starts from
// its own frames, and the movie holds them.
TEST(KLScreenRecordingBesideACamera, WithoutACameraTimeTheScreenMovieStartsFromItsOwnFrames)
{
    RecordingDesktop desktop;
    if (!desktop.unavailableReason().isEmpty())
        GTEST_SKIP() << qPrintable(desktop.unavailableReason());
    ASSERT_TRUE(desktop.isRunning());
    RecordingDelegate delegate;
    KLAVScreenRecorder recorder;
    recorder.setDelegate(&delegate);
    recorder.setUseExternalTimeline(true);
    ASSERT_TRUE(recorder.prepareWithSettings(desktop.settings(), false));
    const QString path
        = KLRecordingFolder(testsupport::pathInHome(QStringLiteral("NoCamera.pixmosa"))).createMovieDirectory();
    recorder.recordVideoToPath(path);
    // Frames reach the file: a fragment is written each second.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo(path).size() > 4096; }, std::chrono::seconds(30)))
        << "the screen movie stays empty";
    recorder.stopRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.hasFinished(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(delegate.finishes().first().error.isNull());
    auto reader = platform::MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader);
    double playsFor = 0;
    EXPECT_TRUE(moviecheck::everyFrameDecodes(**reader, &playsFor));
    EXPECT_GT(playsFor, 0.3);
}
