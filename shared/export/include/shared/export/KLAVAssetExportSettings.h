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
    // Channels of the first audio track; 0 without one (the preset's stay).
    int audioChannels = 0;
    // Bits per second of the first video track's data; 0 when unknown.
    qint64 dataRate = 0;
};

// The encoder settings a movie is exported with for an export preset: the
// seven device and web presets from the program's own table (H.264 size,
// average bit rate, frame reordering, profile and level; AAC sample rate,
// channels and bit rate), the size presets fitted into their box with the
// source's own data rate. Every preset's key frames come at most 30 frames
// and at most 1 s apart. The pictures keep the source's aspect; a table
// preset scales a smaller source up to its box, a size preset only down.
// Sizes are even, as the encoder's pictures need.
//
// The cellular preset's sound is AAC-LC: HE-AAC has no encoder here.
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

    static inline const QString kFileTypeQuickTimeMovie = QStringLiteral("com.apple.quicktime-movie");
    static inline const QString kFileTypeMPEG4 = QStringLiteral("public.mpeg-4");
    static inline const QString kFileTypeAppleM4V = QStringLiteral("com.apple.m4v-video");

    // The M4V type alone for a table preset; QuickTime then MPEG-4 for any other name.
    static QStringList supportedFileTypesForPreset(const QString &preset);

    KLAVAssetExportSettings(const KLExportSourceFormat &source, const QString &preset);

    // The preset the settings are for: the highest quality is the largest size preset.
    const QString &preset() const { return mPreset; }
    // False for a name that is no preset: it has no settings.
    bool hasSettings() const { return mHasSettings; }
    const platform::VideoTrackSettings &videoSettings() const { return mVideo; }
    const platform::AudioTrackSettings &audioSettings() const { return mAudio; }

private:
    void applyTableEntry(const KLExportSourceFormat &source);
    void applySizePreset(const KLExportSourceFormat &source, QSize box);

    QString mPreset;
    bool mHasSettings = false;
    platform::VideoTrackSettings mVideo;
    platform::AudioTrackSettings mAudio;
};
