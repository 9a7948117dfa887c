// The main application's camera as a user works it: on an X server of the
// test's own, with a camera of the test pattern and a sound server whose one
// microphone plays a sine, the top bar's camera button shows the live
// picture; the record panel, dragged past the picture's edges, stops at
// them; its photo button gives a photo document after the count-down, its
// record button a movie with the microphone's sound; and a recording whose
// program is killed midway is in the library at the next start with what
// was written of it.

#include "testsupport/ProgramTestSupport.h"

#include "platform/av/MediaEngine.h"
#include "platform/av/MovieReader.h"
#include "platform/camera/TestPattern.h"
#include "platform/graphics/ImageIO.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PatternMovie.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/SqliteRows.h"
#include "testsupport/TestCameraFolder.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/types.h>

using programtest::Program;
using namespace std::chrono_literals;

namespace cameratest {

// The record button's red, the Done button's plate.
const QColor kRecordRed(0xe5, 0x48, 0x3b);
const QColor kDonePlate(0x2e, 0x2e, 0x2e);
// The capture area lies this far inside the window's sides and bottom; the
// record panel is this high, its Done button this far from its right edge.
constexpr int kContentMargin = 10;
constexpr int kPanelHeight = 44;
constexpr int kPanelRightMargin = 8;

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The top bar's camera button: the tenth of its 18 slots (52 points each after
// a margin of 6; the first gap of the three the slots leave lies before it).
std::optional<QPoint> cameraButton(TestDesktop &desktop, const QRect &window)
{
    const int gap = std::max(0, window.width() - 2 * 6 - 18 * 52) / 3;
    const int x = window.x() + 6 + 52 * 9 + gap + 26;
    const QImage column = desktop.screen(QRect(x, window.y(), 1, 120));
    for (int y = 0; y < column.height(); ++y)
        if (column.pixel(0, y) == programtest::kTopBarPlate)
            return QPoint(x, window.y() + y + 12);
    return std::nullopt;
}

// How many of the pattern's bars a row through the picture's upper part shows.
int barsShown(const QImage &window)
{
    int shown = 0;
    for (int bar = 0; bar < platform::TestPattern::kBarCount; ++bar) {
        const QColor colour = platform::TestPattern::barColour(bar);
        for (int y = window.height() / 4; y < window.height() / 2 && shown <= bar; y += 8)
            for (int x = 0; x < window.width(); x += 2)
                if (near(window.pixelColor(x, y), colour, 6)) {
                    ++shown;
                    break;
                }
    }
    return shown;
}

// The centre of the record (or stop) button's red, in root coordinates.
std::optional<QPoint> recordButton(TestDesktop &desktop, const QRect &window)
{
    const QImage image = desktop.screen(window);
    QPoint sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), kRecordRed, 10)) {
                sum += QPoint(x, y);
                ++count;
            }
    if (count < 20)
        return std::nullopt;
    return window.topLeft() + sum / count;
}

// Drags the record panel from a point of its own to `to`, in steps as a
// hand moves, and lets go once the screen shows what `arrived` looks for.
bool dragPanel(TestDesktop &desktop, const QPoint &from, const QPoint &to, const std::function<bool()> &arrived)
{
    desktop.movePointer(from);
    desktop.pressButton();
    for (int step = 1; step <= 10; ++step)
        desktop.movePointer(from + (to - from) * step / 10);
    const bool there = TestDesktop::waitFor(arrived);
    desktop.releaseButton();
    return there;
}

// The right edge of the Done button's plate on the record button's row.
std::optional<int> doneButtonRight(TestDesktop &desktop, const QRect &window, const QPoint &record)
{
    const QImage row = desktop.screen(QRect(record.x(), record.y(), window.right() - record.x() + 1, 1));
    std::optional<int> right;
    for (int x = 0; x < row.width(); ++x)
        if (near(row.pixelColor(x, 0), kDonePlate, 4))
            right = record.x() + x;
    return right;
}

void keepScreenshot(TestDesktop &desktop, const QRect &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("PIXMOSA_TEST_SCREENSHOTS");
    if (!folder.isEmpty())
        desktop.screen(window).save(folder + u'/' + name + QStringLiteral(".png"));
}

QList<QStringList> documentsOfType(const QString &library, int type)
{
    return testsupport::sqliteRows(library + QStringLiteral("/Database/PixmosaDatabase.db"),
                                   QStringLiteral("SELECT DocumentName FROM Documents WHERE DocumentType = %1").arg(type));
}

QString originalOf(const QString &library, const QString &folder, const QString &name)
{
    QDirIterator files(library + u'/' + folder + u'/' + name + QStringLiteral(".pixmosa/Original"), QDir::Files);
    return files.hasNext() ? files.next() : QString();
}

double movieSeconds(const QString &path)
{
    auto reader = platform::MediaEngine::shared().openMovie(path);
    return reader ? reader.value()->info().duration.seconds() : 0;
}

