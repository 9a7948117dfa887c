/*
 * Runs the capture controller from preview to library document, using test pattern cameras, a
 * private sound server and a real library. Cameras are plugged in and out through a folder, and
 * each picture carries a number that can be read back, so a test can tell where a picture came
 * from and whether any are missing. The count-down follows a clock that the test moves by hand,
 * while streaming and recording take real time and are awaited. A session reports its end through
 * the delegate, and the documents are looked up in the library afterwards.
 */
#include "app/devicecapture/KLExternalDeviceCaptureController.h"
#include "app/devicecapture/KLExternalDeviceCaptureScreen.h"
#include "app/devicecapture/KLMicrophoneMenu.h"
#include "app/devicecapture/KLRecordPanelTracker.h"
#include "app/devicecapture/KLWebCamView.h"

#include "LibraryTestSupport.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLExtDeviceList.h"
#include "shared/devicecapture/KLExtDeviceSession.h"
#include "shared/ui/KLWebCamRecordingPanel.h"

#include "platform/camera/TestPattern.h"
#include "platform/camera/TestPatternCameras.h"
#include "platform/graphics/ImageIO.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ManualClock.h"
#include "testsupport/PatternMovie.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/TestCameraFolder.h"

#include <QApplication>
#include <QDir>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// Counts ended sessions instead of setting a flag, so a test that runs two controllers in turn can
// tell the second end from the first.
class EndOfSession : public KLExternalDeviceControllerDelegate
{
public:
    void didEndSession() override { ++ended; }
    int ended = 0;
};

// The library's documents of one type, by their bundle paths.
QStringList documentsOfType(librarytests::TestLibrary &library, qint32 type)
{
    // A key that the organizer cannot resolve is left out, so an empty list means that no usable
    // document of the type is there.
    QStringList paths;
    for (const QStringList &row : library.rows(
             QStringLiteral("SELECT DocumentKey FROM Documents WHERE DocumentType = %1 ORDER BY DocumentKey").arg(type)))
        if (const auto document = library.organizer().documentForKey(row.first()))
            paths << document->documentPath();
    return paths;
}

