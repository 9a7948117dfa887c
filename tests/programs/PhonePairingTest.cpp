// Phone pairing with the main application whole: a phone of the tests, a
// program of its own, finds Pixmosa once pairing is switched on, invites
// it, the question shows on the main window, and what the paired phone
// sends arrives in the library. Discovery goes through the loopback
// directory; the connections are real.

#include "testsupport/ProgramTestSupport.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"
#include "testsupport/ProgramDesktop.h"
#include "testsupport/SqliteRows.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <sys/types.h>

namespace {

using programtest::Program;

// The title by which invite() and answer() both look up the question's window, so it has to be
// spelled and spaced as the program writes it.
const QByteArray kInviteQuestion = "Recieved Invite !";

// The main application and the phone run as two processes that share one desktop and one folder of
// services. A test calls startBoth(), then invite(), then answer(), as each step needs the state
// the one before it waited for.
class PhonePairing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp(), and the test body is then skipped, while TearDown()
        // still runs.
        ASSERT_TRUE(desktop.isReady());
        // Only the path is put together here, no folder is made. phoneDocuments() later opens the
        // database below this same path.
        library = pictures.filePath(QStringLiteral("Library.libPixmosa"));
        programtest::recordEarlierStart({ { QStringLiteral("PackageLoaction "), library },
                                          { QStringLiteral("PhonePairingEnabled"), true } });
    }

    void TearDown() override
    {
        // The helper is a process of its own and can outlive the main application that brought it,
        // so ending the main application is not enough to clear up.
        for (const qint64 pid : programtest::processesOfThisTest(QStringLiteral("PixmosaHelper")))
            ::kill(pid_t(pid), SIGTERM);
        // The signal only asks the helper to end. Waiting here keeps it from running on while the
        // fixture's folders and desktop are taken down, which happens after TearDown().
        EXPECT_TRUE(testsupport::processEventsUntil([] { return !programtest::helperRuns(); }));
    }

    // Both programs get this same environment. The common services folder is what lets the phone
    // find the entry the main application publishes.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = desktop.environment();
        environment.insert(QStringLiteral("PIXMOSA_BACKEND_SERVICEDISCOVERY"), QStringLiteral("loopback"));
        environment.insert(QStringLiteral("PIXMOSA_LOOPBACK_SERVICES"), services.path());
        return environment;
    }

    static bool waitForOutput(Program &program, const QString &text)
    {
        // The text comes from another process, so the event loop has to run while waiting. Without
        // the text the wait gives up after 30 seconds, which the callers check.
        return testsupport::processEventsUntil([&] { return program.output().contains(text); }, std::chrono::seconds(30));
    }

    // Pixmosa published, and the phone that found it.
    void startBoth(std::unique_ptr<Program> &main, std::unique_ptr<Program> &phone)
    {
        // ASSERT_TRUE can only be used in a function returning void, so the programs are handed
        // back through the two references.
        main = std::make_unique<Program>(QStringLiteral("Pixmosa"), environment());
        ASSERT_TRUE(waitForOutput(*main, QStringLiteral("Device Advertising Succeeded"))) << qPrintable(main->output());
        // The phone is started only after the main application has reported its advertising, so a
        // phone that finds nothing is not merely too early.
        phone = std::make_unique<Program>(QStringLiteral("pixmosa_phone_peer"), environment());
        ASSERT_TRUE(waitForOutput(*phone, QStringLiteral("found "))) << qPrintable(phone->output());
    }

    // The settings the main application kept, once it has ended.
    static QVariantMap settingsOfEndedProgram(Program &main)
    {
        // The program is ended before its settings are read, so the file holds what it left at its
        // end and is not still being changed.
        main.process().terminate();
        EXPECT_TRUE(main.waitForEnd());
        const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/pixmosa/com.quenfield.Pixmosa.plist");
        // A file that cannot be read gives an empty map, in which every key is missing.
        return platform::PropertyList::readFile(settings).valueOr({}).toMap();
    }

    // The phone invites; the question shows.
    bool invite(Program &phone)
    {
        // The line break ends the command; the phone takes its commands as lines on standard
        // input.
        phone.process().write("invite\n");
        const bool shown = testsupport::processEventsUntil([&] { return desktop.windows.viewableWindowTitled(kInviteQuestion) != 0; },
                                                           std::chrono::seconds(30));
        return shown;
    }

    void answer(const QList<quint32> &keys)
    {
        const xcb_window_t sheet = desktop.windows.viewableWindowTitled(kInviteQuestion);
        desktop.windows.raise(sheet);
        // Key presses go to the window with the keyboard focus, and a raised window may get it
        // only later. Keys sent before that would reach another window.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return desktop.windows.focusWindow() == sheet; }))
            << desktop.windows.describeInput().constData();
        // The keys are pressed in list order: { Tab, Space } first moves to the next button and
        // then presses it.
        for (const quint32 key : keys)
            desktop.windows.pressKey(key);
    }

    // One media type for each matching row, so the length of the list is the number of documents.
    // The pairing test expects { "0" } after the picture, and two entries with "1" as the second
    // after the movie.
    QStringList phoneDocuments() const
    {
        QStringList kinds;
        for (const QStringList &row : testsupport::sqliteRows(library + QStringLiteral("/Database/PixmosaDatabase.db"),
                                                              QStringLiteral("SELECT DocumentMediaType FROM Documents WHERE DocumentType = 6")))
            kinds << row.value(0);
        return kinds;
    }

    // Members are destroyed in reverse order after TearDown(): the folders go first and the
    // desktop last.
    ProgramDesktop desktop;
    QTemporaryDir pictures;
    QTemporaryDir services;
    QTemporaryDir sent;
    QString library;
};

} // namespace

