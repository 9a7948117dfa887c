/*
 * Runs a capture session from preview to finished movie against test pattern cameras and a private
 * sound server, so that pictures and sound have known content. The fixture installs the cameras,
 * and its start() brings a session to the point where both a picture and sound have arrived.
 * Results of the running session come through the event loop and are awaited with
 * processEventsUntil, while SessionReports keeps the delegate calls in order. The last test leaves
 * the session aside and follows the device list and its notifications.
 */
#include "shared/devicecapture/KLExtDeviceAVSession.h"
#include "shared/devicecapture/KLExtDeviceList.h"

#include "SessionReports.h"

#include "QFCaptureKit/QFCaptureSession.h"

#include "platform/camera/TestPattern.h"
#include "platform/camera/TestPatternCameras.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PatternMovie.h"
#include "testsupport/PrivateSoundServerTest.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/TestCameraFolder.h"

#include <QFile>
#include <QTemporaryDir>

using platform::Error;

namespace {

class KLExtDeviceAVSessionTest : public PrivateSoundServerTest
{
protected:
    // The server starts with a source named "Sine" that plays a steady 440 Hz tone. start() uses
    // that name as the device id, and the movie test looks for the tone in the recording.
    KLExtDeviceAVSessionTest()
        : PrivateSoundServerTest({ QStringLiteral("module-sine-source source_name=Sine rate=48000 frequency=440") })
    {
    }

    void SetUp() override
    {
        PrivateSoundServerTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // setup would go on without a sound server.
        if (IsSkipped())
            return;
        plugIn(QStringLiteral("test-a"), QStringLiteral("Test Camera A"));
        platform::Cameras::setShared(std::make_unique<platform::TestPatternCameras>(cameras.path()));
    }
    void TearDown() override
    {
        // Taken out while the fixture's camera folder still exists, since the shared cameras were
        // created on its path.
        platform::Cameras::setShared(nullptr);
        PrivateSoundServerTest::TearDown();
    }

    void plugIn(const QString &id, const QString &name)
    {
        // A failing ASSERT ends only this helper. The calling test carries on, with the failure
        // recorded.
        ASSERT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(id, name)));
    }

    void start(KLExtDeviceAVSession &session)
    {
        KLExtDeviceList list;
        // Set before streaming starts so that no report is missed; the first test relies on seeing
        // the very first one.
        session.setSessionDelegate(&reports);
        session.setEnablePhotoCapture(true);
        session.setVideoDevice(list.deviceWithId(QStringLiteral("test-a"), KLExtDeviceList::kCamera));
        session.setAudioDevice(list.deviceWithId(QStringLiteral("Sine"), KLExtDeviceList::kAudio));
        // A device that was not found would otherwise show up only as a wait that runs out.
        ASSERT_TRUE(session.videoDevice() && session.audioDevice());
        session.startStreamingInView(&preview, KLExtDeviceList::audioOnlyDeviceIds());
        // The picture, and the microphone's first sound, so that a movie has both.
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            return !preview.picture().isNull() && session.captureOutput()->audioFormatDescription().has_value();
        }));
    }

    testsupport::TestCameraFolder cameras;
    QTemporaryDir movies;
    // The session is given the addresses of preview and reports. As members of the fixture they
    // outlive the sessions, which are local to the tests.
    LatestPreview preview;
    SessionReports reports;
};

} // namespace

