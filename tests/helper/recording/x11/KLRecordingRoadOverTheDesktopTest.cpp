// A recording of an area over the desktop's icons and a program's window:
// with the desktop hidden, the movie shows the cover's colour where the
// icons were and the program's window above it, and no cover is left once
// the recording has ended; without hiding, the icons are recorded.

#include "RecordingRoad.h"

#include "helper/recording/KLDesktopHideSettings.h"

#include "platform/av/MediaTime.h"
#include "platform/foundation/UserDefaults.h"

#include "testsupport/XKeysyms.h"

namespace {

constexpr QRgb kDesktopColour = 0xff406080;
constexpr QRgb kIconColour = 0xfff0f000;
constexpr QRgb kCoverColour = 0xff30a050;
const QByteArray kCoverTitle = "Pixmosa desktop cover";
const QRect kIcon(40, 40, 48, 48);
// Over the icon and the program's window's top-left part.
const QRect kArea(20, 20, 640, 360);

bool isNear(QRgb pixel, QRgb colour)
{
    constexpr int kTolerance = 24;
    return std::abs(qRed(pixel) - qRed(colour)) <= kTolerance && std::abs(qGreen(pixel) - qGreen(colour)) <= kTolerance
        && std::abs(qBlue(pixel) - qBlue(colour)) <= kTolerance;
}

class KLRecordingRoadOverTheDesktop : public KLRecordingRoad
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KLRecordingRoad::SetUp());
        if (IsSkipped())
            return;
        TestDesktop::WindowSpec icons;
        icons.rect = QRect(0, 0, 1280, 1024);
        icons.colour = kDesktopColour;
        icons.patches.append({ kIcon, kIconColour });
        icons.title = "Desktop";
        icons.type = "_NET_WM_WINDOW_TYPE_DESKTOP";
        desktop.createWindow(icons);
        KLUserDefaults::standardUserDefaults().registerDefaults(KLDesktopHideSettings::registeredDefaults());
        KLUserDefaults::setInteger(KLDesktopHideSettings::PlainColour, KLDesktopHideSettings::kDrawingMatrixKey);
        KLDesktopHideSettings::setColor(QColor(kCoverColour), KLDesktopHideSettings::kFillingColorKey);
    }

    // The area recorded from the assistant's start on; a frame from the middle of the movie.
    QImage recordTheArea()
    {
        for (const std::function<void()> &step : { std::function<void()>([&] { prepare(9); }), std::function<void()>([&] { startSelection(); }),
                                                   std::function<void()>([&] { dragArea(kArea); }) }) {
            step();
            if (HasFatalFailure())
                return {};
        }
        desktop.pressKey(kXkReturn);
        platform::Result<platform::MovieProbe> movie = recordAWhile();
        EXPECT_TRUE(movie) << movie.error().localizedDescription().toStdString();
        if (!movie)
            return {};
        EXPECT_EQ(movie->pixelSize(), kArea.size());
        const platform::Result<QImage> frame = movie.value().frameAt(platform::MediaTime::fromSeconds(movie->duration().seconds() / 2), kArea.size());
        EXPECT_TRUE(frame) << frame.error().localizedDescription().toStdString();
        if (!frame)
            return {};
        QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
        frame->save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/%1.png").arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())));
        return *frame;
    }

    // The colour at a point of the screen, as the movie shows it.
    static QRgb recorded(const QImage &frame, const QPoint &onScreen) { return frame.pixel(onScreen - kArea.topLeft()); }
};

} // namespace

TEST_F(KLRecordingRoadOverTheDesktop, WithTheDesktopHiddenTheMovieShowsTheCoverBelowTheProgramsWindow)
{
    KLUserDefaults::setBool(true, KLDesktopHideSettings::kShouldHideDesktopKey);
    const QImage frame = recordTheArea();
    ASSERT_FALSE(frame.isNull());
    for (const QPoint &desktopPoint : { kIcon.center(), QPoint(60, 300) })
        EXPECT_PRED2(isNear, recorded(frame, desktopPoint), kCoverColour) << std::hex << recorded(frame, desktopPoint);
    const QPoint inTheWindow = kProgramWindow.topLeft() + QPoint(300, 200);
    EXPECT_PRED2(isNear, recorded(frame, inTheWindow), kProgramColour) << std::hex << recorded(frame, inTheWindow);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return desktop.viewableWindowTitled(kCoverTitle) == 0; }))
        << "no cover is left after the recording";
}

TEST_F(KLRecordingRoadOverTheDesktop, WithoutHidingTheMovieShowsTheDesktopsIcons)
{
    KLUserDefaults::setBool(false, KLDesktopHideSettings::kShouldHideDesktopKey);
    const QImage frame = recordTheArea();
    ASSERT_FALSE(frame.isNull());
    EXPECT_PRED2(isNear, recorded(frame, kIcon.center()), kIconColour) << std::hex << recorded(frame, kIcon.center());
    EXPECT_PRED2(isNear, recorded(frame, QPoint(60, 300)), kDesktopColour);
}
