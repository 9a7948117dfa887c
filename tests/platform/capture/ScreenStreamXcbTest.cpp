/*
 * Records a window of known colours on an Xvfb screen and checks the frames a stream hands over:
 * their pixels and pacing, the pointer and its click ring, the frames left out or dropped, and the
 * requests refused. The fixture shows the window; a test prepares a stream, starts it with the
 * handler of a Received, runs the event loop until enough frames or counts have come, and stops it
 * before reading the pictures. Handler and test share the Received under its mutex. Stream areas
 * are in points with y up, whereas windows and the pointer are placed in root coordinates with y
 * down.
 */
#include "platform/capture/ScreenStreamXcb.h"

#include "TestServer.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/NullScreenStream.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <QMutex>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

using platform::ScreenFrame;
using platform::ScreenStreamSettings;
using platform::ScreenStreamXcb;

namespace {

// With the stream's area on this window, pixel (x, y) of a picture is root pixel (100 + x, 200 +
// y).
const QRect kRecordedWindow(100, 200, 160, 120);
// QImage::pixel() gives the alpha too, so the colours compared with it need the ff in front.
constexpr QRgb kRecordedBlue = 0xff2040c0;
// Where the ring of a click is drawn, about the pointer (XcbPointerPainter).
constexpr int kClickRingRadius = 22;

// The lower edge of the root rectangle becomes the origin: the recorded window gives y = 1024 -
// 200 - 120 = 704, hence (100, 704, 160, 120).
QRectF streamAreaPoints(const QRect &root)
{
    return { qreal(root.x()), qreal(kScreenHeight - root.y() - root.height()), qreal(root.width()), qreal(root.height()) };
}

// Stamps of frames are compared with this, which only works on the same monotonic clock and in the
// same unit.
qint64 streamClockNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What a stream handed over, kept as the test reads it.
struct Received
{
    // Guards the fields below while a stream runs. The handler takes it for each frame, so a test
    // must not hold it while it waits for more.
    QMutex mutex;
    QList<QImage> pictures; // copies
    QList<qint64> stamps;
    // Addresses of the pixels handed over. Being a set, it counts distinct buffers, however many
    // frames came in them.
    std::set<const uchar *> buffers;
    // A frame kept here keeps its buffer in use, so the stream cannot fill it again until the list
    // is cleared.
    QList<ScreenFrame> held;
    // Set before the start, or under the mutex once frames are coming.
    bool holds = false;

    // The lambda points back to this object, which therefore has to stay in place for as long as
    // the stream may call it.
    platform::ScreenStream::FrameHandler handler()
    {
        return [this](const ScreenFrame &frame) {
            const QMutexLocker lock(&mutex);
            // The copy is deep because buffers serve again: a shared image would show the pixels
            // of a later frame.
            pictures.append(frame.image.image().copy());
            stamps.append(frame.grabbedAtNanoseconds);
            buffers.insert(frame.image.constBits());
            if (holds)
                held.append(frame);
        };
    }
    // Takes the mutex itself, and QMutex is not recursive: do not call it with the lock held.
    qsizetype count()
    {
        const QMutexLocker lock(&mutex);
        return pictures.size();
    }
};

class ScreenStreamXcbTest : public ::testing::Test
{
protected:
    // A fatal failure in here keeps googletest from running the test body, so the tests can rely
    // on the display and the window.
    void SetUp() override
    {
        ASSERT_TRUE(display.isRunning());
        ASSERT_TRUE(desktop.isConnected());
        TestDesktop::WindowSpec spec;
        spec.rect = kRecordedWindow;
        spec.colour = kRecordedBlue;
        // Red in the upper left corner only, so a picture that is shifted or upside down shows:
        // (10, 10) must be red and (100, 100) blue.
        spec.patches = { { QRect(0, 0, 40, 30), 0xffff0000 } };
        window = desktop.createWindow(spec);
        // Well away from the window, which spans 100 to 259 across and 200 to 319 down.
        desktop.movePointer(QPoint(1000, 900));
        desktop.sync();
    }

    ScreenStreamSettings settingsOfTheWindow() const
    {
        ScreenStreamSettings settings;
        settings.area = streamAreaPoints(kRecordedWindow);
        settings.framesPerSecond = 30;
        settings.drawsPointer = false;
        return settings;
    }

