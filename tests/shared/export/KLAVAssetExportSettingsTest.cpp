// The encoder settings of each export preset for a source, and that a movie
// written with them has the profile, level and key frames they ask for, as
// ffprobe reads it.
#include "ReferenceDecoder.h"

#include "shared/export/KLAVAssetExportSettings.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieReader.h"

#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using S = KLAVAssetExportSettings;

TEST(KLAVAssetExportSettings, EachPresetFitsTheSourceIntoItsBoxWithItsRatesAndItsSound)
{
    // The sources differ in shape, channel count and data rate, and one has neither sound nor a
    // known data rate, so that each fallback in the table below has a source that leads to it.
    const KLExportSourceFormat screen { QSize(1440, 900), 2, 4'000'000 };
    const KLExportSourceFormat small { QSize(320, 240), 1, 500'000 };
    const KLExportSourceFormat wide { QSize(1920, 1080), 6, 9'000'000 };
    const KLExportSourceFormat silent { QSize(1280, 720), 0, 0 };
    const KLExportSourceFormat huge { QSize(4096, 2304), 2, 40'000'000 };
    struct Case
    {
        const char *name;
        KLExportSourceFormat source;
        QString preset;
        QSize size;
        qint64 bitRate;
        bool reorders;
        QString profile;
        QString level;
        int sampleRate;
        int channels;
        qint64 audioBitRate;
    };
    // The ratio is kept inside the preset's box: 1440 × 900 into a width of 400 gives 400 × 250,
    // and 1280 × 720 gives 225 rows, made even as 226. The M4V presets also enlarge, 320 × 240
    // becoming 960 × 720, while the size presets leave a small source as it is. A source without a
    // data rate takes a row by its preset and not by the resulting size: 1280 × 720 under the
    // 1080p preset gets the 1080p row's rate.
    const Case cases[] = {
        { "cellular: 400 × 250 from 1440 × 900", screen, S::kPresetAppleM4VCellular, { 400, 250 }, 225280, false, "baseline", "3.0", 32000, 2, 36000 },
        { "a small source is scaled up", small, S::kPresetAppleM4V720pHD, { 960, 720 }, 7340032, true, "main", "3.1", 48000, 1, 160000 },
        { "mono stays mono", small, S::kPresetAppleM4ViPod, { 640, 480 }, 1572864, false, "baseline", "3.0", 48000, 1, 128000 },
        { "480p", wide, S::kPresetAppleM4V480pSD, { 640, 360 }, 3145728, true, "main", "3.0", 48000, 6, 160000 },
        { "Apple TV", screen, S::kPresetAppleM4VAppleTV, { 864, 540 }, 5242880, true, "main", "3.1", 48000, 2, 256000 },
        { "WiFi: the encoder's level", screen, S::kPresetAppleM4VWiFi, { 480, 300 }, 921600, false, "baseline", "", 48000, 2, 128000 },
        { "1080p: the table's rate", wide, S::kPresetAppleM4V1080pHD, { 1920, 1080 }, 3145728, true, "main", "", 48000, 6, 256000 },
        { "no sound: the preset's channels", silent, S::kPresetAppleM4VCellular, { 400, 226 }, 225280, false, "baseline", "3.0", 32000, 2, 36000 },
        { "a size preset keeps the source's data rate", wide, S::kPreset1280x720, { 1280, 720 }, 9'000'000, false, "", "", 48000, 6, 384000 },
        { "a size preset never scales up", small, S::kPreset1920x1080, { 320, 240 }, 500'000, false, "", "", 48000, 1, 128000 },
        { "without a data rate, up to 720p: the 720p row's", silent, S::kPreset960x540, { 960, 540 }, 7340032, false, "", "", 48000, 2, 128000 },
        { "without a data rate, above: the 1080p row's", silent, S::kPreset1920x1080, { 1280, 720 }, 3145728, false, "", "", 48000, 2, 128000 },
        { "the highest quality of a screen is 1080p", screen, S::kPresetHighestQuality, { 1440, 900 }, 4'000'000, false, "", "", 48000, 2, 128000 },
        { "the highest quality of a 4K source is 2160p", huge, S::kPresetHighestQuality, { 3840, 2160 }, 40'000'000, false, "", "", 48000, 2, 128000 },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const S settings(test.source, test.preset);
        // Stops the case here if the preset is unknown, before settings are read that would not be
        // there.
        ASSERT_TRUE(settings.hasSettings());
        const platform::VideoTrackSettings &video = settings.videoSettings();
        EXPECT_EQ(video.size, test.size);
        EXPECT_EQ(video.bitRate, test.bitRate);
        EXPECT_EQ(video.reordersFrames, test.reorders);
        EXPECT_EQ(video.profile, test.profile);
        EXPECT_EQ(video.level, test.level);
        // Both limits hold at once and the earlier one decides: a second of time or 30 frames.
        EXPECT_EQ(video.keyFrameInterval, 1.0);
        EXPECT_EQ(video.maxKeyFrameFrames, 30);
        const platform::AudioTrackSettings &audio = settings.audioSettings();
        EXPECT_EQ(audio.sampleRate, test.sampleRate);
        EXPECT_EQ(audio.channels, test.channels);
        EXPECT_EQ(audio.bitRate, test.audioBitRate);
    }
    EXPECT_EQ(S(screen, S::kPresetHighestQuality).preset(), S::kPreset1920x1080);
    EXPECT_EQ(S(KLExportSourceFormat { QSize(3840, 2160), 2, 0 }, S::kPresetHighestQuality).preset(), S::kPreset3840x2160);
    // Width alone does not lead to the 2160p preset: 3840 × 2000 falls short in height and gets
    // the 1080p one.
    EXPECT_EQ(S(KLExportSourceFormat { QSize(3840, 2000), 2, 0 }, S::kPresetHighestQuality).preset(), S::kPreset1920x1080);
    EXPECT_FALSE(S(screen, QStringLiteral("NoSuchPreset")).hasSettings());

    EXPECT_EQ(S::supportedFileTypesForPreset(S::kPresetAppleM4VWiFi), QStringList { S::kFileTypeAppleM4V });
    const QStringList movieTypes { S::kFileTypeQuickTimeMovie, S::kFileTypeMPEG4 };
    EXPECT_EQ(S::supportedFileTypesForPreset(S::kPreset1920x1080), movieTypes);
    // An unknown preset has no settings, yet the file types offered for it are those of the size
    // presets.
    EXPECT_EQ(S::supportedFileTypesForPreset(QStringLiteral("NoSuchPreset")), movieTypes);
}

// At 60 frames a second the 30-frame limit comes before the second's.
TEST(KLAVAssetExportSettings, AMovieWrittenWithThemHasTheirProfileAndKeyFrames)
{
    constexpr int kRate = 60;
    const S chosen(KLExportSourceFormat { QSize(400, 300), 2, 0 }, S::kPresetAppleM4VCellular);
    platform::MovieSettings settings;
    settings.video = chosen.videoSettings();
    settings.video.framesPerSecond = kRate;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Cellular.mp4"));
    auto writer = platform::MediaEngine::shared().createMovie(path, settings);
    ASSERT_TRUE(writer) << qPrintable(writer.error().localizedDescription());
    platform::FramePool pool;
    // Two seconds at 60 frames a second are 120 frames, enough for four stretches of 30.
    for (int index = 0; index < 2 * kRate; ++index) {
        platform::VideoFrame frame = pool.frame(platform::PixelFormat::Rgb32, settings.video.size);
        // A square moving over grey: no scene cut asks for a key frame.
        QImage picture(frame.bits(), frame.size().width(), frame.size().height(), frame.stride(), QImage::Format_RGB32);
        picture.fill(QColor(128, 128, 128));
        // The square moves two pixels a frame and ends at x = 238, still inside the 400-pixel
        // picture. The unnamed painter is gone at the end of the statement, so the drawing is
        // complete before the frame is handed to the writer.
        QPainter(&picture).fillRect(index * 2, 100, 40, 40, QColor(200, 40, 40));
        // Times count in sixtieths, so frame 30 begins at exactly 0.5 s.
        frame.setTimes(platform::MediaTime(index, kRate), platform::MediaTime(1, kRate));
        ASSERT_FALSE((*writer)->addVideoFrame(frame));
    }
    // Finishing completes the file, so it must come before ffprobe and the reader open it.
    ASSERT_FALSE((*writer)->finish());

    const QJsonObject video = referencedecoder::streamOf(path, QStringLiteral("video"));
    // The "baseline" asked for is reported by ffprobe as Constrained Baseline, and level "3.0" as
    // the number 30.
    EXPECT_EQ(video.value("profile").toString(), QStringLiteral("Constrained Baseline"));
    EXPECT_EQ(video.value("level").toInt(), 30);
    auto reader = platform::MediaEngine::shared().openMovie(path);
    ASSERT_TRUE(reader);
    const auto times = (*reader)->videoFrameTimes();
    ASSERT_TRUE(times);
    EXPECT_TRUE(times->storedInShownOrder) << "no frame reordering";
    // Key frames are due at 0, 0.5, 1 and 1.5 s. The encoder may add more but not fewer.
    ASSERT_GE(times->keyFrameStarts.size(), 4);
    // Thirty frames at 60 a second last 0.5 s, and the small allowance is for rounding in the
    // subtraction.
    for (qsizetype i = 1; i < times->keyFrameStarts.size(); ++i)
        EXPECT_LE(times->keyFrameStarts[i].seconds() - times->keyFrameStarts[i - 1].seconds(), 0.5 + 1e-6);
}
