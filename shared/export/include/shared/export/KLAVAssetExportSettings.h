#pragma once

#include "platform/av/MovieWriter.h"

#include <QSize>
#include <QString>
#include <QStringList>

// What a movie is exported from, as the settings are fitted to it.
struct KLExportSourceFormat
{
    // The natural size of the first video track (of the project: its render size).
    QSize size;
    // The most channels of any of its audio tracks; 0 without one (two are written).
    int audioChannels = 0;
    // Bits per second of the first video track's data; 0 when unknown.
    qint64 dataRate = 0;
};

// The encoder settings a movie is exported with for an export preset, for
// libx264 and FFmpeg's AAC encoder: the bit rate is x264's average rate,
// frame reordering is B-frames on or off, and every preset's key frames come
// at most 30 frames and at most 1 s apart. Sizes are even, as the encoder's
// pictures need, and keep the source's aspect.
//
// The seven device and web presets come from the program's own table (H.264
// size, average bit rate, frame reordering, profile and level; AAC sample
// rate and bit rate, the source's channels): a source is fitted into the
// preset's box, a smaller one scaled up. The table is in one place, the .cpp
// file. Its 1080p row asks for 3 Mbit/s, as much as the 480p row and less
// than the 720p row: plainly low, but movies exported elsewhere with these
// presets have that rate, and it is kept for them. The cellular row asks for
// HE-AAC, which Debian's FFmpeg cannot encode: its sound is AAC-LC at the
// row's rate and channels.
//
// The size presets (3840×2160, 1920×1080, 1280×720, 960×540, 640×480) follow
// this rule: the source fitted inside the box, its aspect kept, never scaled
// up; the source's own data rate when it has one, else the 720p row's rate
// for a box up to 1280×720 and the 1080p row's for a larger one; no frame
// reordering; AAC at 48 kHz with the source's channels, 64 kbit/s a channel
// and at least 128 kbit/s.
//
// The highest quality is the 1920×1080 preset, and the 3840×2160 one for a
// source at least that large.
class KLAVAssetExportSettings
{
public:
    static inline const QString kPresetHighestQuality = QStringLiteral("AVAssetExportPresetHighestQuality");
    static inline const QString kPreset640x480 = QStringLiteral("AVAssetExportPreset640x480");
    static inline const QString kPreset960x540 = QStringLiteral("AVAssetExportPreset960x540");
    static inline const QString kPreset1280x720 = QStringLiteral("AVAssetExportPreset1280x720");
    static inline const QString kPreset1920x1080 = QStringLiteral("AVAssetExportPreset1920x1080");
    static inline const QString kPreset3840x2160 = QStringLiteral("AVAssetExportPreset3840x2160");
    static inline const QString kPresetAppleM4VCellular = QStringLiteral("AVAssetExportPresetAppleM4VCellular");
    static inline const QString kPresetAppleM4ViPod = QStringLiteral("AVAssetExportPresetAppleM4ViPod");
    static inline const QString kPresetAppleM4V480pSD = QStringLiteral("AVAssetExportPresetAppleM4V480pSD");
    static inline const QString kPresetAppleM4VAppleTV = QStringLiteral("AVAssetExportPresetAppleM4VAppleTV");
    static inline const QString kPresetAppleM4VWiFi = QStringLiteral("AVAssetExportPresetAppleM4VWiFi");
    static inline const QString kPresetAppleM4V720pHD = QStringLiteral("AVAssetExportPresetAppleM4V720pHD");
    static inline const QString kPresetAppleM4V1080pHD = QStringLiteral("AVAssetExportPresetAppleM4V1080pHD");

    // The release code (QFAppleDevice::osVersionId()) from which on the highest
    // quality and the 3840×2160 preset are offered.
    static constexpr int kFirstReleaseWithHighestQuality = 6;
    static constexpr QSize kLargestPresetSize { 3840, 2160 };

    static inline const QString kFileTypeQuickTimeMovie = QStringLiteral("com.apple.quicktime-movie");
    static inline const QString kFileTypeMPEG4 = QStringLiteral("public.mpeg-4");
    static inline const QString kFileTypeAppleM4V = QStringLiteral("com.apple.m4v-video");

    // The box of a size preset; empty for any other name.
    static QSize boxOfSizePreset(const QString &preset);
    // The M4V type alone for a table preset; QuickTime then MPEG-4 for any other name.
    static QStringList supportedFileTypesForPreset(const QString &preset);

    KLAVAssetExportSettings(const KLExportSourceFormat &source, const QString &preset);

    // The preset the settings are for, the highest quality resolved.
    const QString &preset() const { return mPreset; }
    // False for a name that is no preset: it has no settings.
    bool hasSettings() const { return mHasSettings; }
    const platform::VideoTrackSettings &videoSettings() const { return mVideo; }
    const platform::AudioTrackSettings &audioSettings() const { return mAudio; }

private:
    void applyTableEntry(const KLExportSourceFormat &source);
    void applySizePreset(const KLExportSourceFormat &source, QSize box);
    static QString resolvedPreset(const KLExportSourceFormat &source, const QString &preset);

    QString mPreset;
    bool mHasSettings = false;
    platform::VideoTrackSettings mVideo;
    platform::AudioTrackSettings mAudio;
};
