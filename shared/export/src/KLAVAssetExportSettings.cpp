/*
 * Turns a preset name and a description of the source into the video and audio settings of an
 * export. The constructor first resolves the highest-quality preset to a concrete size, then looks
 * the name up in two tables: rows with fixed rates and profiles, or plain sizes whose rates are
 * worked out from the source. A name found in neither table leaves mHasSettings untouched, which
 * is how an unknown preset is told from a known one.
 */
#include "shared/export/KLAVAssetExportSettings.h"

#include "QFDeviceUtilityKit_macOS/QFAppleDevice.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxKeyFrameFrames = 30;
constexpr double kMaxKeyFrameSeconds = 1.0;
constexpr qint64 kMebibit = 1048576;
constexpr qint64 kKibibit = 1024;
constexpr qint64 kStereoBitRate = 128000;

struct TableEntry
{
    // A bound rather than the output size: the source is scaled to fit inside it, and the box
    // itself is used only when the source's size is unknown.
    QSize box;
    qint64 videoBitRate;
    bool reordersFrames;
    const char *profile;
    const char *level; // empty: the encoder's choice
    int sampleRate;
    qint64 audioBitRate;
};

const QHash<QString, TableEntry> &presetTable()
{
    using S = KLAVAssetExportSettings;
    // Built on the first call and shared by later ones; the language makes that first
    // initialisation thread-safe.
    static const QHash<QString, TableEntry> table {
        { S::kPresetAppleM4VCellular, { { 400, 300 }, 220 * kKibibit, false, "baseline", "3.0", 32000, 36000 } },
        { S::kPresetAppleM4ViPod, { { 640, 480 }, 3 * kMebibit / 2, false, "baseline", "3.0", 48000, 128000 } },
        { S::kPresetAppleM4V480pSD, { { 640, 480 }, 3 * kMebibit, true, "main", "3.0", 48000, 160000 } },
        { S::kPresetAppleM4VAppleTV, { { 960, 540 }, 5 * kMebibit, true, "main", "3.1", 48000, 256000 } },
        { S::kPresetAppleM4VWiFi, { { 480, 360 }, 900 * kKibibit, false, "baseline", "", 48000, 128000 } },
        { S::kPresetAppleM4V720pHD, { { 1280, 720 }, 7 * kMebibit, true, "main", "3.1", 48000, 160000 } },
        // As much as the 480p row, although more pixels (see the header).
        { S::kPresetAppleM4V1080pHD, { { 1920, 1080 }, 3 * kMebibit, true, "main", "", 48000, 256000 } },
    };
    return table;
}

const QHash<QString, QSize> &sizePresets()
{
    using S = KLAVAssetExportSettings;
    static const QHash<QString, QSize> sizes {
        { S::kPreset3840x2160, { 3840, 2160 } },
        { S::kPreset1920x1080, { 1920, 1080 } },
        { S::kPreset1280x720, { 1280, 720 } },
        { S::kPreset960x540, { 960, 540 } },
        { S::kPreset640x480, { 640, 480 } },
    };
    return sizes;
}

// The nearest even number to the length, at least 2.
int evenLength(float length)
{
    // Halving, rounding and doubling gives the even number: 853.3 becomes 853, then 426.5, then
    // 427, and so 854. A length that rounds to 0 is raised to 2.
    return std::max(2, 2 * int(std::lround(std::round(length) / 2.0f)));
}

// The source scaled by the scale, its aspect kept.
QSize scaled(QSize source, float scale)
{
    return { evenLength(float(source.width()) * scale), evenLength(float(source.height()) * scale) };
}

float fittingScale(QSize source, QSize box)
{
    // An empty source has no side to divide by.
    if (source.isEmpty())
        return 1.0f;
    // The smaller ratio lets both sides fit: 1920x1080 in a 640x480 box gives min(0.333, 0.444),
    // hence 640x360.
    return std::min(float(box.width()) / float(source.width()), float(box.height()) / float(source.height()));
}

} // namespace

