/*
 * Drives the main application from outside as a user would, with key presses, pointer moves and
 * clicks sent to the session's screen, and reads back what it exports, publishes or drags out. A
 * test first starts the program with a picture or on its old library, which leaves the captures
 * selected; the export, drag and publish steps then act on that selection. Most steps end by
 * processing events until a visible sign appears, such as a dialog, a lit menu item or a file, and
 * report by their return value whether it came. PNG and PDF results go through command-line tools,
 * run by one shared helper.
 */
#include "OutputRoadSession.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/OtherProgramClipboard.h"
#include "testsupport/SqliteRows.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

namespace {

constexpr int kToolTimeoutMs = 60'000;

// What the tool wrote on its standard output; empty when it failed.
QByteArray outputOf(const QString &tool, const QStringList &arguments, const QByteArray &input = {})
{
    // A tool still running when the wait runs out is killed by this object's destructor, so none
    // outlives the call.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // A tool that reads its standard input to the end, as pngtopnm does for the byte overload of
    // decodedPng, would otherwise wait for more until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

QImage OutputRoadSession::testPicture()
{
    QImage picture(640, 400, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The four 320 × 200 rectangles tile the 640 × 400 image exactly. That matters because a
    // QImage made from a size starts with undefined pixels.
    painter.fillRect(0, 0, 320, 200, QColor(200, 40, 40));
    painter.fillRect(320, 0, 320, 200, QColor(40, 160, 60));
    painter.fillRect(0, 200, 320, 200, QColor(40, 70, 200));
    painter.fillRect(320, 200, 320, 200, QColor(230, 200, 40));
    return picture;
}

QImage OutputRoadSession::noisePicture()
{
    QImage noise(1200, 800, QImage::Format_RGB32);
    // The fixed start gives the same noise on each run. It must not be zero: shifts and
    // exclusive-ors of zero stay zero, and the picture would be one flat black.
    quint32 state = 2463534242u;
    for (int y = 0; y < noise.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            // The low 24 bits become the colour and the top byte is set to opaque: a state of
            // 0x12345678 gives the pixel 0xff345678.
            line[x] = 0xff000000u | (state & 0xffffffu);
        }
    }
    return noise;
}

// The two fakes are created as plain pointers, then handed to the bus services, which take them as
// unique_ptr. The pointers kept here are for reading what the fakes recorded and must not be
// deleted. Fields are initialised in the order the class declares them, so the pointers have to
// stay declared before the services that use them.
OutputRoadSession::OutputRoadSession()
    : mExportFolder(testsupport::currentHome().path() + QStringLiteral("/Documents/exports")), mKeyring(new FakeSecretService), mNotifications(new NotificationServer), mKeyringService(desktop().bus.address(), QStringLiteral("org.freedesktop.secrets"), FakeSecretService::kRootPath, std::unique_ptr<QObject>(mKeyring)), mNotificationService(desktop().bus.address(), NotificationServer::kServiceName, NotificationServer::kObjectPath, std::unique_ptr<QObject>(mNotifications))
{
    setScreenshotFolder(QStringLiteral("tests/outputroad"));
    // The other programs the test runs (xclip) reach the session's screen.
    desktop().display.useAsDisplay();
    QDir().mkpath(mExportFolder);
}

// The picture is saved as a file and handed over only once the program runs, and the selection
// waits for the document to arrive: Select All on a library still empty would choose nothing.
bool OutputRoadSession::startWithPicture(const QImage &picture, const QString &name)
{
    if (!startMain())
        return false;
    const QString file = testsupport::currentHome().path() + u'/' + name + QStringLiteral(".png");
    if (!picture.save(file) || !handOver({ file }) || !waitForDocuments(1))
        return false;
    return chooseAll();
}

bool OutputRoadSession::startAgain()
{
    return startMain() && chooseAll();
}

bool OutputRoadSession::chooseAll()
{
    windows().pressKey(kXkA, { kXkControlL });
    // The key press returns before the program has acted on it; a thumbnail that shows as selected
    // is the sign that it has.
    return testsupport::processEventsUntil([&] { return !selectedThumbnail().isNull(); });
}

bool OutputRoadSession::menuItemLit()
{
    const QImage window = mainWindowPicture();
    // The lit item is a wide band of the selection's blue over the toolbar;
    // the menu bar's lit title is narrower, the source list's lit row lower.
    constexpr int kBandWidth = 180;
    // Rows 10 to 49 of the window are scanned, fewer if it is shorter, and an empty picture gives
    // false. The run starts again at zero on each row and at each pixel that is not blue, so 180
    // blue pixels must lie side by side: two stretches of 100 with a gap between them do not
    // count.
    for (int y = 10; y < std::min(50, window.height()); ++y) {
        int run = 0;
        for (int x = 0; x < window.width(); ++x) {
            const QColor c = window.pixelColor(x, y);
            const bool blue = c.blue() > 200 && c.red() < 90 && c.green() > 110 && c.green() < 170;
            run = blue ? run + 1 : 0;
            if (run >= kBandWidth)
                return true;
        }
    }
    return false;
}

// Bound to the process id of the moment, so ask for it anew after the application has been started
// again.
AccessibleWidgets OutputRoadSession::widgets()
{
    return AccessibleWidgets(desktop().bus.address(), main().process().processId());
}

QRect OutputRoadSession::placeOf(const QString &window, const QString &name, const QString &role)
{
    AccessibleWidgets found = widgets();
    QRect place;
    // The condition also stores each look in `place`, so the rectangle returned is the one that
    // ended the wait, or an empty one after the failure is recorded.
    if (!testsupport::processEventsUntil([&] { return !(place = found.find(window, name, role)).isEmpty(); }))
        ADD_FAILURE() << "no " << qPrintable(role) << " \"" << qPrintable(name) << "\" in:\n"
                      << qPrintable(found.describe(window).join(u'\n'));
    return place;
}

bool OutputRoadSession::clickWidget(const QString &window, const QString &name, const QString &role)
{
    const QRect place = placeOf(window, name, role);
    if (!place.isEmpty())
        windows().click(place.center());
    return !place.isEmpty();
}

// Unlike placeOf, records no test failure when the widget stays away, so a caller can also expect
// false.
bool OutputRoadSession::widgetShows(const QString &window, const QString &name, const QString &role)
{
    AccessibleWidgets found = widgets();
    return testsupport::processEventsUntil([&] { return !found.find(window, name, role).isEmpty(); });
}

bool OutputRoadSession::openSharing()
{
    if (!openMenu(kXkS))
        return false;
    // The menu opens with its first item lit, and Up from there wraps round to the last.
    windows().pressKey(kXkUp);
    windows().pressKey(kXkReturn);
    return testsupport::processEventsUntil([&] { return dialogTitled("Sharing") != 0; });
}

bool OutputRoadSession::closeSharing()
{
    windows().pressKey(kXkF4, { kXkAltL });
    return testsupport::processEventsUntil([&] { return dialogTitled("Sharing") == 0; });
}

QRect OutputRoadSession::sharingFrame()
{
    return windows().rootRect(dialogTitled("Sharing"));
}

// Success is judged by the lit band in the window's picture, not by which menu it belongs to.
// Another menu still lit would pass for this one, so it has to be gone before the call.
bool OutputRoadSession::openMenu(quint32 mnemonicKeysym)
{
    // A second press would close a menu that opened late: a long wait after each.
    return desktop().pressKeyUntil(
        mnemonicKeysym, { kXkAltL }, [&] { return menuItemLit(); }, std::chrono::seconds(5));
}

void OutputRoadSession::type(const QByteArray &text)
{
    // On the US keyboard of the X server: capitals and "_" with Shift.
    constexpr quint32 kXkMinus = 0x2d;
    // For these characters the X keysym equals the ASCII code, so "a" is sent as 0x61 and "R" as
    // "r" with Shift. Any other character that needs Shift would come out as its key's unshifted
    // one.
    for (const char character : text) {
        if (character == '_')
            windows().pressKey(kXkMinus, { kXkShiftL });
        else if (std::isupper(quint8(character)))
            windows().pressKey(quint32(std::tolower(quint8(character))), { kXkShiftL });
        else
            windows().pressKey(quint32(quint8(character)));
        windows().sync();
        // The condition is never true, so this is a plain pause of 30 ms that keeps the event loop
        // running.
        testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(30));
    }
}

xcb_window_t OutputRoadSession::dialogTitled(const QByteArray &title)
{
    return windows().viewableWindowTitled(title);
}

bool OutputRoadSession::saveThroughDialog(const QByteArray &title, const QByteArray &name)
{
    if (!testsupport::processEventsUntil([&] { return dialogTitled(title) != 0; }))
        return false;
    // The name field has the keyboard when the dialog opens.
    windows().pressKey(kXkA, { kXkControlL });
    type(name);
    return confirmDialog(title);
}

bool OutputRoadSession::confirmDialog(const QByteArray &title)
{
    return desktop().pressKeyUntil(
        kXkReturn, {}, [&] { return dialogTitled(title) == 0; }, std::chrono::seconds(5));
}

QString OutputRoadSession::exportAsPng(const QByteArray &name)
{
    if (!desktop().pressKeyUntil(kXkE, { kXkControlL, kXkShiftL }, [&] { return dialogTitled("Export") != 0; }))
        return {};
    saveScreenshot(QStringLiteral("export-dialog"));
    if (!saveThroughDialog("Export", "exports/" + name))
        return {};
    // The name goes in without its suffix: "road" is typed as "exports/road" and looked for as
    // road.png in the export folder.
    const QString png = mExportFolder + u'/' + QString::fromUtf8(name) + QStringLiteral(".png");
    // Waits for the file to decode, not merely to exist, since it can be seen while still half
    // written.
    return testsupport::processEventsUntil([&] { return !decodedPng(png).isNull(); }) ? png : QString();
}

bool OutputRoadSession::dragOnto(QPoint start, const QRect &target, const QString &enteredFile, const QString &droppedFile)
{
    // The marker of an earlier attempt would make this one look as if it had entered the window
    // already.
    QFile::remove(enteredFile);
    // The button goes down on the thumbnail and the pointer moves on, a few
    // points at a time as a hand moves it, until the drag (once the browser
    // has started it) has entered the other program's window.
    const auto pause = [] { testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(50)); };
    windows().movePointer(start);
    windows().pressButton();
    // Six steps of 4 pixels take the pointer 24 pixels to the right with the button held, far
    // enough to count as a drag and not a click.
    for (int step = 1; step <= 6; ++step) {
        pause();
        windows().movePointer(start + QPoint(4 * step, 0));
    }
    const QDeadlineTimer giveUp(std::chrono::seconds(30));
    int nudges = 0;
    // The offset runs through 6, 12, 18 and 0, so each call really moves the pointer and causes a
    // motion event, while staying close to the middle of the target.
    const auto nudge = [&] { windows().movePointer(target.center() + QPoint(6 * (++nudges % 4), 0)); };
    while (!QFile::exists(enteredFile) && !giveUp.hasExpired()) {
        nudge();
        testsupport::processEventsUntil([&] { return QFile::exists(enteredFile); }, std::chrono::milliseconds(100));
    }
    if (!QFile::exists(enteredFile)) {
        // The screen while the other program still shows.
        saveScreenshot(QStringLiteral("failed-drag-not-entered"));
        // Otherwise the next attempt would begin with the button still down.
        windows().releaseButton();
        return false;
    }
    // A few moves more over the window, each answered by it, before the
    // button comes up there.
    for (int move = 0; move < 5; ++move) {
        nudge();
        testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(100));
    }
    windows().releaseButton();
    return testsupport::processEventsUntil([&] { return QFile::exists(droppedFile); }, std::chrono::seconds(20));
}