TEST_F(KLExtDeviceAVSessionTest, PreviewPhotoAndAMovieWithTheMicrophone)
{
    // What a busy machine made the capture drop, as it says.
    const testsupport::LogCapture drops;
    KLExtDeviceAVSession session;
    start(session);
    EXPECT_EQ(reports.calls.first(), QStringLiteral("didChange"));
    EXPECT_TRUE(reports.calls.contains(QStringLiteral("streaming")));
    EXPECT_EQ(session.videoFrameDimension(), QSizeF(640, 480));
    // Each test picture carries its number as a pattern. If it can be read, the preview shows the
    // real picture and not a blank or garbled one.
    EXPECT_TRUE(platform::TestPattern::readNumber(preview.picture()).has_value());

    std::optional<QImage> photo;
    // Kept apart from the photo, because an empty photo is an answer too. With the photo alone, a
    // failed capture could not be told from one still under way.
    bool answered = false;
    session.captureImage([&](const std::optional<QImage> &image) {
        photo = image;
        answered = true;
    });
    // The callback writes to local variables by reference, so the test waits for it before going
    // on.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return answered; }));
    ASSERT_TRUE(photo.has_value());
    EXPECT_EQ(photo->size(), QSize(640, 480));
    // The point (45, 20) lies in the white bar of the pattern, where red has its full value of
    // 255.
    EXPECT_EQ(photo->pixelColor(45, 20).red(), 255) << "the white bar";

    const QString path = movies.filePath(QStringLiteral("movie.mov"));
    session.recordVideoToPath(path);
    // Four seconds of pictures take their time to be coded on a loaded machine.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session.recordedDuration() >= 4; }, std::chrono::minutes(1)));
    // A second stop before the movie is finished ends nothing more.
    session.stopRecording();
    session.stopRecording();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return reports.calls.contains(QStringLiteral("finished")); }));
    EXPECT_TRUE(reports.errors.first().isNull()) << reports.errors.first().localizedDescription().toStdString();
    EXPECT_FALSE(session.isRecording());
    EXPECT_EQ(reports.calls.count(QStringLiteral("finished")), 1);

    const testsupport::PatternMovie movie = testsupport::PatternMovie::read(path);
    // Four seconds were recorded, so 30 pictures mean only 7.5 a second. The low bound leaves room
    // for drops on a slow machine.
    ASSERT_GE(movie.numbers.size(), 30);
    // Gaps are forgiven only as far as the capture logged dropped pictures; any other missing or
    // misplaced number fails.
    EXPECT_TRUE(movie.playsInOrder(testsupport::droppedPictures(drops.messages()))) << movie.missingFrames().value_or(0) << " pictures missing";
    ASSERT_FALSE(movie.sound.empty());
    // Finding the server's 440 Hz within 10 Hz shows that the movie's sound came from the chosen
    // microphone and was stored at the right speed.
    EXPECT_NEAR(testsupport::loudestFrequency(movie.sound, 1, 0, 48000), 440, 10);
}

TEST_F(KLExtDeviceAVSessionTest, ACameraUnpluggedWhileRecordingKeepsWhatWasRecorded)
{
    KLExtDeviceAVSession session;
    start(session);
    const QString path = movies.filePath(QStringLiteral("movie.mov"));
    session.recordVideoToPath(path);
    // A second of material must exist before the camera goes, or there would be nothing to keep.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session.recordedDuration() >= 1; }));
    ASSERT_TRUE(cameras.plugOut(QStringLiteral("test-a")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return reports.calls.contains(QStringLiteral("interrupted")); }));
    const qsizetype finished = reports.calls.indexOf(QStringLiteral("finished"));
    // indexOf gives -1 for a missing report, and -1 would pass the comparison below, so its
    // presence is checked first.
    ASSERT_GE(finished, 0);
    // The movie is closed before the interruption is reported, so a delegate told of the
    // interruption can already rely on the file.
    EXPECT_LT(finished, reports.calls.indexOf(QStringLiteral("interrupted")));
    EXPECT_EQ(reports.errors.first().code(), kQFDeviceDisconnectedErrorCode);
    // The finished report carries an error, yet the file can be read and holds at least ten
    // pictures.
    EXPECT_GE(testsupport::PatternMovie::read(path).numbers.size(), 10);

    // Asked before any picture came: refused at once.
    KLExtDeviceAVSession unstarted;
    // A recorder of its own, because the fixture's one already holds the reports of the first
    // session.
    SessionReports early;
    unstarted.setSessionDelegate(&early);
    unstarted.recordVideoToPath(path);
    // No events are processed since the request, so the refusal is reported from within
    // recordVideoToPath. It uses the same "finished" report as an ordinary end, told apart by its
    // error.
    EXPECT_EQ(early.calls, QStringList { QStringLiteral("finished") });
    EXPECT_EQ(early.errors.first().code(), kKLDeviceSessionRecordDidNotStartErrorCode);
}

