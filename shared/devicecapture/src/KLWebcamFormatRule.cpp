/*
 * Picks a webcam recording format: the profile level gives a size limit, and one pass over the
 * formats keeps the index of the best so far. The result is an index into the list passed in, so
 * it holds only for that list.
 */
#include "shared/devicecapture/KLWebcamFormatRule.h"

#include <QHash>

QSize maxResolutionForProfileLevel(const QString &profileLevel)
{
    static const QHash<QString, QSize> sizes = {
        { QStringLiteral("H264_Baseline_3_0"), { 640, 480 } },
        { QStringLiteral("H264_Main_3_0"), { 640, 480 } },
        { QStringLiteral("H264_Baseline_3_1"), { 1280, 720 } },
        { QStringLiteral("H264_Main_3_1"), { 1280, 720 } },
        { QStringLiteral("H264_Main_3_2"), { 1280, 720 } },
        { QStringLiteral("H264_Baseline_4_1"), { 1920, 1088 } },
        { QStringLiteral("H264_Main_4_1"), { 1920, 1088 } },
        { QStringLiteral("H264_High_4_0"), { 1920, 1088 } },
        { QStringLiteral("H264_High_4_1"), { 1920, 1088 } },
    };
    return sizes.value(profileLevel, QSize(0, 0));
}

std::optional<qsizetype> highFrameRateFormatForProfile(const QList<platform::CameraFormat> &formats,
                                                       const QString &profileLevel, int minFps)
{
    const QSize limit = profileLevel.isEmpty() ? QSize(1920, 1088) : maxResolutionForProfileLevel(profileLevel);
    std::optional<qsizetype> best;
    QSize bestSize(0, 0);
    for (qsizetype index = 0; index < formats.size(); ++index) {
        const platform::CameraFormat &format = formats.at(index);
        const int height = format.size.height();
        // 1080 lines count as 1088 do: cameras give 1080p as 1920 × 1080.
        if (height != 480 && height != 720 && height != 1080 && height != 1088)
            continue;
        for (const platform::FrameRateRange &range : format.frameRates) {
            // With 1280 × 720, 1920 × 1080 and 640 × 480 in that order, best becomes 0, then 1,
            // and stays 1, as 480 is below 1080 and 640 below 1920.
            const bool larger = height >= bestSize.height() || format.size.width() >= bestSize.width();
            const bool fits = format.size.width() <= limit.width() && height <= limit.height();
            // One range whose top reaches minFps is enough: 5 to 30 passes for 30. A format
            // without ranges is never chosen.
            if (larger && fits && range.maximum >= minFps) {
                best = index;
                bestSize = format.size;
            }
        }
    }
    return best;
}
