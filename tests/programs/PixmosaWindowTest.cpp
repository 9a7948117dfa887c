// The main application as a user meets it: on an X server of the test's own it
// opens its main window, takes the arguments of a second start, and quits
// through its menu's key equivalent leaving no process behind.

#include "testsupport/ProgramTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"
#include "testsupport/XvfbDisplay.h"

#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace {

// The main application with no bus: the test's own process tree talks to no
// desktop services.
class MainProgram : public programtest::Program
{
public:
    // environment() runs before the base class is constructed, so it has to be static and cannot
    // use the object.
    MainProgram(const QByteArray &display, const QStringList &arguments)
        : programtest::Program(QStringLiteral("Pixmosa"), environment(display), arguments)
    {
    }

private:
    static QProcessEnvironment environment(const QByteArray &display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // insert() replaces a value inherited from the surrounding session, so the program opens
        // its windows on the test's display and not on the user's.
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("pixmosa.app.shell.info=true"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        return environment;
    }
};

// A second client on the same X server, which looks at the program's windows and sends it keys
// from outside. It sees only what the server knows, so its callers poll until the program has
// caught up.
class XClient
{
public:
    explicit XClient(const QByteArray &display)
        : mConnection(xcb_connect(display.constData(), nullptr), &xcb_disconnect)
    {
        // The root of the first screen; mappedWindowTitled() looks among its direct children, and
        // the key events are sent with it as their root.
        mRoot = xcb_setup_roots_iterator(xcb_get_setup(mConnection.get())).data->root;
        mSymbols = xcb_key_symbols_alloc(mConnection.get());
    }
    // The body of the destructor runs before the members are destroyed, so the key table is freed
    // while its connection is still open.
    ~XClient() { xcb_key_symbols_free(mSymbols); }

    // The mapped top-level window titled title; 0 when there is none.
    xcb_window_t mappedWindowTitled(const QByteArray &title)
    {
        xcb_window_t found = 0;
        // Each reply is memory the caller must release with free(), here and in the methods below.
        auto *tree = xcb_query_tree_reply(mConnection.get(), xcb_query_tree(mConnection.get(), mRoot), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        // Stops at the first match. Children come from the bottom of the stack upwards, so of
        // several windows with this title the lowest is returned.
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            // The length is counted in units of four bytes, so up to 1024 bytes of the title are
            // read. The reply is null when the window has gone since the tree was queried.
            auto *name = xcb_get_property_reply(
                mConnection.get(),
                xcb_get_property(mConnection.get(), 0, children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                nullptr);
            auto *attributes = xcb_get_window_attributes_reply(
                mConnection.get(), xcb_get_window_attributes(mConnection.get(), children[i]), nullptr);
            // A window can carry its title before it is shown, so the title alone is not enough.
            // The comparison is exact, byte for byte, so "Pixmosa" does not match a longer title
            // that begins with it.
            if (name && attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
                && QByteArray(static_cast<const char *>(xcb_get_property_value(name)), xcb_get_property_value_length(name)) == title)
                found = children[i];
            // free() accepts null, so a window whose queries failed needs no case of its own.
            free(name);
            free(attributes);
        }
        free(tree);
        return found;
    }

    // The image is asked for at the window's full current size. A null image means that the
    // geometry or the contents could not be had, so callers check isNull() before using the
    // pixels.
    QImage grab(xcb_window_t window)
    {
        auto *geometry = xcb_get_geometry_reply(mConnection.get(), xcb_get_geometry(mConnection.get(), window), nullptr);
        if (!geometry)
            return {};
        const int width = geometry->width;
        const int height = geometry->height;
        free(geometry);
        // The mask of all ones asks for every colour plane.
        auto *reply = xcb_get_image_reply(
            mConnection.get(),
            xcb_get_image(mConnection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, quint16(width), quint16(height), ~0u),
            nullptr);
        if (!reply)
            return {};
        // This QImage only refers to the reply's memory. copy() gives the result its own pixels,
        // without which it would point to freed memory after the next line.
        QImage copy = QImage(xcb_get_image_data(reply), width, height, QImage::Format_RGB32).copy();
        free(reply);
        return copy;
    }

    // Only sends the request. The new size is not there on return, so a caller polls size() until
    // it shows.
    void resize(xcb_window_t window, quint32 width, quint32 height)
    {
        const quint32 values[] = { width, height };
        xcb_configure_window(mConnection.get(), window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(mConnection.get());
    }

    // A failed query gives an invalid size of -1 by -1, which equals no real window's size, so a
    // polling loop simply goes on.
    QSize size(xcb_window_t window)
    {
        auto *geometry = xcb_get_geometry_reply(mConnection.get(), xcb_get_geometry(mConnection.get(), window), nullptr);
        if (!geometry)
            return {};
        const QSize size(geometry->width, geometry->height);
        free(geometry);
        return size;
    }

    void pressWithControl(xcb_window_t window, quint32 keysym)
    {
        // The keys below go to whichever window has the focus, so it is set first. This also
        // brings the focus back to this window when another one has opened since.
        xcb_set_input_focus(mConnection.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(mConnection.get());
        const quint8 control = keycode(kXkControlL);
        const quint8 key = keycode(keysym);
        // The key's press and release lie inside those of Control, so the program sees the key
        // with the modifier held. Without the last release Control would stay down on the server
        // for every later key.
        for (const auto &[type, code] : { std::pair { XCB_KEY_PRESS, control }, { XCB_KEY_PRESS, key }, { XCB_KEY_RELEASE, key }, { XCB_KEY_RELEASE, control } })
            xcb_test_fake_input(mConnection.get(), type, code, XCB_CURRENT_TIME, mRoot, 0, 0, 0);
        // The requests wait in the client's buffer until they are flushed; without this the keys
        // might not be sent before the caller starts to wait for their effect.
        xcb_flush(mConnection.get());
    }

private:
    quint8 keycode(quint32 keysym)
    {
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(mSymbols, keysym);
        // The first key that carries the symbol is taken. The result is 0, which is no valid key
        // code, when the layout has none.
        const quint8 code = codes ? codes[0] : 0;
        free(codes);
        return code;
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> mConnection;
    xcb_window_t mRoot = 0;
    xcb_key_symbols_t *mSymbols = nullptr;
};

} // namespace

TEST(PixmosaWindow, OpensItsMainWindowTakesASecondStartsArgumentsAndQuitsLeavingNoProcess)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    programtest::recordEarlierStart();

    MainProgram first(display.displayName(), {});
    // The shortcuts pressed further down belong to menu commands, so the test goes on only once
    // the menus are reported.
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("menus are on"))) << qPrintable(first.output());
    XClient x(display.displayName());
    xcb_window_t window = 0;
    QElapsedTimer timer;
    timer.start();
    // waitForReadyRead() serves as the pause between two looks and returns early when output
    // comes. The limit of ten seconds therefore rests on the timer and not on the number of
    // rounds.
    while (!(window = x.mappedWindowTitled("Pixmosa")) && timer.elapsed() < 10000)
        first.process().waitForReadyRead(100);
    ASSERT_NE(window, 0u) << "no mapped window titled Pixmosa";

