// The video road through the main program, as a user takes it: a movie
// imported through File > Import with its path typed into the dialog shows
// in the library; a double-click opens it in the video editor, Space plays
// it with its sound on the speakers. On the timeline a click on the ruler
// moves the play head, Ctrl+K splits the selected clip there, M marks a range
// whose side is dragged and Delete cuts it out, a drag of the clip's end
// trims it, and a dissolve dragged from the palette onto the join of two
// clips mixes them; the palette's tools draw an arrow, a text and a blur
// over the player, crop the movie, zoom in and set the sound's volume and
// fade-in; undo and redo on the way. Ctrl+S, Ctrl+Q and a new start show the movie
// as it was left. The export writes what the timeline and the player show,
// which ffmpeg's own programs read back; a kill during an export leaves
// nothing. A camera's movie beside the recording is cut with it, and a
// marked range exports the whole export's pictures at the same times.

#include "MainRoadSession.h"
#include "MoviePicture.h"

#include "ReferenceDecoder.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"
#include "testsupport/PrivateSoundServer.h"
#include "testsupport/ProgramTestSupport.h"
#include "testsupport/SoundAnalysis.h"
#include "testsupport/SoundRecording.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QPainter>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

namespace {

using namespace mainroad;
using namespace std::chrono_literals;

const QSize kMovieSize(640, 360);
constexpr int kFramesPerSecond = 15;
constexpr int kSeconds = 8;
constexpr double kToneFrequency = 440;
const QString kSpeakers = QStringLiteral("Speakers");
// The sound cells' colour on the timeline, and the cut's yellow marker.
const QColor kSoundCell(39, 92, 31);
constexpr int kLastFrame = kFramesPerSecond * kSeconds - 1;
// A camera's movie beside the recording numbers its frames from here.
constexpr int kCameraFirstFrame = 100;

bool isNear(const QColor &colour, const QColor &wanted, int tolerance)
{
    return std::abs(colour.red() - wanted.red()) <= tolerance && std::abs(colour.green() - wanted.green()) <= tolerance
        && std::abs(colour.blue() - wanted.blue()) <= tolerance;
}

bool isCutMarker(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 160 && qBlue(pixel) < 90;
}

// The timeline under the player, on the main window's picture: the sound
// cells span the movie's play length, the black ruler lies above them.
struct Timeline
{
    QRect sound;
    int ruler = -1;
    bool isValid() const { return sound.width() > 200 && ruler >= 0; }

