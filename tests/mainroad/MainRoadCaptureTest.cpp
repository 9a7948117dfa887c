// The capture half of the main road, with the real programs: the main
// application started as a user starts it starts its helper, whose status
// item reaches the panel and whose hot keys are grabbed on the X server; the
// area hot key opens the overlay, a drag and Return capture, and the capture
// shows in the library browser; with the main application quit, the helper
// alone saves a full-screen capture that the next start shows.

#include "MainRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace mainroad;

// A window of a colour nothing else on the screen has, for the capture to
// hold, and the area dragged over within it.
constexpr QRgb kMarkColour = 0xffe0307a;
const QRect kMarkedWindow(300, 260, 480, 320);
const QRect kMarkedArea(340, 300, 400, 240);

// Step 1: both programs run, the status item and the hot keys are the desktop's.
void expectTheSuiteRuns(MainRoadSession &session)
{
    session.beginStep(QStringLiteral("1-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    EXPECT_TRUE(programtest::helperRuns()) << "the main application started its helper";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session.desktop().statusItems().isEmpty(); }))
        << "the helper's status item reached the panel";
    EXPECT_TRUE(session.waitUntilHeld(kAreaCaptureHotKey))
        << "the area capture's hot key is grabbed";
    EXPECT_TRUE(session.isHeld(kFullScreenCaptureHotKey)) << "the full-screen capture's hot key is grabbed";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !session.mainWindowRect().isEmpty(); }))
        << "the main window shows";
    session.saveScreenshot(QStringLiteral("1-start"));
}

void showMarkedWindow(MainRoadSession &session)
{
    TestDesktop::WindowSpec marked;
    marked.rect = kMarkedWindow;
    marked.colour = kMarkColour;
    marked.title = "Marked";
    session.windows().createWindow(marked);
}

bool isMarked(QRgb pixel)
{
    return qAbs(qRed(pixel) - qRed(kMarkColour)) <= 2 && qAbs(qGreen(pixel) - qGreen(kMarkColour)) <= 2
        && qAbs(qBlue(pixel) - qBlue(kMarkColour)) <= 2;
}

// Where the marked colour shows in the picture of the main window, smaller
// than the area captured: the thumbnail of the capture; none while the main
// window shows no such picture (or, not yet painted, what was below it).
std::optional<QRect> markedThumbnail(const QImage &picture)
{
    QRect found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isMarked(picture.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
    const bool thumbnail = found.width() > 8 && found.height() > 8 && found.width() < kMarkedArea.width() / 2;
    return thumbnail ? std::optional<QRect>(found) : std::nullopt;
}

// Whether white text lies below the marked part of a thumbnail, within its
// cell, where the browser writes a document's name.
bool hasTitleBelow(const QImage &picture, const QRect &marked)
{
    const QRect strip = QRect(marked.left(), marked.bottom() + 2, marked.width(), 80).intersected(picture.rect());
    int white = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            white += qGray(picture.pixel(x, y)) > 230;
    return white >= 10;
}

// What the information panel, the window's right side bar, writes: light
// text in its fields (the name, the type), which are darker than the panel,
// and light text beside its labels (the creation date, the sizes), counted in
// pixels.
struct PanelText
{
    int inFields = 0;
    int inRows = 0;
};

// Fewer pixels than the panel's labels make, and than one document's values add.
constexpr int kPanelLabels = 300;
constexpr int kPanelValues = 100;

PanelText panelText(const QImage &window)
{
    constexpr int kPanelWidth = 240;
    constexpr int kTopBarHeight = 70;
    const QRect panel = QRect(window.width() - kPanelWidth, kTopBarHeight, kPanelWidth, 300).intersected(window.rect());
    const auto lightness = [&](int x, int y) { return QColor(window.pixel(x, y)).lightness(); };
    const int ground = lightness(panel.left() + 2, panel.top() + 2);
    PanelText text;
    for (int y = panel.top() + 7; y <= panel.bottom() - 7; ++y) {
        for (int x = panel.left(); x <= panel.right(); ++x) {
            const bool inField = lightness(x, y - 7) < ground - 3 && lightness(x, y + 7) < ground - 3;
            const bool lightText = lightness(x, y) > 150;
            text.inFields += inField && lightText;
            text.inRows += !inField && lightText;
        }
    }
    return text;
}

// Busy threads on half the cores (two at least) while it lives, so that the
// programs compete for the processor.
class MachineLoad
{
public:
    MachineLoad()
    {
        for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency() / 2); ++i)
            mThreads.emplace_back([this] {
                while (!mStop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~MachineLoad()
    {
        mStop = true;
        for (std::thread &thread : mThreads)
            thread.join();
    }
    MachineLoad(const MachineLoad &) = delete;
    MachineLoad &operator=(const MachineLoad &) = delete;

private:
    std::atomic<bool> mStop { false };
    std::vector<std::thread> mThreads;
};

// The picture of the library's document at the index, as its bundle holds it.
QImage capturedPicture(MainRoadSession &session, qsizetype index)
{
    const QString name = session.documentRows().value(index).value(1);
    const QString file = session.libraryPath() + QStringLiteral("/Images/") + name + QStringLiteral(".pixmosa/Original/") + name
        + QStringLiteral(".png");
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(file); })) << qPrintable(file);
    return QImage(file);
}

