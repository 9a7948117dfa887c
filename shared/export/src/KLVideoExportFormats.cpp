/*
 * Decides which video formats are offered for a movie of a given size on a given system release,
 * and translates between format keys, presets, file types and extensions. The constructor builds
 * the list once, in display order: the movie itself, resolutions, devices, Mac and PC, web.
 * Separators and the default index depend on what was added before, so the order of the steps
 * there matters.
 */
#include "shared/export/KLVideoExportFormats.h"

#include "shared/export/KLAVAssetExportSettings.h"

#include <QHash>

namespace {

using S = KLAVAssetExportSettings;

// Below the release with highest quality, the movie format falls back to the 1920x1080 preset, so
// taller movies are not offered it.
constexpr int kTallestMovieBeforeHighestQuality = 1080;

// The movie and web formats have no entry, as their presets depend on the release and the network;
// presetForFormat works them out.
const QHash<QString, QString> &presetsOfFormats()
{
    static const QHash<QString, QString> presets {
        { KLVideoExportFormats::k480p, S::kPreset640x480 },
        { KLVideoExportFormats::k720p, S::kPreset1280x720 },
        { KLVideoExportFormats::k1080p, S::kPreset1920x1080 },
        { KLVideoExportFormats::k2160p, S::kPreset3840x2160 },
        { KLVideoExportFormats::kIPod, S::kPresetAppleM4ViPod },
        { KLVideoExportFormats::kAppleTV, S::kPresetAppleM4V720pHD },
        { KLVideoExportFormats::kIPhone1080, S::kPresetAppleM4V1080pHD },
        { KLVideoExportFormats::kMacAndPC, S::kPreset1920x1080 },
    };
    return presets;
}

const QHash<QString, QString> &descriptionsOfFormats()
{
    static const QHash<QString, QString> descriptions {
        { KLVideoExportFormats::kMovie, QStringLiteral("FormatMovieDescription") },
        { KLVideoExportFormats::k480p, QStringLiteral("Format480pDescription") },
        { KLVideoExportFormats::k720p, QStringLiteral("Format720pDescription") },
        { KLVideoExportFormats::k1080p, QStringLiteral("Format1080pDescription") },
        { KLVideoExportFormats::k2160p, QStringLiteral("Format2160pDescription") },
        { KLVideoExportFormats::kIPod, QStringLiteral("FormatIPodDescription") },
        { KLVideoExportFormats::kAppleTV, QStringLiteral("FormatAppleTVDescription") },
        { KLVideoExportFormats::kIPhone1080, QStringLiteral("FormatiPhone1080HDDescription") },
        { KLVideoExportFormats::kMacAndPC, QStringLiteral("FormatMacAndPCDescription") },
    };
    return descriptions;
}

QStringList everyPreset()
{
    return { S::kPresetHighestQuality, S::kPreset640x480, S::kPreset960x540, S::kPreset1280x720, S::kPreset1920x1080,
             S::kPreset3840x2160, S::kPresetAppleM4VCellular, S::kPresetAppleM4ViPod, S::kPresetAppleM4V480pSD,
             S::kPresetAppleM4VAppleTV, S::kPresetAppleM4VWiFi, S::kPresetAppleM4V720pHD, S::kPresetAppleM4V1080pHD };
}

} // namespace

KLVideoExportFormats::KLVideoExportFormats(QSize movieSize, int releaseCode)
    : mMovieSize(movieSize), mReleaseCode(releaseCode), mAvailablePresets(movieSize.isEmpty() ? QStringList() : everyPreset())
{
    const bool highestQuality = mReleaseCode >= S::kFirstReleaseWithHighestQuality;
    const bool withMovie = highestQuality || mMovieSize.height() <= kTallestMovieBeforeHighestQuality;
    if (withMovie) {
        add(kMovie, false);
        mDefaultFormat = 0;
    }
    // The default index below relies on these running from smallest to largest.
    QStringList resolutions { k480p, k720p, k1080p };
    if (highestQuality)
        resolutions.append(k2160p);
    addGroup(resolutions, true);
    // Without the movie format the last resolution added, the largest, becomes the default: with
    // all three in the list that is index 2, 1080p. This has to happen before the devices are
    // appended.
    if (!withMovie)
        mDefaultFormat = int(mFormats.size()) - 1;
    // Comparing the count before and after tells whether any device got in; web then needs a
    // separator only if devices or Mac and PC stand before it.
    const qsizetype beforeDevices = mFormats.size();
    addGroup({ kIPod, kAppleTV, kIPhone1080 }, false);
    const bool devicesAdded = mFormats.size() > beforeDevices;
    const bool macAndPC = isAvailable(S::kPreset1920x1080) || isAvailable(S::kPreset3840x2160);
    if (macAndPC)
        add(kMacAndPC, false);
    if (isCellularAvailable() || isWifiAvailable())
        add(kWeb, devicesAdded || macAndPC);
}