    static Timeline on(const QImage &shot, const QRect &movie)
    {
        Timeline timeline;
        for (int y = movie.bottom() + 40; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (isNear(shot.pixelColor(x, y), kSoundCell, 4))
                    timeline.sound |= QRect(x, y, 1, 1);
        for (int y = movie.bottom() + 20; y < timeline.sound.top() && timeline.ruler < 0; ++y) {
            int dark = 0;
            for (int x = timeline.sound.left(); x <= timeline.sound.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 10;
            if (dark > timeline.sound.width() * 8 / 10)
                timeline.ruler = y;
        }
        return timeline;
    }
    // The column of a time of a movie that plays `length` seconds.
    int x(double seconds, double length) const { return sound.left() + int(std::lround(seconds / length * sound.width())); }
    // The rows of the clips' thumbnails, right above their sound.
    int clipRow() const { return sound.top() - 20; }
    // The columns of the cut markers among the cells (the middles of their
    // runs of columns): their badges stand above the clip, which a camera's
    // row above it pushes down.
    QList<int> cutMarkers(const QImage &shot) const
    {
        const auto hit = [&](int x) {
            for (int y = std::max(ruler + 4, clipRow() - 32); y <= sound.bottom(); ++y)
                if (isCutMarker(shot.pixel(x, y)))
                    return true;
            return false;
        };
        QList<int> columns;
        int first = -1, last = -1;
        for (int x = sound.left(); x <= sound.right(); ++x) {
            if (!hit(x))
                continue;
            if (first >= 0 && x - last > 3) {
                columns.append((first + last) / 2);
                first = -1;
            }
            first = first < 0 ? x : first;
            last = x;
        }
        if (first >= 0)
            columns.append((first + last) / 2);
        return columns;
    }
};

// The frame of the source the movie shows at a time of its timeline, with a
// cut of `cut` seconds from `cutAt` on.
int sourceFrameAt(double seconds, double cutAt = kSeconds, double cut = 0)
{
    return int(std::lround((seconds < cutAt ? seconds : seconds + cut) * kFramesPerSecond));
}

class VideoRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!PrivateSoundServer::isAvailable())
            GTEST_SKIP() << "no PulseAudio server program here";
        ASSERT_TRUE(sound.isRunning());
        sound.usePulseServer();
        session = std::make_unique<MainRoadSession>();
        ASSERT_TRUE(session->isReady());
        session->setScreenshotFolder(QStringLiteral("tests/videoroad"));
        moviePath = testsupport::currentHome().path() + QStringLiteral("/Movies/road.mp4");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(moviePath).path()));
        ASSERT_EQ(writeNumberedMovie(moviePath, kMovieSize, kFramesPerSecond, kSeconds, true), QString());
    }

    QString output() { return session->mainOutput(); }
    TestDesktop &windows() { return session->windows(); }
    // The window that has the keyboard, when it shows on the screen: between
    // one window of the program and the next the window manager hands the
    // focus to a window of its own (one pixel, off the screen).
    xcb_window_t focusedShownWindow()
    {
        const xcb_window_t focused = windows().focusWindow();
        if (focused == 0 || focused == windows().root() || !windows().isViewable(focused))
            return 0;
        const QRect shown = windows().rootRect(focused);
        return shown.width() > 1 && shown.height() > 1 && shown.right() >= 0 && shown.bottom() >= 0 ? focused : 0;
    }

    // Types the text key by key at a hand's pace, with Shift for capitals and "_".
    void type(const QString &text)
    {
        for (const QChar character : text) {
            const char latin = character.toLatin1();
            if (latin >= 'A' && latin <= 'Z')
                windows().pressKey(quint32(latin - 'A' + 'a'), { kXkShiftL });
            else if (latin == '_')
                windows().pressKey(quint32('-'), { kXkShiftL });
            else
                windows().pressKey(quint32(quint8(latin)));
            windows().sync();
            testsupport::processEventsUntil([] { return false; }, 20ms);
        }
    }

    // File > Import (Ctrl+O) with the movie's path typed into its dialog: the
    // movie is a document of the library, selected in the browser.
    void importTheMovie()
    {
        session->beginStep(QStringLiteral("import"));
        ASSERT_TRUE(session->desktop().pressKeyUntil(kXkO, { kXkControlL }, [&] { return windows().viewableWindowTitled("Import") != 0; }))
            << "File > Import opens its dialog";
        const xcb_window_t dialog = windows().viewableWindowTitled("Import");
        testsupport::processEventsUntil([&] { return windows().focusWindow() == dialog; }, 5s);
        type(moviePath);
        session->saveScreenshot(QStringLiteral("import-dialog"), windows().rootRect(dialog));
        windows().pressKey(kXkReturn);
        ASSERT_TRUE(session->waitForDocuments(1, 60s)) << qPrintable(output());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return windows().viewableWindowTitled("Import") == 0; }));
    }

    // Whether the library's cell at that point shows the movie's first frame.
    bool showsMovieThumbnail(const QPoint &onThumbnail)
    {
        const QRect around(onThumbnail - session->mainWindowRect().topLeft() - QPoint(30, 20), QSize(60, 40));
        const QImage shot = session->mainWindowPicture().copy(around);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (isMovieBackground(shot.pixel(x, y)))
                    return true;
        return false;
    }

    // The selected movie in the library with its thumbnail, and a
    // double-click on it opens it in the video editor at its first frame;
    // the movie's picture on the main window.
    QRect openTheMovie()
    {
        session->beginStep(QStringLiteral("open"));
        QPoint onThumbnail;
        if (!testsupport::processEventsUntil([&] { return !(onThumbnail = session->selectedThumbnail()).isNull(); })) {
            ADD_FAILURE() << "the movie shows in the browser, selected";
            return {};
        }
        // Read again until it shows: the import's progress sheet, still up a
        // moment after the movie is listed, holds a wider run of the
        // selection's blue than the title.
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&] {
                const QPoint selected = session->selectedThumbnail();
                onThumbnail = selected.isNull() ? onThumbnail : selected;
                return showsMovieThumbnail(onThumbnail);
            },
            30s))
            << "the movie's thumbnail in the library, at " << onThumbnail.x() << ", " << onThumbnail.y();
        session->saveScreenshot(QStringLiteral("library"));
        // A movie never edited tells that it has no edits to read: OK (Return)
        // takes the alert away. A double-click that a loaded machine took
        // for two clicks is made again while the library still shows.
        const auto opened = [&] {
            const QImage shot = session->mainWindowPicture();
            movie = movieArea(shot, 300);
            if (!movie.isEmpty() && frameShown(shot, movie) == 0)
                return true;
            if (!movie.isEmpty())
                windows().pressKey(kXkReturn);
            return false;
        };
        bool open = false;
        for (int attempt = 0; attempt < 3 && !open; ++attempt) {
            if (attempt == 0 || session->selectedThumbnail() == onThumbnail)
                windows().doubleClick(onThumbnail);
            open = testsupport::processEventsUntil(opened, 10s);
        }
        EXPECT_TRUE(open) << "the double-click opens the movie in the video editor, at its first frame\n"
                          << qPrintable(output());
        if (!open)
            movie = {};
        return movie;
    }

    // The main window once what it draws has settled.
    QImage settledWindow()
    {
        const QImage settled = windows().shownScreen(session->mainWindowRect());
        return settled.isNull() ? session->mainWindowPicture() : settled;
    }
    QPoint onWindow(int x, int y) { return session->mainWindowRect().topLeft() + QPoint(x, y); }
    // The frame the player shows, once it shows one.
    int frame() { return frameShown(session->mainWindowPicture(), movie); }
    bool showsFrameNear(int expected, int tolerance = 2)
    {
        int shown = -1;
        const bool near = testsupport::processEventsUntil([&] { return std::abs((shown = frame()) - expected) <= tolerance; });
        if (!near)
            ADD_FAILURE() << "the player shows frame " << shown << ", not " << expected;
        return near;
    }
    Timeline measureTimeline()
    {
        Timeline timeline;
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return (timeline = Timeline::on(settledWindow(), movie)).isValid(); }))
            << "the timeline shows under the player";
        return timeline;
    }

    // A click on the ruler at a time of the movie's timeline: the player
    // shows the frame of the source that time stands for.
    void seek(double seconds, double length, int sourceFrame)
    {
        clickRuler(seconds, length);
        EXPECT_TRUE(showsFrameNear(sourceFrame)) << "a click on the ruler at " << seconds << " s";
    }
    void clickRuler(double seconds, double length)
    {
        const Timeline timeline = measureTimeline();
        windows().click(onWindow(timeline.x(seconds, length), timeline.ruler + 4));
    }

    // The clip under the play head selected with a click and split there
    // with Ctrl+K: the selected first piece ends at the play head.
    void splitAt(double seconds)
    {
        session->beginStep(QStringLiteral("split"));
        Timeline timeline = measureTimeline();
        const QImage unselected = settledWindow();
        windows().click(onWindow(timeline.x(seconds / 2, kSeconds), timeline.clipRow()));
        const auto framed = [&](const QImage &shot) { return changedArea(unselected, shot, timeline.clipRow() - 16, timeline.clipRow() + 16); };
        QRect selection;
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return (selection = framed(session->mainWindowPicture())).width() > 200; }))
            << "the clip is selected";
        const QImage selected = settledWindow();
        selection = framed(selected);
        const QColor colour = selected.pixelColor(selection.left() + 1, timeline.clipRow());
        ASSERT_NO_FATAL_FAILURE(seek(seconds, kSeconds, sourceFrameAt(seconds)));
        windows().pressKey(kXkK, { kXkControlL });
        const int split = timeline.x(seconds, kSeconds);
        int end = -1;
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return std::abs((end = rightmostOf(session->mainWindowPicture(), selection, colour)) - split) <= 4; }))
            << "the selected first piece ends at the play head, " << split << ": " << end;
        session->saveScreenshot(QStringLiteral("split"));
    }

    // M at `from` marks a range to the movie's end; its right side dragged
    // to `to` and Delete cut it out: the cut's marker stands at `from`.
    void cutOut(double from, double to)
    {
        session->beginStep(QStringLiteral("cut"));
        ASSERT_NO_FATAL_FAILURE(markRange(from, to, kSeconds, sourceFrameAt(from), sourceFrameAt(to)));
        windows().pressKey(kXkDelete);
        const double length = kSeconds - (to - from);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return cutMarkersAt(from, length); })) << "the cut's marker shows";
        session->saveScreenshot(QStringLiteral("cut"));
    }
    // M at `from` of a movie that plays `length` seconds marks a range to its
    // end, whose right side is dragged to `to`; the source's frames there.
    void markRange(double from, double to, double length, int fromFrame, int toFrame)
    {
        const Timeline timeline = measureTimeline();
        ASSERT_NO_FATAL_FAILURE(seek(from, length, fromFrame));
        windows().pressKey(kXkM);
        // The range's cells take the timeline's sound row in their colour.
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            const QImage shot = session->mainWindowPicture();
            return !isNear(shot.pixelColor(timeline.sound.right() - 4, timeline.sound.center().y()), kSoundCell, 4);
        })) << "M marks a range to the end";
        const QPoint side = onWindow(timeline.sound.right() - 1, timeline.clipRow());
        const QPoint there = onWindow(timeline.x(to, length), timeline.clipRow());
        windows().movePointer(side);
        windows().pressButton();
        windows().movePointer((side + there) / 2);
        windows().movePointer(there);
        windows().releaseButton();
        EXPECT_TRUE(showsFrameNear(toFrame)) << "the player shows the range's side as it is dragged";
        session->saveScreenshot(QStringLiteral("marked"));
    }
    // Whether the timeline shows one cut, at that time of a movie of that length.
    bool cutMarkersAt(double seconds, double length)
    {
        const QImage shot = session->mainWindowPicture();
        const Timeline timeline = Timeline::on(shot, movie);
        const QList<int> markers = timeline.isValid() ? timeline.cutMarkers(shot) : QList<int>();
        return markers.size() == 1 && std::abs(markers.first() - timeline.x(seconds, length)) <= 15;
    }
    bool showsNoCut()
    {
        const QImage shot = session->mainWindowPicture();
        const Timeline timeline = Timeline::on(shot, movie);
        return timeline.isValid() && timeline.cutMarkers(shot).isEmpty();
    }

    // Ctrl+Right: the play head at the end, the player at the last frame
    // played, read once it is a frame `expected` takes and has stayed for
    // three reads (a clip's player made anew after an edit shows its last
    // picture until its first). Pressed again when it does not come, as a
    // key now and then goes astray on a loaded machine.
    int lastFrameShown(const std::function<bool(int)> &expected)
    {
        int shown = -1;
        for (int press = 0; press < 4; ++press) {
            windows().pressKey(kXkRight, { kXkControlL });
            int still = 0;
            const bool settled = testsupport::processEventsUntil([&] {
                const int now = frame();
                still = now == shown && expected(now) ? still + 1 : 0;
                shown = now;
                return still >= 3;
            });
            if (settled)
                break;
        }
        return shown;
    }
    int lastFrameShown(int expected)
    {
        return lastFrameShown([expected](int frame) { return frame == expected; });
    }

    QString projectFile() const
    {
        QDirIterator found(session->videosFolder(), { QStringLiteral("PixmosaDocument.xml") }, QDir::Files, QDirIterator::Subdirectories);
        return found.hasNext() ? found.next() : QString();
    }
    static QByteArray contentsOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // File > Export (Ctrl+Shift+E) with the destination's path typed into
    // its dialog and Return: the export begins.
    void startExport(const QString &destination)
    {
        const auto dialog = [&] {
            const xcb_window_t exporting = windows().viewableWindowTitled("Export");
            return exporting ? exporting : windows().viewableWindowTitled("Save As");
        };
        ASSERT_TRUE(session->desktop().pressKeyUntil(kXkE, { kXkControlL, kXkShiftL }, [&] { return dialog() != 0; }))
            << "File > Export opens its dialog";
        testsupport::processEventsUntil([&] { return windows().focusWindow() == dialog(); }, 5s);
        windows().pressKey(kXkA, { kXkControlL });
        type(destination);
        session->saveScreenshot(QStringLiteral("export-dialog"), windows().rootRect(dialog()));
        windows().pressKey(kXkReturn);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return dialog() == 0; })) << "Return starts the export";
    }
    // Ctrl+S, Ctrl+Q and a new start: the movie opened again.
    void saveQuitAndReopen()
    {
        const QByteArray unsaved = contentsOf(projectFile());
        windows().pressKey(kXkS, { kXkControlL });
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return contentsOf(projectFile()) != unsaved; })) << "Ctrl+S writes the project";
        windows().pressKey(kXkQ, { kXkControlL });
        ASSERT_TRUE(session->main().waitForEnd()) << "Ctrl+Q quits";
        ASSERT_TRUE(session->startMain()) << qPrintable(output());
        ASSERT_FALSE(openTheMovie().isEmpty());
    }
    // The export into the file of that name in the home folder, once written.
    QString exportInto(const QString &name)
    {
        const QString exported = testsupport::currentHome().path() + u'/' + name;
        startExport(exported);
        if (!HasFatalFailure()) {
            EXPECT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(exported); }, 180s)) << qPrintable(output());
        }
        return exported;
    }
    // The hidden files an export writes beside its destination.
    static QStringList hiddenFilesBeside(const QString &destination)
    {
        const QFileInfo info(destination);
        return info.dir().entryList({ QStringLiteral(".%1.*").arg(info.fileName()) }, QDir::Files | QDir::Hidden);
    }

    // The palette's tabs and tools, and the crop panel's width field and
    // Apply, where the palette lays them out on the main window.
    static constexpr QPoint kToolsTab { 72, 84 };
    static constexpr QPoint kAnnotationTab { 116, 84 };
    static constexpr QPoint kCropTool { 90, 133 };
    static constexpr QPoint kArrowTool { 90, 133 };
    static constexpr QPoint kTextTool { 186, 133 };
    static constexpr QPoint kBlurTool { 42, 180 };
    static constexpr QPoint kSoundTab { 160, 84 };
    static constexpr QPoint kVolumeField { 183, 167 };
    static constexpr QPoint kFadeInBox { 22, 221 };
    static constexpr QPoint kFadeInField { 179, 221 };
    static constexpr QPoint kZoomTool { 42, 180 };
    static constexpr QPoint kZoomInBox { 28, 238 };
    static constexpr QPoint kCropWidthField { 84, 350 };
    static constexpr QPoint kCropApply { 165, 770 };
    static constexpr QPoint kTransitionTool { 186, 133 };
    // The sound tab's background music, shown alone while nothing is selected.
    static constexpr QPoint kMusicBox { 23, 168 };
    static constexpr QPoint kMusicImport { 187, 195 };
    static constexpr QPoint kMusicLoopBox { 23, 352 };
    static constexpr QPoint kDissolveItem { 54, 243 };
    // A tab of the palette and a tool chosen there: its button shows chosen.
    void choosePaletteTool(const QPoint &tab, const QPoint &tool)
    {
        const QRect aroundTool(tool - QPoint(12, 12), QSize(24, 24));
        const auto lightPixels = [&] {
            const QImage shot = session->mainWindowPicture().copy(aroundTool);
            int light = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    light += qGray(shot.pixel(x, y)) > 180;
            return light;
        };
        windows().click(onWindow(tab.x(), tab.y()));
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return lightPixels() > 10; })) << "the tab shows its tools";
        const QImage unchosen = session->mainWindowPicture().copy(aroundTool);
        const auto chosen = [&] {
            const QRgb corner = session->mainWindowPicture().copy(aroundTool).pixel(2, 2);
            return corner != unchosen.pixel(2, 2) && qBlue(corner) > qRed(corner) + 40;
        };
        // Clicked again only when a long while has shown it unchosen: a
        // click that came while the palette was still changing tabs.
        bool taken = false;
        for (int click = 0; click < 3 && !taken; ++click) {
            windows().click(onWindow(tool.x(), tool.y()));
            taken = testsupport::processEventsUntil(chosen, std::chrono::seconds(10));
        }
        ASSERT_TRUE(taken) << "the tool is chosen";
    }
    // A drag with the pointer between two points of the movie's picture,
    // given in fractions of its sides.
    void dragOverTheMovie(QPointF from, QPointF to)
    {
        const auto at = [&](QPointF part) {
            return onWindow(movie.left() + int(part.x() * movie.width()), movie.top() + int(part.y() * movie.height()));
        };
        windows().movePointer(at(from));
        windows().pressButton();
        for (int step = 1; step <= 8; ++step) {
            windows().movePointer(at(from + (to - from) * step / 8));
            windows().sync();
            testsupport::processEventsUntil([] { return false; }, 30ms);
        }
        windows().releaseButton();
    }

    // What the annotations put into a picture of the movie, at the places
    // they were drawn: the arrow's blue in the upper left (unlike the
    // movie's light blue, black and white), the text's black letters in the
    // lower left, and sharp edges between the bars in the middle, which the
    // blur takes away.
    struct Annotated
    {
        bool arrow = false, text = false, sharpBars = false;
        bool operator==(const Annotated &) const = default;
    };
    static Annotated annotationsIn(const QImage &shot, const QRect &picture)
    {
        const auto part = [&](double left, double top, double right, double bottom) {
            return QRect(QPoint(picture.left() + int(left * picture.width()), picture.top() + int(top * picture.height())),
                         QPoint(picture.left() + int(right * picture.width()), picture.top() + int(bottom * picture.height())));
        };
        const auto count = [&](const QRect &area, const std::function<bool(QRgb)> &wanted) {
            int counted = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    counted += wanted(shot.pixel(x, y));
            return counted;
        };
        Annotated found;
        found.arrow = count(part(0.04, 0.04, 0.24, 0.24), [](QRgb p) { return qRed(p) < 100 && qGreen(p) > 110 && qBlue(p) > 170; }) > 40;
        found.text = count(part(0.08, 0.75, 0.30, 0.97), [](QRgb p) { return qGray(p) < 60; }) > 20;
        const QRect middle = part(0.33, 0.5, 0.67, 0.5);
        int steps = 0;
        for (int x = middle.left(); x + 2 <= middle.right(); ++x)
            steps += std::abs(qGray(shot.pixel(x, middle.top())) - qGray(shot.pixel(x + 2, middle.top()))) > 120;
        found.sharpBars = steps > 0;
        return found;
    }
    bool playerShows(const Annotated &wanted)
    {
        Annotated shown;
        const bool showing
            = testsupport::processEventsUntil([&] { return (shown = annotationsIn(session->mainWindowPicture(), movie)) == wanted; });
        if (!showing)
            ADD_FAILURE() << "the player shows arrow " << shown.arrow << ", text " << shown.text << ", sharp bars " << shown.sharpBars;
        return showing;
    }

    // A click on the palette's field until it has the keyboard focus; its
    // text replaced by the text typed, and Return.
    void typeIntoField(const QPoint &field, const QString &text)
    {
        bool focused = false;
        for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
            windows().click(onWindow(field.x(), field.y()));
            focused = testsupport::processEventsUntil([&] { return showsFocusFrame(field); }, 5s);
        }
        ASSERT_TRUE(focused) << "the field takes the keyboard focus";
        windows().pressKey(kXkA, { kXkControlL });
        type(text);
        windows().pressKey(kXkReturn);
    }
    // Whether the field there shows the blue frame of the keyboard focus.
    bool showsFocusFrame(const QPoint &field)
    {
        const QImage shot = session->mainWindowPicture().copy(QRect(field - QPoint(35, 13), QSize(70, 26)));
        int frame = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                frame += qBlue(shot.pixel(x, y)) > 180 && qRed(shot.pixel(x, y)) < 90;
        return frame > 20;
    }
    static bool isCropFrame(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) > 170 && qBlue(pixel) < 90; }
    // The share of the picture's width that the bars (black or white) take
    // on its middle row, unlike the movie's light blue around them.
    static double barsAcross(const QImage &shot, const QRect &picture)
    {
        const int y = picture.center().y();
        int bars = 0;
        for (int x = picture.left(); x <= picture.right(); ++x)
            bars += !isMovieBackground(shot.pixel(x, y));
        return double(bars) / picture.width();
    }
    bool playerShowsBarsAcross(double share)
    {
        double shown = 0;
        const bool showing = testsupport::processEventsUntil(
            [&] { return std::abs((shown = barsAcross(session->mainWindowPicture(), movie)) - share) < 0.03; });
        if (!showing)
            ADD_FAILURE() << "the bars take " << shown << " of the player's width, not " << share;
        return showing;
    }

    // Two frames mixed as a dissolve draws them at progress p: the first
    // at 1 − p over black, then the second at p over it. Each bar of the
    // picture is read as the nearest of the four greys its two bits give;
    // the frame numbers so read, and how far the bars lie from their greys.
    struct Mix
    {
        int first = -1, second = -1;
        int farthest = 255;
    };
    static Mix mixOf(const QImage &shot, const QRect &picture, double p)
    {
        const QRect bars(picture.x() + picture.width() / 4, picture.y() + picture.height() / 4, picture.width() / 2, picture.height() / 2);
        const double firstGrey = (1 - p) * (1 - p) * 255, secondGrey = p * 255;
        Mix mix { 0, 0, 0 };
        for (int bar = 0; bar < 8; ++bar) {
            const int grey = qGray(shot.pixel(bars.left() + (2 * bar + 1) * bars.width() / 16, bars.center().y()));
            int nearest = 255;
            int bits = 0;
            for (int both = 0; both < 4; ++both) {
                const int distance = int(std::abs(grey - ((both & 1) * firstGrey + (both >> 1) * secondGrey)));
                if (distance < nearest) {
                    nearest = distance;
                    bits = both;
                }
            }
            mix.first = mix.first * 2 + (bits & 1);
            mix.second = mix.second * 2 + (bits >> 1);
            mix.farthest = std::max(mix.farthest, nearest);
        }
        return mix;
    }
    // Whether the picture mixes the two frames (each to a frame) at p.
    static bool mixes(const Mix &mix, int first, int second)
    {
        return mix.farthest <= 30 && std::abs(mix.first - first) <= 1 && std::abs(mix.second - second) <= 1;
    }
    // Whether the paused player's picture comes to mix the two frames at p
    // as the export does.
    bool playerMixes(double p, int first, int second)
    {
        Mix shown;
        const bool mixing = testsupport::processEventsUntil([&] {
            shown = mixOf(session->mainWindowPicture(), movie, p);
            return mixes(shown, first, second);
        });
        if (!mixing)
            ADD_FAILURE() << "the player mixes frames " << shown.first << " and " << shown.second << ", bars up to " << shown.farthest
                          << " off, not " << first << " and " << second;
        return mixing;
    }

    PrivateSoundServer sound { { QStringLiteral("module-null-sink sink_name=Speakers") } };
    std::unique_ptr<MainRoadSession> session;
    QString moviePath;
    // The movie's picture on the main window, once it is open.
    QRect movie;
};

} // namespace

