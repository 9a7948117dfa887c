/*
 * Checks the pure functions that turn V4L2's codes, intervals, capability bits and errno values
 * into the platform's own terms, and those that build a camera's id and choose a stream's rate.
 * None of it needs a device: the tests are mostly tables of inputs with the answer expected for
 * each.
 */
#include "platform/camera/V4l2Description.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <linux/videodev2.h>

using namespace platform;

TEST(V4l2Description, PixelFormatsByTheirCodes)
{
    // Both JPEG codes fold into Mjpeg. XBGR32 counts as Bgra because its bytes lie in memory with
    // blue first. Formats without a value of their own become Other, and pixelFormatName then
    // falls back on the code's four letters.
    const struct
    {
        quint32 fourcc;
        CameraPixelFormat expected;
    } cases[] = {
        { V4L2_PIX_FMT_YUYV, CameraPixelFormat::Yuyv },
        { V4L2_PIX_FMT_NV12, CameraPixelFormat::Nv12 },
        { V4L2_PIX_FMT_MJPEG, CameraPixelFormat::Mjpeg },
        { V4L2_PIX_FMT_JPEG, CameraPixelFormat::Mjpeg },
        { V4L2_PIX_FMT_H264, CameraPixelFormat::H264 },
        { V4L2_PIX_FMT_XBGR32, CameraPixelFormat::Bgra },
        { V4L2_PIX_FMT_SGRBG8, CameraPixelFormat::Other },
        { V4L2_PIX_FMT_UYVY, CameraPixelFormat::Other },
    };
    for (const auto &c : cases)
        EXPECT_EQ(cameraPixelFormatOfFourcc(c.fourcc), c.expected) << pixelFormatName(CameraPixelFormat::Other, c.fourcc).toStdString();
    EXPECT_EQ(pixelFormatName(CameraPixelFormat::Other, V4L2_PIX_FMT_UYVY), QStringLiteral("UYVY"));
}

TEST(V4l2Description, FrameIntervalsAsRates)
{
    // An interval is seconds per frame as a fraction, so the rate is its inverse: 1/30 s gives 30,
    // and 1001/30000 s gives 30000 / 1001, about 29.97.
    EXPECT_EQ(frameRatesOfInterval(1, 30), (FrameRateRange { 30, 30 }));
    EXPECT_NEAR(frameRatesOfInterval(1001, 30000).maximum, 29.97, 0.001);
    // A zero in either part gives the empty range, not a division by zero.
    EXPECT_EQ(frameRatesOfInterval(0, 30), FrameRateRange {});
    EXPECT_EQ(frameRatesOfInterval(1, 0), FrameRateRange {});
    // The shortest interval gives the highest rate, the longest the lowest.
    EXPECT_EQ(frameRatesOfIntervals(1, 60, 1, 5), (FrameRateRange { 5, 60 }));
    // One unusable end voids the whole range, even though 1/60 alone would give 60.
    EXPECT_EQ(frameRatesOfIntervals(1, 60, 0, 0), FrameRateRange {});
}

TEST(V4l2Description, OnlyNodesThatStreamPicturesAreCameras)
{
    // Both bits are needed: a node that captures video but offers only read and write is turned
    // down, as is one that streams metadata or output.
    EXPECT_TRUE(isVideoCaptureNode(V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING));
    EXPECT_FALSE(isVideoCaptureNode(V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING));
    EXPECT_FALSE(isVideoCaptureNode(V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_READWRITE));
    EXPECT_FALSE(isVideoCaptureNode(V4L2_CAP_VIDEO_OUTPUT | V4L2_CAP_STREAMING));
}

TEST(V4l2Description, AFailedCallSaysWhatBecameOfTheCamera)
{
    // EINVAL is the case here that turns on settingFormat: while a format is being set it means
    // the format was refused, otherwise the stream failed. ENOMEM during the same step is still a
    // stream failure.
    const struct
    {
        int error;
        bool settingFormat;
        CameraErrorCode expected;
    } cases[] = {
        { EBUSY, false, kCameraBusy },
        { EBUSY, true, kCameraBusy },
        { ENODEV, false, kCameraDisconnected },
        { ENXIO, false, kCameraDisconnected },
        { EINVAL, true, kCameraFormatRefused },
        { EINVAL, false, kCameraStreamFailed },
        { EIO, false, kCameraStreamFailed },
        { ENOMEM, true, kCameraStreamFailed },
    };
    for (const auto &c : cases)
        EXPECT_EQ(cameraErrorCodeOfErrno(c.error, c.settingFormat), c.expected) << c.error << " " << c.settingFormat;
}

TEST(V4l2Description, ACameraKeepsItsIdWhenItsNodeNumberChanges)
{
    const QString path = QStringLiteral("pci-0000:00:14.0-usb-0:2:1.0");
    // The id comes from the first source that can be used: serial, then bus path, then node.
    // "046d_C920" with an empty short serial is passed over, since cameras of the same model would
    // share it. A node index above 0 is appended, as in "#1", to keep two nodes on one path apart.
    const struct
    {
        const char *what;
        QString serial, serialShort, idPath, node;
        int index;
        QString expected;
    } cases[] = {
        { "a serial of its own", "046d_C920_ABC123", "ABC123", path, "/dev/video0", 0, "serial:046d_C920_ABC123" },
        { "the same camera on another port", "046d_C920_ABC123", "ABC123", "pci-0000:00:14.0-usb-0:3:1.0",
          "/dev/video4", 0, "serial:046d_C920_ABC123" },
        { "no serial of its own: the port", "046d_C920", "", path, "/dev/video0", 0, "path:" + path },
        { "no serial, replugged on the port", "046d_C920", "", path, "/dev/video2", 0, "path:" + path },
        { "a second node of the camera", "", "", path, "/dev/video1", 1, "path:" + path + "#1" },
        { "nothing but the node", "", "", "", "/dev/video7", 0, "node:/dev/video7" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(v4l2CameraId(c.serial, c.serialShort, c.idPath, c.node, c.index), c.expected) << c.what;
}

TEST(CameraFormat, TheRateAStreamRunsAt)
{
    CameraFormat format;
    // The gap between 15 and 30 is what makes the choice visible. Asking 0 gives the highest rate,
    // and 10 lies in a range and is kept. 24 goes to 30 (6 away, against 9 to 15), 20 goes to 15
    // (5 away, against 10), and 1 and 60 go to the nearest end.
    format.frameRates = { { 5, 15 }, { 30, 30 } };
    const struct
    {
        double asked, expected;
    } cases[] = { { 0, 30 }, { 10, 10 }, { 1, 5 }, { 24, 30 }, { 20, 15 }, { 60, 30 } };
    for (const auto &c : cases)
        EXPECT_EQ(chooseFrameRate(format, c.asked), c.expected) << c.asked;
}
