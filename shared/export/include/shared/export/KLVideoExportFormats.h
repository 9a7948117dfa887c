#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// One entry of the movie export dialog's format pop-up.
struct KLVideoExportFormat
{
    // The format's key ("Movie", "720p", "Web"…), also its title's localization key.
    QString key;
    // The localization key of its one-line description; empty for "Web".
    QString descriptionKey;
    // A separator comes before it in the pop-up.
    bool separatorBefore = false;
};

// The formats a movie of a size is offered in, and what each exports with:
// "Movie" (the highest quality), the resolutions that are not larger than
// the movie, the device formats, "Mac & PC" and "Web" (cellular or WiFi).
// A resolution counts as not larger when either of its dimensions fits the
// movie's. Every export preset is offered for a movie with pictures; none
// for one without. Names and rules are those of KLAVAssetExportSettings'
// presets; the release code is QFAppleDevice::osVersionId()'s.
class KLVideoExportFormats
{
public:
    static inline const QString kMovie = QStringLiteral("Movie");
    static inline const QString k480p = QStringLiteral("480p");
    static inline const QString k720p = QStringLiteral("720p");
    static inline const QString k1080p = QStringLiteral("1080p");
    static inline const QString k2160p = QStringLiteral("2160p");
    static inline const QString kIPod = QStringLiteral("iPod Touch & iPhone 3GS");
    static inline const QString kAppleTV = QStringLiteral("iPad, iPhone 4 & Apple TV");
    static inline const QString kIPhone1080 = QStringLiteral("iPad2, iPhone 5 & Apple TV");
    static inline const QString kMacAndPC = QStringLiteral("Mac & PC");
    static inline const QString kWeb = QStringLiteral("Web");

    explicit KLVideoExportFormats(QSize movieSize, int releaseCode);

    QSize movieSize() const { return mMovieSize; }
    // The presets the movie can be exported with.
    const QStringList &availablePresets() const { return mAvailablePresets; }
    const QList<KLVideoExportFormat> &formats() const { return mFormats; }
    // The position among formats() chosen at first; -1 for none.
    int defaultFormat() const { return mDefaultFormat; }
    bool isCellularAvailable() const;
    bool isWifiAvailable() const;

    // The preset of the format; "Web" by its sub-format (WiFi or cellular).
    QString presetForFormat(const QString &key, bool wifi = false) const;
    QString descriptionForFormat(const QString &key) const;
    // The box of a size preset; empty for any other.
    static QSize sizeForPreset(const QString &preset);
    // Whether the preset's box is not larger than the movie in one direction at least.
    bool isHigherMovieDimension(const QString &preset) const;

    // The file types of a preset's exports (KLAVAssetExportSettings), by
    // their short names ("mov", "mp4", "m4v"); the type itself for another.
    static QString shortNameForFileType(const QString &fileType);
    // The extensions a file of the type is written under: the QuickTime
    // movie's own, and MPEG-4's and M4V's both (the one container).
    static QStringList extensionsForFileType(const QString &fileType);
    // The first of `fileTypes` written under the extension (any case); empty for none.
    static QString fileTypeForExtension(const QStringList &fileTypes, const QString &extension);
    // The size the movie is written at with the format: the movie fitted to
    // the preset as KLAVAssetExportSettings does it. Empty for "Web" and a
    // format that is not offered.
    QSize exportedSize(const QString &key) const;

private:
    void addGroup(const QStringList &keys, bool checkSize);
    void add(const QString &key, bool separatorBefore);
    bool isAvailable(const QString &preset) const { return mAvailablePresets.contains(preset); }

    QSize mMovieSize;
    int mReleaseCode;
    QStringList mAvailablePresets;
    QList<KLVideoExportFormat> mFormats;
    int mDefaultFormat = -1;
};