    // Declared before the desktop, which needs its name to connect; destruction in reverse order
    // ends the desktop before the server.
    XvfbDisplay display;
    TestDesktop desktop { display.displayName() };
    xcb_window_t window = 0;
};

} // namespace

TEST_F(ScreenStreamXcbTest, HandsOnTheAreaAtItsFrameRateInBuffersUsedInTurn)
{
    ScreenStreamXcb stream(display.displayName());
    ASSERT_TRUE(stream.prepare(settingsOfTheWindow()).isNull());
    EXPECT_TRUE(stream.usesSharedMemory());
    EXPECT_EQ(stream.frameSize(), kRecordedWindow.size());
    Received received;
    const qint64 started = streamClockNow();
    ASSERT_TRUE(stream.start(received.handler()).isNull());
    // The 31st frame is due 30 periods after the first, so this covers one second.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.count() >= 31; }));
    stream.stop();
    const qint64 stopped = streamClockNow();

    const QMutexLocker lock(&received.mutex);
    const QImage &last = received.pictures.last();
    EXPECT_EQ(last.size(), kRecordedWindow.size());
    EXPECT_EQ(last.pixel(100, 100), kRecordedBlue);
    EXPECT_EQ(last.pixel(10, 10), 0xffff0000u);
    // With fresh memory for each frame the set would grow along with the pictures.
    EXPECT_LE(received.buffers.size(), size_t(ScreenStreamXcb::kBuffers)) << "a buffer per frame";
    EXPECT_GE(received.stamps.first(), started);
    EXPECT_LE(received.stamps.last(), stopped);
    // Thirty frames a second, each on its slot of the cadence: due a period
    // after the one before, not after it ended. A loaded machine may run a
    // tick late now and then; a stream that drifted or came in bursts has
    // most of its frames off their slots.
    std::vector<double> offsets;
    // Milliseconds between a frame's stamp and its slot counted from the first frame. Frame 3 is
    // due at 100 ms; stamped at 105 ms it has the offset 5.
    for (qsizetype i = 0; i < received.stamps.size(); ++i)
        offsets.push_back(double(received.stamps[i] - received.stamps[0]) / 1e6 - double(i) * 1000.0 / 30);
    std::vector<double> sorted = offsets;
    // The median is the anchor because the first frame may itself be late. If it came 20 ms late,
    // the others would sit near -20; measured from the median only the first is off, measured from
    // zero they all would be. A copy is partly sorted, leaving the offsets in frame order.
    std::nth_element(sorted.begin(), sorted.begin() + qsizetype(sorted.size() / 2), sorted.end());
    const double anchor = sorted[sorted.size() / 2];
    // A slot reaches half a period to either side, 16.7 ms at this rate; the limit lies just below
    // that.
    const auto offSlot = std::count_if(offsets.begin(), offsets.end(), [&](double offset) { return std::abs(offset - anchor) > 16.0; });
    EXPECT_LE(offSlot, 3) << "frames off their slots of " << offsets.size();
    // The handler keeps no frame here, so a buffer is free in time for each tick.
    EXPECT_EQ(stream.statistics().dropped, 0u);
    EXPECT_EQ(stream.statistics().delivered, quint64(received.pictures.size()));
}

