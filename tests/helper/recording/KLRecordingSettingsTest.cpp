/*
 * Checks the way from a chosen area to what the recorders are handed, and then the folder the
 * movies go into. generateRecordingInfo turns the assistant's values and the area into a map,
 * RecordingSetup::fromInfo reads such a map into typed members, and screenSettings combines those
 * with the displays present. Writer and reader meet only through the keys and value types of the
 * map, so the tests look at both ends. Sizes are in pixels or points depending on the scale, and y
 * grows upwards in global coordinates.
 */
#include "helper/recording/KLRecordingSettings.h"

#include "helper/recording/KLRecordingFolder.h"
#include "helper/recording/KLRecordingKeys.h"

#include "platform/foundation/PropertyList.h"
#include "shared/defaults/KLPreferenceUtility.h"
#include "shared/defaults/KLUserDefaults.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(KLRecordingSettings, TheOutputSizeKeepsTheAreasAspectWithinThePixelBudget)
{
    // A mode supplies a number of pixels to aim at and not a shape: the wide area ends with about
    // as many pixels as 3840 × 2160, but in its own proportions.
    const QList<QSize> modes { QSize(5120, 2880), QSize(3840, 2160), QSize(2560, 1440), QSize(1920, 1080) };
    struct Case
    {
        const char *what;
        QSizeF area;
        double budget;
        QSize expected; // empty: checked by aspect below
    } cases[] = {
        { "a 1440 × 900 screen at scale 2 is within the budget", QSizeF(2880, 1800), KLRecordingSettings::kPixelBudget, QSize(2880, 1800) },
        { "a 5K screen takes the largest mode below the budget", QSizeF(5120, 2880), KLRecordingSettings::kReducedPixelBudget, QSize(3840, 2160) },
        { "odd sides are made even", QSizeF(321, 241), KLRecordingSettings::kPixelBudget, QSize(320, 240) },
        { "a wide area keeps its aspect", QSizeF(8000, 1500), KLRecordingSettings::kReducedPixelBudget, QSize() },
        { "a tall area too", QSizeF(1500, 9000), KLRecordingSettings::kPixelBudget, QSize() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QSize size = KLRecordingSettings::outputSizeFromDisplayModes(modes, c.area, c.budget);
        // Codecs that store colour at half the resolution need even sides, which is why 321 × 241
        // becomes 320 × 240.
        EXPECT_EQ(size.width() % 2, 0);
        EXPECT_EQ(size.height() % 2, 0);
        EXPECT_LE(double(size.width()) * size.height(), std::max(c.budget, c.area.width() * c.area.height() <= c.budget ? c.budget : 0.0));
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(size, c.expected);
            continue;
        }
        // Making the sides even shifts the ratio slightly. The margin is one per cent of the ratio
        // itself, since the ratios here run from about 0.17 to 5.33 and a fixed margin would not
        // suit both.
        EXPECT_NEAR(double(size.width()) / size.height(), c.area.width() / c.area.height(), 0.01 * c.area.width() / c.area.height());
        // The pixel count of the largest mode below both, 3840 × 2160 here.
        EXPECT_NEAR(double(size.width()) * size.height(), 3840.0 * 2160, 0.002 * 3840 * 2160);
    }
    // Without a mode below the budget, the budget itself.
    const QSize budgeted = KLRecordingSettings::outputSizeFromDisplayModes({}, QSizeF(4000, 4000), 1'000'000);
    // The ideal side is 1000. The margin still admits 998, whose square is 996,004.
    EXPECT_NEAR(double(budgeted.width()) * budgeted.height(), 1'000'000, 4000);
    EXPECT_EQ(budgeted.width(), budgeted.height());

    EXPECT_EQ(KLRecordingSettings::outputSize(QSizeF(1440, 900), true, 2.0, modes, false), QSize(1440, 900)) << "scaled down: points";
    // The same area without scaling down is counted in pixels: 1440 × 2 by 900 × 2.
    EXPECT_EQ(KLRecordingSettings::outputSize(QSizeF(1440, 900), false, 2.0, modes, false), QSize(2880, 1800));
    // The scale is applied first: 2560 × 1440 points at scale 2 are 5120 × 2880 pixels and get
    // reduced, while 3840 × 2160 at scale 1 does not.
    EXPECT_TRUE(KLRecordingSettings::shouldReduceResolution(QSizeF(2560, 1440), 2.0));
    EXPECT_FALSE(KLRecordingSettings::shouldReduceResolution(QSizeF(3840, 2160), 1.0)) << "both sides strictly beyond";
}

