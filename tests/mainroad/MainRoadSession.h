#pragma once

#include "testsupport/ProgramDesktop.h"
#include "testsupport/ProgramTestSupport.h"
#include "testsupport/XKeysyms.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QVariantMap>
#include <memory>

namespace mainroad {

// A global hot key as the desktop sees it: the key, the modifier keys
// pressed with it, and the modifier mask its grab holds.
struct HotKey
{
    quint32 keysym;
    QList<quint32> modifierKeysyms;
    quint16 x11Modifiers;
};

// The factory hot keys Shift+Ctrl+4 (an area) and Shift+Ctrl+3 (the full screen).
inline const HotKey kAreaCaptureHotKey { 0x34, { kXkControlL, kXkShiftL }, XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL };
inline const HotKey kFullScreenCaptureHotKey { 0x33, { kXkControlL, kXkShiftL }, XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL };
// Where the capture keys move when the desktop keeps the factory keys for itself.
inline const HotKey kAlternativeAreaCaptureHotKey { 0x34, { kXkControlL, kXkSuper }, XCB_MOD_MASK_4 | XCB_MOD_MASK_CONTROL };
inline const HotKey kAlternativeFullScreenCaptureHotKey { 0x33, { kXkControlL, kXkSuper }, XCB_MOD_MASK_4 | XCB_MOD_MASK_CONTROL };
// The factory recording keys: Alt+Ctrl+4 (an area through the assistant),
// Alt+Ctrl+3 (a display), and Shift+Ctrl+Escape to stop.
inline const HotKey kAreaRecordingHotKey { 0x34, { kXkControlL, kXkAltL }, XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL };
inline const HotKey kFullScreenRecordingHotKey { 0x33, { kXkControlL, kXkAltL }, XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL };
inline const HotKey kStopRecordingHotKey { kXkEscape, { kXkControlL, kXkShiftL }, XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL };

// What the programs log, and what they say once they serve: the main
// application is linked to the helper it started, and its menus are on.
inline const QString kLoggingRules = QStringLiteral("pixmosa.app.*.info=true;pixmosa.helper.*.info=true;pixmosa.plugins.*.info=true");
inline const QString kLinked = QStringLiteral("linked to the helper");
inline const QString kMenusOn = QStringLiteral("menus are on");

} // namespace mainroad

// One user's desktop and library along the main road: the suite's programs
// run as a user runs them, on an X server of the session's own with a window
// manager, a session bus whose panel takes status items, and the fresh home
// folder of the test. The session names the step it is at; when a test fails
// the screen is saved into the build folder under that step's name.
class MainRoadSession
{
public:
    inline static const QSize kScreen { 1920, 1080 };

    // The settings are written for both programs before either starts.
    explicit MainRoadSession(const QVariantMap &settings = {}, QSize screen = kScreen);
    ~MainRoadSession();
    MainRoadSession(const MainRoadSession &) = delete;
    MainRoadSession &operator=(const MainRoadSession &) = delete;

    // Whether the X server, the window manager and the panel serve.
    bool isReady() const { return mDesktop.isReady(); }
    ProgramDesktop &desktop() { return mDesktop; }
    TestDesktop &windows() { return mDesktop.windows; }

    // The step under way, which a failing test's screenshot is named after.
    void beginStep(const QString &step) { mStep = step; }
    // The build's folder the screenshots go into ("tests/mainroad" unless told).
    void setScreenshotFolder(const QString &folder) { mScreenshotFolder = folder; }
    // A part of the screen that never stands still (a window animating on
    // its own): a screenshot is taken once the rest of the screen has settled.
    void setRestlessPart(const QRect &part) { mRestlessPart = part; }
    // The screen, or the part of it, saved as "<name>.png" in the screenshot
    // folder; its path.
    QString saveScreenshot(const QString &name, const QRect &part = {});