// The separator goes to the first key really added, not the first in the list, so a skipped 480p
// leaves it to 720p. An empty list gets none, which avoids a line at the top.
void KLVideoExportFormats::addGroup(const QStringList &keys, bool checkSize)
{
    bool first = true;
    for (const QString &key : keys) {
        const QString preset = presetForFormat(key);
        if ((checkSize && !isHigherMovieDimension(preset)) || !isAvailable(preset))
            continue;
        add(key, first && !mFormats.isEmpty());
        first = false;
    }
}

void KLVideoExportFormats::add(const QString &key, bool separatorBefore)
{
    mFormats.append({ key, descriptionForFormat(key), separatorBefore });
}

bool KLVideoExportFormats::isCellularAvailable() const
{
    return isAvailable(S::kPresetAppleM4VCellular);
}

bool KLVideoExportFormats::isWifiAvailable() const
{
    return isAvailable(S::kPresetAppleM4VWiFi);
}

// Web does not swap one network's preset for the other's: if the one asked for is not available,
// it falls through to the same preset as the movie format. An unknown key gives an empty text.
QString KLVideoExportFormats::presetForFormat(const QString &key, bool wifi) const
{
    if (key == kWeb) {
        if (wifi && isWifiAvailable())
            return S::kPresetAppleM4VWiFi;
        if (!wifi && isCellularAvailable())
            return S::kPresetAppleM4VCellular;
    } else if (key != kMovie) {
        return presetsOfFormats().value(key);
    }
    return mReleaseCode >= S::kFirstReleaseWithHighestQuality ? S::kPresetHighestQuality : S::kPreset1920x1080;
}

QString KLVideoExportFormats::descriptionForFormat(const QString &key) const
{
    // Exceeding the largest preset in one direction is enough for the movie format to be described
    // as 2160p.
    const bool larger = mMovieSize.width() > S::kLargestPresetSize.width() || mMovieSize.height() > S::kLargestPresetSize.height();
    if (key == kMovie && mReleaseCode >= S::kFirstReleaseWithHighestQuality && larger)
        return descriptionsOfFormats().value(k2160p);
    return descriptionsOfFormats().value(key);
}

QSize KLVideoExportFormats::sizeForPreset(const QString &preset)
{
    return S::boxOfSizePreset(preset);
}

// One fitting side is enough: a 1280x720 box passes for a 1000x800 movie because 720 is within
// 800, while a 600x400 movie rejects 640x480 on both sides. Presets without a box pass.
bool KLVideoExportFormats::isHigherMovieDimension(const QString &preset) const
{
    const QSize size = sizeForPreset(preset);
    return size.isEmpty() || size.width() <= mMovieSize.width() || size.height() <= mMovieSize.height();
}

// The first extension is the type's own, the same as its short name; MPEG-4 and M4V also accept
// each other's.
QStringList KLVideoExportFormats::extensionsForFileType(const QString &fileType)
{
    if (fileType == S::kFileTypeMPEG4)
        return { QStringLiteral("mp4"), QStringLiteral("m4v") };
    if (fileType == S::kFileTypeAppleM4V)
        return { QStringLiteral("m4v"), QStringLiteral("mp4") };
    return { shortNameForFileType(fileType) };
}

// Since those two types overlap, the order of the list decides: with MPEG-4 before M4V, “m4v”
// gives MPEG-4. Upper case such as “MOV” is accepted, and no match gives an empty text.
QString KLVideoExportFormats::fileTypeForExtension(const QStringList &fileTypes, const QString &extension)
{
    for (const QString &type : fileTypes)
        if (extensionsForFileType(type).contains(extension.toLower()))
            return type;
    return {};
}

// Web stands for a different preset on each network, so it has no single size to report.
QSize KLVideoExportFormats::exportedSize(const QString &key) const
{
    if (key == kWeb || mMovieSize.isEmpty())
        return {};
    KLExportSourceFormat source;
    source.size = mMovieSize;
    return KLAVAssetExportSettings(source, presetForFormat(key)).videoSettings().size;
}

QString KLVideoExportFormats::shortNameForFileType(const QString &fileType)
{
    if (fileType == S::kFileTypeQuickTimeMovie)
        return QStringLiteral("mov");
    if (fileType == S::kFileTypeMPEG4)
        return QStringLiteral("mp4");
    if (fileType == S::kFileTypeAppleM4V)
        return QStringLiteral("m4v");
    // An unknown type is returned unchanged, and extensionsForFileType then uses it as the
    // extension.
    return fileType;
}