TEST_F(ScreenStreamXcbTest, DrawsThePointerAndRingsItsClicks)
{
    ScreenStreamSettings settings = settingsOfTheWindow();
    settings.drawsPointer = true;
    settings.highlightsClicks = true;
    ScreenStreamXcb stream(display.displayName());
    ASSERT_TRUE(stream.prepare(settings).isNull());
    // Root (200, 270), on the blue and clear of the red patch.
    const QPoint inside = kRecordedWindow.topLeft() + QPoint(100, 70);
    desktop.movePointer(inside);
    desktop.sync();
    Received received;
    ASSERT_TRUE(stream.start(received.handler()).isNull());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.count() >= 3; }));
    // Read before the click, so the picture at beforeClick - 1 surely shows the time before it.
    // The one at beforeClick + 2 is the third after this count, which leaves the stream some
    // frames to notice the button. With a count of 3 these are pictures 2 and 5.
    const qsizetype beforeClick = received.count();
    desktop.click(inside);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.count() >= beforeClick + 4; }));
    stream.stop();

    const QMutexLocker lock(&received.mutex);
    // Xvfb's pointer is a black and white cross: no longer the window's blue under it.
    const QImage pointerShown = received.pictures[1];
    EXPECT_NE(pointerShown.pixel(100, 70), kRecordedBlue);
    // 50 pixels right of the pointer and 40 below it, where neither pointer nor ring reaches.
    EXPECT_EQ(pointerShown.pixel(150, 110), kRecordedBlue);
    // The ring around the pointer, out of the pointer's reach, after the click.
    const QPoint onRing(100 + kClickRingRadius, 70);
    EXPECT_EQ(received.pictures[beforeClick - 1].pixel(onRing), kRecordedBlue) << "no ring before the click";
    const QImage ringed = received.pictures[beforeClick + 2];
    EXPECT_NE(ringed.pixel(onRing), kRecordedBlue);
    // The window's own blue has red 0x20 and blue 0xc0, so red can only exceed blue where
    // something yellowish was drawn over it.
    EXPECT_GT(qRed(ringed.pixel(onRing)), qBlue(ringed.pixel(onRing))) << "the ring is yellow";
}

TEST_F(ScreenStreamXcbTest, LeavesOutFramesInWhichNothingChanged)
{
    ScreenStreamSettings settings = settingsOfTheWindow();
    settings.skipsUnchangedFrames = true;
    ScreenStreamXcb stream(display.displayName());
    ASSERT_TRUE(stream.prepare(settings).isNull());
    Received received;
    ASSERT_TRUE(stream.start(received.handler()).isNull());
    // Ten ticks without a change, a third of a second. The first frame has nothing to be compared
    // with and is handed over, hence the count of 1.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return stream.statistics().unchanged >= 10; }));
    EXPECT_EQ(received.count(), 1);

    // A change elsewhere on the screen changes nothing here.
    TestDesktop::WindowSpec elsewhere;
    elsewhere.rect = QRect(600, 600, 50, 50);
    desktop.createWindow(elsewhere);
    // Taken after the other window was made, so the ten further ticks are counted from there.
    const quint64 unchanged = stream.statistics().unchanged;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return stream.statistics().unchanged >= unchanged + 10; }));
    EXPECT_EQ(received.count(), 1);

    desktop.setWindowColour(window, 0xff00c000);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.count() == 2; }));
    stream.stop();
    const QMutexLocker lock(&received.mutex);
    EXPECT_EQ(received.pictures.last().pixel(100, 100), 0xff00c000u);
}

TEST_F(ScreenStreamXcbTest, CountsAndLogsTheFramesTheConsumerCouldNotTake)
{
    // Has to exist before the stream runs to catch what it logs.
    testsupport::LogCapture log;
    ScreenStreamXcb stream(display.displayName());
    ASSERT_TRUE(stream.prepare(settingsOfTheWindow()).isNull());
    Received received;
    received.holds = true;
    ASSERT_TRUE(stream.start(received.handler()).isNull());
    // Once each buffer sits in the held list, further ticks find none free and count as dropped;
    // the number delivered stays at kBuffers.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return stream.statistics().dropped >= 3; }));
    EXPECT_EQ(received.count(), ScreenStreamXcb::kBuffers);
    {
        // The lock ends with this block. Kept during the wait below, it would block both the
        // handler and count().
        const QMutexLocker lock(&received.mutex);
        received.held.clear();
        // Otherwise the handler would keep the next frames as well and the buffers would run out
        // again.
        received.holds = false;
    }
    const qsizetype taken = received.count();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.count() > taken; })) << "buffers given back serve again";
    stream.stop();
    EXPECT_FALSE(log.messagesContaining(QStringLiteral("every buffer was still held by the consumer")).isEmpty());
    EXPECT_FALSE(log.messagesContaining(QStringLiteral("could not be taken in time")).isEmpty());
}

