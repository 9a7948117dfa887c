// Send-to and mail: the captures exported, then handed to a program of the
// test's own through its desktop entry, or attached by xdg-email (a stand-in
// on PATH that records what it was given).
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"

#include "app/export/KLSendToCommands.h"
#include "app/export/KLSendToHandler.h"
#include "app/publishing/KLSendToAppList.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"

#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/ArgumentRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ScopedGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;
using testsupport::ArgumentRecorder;

namespace {

// The file name of the viewer's desktop entry. The same name serves to write the entry and, in the
// test of a vanished program, to delete it.
const QString kViewerId = QStringLiteral("pixmosa-test-viewer.desktop");
const QString kViewerName = QStringLiteral("Test Viewer");

// The pictures left in the export tasks' private folders.
QStringList leftExports()
{
    // Looks one level down, in each folder below Exports, and counts only PNG files. An export
    // folder that is left but empty therefore does not show, and a missing Exports folder gives an
    // empty list.
    QStringList left;
    const QDir exports(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Exports"));
    for (const QString &folder : exports.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        left += QDir(exports.filePath(folder)).entryList({ QStringLiteral("*.png") }, QDir::Files);
    return left;
}

// Two captures with different names, a recording program offered for PNG files, and that program's
// place in the send-to list. The handler under test works through the event loop, so a test starts
// a command, waits for its end, and then looks at the alerts and at the arguments the program
// received.
class KLSendToHandlerTest : public testing::Test
{
protected:
    KLSendToHandlerTest()
    {
        for (const char *name : { "First", "Second" })
            keys.append(annotatedCapture(organizer, QString::fromLatin1(name))->documentKey());
        // In a desktop entry %F stands for a list of files, so one start of the viewer receives
        // all exported files as separate arguments.
        viewer.writeDesktopEntry(kViewerId, kViewerName, QStringLiteral("%F"), { QStringLiteral("image/png") });
        // The desktop's mail program unless a test chooses another.
        KLUserDefaults::setInteger(0, QStringLiteral("MailClient"));
        // The list may already hold other programs. The new one is expected at its end, and the
        // check below the index makes sure of it, since every test addresses the viewer by this
        // number.
        const auto list = KLImageSendToAppList::sendToAppList();
        list->addApplication(kViewerName);
        viewerIndex = list->appList().size() - 1;
        EXPECT_EQ(list->applicationAtIndex(viewerIndex), kViewerName);
    }

    // A new handler for the documents; the command is over when `ended` is.
    std::shared_ptr<KLSendToHandler> makeHandler(const QStringList &documents)
    {
        // The completion refers to this fixture and the base window is one of its members, so the
        // handler must not run on after the test. The caller keeps the returned pointer while the
        // command is under way.
        auto handler = std::make_shared<KLSendToHandler>();
        handler->setBaseWindow(&window);
        handler->setSelectedDocuments(documents);
        handler->setCompletionHandler([this] { ++completions; });
        return handler;
    }
    bool waitForEnd() const
    {
        // Any earlier completion satisfies this at once. A test that runs a second command has to
        // set completions back to 0 before starting it.
        return testsupport::processEventsUntil([this] { return completions > 0; });
    }

    TestOrganizer organizer;
    QStringList keys;
    ArgumentRecorder viewer { QStringLiteral("viewer") };
    qsizetype viewerIndex = -1;
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    QWidget window;
    int completions = 0;
};

} // namespace

TEST_F(KLSendToHandlerTest, TheApplicationOfTheListGetsTheExportedFilesWhichStayAfterTheCommand)
{
    auto handler = makeHandler(keys);
    handler->sendToAppAtIndex(viewerIndex);
    ASSERT_TRUE(waitForEnd());
    // The end of the command does not mean that the viewer, a process of its own, has already
    // recorded its arguments. It needs a separate wait.
    ASSERT_TRUE(viewer.waitForStart());
    const QStringList files = viewer.arguments();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), QStringLiteral("First.png"));
    EXPECT_EQ(QFileInfo(files[1]).fileName(), QStringLiteral("Second.png"));
    // The handler is let go before the files are decoded, which shows that the files handed over
    // do not vanish with it. The viewer may open them long after the command is over.
    handler.reset();
    for (const QString &file : files)
        EXPECT_EQ(decodedByImageMagick(file).size(), QSize(160, 100)) << qPrintable(file);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

TEST_F(KLSendToHandlerTest, AnApplicationWhoseEntryVanishedIsToldAndItsFilesGo)
{
    // The entry is deleted after the list took the program in, so the index is still valid and the
    // name known, but there is nothing left to start.
    ASSERT_TRUE(QFile::remove(QDir(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)).filePath(kViewerId)));
    auto handler = makeHandler(keys);
    handler->sendToAppAtIndex(viewerIndex);
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("The program cannot be found"));
    EXPECT_TRUE(alerts->alerts.first().informativeText.contains(kViewerName));
    // Nobody received the files, so neither the handler's list nor the cache folder may still hold
    // them.
    EXPECT_TRUE(handler->exportedFilePaths().isEmpty());
    EXPECT_TRUE(leftExports().isEmpty());
    EXPECT_TRUE(viewer.arguments().isEmpty());
}

