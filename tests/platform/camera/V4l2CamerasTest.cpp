/*
 * Takes a real camera from listing to first picture, and skips where the machine offers none. The
 * first listed camera's id and first format go into open(), whose callback fills a list under a
 * mutex while the test runs the event loop until a frame is there.
 */
#include "platform/camera/V4l2Cameras.h"

#include "testsupport/EventLoopWait.h"

#include <QDir>

#include <gtest/gtest.h>

#include <mutex>

using namespace platform;

// Only where the machine has a camera: its formats as the driver lists them,
// and one frame from the first of them.
TEST(V4l2Cameras, ARealCameraListsItsFormatsAndGivesAFrame)
{
    if (QDir(QStringLiteral("/dev")).entryList({ QStringLiteral("video*") }, QDir::System).isEmpty())
        GTEST_SKIP() << "This machine has no /dev/video* node, so no camera to try.";
    if (!V4l2Cameras::unavailableReason().isEmpty())
        GTEST_SKIP() << V4l2Cameras::unavailableReason().toStdString();
    V4l2Cameras cameras;
    const Result<QList<CameraInfo>> listed = cameras.cameras();
    ASSERT_TRUE(listed.ok());
    if (listed->isEmpty())
        GTEST_SKIP() << "The video nodes here give no pictures (metadata or output nodes only).";
    const CameraInfo &camera = listed->first();
    EXPECT_FALSE(camera.id.isEmpty());
    // An id of this form is the fallback for a device with neither serial nor bus path, and it
    // changes with the node number.
    EXPECT_FALSE(camera.id.startsWith(QStringLiteral("node:")) && camera.id.contains(QStringLiteral("/dev/video")))
        << "a camera of a real bus has a path or a serial";
    ASSERT_FALSE(camera.formats.isEmpty());
    for (const CameraFormat &format : camera.formats) {
        EXPECT_FALSE(format.size.isEmpty());
        EXPECT_GT(format.maxFrameRate(), 0);
    }

    // Both the callback and the waiting test lock it around frames, so frames may arrive on
    // another thread.
    std::mutex mutex;
    QList<CameraFrame> frames;
    Result<std::unique_ptr<CameraStream>> stream = cameras.open(
        { camera.id, camera.formats.first(), 0 },
        [&](const CameraFrame &frame) {
            std::lock_guard lock(mutex);
            frames.append(frame);
        },
        [](const Error &) {});
    ASSERT_TRUE(stream.ok()) << stream.error().localizedDescription().toStdString();
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        std::lock_guard lock(mutex);
        return !frames.isEmpty();
    }));
    // The next line reads frames without the lock, so the stream has to be gone first.
    stream.value().reset();
    EXPECT_EQ(frames.first().picture.size(), camera.formats.first().size);
}