// The first file by name in the bundle's Original folder, or an empty string when there is none
// yet.
QString originalFile(const QString &bundle)
{
    const QDir original(bundle + QStringLiteral("/Original"));
    const QStringList files = original.entryList(QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : original.filePath(files.first());
}

// The screen as drawn at two pixels a point in the light and the dark
// palette, kept where PIXMOSA_TEST_SCREENSHOTS names a folder.
void keepScreenshots(QWidget *screen, const QString &name)
{
    const QString folder = qEnvironmentVariable("PIXMOSA_TEST_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // The palette belongs to the whole application, so it is kept here and put back after the
    // loop.
    const QPalette original = QApplication::palette();
    for (const bool dark : { false, true }) {
        // Each pass starts from the saved palette, so no dark colour carries over. The light
        // picture uses that palette unchanged.
        QPalette palette = original;
        if (dark) {
            palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            palette.setColor(QPalette::WindowText, Qt::white);
            palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
            palette.setColor(QPalette::ButtonText, Qt::white);
        }
        QApplication::setPalette(palette);
        // Twice the pixels with a device pixel ratio of 2: the screen draws at its normal size,
        // only finer.
        QImage image(screen->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(palette.color(QPalette::Window));
        // render() draws the widget straight into the image, so nothing that lies over it on the
        // screen gets in.
        screen->render(&image);
        image.save(folder + u'/' + name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")) + QStringLiteral("@2x.png"));
    }
    QApplication::setPalette(original);
}

class KLExternalDeviceCaptureControllerTest : public PrivateSoundServerTest
{
protected:
    // The only microphone set up here is a steady 440 Hz tone at 48000 samples a second, which the
    // movie test looks for in the recorded sound.
    KLExternalDeviceCaptureControllerTest()
        : PrivateSoundServerTest({ QStringLiteral("module-sine-source source_name=Sine rate=48000 frequency=440") })
    {
    }

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        // A skip in the base class ends just its own SetUp and returns here, so it has to be
        // checked before going on.
        if (IsSkipped())
            return;
        // The first camera is in the folder before the shared cameras are built on it, and the
        // device list is reset after that so that it does not keep devices from before.
        ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("test-a"), QStringLiteral("Test Camera A"))));
        platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(cameras.path()));
        KLExtDeviceList::resetExternalDeviceList();
        library = std::make_unique<librarytests::TestLibrary>();
        alerts = testsupport::AlertRecorder::install();
        KLUserDefaults::setInteger(0, QStringLiteral("PlayClickSound"));
        KLUserDefaults::setInteger(1, QStringLiteral("ShowFlashLight"));
        // No microphone is chosen at the start, so an id stored later comes from the test's own
        // session.
        KLUserDefaults::removeObjectForKey(kSelectedMicrophoneDeviceId);
    }
    // Also runs after a skipped SetUp, when library is still empty; resetting it then does
    // nothing. The device list is reset before the cameras are taken away.
    void TearDown() override
    {
        library.reset();
        KLExtDeviceList::resetExternalDeviceList();
        KLAlertPresenter::setSharedPresenter(nullptr);
        platform::Cameras::setShared(nullptr);
        PrivateSoundServerTest::TearDown();
    }

    // A controller whose session streams from the camera.
    std::unique_ptr<KLExternalDeviceCaptureController> streamingController(const QString &cameraId)
    {
        auto controller = std::make_unique<KLExternalDeviceCaptureController>(clock);
        // The delegate is a member of the fixture and so outlives the controller, which is local
        // to a test.
        controller->setDelegate(&end);
        controller->contentView()->resize(900, 640);
        controller->contentView()->show();
        controller->startExternalDeviceSession(cameraId);
        // ASSERT cannot be used in a function that returns a value. The controller comes back even
        // if no picture arrived, with the failure noted.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return showsPictures(*controller); }));
        return controller;
    }

    // Streaming with a picture come from the camera, which a recording needs to start.
    static bool showsPictures(KLExternalDeviceCaptureController &controller)
    {
        // The status alone is not enough: the latest image must also carry a readable number,
        // which proves that it came from the camera.
        return controller.sessionStatus() == KLExternalDeviceCaptureController::kStreaming
            && platform::TestPattern::readNumber(controller.screen().devicePreview()->latestImage()).has_value();
    }

    QString videoId(const KLExternalDeviceCaptureController &controller) const
    {
        // An empty string covers both no session and a session without a camera.
        const KLExtDeviceSession *session = controller.session();
        return session && session->videoDevice() ? session->videoDevice()->uniqueId : QString();
    }

    void recordFor(KLExternalDeviceCaptureController &controller, unsigned seconds)
    {
        // recordVideo() is a toggle. It starts the recording here, and the movie test calls it
        // again to stop.
        controller.recordVideo();
        EXPECT_TRUE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::ExternalDeviceRecording);
        // The duration grows in real time without the manual clock being moved, so this waits for
        // up to a minute.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return controller.deviceRecordDuration() >= seconds; },
                                                    std::chrono::minutes(1)));
    }

    testsupport::TestCameraFolder cameras;
    testsupport::ManualClock clock;
    std::unique_ptr<librarytests::TestLibrary> library;
    std::shared_ptr<testsupport::AlertRecorder> alerts;
    EndOfSession end;
};

} // namespace