TEST_F(VideoRoad, AnImportedMovieOpensInTheEditorAndPlaysWithItsSound)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());
    session->saveScreenshot(QStringLiteral("editor"));

    session->beginStep(QStringLiteral("play"));
    SoundRecording speakers(sound.serverAddress(), kSpeakers);
    ASSERT_TRUE(speakers.isRecording());
    windows().pressKey(kXkSpace);
    int shown = -1;
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return (shown = frameShown(session->mainWindowPicture(), movie)) >= 2 * kFramesPerSecond; }))
        << "Space plays: frame " << shown;
    windows().pressKey(kXkSpace);
    const QList<qint16> heard = speakers.stop();
    std::vector<float> samples;
    for (const qint16 sample : heard)
        samples.push_back(float(sample) / 32768.0f);
    EXPECT_GT(SoundRecording::peak(heard), 1000) << "the speakers play the movie's sound";
    EXPECT_NEAR(testsupport::loudestFrequency(samples, 1, 0, SoundRecording::kSampleRate), kToneFrequency, 10);
    session->saveScreenshot(QStringLiteral("paused"));
}

// The split at 3 s, the cut of 5–6 s, and the end trimmed by about a second,
// each undone and done again; saved, quit and started again, the player and
// the timeline at 2 s are as they were, and a save without edits writes the
// same project.
TEST_F(VideoRoad, TheTimelinesEditsUndoRedoAndOutliveAQuitAndANewStart)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());
    ASSERT_NO_FATAL_FAILURE(splitAt(3));
    ASSERT_NO_FATAL_FAILURE(cutOut(5, 6));
    constexpr double kCutLength = kSeconds - 1;

    session->beginStep(QStringLiteral("cut-undo"));
    windows().pressKey(kXkZ, { kXkControlL });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return showsNoCut(); })) << "undo: the cut is gone";
    windows().pressKey(kXkZ, { kXkControlL, kXkShiftL });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return cutMarkersAt(5, kCutLength); })) << "redo: the cut is back";
    // Past the cut the movie goes on a second later.
    ASSERT_NO_FATAL_FAILURE(seek(5.5, kCutLength, sourceFrameAt(5.5, 5, 1)));

    session->beginStep(QStringLiteral("trim"));
    EXPECT_EQ(lastFrameShown(kLastFrame), kLastFrame);
    const Timeline timeline = measureTimeline();
    const QPoint end = onWindow(timeline.sound.right() - 1, timeline.clipRow());
    const QPoint trimmedEnd = onWindow(timeline.x(kCutLength - 1, kCutLength), timeline.clipRow());
    windows().movePointer(end);
    windows().pressButton();
    windows().movePointer((end + trimmedEnd) / 2);
    windows().movePointer(trimmedEnd);
    windows().releaseButton();
    session->saveScreenshot(QStringLiteral("trimmed"));
    const auto aboutASecondBeforeTheEnd = [](int frame) { return std::abs(frame - (kLastFrame - kFramesPerSecond)) <= kFramesPerSecond / 2; };
    const int trimmed = lastFrameShown(aboutASecondBeforeTheEnd);
    EXPECT_TRUE(aboutASecondBeforeTheEnd(trimmed)) << "the end trimmed by about a second: frame " << trimmed;
    const double length = (trimmed + 0.5) / kFramesPerSecond - 1;
    // The timeline spans the play length: the cut's marker tells it.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return cutMarkersAt(5, length); })) << "the timeline shows the trimmed length";
    windows().pressKey(kXkZ, { kXkControlL });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return cutMarkersAt(5, kCutLength); })) << "undo: the whole end again";
    EXPECT_EQ(lastFrameShown(kLastFrame), kLastFrame) << "undo: the player ends at the movie's last frame again";
    windows().pressKey(kXkZ, { kXkControlL, kXkShiftL });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return cutMarkersAt(5, length); })) << "redo: trimmed again";
    EXPECT_NEAR(lastFrameShown([trimmed](int frame) { return std::abs(frame - trimmed) <= 1; }), trimmed, 1)
        << "redo: the player ends where the trim does";

    session->beginStep(QStringLiteral("save"));
    // What the editor shows at 2 s: the player's picture, the cells' span and the cut's place.
    struct Shown
    {
        QImage player;
        QRect sound;
        QList<int> cuts;
    };
    const auto shownAtTwoSeconds = [&] {
        seek(2, length, sourceFrameAt(2));
        const QImage shot = settledWindow();
        const Timeline shown = Timeline::on(shot, movie);
        return Shown { shot.copy(movie), shown.sound, shown.cutMarkers(shot) };
    };
    const Shown before = shownAtTwoSeconds();
    session->saveScreenshot(QStringLiteral("video-editor"), QRect(session->mainWindowRect().topLeft() + movie.topLeft(), QSize(movie.width(), before.sound.bottom() + 12 - movie.top())));
    const QString project = projectFile();
    const QByteArray unsaved = contentsOf(project);
    windows().pressKey(kXkS, { kXkControlL });
    QByteArray saved;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !(saved = contentsOf(projectFile())).isEmpty() && saved != unsaved; }))
        << "Ctrl+S writes the project";

    session->beginStep(QStringLiteral("restart"));
    windows().pressKey(kXkQ, { kXkControlL });
    ASSERT_TRUE(session->main().waitForEnd()) << "Ctrl+Q quits";
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_FALSE(openTheMovie().isEmpty());
    const Shown after = shownAtTwoSeconds();
    EXPECT_EQ(after.sound, before.sound) << "the cells span the same length";
    EXPECT_EQ(after.cuts, before.cuts) << "the cut stands where it stood";
    if (after.player != before.player) {
        before.player.save(testsupport::buildPath(QStringLiteral("tests/videoroad/restart-before.png")));
        after.player.save(testsupport::buildPath(QStringLiteral("tests/videoroad/restart-after.png")));
        ADD_FAILURE() << "the player shows the same picture at 2 s";
    }
    windows().pressKey(kXkS, { kXkControlL });
    windows().pressKey(kXkQ, { kXkControlL });
    ASSERT_TRUE(session->main().waitForEnd());
    EXPECT_EQ(contentsOf(projectFile()), saved) << "a save without edits writes the same project";
}