class CameraSession
{
public:
    CameraSession()
    {
        EXPECT_TRUE(sound.isRunning());
        EXPECT_TRUE(desktop.isReady());
        EXPECT_TRUE(cameras.plugIn(testsupport::TestCameraFolder::camera(QStringLiteral("test-a"), QStringLiteral("Test Camera A"))));
        library = pictures.filePath(QStringLiteral("Library.libPixmosa"));
        programtest::recordEarlierStart({ { QStringLiteral("PackageLoaction "), library },
                                          { QStringLiteral("SelectedMicrophoneDeviceId"), QStringLiteral("Sine") },
                                          { QStringLiteral("PlayClickSound"), qint64(0) } });
        environment = desktop.environment();
        environment.insert(QStringLiteral("PULSE_SERVER"), sound.serverAddress());
        environment.insert(QStringLiteral("PIXMOSA_BACKEND_CAMERA"), QStringLiteral("testpattern"));
        environment.insert(QStringLiteral("PIXMOSA_TEST_CAMERAS"), cameras.path());
    }

    std::unique_ptr<Program> start()
    {
        auto main = std::make_unique<Program>(QStringLiteral("Pixmosa"), environment);
        EXPECT_TRUE(main->waitForOutput(QStringLiteral("menus are on"))) << qPrintable(main->output());
        EXPECT_TRUE(TestDesktop::waitFor([&] { return (window = programtest::mainWindowRect(desktop.windows)).has_value(); }));
        return main;
    }

    // The top bar's camera button, then the live picture.
    void openCamera(Program &main, int streams)
    {
        std::optional<QPoint> button;
        ASSERT_TRUE(TestDesktop::waitFor([&] { return (button = cameraButton(desktop.windows, *window)).has_value(); }));
        desktop.windows.click(*button);
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return main.output().count(QStringLiteral("the camera streams: test-a")) >= streams; }, 30s))
            << qPrintable(main.output());
        ASSERT_TRUE(TestDesktop::waitFor([&] { return barsShown(desktop.windows.screen(*window)) >= 6; }))
            << "the live picture shows the colour bars";
    }

    // The record panel under the pointer, and its record button.
    QPoint showPanel()
    {
        std::optional<QPoint> record;
        const QPoint centre = window->center();
        EXPECT_TRUE(TestDesktop::waitFor([&] {
            desktop.windows.movePointer(centre + QPoint(1, 0));
            desktop.windows.movePointer(centre);
            return (record = recordButton(desktop.windows, *window)).has_value();
        })) << "the record panel shows";
        return record.value_or(centre);
    }

    QString recordingFolder(Program &main, int index)
    {
        static const QRegularExpression into(QStringLiteral("the camera records into (\\S.*\\.pixmosa)"));
        QList<QString> folders;
        for (auto match = into.globalMatch(main.output()); match.hasNext();)
            folders << match.next().captured(1);
        return folders.value(index);
    }

    PrivateSoundServer sound { { QStringLiteral("module-sine-source source_name=Sine rate=48000 frequency=440") } };
    ProgramDesktop desktop;
    testsupport::TestCameraFolder cameras;
    QTemporaryDir pictures;
    QString library;
    QProcessEnvironment environment;
    std::optional<QRect> window;
};

} // namespace cameratest

using namespace cameratest;