// Whether the user stops before the first file or after it, the command ends
// once, and only an export that wrote something delivers.
TEST_F(KLSendToHandlerTest, TheCommandEndsAlsoWhenTheUserCancels)
{
    auto handler = makeHandler(keys);
    handler->sendToAppAtIndex(viewerIndex);
    // The event loop has not turned since the command was started, so the progress controller must
    // exist as soon as the call returns, and Cancel reaches the command at its very beginning.
    ASSERT_NE(handler->progressController(), nullptr);
    ASSERT_TRUE(handler->progressController()->isCancellable());
    handler->progressController()->cancelProcessing();
    ASSERT_TRUE(waitForEnd());
    // Stopping is the user's own choice and is not told as a failure.
    EXPECT_TRUE(alerts->alerts.isEmpty());
    EXPECT_EQ(completions, 1);
}

TEST_F(KLSendToHandlerTest, APartialExportAsksWhetherToSendWhatWasWritten)
{
    const QString broken = annotatedCapture(organizer, QStringLiteral("Broken"))->documentKey();
    // The key stays known to the organizer while the document's folder is gone from the disk, so
    // this capture fails and the first one is still written.
    ASSERT_TRUE(QDir(organizer.documentForKey(broken)->documentPath()).removeRecursively());
    organizer.documentForKey(broken)->unloadDocument();
    // Cancel has to come first: it expects that the viewer recorded nothing, and the round with
    // Continue is the one that starts the viewer.
    for (const int answer : { 1, 0 }) { // Cancel, then Continue
        SCOPED_TRACE(answer);
        // The count and the alerts of the round before would otherwise end the wait early and
        // spoil the check for a single alert.
        completions = 0;
        alerts->alerts.clear();
        alerts->answers = { answer };
        auto handler = makeHandler({ keys[0], broken });
        handler->sendToAppAtIndex(viewerIndex);
        ASSERT_TRUE(waitForEnd());
        ASSERT_EQ(alerts->alerts.size(), 1);
        EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("Some captures could not be exported"));
        if (answer == 1) {
            // After Cancel even the file that was written is withdrawn from the handler, and the
            // viewer is not started.
            EXPECT_TRUE(handler->exportedFilePaths().isEmpty());
            EXPECT_TRUE(viewer.arguments().isEmpty());
        } else {
            ASSERT_TRUE(viewer.waitForStart());
            // Only the good capture is passed on; the broken one leaves no argument behind.
            ASSERT_EQ(viewer.arguments().size(), 1);
            EXPECT_EQ(QFileInfo(viewer.arguments().first()).fileName(), QStringLiteral("First.png"));
        }
    }
}

TEST_F(KLSendToHandlerTest, MailAttachesEachFileThroughXdgEmailOrTellsThatNoMailProgramIsSetUp)
{
    ArgumentRecorder xdgEmail(QStringLiteral("xdg-email"));
    testsupport::ScopedGlobals globals;
    // The recorder must be found ahead of an installed xdg-email, or the test would open a real
    // mail program.
    xdgEmail.putFirstInPath(globals);

    // Without a program for mailto: addresses nothing is started and the files go.
    auto handler = makeHandler(keys);
    handler->sendToMail();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("No e-mail program is set up"));
    EXPECT_TRUE(xdgEmail.arguments().isEmpty());
    EXPECT_TRUE(leftExports().isEmpty());

    // This entry alone makes the difference to the first attempt: now a program claims mailto:
    // addresses. The files still go to xdg-email and not straight to this program.
    ArgumentRecorder mailer(QStringLiteral("mailer"));
    mailer.writeDesktopEntry(QStringLiteral("pixmosa-test-mailer.desktop"), QStringLiteral("Test Mail"), QStringLiteral("%u"),
                             { QStringLiteral("x-scheme-handler/mailto") });
    completions = 0;
    // The handler of the refused mail is replaced by a new one, so nothing of the first export is
    // carried over.
    handler = makeHandler(keys);
    handler->sendToMail();
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(xdgEmail.waitForStart());
    const QStringList arguments = xdgEmail.arguments();
    // Each file takes two arguments, the option and its path: for two captures the options are at
    // 0 and 2 and the paths at 1 and 3.
    ASSERT_EQ(arguments.size(), 4);
    EXPECT_EQ(arguments[0], QStringLiteral("--attach"));
    EXPECT_EQ(arguments[2], QStringLiteral("--attach"));
    EXPECT_EQ(QFileInfo(arguments[1]).fileName(), QStringLiteral("First.png"));
    EXPECT_TRUE(QFileInfo(arguments[1]).isAbsolute());
    EXPECT_EQ(decodedByImageMagick(arguments[3]).size(), QSize(160, 100));
    for (const QString &key : keys) {
        // Mail was tried twice, yet each capture carries a single entry in its list of shares.
        const QVariantList sharedBy = organizer.documentForKey(key)->documentInfo().documentSharedBy();
        ASSERT_EQ(sharedBy.size(), 1);
        EXPECT_EQ(sharedBy.first().toLongLong(), 8) << "shared by e-mail";
    }
    // The alerts were not cleared in between, so the one counted here is still that of the first
    // attempt.
    EXPECT_EQ(alerts->alerts.size(), 1) << "no second alert";
}

