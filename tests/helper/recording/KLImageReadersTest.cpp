/*
 * Tests two readers that grab pictures from a virtual X display, one of a single window and one of
 * what lies beneath a window. A reader hands each frame with its time to a creator; here that is a
 * collector which keeps copies and can pass the frames on to a movie writer. The window and its
 * colours are known, so pixels can be compared exactly. The creator has to be set before a reader
 * starts, and the writer is stopped only after the reader is gone, so that no frame arrives late.
 */
#include "helper/recording/KLScreenImageReader.h"
#include "helper/recording/KLVideoCreator.h"
#include "helper/recording/KLWindowReader.h"
#include "helper/recording/KLWindowWriter.h"

#include "MovieCheck.h"
#include "helper/recording/KLRecordingKeys.h"

#include "platform/av/MediaEngine.h"
#include "platform/capture/DisplayInfoRandr.h"
#include "platform/capture/ScreenGrabberXcb.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <QMutex>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kWindowBlue = 0xff2040c0;
constexpr QRgb kCoverRed = 0xffd02020;

// The frames a reader hands over, and a writer they may go on to.
class Frames : public KLVideoCreator
{
public:
    void didCaptureVideoPixelBuffer(const platform::VideoFrame &frame, const platform::MediaTime &time) override
    {
        // Frames may arrive on another thread than the test's, so the lists are used under the
        // lock while a reader runs.
        const QMutexLocker lock(&mutex);
        // The deep copy keeps the picture valid whatever happens to the frame's memory after this
        // call.
        pictures.append(frame.image().copy());
        times.append(time);
        // Forwarding under the same lock keeps the writer's frames in step with the lists, whose
        // length is later compared with the movie's.
        if (writer)
            writer->didCaptureVideoPixelBuffer(frame, time);
    }
    qsizetype count()
    {
        const QMutexLocker lock(&mutex);
        return pictures.size();
    }

    QMutex mutex;
    QList<QImage> pictures;
    QList<platform::MediaTime> times;
    KLWindowWriter *writer = nullptr;
};

class KLImageReaders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning());
        // The order counts: the display must be up before it is made the current one, and the
        // connection must stand before a window is created.
        display.useAsDisplay();
        ASSERT_TRUE(desktop.isConnected());
        TestDesktop::WindowSpec spec;
        spec.rect = QRect(100, 100, 200, 160);
        spec.colour = kWindowBlue;
        window = desktop.createWindow(spec);
        displays = platform::DisplayInfoRandr(display.displayName()).displays().valueOr({});
        // info() takes the first display without a check of its own, so an empty list has to end
        // the test here.
        ASSERT_FALSE(displays.isEmpty());
    }

    RecordingSetup info(quint32 windowOfInfo) const
    {
        RecordingSetup setup;
        setup.displays = displays;
        setup.displayId = displays.first().id;
        setup.framesPerSecond = 30;
        setup.windowId = windowOfInfo;
        return setup;
    }

    // Declared before the desktop, whose initialiser asks it for its name; members are built in
    // this order and destroyed in reverse.
    XvfbDisplay display;
    TestDesktop desktop { display.displayName() };
    xcb_window_t window = 0;
    QList<platform::Display> displays;
};

} // namespace

TEST_F(KLImageReaders, AWindowReaderPollsTheWindowIntoAWindowWritersMovie)
{
    const QString path = testsupport::pathInHome(QStringLiteral("window.mov"));
    // The negative height stands for a flipped size; the movie must still come out 200 × 160.
    auto writer = KLWindowWriter::create(path, QSizeF(200, -160), 30);
    ASSERT_TRUE(writer) << qPrintable(writer.error().localizedDescription());
    Frames frames;
    frames.writer = writer->get();
    auto reader = std::make_unique<KLWindowReader>(info(window), std::make_unique<platform::ScreenGrabberXcb>(display.displayName()));
    EXPECT_EQ(reader->scaleFactor(), 1.0);
    EXPECT_EQ(reader->startTime(), 0.0);
    reader->setCreator(&frames);
    reader->start();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return frames.count() >= 6; }));
    reader->stop();
    // A tick already under way may still deliver after stop(), so this count may grow by one.
    const qsizetype atStop = frames.count();
    reader.reset();
    EXPECT_LE(frames.count(), atStop + 1) << "at most the tick under way";
    writer.value()->stop();

    // Times are counted in ticks of a thirtieth of a second and begin with 1, so the first frame
    // is at 1/30 and not at 0.
    for (qsizetype i = 0; i < frames.times.size(); ++i)
        EXPECT_EQ(frames.times[i], platform::MediaTime(i + 1, 30)) << "frame " << i;
    EXPECT_EQ(frames.pictures.first().size(), QSize(200, 160));
    EXPECT_TRUE(moviecheck::isNear(frames.pictures.first().pixel(100, 80), kWindowBlue, 0));
    auto movie = platform::MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(movie) << qPrintable(movie.error().localizedDescription());
    EXPECT_EQ(movie.value()->info().pixelSize, QSize(200, 160)) << "the size's magnitudes";
    EXPECT_EQ(movie.value()->videoFrameTimes()->starts.size(), frames.times.size());
    EXPECT_TRUE(moviecheck::changeTo(**movie, kWindowBlue).has_value());
}

TEST_F(KLImageReaders, AScreenReaderTakesWhatLiesBelowItsWindow)
{
    // From y-up to y-down: 900 − 800 − 100 = 0, so an area that touches the top edge starts at 0.
    EXPECT_EQ(KLScreenImageReader::flippedArea(QRectF(10, 800, 50, 100), 900), QRectF(10, 0, 50, 100)) << "the top edge";
    // Under a compositing manager a covered window keeps its contents, which the reader needs to
    // see below the cover.
    ASSERT_TRUE(desktop.startCompositor());
    TestDesktop::WindowSpec coverSpec;
    coverSpec.rect = QRect(80, 80, 300, 300);
    coverSpec.colour = kCoverRed;
    const xcb_window_t cover = desktop.createWindow(coverSpec);
    // Without this wait the blue window could be grabbed before the cover is painted, and the test
    // would prove nothing.
    ASSERT_TRUE(TestDesktop::waitFor([&] { return desktop.screen(QRect(150, 150, 1, 1)).pixel(0, 0) == kCoverRed; }));

    Frames frames;
    KLScreenImageReader reader(info(cover), std::make_unique<platform::ScreenGrabberXcb>(display.displayName()));
    // The window's middle, in the display's y-up points (1024 high).
    reader.setAnnotation([] { return QRectF(150, 1024 - 130 - 100, 100, 100); });
    // The area's top is 1024 − 794 − 100 = 130 from above, so it spans 150 to 250 across and 130
    // to 230 down, wholly within the window.
    reader.setCreator(&frames);
    reader.start();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return frames.count() >= 2; }))
        << "frames: " << frames.count() << ", the compositing manager runs: " << desktop.compositorRuns();
    reader.stop();
    // Locals are destroyed in reverse order, so the lock is released before the reader goes, and
    // the reader goes before the frames it delivers to.
    const QMutexLocker lock(&frames.mutex);
    EXPECT_EQ(frames.pictures.first().size(), QSize(100, 100));
    // Pixel (50, 50) of the area is (200, 180) on the screen, the centre of the blue window.
    EXPECT_TRUE(moviecheck::isNear(frames.pictures.first().pixel(50, 50), kWindowBlue, 0))
        << "not the cover above it: " << std::hex << frames.pictures.first().pixel(50, 50);
}
