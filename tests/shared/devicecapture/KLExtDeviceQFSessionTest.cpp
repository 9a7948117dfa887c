/*
 * Takes one session object through a chain of recordings on pattern cameras that are plugged into
 * and out of a folder. Each step starts something, runs the event loop until the awaited state or
 * call is seen, then compares the delegate calls gathered since the last look with an exact list.
 * The steps share the session, the cameras and the reports, so their order matters: every take()
 * empties the list from which the next step starts.
 */
#include "shared/devicecapture/KLExtDeviceQFSession.h"

#include "SessionReports.h"
#include "shared/devicecapture/KLExtDeviceList.h"

#include "QFCaptureKit/PXCustomMovieFileOutput.h"

#include "platform/camera/TestPatternCameras.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PatternMovie.h"
#include "testsupport/TestCameraFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// One session through the ends a recording can have: stopped, its camera
// unplugged, terminated after the picture changed size; and a camera lost
// while only streaming.
TEST(KLExtDeviceQFSession, EachRecordingEndsOnceWithItsOwnError)
{
    // What a busy machine made the capture drop, as it says.
    const testsupport::LogCapture drops;
    testsupport::TestCameraFolder cameras;
    ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera("small", "Small Camera")));
    ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera("large", "Large Camera", QSize(1280, 720))));
    platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(cameras.path()));
    // Runs on each way out, including the early return of a failed ASSERT. Being declared before
    // the list and the session, it is destroyed after them, so the shared cameras stay in place
    // while those are torn down.
    const auto shared = qScopeGuard([] { platform::Cameras::setShared(nullptr); });
    const KLExtDeviceList list;
    QTemporaryDir movies;
    // The session is handed plain pointers to the view and the reports, so both are declared
    // before it and outlive it.
    LatestPreview view;
    SessionReports reports;
    KLExtDeviceQFSession session;
    session.setSessionDelegate(&reports);

    // Asked before any picture came: refused at once.
    session.recordVideoToPath(movies.filePath("early.mov"));
    // No events are processed in between, so the refusal arrives inside the call itself, and
    // without a "willStart" before it.
    EXPECT_EQ(reports.take(), QStringList { "finished" });
    EXPECT_EQ(reports.takeFinishCode(), kKLDeviceSessionRecordDidNotStartErrorCode);

    session.setVideoDevice(list.deviceWithId("small", KLExtDeviceList::kCamera));
    session.startStreamingInView(&view, {});
    // Sample and size are both awaited, since the checks below rely on each of them.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return view.sample() && session.videoFrameDimension() == QSizeF(640, 480); }));
    EXPECT_EQ(reports.take(), QStringList { "streaming" }) << "the first size is no change";
    EXPECT_TRUE(session.captureDataOutput()->compressData()) << "the samples go on as the device gave them";

    const QString stopped = movies.filePath("stopped.mov");
    session.recordVideoToPath(stopped);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session.recordedDuration() >= 2; }));
    session.stopRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !session.isRecording(); }));
    // A stop the caller asked for ends without "interrupted".
    EXPECT_EQ(reports.take(), (QStringList { "willStart", "started", "finished" }));
    EXPECT_EQ(reports.takeFinishCode(), 0);
    const testsupport::PatternMovie movie = testsupport::PatternMovie::read(stopped);
    // Thirty pictures in at least two seconds is 15 a second, a low floor that leaves room for
    // dropped ones.
    EXPECT_GE(movie.numbers.size(), 30);
    EXPECT_TRUE(movie.playsInOrder(testsupport::droppedPictures(drops.messages())));

    session.recordVideoToPath(movies.filePath("unplugged.mov"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session.recordedDuration() >= 1; }));
    ASSERT_TRUE(cameras.plugOut("small"));
    // "interrupted" is the last call of this ending, so waiting for it leaves the list complete
    // for the comparison.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return reports.calls.contains("interrupted"); }));
    EXPECT_EQ(reports.take(), (QStringList { "willStart", "started", "finished", "interrupted" }));
    EXPECT_EQ(reports.takeFinishCode(), kQFDeviceDisconnectedErrorCode);
    // Losing the camera must still leave a movie that can be read, with the pictures taken until
    // then.
    EXPECT_GE(testsupport::PatternMovie::read(movies.filePath("unplugged.mov")).numbers.size(), 10);

    // Another camera whose picture is larger: told before and after.
    session.beginConfiguration();
    session.setVideoDevice(list.deviceWithId("large", KLExtDeviceList::kCamera));
    session.endConfiguration();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return reports.calls.contains("didChange"); }));
    // "streaming" is told again for the new camera, though streaming was started only once.
    EXPECT_EQ(reports.take(), (QStringList { "streaming", "willChange", "didChange" }));
    EXPECT_EQ(session.videoFrameDimension(), QSizeF(1280, 720));

    // Terminated (as the controller answers a change of size): the
    // disconnection was the error of its own recording only.
    session.recordVideoToPath(movies.filePath("terminated.mov"));
    // Waits for the recording to run, so that this covers terminating a live one; ending it during
    // preparation is the next step.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session.isRecording(); }));
    session.terminateRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return reports.calls.contains("interrupted"); }));
    EXPECT_EQ(reports.take(), (QStringList { "willStart", "started", "finished", "interrupted" }));
    EXPECT_EQ(reports.takeFinishCode(), kKLDeviceSessionFrameChangeErrorCode);

    // Stopped while its writer still prepares: it ends as soon as it has begun.
    session.recordVideoToPath(movies.filePath("short.mov"));
    session.stopRecording();
    // isRecording() may still be false here because nothing has begun, so the wait is for the
    // "finished" call instead.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return reports.calls.contains("finished"); }));
    EXPECT_EQ(reports.take(), (QStringList { "willStart", "started", "finished" }));
    // Taken but not compared: this step fixes the order of the calls, not whether so short a
    // recording carries an error.
    reports.takeFinishCode();
    EXPECT_FALSE(session.isRecording());

    ASSERT_TRUE(cameras.plugOut("large"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return reports.calls.contains("interrupted"); }));
    EXPECT_EQ(reports.take(), QStringList { "interrupted" }) << "nothing was recording";

    session.stopRunningCaptureSession();
    EXPECT_FALSE(session.videoDevice()) << "a stopped capture forgets its devices";
    EXPECT_EQ(session.captureSession(), nullptr);
}
