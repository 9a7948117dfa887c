/*
 * Checks drawn test pictures and the cameras that are described by files in a folder. The pattern
 * tests draw a frame number into an image and read it back, also after scaling and JPEG
 * compression. The camera tests add and remove files through TestCameraFolder and run the event
 * loop until the change shows. The stream test joins both: its handlers collect frames in Received
 * under a mutex, and once the stream is destroyed the test compares each picture's number with its
 * sequence and checks the order of the time stamps.
 */
#include "platform/camera/TestPatternCameras.h"
#include "platform/camera/TestPattern.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestCameraFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <time.h>

using namespace platform;

namespace {

// Nanoseconds on the monotonic clock, to compare with capturedAtNanoseconds. The seconds are
// widened before multiplying: 2 s and 5 ns give 2000000005.
qint64 monotonicNow()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// What a stream handed over, kept for the main thread to look at.
struct Received
{
    // Guards all three fields below, since the handlers may run on another thread than the test.
    std::mutex mutex;
    QList<CameraFrame> frames;
    QList<Error> ends;
    // Counts frames that arrive once an end has been recorded; the stream test expects none.
    int framesAfterEnd = 0;

    qsizetype frameCount()
    {
        std::lock_guard lock(mutex);
        return frames.size();
    }
    qsizetype endCount()
    {
        std::lock_guard lock(mutex);
        return ends.size();
    }
    // The handler captures this, so the Received object has to outlive the stream that holds it.
    CameraStream::FrameHandler frameHandler()
    {
        return [this](const CameraFrame &frame) {
            std::lock_guard lock(mutex);
            if (!ends.isEmpty())
                ++framesAfterEnd;
            frames.append(frame);
        };
    }
    CameraStream::EndHandler endHandler()
    {
        return [this](const Error &error) {
            std::lock_guard lock(mutex);
            ends.append(error);
        };
    }
};

} // namespace

TEST(TestPattern, TheFrameNumberReadsBackFromScaledAndCompressedPictures)
{
    // Covers no bits set, the lowest alone, a mixture, and all of the low 24.
    for (const quint64 number : { quint64(0), quint64(1), quint64(0xabcde), quint64(0xffffff) }) {
        QImage image(640, 480, QImage::Format_RGB32);
        TestPattern::draw(image, number, 3);
        EXPECT_EQ(TestPattern::readNumber(image), number);
        EXPECT_EQ(TestPattern::readNumber(image.scaled(160, 120)), number);
        QBuffer jpeg;
        jpeg.open(QIODevice::ReadWrite);
        QImageWriter writer(&jpeg, "jpeg");
        // Low quality blurs edges and shifts colours, so reading must not depend on exact pixel
        // values.
        writer.setQuality(40);
        ASSERT_TRUE(writer.write(image));
        EXPECT_EQ(TestPattern::readNumber(QImage::fromData(jpeg.data(), "jpeg")), number);
    }
    // A picture of 8 × 8 yields no number at all, not a wrong one.
    EXPECT_EQ(TestPattern::readNumber(QImage(8, 8, QImage::Format_RGB32)), std::nullopt);
}

TEST(TestPattern, BarsOnTopAndTheBandChangesEverySecond)
{
    // Sampling takes 100 pixels a bar: bar 2 is read at x = 250, its middle.
    QImage first(700, 100, QImage::Format_RGB32);
    TestPattern::draw(first, 5, 0);
    for (int bar = 0; bar < TestPattern::kBarCount; ++bar)
        EXPECT_EQ(first.pixelColor(bar * 100 + 50, 10), TestPattern::barColour(bar)) << bar;
    // Draws over a copy of the earlier picture, so the new band must fully replace the old one at
    // the sampled point.
    QImage later = first.copy();
    TestPattern::draw(later, 6, 1);
    EXPECT_EQ(first.pixelColor(350, 70), TestPattern::secondColour(0));
    EXPECT_EQ(later.pixelColor(350, 70), TestPattern::secondColour(1));
    EXPECT_NE(TestPattern::secondColour(0), TestPattern::secondColour(1));
}

