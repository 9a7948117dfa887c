/*
 * Checks which camera format is picked for a profile level and a wanted rate of 30 frames a
 * second, and the largest size each level allows.
 */
#include "shared/devicecapture/KLWebcamFormatRule.h"

#include <gtest/gtest.h>

using platform::CameraFormat;

namespace {

// Gives the format a single rate range from 5 to maxFps, so the cases differ only in size and top
// rate.
CameraFormat format(int width, int height, double maxFps)
{
    CameraFormat f;
    f.size = QSize(width, height);
    f.frameRates = { { 5, maxFps } };
    return f;
}

} // namespace

// 1088 is 1080 rounded up to whole 16-pixel blocks (68 x 16). A level the rule doesn't know yields
// 0 x 0.
TEST(KLWebcamFormatRule, ProfileLevelSizes)
{
    const struct
    {
        const char *level;
        QSize size;
    } cases[] = { { "H264_Baseline_3_0", { 640, 480 } }, { "H264_Main_3_0", { 640, 480 } }, { "H264_Main_3_1", { 1280, 720 } }, { "H264_Main_3_2", { 1280, 720 } }, { "H264_Baseline_4_1", { 1920, 1088 } }, { "H264_High_4_1", { 1920, 1088 } }, { "H264_High_5_2", { 0, 0 } } };
    for (const auto &c : cases)
        EXPECT_EQ(maxResolutionForProfileLevel(QString::fromLatin1(c.level)), c.size) << c.level;
}

TEST(KLWebcamFormatRule, TheLargestFittingFormatThatReachesTheRate)
{
    const struct
    {
        const char *what;
        QList<CameraFormat> formats;
        const char *level;
        // An index into formats, or nothing when none fits. With two equal formats the result is
        // 1, so an equal candidate must replace the earlier one.
        std::optional<qsizetype> chosen;
    } cases[] = {
        { "1080p counts as 1088 does", { format(1280, 720, 30), format(1920, 1080, 30) }, "", 1 },
        { "Main 3.1 stops at 720p", { format(640, 480, 30), format(1280, 720, 30), format(1920, 1080, 30) }, "H264_Main_3_1", 1 },
        { "the later of two equal formats", { format(1280, 720, 30), format(1280, 720, 30) }, "", 1 },
        { "25 fps is never enough", { format(1280, 720, 25) }, "", std::nullopt },
        { "other heights do not count", { format(800, 600, 30), format(1024, 576, 30) }, "", std::nullopt },
        { "an unknown level lets nothing fit", { format(640, 480, 30) }, "H264_High_5_2", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(highFrameRateFormatForProfile(c.formats, QString::fromLatin1(c.level), 30), c.chosen) << c.what;
}