// The split and the cut exported through File > Export: ffprobe and ffmpeg
// read the movie as the timeline plays it, its sound the tone throughout. The
// program killed during a second export leaves nothing at that destination;
// started again, the killed one's hidden file is gone, the movie is as it
// was and its export writes the file, in the mode of the user's files.
TEST_F(VideoRoad, TheExportHoldsWhatTheTimelinePlaysAndAKilledExportLeavesNothing)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());
    ASSERT_NO_FATAL_FAILURE(splitAt(3));
    ASSERT_NO_FATAL_FAILURE(cutOut(5, 6));
    constexpr double kLength = kSeconds - 1;
    const QByteArray unsaved = contentsOf(projectFile());
    windows().pressKey(kXkS, { kXkControlL });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return contentsOf(projectFile()) != unsaved; })) << "Ctrl+S writes the project";

    session->beginStep(QStringLiteral("export"));
    const QString exports = testsupport::currentHome().path() + QStringLiteral("/Exports");
    ASSERT_TRUE(QDir().mkpath(exports));
    const QString exported = exports + QStringLiteral("/road.mov");
    ASSERT_NO_FATAL_FAILURE(startExport(exported));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(exported); }, 180s)) << qPrintable(output());
    const QJsonObject video = referencedecoder::streamOf(exported, QStringLiteral("video"));
    EXPECT_EQ(video.value("codec_name").toString(), QStringLiteral("h264"));
    EXPECT_EQ(video.value("pix_fmt").toString(), QStringLiteral("yuv420p"));
    EXPECT_EQ(video.value("width").toInt(), kMovieSize.width());
    EXPECT_EQ(video.value("height").toInt(), kMovieSize.height());
    EXPECT_NEAR(video.value("duration").toString().toDouble(), kLength, 1.0 / kFramesPerSecond) << "the cut second is left out";
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(exported).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "the mode of the user's other files";
    const QJsonObject audio = referencedecoder::streamOf(exported, QStringLiteral("audio"));
    EXPECT_EQ(audio.value("codec_name").toString(), QStringLiteral("aac"));
    EXPECT_EQ(audio.value("sample_rate").toString(), QStringLiteral("48000"));
    // Output frames either side of the split and of the cut (which begins
    // where the ruler's click put the play head, to a frame).
    const struct
    {
        int output, source;
    } frames[] = { { 7, 7 }, { 44, 44 }, { 46, 46 }, { 71, 71 }, { 79, 94 }, { 100, 115 } };
    for (const auto &f : frames) {
        const QImage picture = referencedecoder::frameAt(exported, (f.output + 0.5) / kFramesPerSecond);
        EXPECT_NEAR(frameShown(picture, picture.rect()), f.source, 1) << "output frame " << f.output;
    }
    referencedecoder::frameAt(exported, 5.5).save(testsupport::buildPath(QStringLiteral("tests/videoroad/exported-frame.png")));
    const std::vector<float> tone = referencedecoder::soundOf(exported);
    constexpr int kRate = 48000;
    for (double at = 0.25; at + 0.5 < kLength; at += 0.5) {
        const std::span<const float> window(tone.data() + 2 * qsizetype(at * kRate), 2 * kRate / 4);
        EXPECT_NEAR(testsupport::loudestFrequency(window, 2, 0, kRate), kToneFrequency, 10) << "at " << at << " s";
        EXPECT_GT(testsupport::level(window, 2, 0), 0.05) << "at " << at << " s";
    }

    session->beginStep(QStringLiteral("kill"));
    const QString killed = exports + QStringLiteral("/again.mov");
    ASSERT_NO_FATAL_FAILURE(startExport(killed));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !hiddenFilesBeside(killed).isEmpty() || QFileInfo::exists(killed); }))
        << "the export writes its file";
    ASSERT_TRUE(session->killMain());
    EXPECT_FALSE(QFileInfo::exists(killed)) << "nothing at the destination of the killed export";

    session->beginStep(QStringLiteral("after-kill"));
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    EXPECT_EQ(hiddenFilesBeside(killed), QStringList()) << "the start removes the killed export's hidden file";
    ASSERT_FALSE(openTheMovie().isEmpty());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return cutMarkersAt(5, kLength); })) << "the movie as it was left";
    ASSERT_NO_FATAL_FAILURE(startExport(killed));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(killed); }, 180s)) << qPrintable(output());
    EXPECT_EQ(hiddenFilesBeside(killed), QStringList()) << "none of the new export's either";
    EXPECT_NEAR(referencedecoder::streamOf(killed, QStringLiteral("video")).value("duration").toString().toDouble(), kLength,
                1.0 / kFramesPerSecond);
}

