// Both programs as a user's desktop runs them: on an X server of the test's
// own with a window manager, and a session bus of its own whose panel takes
// status items. The helper's hot key is pressed for real through XTest.

#include "ProgramTestSupport.h"

#include "shared/database/KLDatabaseInterface.h"

#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/StatusNotifierWatcher.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/XvfbDisplay.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <sys/types.h>

namespace {

using programtest::Program;

constexpr quint32 kXk3 = 0x33;
constexpr quint32 kXkShift = 0xffe1;
constexpr quint32 kXkControl = 0xffe3;
// The full-screen capture's factory hot key ⇧⌘3 is Shift+Control+3 on X11.
constexpr quint16 kX11ShiftControl = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL;

const QString kLinked = QStringLiteral("linked to the helper");

class Desktop
{
public:
    Desktop()
    {
        EXPECT_TRUE(display.isRunning());
        EXPECT_TRUE(windows.startWindowManager());
        auto panel = std::make_unique<StatusNotifierWatcher>();
        watcher = panel.get();
        service = std::make_unique<BusService>(bus.address(), StatusNotifierWatcher::kServiceName,
                                               StatusNotifierWatcher::kObjectPath, std::move(panel));
        EXPECT_TRUE(service->isServing());
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display.displayName()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("pixmosa.app.*.info=true"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        return environment;
    }

    // Whether some program holds the full-screen capture's combination.
    bool isHotKeyHeld() const
    {
        TestDesktop probe(display.displayName());
        return !probe.grabKey(kXk3, kX11ShiftControl);
    }

    // The helper grabs its keys once linked; a loaded machine may take a while.
    bool waitUntilHotKeyHeld() const
    {
        return testsupport::processEventsUntil([this] { return isHotKeyHeld(); }, std::chrono::seconds(30));
    }

    // Presses the hot key until the condition holds (the helper acts on keys
    // a few seconds after it holds them).
    bool pressHotKeyUntil(const std::function<bool()> &done)
    {
        for (int press = 0; press < 20 && !done(); ++press) {
            windows.pressKey(kXk3, { kXkControl, kXkShift });
            testsupport::processEventsUntil(done, std::chrono::seconds(1));
        }
        return done();
    }

    XvfbDisplay display;
    TestDesktop windows { display.displayName() };
    PrivateBus bus;
    StatusNotifierWatcher *watcher = nullptr;
    std::unique_ptr<BusService> service;
};

QStringList waitingCalls()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/pixmosa/com.quenfield.PixmosaHelper/PendingActions");
    return QDir(folder).entryList({ QStringLiteral("*.plist") }, QDir::Files);
}

bool helperRuns()
{
    return !programtest::processesOfThisTest(QStringLiteral("PixmosaHelper")).isEmpty();
}

bool waitForOutput(Program &program, const QString &text, std::chrono::seconds timeout = std::chrono::seconds(20))
{
    return testsupport::processEventsUntil([&] { return program.output().contains(text); }, timeout);
}

} // namespace

TEST(HelperLink, BothProgramsStartTheTrayItemShowsAndAHotKeyHandsAFullScreenCaptureToTheMainApplication)
{
    Desktop desktop;
    QTemporaryDir pictures;
    const QString library = pictures.filePath(QStringLiteral("Library.libPixmosa"));
    const QVariantMap settings { { QStringLiteral("ShowKelvanoAfterCapture"), qint64(0) },
                                 { QStringLiteral("PackageLoaction "), library },
                                 { QStringLiteral("DocumentNameType"), qint64(0) },
                                 { QStringLiteral("PrefixFormat"), QStringLiteral("Shot") } };
    programtest::recordEarlierStart(settings);
    programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"), settings);
    {
        Program main(QStringLiteral("Pixmosa"), desktop.environment());
        ASSERT_TRUE(waitForOutput(main, kLinked)) << qPrintable(main.output());
        ASSERT_TRUE(helperRuns());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !desktop.watcher->registeredStatusNotifierItems().isEmpty(); }))
            << "the helper's status item reached the panel";
        ASSERT_TRUE(desktop.waitUntilHotKeyHeld());
        const QString bundle = library + QStringLiteral("/Images/Shot.pixmosa");
        ASSERT_TRUE(desktop.pressHotKeyUntil([&] { return QFileInfo::exists(bundle + QStringLiteral("/Summary.plist")); }))
            << qPrintable(main.output());
        EXPECT_TRUE(waitingCalls().isEmpty());
        KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
        ASSERT_TRUE(database.openDatabase(library + QStringLiteral("/Database/PixmosaDatabase.db")));
        EXPECT_FALSE(database.documentKeyForDocumentWithName(QStringLiteral("Shot")).isEmpty())
            << "the main application keeps the capture in its library";
        database.closeDatabase();

        // Asked to end, the helper ends and lets its keys go; the main application goes on.
        for (const qint64 pid : programtest::processesOfThisTest(QStringLiteral("PixmosaHelper")))
            ::kill(pid_t(pid), SIGTERM);
        EXPECT_TRUE(testsupport::processEventsUntil([] { return !helperRuns(); }));
        EXPECT_FALSE(desktop.isHotKeyHeld());
        EXPECT_TRUE(waitForOutput(main, QStringLiteral("the link to the helper died"))) << qPrintable(main.output());
        ASSERT_EQ(main.process().state(), QProcess::Running) << qPrintable(main.output());
        // Without its helper it still ends cleanly when asked.
        ::kill(pid_t(main.process().processId()), SIGTERM);
        ASSERT_TRUE(main.waitForEnd());
        EXPECT_EQ(main.process().exitCode(), 0) << qPrintable(main.output());
    }
}

