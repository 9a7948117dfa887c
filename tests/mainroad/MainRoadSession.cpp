/*
 * Drives the real programs from a test: it starts and ends them as processes on a test desktop,
 * sends them keys and clicks, and judges them by what can be seen from outside. The constructor
 * writes the settings first, a start method then launches the main application into mMain, and the
 * quit, kill and output checks work on that object. Progress is read from the program's log lines,
 * from screen pixels, or from the library's database and folders. Nearly all waiting goes through
 * processEventsUntil with a condition, so a lambda here may run many times before its wait ends.
 */
#include "MainRoadSession.h"

#include "MoviePicture.h"
#include "SuiteLibrary.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QElapsedTimer>
#include <algorithm>

#include <csignal>
#include <sys/types.h>

namespace {

using mainroad::kLinked;
using mainroad::kLoggingRules;
using mainroad::kMenusOn;

// Matched as plain substrings of the main application's output, so they must stay word for word
// what it logs.
const QString kTourShowsStep0 = QStringLiteral("the tutorial shows step 0");
const QString kTourEnded = QStringLiteral("the tutorial ended");

} // namespace

// Settings reach the disk here, before a launch can read them. The session begins as one that was
// started earlier; launchAndAgree() takes that record back for a first start.
MainRoadSession::MainRoadSession(const QVariantMap &settings, QSize screen)
    : mDesktop(screen)
{
    programtest::recordEarlierStart(settings);
    programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"), settings);
}

MainRoadSession::~MainRoadSession()
{
    // The picture has to come before the programs are ended below, or their windows would be gone
    // from it.
    if (::testing::Test::HasFailure() && isReady())
        saveScreenshot(QStringLiteral("failed-") + mStep);
    mMain.reset();
    // The helper and the daemon it leaves to watch over it go with the session.
    for (const QString &program : { QStringLiteral("PixmosaHelper"), QStringLiteral("PixmosaHelperDaemon") })
        for (const qint64 pid : programtest::processesOfThisTest(program))
            ::kill(pid_t(pid), SIGKILL);
}

QString MainRoadSession::saveScreenshot(const QString &name, const QRect &part)
{
    const QString path = testsupport::buildPath(QStringLiteral("%1/%2.png").arg(mScreenshotFolder, name));
    const QRect screen = mDesktop.windows.rootRect(mDesktop.windows.root());
    // Once what the programs draw has settled; as it is when it never does.
    const QRect shown = part.isEmpty() ? screen : part.intersected(screen);
    const QImage settled = mDesktop.windows.shownScreen(shown, mRestlessPart);
    (settled.isNull() ? mDesktop.windows.screen(shown) : settled).save(path);
    return path;
}

void MainRoadSession::launchMain()
{
    // The new program is constructed before the assignment destroys the old object, so end an
    // earlier run with quitMain() or killMain() before launching again.
    mMain = std::make_unique<programtest::Program>(QStringLiteral("Pixmosa"), mDesktop.environment(kLoggingRules));
}

bool MainRoadSession::startMain()
{
    launchMain();
    return mMain->waitForOutput(kLinked) && mMain->waitForOutput(kMenusOn);
}

bool MainRoadSession::startMainForTheFirstTime()
{
    // The library's tour, when the window shows it, is left with Escape (or
    // ends by itself after its ten seconds).
    if (!launchAndAgree())
        return false;
    const auto said = [this](const QString &text) { return mMain->output().contains(text); };
    // Either line ends the wait because the tour does not show on every first start; without it
    // the menus' line comes alone.
    if (!testsupport::processEventsUntil([&] { return said(kTourShowsStep0) || said(kMenusOn); },
                                         std::chrono::seconds(60)))
        return false;
    // The whole output so far is searched, so a tour that ended by itself also satisfies this and
    // stops the Escape presses.
    if (said(kTourShowsStep0) && !mDesktop.pressKeyUntil(kXkEscape, {}, [&] { return said(kTourEnded); }))
        return false;
    return mMain->waitForOutput(kLinked) && mMain->waitForOutput(kMenusOn);
}

bool MainRoadSession::startMainUntilTheFirstTour()
{
    return launchAndAgree() && mMain->waitForOutput(kTourShowsStep0);
}