// The pixels of the part that are not of the marked colour.
int unmarkedPixels(const QImage &picture, const QRect &part)
{
    int unmarked = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            unmarked += !isMarked(picture.pixel(x, y));
    return unmarked;
}

} // namespace

// The main window leaves the screen before the full-screen hot key's grab:
// where it showed, over a window of the marked colour, the picture holds
// that colour alone, with the machine quiet and with cores kept busy.
TEST(MainRoadCapture, TheFullScreenHotKeysPictureNeverHoldsTheMainWindow)
{
    // The pointer is left out of the pictures; the main window shows each capture.
    MainRoadSession session({ { QStringLiteral("CaptureMousePointer"), false } });
    ASSERT_TRUE(session.isReady());
    TestDesktop::WindowSpec below;
    below.rect = QRect(QPoint(0, 40), MainRoadSession::kScreen - QSize(0, 80));
    below.colour = kMarkColour;
    below.title = "Below";
    session.windows().createWindow(below);
    expectTheSuiteRuns(session);
    ASSERT_FALSE(::testing::Test::HasFailure());

    const QRect screen(QPoint(0, 0), MainRoadSession::kScreen);
    for (const bool loaded : { false, true }) {
        SCOPED_TRACE(loaded ? "cores kept busy" : "a quiet machine");
        session.beginStep(loaded ? QStringLiteral("7-loaded") : QStringLiteral("7-quiet"));
        QRect shown;
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            shown = session.mainWindowRect().adjusted(4, 4, -4, -4).intersected(below.rect.adjusted(4, 4, -4, -4));
            return !shown.isEmpty() && unmarkedPixels(session.windows().screen(screen), shown) > shown.width() * shown.height() / 2;
        })) << "the main window shows over the marked one";
        const qsizetype documents = session.documentRows().size();
        {
            std::optional<MachineLoad> load;
            if (loaded)
                load.emplace();
            ASSERT_TRUE(session.pressUntil(
                kFullScreenCaptureHotKey, [&] { return session.holdsDocuments(documents + 1); }, std::chrono::seconds(4)))
                << qPrintable(session.mainOutput());
        }
        const QImage picture = capturedPicture(session, documents);
        ASSERT_EQ(picture.size(), MainRoadSession::kScreen);
        const int unmarked = unmarkedPixels(picture, shown);
        EXPECT_EQ(unmarked, 0) << "where the main window showed";
        if (unmarked > 0)
            picture.save(testsupport::buildPath(QStringLiteral("tests/mainroad/7-captured-%1.png").arg(loaded)));
    }
}

