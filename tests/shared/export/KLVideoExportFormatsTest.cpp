// The formats a movie is offered in by its size, and what each exports with.
#include "shared/export/KLVideoExportFormats.h"
#include "shared/export/KLAVAssetExportSettings.h"

#include <gtest/gtest.h>

using F = KLVideoExportFormats;
using S = KLAVAssetExportSettings;

namespace {

// The two releases differ in what Movie means: with 11 it is offered and exports at the highest
// quality, with 5 it is left out of the list and its preset is the 1920 × 1080 one.
constexpr int kCurrentRelease = 11;
constexpr int kOldRelease = 5;

// The keys in order, "|" for a separator.
QStringList listed(const F &formats)
{
    // A separator belongs to the format after it, so its mark goes in before that format's key.
    // Comparing one flat list then checks the order and the grouping together.
    QStringList keys;
    for (const KLVideoExportFormat &format : formats.formats()) {
        if (format.separatorBefore)
            keys.append(QStringLiteral("|"));
        keys.append(format.key);
    }
    return keys;
}

} // namespace

TEST(KLVideoExportFormats, AMovieIsOfferedTheResolutionsThatFitInOneDirectionAtLeast)
{
    // This tail is the same for each movie that has a size. Its first separator belongs to the
    // iPod format, so it stands even where no resolution comes before it.
    const QStringList devicesAndMore { "|", F::kIPod, F::kAppleTV, F::kIPhone1080, F::kMacAndPC, "|", F::kWeb };
    struct Case
    {
        const char *name;
        QSize size;
        int release;
        QStringList keys;
        int defaultFormat;
    };
    // A resolution is dropped when it is larger than the movie in both directions. For 1000 ×
    // 1100, 1080p stays because 1100 reaches 1080, although 1000 is less than 1920; 2160p goes
    // because 3840 and 2160 both exceed the movie. The default is an index into the formats: 2 on
    // the old release is 1080p, the third after 480p and 720p, and 0 elsewhere is Movie.
    const Case cases[] = {
        { "720p: 1080p and 2160p are larger both ways", { 1280, 720 }, kCurrentRelease, QStringList { F::kMovie, "|", F::k480p, F::k720p } + devicesAndMore, 0 },
        { "1000 × 1100: 1080p is as high, 2160p larger", { 1000, 1100 }, kCurrentRelease, QStringList { F::kMovie, "|", F::k480p, F::k720p, F::k1080p } + devicesAndMore, 0 },
        { "4K", { 3840, 2160 }, kCurrentRelease, QStringList { F::kMovie, "|", F::k480p, F::k720p, F::k1080p, F::k2160p } + devicesAndMore, 0 },
        { "smaller than 480p: none fits", { 320, 240 }, kCurrentRelease, QStringList { F::kMovie } + devicesAndMore, 0 },
        { "a tall movie on an old release: no Movie, the largest resolution", { 1920, 1200 }, kOldRelease, QStringList { F::k480p, F::k720p, F::k1080p } + devicesAndMore, 2 },
        { "no pictures: Movie alone", {}, kCurrentRelease, { F::kMovie }, 0 },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const F formats(test.size, test.release);
        EXPECT_EQ(listed(formats), test.keys);
        EXPECT_EQ(formats.defaultFormat(), test.defaultFormat);
    }
}

TEST(KLVideoExportFormats, EachFormatExportsWithItsPresetAndDescription)
{
    const F formats(QSize(1280, 720), kCurrentRelease);
    EXPECT_EQ(formats.presetForFormat(F::kMovie), S::kPresetHighestQuality);
    // The preset can be asked for although this release doesn't list Movie, and it then falls back
    // to a fixed resolution.
    EXPECT_EQ(F(QSize(1280, 720), kOldRelease).presetForFormat(F::kMovie), S::kPreset1920x1080);
    EXPECT_EQ(formats.presetForFormat(F::k720p), S::kPreset1280x720);
    EXPECT_EQ(formats.presetForFormat(F::kAppleTV), S::kPresetAppleM4V720pHD);
    // The preset depends on the format and not on the movie's size: a 1280 × 720 movie still gets
    // the 1920 × 1080 preset here.
    EXPECT_EQ(formats.presetForFormat(F::kMacAndPC), S::kPreset1920x1080);
    // The second argument picks between the two web presets, false the cellular one and true the
    // WiFi one.
    EXPECT_EQ(formats.presetForFormat(F::kWeb, false), S::kPresetAppleM4VCellular);
    EXPECT_EQ(formats.presetForFormat(F::kWeb, true), S::kPresetAppleM4VWiFi);
    EXPECT_EQ(F(QSize(), kCurrentRelease).presetForFormat(F::kWeb, true), S::kPresetHighestQuality) << "no web preset: Movie's";

    EXPECT_EQ(formats.descriptionForFormat(F::kMovie), QStringLiteral("FormatMovieDescription"));
    // For a movie this large, Movie shares the description of the 2160p format. The web format has
    // none and gives an empty string.
    EXPECT_EQ(F(QSize(4096, 2160), kCurrentRelease).descriptionForFormat(F::kMovie), QStringLiteral("Format2160pDescription"));
    EXPECT_EQ(formats.descriptionForFormat(F::kWeb), QString());

    EXPECT_EQ(F::sizeForPreset(S::kPreset960x540), QSize(960, 540));
    EXPECT_TRUE(formats.isHigherMovieDimension(S::kPresetAppleM4ViPod)) << "a preset of no size always fits";
    EXPECT_EQ(F::shortNameForFileType(S::kFileTypeQuickTimeMovie), QStringLiteral("mov"));
    EXPECT_EQ(F::shortNameForFileType(S::kFileTypeMPEG4), QStringLiteral("mp4"));
    EXPECT_EQ(F::shortNameForFileType(S::kFileTypeAppleM4V), QStringLiteral("m4v"));
    // A type without a short name comes back unchanged, so the caller still has something to show.
    EXPECT_EQ(F::shortNameForFileType(QStringLiteral("public.avi")), QStringLiteral("public.avi"));
}