    const QImage shot = x.grab(window);
    ASSERT_FALSE(shot.isNull());
    shot.save(testsupport::buildPath(QStringLiteral("tests/programs/main-window-under-xvfb.png")));
    // Looks at every fourth pixel in both directions and drops the top byte, so only red, green
    // and blue count. A window of one flat colour gives a set of size 1 and fails the check for
    // three.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 4) {
        for (int x0 = 0; x0 < shot.width(); x0 += 4)
            colours.insert(shot.pixel(x0, y) & 0xffffff);
    }
    EXPECT_GE(colours.size(), 3) << "the window is blank";
    EXPECT_GT(shot.width(), 400);

    // A picture handed to the running program is imported into its library.
    const QString handedOver = testsupport::currentHome().path() + QStringLiteral("/shot.png");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(handedOver, "PNG"));
    // The argument is a bare file name, so the picture is found only if the name is resolved
    // against the test's home folder, where it was saved.
    MainProgram second(display.displayName(), { QStringLiteral("shot.png") });
    // The second start has to end by itself with code 0, since it only passes its arguments on;
    // the first program stays up and does the import.
    ASSERT_TRUE(second.waitForEnd());
    EXPECT_EQ(second.process().exitCode(), 0) << qPrintable(second.output());
    EXPECT_TRUE(second.output().contains(QStringLiteral("the arguments were handed to it"))) << qPrintable(second.output());
    // Searches the whole home folder, hidden folders included, as the library's place is not given
    // here. The bundle counts only with its Summary.plist inside, so a bare folder is not taken
    // for a finished import.
    const auto importedBundle = [] {
        QDirIterator found(testsupport::currentHome().path(), { QStringLiteral("shot.pixmosa") }, QDir::Dirs | QDir::Hidden,
                           QDirIterator::Subdirectories);
        return found.hasNext() && QFileInfo::exists(found.next() + QStringLiteral("/Summary.plist"));
    };
    // Its progress sheet, shown when the import takes a while, is modal: the
    // next command waits for the import's end.
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("the import of 1 file(s) has ended, 0 failed"))) << qPrintable(first.output());
    EXPECT_TRUE(importedBundle()) << qPrintable(first.output());

    // The application menu's Preferences command opens the window on the pane
    // shown last: General on a first start.
    x.pressWithControl(window, kXkComma);
    xcb_window_t preferences = 0;
    // The timer has been running since the wait for the main window, so it starts afresh to give
    // this wait its own ten seconds.
    timer.restart();
    while (!(preferences = x.mappedWindowTitled("General")) && timer.elapsed() < 10000)
        first.process().waitForReadyRead(100);
    ASSERT_NE(preferences, 0u) << "no preferences window" << qPrintable(first.output());
    x.grab(preferences).save(testsupport::buildPath(QStringLiteral("tests/programs/preferences-under-xvfb.png")));

    // pressWithControl() moves the focus from the preferences window back to the main window
    // before it sends the keys.
    x.pressWithControl(window, kXkQ);
    ASSERT_TRUE(first.waitForEnd()) << qPrintable(first.output());
    // The exit code means something only after a normal exit, so a crash is ruled out separately.
    EXPECT_EQ(first.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.process().exitCode(), 0);
    EXPECT_TRUE(programtest::processesOfThisTest(QStringLiteral("Pixmosa")).isEmpty());
    // The helper it started ends with it.
    EXPECT_TRUE(testsupport::processEventsUntil(
        [] { return programtest::processesOfThisTest(QStringLiteral("PixmosaHelper")).isEmpty(); }));
}