TEST(TestPatternCameras, DescriptionsReadBackAndFaultyOnesAreRefused)
{
    const CameraInfo camera = testsupport::TestCameraFolder::camera(QStringLiteral("cam-a"),
                                                                    QStringLiteral("Test Camera A"), QSize(320, 240));
    // The description carries its own id, which wins over the "file" passed beside it.
    EXPECT_EQ(TestPatternCameras::parse(TestPatternCameras::describe(camera), QStringLiteral("file")).value(), camera);

    // Without an id the second argument becomes the id. Equal minimum and maximum rates are a
    // valid range.
    const Result<CameraInfo> named = TestPatternCameras::parse(
        R"({"formats":[{"pixelFormat":"MJPG","width":64,"height":48,"frameRates":[{"minimum":30,"maximum":30}]}]})",
        QStringLiteral("from-file"));
    ASSERT_TRUE(named.ok());
    EXPECT_EQ(named->id, QStringLiteral("from-file"));
    EXPECT_EQ(named->formats.first().pixelFormat, CameraPixelFormat::Mjpeg);

    // From the second entry on, each is valid JSON with one fault: no formats, an unknown pixel
    // format, zero width, no frame rates, or a minimum above the maximum.
    const char *faulty[] = {
        "not json",
        R"({"id":"x","formats":[]})",
        R"({"id":"x","formats":[{"pixelFormat":"WHAT","width":64,"height":48,"frameRates":[{"minimum":1,"maximum":30}]}]})",
        R"({"id":"x","formats":[{"pixelFormat":"YUYV","width":0,"height":48,"frameRates":[{"minimum":1,"maximum":30}]}]})",
        R"({"id":"x","formats":[{"pixelFormat":"YUYV","width":64,"height":48,"frameRates":[]}]})",
        R"({"id":"x","formats":[{"pixelFormat":"YUYV","width":64,"height":48,"frameRates":[{"minimum":30,"maximum":1}]}]})",
    };
    for (const char *json : faulty)
        EXPECT_FALSE(TestPatternCameras::parse(json, QStringLiteral("f")).ok()) << json;
}

TEST(TestPatternCameras, FilesPlugCamerasInAndOut)
{
    testsupport::TestCameraFolder folder;
    TestPatternCameras cameras(folder.path());
    // An existing but empty folder is a success with no cameras; the missing folder at the end of
    // this test is an error.
    EXPECT_TRUE(cameras.cameras().value().isEmpty());
    QObject context;
    int changes = 0;
    cameras.watch(&context, [&] { ++changes; });

    // B goes in before A, so the order checked below cannot come from the order of plugging in.
    ASSERT_TRUE(folder.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("b"), QStringLiteral("Test Camera B"))));
    ASSERT_TRUE(folder.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("a"), QStringLiteral("Test Camera A"))));
    // Waits for the list as well as a change, because two new files may be reported together or
    // one by one.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return changes > 0 && cameras.cameras().value().size() == 2; }));
    const QList<CameraInfo> listed = cameras.cameras().value();
    EXPECT_EQ(listed.at(0).name, QStringLiteral("Test Camera A"));
    EXPECT_EQ(listed.at(1).name, QStringLiteral("Test Camera B"));

    const int before = changes;
    ASSERT_TRUE(folder.plugOut(QStringLiteral("a")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return changes > before; }));
    EXPECT_EQ(cameras.cameras().value().size(), 1);

    EXPECT_EQ(TestPatternCameras(folder.path() + QStringLiteral("/none")).cameras().error().code(), kCameraUnavailable);
}

TEST(TestPatternCameras, AStreamShowsNumberedFramesStampedNowUntilItsFileGoes)
{
    testsupport::TestCameraFolder folder;
    const CameraInfo camera = testsupport::TestCameraFolder::camera(QStringLiteral("a"), QStringLiteral("Test Camera A"),
                                                                    QSize(320, 240));
    ASSERT_TRUE(folder.plugIn(camera));
    TestPatternCameras cameras(folder.path());
    // Declared before the stream, so it is destroyed after it, even when an ASSERT leaves the test
    // early.
    Received received;
    const qint64 openedAt = monotonicNow();
    Result<std::unique_ptr<CameraStream>> stream = cameras.open({ camera.id, camera.formats.first(), 30 }, received.frameHandler(), received.endHandler());
    ASSERT_TRUE(stream.ok()) << stream.error().localizedDescription().toStdString();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.frameCount() >= 5; }));

    ASSERT_TRUE(folder.plugOut(QStringLiteral("a")));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.endCount() == 1; }));
    // Destroyed before the mutex is taken: the handlers need that mutex, and a destructor waiting
    // for one of them would hang.
    stream.value().reset();

    // Held to the end of the test, so frameCount() and endCount(), which lock the same
    // non-recursive mutex, must not be called below.
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.ends.first().code(), kCameraDisconnected);
    EXPECT_EQ(received.framesAfterEnd, 0);
    // Starting from the opening time and ending with the check against now, the chain places every
    // stamp between the two.
    qint64 previousStamp = openedAt;
    for (qsizetype i = 0; i < received.frames.size(); ++i) {
        const CameraFrame &frame = received.frames.at(i);
        // Sequences start at 0 without gaps, so a lost, repeated or reordered frame shows here.
        EXPECT_EQ(frame.sequence, quint64(i));
        EXPECT_EQ(frame.picture.size(), QSize(320, 240));
        EXPECT_EQ(TestPattern::readNumber(frame.picture.image()), quint64(i));
        EXPECT_GE(frame.capturedAtNanoseconds, previousStamp);
        previousStamp = frame.capturedAtNanoseconds;
    }
    EXPECT_LE(previousStamp, monotonicNow());

    // Opening a camera whose file is gone reports not found, whereas the stream already open
    // reported a disconnection.
    EXPECT_EQ(cameras.open({ camera.id, camera.formats.first(), 30 }, {}, {}).error().code(), kCameraNotFound);
}