// What the dialog tells of each format is the size the export writes: a 5:3
// movie is fitted inside a resolution's box (never enlarged), fitted to a
// device's box (enlarged too), and the highest quality is at most 1080 lines.
TEST(KLVideoExportFormats, TheSizeTellsWhatTheFormatWritesForThisMovie)
{
    struct Case
    {
        QSize movie;
        QString format;
        QSize written;
    };
    // The smaller of the two ratios decides. 2000 × 1200 into 1280 × 720 has 0.64 and 0.6, so 0.6
    // gives 1200 × 720; into 480p the width decides, 640 / 2000 = 0.32, which gives 640 × 384.
    // 1000 × 600 stays as it is for 720p, but the device format enlarges it by 1.8 to 1800 × 1080.
    // The web format tells no size, so an invalid QSize is expected.
    const Case cases[] = {
        { { 2000, 1200 }, F::kMovie, { 1800, 1080 } },
        { { 2000, 1200 }, F::k1080p, { 1800, 1080 } },
        { { 2000, 1200 }, F::k720p, { 1200, 720 } },
        { { 2000, 1200 }, F::k480p, { 640, 384 } },
        { { 2000, 1200 }, F::kAppleTV, { 1200, 720 } },
        { { 1000, 600 }, F::k720p, { 1000, 600 } },
        { { 1000, 600 }, F::kIPhone1080, { 1800, 1080 } },
        { { 1920, 1080 }, F::kMovie, { 1920, 1080 } },
        { { 1920, 1080 }, F::k1080p, { 1920, 1080 } },
        { { 1920, 1080 }, F::k720p, { 1280, 720 } },
        { { 1920, 1080 }, F::kMacAndPC, { 1920, 1080 } },
        { { 1920, 1080 }, F::kWeb, {} },
    };
    for (const Case &c : cases) {
        const F formats(c.movie, kCurrentRelease);
        EXPECT_EQ(formats.exportedSize(c.format), c.written) << c.movie.width() << "×" << c.movie.height() << " " << qPrintable(c.format);
    }
}

// A typed extension picks the type whose container it names.
TEST(KLVideoExportFormats, AnExtensionNamesTheFileTypeOfItsContainer)
{
    // The result is taken from the list passed in. The extensions mp4 and m4v name the same
    // container, so both find MPEG-4 in this list, while mp4 finds the M4V type in the device list
    // below. Case doesn't matter, and an extension that matches no type in the list gives an empty
    // string.
    const QStringList movie = S::supportedFileTypesForPreset(S::kPresetHighestQuality);
    EXPECT_EQ(F::fileTypeForExtension(movie, QStringLiteral("mov")), S::kFileTypeQuickTimeMovie);
    EXPECT_EQ(F::fileTypeForExtension(movie, QStringLiteral("M4V")), S::kFileTypeMPEG4);
    EXPECT_EQ(F::fileTypeForExtension(movie, QStringLiteral("mp4")), S::kFileTypeMPEG4);
    EXPECT_EQ(F::fileTypeForExtension(movie, QStringLiteral("avi")), QString());
    const QStringList device = S::supportedFileTypesForPreset(S::kPresetAppleM4V720pHD);
    EXPECT_EQ(F::fileTypeForExtension(device, QStringLiteral("mp4")), S::kFileTypeAppleM4V);
    EXPECT_EQ(F::fileTypeForExtension(device, QStringLiteral("mov")), QString());
}
