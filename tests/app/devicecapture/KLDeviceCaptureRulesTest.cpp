/*
 * Checks the rules behind device capture that need no camera: slider and panel geometry,
 * microphone titles, what is kept and said when a recording ends, which folders may be deleted,
 * and the screen flash. Most tests are tables of inputs and expected results run through static
 * functions, so a new rule is usually one more row. Two touch real state: the folder test works on
 * a temporary directory tree, and the flash test opens windows and runs the event loop.
 */
#include "app/devicecapture/KLCameraBehavior.h"
#include "app/devicecapture/KLDeviceCaptureGeometry.h"
#include "app/devicecapture/KLDeviceRecordingEnd.h"
#include "app/devicecapture/KLMicrophoneMenu.h"
#include "app/devicecapture/KLVolumeSlider.h"

#include "shared/devicecapture/KLExtDeviceSession.h"

#include "testsupport/EventLoopWait.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using End = KLDeviceRecordingEnd;

// With bounds 200 wide the track runs from x = 5 to 195, so it is 190 long. A value of 0.5 puts
// the knob at 5 + 0.5 * 190 = 100.
TEST(KLDeviceCaptureRulesTest, VolumeSliderGeometry)
{
    const QRectF bounds(0, 0, 200, 26);
    EXPECT_EQ(KLVolumeSlider::trackStart(bounds), QPointF(5, 13));
    EXPECT_EQ(KLVolumeSlider::trackEnd(bounds), QPointF(195, 13));
    EXPECT_EQ(KLVolumeSlider::knobCentre(bounds, 0.5), QPointF(100, 13));
    // Only x counts for the value: y = 2 is well off the track's line, yet the result is 1.0.
    EXPECT_DOUBLE_EQ(KLVolumeSlider::valueForPoint(bounds, QPointF(195, 2)), 1.0);
    // (-14 - 5) / 190 = -0.1. The conversion lets values out of range through; the setter is what
    // clamps them.
    EXPECT_DOUBLE_EQ(KLVolumeSlider::valueForPoint(bounds, QPointF(-14, 13)), -0.1) << "not clamped";
    // The band that takes a click reaches 9 either side of the middle line at 13, so 4 and 22
    // count while 3 and 23 do not.
    const struct
    {
        QPointF point;
        bool onTrack;
    } hits[] = { { { 60, 4 }, true }, { { 60, 22 }, true }, { { 60, 3 }, false }, { { 60, 23 }, false } };
    for (const auto &hit : hits)
        EXPECT_EQ(KLVolumeSlider::isOnTrack(bounds, hit.point), hit.onTrack) << hit.point.y();
    // With the knob's centre at x = 100, a point 4 away is on it and one 6 away is not.
    EXPECT_TRUE(KLVolumeSlider::isOnKnob(bounds, 0.5, QPointF(104, 13)));
    EXPECT_FALSE(KLVolumeSlider::isOnKnob(bounds, 0.5, QPointF(106, 13)));

    KLVolumeSlider slider;
    // Values outside 0 to 1 are brought to the nearer end: 1.7 becomes 1.0 and -0.2 becomes 0.0.
    slider.setDoubleValue(1.7);
    EXPECT_EQ(slider.doubleValue(), 1.0);
    slider.setDoubleValue(-0.2);
    EXPECT_EQ(slider.doubleValue(), 0.0);
}