// The mail program chosen in the preferences gets a new message as a mailto:
// address with every file attached, whichever program the desktop would take.
TEST_F(KLSendToHandlerTest, MailGoesToTheChosenMailProgramOrTellsWhichOneIsMissing)
{
    // A mail program for the desktop is present from the start. Should the command fall back to it
    // in place of the chosen one, its recorded arguments would give that away at the end.
    ArgumentRecorder desktopMailer(QStringLiteral("mailer"));
    desktopMailer.writeDesktopEntry(QStringLiteral("pixmosa-test-mailer.desktop"), QStringLiteral("Test Mail"),
                                    QStringLiteral("%u"), { QStringLiteral("x-scheme-handler/mailto") });
    // The number 6 selects Airmail, the name the alert must then mention twice.
    KLUserDefaults::setInteger(6, QStringLiteral("MailClient"));

    auto handler = makeHandler(keys);
    handler->sendToMail();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("No e-mail program is set up"));
    EXPECT_EQ(alerts->alerts.first().informativeText.count(QStringLiteral("Airmail")), 2);
    EXPECT_TRUE(leftExports().isEmpty());

    ArgumentRecorder chosen(QStringLiteral("chosen-mailer"));
    // Only the entry bears the name Airmail; the program behind it is called chosen-mailer. The
    // preference therefore has to lead to it through the desktop entry.
    chosen.writeDesktopEntry(QStringLiteral("pixmosa-test-airmail.desktop"), QStringLiteral("Airmail"),
                             QStringLiteral("%u"), { QStringLiteral("x-scheme-handler/mailto") });
    completions = 0;
    handler = makeHandler(keys);
    handler->sendToMail();
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(chosen.waitForStart());
    const QStringList arguments = chosen.arguments();
    ASSERT_EQ(arguments.size(), 1);
    ASSERT_TRUE(arguments[0].startsWith(QStringLiteral("mailto:?")));
    QStringList names;
    // The first 8 characters are "mailto:?"; the rest is cut at each ampersand, so
    // "mailto:?attach=A&attach=B" gives "attach=A" and "attach=B". Any other kind of field fails
    // the test.
    for (const QString &field : arguments[0].mid(8).split(u'&')) {
        ASSERT_TRUE(field.startsWith(QStringLiteral("attach="))) << qPrintable(field);
        // Past the 7 characters of "attach=" stands a percent-encoded path, which must be decoded
        // before it names a file.
        const QString path = QUrl::fromPercentEncoding(field.mid(7).toUtf8());
        EXPECT_EQ(decodedByImageMagick(path).size(), QSize(160, 100)) << qPrintable(path);
        names << QFileInfo(path).fileName();
    }
    EXPECT_EQ(names, QStringList({ QStringLiteral("First.png"), QStringLiteral("Second.png") }));
    EXPECT_TRUE(desktopMailer.arguments().isEmpty());
    EXPECT_EQ(alerts->alerts.size(), 1) << "no second alert";
}