// The worker that renders an export killed midway: the editor stays with
// its cut not yet saved and tells that the movie cannot be exported, and
// nothing is at the destination or beside it; the next export writes it.
TEST_F(VideoRoad, AWorkerKilledDuringAnExportFailsOnlyThatExport)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());
    ASSERT_NO_FATAL_FAILURE(cutOut(5, 6));
    constexpr double kLength = kSeconds - 1;
    const QByteArray saved = contentsOf(projectFile());
    const xcb_window_t editor = windows().focusWindow();

    session->beginStep(QStringLiteral("worker-killed"));
    const QString exported = testsupport::currentHome().path() + QStringLiteral("/killed.mov");
    ASSERT_NO_FATAL_FAILURE(startExport(exported));
    QList<qint64> workers;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        workers = programtest::processesOfThisTest(QStringLiteral("PixmosaWorker"));
        return !workers.isEmpty();
    })) << "the export renders in the worker";
    // Held still until its progress sheet is up, so that it cannot finish first.
    for (const qint64 worker : workers)
        ::kill(pid_t(worker), SIGSTOP);
    xcb_window_t sheet = 0;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        sheet = focusedShownWindow();
        return sheet != 0 && sheet != editor;
    })) << "the export's progress sheet";
    for (const qint64 worker : workers)
        ::kill(pid_t(worker), SIGKILL);
    ASSERT_TRUE(session->main().waitForOutput(QStringLiteral("ended by signal 9"))) << qPrintable(output());
    xcb_window_t alert = 0;
    // Once the progress sheet has gone: a window focused while it still shows is not the alert yet.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        alert = focusedShownWindow();
        return !windows().isViewable(sheet) && alert != 0 && alert != editor && alert != sheet;
    })) << "the alert that tells the export failed";
    session->saveScreenshot(QStringLiteral("worker-killed"));
    EXPECT_EQ(session->main().process().state(), QProcess::Running) << "the editor stays";
    EXPECT_FALSE(QFileInfo::exists(exported)) << "nothing at the destination";
    EXPECT_EQ(hiddenFilesBeside(exported), QStringList()) << "nor beside it";
    windows().pressKey(kXkReturn);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !windows().isViewable(alert); })) << "closed by its button";
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return cutMarkersAt(5, kLength); })) << "the cut is still there";
    EXPECT_EQ(contentsOf(projectFile()), saved) << "and still not saved";

    session->beginStep(QStringLiteral("export-again"));
    ASSERT_NO_FATAL_FAILURE(startExport(exported));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return QFileInfo::exists(exported); }, 180s)) << qPrintable(output());
    EXPECT_NEAR(referencedecoder::streamOf(exported, QStringLiteral("video")).value("duration").toString().toDouble(), kLength,
                1.0 / kFramesPerSecond);
}

// With the palette's tools over the player: an arrow dragged at 1 s, a
// text typed in place at 4 s and a blur drawn over the bars at 6 s, each
// lasting to the movie's end. Each shows from its start and not before, the
// arrow and the blur are undone and done again, all three outlive a save, a
// quit and a new start, and the exported frames hold each from its start on.
TEST_F(VideoRoad, AnnotationsDrawnOverThePlayerShowInTheirSpansAndInTheExport)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());
    const Annotated none { false, false, true }, arrow { true, false, true }, arrowAndText { true, true, true },
        all { true, true, false };

    session->beginStep(QStringLiteral("arrow"));
    ASSERT_NO_FATAL_FAILURE(seek(1, kSeconds, sourceFrameAt(1)));
    ASSERT_NO_FATAL_FAILURE(choosePaletteTool(kAnnotationTab, kArrowTool));
    dragOverTheMovie({ 0.05, 0.05 }, { 0.2, 0.2 });
    EXPECT_TRUE(playerShows(arrow)) << "the arrow where it was dragged";
    session->saveScreenshot(QStringLiteral("arrow"));
    ASSERT_NO_FATAL_FAILURE(seek(0.5, kSeconds, sourceFrameAt(0.5)));
    EXPECT_TRUE(playerShows(none)) << "no arrow before its start";
    ASSERT_NO_FATAL_FAILURE(seek(3, kSeconds, sourceFrameAt(3)));
    windows().pressKey(kXkZ, { kXkControlL });
    EXPECT_TRUE(playerShows(none)) << "undo: the arrow is gone";
    windows().pressKey(kXkZ, { kXkControlL, kXkShiftL });
    EXPECT_TRUE(playerShows(arrow)) << "redo: the arrow is back";

    session->beginStep(QStringLiteral("text"));
    ASSERT_NO_FATAL_FAILURE(seek(4, kSeconds, sourceFrameAt(4)));
    ASSERT_NO_FATAL_FAILURE(choosePaletteTool(kAnnotationTab, kTextTool));
    windows().click(onWindow(movie.left() + movie.width() / 10, movie.bottom() - movie.height() / 8));
    testsupport::processEventsUntil([] { return false; }, 300ms);
    type(QStringLiteral("HI"));
    windows().pressKey(kXkEscape);
    EXPECT_TRUE(playerShows(arrowAndText)) << "the text where it was typed";
    ASSERT_NO_FATAL_FAILURE(seek(3, kSeconds, sourceFrameAt(3)));
    EXPECT_TRUE(playerShows(arrow)) << "no text before its start";

    session->beginStep(QStringLiteral("blur"));
    ASSERT_NO_FATAL_FAILURE(seek(6, kSeconds, sourceFrameAt(6)));
    ASSERT_NO_FATAL_FAILURE(choosePaletteTool(kAnnotationTab, kBlurTool));
    dragOverTheMovie({ 0.3, 0.3 }, { 0.7, 0.7 });
    EXPECT_TRUE(playerShows(all)) << "the bars blurred";
    session->saveScreenshot(QStringLiteral("annotations"));
    windows().pressKey(kXkZ, { kXkControlL });
    EXPECT_TRUE(playerShows(arrowAndText)) << "undo: the bars sharp again";
    windows().pressKey(kXkZ, { kXkControlL, kXkShiftL });
    EXPECT_TRUE(playerShows(all)) << "redo: the bars blurred again";
    ASSERT_NO_FATAL_FAILURE(seek(5.5, kSeconds, sourceFrameAt(5.5)));
    EXPECT_TRUE(playerShows(arrowAndText)) << "no blur before its start";

    session->beginStep(QStringLiteral("annotations-restart"));
    ASSERT_NO_FATAL_FAILURE(saveQuitAndReopen());
    ASSERT_NO_FATAL_FAILURE(seek(0.5, kSeconds, sourceFrameAt(0.5)));
    EXPECT_TRUE(playerShows(none)) << "nothing at 0.5 s after a new start";
    ASSERT_NO_FATAL_FAILURE(seek(4.5, kSeconds, sourceFrameAt(4.5)));
    EXPECT_TRUE(playerShows(arrowAndText)) << "the arrow and the text at 4.5 s after a new start";
    // The blur hides the bars that tell the frame.
    clickRuler(6.5, kSeconds);
    EXPECT_TRUE(playerShows(all)) << "all three at 6.5 s after a new start";

    session->beginStep(QStringLiteral("annotations-export"));
    const QString exported = exportInto(QStringLiteral("annotated.mov"));
    ASSERT_TRUE(QFileInfo::exists(exported)) << "the export is written";
    // Each a little way off the starts, which the ruler's clicks put there to a frame.
    const struct
    {
        double seconds;
        Annotated shown;
    } frames[] = { { 0.5, none }, { 0.8, none }, { 1.3, arrow }, { 3.8, arrow }, { 4.3, arrowAndText }, { 5.8, arrowAndText }, { 6.3, all }, { 7.5, all } };
    for (const auto &f : frames) {
        const QImage picture = referencedecoder::frameAt(exported, f.seconds);
        const Annotated found = annotationsIn(picture, picture.rect());
        EXPECT_EQ(found.arrow, f.shown.arrow) << "the arrow in the exported frame at " << f.seconds << " s";
        EXPECT_EQ(found.text, f.shown.text) << "the text in the exported frame at " << f.seconds << " s";
        EXPECT_EQ(found.sharpBars, f.shown.sharpBars) << "sharp bars in the exported frame at " << f.seconds << " s";
        if (f.shown.sharpBars) {
            EXPECT_NEAR(frameShown(picture, picture.rect()), sourceFrameAt(f.seconds), 1) << "the exported frame at " << f.seconds << " s";
        }
    }
    referencedecoder::frameAt(exported, 7).save(testsupport::buildPath(QStringLiteral("tests/videoroad/exported-annotations.png")));
}