QStringList OutputRoadSession::dragSelectionOntoAnotherProgram()
{
    // Beside the main window, which stays in front.
    const QRect target(1740, 300, 170, 300);
    const QString ready = testsupport::pathInHome(QStringLiteral("target-ready"));
    const QString dropped = testsupport::pathInHome(QStringLiteral("dropped"));
    QProcess program;
    program.setProcessEnvironment(desktop().environment());
    program.start(testsupport::programPath(QStringLiteral("app_library_drop_target")),
                  { QString::number(target.x()), QString::number(target.y()), QString::number(target.width()),
                    QString::number(target.height()), ready, dropped });
    QPoint start;
    // The target must be up before the drag begins. A null point, (0, 0), stands for no selected
    // thumbnail yet.
    if (!testsupport::processEventsUntil([&] { return QFile::exists(ready); })
        || !testsupport::processEventsUntil([&] { return !(start = selectedThumbnail()).isNull(); }))
        return {};
    // A drag the other program took in but that ended without a drop (a
    // loaded machine's answers came too late) is made again, as a user would.
    bool dropCame = false;
    for (int attempt = 0; attempt < 3 && !dropCame; ++attempt)
        dropCame = dragOnto(start, target, ready + QStringLiteral(".entered"), dropped);
    if (!dropCame)
        return {};
    // The list is read after the program has had time to end, so that it is written out in full.
    program.waitForFinished();
    QFile list(dropped);
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool OutputRoadSession::publishFromShareMenu(int accountRow, int folder)
{
    if (!openMenu(kXkS))
        return false;
    // The first item is already lit when the menu opens, so row 0 takes one Down, past Send To,
    // and row 2 takes three. Right then opens the account's own menu on its first folder, which is
    // why folder 0 needs no Down at all.
    for (int down = 0; down <= accountRow; ++down)
        windows().pressKey(kXkDown);
    windows().pressKey(kXkRight);
    for (int down = 0; down < folder; ++down)
        windows().pressKey(kXkDown);
    saveScreenshot(QStringLiteral("share-menu"));
    windows().pressKey(kXkReturn);
    return true;
}

QList<QStringList> OutputRoadSession::uploadRows() const
{
    return testsupport::sqliteRows(databasePath(), QStringLiteral("SELECT SiteId, UploadURL FROM UploadURL ORDER BY rowid"));
}

QStringList OutputRoadSession::privateExports() const
{
    QStringList found;
    QDirIterator entries(testsupport::pathInHome(QStringLiteral(".cache")), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = entries.next();
        // The slash after the name leaves out the Exports folder itself: an empty one adds
        // nothing, while files and folders inside it are listed.
        if (entry.contains(QStringLiteral("/Exports/")))
            found.append(entry);
    }
    return found;
}

QString OutputRoadSession::copiedLink()
{
    return QString::fromUtf8(testsupport::OtherProgramClipboard::data(QStringLiteral("UTF8_STRING")));
}

bool OutputRoadSession::announcedPublishes(qsizetype count) const
{
    qsizetype announced = 0;
    // Each notification whose body holds "published" adds one. The count covers the whole session,
    // so a second publish is awaited with 2, not 1.
    for (const NotificationServer::Shown &shown : mNotifications->shown())
        announced += shown.body.contains(QStringLiteral("published"));
    return announced >= count;
}

bool OutputRoadSession::alertHasTheKeyboard()
{
    const xcb_window_t focus = windows().focusWindow();
    const QRect shown = focus ? windows().rootRect(focus) : QRect();
    const QRect main = mainWindowRect();
    // Both sides must be strictly smaller, so the main window having the focus itself gives false,
    // as does no focus at all. Any other small window with the focus counts too.
    return !shown.isEmpty() && !main.isEmpty() && shown.width() < main.width() && shown.height() < main.height();
}

// Suits only a session in which nothing has been published yet, since it expects no upload row and
// no announcement whatever. The alert is awaited first because it marks the end of the attempt;
// looking earlier would find nothing recorded merely because the publish was still under way. The
// private copies get a wait of their own, as they may go a little after the alert comes.
void OutputRoadSession::expectFailedPublishLeftNothing(const QString &step)
{
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return alertHasTheKeyboard(); })) << qPrintable(step);
    saveScreenshot(step);
    EXPECT_TRUE(uploadRows().isEmpty()) << qPrintable(step);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return privateExports().isEmpty(); })) << qPrintable(step + u' ' + privateExports().join(u' '));
    EXPECT_FALSE(announcedPublishes(1)) << qPrintable(step);
    // Return is the alert's OK, and the menu opens again.
    windows().pressKey(kXkReturn);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !alertHasTheKeyboard(); })) << qPrintable(step);
    EXPECT_TRUE(openMenu(kXkS)) << qPrintable(step);
    // Gone from the screen before the next step opens a menu, so that the
    // next look for a lit item does not find this one.
    windows().pressKey(kXkEscape);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !menuItemLit(); })) << qPrintable(step);
}