// Numbers for the first case: 800 / 1280 = 0.625, 720 * 0.625 = 450, and (600 - 450) / 2 = 75
// above and below.
TEST(KLDeviceCaptureRulesTest, PlaceholderShrinkPanelClampAndCountDown)
{
    // 16:9 video in a 4:3 area: a band of the full width, centred vertically.
    EXPECT_EQ(KLDeviceCaptureGeometry::placeholderShrinkFrame(QSizeF(1280, 720), QSizeF(800, 600)),
              QRectF(0, 75, 800, 450));
    // With no video size yet there is no ratio to keep, so the whole area is used.
    EXPECT_EQ(KLDeviceCaptureGeometry::placeholderShrinkFrame(QSizeF(), QSizeF(800, 600)), QRectF(0, 0, 800, 600));

    // The area spans x 10 to 410 and y 20 to 320. A panel of 100 by 40 can therefore start at 310
    // and 280 at most, which are the limits in the rows below.
    const QRectF limit(10, 20, 400, 300);
    const QSizeF panel(100, 40);
    const struct
    {
        QPointF origin;
        QPointF clamped;
    } cases[] = {
        { { 50, 50 }, { 50, 50 } },
        { { -30, 50 }, { 10, 50 } },
        { { 390, 50 }, { 310, 50 } },
        { { 50, -5 }, { 50, 20 } },
        { { 50, 300 }, { 50, 280 } },
        { { 500, 500 }, { 310, 280 } },
    };
    // The two axes are clamped independently, as the row with both out of range shows.
    for (const auto &c : cases)
        EXPECT_EQ(KLDeviceCaptureGeometry::clampedPanelOrigin(c.origin, panel, limit), c.clamped) << c.origin.x();

    EXPECT_EQ(KLDeviceCaptureGeometry::countDownFrame(1000, QSizeF(1200, 700)), QRectF(203, 634, 794, 56));
    EXPECT_EQ(KLDeviceCaptureGeometry::countDownFrame(500, QSizeF(600, 700)), QRectF(50, 634, 500, 56));
}

TEST(KLDeviceCaptureRulesTest, MicrophoneTitles)
{
    // A device without a name gets its zero-based index plus one; a name wins whatever the index.
    EXPECT_EQ(KLMicrophoneMenu::microphoneTitle(QString(), 0), QStringLiteral("Microphone1"));
    EXPECT_EQ(KLMicrophoneMenu::microphoneTitle(QString(), 2), QStringLiteral("Microphone3"));
    EXPECT_EQ(KLMicrophoneMenu::microphoneTitle(QStringLiteral("Sine"), 2), QStringLiteral("Sine"));
}