TEST_F(PhonePairing, APhoneFindsPixmosaPairsOnAcceptAndItsPicturesAndMoviesArrive)
{
    std::unique_ptr<Program> mainProgram;
    std::unique_ptr<Program> phoneProgram;
    startBoth(mainProgram, phoneProgram);
    // A failed ASSERT inside startBoth() leaves only that function, so the pointers are checked
    // here before they are dereferenced.
    ASSERT_TRUE(mainProgram && phoneProgram);
    Program &main = *mainProgram;
    Program &phone = *phoneProgram;
    ASSERT_TRUE(invite(phone)) << qPrintable(main.output());

    // The screen once it stands still: three grabs alike.
    QImage shot;
    // Counts the grabs equal to the one before them. For grabs A, B, B, B it goes 0, 0, 1, 2 and
    // the wait ends; a null or changed grab sets it back to 0.
    int same = 0;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        QImage now = desktop.windows.screen(QRect(0, 0, 1280, 1024));
        same = !now.isNull() && now == shot ? same + 1 : 0;
        // Moved only after the comparison, so shot is the previous grab in the next round and the
        // settled screen at the end.
        shot = std::move(now);
        return same >= 2;
    }));
    shot.save(testsupport::buildPath(QStringLiteral("tests/programs/phone-pairing-invitation.png")));

    // Tab to "Accept", the second button; the first, "Reject", is the default.
    answer({ kXkTab, kXkSpace });
    ASSERT_TRUE(waitForOutput(phone, QStringLiteral("accepted "))) << qPrintable(phone.output()) << qPrintable(main.output());
    ASSERT_TRUE(waitForOutput(main, QStringLiteral("Did Connect Device Test Phone")));

    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    const QString png = sent.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(png, "PNG"));
    phone.process().write(("image " + png + "\n").toUtf8());
    // Comparing the whole list also checks that the picture arrived once and as nothing else.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return phoneDocuments() == QStringList { QStringLiteral("0") }; },
                                                std::chrono::seconds(30)))
        << qPrintable(main.output());

    const QString clip = sent.filePath(QStringLiteral("clip.mov"));
    ASSERT_EQ(testsupport::writeMovieClip(clip, {}), QString());
    phone.process().write(("file " + clip + "\n").toUtf8());
    // Waits for the count alone and checks the kind afterwards, so a movie filed under a wrong
    // kind shows up as that and not as a timeout.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return phoneDocuments().size() == 2; }, std::chrono::seconds(30)))
        << qPrintable(main.output());
    EXPECT_EQ(phoneDocuments().value(1), QStringLiteral("1"));

    // Random numbers written as base 36 text, at most 13 characters each and so at most 53,248
    // bytes, under a movie's file name.
    QFile noise(sent.filePath(QStringLiteral("noise.mov")));
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    for (int i = 0; i < 4096; ++i)
        noise.write(QByteArray::number(QRandomGenerator::global()->generate64(), 36));
    // Closing flushes the buffered data, so the file is complete before the phone is told to send
    // it.
    noise.close();
    phone.process().write(("file " + noise.fileName() + "\n").toUtf8());
    // The refusal is awaited before the documents are counted; an immediate count would still be 2
    // whatever became of the file.
    ASSERT_TRUE(waitForOutput(main, QStringLiteral("is no movie"))) << qPrintable(main.output());
    EXPECT_EQ(phoneDocuments().size(), 2);

    // The phone is the paired device the settings keep first.
    EXPECT_EQ(settingsOfEndedProgram(main).value(QStringLiteral("ConnectedDevicesPeerId")),
              QVariant(QVariantList { QStringLiteral("Test Phone") }));
    // settingsOfEndedProgram() has just ended the main application, which is what makes the phone
    // lose its connection.
    EXPECT_TRUE(waitForOutput(phone, QStringLiteral("disconnected "))) << qPrintable(phone.output());
}

TEST_F(PhonePairing, RejectClosesThePhonesConnectionAndPairsNothing)
{
    std::unique_ptr<Program> main;
    std::unique_ptr<Program> phone;
    startBoth(main, phone);
    ASSERT_TRUE(main && phone);
    ASSERT_TRUE(invite(*phone)) << qPrintable(main->output());
    // Return presses the default button, which is "Reject", so no Tab is needed.
    answer({ kXkReturn });
    ASSERT_TRUE(waitForOutput(*phone, QStringLiteral("declined "))) << qPrintable(phone->output());
    EXPECT_FALSE(settingsOfEndedProgram(*main).contains(QStringLiteral("ConnectedDevicesPeerId")));
}