namespace {

// The columns of a row where the stand-ins of the window's parts draw their
// frames (a light grey line around each).
// The row of the source list's highlighted collection (a blue well above the
// window's grey) at the window's left edge; -1 without one.
int highlightedRow(const QImage &shot)
{
    // Goes down the third pixel column and returns the first row that is clearly blue. Red 60 with
    // blue 220 passes, as 220 is above both 150 and 140; a grey of 200 fails, as 200 is not above
    // 280. A null image has no rows and gives -1.
    for (int y = 0; y < shot.height(); ++y) {
        const QColor pixel = shot.pixelColor(2, y);
        if (pixel.blue() > 150 && pixel.blue() > pixel.red() + 80)
            return y;
    }
    return -1;
}

// Returns 0 when no window shows within ten seconds, which the callers assert on. Run it after the
// menus are reported, so that the time covers only the window.
xcb_window_t waitForMainWindow(XClient &x, MainProgram &program)
{
    xcb_window_t window = 0;
    QElapsedTimer timer;
    timer.start();
    while (!(window = x.mappedWindowTitled("Pixmosa")) && timer.elapsed() < 10000)
        program.process().waitForReadyRead(100);
    return window;
}

} // namespace

// The organizer on a first start: the library's collections in the left side
// bar, its browser beside them; a size the user gave the window comes back at
// the next start.
TEST(PixmosaWindow, StartsInTheOrganizerAndKeepsItsSizeForTheNextStart)
{
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    programtest::recordEarlierStart();
    // The expected width of the side bar in pixels. The colours are compared at columns 258 and
    // 262, two pixels to either side of its edge, so that the edge itself is not sampled.
    constexpr int kSideBar = 260;
    const QSize chosen(1180, 700);
    {
        // The inner block ends the first program and its X client before the second start, while
        // the display lives on. Otherwise the second start would find the first one running and
        // hand its arguments over.
        MainProgram first(display.displayName(), {});
        ASSERT_TRUE(first.waitForOutput(QStringLiteral("menus are on"))) << qPrintable(first.output());
        XClient x(display.displayName());
        const xcb_window_t window = waitForMainWindow(x, first);
        ASSERT_NE(window, 0u) << "no mapped window titled Pixmosa";
        // Leaves up to a second for the contents to be drawn, as a window is mapped before it is
        // painted; output from the program ends the pause early.
        first.process().waitForReadyRead(1000);

        const QImage shot = x.grab(window);
        ASSERT_FALSE(shot.isNull());
        shot.save(testsupport::buildPath(QStringLiteral("tests/programs/organizer-under-xvfb.png")));
        // The chosen collection's row is highlighted across the side bar and no further.
        const int row = highlightedRow(shot);
        ASSERT_GE(row, 0) << "no collection chosen at the left edge";
        EXPECT_EQ(shot.pixel(kSideBar - 2, row), shot.pixel(2, row)) << "the collections are not one side bar wide";
        EXPECT_NE(shot.pixel(kSideBar + 2, row), shot.pixel(2, row)) << "the library does not start beside the collections";

        x.resize(window, quint32(chosen.width()), quint32(chosen.height()));
        QElapsedTimer timer;
        timer.start();
        // The server and the program take up the new size in their own time, so it is polled for
        // up to five seconds.
        while (x.size(window) != chosen && timer.elapsed() < 5000)
            first.process().waitForReadyRead(100);
        // The size must have been reached before the quit; otherwise the check after the second
        // start would say nothing about what was kept.
        ASSERT_EQ(x.size(window), chosen);
        x.pressWithControl(window, kXkQ);
        ASSERT_TRUE(first.waitForEnd()) << qPrintable(first.output());
    }
    // Runs in the same home folder as the first program, which is how it can find the size that
    // one left behind.
    MainProgram again(display.displayName(), {});
    ASSERT_TRUE(again.waitForOutput(QStringLiteral("menus are on"))) << qPrintable(again.output());
    XClient x(display.displayName());
    const xcb_window_t window = waitForMainWindow(x, again);
    ASSERT_NE(window, 0u);
    // Read as soon as the window is seen, with no waiting, so the window has to come up in the
    // kept size.
    EXPECT_EQ(x.size(window), chosen);
    x.pressWithControl(window, kXkQ);
    ASSERT_TRUE(again.waitForEnd()) << qPrintable(again.output());
}