TEST(KLDeviceCaptureRulesTest, TheEndOfARecordingByErrorCode)
{
    const QString generic = QStringLiteral("External Device Recording Error Message");
    // Each row gives whether a movie file exists, the error code, whether the device is a phone,
    // and the outcome. The outcome holds whether the movie is kept, the message, and the code to
    // show with it.
    const struct
    {
        bool movieExists;
        std::optional<qint64> code;
        bool phone;
        // A movie file on disk is not enough to be kept: the rows for a recording that did not
        // start and for no data captured expect false although the file exists. Codes without a
        // text of their own get the generic message together with the number. The phone flag
        // chooses between the two permission texts.
        End::Outcome outcome;
    } cases[] = {
        { true, std::nullopt, false, { true, {}, {} } },
        { false, std::nullopt, false, { false, {}, {} } },
        { true, kKLDeviceSessionFrameChangeErrorCode, false, { true, QStringLiteral("Recording_Error_Message_Orientation_Change"), {} } },
        { true, kKLDevicePermissionErrorCode, false, { true, QStringLiteral("Camera Permission Message WebCam"), {} } },
        { true, kKLDevicePermissionErrorCode, true, { true, QStringLiteral("Camera Permission Message iOS"), {} } },
        { false, End::kDiskFullErrorCode, false, { false, QStringLiteral("Recording_Error_Message_Disk_Full"), {} } },
        { true, End::kDeviceDisconnectedErrorCode, false, { true, QStringLiteral("Recording_Error_Message_Device_Disconnection"), {} } },
        { true, kKLDeviceSessionRecordDidNotStartErrorCode, false, { false, generic, { qint64(3453) } } },
        { true, End::kNoDataCapturedErrorCode, false, { false, generic, { qint64(-11805) } } },
        { true, qint64(-11800), false, { true, generic, { qint64(-11800) } } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(End::outcome(c.movieExists, c.code, c.phone, false), c.outcome) << c.code.value_or(0);
    // A cancelled recording keeps nothing and says nothing, whatever it ended with.
    EXPECT_EQ(End::outcome(true, std::nullopt, false, true), End::Outcome());
    // Even an error that otherwise has its own message is silent once the recording was cancelled.
    EXPECT_EQ(End::outcome(true, End::kDeviceDisconnectedErrorCode, false, true), End::Outcome());
}

TEST(KLDeviceCaptureRulesTest, OnlyADocumentFolderInsideVideosIsRemoved)
{
    // The tree is removed with this object, along with whatever the refused deletions left
    // standing.
    QTemporaryDir root;
    const QString videos = root.filePath(QStringLiteral("Library/Videos"));
    const QString document = videos + QStringLiteral("/Recording 1.pixmosa");
    const QString outside = root.filePath(QStringLiteral("Elsewhere"));
    // The document gets a subfolder, so deleting it has to work on a folder that is not empty.
    ASSERT_TRUE(QDir().mkpath(document + QStringLiteral("/Original")));
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/Keep")));
    // A link that sits inside Videos but leads outside. Following it while deleting would take
    // files from elsewhere.
    ASSERT_TRUE(QFile::link(outside, videos + QStringLiteral("/Link.pixmosa")));
    // Removable means an existing folder directly inside Videos once the path is resolved. The
    // Videos folder itself, anything deeper, a link and a missing folder are refused, while the
    // last row passes because its ".." leads back to the same document.
    const struct
    {
        QString folder;
        bool removable;
    } cases[] = {
        { QString(), false },
        { videos, false },
        { videos + QStringLiteral("/"), false },
        { outside, false },
        { videos + QStringLiteral("/../../Elsewhere"), false },
        { videos + QStringLiteral("/Link.pixmosa"), false },
        { document + QStringLiteral("/Original"), false },
        { videos + QStringLiteral("/Missing.pixmosa"), false },
        { videos + QStringLiteral("/../Videos/Recording 1.pixmosa"), true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(End::isRemovableDocumentFolder(c.folder, videos), c.removable) << c.folder.toStdString();
    // Without a Videos folder to compare with, even a real document is refused.
    EXPECT_FALSE(End::isRemovableDocumentFolder(document, QString()));

    // Deletion applies the same rule as the check: it returns false and leaves the disk alone for
    // the empty path and for the link.
    EXPECT_FALSE(End::removeDocumentFolder(QString(), videos));
    EXPECT_FALSE(End::removeDocumentFolder(videos + QStringLiteral("/Link.pixmosa"), videos));
    // The file tree behind the link must have survived, which the return value alone would not
    // show.
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/Keep")));
    EXPECT_TRUE(End::removeDocumentFolder(document, videos));
    EXPECT_FALSE(QFileInfo::exists(document));
    EXPECT_TRUE(QFileInfo::exists(videos));
}

// The flash is a white window over the rectangle that a timer closes: the
// call returns at once and the interface runs on while it is up.
TEST(KLDeviceCaptureRulesTest, TheFlashClosesFromATimer)
{
    // The call returns no handle, so the flash is found among the visible top-level windows by its
    // exact rectangle.
    const auto flashes = [] {
        QList<QWidget *> shown;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->geometry() == QRect(40, 50, 320, 240))
                shown << window;
        return shown;
    };
    // A delay of 0 must also show the flash. Its timer cannot fire before events are processed, so
    // the count right after the call is 1.
    for (const int delay : { 4, 0 }) {
        KLCameraBehavior::flashInScreenRect(QRect(40, 50, 320, 240), false, delay, true);
        ASSERT_EQ(flashes().size(), 1) << delay;
        EXPECT_EQ(flashes().first()->palette().color(QPalette::Window), QColor(Qt::white));
        // A zero timer of the test's own shows that the loop still serves others while the flash
        // is up; the flag does not stand for any drawing.
        bool painted = false;
        QTimer::singleShot(0, [&] { painted = true; });
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return painted; })) << "the interface runs on";
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return flashes().isEmpty(); })) << delay;
    }
    // The last argument switches the flash off, and then no window may appear.
    KLCameraBehavior::flashInScreenRect(QRect(40, 50, 320, 240), false, 4, false);
    EXPECT_TRUE(flashes().isEmpty()) << "no flash asked for";
}