TEST(CameraCapture, APhotoAndAMovieFromTheCameraAndARecordingKilledMidwayIsKept)
{
    if (!PrivateSoundServer::isAvailable())
        GTEST_SKIP() << "no PulseAudio server program here";
    CameraSession session;
    ASSERT_TRUE(session.desktop.isReady());
    TestDesktop &desktop = session.desktop.windows;
    {
        std::unique_ptr<Program> main = session.start();
        ASSERT_TRUE(session.window);
        session.openCamera(*main, 1);
        keepScreenshot(desktop, *session.window, QStringLiteral("camera"));
        session.showPanel();
        keepScreenshot(desktop, *session.window, QStringLiteral("camera-panel"));

        // Dragged by the pointer going to the window's lower right corner,
        // which would take it past the picture's, the panel stops at the
        // picture's corner; dragged by its right end to the window's left
        // side, at the picture's left edge.
        const QRect &window = *session.window;
        const int panelMiddle = window.bottom() - kContentMargin - kPanelHeight / 2;
        QPoint dragged;
        std::optional<int> doneRight;
        const auto atLowerRight = [&] {
            dragged = recordButton(desktop, window).value_or(QPoint());
            doneRight = doneButtonRight(desktop, window, dragged);
            return std::abs(dragged.y() - panelMiddle) <= 3 && doneRight
                && std::abs(*doneRight - (window.right() - kContentMargin - kPanelRightMargin)) <= 3;
        };
        const auto atLowerLeft = [&] {
            dragged = recordButton(desktop, window).value_or(QPoint());
            return std::abs(dragged.y() - panelMiddle) <= 3 && dragged.x() > window.left() + kContentMargin
                && dragged.x() < window.left() + kContentMargin + 40;
        };
        // By its left margin, left of the record button.
        EXPECT_TRUE(dragPanel(desktop, session.showPanel() - QPoint(20, 0), window.bottomRight() - QPoint(2, 2), atLowerRight))
            << "the record button at " << dragged.x() << ", " << dragged.y() << ", Done's right edge at "
            << doneRight.value_or(-1) << " in " << window.right() << " × " << window.bottom();
        keepScreenshot(desktop, window, QStringLiteral("camera-panel-dragged"));
        ASSERT_TRUE(doneRight.has_value());
        // Let go, it stays where it is when the pointer moves on.
        session.showPanel();
        EXPECT_TRUE(atLowerRight()) << "the record button at " << dragged.x() << ", " << dragged.y();
        // By its right margin, right of the Done button.
        EXPECT_TRUE(dragPanel(desktop, QPoint(*doneRight + 4, dragged.y()), QPoint(window.left() + 2, dragged.y()), atLowerLeft))
            << "the record button at " << dragged.x() << ", " << dragged.y() << " in a window from " << window.left() << ", "
            << window.top();
        session.showPanel();
        EXPECT_TRUE(atLowerLeft()) << "the record button at " << dragged.x() << ", " << dragged.y();
        const QPoint record = session.showPanel();

        // The photo button lies beside the record button, past the divider.
        desktop.click(record + QPoint(49, 0));
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return documentsOfType(session.library, 2).size() == 1; }, 30s))
            << qPrintable(main->output());
        const QString photo = originalOf(session.library, QStringLiteral("Images"), documentsOfType(session.library, 2).first().first());
        EXPECT_TRUE(platform::TestPattern::readNumber(platform::ImageIO::read(photo).valueOr(QImage())).has_value()) << qPrintable(photo);

        // A movie of 4 s: record, then stop.
        desktop.click(session.showPanel());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !session.recordingFolder(*main, 0).isEmpty(); }, 20s))
            << qPrintable(main->output());
        const QString folder = session.recordingFolder(*main, 0);
        const QString movie = folder + QStringLiteral("/Original/") + QFileInfo(folder).completeBaseName() + QStringLiteral(".mov");
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return movieSeconds(movie) >= 4; }, 30s)) << qPrintable(main->output());
        keepScreenshot(desktop, *session.window, QStringLiteral("camera-recording"));
        desktop.click(session.showPanel());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return documentsOfType(session.library, 9).size() == 1; }, 30s))
            << qPrintable(main->output());
        EXPECT_TRUE(main->output().contains(QStringLiteral("the camera recording ended as a movie document: stopped")))
            << qPrintable(main->output());
        // The document took the library's name for it.
        const auto recorded = testsupport::PatternMovie::read(
            originalOf(session.library, QStringLiteral("Videos"), documentsOfType(session.library, 9).first().first()));
        ASSERT_GE(recorded.numbers.size(), 90);
        // A busy machine may starve the encoder: the program says each picture it drops.
        const qsizetype dropped = testsupport::droppedPictures(main->output().split(u'\n'));
        EXPECT_TRUE(recorded.playsInOrder(dropped)) << recorded.missingFrames().value_or(0) << " pictures missing of "
                                                    << recorded.numbers.size() << ", " << dropped << " said dropped";
        ASSERT_FALSE(recorded.sound.empty());
        EXPECT_NEAR(testsupport::loudestFrequency(recorded.sound, 1, 0, 48000), 440, 10);

        // Killed while it records: the program has no say.
        session.openCamera(*main, 2);
        desktop.click(session.showPanel());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !session.recordingFolder(*main, 1).isEmpty(); }, 20s));
        const QString killed = session.recordingFolder(*main, 1);
        const QString killedMovie
            = killed + QStringLiteral("/Original/") + QFileInfo(killed).completeBaseName() + QStringLiteral(".mov");
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return movieSeconds(killedMovie) >= 2; }, 30s))
            << qPrintable(main->output());
        ::kill(pid_t(main->process().processId()), SIGKILL);
        ASSERT_TRUE(main->waitForEnd());
    }
    // At the next start the library lists it, with what was written.
    std::unique_ptr<Program> again = session.start();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return documentsOfType(session.library, 9).size() == 2; }, 60s))
        << qPrintable(again->output());
    for (const QStringList &row : documentsOfType(session.library, 9))
        EXPECT_GE(movieSeconds(originalOf(session.library, QStringLiteral("Videos"), row.first())), 1.5) << qPrintable(row.first());
    ::kill(pid_t(again->process().processId()), SIGTERM);
    EXPECT_TRUE(again->waitForEnd());
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }, 30s));
}