TEST_F(ScreenStreamXcbTest, FollowsThePointerWithinItsDisplay)
{
    ScreenStreamSettings settings = settingsOfTheWindow();
    // The size is what matters here; the pictures are expected from around the pointer, not from
    // this corner.
    settings.area = streamAreaPoints(QRect(0, 0, 40, 30));
    settings.followsPointer = true;
    ScreenStreamXcb stream(display.displayName());
    ASSERT_TRUE(stream.prepare(settings).isNull());
    // The red patch of the window is in the middle of the area around this point.
    desktop.movePointer(kRecordedWindow.topLeft() + QPoint(20, 15));
    desktop.sync();
    Received received;
    ASSERT_TRUE(stream.start(received.handler()).isNull());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.count() >= 2; }));
    // In a corner of the screen the area stays on it.
    desktop.movePointer(QPoint(1279, 1023));
    desktop.sync();
    // Two frames more than at the move, as the next one may have been grabbed before it.
    const qsizetype moved = received.count();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.count() >= moved + 2; }));
    stream.stop();
    const QMutexLocker lock(&received.mutex);
    EXPECT_EQ(received.pictures[1].size(), QSize(40, 30));
    // The pointer is at root (120, 215), so the 40 by 30 area covers 100 to 139 and 200 to 229:
    // exactly the red patch, which is why opposite corners of the picture are both red.
    EXPECT_EQ(received.pictures[1].pixel(5, 5), 0xffff0000u);
    EXPECT_EQ(received.pictures[1].pixel(35, 25), 0xffff0000u);
    EXPECT_NE(received.pictures.last().pixel(5, 5), 0xffff0000u);
}

TEST_F(ScreenStreamXcbTest, RefusesWhatItCannotRecord)
{
    ScreenStreamXcb stream(display.displayName());
    ScreenStreamSettings off = settingsOfTheWindow();
    // Far outside the 1280 by 1024 screen, so no part of the area is left to grab.
    off.area = QRectF(5000, 5000, 10, 10);
    EXPECT_EQ(stream.prepare(off).code(), platform::kCaptureNothingToGrab);
    ScreenStreamSettings noDisplay = settingsOfTheWindow();
    noDisplay.displayId = 12345;
    EXPECT_EQ(stream.prepare(noDisplay).code(), platform::kCaptureNothingToGrab);
    ScreenStreamSettings tooFast = settingsOfTheWindow();
    // A rate of zero, from which no period between frames follows.
    tooFast.framesPerSecond = 0;
    EXPECT_EQ(stream.prepare(tooFast).code(), platform::kCaptureUnsupported);
    EXPECT_EQ(ScreenStreamXcb(display.displayName()).start({}).code(), platform::kCaptureFailed) << "not prepared";
    // A display that cannot be opened has a code of its own, apart from an area or display id that
    // is not there.
    EXPECT_EQ(ScreenStreamXcb(":4711").prepare(settingsOfTheWindow()).code(), platform::kCaptureUnavailable);

    platform::NullScreenStream none(QStringLiteral("no display here"));
    EXPECT_EQ(none.prepare(settingsOfTheWindow()).code(), platform::kCaptureUnavailable);
    EXPECT_EQ(none.start({}).code(), platform::kCaptureUnavailable);
}

// Starts its own display instead of using the fixture, because the extension has to be switched
// off when the server starts.
TEST(ScreenStreamXcbWithoutSharedMemory, ReadsThroughGetImage)
{
    XvfbDisplay display({ QSize(1280, 1024), { QStringLiteral("-extension"), QStringLiteral("MIT-SHM") } });
    ASSERT_TRUE(display.isRunning());
    TestDesktop desktop(display.displayName());
    TestDesktop::WindowSpec spec;
    spec.rect = kRecordedWindow;
    spec.colour = kRecordedBlue;
    desktop.createWindow(spec);
    ScreenStreamXcb stream(display.displayName());
    ScreenStreamSettings settings;
    settings.area = streamAreaPoints(kRecordedWindow);
    settings.drawsPointer = false;
    ASSERT_TRUE(stream.prepare(settings).isNull());
    // Preparing still succeeds without the extension; only the way the pixels are read differs.
    EXPECT_FALSE(stream.usesSharedMemory());
    Received received;
    ASSERT_TRUE(stream.start(received.handler()).isNull());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return received.count() >= 5; }));
    stream.stop();
    const QMutexLocker lock(&received.mutex);
    // The middle of the window, which has no red patch here.
    EXPECT_EQ(received.pictures.last().pixel(80, 60), kRecordedBlue);
    EXPECT_LE(received.buffers.size(), size_t(ScreenStreamXcb::kBuffers));
}