TEST_F(KLExternalDeviceCaptureControllerTest, APhotoAndAMovieLandInTheLibrary)
{
    // What a busy machine made the capture drop, as it says.
    const testsupport::LogCapture drops;
    // The log is captured from before the stream starts, so that pictures dropped early on are
    // known as well.
    auto controller = streamingController(QStringLiteral("test-a"));
    KLExternalDeviceCaptureScreen &screen = controller->screen();
    // The running session is found as a service under this key; after its end the same lookup must
    // give nothing.
    EXPECT_EQ(KLAppServices::appServices().serviceObjectForKey(kExternalDeviceSessionService).get(),
              static_cast<KLService *>(controller.get()));
    EXPECT_TRUE(screen.recordPanel()->isShown());
    EXPECT_FALSE(screen.errorView()->isVisible());
    // The cover shrinks onto the picture and goes; the panel fades in.
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return !screen.placeholderView()->isVisible() && screen.recordPanel()->opacity() == 1.0; }));

    // The microphone menu lists the sine source, checked as the stored one.
    controller->showAudioList();
    // The same call opens the menu and closes it again further down.
    ASSERT_TRUE(controller->microphoneMenu().isShown());
    const QStringList titles = controller->microphoneMenu().titles();
    KLExtDeviceList &devices = KLExtDeviceList::externalDeviceList();
    const int sine = devices.indexOfDeviceWithId(QStringLiteral("Sine"), KLExtDeviceList::kAudio);
    // The index is used below, so the test stops here if the device is missing.
    ASSERT_GE(sine, 0);
    // The menu keeps the device list's order, which lets one index serve for both.
    EXPECT_EQ(titles.value(sine), devices.deviceNameAtIndex(sine, KLExtDeviceList::kAudio)) << titles.join(u',').toStdString();
    EXPECT_EQ(controller->microphoneMenu().checkedId(), KLUserDefaults::stringForKey(kSelectedMicrophoneDeviceId));
    // Two empty strings would satisfy the comparison above, so this rules them out.
    EXPECT_FALSE(controller->microphoneMenu().checkedId().isEmpty());
    controller->showAudioList();
    EXPECT_FALSE(controller->microphoneMenu().isShown());

    // Hovering shows the panel and starts its hide timer; a drag far away stops at the picture's edge.
    KLRecordPanelTracker &tracker = controller->panelTracker();
    tracker.mouseMouseInsideCaptureView(QPointF(100, 100));
    EXPECT_TRUE(tracker.isHideTimerActive());
    // The press has to land on the panel to start a drag, hence its centre.
    const QPointF grab = QRectF(screen.recordPanel()->geometry()).center();
    tracker.mouseDownInsideView(grab);
    // The target is far beyond the picture on both axes, so the panel ends in the bottom right
    // corner.
    tracker.mouseDraggedInsideView(grab + QPointF(5000, 5000));
    tracker.mouseUpInsideView(grab + QPointF(5000, 5000));
    const QRectF limit = screen.previewFrameInContentBase();
    // The comparison goes through QRectF on purpose: QRect::bottomRight() is one less than the
    // true edge in both directions.
    EXPECT_EQ(QRectF(screen.recordPanel()->geometry()).bottomRight(), limit.bottomRight());
    EXPECT_TRUE(limit.contains(QRectF(screen.recordPanel()->geometry())));
    // A press outside the panel starts no drag.
    const QRect before = screen.recordPanel()->geometry();
    // The panel now sits in the opposite corner, so a press at 5, 5 misses it and the move that
    // follows must not shift it.
    tracker.mouseDownInsideView(QPointF(5, 5));
    tracker.mouseDraggedInsideView(QPointF(300, 300));
    EXPECT_EQ(screen.recordPanel()->geometry(), before);

    keepScreenshots(controller->contentView(), QStringLiteral("camera-panel"));

    // The photo comes after the count-down: the buttons wait meanwhile.
    controller->capture();
    // The count-down takes 5 seconds in these steps: at 2 the buttons are off, at 2 + 2 = 4 there
    // is still no photo, and the last second brings it.
    clock.advance(2s);
    keepScreenshots(controller->contentView(), QStringLiteral("camera-countdown"));
    EXPECT_FALSE(screen.recordButton()->isEnabled());
    // A direct call is ignored too, so the rule does not rest on the disabled button alone.
    controller->recordVideo();
    EXPECT_FALSE(controller->isRecording());
    clock.advance(2s);
    EXPECT_TRUE(documentsOfType(*library, kCameraStillImage).isEmpty()) << "still counting down";
    clock.advance(1s);
    // The clock has done its part, but saving the photo runs through the event loop and needs a
    // real wait.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !documentsOfType(*library, kCameraStillImage).isEmpty(); }));
    EXPECT_TRUE(screen.recordButton()->isEnabled());
    // A file that cannot be read becomes an empty image, and the size check then fails instead of
    // the read.
    const QImage photo = platform::ImageIO::read(originalFile(documentsOfType(*library, kCameraStillImage).first())).valueOr(QImage());
    EXPECT_EQ(photo.size(), QSize(640, 480));
    // A readable number shows that the saved photo is the camera's picture and not an empty frame
    // of the right size.
    EXPECT_TRUE(platform::TestPattern::readNumber(photo).has_value());

    // A movie of 4 s with the microphone.
    recordFor(*controller, 4);
    // While recording the elapsed time is shown and the photo button is hidden.
    EXPECT_TRUE(screen.videoRecordedTimeLabel()->isVisible());
    EXPECT_FALSE(screen.captureButton()->isVisible());
    keepScreenshots(controller->contentView(), QStringLiteral("camera-recording"));
    controller->recordVideo();
    // Stopping is asynchronous; the delegate's count marks the end of the session, and the state
    // is checked after that.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return end.ended == 1; }));
    EXPECT_FALSE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::ExternalDeviceRecording);
    EXPECT_TRUE(controller->isDirty());
    EXPECT_TRUE(alerts->alerts.isEmpty());
    EXPECT_EQ(KLAppServices::appServices().serviceObjectForKey(kExternalDeviceSessionService), nullptr);
    // The document may reach the library later than the session ends, so this gets a wait of its
    // own.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !documentsOfType(*library, kCameraRecording).isEmpty(); }));
    const auto movie = testsupport::PatternMovie::read(originalFile(documentsOfType(*library, kCameraRecording).first()));
    // 90 pictures in 4 seconds are 22.5 a second, a lower bound that leaves room for dropped ones.
    ASSERT_GE(movie.numbers.size(), 90);
    // Gaps are accepted where the log says that pictures were dropped.
    EXPECT_TRUE(movie.playsInOrder(testsupport::droppedPictures(drops.messages()))) << movie.missingFrames().value_or(0) << " pictures missing";
    ASSERT_FALSE(movie.sound.empty());
    // The loudest tone must be within 10 Hz of the 440 Hz source, which shows that the microphone
    // was really recorded.
    EXPECT_NEAR(testsupport::loudestFrequency(movie.sound, 1, 0, 48000), 440, 10);
}