TEST(MainRoadCapture, AnAreaTakenThroughTheHotKeyShowsInTheLibraryBrowserAndLiesOnDisk)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    expectTheSuiteRuns(session);
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The information panel shows its labels and, with no document, no values.
    PanelText noDocument;
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        noDocument = panelText(session.mainWindowPicture());
        return noDocument.inRows > kPanelLabels;
    }));

    session.beginStep(QStringLiteral("2-area-capture"));
    showMarkedWindow(session);
    ASSERT_TRUE(session.pressUntil(kAreaCaptureHotKey, [&] { return session.overlayTakesKeys(); }))
        << "the hot key opens the overlay, which takes the keyboard\n"
        << qPrintable(session.mainOutput());
    session.saveScreenshot(QStringLiteral("2-overlay"));
    ASSERT_TRUE(session.crosshairFollowsTo(kMarkedArea.topLeft())) << "the overlay's crosshair follows the pointer";
    session.drag(kMarkedArea.topLeft(), kMarkedArea.topLeft() + QPoint(kMarkedArea.width(), kMarkedArea.height()));
    // The area shows undimmed in the dimmed screen.
    const auto pixelAt = [&](QPoint point) { return session.windows().screen(QRect(point, QSize(1, 1))).pixel(0, 0); };
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        return isMarked(pixelAt(kMarkedArea.center())) && !isMarked(pixelAt(kMarkedWindow.topLeft() + QPoint(10, 20)));
    })) << "the drag selects the area";
    session.saveScreenshot(QStringLiteral("2-area-selected"));
    // The overlay has the keyboard: no click or window manager gave it the focus.
    session.windows().pressKey(kXkReturn);

    session.beginStep(QStringLiteral("3-library"));
    std::optional<QRect> thumbnail;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return (thumbnail = markedThumbnail(session.mainWindowPicture())).has_value(); }))
        << "the capture shows in the library browser\n"
        << qPrintable(session.mainOutput());
    EXPECT_FALSE(session.overlayShows());
    EXPECT_TRUE(hasTitleBelow(session.mainWindowPicture(), *thumbnail)) << "the thumbnail has its name below it";
    session.saveScreenshot(QStringLiteral("3-library"));
    session.saveScreenshot(QStringLiteral("library"), session.mainWindowRect());

    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        const PanelText described = panelText(session.mainWindowPicture());
        return described.inFields > noDocument.inFields + kPanelValues && described.inRows > noDocument.inRows + kPanelValues;
    })) << "the information panel shows the selected capture's name, type, date and sizes";
    ASSERT_TRUE(session.waitForDocuments(1));
    const QList<QStringList> rows = session.documentRows();
    ASSERT_EQ(rows.size(), 1);
    const QString name = rows.first().value(1);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Pixmosa_Capture "))) << qPrintable(name);
    const QDir bundle(session.libraryPath() + QStringLiteral("/Images/") + name + QStringLiteral(".pixmosa"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return bundle.exists(QStringLiteral("Summary.plist")); }))
        << qPrintable(bundle.path());
    EXPECT_TRUE(bundle.exists(QStringLiteral("PixmosaDocument.xml")));
    EXPECT_FALSE(QImage(bundle.filePath(QStringLiteral("Thumbnail/Thumbnail.png"))).isNull());
    const QImage original(bundle.filePath(QStringLiteral("Original/") + name + QStringLiteral(".png")));
    EXPECT_EQ(original.size(), kMarkedArea.size()) << "the picture is the area dragged over";
    EXPECT_EQ(original.pixel(original.width() / 2, original.height() / 2), kMarkColour);
}

TEST(MainRoadCapture, WithTheMainApplicationQuitTheHelperAloneSavesAFullScreenCaptureTheNextStartShows)
{
    // The user chose to keep the helper running and not to be shown the main application after a capture.
    MainRoadSession session({ { QStringLiteral("RunHelperAfterKelvanoQuit"), qint64(1) },
                              { QStringLiteral("ShowKelvanoAfterCapture"), qint64(0) } });
    ASSERT_TRUE(session.isReady());
    expectTheSuiteRuns(session);
    ASSERT_FALSE(::testing::Test::HasFailure());
    showMarkedWindow(session);

    session.beginStep(QStringLiteral("6-helper-alone"));
    ASSERT_TRUE(session.quitMain()) << qPrintable(session.mainOutput());
    ASSERT_TRUE(programtest::helperRuns()) << "the helper stays after the main application";
    ASSERT_TRUE(session.pressUntil(
        kFullScreenCaptureHotKey, [&] { return session.holdsDocuments(1); }, std::chrono::seconds(4)))
        << "the helper saves the capture into the library";
    EXPECT_TRUE(programtest::processesOfThisTest(QStringLiteral("Pixmosa")).isEmpty()) << "no main application was started";
    // The helper lets go of the capture it kept once its row is in, a moment after it.
    EXPECT_TRUE(testsupport::processEventsUntil([] { return programtest::pendingHelperCalls().isEmpty(); }))
        << "nothing waits for the main application";
    const QString name = session.documentRows().value(0).value(1);
    const QDir bundle(session.libraryPath() + QStringLiteral("/Images/") + name + QStringLiteral(".pixmosa"));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return bundle.exists(QStringLiteral("PixmosaDocument.xml")); }))
        << qPrintable(bundle.path());
    EXPECT_EQ(QImage(bundle.filePath(QStringLiteral("Original/") + name + QStringLiteral(".png"))).size(),
              MainRoadSession::kScreen);

    session.beginStep(QStringLiteral("6-next-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    std::optional<QRect> thumbnail;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return (thumbnail = markedThumbnail(session.mainWindowPicture())).has_value(); }))
        << "the browser shows the helper's capture";
    EXPECT_TRUE(hasTitleBelow(session.mainWindowPicture(), *thumbnail));
    session.saveScreenshot(QStringLiteral("6-next-start"));
}