// Thunderbird takes the attachments on its own command line, not from a
// mailto: address.
TEST_F(KLSendToHandlerTest, ThunderbirdIsGivenTheAttachmentsOnItsComposeLine)
{
    ArgumentRecorder thunderbird(QStringLiteral("thunderbird"));
    thunderbird.writeDesktopEntry(QStringLiteral("pixmosa-test-thunderbird.desktop"), QStringLiteral("Thunderbird"),
                                  QStringLiteral("%u"), { QStringLiteral("x-scheme-handler/mailto") });
    KLUserDefaults::setInteger(7, QStringLiteral("MailClient"));
    // The title holds the two characters that have a meaning on the compose line: the apostrophe
    // encloses the attachment value and the comma separates the addresses in it.
    const QString odd = annotatedCapture(organizer, QStringLiteral("It's, odd"))->documentKey();
    auto handler = makeHandler({ keys[0], odd });
    handler->sendToMail();
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(thunderbird.waitForStart());
    const QStringList arguments = thunderbird.arguments();
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0], QStringLiteral("-compose"));
    ASSERT_TRUE(arguments[1].startsWith(QStringLiteral("attachment='")) && arguments[1].endsWith(u'\''));
    // Drops the 12 characters of "attachment='" and the closing apostrophe. The split gives
    // exactly two addresses only if the comma in the title was encoded; left as it is, it would
    // make three.
    const QStringList urls = arguments[1].mid(12).chopped(1).split(u',');
    ASSERT_EQ(urls.size(), 2) << qPrintable(arguments[1]);
    QStringList names;
    for (const QString &url : urls) {
        // Turns the file: address back into a path and undoes its encoding. For an address that is
        // not a local file the path is empty and the decoding below fails.
        const QString path = QUrl(url).toLocalFile();
        EXPECT_EQ(decodedByImageMagick(path).size(), QSize(160, 100)) << qPrintable(url);
        names << QFileInfo(path).fileName();
    }
    EXPECT_EQ(names, QStringList({ QStringLiteral("First.png"), QStringLiteral("It's, odd.png") }));
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

// The real xdg-email, asked for the desktop's mail program, starts the
// handler of mailto: addresses that the user's mimeapps.list names.
TEST_F(KLSendToHandlerTest, TheDesktopsMailProgramIsStartedByXdgEmailWithTheAttachments)
{
    testsupport::ScopedGlobals globals;
    // With neither variable taken over from the surrounding session, the choice of the mail
    // program is left to the mimeapps.list written below.
    globals.unsetEnvironment("XDG_CURRENT_DESKTOP");
    globals.unsetEnvironment("MAILER");
    // xdg-open asks the handlers of addresses only on a graphical desktop.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        globals.setEnvironment("DISPLAY", ":0");
    ArgumentRecorder mailer(QStringLiteral("mailer"));
    mailer.writeDesktopEntry(QStringLiteral("pixmosa-test-mailer.desktop"), QStringLiteral("Test Mail"), QStringLiteral("%u"),
                             { QStringLiteral("x-scheme-handler/mailto") });
    QFile mimeApps(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("mimeapps.list")));
    ASSERT_TRUE(mimeApps.open(QIODevice::WriteOnly));
    mimeApps.write("[Default Applications]\nx-scheme-handler/mailto=pixmosa-test-mailer.desktop\n");
    // Closing writes out what QFile still buffers; xdg-email reads the file from another process
    // and could otherwise find it empty.
    mimeApps.close();
    KLUserDefaults::setInteger(0, QStringLiteral("MailClient"));

    auto handler = makeHandler(keys);
    handler->sendToMail();
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(mailer.waitForStart());
    const QStringList arguments = mailer.arguments();
    ASSERT_EQ(arguments.size(), 1);
    ASSERT_TRUE(arguments[0].startsWith(QStringLiteral("mailto:"))) << qPrintable(arguments[0]);
    QStringList names;
    // Takes what follows the question mark. Without one indexOf gives -1 and the whole address is
    // kept, which then yields no attachment and fails the comparison of names.
    for (const QString &field : arguments[0].mid(arguments[0].indexOf(u'?') + 1).split(u'&', Qt::SkipEmptyParts)) {
        // The address is put together by xdg-email here, so fields other than attachments are
        // passed over and not counted as errors.
        if (!field.startsWith(QStringLiteral("attach=")))
            continue;
        const QString path = QUrl::fromPercentEncoding(field.mid(7).toUtf8());
        EXPECT_TRUE(QFileInfo::exists(path)) << qPrintable(path);
        names << QFileInfo(path).fileName();
    }
    EXPECT_EQ(names, QStringList({ QStringLiteral("First.png"), QStringLiteral("Second.png") }));
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

// The program's send-to commands run one command at a time and let it go
// once it is over.
TEST_F(KLSendToHandlerTest, TheCommandsRunOneSendAtATime)
{
    const auto commands = std::make_shared<KLSendToCommands>([this] { return &window; });
    commands->sendToApplicationAtIndex(keys, viewerIndex);
    // True straight after the call, before any event is processed, which is what lets the next
    // call be turned away.
    EXPECT_TRUE(commands->isSending());
    commands->sendToApplicationAtIndex({ keys[0] }, viewerIndex); // ignored
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !commands->isSending(); }));
    ASSERT_TRUE(viewer.waitForStart());
    // Two arguments belong to the first send with its two captures; the ignored one would have
    // brought a single file.
    EXPECT_EQ(viewer.arguments().size(), 2);
}