    // The main application started from the build's bin/ folder, as the
    // start script starts it; true once it is linked to the helper it
    // started and its menus are on.
    bool startMain();
    // The first start of this version in the session's home: the main
    // application shows its license agreement, which Return agrees to, and
    // then the tour of its library, which Escape leaves; true once it is
    // linked to its helper and its menus are on.
    bool startMainForTheFirstTime();
    // The same up to the tour: true once it shows its first step (the menus
    // come on once the tour has ended).
    bool startMainUntilTheFirstTour();
    // Asked to end as the session's end asks it (SIGTERM); true once it ended with 0.
    bool quitMain();
    // Killed at once (SIGKILL), as a crash or the power going ends it; true once it ended.
    bool killMain();
    // The helper killed at once (SIGKILL); true once none of this test's runs.
    bool killHelper();
    // A second start of the main application with the files, as the file
    // manager or a shell starts it, or with an address of its sign-in
    // schemes, as the desktop starts it for the browser: it hands them to the
    // running one and ends; true once it ended.
    bool handOver(const QStringList &arguments);
    // The running main application; its output explains failures.
    programtest::Program &main() { return *mMain; }
    QString mainOutput() { return mMain ? mMain->output() : QString(); }

    bool isHeld(const mainroad::HotKey &hotKey);
    bool waitUntilHeld(const mainroad::HotKey &hotKey);
    void press(const mainroad::HotKey &hotKey);
    // Presses the hot key until the condition holds (the helper acts on its
    // keys a few seconds after it holds them), waiting that long after each
    // press (ProgramDesktop::pressKeyUntil).
    bool pressUntil(const mainroad::HotKey &hotKey, const std::function<bool()> &done,
                    std::chrono::milliseconds afterEachPress = std::chrono::seconds(1));
    // Whether the helper's capture overlay covers the screen, and whether it
    // has the keyboard too (the moment after it shows, keys still go to the
    // window that had them).
    bool overlayShows() { return windows().screenCoveringWindow() != 0; }
    bool overlayTakesKeys();
    // A drag of the first button from one point of the screen to another.
    void drag(const QPoint &from, const QPoint &to);
    // Moves the pointer to the point; true once the capture overlay's
    // crosshair is drawn through it, which is when a press reaches the
    // overlay's session rather than the window below.
    bool crosshairFollowsTo(const QPoint &point);

    // The main window's inside on the screen; empty while it does not show.
    QRect mainWindowRect();
    QImage mainWindowPicture();
    // Where the library browser's selected document shows its thumbnail (just
    // above its title, in the selection's blue), on the screen; a null point
    // while none is selected.
    QPoint selectedThumbnail();
    // A double-click on the browser's selected document, a numbered movie
    // (MoviePicture.h), and the alert of a movie never edited taken away
    // (Return): the movie's picture on the main window once the video editor
    // shows it at its first frame; empty when it did not within the timeout.
    QRect openSelectedMovie(std::chrono::milliseconds timeout);

    // The library package the main application keeps its captures in.
    static QString libraryPath();
    static QString databasePath();
    // The library's folder of recordings under way, and the one of finished ones.
    static QString recordingTemporaryFolder() { return libraryPath() + QStringLiteral("/Temp"); }
    static QString videosFolder() { return libraryPath() + QStringLiteral("/Videos"); }
    // The documents of the library database: key, name, type, in the order they were added.
    static QList<QStringList> documentRows();
    // Whether the database holds that many documents: read again when
    // last read 10 ms ago or more, so that waits on it leave the programs'
    // writes room.
    bool holdsDocuments(qsizetype count);
    bool waitForDocuments(qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Every entry of the library's Images folder, hidden ones too.
    QStringList imageFolderEntries() const;
    // The files of the helper's queue for the main application, those it
    // handed over and keeps until the library holds them too.
    QStringList helperQueueFiles() const;
    // The resident set of the session's program by that name once it has
    // stopped moving (two reads a quarter of a second apart within a quarter
    // of a MiB); 0 when it did not settle.
    static qint64 settledResidentBytes(const QString &program);

private:
    void launchMain();
    // A first start of this version, its license agreement agreed to.
    bool launchAndAgree();

    ProgramDesktop mDesktop;
    std::unique_ptr<programtest::Program> mMain;
    QString mStep = QStringLiteral("setup");
    QString mScreenshotFolder = QStringLiteral("tests/mainroad");
    QRect mRestlessPart;
    QElapsedTimer mSinceDatabaseRead;
    qsizetype mDocumentsRead = 0;
};