// The crop tool chosen in the palette's tools tab, 480 typed as the width
// with the aspect lock on and Apply: the player shows the middle 480 × 270
// of the movie, the bars a larger share of it; undone and redone, after a
// save, a quit and a new start, and in the export, which is 480 × 270 and
// shows the same middle part of each frame.
TEST_F(VideoRoad, ACropTypedInThePaletteIsShownAndExportedAtItsSize)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());
    const QSize cropped(480, 270);
    // The bars' share of the picture's width, whole and cropped.
    constexpr double kWhole = 0.5;
    const double kCropped = 0.5 * kMovieSize.width() / cropped.width();

    session->beginStep(QStringLiteral("crop"));
    ASSERT_NO_FATAL_FAILURE(choosePaletteTool(kToolsTab, kCropTool));
    // The crop's yellow frame on the player moves in to the width typed:
    // its left side an eighth of the way in. Typed again when a loaded
    // machine lost the field's first keys.
    const auto frameMovedIn = [&] {
        const QImage shot = session->mainWindowPicture();
        const int left = movie.left() + movie.width() / 8;
        for (int x = left - 4; x <= left + 4; ++x)
            for (int y = movie.top() + movie.height() / 3; y < movie.top() + movie.height() * 2 / 3; ++y)
                if (isCropFrame(shot.pixel(x, y)))
                    return true;
        return false;
    };
    bool typed = false;
    for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
        // Ctrl+A selects the field's text once the field has the focus, the
        // movie before.
        windows().click(onWindow(kCropWidthField.x(), kCropWidthField.y()));
        if (!testsupport::processEventsUntil([&] { return showsFocusFrame(kCropWidthField); }, 10s))
            continue;
        windows().pressKey(kXkA, { kXkControlL });
        type(QString::number(cropped.width()));
        windows().pressKey(kXkReturn);
        typed = testsupport::processEventsUntil(frameMovedIn, 10s);
    }
    ASSERT_TRUE(typed) << "the crop frame takes the width typed";
    session->saveScreenshot(QStringLiteral("crop-typed"));
    windows().click(onWindow(kCropApply.x(), kCropApply.y()));
    EXPECT_TRUE(playerShowsBarsAcross(kCropped)) << "the player shows the cropped middle";
    session->saveScreenshot(QStringLiteral("cropped"));
    windows().pressKey(kXkZ, { kXkControlL });
    EXPECT_TRUE(playerShowsBarsAcross(kWhole)) << "undo: the whole picture again";
    windows().pressKey(kXkZ, { kXkControlL, kXkShiftL });
    EXPECT_TRUE(playerShowsBarsAcross(kCropped)) << "redo: cropped again";

    session->beginStep(QStringLiteral("crop-restart"));
    ASSERT_NO_FATAL_FAILURE(saveQuitAndReopen());
    EXPECT_TRUE(playerShowsBarsAcross(kCropped)) << "cropped after a new start";

    session->beginStep(QStringLiteral("crop-export"));
    const QString exported = exportInto(QStringLiteral("cropped.mov"));
    ASSERT_TRUE(QFileInfo::exists(exported)) << "the export is written";
    const QJsonObject video = referencedecoder::streamOf(exported, QStringLiteral("video"));
    EXPECT_EQ(video.value("width").toInt(), cropped.width());
    EXPECT_EQ(video.value("height").toInt(), cropped.height());
    // The whole frame's place around the cropped middle, where the bars are read.
    const QRect whole(QPoint((cropped.width() - kMovieSize.width()) / 2, (cropped.height() - kMovieSize.height()) / 2), kMovieSize);
    for (const double seconds : { 1.5, 4.5, 7.5 }) {
        const QImage picture = referencedecoder::frameAt(exported, seconds);
        EXPECT_NEAR(barsAcross(picture, picture.rect()), kCropped, 0.03) << "the exported frame at " << seconds << " s";
        EXPECT_NEAR(frameShown(picture, whole), sourceFrameAt(seconds), 1) << "the exported frame at " << seconds << " s";
    }
    referencedecoder::frameAt(exported, 4.5).save(testsupport::buildPath(QStringLiteral("tests/videoroad/exported-cropped.png")));
}

// The zoom tool chosen in the palette's tools tab at 5 s and its zoom in
// ticked: a zoom of a second to 125 % on the clip from the play head. The
// paused player shows the bars at 125 % past its end and as they were before
// its start; undone and redone, after a restart, and so in the export.
TEST_F(VideoRoad, AZoomInFromThePaletteScalesThePictureFromItsEndOn)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());
    constexpr double kWhole = 0.5;
    constexpr double kZoomed = 0.5 * 1.25;

    session->beginStep(QStringLiteral("zoom"));
    ASSERT_NO_FATAL_FAILURE(seek(5, kSeconds, sourceFrameAt(5)));
    ASSERT_NO_FATAL_FAILURE(choosePaletteTool(kToolsTab, kZoomTool));
    windows().click(onWindow(kZoomInBox.x(), kZoomInBox.y()));
    // The bars scaled hide the frame they tell.
    clickRuler(7, kSeconds);
    EXPECT_TRUE(playerShowsBarsAcross(kZoomed)) << "the bars at 125 % at 7 s";
    session->saveScreenshot(QStringLiteral("zoomed"));
    ASSERT_NO_FATAL_FAILURE(seek(4.5, kSeconds, sourceFrameAt(4.5)));
    EXPECT_TRUE(playerShowsBarsAcross(kWhole)) << "no zoom before its start";
    clickRuler(7, kSeconds);
    windows().pressKey(kXkZ, { kXkControlL });
    EXPECT_TRUE(playerShowsBarsAcross(kWhole)) << "undo: no zoom";
    windows().pressKey(kXkZ, { kXkControlL, kXkShiftL });
    EXPECT_TRUE(playerShowsBarsAcross(kZoomed)) << "redo: the zoom again";

    session->beginStep(QStringLiteral("zoom-restart"));
    ASSERT_NO_FATAL_FAILURE(saveQuitAndReopen());
    clickRuler(7, kSeconds);
    EXPECT_TRUE(playerShowsBarsAcross(kZoomed)) << "the zoom at 7 s after a new start";

    session->beginStep(QStringLiteral("zoom-export"));
    const QString exported = exportInto(QStringLiteral("zoomed.mov"));
    ASSERT_TRUE(QFileInfo::exists(exported)) << "the export is written";
    // The whole frame's place when scaled by 125 % about the middle, where the bars are read.
    const QRect zoomedFrame(QPoint(-kMovieSize.width() / 8, -kMovieSize.height() / 8), kMovieSize * 1.25);
    const struct
    {
        double seconds;
        double bars;
        QRect frame;
    } frames[] = { { 2.0, kWhole, QRect(QPoint(), kMovieSize) }, { 4.5, kWhole, QRect(QPoint(), kMovieSize) }, { 6.5, kZoomed, zoomedFrame }, { 7.5, kZoomed, zoomedFrame } };
    for (const auto &f : frames) {
        const QImage picture = referencedecoder::frameAt(exported, f.seconds);
        EXPECT_NEAR(barsAcross(picture, picture.rect()), f.bars, 0.03) << "the exported frame at " << f.seconds << " s";
        EXPECT_NEAR(frameShown(picture, f.frame), sourceFrameAt(f.seconds), 1) << "the exported frame at " << f.seconds << " s";
    }
    referencedecoder::frameAt(exported, 7).save(testsupport::buildPath(QStringLiteral("tests/videoroad/exported-zoomed.png")));
}