TEST_F(KLExternalDeviceCaptureControllerTest, CamerasThatComeAndGo)
{
    auto controller = streamingController(QStringLiteral("test-a"));
    // A camera plugged in while previewing takes over the preview.
    ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("test-b"), QStringLiteral("Test Camera B"))));
    // The new id alone could show before the new stream delivers, so pictures are awaited as well.
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return videoId(*controller) == QStringLiteral("test-b") && showsPictures(*controller); }));

    // While recording one is ignored; the recorded camera unplugged keeps the movie and says so.
    recordFor(*controller, 1);
    ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("test-c"), QStringLiteral("Test Camera C"))));
    // Waits until the list knows the third camera. Checking the session earlier would pass just
    // because nothing had been noticed yet.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return KLExtDeviceList::externalDeviceList().isDevice(QStringLiteral("test-c"), KLExtDeviceList::kCamera);
    }));
    EXPECT_EQ(videoId(*controller), QStringLiteral("test-b"));
    EXPECT_TRUE(controller->isRecording());
    // The camera being recorded goes away, which ends the session without a call to stop.
    ASSERT_TRUE(cameras.plugOut(QStringLiteral("test-b")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return end.ended == 1; }));
    // Exactly one alert, and an ASSERT because its text is read next.
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().informativeText,
              QStringLiteral("The camera was disconnected. What was recorded so far is in your library."));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !documentsOfType(*library, kCameraRecording).isEmpty(); }));
    // At least one second was recorded, so 10 pictures are a low bar that still rules out an empty
    // movie.
    EXPECT_GE(testsupport::PatternMovie::read(originalFile(documentsOfType(*library, kCameraRecording).first())).numbers.size(), 10);
}

TEST_F(KLExternalDeviceCaptureControllerTest, CancelDiscardsAndAFullDiskRecordsNothing)
{
    const QString videos = library->packagePath() + QStringLiteral("/Videos");
    {
        // Each part has a block of its own, so the first controller is gone before the second
        // starts.
        auto controller = streamingController(QStringLiteral("test-a"));
        recordFor(*controller, 1);
        // The document's folder is already on disk while recording. Its name is kept now, to check
        // later that this very folder is gone.
        const QStringList folders = QDir(videos).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(folders.size(), 1);
        controller->canceDeviceRecording();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return end.ended == 1; }));
        EXPECT_FALSE(QFileInfo::exists(videos + u'/' + folders.first()));
        // No alert so far, which is why the second part can expect exactly one in total.
        EXPECT_TRUE(alerts->alerts.isEmpty());
    }
    {
        auto controller = streamingController(QStringLiteral("test-a"));
        // One byte below the minimum, the closest value that must be refused. The probe is
        // replaced before recording is asked for, since that is when space matters.
        controller->setFreeSpaceProbe([] { return std::optional<qint64>(KLExternalDeviceCaptureController::kMinimumSpaceForRecording - 1); });
        controller->recordVideo();
        // The counter is shared by both parts, so the second end brings it to 2. The refusal ends
        // the session although nothing was recorded.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return end.ended == 2; }));
        ASSERT_EQ(alerts->alerts.size(), 1);
        EXPECT_EQ(alerts->alerts.first().informativeText,
                  QStringLiteral("There is not enough free space on the disk that holds your library. Free some space and try again."));
        // The refusal leaves no document folder behind, and the first part's folder is gone too.
        EXPECT_TRUE(QDir(videos).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
    // Neither a cancelled nor a refused recording may leave an entry in the library's database.
    EXPECT_TRUE(documentsOfType(*library, kCameraRecording).isEmpty());
}