TEST_F(KLExtDeviceAVSessionTest, TheDeviceListFollowsCamerasAndSources)
{
    KLExtDeviceList list;
    EXPECT_EQ(list.deviceCountForType(KLExtDeviceList::kCamera), 1);
    EXPECT_EQ(list.deviceNameAtIndex(0, KLExtDeviceList::kCamera), QStringLiteral("Test Camera A"));
    EXPECT_EQ(list.deviceNameAtIndex(1, KLExtDeviceList::kCamera), std::nullopt);
    // An unknown id, an unknown type or an index before the first answers none.
    EXPECT_EQ(list.indexOfDeviceWithId(QStringLiteral("test-z"), KLExtDeviceList::kCamera), -1);
    // 3 is not a valid device type. Even an id that exists is not found under it.
    EXPECT_EQ(list.indexOfDeviceWithId(QStringLiteral("test-a"), 3), -1);
    EXPECT_FALSE(list.deviceWithId(QStringLiteral("test-a"), 3).has_value());
    EXPECT_EQ(list.deviceCountForType(3), 0);
    EXPECT_EQ(list.deviceNameAtIndex(-1, KLExtDeviceList::kCamera), std::nullopt);
    EXPECT_TRUE(list.isDevice(QStringLiteral("Sine"), KLExtDeviceList::kAudio));
    EXPECT_EQ(list.deviceCountForType(KLExtDeviceList::kPhone), 0);
    EXPECT_EQ(list.defaultDeviceIdOfType(KLExtDeviceList::kPhone), std::nullopt);
    EXPECT_EQ(list.defaultDeviceIdOfType(KLExtDeviceList::kCamera), QStringLiteral("test-a"));
    EXPECT_TRUE(KLExtDeviceList::audioOnlyDeviceIds().contains(QStringLiteral("Sine")));

    QList<std::pair<QString, QVariantMap>> posted;
    // The tokens are held for the length of the test and, declared after posted, are destroyed
    // before the list that the callbacks write to.
    std::vector<platform::ObserverToken> tokens;
    for (const QString &name : { kWebCamConnectionNotification, kWebCamDisconnectionNotification,
                                 kMicrophoneConnectionNotification, kMicrophoneDisconnectionNotification })
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, &list, [&](const platform::Notification &n) { posted.append({ n.name, n.userInfo }); }));
    plugIn(QStringLiteral("test-b"), QStringLiteral("Test Camera B"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !posted.isEmpty(); }));
    EXPECT_EQ(posted.first().first, kWebCamConnectionNotification);
    EXPECT_EQ(posted.first().second,
              (QVariantMap { { kWebCamDeviceId, QStringLiteral("test-b") }, { kWebCamDeviceType, 2 } }));
    posted.clear();
    ASSERT_TRUE(cameras.plugOut(QStringLiteral("test-a")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !posted.isEmpty(); }));
    EXPECT_EQ(posted.first().first, kWebCamDisconnectionNotification);
    // With the first camera gone, the default moves to the one that is left.
    EXPECT_EQ(list.defaultDeviceIdOfType(KLExtDeviceList::kCamera), QStringLiteral("test-b"));
    // Emptied before every step; otherwise the next wait would end at once on an old notification.
    posted.clear();
    ASSERT_TRUE(server.loadModule(QStringLiteral("module-null-sink sink_name=Headset")));
    // A new output brings its monitor, which is no microphone; a new source is one.
    ASSERT_TRUE(server.loadModule(QStringLiteral("module-sine-source source_name=Second frequency=220")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !posted.isEmpty(); }));
    // The whole list is compared, not just its first entry: the output was loaded before the
    // source, so a notification for its monitor would appear here as an extra one.
    EXPECT_EQ(posted, (QList<std::pair<QString, QVariantMap>> { { kMicrophoneConnectionNotification, { { kMicrophoneDeviceId, QStringLiteral("Second") } } } }));
}