// True means that Return was sent to the agreement, not that the program went on; callers wait for
// a later log line to learn that.
bool MainRoadSession::launchAndAgree()
{
    if (!mainroad::forgetEarlierStart())
        return false;
    launchMain();
    const QByteArray agreement = QByteArrayLiteral("Pixmosa License Agreement");
    if (!testsupport::processEventsUntil([&] { return windows().viewableWindowTitled(agreement) != 0; }))
        return false;
    // The window manager gives a new window the keyboard; a click on its
    // heading, where nothing takes the focus, when it did not.
    const xcb_window_t window = windows().viewableWindowTitled(agreement);
    if (!testsupport::processEventsUntil([&] { return windows().focusWindow() == window; }, std::chrono::seconds(2)))
        windows().click(windows().rootRect(window).topLeft() + QPoint(40, 12));
    windows().pressKey(kXkReturn);
    return true;
}

// A clean quit needs all three: the process ended, no signal ended it, and its exit code is 0.
// mMain is kept afterwards, so its output can still be read for a failure message.
bool MainRoadSession::quitMain()
{
    if (!mMain)
        return false;
    ::kill(pid_t(mMain->process().processId()), SIGTERM);
    return mMain->waitForEnd() && mMain->process().exitStatus() == QProcess::NormalExit
        && mMain->process().exitCode() == 0;
}

bool MainRoadSession::killMain()
{
    if (!mMain)
        return false;
    ::kill(pid_t(mMain->process().processId()), SIGKILL);
    return mMain->waitForEnd();
}

bool MainRoadSession::killHelper()
{
    for (const qint64 pid : programtest::processesOfThisTest(QStringLiteral("PixmosaHelper")))
        ::kill(pid_t(pid), SIGKILL);
    return testsupport::processEventsUntil([] { return !programtest::helperRuns(); });
}

// Runs a second start to its end while mMain stays as it is. A nonzero exit code still counts as
// handed over; only a crash or a timeout fails.
bool MainRoadSession::handOver(const QStringList &arguments)
{
    programtest::Program second(QStringLiteral("Pixmosa"), mDesktop.environment(kLoggingRules), arguments);
    return second.waitForEnd() && second.process().exitStatus() == QProcess::NormalExit;
}

bool MainRoadSession::isHeld(const mainroad::HotKey &hotKey)
{
    return mDesktop.isKeyHeld(hotKey.keysym, hotKey.x11Modifiers);
}

bool MainRoadSession::waitUntilHeld(const mainroad::HotKey &hotKey)
{
    return mDesktop.waitUntilKeyHeld(hotKey.keysym, hotKey.x11Modifiers);
}

void MainRoadSession::press(const mainroad::HotKey &hotKey)
{
    mDesktop.windows.pressKey(hotKey.keysym, hotKey.modifierKeysyms);
}

bool MainRoadSession::pressUntil(const mainroad::HotKey &hotKey, const std::function<bool()> &done,
                                 std::chrono::milliseconds afterEachPress)
{
    return mDesktop.pressKeyUntil(hotKey.keysym, hotKey.modifierKeysyms, done, afterEachPress);
}

bool MainRoadSession::overlayTakesKeys()
{
    const xcb_window_t overlay = windows().screenCoveringWindow();
    return overlay != 0 && windows().focusWindow() == overlay;
}

void MainRoadSession::drag(const QPoint &from, const QPoint &to)
{
    TestDesktop &windows = mDesktop.windows;
    windows.movePointer(from);
    windows.pressButton();
    // Through the points between, as a hand moves it.
    constexpr int kSteps = 8;
    // Multiplying before dividing makes the last step land exactly on the end point. From (260,
    // 260) to (559, 459) the first move goes to (297, 285), since QPoint rounds 37.375 and 24.875,
    // and the eighth to (559, 459).
    for (int step = 1; step <= kSteps; ++step)
        windows.movePointer(from + (to - from) * step / kSteps);
    windows.releaseButton();
}

bool MainRoadSession::crosshairFollowsTo(const QPoint &point)
{
    mDesktop.windows.movePointer(point);
    // The crosshair's vertical line: bright on the line (give or take a
    // pixel), dim a few pixels beside it.
    const QPoint below = point + QPoint(-1, 60);
    return testsupport::processEventsUntil([&] {
        // The strip starts one pixel left of the pointer, so indices 0 to 2 are the line give or
        // take a pixel and index 7 lies six pixels right of it. A shorter strip is refused, as
        // index 7 would be outside it.
        const QImage strip = mDesktop.windows.screen(QRect(below, QSize(8, 1)));
        if (strip.width() < 8)
            return false;
        const auto lightness = [&](int x) { return QColor(strip.pixel(x, 0)).lightness(); };
        return std::max({ lightness(0), lightness(1), lightness(2) }) > 180 && lightness(7) < 120;
    });
}