QString OutputRoadSession::settingsFileHolding(const QByteArray &secret) const
{
    QDirIterator settings(testsupport::pathInHome(QStringLiteral(".config")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (settings.hasNext()) {
        const QString path = settings.next();
        if (contentsOf(path).contains(secret))
            return path;
    }
    return {};
}

QByteArray OutputRoadSession::contentsOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage OutputRoadSession::decodedPng(const QString &path)
{
    // When the tool fails, its output is empty and the image made from it is null, which
    // exportAsPng relies on while it waits.
    return QImage::fromData(outputOf(QStringLiteral("pngtopnm"), { path }), "PPM");
}

QImage OutputRoadSession::decodedPng(const QByteArray &png)
{
    return QImage::fromData(outputOf(QStringLiteral("pngtopnm"), {}, png), "PPM");
}

QList<QImage> OutputRoadSession::renderedPdf(const QString &path)
{
    QTemporaryDir pages;
    const QString prefix = pages.filePath(QStringLiteral("page"));
    // The tool writes its pages as files beside the prefix, so its standard output is ignored; if
    // it fails, no files are found and the list is empty.
    outputOf(QStringLiteral("pdftoppm"), { QStringLiteral("-r"), QStringLiteral("72"), path, prefix });
    QList<QImage> rendered;
    // pdftoppm pads page numbers with zeros to equal width, so the order by name is the page
    // order: page-02 comes before page-10.
    const QStringList files = QDir(pages.path()).entryList({ QStringLiteral("page*.ppm") }, QDir::Files, QDir::Name);
    for (const QString &file : files)
        rendered.append(QImage(pages.filePath(file)));
    return rendered;
}

QString OutputRoadSession::pdfInfo(const QString &path, const QString &field)
{
    const QString info = QString::fromUtf8(outputOf(QStringLiteral("pdfinfo"), { path }));
    // The field must start a line and be followed at once by its colon: "Pages" finds "3" in
    // "Pages:   3" and does not match the "Page size" line. A field that is not there gives an
    // empty string.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}
