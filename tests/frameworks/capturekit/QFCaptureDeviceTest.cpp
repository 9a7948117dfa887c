/*
 * Feeds lists of camera formats to fastestFormat and checks the index and frame rate it picks,
 * then lets configureVideoCaptureDeviceForHighFrameRate make the same choice on a device. The rate
 * counts first, the picture size breaks a tie of rates, and the earlier format wins when both are
 * equal.
 */
#include "QFCaptureKit/QFCaptureDevice.h"
#include "QFCaptureKit/QFCaptureUtility.h"

#include <gtest/gtest.h>

using platform::CameraFormat;
using platform::FrameRateRange;

namespace {

CameraFormat format(int width, int height, QList<FrameRateRange> rates)
{
    CameraFormat f;
    f.pixelFormat = platform::CameraPixelFormat::Yuyv;
    f.size = QSize(width, height);
    f.frameRates = rates;
    return f;
}

} // namespace

TEST(QFCaptureDevice, TheFastestFormatWins)
{
    // In the 240 fps row neither 240 nor the 120 listed after it may count, which leaves format 0
    // with 30 at best, so the 60 of format 1 wins.
    const struct
    {
        const char *what;
        QList<CameraFormat> formats;
        qsizetype index; // -1: none
        double rate;
    } cases[] = {
        { "60 fps at 1080p over 30 and 60 at 720p",
          { format(1280, 720, { { 30, 30 } }), format(1280, 720, { { 60, 60 } }), format(1920, 1080, { { 60, 60 } }) },
          2,
          60 },
        { "the larger picture only on a tie of rates",
          { format(1920, 1080, { { 30, 30 } }), format(640, 480, { { 60, 60 } }) },
          1,
          60 },
        { "a 240 fps range ends its format's ranges",
          { format(640, 480, { { 30, 30 }, { 240, 240 }, { 120, 120 } }), format(320, 240, { { 60, 60 } }) },
          1,
          60 },
        { "the earlier of two equal formats",
          { format(640, 480, { { 30, 30 } }), format(640, 480, { { 30, 30 } }) },
          0,
          30 },
        { "no positive rate", { format(640, 480, { { 0, 0 } }) }, -1, 0 },
    };
    for (const auto &c : cases) {
        const std::optional<QFFastestFormat> best = fastestFormat(c.formats);
        EXPECT_EQ(best ? best->formatIndex : -1, c.index) << c.what;
        EXPECT_EQ(best ? best->range.maximum : 0, c.rate) << c.what;
    }

    // There is no active format and a rate of 0 to start with, so the checks below pass only if
    // the call sets both.
    QFPlatformDevice device { "cam", "Camera", kQFMediaTypeVideo, cases[0].formats, std::nullopt, 0 };
    QFCaptureUtility::configureVideoCaptureDeviceForHighFrameRate(device);
    EXPECT_EQ(device.activeFormat, cases[0].formats.at(2));
    EXPECT_EQ(device.activeFrameRate, 60);
}