QRect MainRoadSession::mainWindowRect()
{
    const xcb_window_t window = mDesktop.windows.viewableWindowTitled("Pixmosa");
    return window ? mDesktop.windows.rootRect(window) : QRect();
}

QImage MainRoadSession::mainWindowPicture()
{
    const QRect rect = mainWindowRect();
    return rect.isEmpty() ? QImage() : mDesktop.windows.screen(rect);
}

// Returns a point in screen coordinates 50 pixels above the title's middle, or a null point when
// no blue run of at least 40 pixels is found.
QPoint MainRoadSession::selectedThumbnail()
{
    const QImage shot = mainWindowPicture();
    // The selected title: the widest run of the selection's blue right of the source list.
    QRect title;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 300; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            const bool blue = c.blue() > 200 && c.red() < 60 && c.green() > 90 && c.green() < 180;
            run = blue ? run + 1 : 0;
            // Only a strictly wider run replaces the title, so the topmost of equal rows wins. A
            // run over x 300 to 379 grows to 80 pixels and gives a rectangle starting at 379 - 80
            // + 1 = 300.
            if (run > title.width() && run >= 40)
                title = QRect(x - run + 1, y, run, 1);
        }
    }
    return title.isEmpty() ? QPoint() : mainWindowRect().topLeft() + title.center() - QPoint(0, 50);
}

QRect MainRoadSession::openSelectedMovie(std::chrono::milliseconds timeout)
{
    const QPoint onThumbnail = selectedThumbnail();
    if (onThumbnail.isNull())
        return {};
    mDesktop.windows.doubleClick(onThumbnail);
    QRect movie;
    // This condition also acts: while a movie shows at a frame other than the first, every poll
    // presses Return again. After a timeout the rectangle may still be filled, hence the empty one
    // returned below.
    const auto shownAtItsFirstFrame = [&] {
        const QImage shot = mainWindowPicture();
        movie = mainroad::movieArea(shot, 300);
        if (!movie.isEmpty() && mainroad::frameShown(shot, movie) == 0)
            return true;
        if (!movie.isEmpty())
            mDesktop.windows.pressKey(kXkReturn);
        return false;
    };
    return testsupport::processEventsUntil(shownAtItsFirstFrame, timeout) ? movie : QRect();
}

QString MainRoadSession::libraryPath()
{
    return mainroad::libraryPath();
}

QString MainRoadSession::databasePath()
{
    return mainroad::databasePath();
}

QList<QStringList> MainRoadSession::documentRows()
{
    return mainroad::documentRows();
}

bool MainRoadSession::holdsDocuments(qsizetype count)
{
    // Polls come quickly, so the database is read again only once 10 ms have passed since the last
    // read ended; between reads the remembered count answers.
    if (!mSinceDatabaseRead.isValid() || mSinceDatabaseRead.elapsed() >= 10) {
        mDocumentsRead = documentRows().size();
        mSinceDatabaseRead.start();
    }
    return mDocumentsRead >= count;
}

// Satisfied by more documents than asked for too; a test that needs the exact number must compare
// documentRows() itself.
bool MainRoadSession::waitForDocuments(qsizetype count, std::chrono::milliseconds timeout)
{
    return testsupport::processEventsUntil([&] { return holdsDocuments(count); }, timeout);
}

QStringList MainRoadSession::imageFolderEntries() const
{
    return mainroad::imageFolderEntries();
}

QStringList MainRoadSession::helperQueueFiles() const
{
    return mainroad::helperQueueFiles();
}

// Two readings at least 250 ms apart must differ by less than 256 KiB. Readings of 100, 101 and
// 101.1 MiB settle at the third. The result is 0 when nothing settles within 20 seconds, which
// callers must check before subtracting.
qint64 MainRoadSession::settledResidentBytes(const QString &program)
{
    constexpr qint64 kStill = 256 * 1024;
    qint64 last = programtest::residentBytesOf(program);
    QElapsedTimer sinceRead;
    sinceRead.start();
    qint64 settled = 0;
    testsupport::processEventsUntil(
        [&] {
            if (!sinceRead.hasExpired(250))
                return false;
            sinceRead.restart();
            const qint64 now = programtest::residentBytesOf(program);
            if (qAbs(now - last) < kStill)
                settled = now;
            last = now;
            return settled != 0;
        },
        std::chrono::seconds(20));
    return settled;
}