TEST(KLRecordingSettings, TheRecordedRectangleLiesOnItsDisplayInWholeUnits)
{
    // The area is cut to the display and then made relative to its corner. Starting at 1400.5,
    // 850.25 only 39.5 by 49.75 remain on the display, which become 40 by 50. The position loses
    // its fraction, so 1500.7 - 1440 = 60.7 gives 60. Nothing in common with the display gives an
    // empty rectangle.
    struct Case
    {
        const char *what;
        QRectF display;
        QRectF area;
        QRectF expected;
    } cases[] = {
        { "within the main display", QRectF(0, 0, 1440, 900), QRectF(100, 50, 320, 240), QRectF(100, 50, 320, 240) },
        { "past the display's edge: cut", QRectF(0, 0, 1440, 900), QRectF(1400.5, 850.25, 100, 100), QRectF(1400, 850, 40, 50) },
        { "on a second display: relative to it", QRectF(1440, 0, 1920, 1080), QRectF(1500.7, 100.2, 300, 200), QRectF(60, 100, 300, 200) },
        { "off the display", QRectF(0, 0, 1440, 900), QRectF(2000, 0, 100, 100), QRectF() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLRecordingSettings::recordAreaInView(c.display, c.area), c.expected) << c.what;

    // In the global y-up points of a display 1024 points high.
    EXPECT_EQ(KLRecordingSettings::globalArea(QRectF(200, 150, 320, 240), QRectF(0, 0, 1280, 1024)), QRectF(200, 634, 320, 240));
    // The right display is lower but raised by 124, so that both top edges lie at 1024. Its offset
    // shows whether an area is turned over within its own display.
    const QList<platform::Display> displays { { 7, QStringLiteral("left"), QRectF(0, 0, 1280, 1024), 1.0, true },
                                              { 9, QStringLiteral("right"), QRectF(1280, 124, 1920, 900), 1.0, false } };
    const QVariantMap settings { { kDisplayIDKey, qint64(9) },
                                 { kRecordAreaInViewKey, QRectF(10, 20, 100, 80) },
                                 { kRecordFPSKey, qint64(24) },
                                 { kRecordingOutputSizeKey, QStringLiteral("{200, 160}") },
                                 { kRecordVideoCodecKey, KLPreferenceUtility::kVideoCodecJPEG },
                                 { kHeighlightMouseCursorKey, qint64(1) },
                                 { kRemoveDuplicateFrameKey, qint64(1) } };
    const KLRecordingSettings::ScreenSettings screen = KLRecordingSettings::screenSettings(RecordingSetup::fromInfo(settings), displays);
    EXPECT_EQ(screen.stream.displayId, 9u);
    // The area's y counts down from the display's top and the global one upwards: 1280 + 10 = 1290
    // across, and 124 + 900 - 20 - 80 = 924 up.
    EXPECT_EQ(screen.stream.area, QRectF(1290, 924, 100, 80));
    EXPECT_EQ(screen.stream.framesPerSecond, 24);
    EXPECT_TRUE(screen.stream.drawsPointer) << "the pointer unless the settings say otherwise";
    EXPECT_TRUE(screen.stream.highlightsClicks);
    EXPECT_TRUE(screen.stream.skipsUnchangedFrames);
    EXPECT_EQ(screen.track.framesPerSecond, 24) << "the track at the stream's rate";
    EXPECT_EQ(screen.track.size, QSize(200, 160));
    EXPECT_EQ(screen.track.codec, platform::VideoCodec::Jpeg);

    // An empty map has to yield a complete set of settings, so each value checked below is a
    // fallback.
    const KLRecordingSettings::ScreenSettings bare = KLRecordingSettings::screenSettings(RecordingSetup::fromInfo({}), displays);
    EXPECT_EQ(bare.stream.displayId, 7u) << "the main display";
    EXPECT_EQ(bare.stream.framesPerSecond, 30) << "the stored settings' default rate";
    EXPECT_EQ(bare.track.framesPerSecond, 30);
    EXPECT_EQ(bare.track.codec, platform::VideoCodec::H264);
}

TEST(KLRecordingSettings, TheDictionaryHasTheKeysTheRecordersRead)
{
    // The rate is in neither the values nor the area; generateRecordingInfo takes it from the
    // stored preferences, and 60 must turn up in the map.
    KLUserDefaults::setObject(qint64(60), kRecordFPSKey);
    KLRecordingSettings::RecordArea area;
    area.displayId = 42;
    area.displayBounds = QRectF(0, 0, 1440, 900);
    area.areaBounds = QRectF(10, 20, 640, 480);
    area.scale = 1.0;
    area.mainScreenSize = QSizeF(1440, 900);
    area.windowId = 77;
    const QVariantMap values { { QStringLiteral("RecordSystemAudio"), qint64(1) },
                               { kSystemAudioDeviceUIdKey, QStringLiteral("SonvexAudio") },
                               { kSelectedAudioDeviceUIDKey, QStringLiteral("Microphone") },
                               { kCaptureMouseCursorKey, true } };
    const QVariantMap settings = KLRecordingSettings::generateRecordingInfo(values, area, 12);
    // Written as a literal, because comparing through the constant would hide a change to the key
    // itself.
    EXPECT_EQ(settings.value(QStringLiteral("DisplayID ")), qint64(42)) << "the key ends in a blank";
    EXPECT_EQ(settings.value(QStringLiteral("RecordingOutputSize")), QStringLiteral("{640, 480}"));
    EXPECT_EQ(settings.value(kRecordAreaInViewKey).toRectF(), QRectF(10, 20, 640, 480));
    EXPECT_EQ(settings.value(kRecordFPSKey), qint64(60));
    EXPECT_EQ(settings.value(kRecordVideoCodecKey), QStringLiteral("h264"));
    EXPECT_EQ(settings.value(kHeighlightMouseCursorKey), qint64(0));
    EXPECT_EQ(settings.value(kFollowMouseCursorKey), false);
    EXPECT_EQ(settings.value(kSystemAudioDeviceUIdKey), QStringLiteral("SonvexAudio"));
    EXPECT_EQ(settings.value(kRecordOutputDeviceIdKey), qint64(12));
    EXPECT_EQ(settings.value(kWindowIDKey), qint64(77));

    // What the recorders are handed of it.
    const RecordingSetup setup = RecordingSetup::fromInfo(settings);
    // Reading the map back shows that both ends agree on keys and types: the size went in as the
    // text {640, 480} and comes out as a QSize.
    EXPECT_EQ(setup.displayId, 42u);
    EXPECT_EQ(setup.outputSize, QSize(640, 480));
    EXPECT_EQ(setup.framesPerSecond, 60);
    EXPECT_TRUE(setup.capturesMouseCursor);
    EXPECT_EQ(setup.microphoneUid, QStringLiteral("Microphone"));
    EXPECT_TRUE(setup.recordsComputerAudio);
    EXPECT_EQ(setup.computerAudioDeviceUid, QStringLiteral("SonvexAudio"));
    EXPECT_EQ(setup.outputDeviceId, 12u);
    EXPECT_EQ(setup.windowId, 77u);
    EXPECT_FALSE(setup.withCamera);

    // A device is named here but the computer's sound is not asked for, so the name must not be
    // passed on. Without an output device its key is left out altogether instead of being set to
    // zero.
    const QVariantMap withoutSound = KLRecordingSettings::generateRecordingInfo({ { kSystemAudioDeviceUIdKey, QStringLiteral("SonvexAudio") } },
                                                                                area, std::nullopt);
    EXPECT_FALSE(withoutSound.contains(kSystemAudioDeviceUIdKey)) << "only with the computer's sound";
    EXPECT_FALSE(withoutSound.contains(kRecordOutputDeviceIdKey));
}

TEST(KLRecordingFolder, LaysOutTheMoviesAndTheirDescriptionInTheDocument)
{
    // The document's name without its suffix becomes the movie's name, so Rec 12.pixmosa holds Rec
    // 12.mov.
    const QString document = testsupport::pathInHome(QStringLiteral("Temp/Rec 12.pixmosa"));
    KLRecordingFolder folder(document);
    // Creates the Original folder and returns the movie's path without creating the movie. The
    // description written below goes into the same folder.
    const QString movie = folder.createMovieDirectory();
    EXPECT_EQ(movie, document + QStringLiteral("/Original/Rec 12.mov"));
    EXPECT_TRUE(QFileInfo(document + QStringLiteral("/Original")).isDir());
    // The camera's movie is named for the camera, and stays in the folder whatever the camera calls itself.
    for (const auto &[camera, file] : { std::pair { "Test Camera A", "Webcam_Test Camera A.mov" },
                                        std::pair { "../../Videos/x", "Webcam_-..-Videos-x.mov" },
                                        std::pair { "  ", "Webcam_Camera.mov" } })
        EXPECT_EQ(KLRecordingFolder::webcamFilePath(movie, QString::fromUtf8(camera)), document + QStringLiteral("/Original/") + QString::fromUtf8(file))
            << camera;
    const QVariantMap tracks { { QStringLiteral("Microphone"), qint64(0) }, { QStringLiteral("Computer Audio"), qint64(1) }, { QStringLiteral("ToggleSupport"), true } };
    // A null result means success; the test stops on a failure, as there would be no file to read
    // back.
    ASSERT_TRUE(folder.writeMetaData(tracks).isNull());
    const auto read = platform::PropertyList::readFile(document + QStringLiteral("/Original/MetaData.plist"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toMap(), tracks);
    // An atomic write goes through a temporary file that is then renamed, so the finished
    // description must be the only file left.
    EXPECT_EQ(QDir(document + QStringLiteral("/Original")).entryList(QDir::Files), (QStringList { QStringLiteral("MetaData.plist") }))
        << "nothing left of the atomic write";
}