QSize KLAVAssetExportSettings::boxOfSizePreset(const QString &preset)
{
    // An unknown name gives a default QSize, which is invalid and counts as empty.
    return sizePresets().value(preset);
}

QStringList KLAVAssetExportSettings::supportedFileTypesForPreset(const QString &preset)
{
    // Any name outside the table, even an unknown one, gets the two general file types.
    if (presetTable().contains(preset))
        return { kFileTypeAppleM4V };
    return { kFileTypeQuickTimeMovie, kFileTypeMPEG4 };
}

QString KLAVAssetExportSettings::resolvedPreset(const KLExportSourceFormat &source, const QString &preset)
{
    // Below that system release the highest-quality name is returned as it is; neither table has a
    // row for it, so it yields no settings.
    if (preset != kPresetHighestQuality || QFAppleDevice::osVersionId() < kFirstReleaseWithHighestQuality)
        return preset;
    // Both sides must reach the largest size: a source that is wide enough but too low gets the
    // 1920x1080 preset.
    const bool largest = source.size.width() >= kLargestPresetSize.width() && source.size.height() >= kLargestPresetSize.height();
    return largest ? kPreset3840x2160 : kPreset1920x1080;
}

KLAVAssetExportSettings::KLAVAssetExportSettings(const KLExportSourceFormat &source, const QString &preset)
    : mPreset(resolvedPreset(source, preset))
{
    mVideo.keyFrameInterval = kMaxKeyFrameSeconds;
    mVideo.maxKeyFrameFrames = kMaxKeyFrameFrames;
    if (presetTable().contains(mPreset))
        applyTableEntry(source);
    else if (sizePresets().contains(mPreset))
        applySizePreset(source, sizePresets().value(mPreset));
}

void KLAVAssetExportSettings::applyTableEntry(const KLExportSourceFormat &source)
{
    const TableEntry entry = presetTable().value(mPreset);
    mHasSettings = true;
    // This scale may also enlarge: a 320x240 source in a 640x480 box becomes 640x480.
    // applySizePreset, by contrast, stops at the source's own size.
    mVideo.size = source.size.isEmpty() ? entry.box : scaled(source.size, fittingScale(source.size, entry.box));
    mVideo.bitRate = entry.videoBitRate;
    mVideo.reordersFrames = entry.reordersFrames;
    mVideo.profile = QString::fromLatin1(entry.profile);
    mVideo.level = QString::fromLatin1(entry.level);
    mAudio.sampleRate = entry.sampleRate;
    mAudio.bitRate = entry.audioBitRate;
    mAudio.channels = source.audioChannels > 0 ? source.audioChannels : 2;
}

void KLAVAssetExportSettings::applySizePreset(const KLExportSourceFormat &source, QSize box)
{
    mHasSettings = true;
    // The cap of 1.0 keeps small sources from growing, but the sides are still made even: 801x600
    // in a 1920x1080 box becomes 802x600.
    mVideo.size = source.size.isEmpty() ? box : scaled(source.size, std::min(1.0f, fittingScale(source.size, box)));
    // The row matters only when the source states no data rate: a 640x480 box then takes the 7
    // Mibit of the 720p row, a 3840x2160 box the 3 Mibit of the 1080p row.
    const QString rateRow = box.width() <= 1280 && box.height() <= 720 ? kPresetAppleM4V720pHD : kPresetAppleM4V1080pHD;
    mVideo.bitRate = source.dataRate > 0 ? source.dataRate : presetTable().value(rateRow).videoBitRate;
    mVideo.reordersFrames = false;
    mAudio.channels = source.audioChannels > 0 ? source.audioChannels : 2;
    // 64000 per channel, but never below the stereo rate: mono gets 128000, six channels get
    // 384000.
    mAudio.bitRate = std::max<qint64>(kStereoBitRate, kStereoBitRate / 2 * mAudio.channels);
}