// The movie's sound selected on the timeline and, in the palette's sound
// tab, its volume typed as 50 % and a fade-in of 1 s: undone, the export
// has the source's level; redone, the exported tone rises over the first
// second and then sits 6 dB below the source's.
TEST_F(VideoRoad, TheSoundsVolumeAndFadeInTypedInThePaletteAreInTheExport)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());

    session->beginStep(QStringLiteral("sound"));
    const Timeline timeline = measureTimeline();
    windows().click(onWindow(timeline.x(4, kSeconds), timeline.sound.center().y()));
    windows().click(onWindow(kSoundTab.x(), kSoundTab.y()));
    ASSERT_NO_FATAL_FAILURE(typeIntoField(kVolumeField, QStringLiteral("50")));
    windows().click(onWindow(kFadeInBox.x(), kFadeInBox.y()));
    ASSERT_NO_FATAL_FAILURE(typeIntoField(kFadeInField, QStringLiteral("1")));
    session->saveScreenshot(QStringLiteral("sound"));
    constexpr int kRate = 48000;
    // The level over a tenth of a second from that time.
    const auto levelAt = [](const std::vector<float> &sound, double seconds) {
        const qsizetype from = 2 * qsizetype(seconds * kRate);
        const qsizetype length = 2 * kRate / 10;
        return from + length > qsizetype(sound.size()) ? 0.0
                                                       : testsupport::level(std::span<const float>(sound.data() + from, length), 2, 0);
    };
    const std::vector<float> source = referencedecoder::soundOf(moviePath);

    // Every step undone (the movie had no edits before these), and every
    // one redone: the volume, the fade-in box's fade and the fade typed, and
    // what a field's end of editing adds. The keys go to the timeline, not
    // to the field last typed into.
    constexpr int kSteps = 8;
    session->beginStep(QStringLiteral("sound-undo"));
    windows().click(onWindow(timeline.x(4, kSeconds), timeline.sound.center().y()));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !showsFocusFrame(kFadeInField); })) << "the field gives up the focus";
    for (int step = 0; step < kSteps; ++step)
        windows().pressKey(kXkZ, { kXkControlL });
    const QString undone = exportInto(QStringLiteral("sound-undone.mov"));
    ASSERT_TRUE(QFileInfo::exists(undone)) << "the export is written";
    const std::vector<float> whole = referencedecoder::soundOf(undone);
    for (const double at : { 0.05, 0.35, 3.0 })
        EXPECT_NEAR(levelAt(whole, at) / levelAt(source, at), 1, 0.05) << "undone: the source's level at " << at << " s";
    for (int step = 0; step < kSteps; ++step)
        windows().pressKey(kXkZ, { kXkControlL, kXkShiftL });

    session->beginStep(QStringLiteral("sound-export"));
    const QString exported = exportInto(QStringLiteral("sound.mov"));
    ASSERT_TRUE(QFileInfo::exists(exported)) << "the export is written";
    const std::vector<float> tone = referencedecoder::soundOf(exported);
    double before = 0;
    for (const double at : { 0.05, 0.35, 0.65 }) {
        const double level = levelAt(tone, at);
        EXPECT_GT(level, before) << "the fade-in rises at " << at << " s";
        EXPECT_LT(level, 0.5 * levelAt(source, at) * 0.9) << "the fade-in below the half level at " << at << " s";
        before = level;
    }
    for (const double at : { 1.5, 3.0, 5.0, 7.0 })
        EXPECT_NEAR(levelAt(tone, at) / levelAt(source, at), 0.5, 0.05) << "6 dB below the source at " << at << " s";
}

// The movie split at 3 s and the transitions browser's cross dissolve
// dragged onto the join: from 1 s to 5 s the first clip fades out into its
// held last frame while the second comes in from its held first frame. At
// 2 s, a quarter of the way, the paused player and the exported frame mix
// the first clip's frame 30 with the second's first; at 3.4 s, 60 % of the
// way, the first's last with the second's frame 51. Undone and redone in
// the player; saved, quit and started again, the player and the export mix
// them the same.
TEST_F(VideoRoad, ADissolveDroppedOnTheJoinOfTwoClipsMixesThem)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());
    ASSERT_NO_FATAL_FAILURE(splitAt(3));
    constexpr int kFirstsLast = 44, kSecondsFirst = 45;
    const struct
    {
        double seconds, p;
        int first, second;
    } mixed[] = { { 2.0, 0.25, 30, kSecondsFirst }, { 3.4, 0.6, kFirstsLast, 51 } };
    const auto playerMixesBoth = [&](const char *when) {
        for (const auto &m : mixed) {
            clickRuler(m.seconds, kSeconds);
            EXPECT_TRUE(playerMixes(m.p, m.first, m.second)) << when << ": the player at " << m.seconds << " s";
        }
    };

    session->beginStep(QStringLiteral("dissolve"));
    ASSERT_NO_FATAL_FAILURE(choosePaletteTool(kToolsTab, kTransitionTool));
    const Timeline timeline = measureTimeline();
    const QPoint item = onWindow(kDissolveItem.x(), kDissolveItem.y());
    const QPoint join = onWindow(timeline.x(3, kSeconds) - 12, timeline.clipRow());
    // A hand's drag: a press, a few moves to start it, the way over, and
    // moves to and fro over the join before the release.
    windows().movePointer(item);
    windows().pressButton();
    for (int step = 1; step <= 16; ++step) {
        windows().movePointer(item + (join - item) * step / 16);
        windows().sync();
        testsupport::processEventsUntil([] { return false; }, 40ms);
    }
    for (const int dx : { 4, -4, 2, 0 }) {
        windows().movePointer(join + QPoint(dx, 0));
        windows().sync();
        testsupport::processEventsUntil([] { return false; }, 60ms);
    }
    windows().releaseButton();
    playerMixesBoth("dropped");
    clickRuler(2, kSeconds);
    EXPECT_TRUE(playerMixes(0.25, 30, kSecondsFirst)) << "back at 2 s";
    session->saveScreenshot(QStringLiteral("dissolve"));
    windows().pressKey(kXkZ, { kXkControlL });
    EXPECT_TRUE(showsFrameNear(30, 0)) << "undo: the first clip alone";
    windows().pressKey(kXkZ, { kXkControlL, kXkShiftL });
    EXPECT_TRUE(playerMixes(0.25, 30, kSecondsFirst)) << "redo: the dissolve again";

    session->beginStep(QStringLiteral("dissolve-restart"));
    ASSERT_NO_FATAL_FAILURE(saveQuitAndReopen());
    playerMixesBoth("started again");

    session->beginStep(QStringLiteral("dissolve-export"));
    const QString exported = exportInto(QStringLiteral("dissolve.mov"));
    ASSERT_TRUE(QFileInfo::exists(exported)) << "the export is written";
    EXPECT_NEAR(referencedecoder::streamOf(exported, QStringLiteral("video")).value("duration").toString().toDouble(), kSeconds,
                1.0 / kFramesPerSecond)
        << "the clips keep their places";
    // ffmpeg shows the first frame at or after the time asked: a little
    // before a frame's time is that frame.
    for (const auto &m : mixed) {
        const QImage picture = referencedecoder::frameAt(exported, m.seconds - 0.01);
        const Mix mix = mixOf(picture, picture.rect(), m.p);
        EXPECT_TRUE(mixes(mix, m.first, m.second)) << "at " << m.seconds << " s frames " << mix.first << " and " << mix.second
                                                   << ", bars up to " << mix.farthest << " off";
    }
    for (const double seconds : { 0.5, 6.0 }) {
        const QImage picture = referencedecoder::frameAt(exported, seconds);
        EXPECT_NEAR(frameShown(picture, picture.rect()), sourceFrameAt(seconds), 1) << "no mix at " << seconds << " s";
    }
    referencedecoder::frameAt(exported, 2.99).save(testsupport::buildPath(QStringLiteral("tests/videoroad/exported-dissolve.png")));
}