TEST(HelperLink, TheMainApplicationsEndEndsTheHelperItStarted)
{
    Desktop desktop;
    programtest::recordEarlierStart();
    {
        Program main(QStringLiteral("Pixmosa"), desktop.environment());
        ASSERT_TRUE(waitForOutput(main, kLinked)) << qPrintable(main.output());
        ::kill(pid_t(main.process().processId()), SIGTERM);
        ASSERT_TRUE(main.waitForEnd());
    }
    EXPECT_TRUE(testsupport::processEventsUntil([] { return !helperRuns(); }));
}

TEST(HelperLink, AfterAHandOverTheHelperSavesACaptureIntoTheLibraryTheMainApplicationOpensNext)
{
    Desktop desktop;
    QTemporaryDir pictures;
    const QString library = pictures.filePath(QStringLiteral("Library.libPixmosa"));
    const QVariantMap settings { { QStringLiteral("ShowKelvanoAfterCapture"), qint64(0) },
                                 { QStringLiteral("PackageLoaction "), library },
                                 { QStringLiteral("DocumentNameType"), qint64(0) },
                                 { QStringLiteral("PrefixFormat"), QStringLiteral("Shot") } };
    QVariantMap mainSettings = settings;
    mainSettings.insert(QStringLiteral("RunHelperAfterKelvanoQuit"), qint64(1));
    programtest::recordEarlierStart(mainSettings);
    programtest::writeSettings(QStringLiteral("com.quenfield.PixmosaHelper"), settings);
    {
        Program main(QStringLiteral("Pixmosa"), desktop.environment());
        ASSERT_TRUE(waitForOutput(main, kLinked)) << qPrintable(main.output());
        ASSERT_TRUE(desktop.waitUntilHotKeyHeld());
        ::kill(pid_t(main.process().processId()), SIGTERM);
        ASSERT_TRUE(main.waitForEnd());
        EXPECT_EQ(main.process().exitCode(), 0) << qPrintable(main.output());
    }
    ASSERT_TRUE(helperRuns()) << "the helper stays after the hand-over";
    EXPECT_TRUE(desktop.isHotKeyHeld());
    const QString bundle = library + QStringLiteral("/Images/Shot.pixmosa");
    ASSERT_TRUE(desktop.pressHotKeyUntil([&] { return QFileInfo::exists(bundle + QStringLiteral("/PixmosaDocument.xml")); }))
        << "the helper saves the capture itself";
    EXPECT_TRUE(waitingCalls().isEmpty()) << "nothing waits for the main application";

    Program next(QStringLiteral("Pixmosa"), desktop.environment());
    ASSERT_TRUE(waitForOutput(next, kLinked)) << qPrintable(next.output());
    KLDatabaseInterface &database = KLDatabaseInterface::sharedDatabaseInterface();
    ASSERT_TRUE(database.openDatabase(library + QStringLiteral("/Database/PixmosaDatabase.db")));
    EXPECT_FALSE(database.documentKeyForDocumentWithName(QStringLiteral("Shot")).isEmpty())
        << "the library the main application opens holds the capture";
    database.closeDatabase();
}