// A 660 Hz tone of 3 s, made with FFmpeg's libraries, taken in the sound
// tab as the background music through its import dialog, with its loop on:
// the export holds it beside the movie's 440 Hz tone throughout the 8 s,
// past its own end as it starts again; undone, the loop is off and the
// music ends with its 3 s.
TEST_F(VideoRoad, TheBackgroundMusicLoopsUnderTheMovieInTheExport)
{
    const QString music = testsupport::currentHome().path() + QStringLiteral("/Music/tone.m4a");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(music).path()));
    testsupport::MovieClip tone;
    tone.video = false;
    tone.audio = true;
    tone.framesPerSecond = 10;
    tone.frameCount = 30;
    tone.sound = [](int, double seconds) { return 0.3f * float(std::sin(2 * M_PI * 660 * seconds)); };
    ASSERT_EQ(testsupport::writeMovieClip(music, tone), QString());
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    ASSERT_FALSE(openTheMovie().isEmpty());

    session->beginStep(QStringLiteral("music"));
    // The import button where it shows: the sound tab's, greyed, and then
    // as the box turns the music on.
    const auto importButton = [&] { return session->mainWindowPicture().copy(QRect(kMusicImport - QPoint(25, 8), QSize(50, 16))); };
    const QImage mediaTab = importButton();
    windows().click(onWindow(kSoundTab.x(), kSoundTab.y()));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return importButton() != mediaTab; })) << "the sound tab shows";
    const QImage off = importButton();
    windows().click(onWindow(kMusicBox.x(), kMusicBox.y()));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return importButton() != off; })) << "the box turns the music's controls on";
    windows().click(onWindow(kMusicImport.x(), kMusicImport.y()));
    // A note about imports comes first: Return takes it away.
    ASSERT_TRUE(session->desktop().pressKeyUntil(kXkReturn, {}, [&] { return windows().viewableWindowTitled("Open") != 0; }))
        << "Import opens its dialog";
    const xcb_window_t dialog = windows().viewableWindowTitled("Open");
    testsupport::processEventsUntil([&] { return windows().focusWindow() == dialog; }, 5s);
    windows().pressKey(kXkA, { kXkControlL });
    type(music);
    windows().pressKey(kXkReturn);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return windows().viewableWindowTitled("Open") == 0; })) << "Return takes the music";
    // The loop box, enabled with the music, and its tick.
    const auto loopBox = [&] { return session->mainWindowPicture().copy(QRect(kMusicLoopBox - QPoint(6, 6), QSize(12, 12))); };
    QImage unticked;
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !(unticked = loopBox()).isNull() && unticked != off; }));
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        const QImage now = loopBox();
        const bool settled = now == unticked;
        unticked = now;
        return settled;
    })) << "the music's controls show";
    // Clicked again when the click came while the page was rebuilt for the music.
    bool ticked = false;
    for (int attempt = 0; attempt < 3 && !ticked; ++attempt) {
        windows().click(onWindow(kMusicLoopBox.x(), kMusicLoopBox.y()));
        ticked = testsupport::processEventsUntil([&] { return loopBox() != unticked; }, 5s);
    }
    ASSERT_TRUE(ticked) << "the loop box is ticked";
    session->saveScreenshot(QStringLiteral("music"));

    session->beginStep(QStringLiteral("music-export"));
    constexpr int kRate = 48000;
    // The loudest pitch between 600 and 1200 Hz, and its share of the sound,
    // over a quarter of a second from that time.
    const auto musicAt = [](const std::vector<float> &sound, double seconds) {
        const qsizetype from = 2 * qsizetype(seconds * kRate);
        const qsizetype length = 2 * kRate / 4;
        if (from + length > qsizetype(sound.size()))
            return std::pair(0.0, 0.0);
        const std::span<const float> window(sound.data() + from, length);
        return std::pair(testsupport::loudestFrequency(window, 2, 0, kRate, 600, 1200), testsupport::level(window, 2, 0));
    };
    const QString exported = exportInto(QStringLiteral("music.mov"));
    ASSERT_TRUE(QFileInfo::exists(exported)) << "the export is written";
    const std::vector<float> looped = referencedecoder::soundOf(exported);
    const std::vector<float> source = referencedecoder::soundOf(moviePath);
    // Past 3 s the music has started again; the movie's own tone is there too.
    for (const double at : { 0.5, 2.5, 3.5, 5.0, 6.5, 7.5 }) {
        const auto [pitch, level] = musicAt(looped, at);
        EXPECT_NEAR(pitch, 660, 10) << "the music at " << at << " s";
        EXPECT_GT(level, 1.2 * musicAt(source, at).second) << "the music beside the movie's tone at " << at << " s";
    }

    // Undone, the loop is off: the music ends with its own three seconds.
    session->beginStep(QStringLiteral("music-undo"));
    windows().pressKey(kXkZ, { kXkControlL });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return loopBox() == unticked; })) << "undo: the loop box is clear";
    const std::vector<float> once = referencedecoder::soundOf(exportInto(QStringLiteral("music-once.mov")));
    EXPECT_NEAR(musicAt(once, 1.5).first, 660, 10) << "the music in its first three seconds";
    for (const double at : { 4.0, 6.5 })
        EXPECT_NEAR(musicAt(once, at).second / musicAt(source, at).second, 1, 0.1) << "the movie's tone alone at " << at << " s";
}

// A recording with its camera's movie beside it (its frames numbered from
// 100) in the lower right: a cut takes the camera's picture out with the
// screen's, and a range marked across the cut and exported with File >
// Export in the same session as the whole movie's export shows the whole
// export's pictures at the same times, screen and camera, and its sound.
TEST_F(VideoRoad, ARangeOfACameraRecordingExportsTheWholeExportsPictures)
{
    ASSERT_TRUE(session->startMain()) << qPrintable(output());
    ASSERT_NO_FATAL_FAILURE(importTheMovie());
    QDirIterator imported(session->videosFolder(), { QStringLiteral("Original") }, QDir::Dirs, QDirIterator::Subdirectories);
    ASSERT_TRUE(imported.hasNext()) << "the movie has its document's folder";
    testsupport::MovieClip camera;
    camera.size = { 160, 120 };
    camera.framesPerSecond = kFramesPerSecond;
    camera.frameCount = kFramesPerSecond * kSeconds;
    // Its number's bars over the upper three quarters, the movie's colour
    // under them: the player's picture still ends in a row of that colour.
    camera.paint = [](QImage &picture, int index) {
        picture.fill(kMovieBackground);
        QImage bars(picture.width(), picture.height() * 3 / 4, QImage::Format_RGB32);
        testsupport::frameNumberBars()(bars, kCameraFirstFrame + index);
        QPainter(&picture).drawImage(0, 0, bars);
    };
    ASSERT_EQ(testsupport::writeMovieClip(imported.next() + QStringLiteral("/Webcam_Road Camera.mov"), camera), QString());
    ASSERT_FALSE(openTheMovie().isEmpty());
    ASSERT_NO_FATAL_FAILURE(cutOut(2, 4));
    constexpr double kLength = kSeconds - 2;

    session->beginStep(QStringLiteral("whole"));
    const QString whole = exportInto(QStringLiteral("whole.mov"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(referencedecoder::streamOf(whole, QStringLiteral("video")).value("duration").toString().toDouble(), kLength,
                1.0 / kFramesPerSecond);

    session->beginStep(QStringLiteral("range"));
    constexpr double kFrom = 1, kTo = 5;
    ASSERT_NO_FATAL_FAILURE(markRange(kFrom, kTo, kLength, sourceFrameAt(kFrom, 2, 2), sourceFrameAt(kTo, 2, 2)));
    const QString range = exportInto(QStringLiteral("range.mov"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NEAR(referencedecoder::streamOf(range, QStringLiteral("video")).value("duration").toString().toDouble(), kTo - kFrom,
                1.0 / kFramesPerSecond);

    // The screen's bars in the middle; the camera takes the lower right third
    // of the width and its bars the rows from 5/9 to 8/9 of the height.
    const auto screenNumber = [](const QImage &frame) { return frameShown(frame, frame.rect()); };
    const auto cameraNumber = [](const QImage &frame) {
        const int left = frame.width() * 2 / 3 + 1;
        return testsupport::frameNumberOf(frame.copy(left, frame.height() * 6 / 10, frame.width() - left, frame.height() / 5));
    };
    for (int output = 0; output < (kTo - kFrom) * kFramesPerSecond; output += 4) {
        SCOPED_TRACE(output);
        const double time = (output + 0.5) / kFramesPerSecond;
        const QImage ranged = referencedecoder::frameAt(range, time);
        const QImage full = referencedecoder::frameAt(whole, kFrom + time);
        ASSERT_EQ(ranged.size(), full.size());
        // The range begins where the play head stood, to a frame.
        EXPECT_NEAR(screenNumber(full), sourceFrameAt(kFrom + time, 2, 2), 1);
        EXPECT_EQ(cameraNumber(full), kCameraFirstFrame + screenNumber(full)) << "the camera follows the cut";
        EXPECT_NEAR(screenNumber(ranged), screenNumber(full), 1);
        EXPECT_EQ(cameraNumber(ranged), kCameraFirstFrame + screenNumber(ranged));
    }
    referencedecoder::frameAt(range, 1.5).save(testsupport::buildPath(QStringLiteral("tests/videoroad/range-frame.png")));
    const std::vector<float> tone = referencedecoder::soundOf(range);
    constexpr int kRate = 48000;
    for (double at = 0.25; at + 0.5 < kTo - kFrom; at += 0.5) {
        const std::span<const float> window(tone.data() + 2 * qsizetype(at * kRate), 2 * kRate / 4);
        EXPECT_NEAR(testsupport::loudestFrequency(window, 2, 0, kRate), kToneFrequency, 10) << "at " << at << " s";
    }
}
