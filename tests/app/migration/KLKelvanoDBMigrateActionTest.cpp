// The earlier product's library made this program's: where the new package
// may go and what may be replaced for it, the migration with its retry and
// give-up alerts, and the import of its documents into the current library.
#include "LibraryTestSupport.h"

#include "app/migration/KLKelvanoDBMigrateAction.h"
#include "app/migration/KLMigrationDestination.h"
#include "app/ui/QFAnimationImageView.h"

#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/library/KLFileManager.h"
#include "shared/library/KLKelvanoLibrarySearch.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileUtilities.h"
#include "testsupport/EarlierLibraryFixture.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/TestPaths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace librarytests;

namespace {

// Runs KLKelvanoDBMigrateAction on a small earlier library in a temporary folder and checks its
// alerts, panels, files and reported ending. Alerts are answered from a script instead of by a
// user, while the file panels are real widgets that the tests find by object name and accept in
// code. The completion's status and path are kept in an Ending. Much of the work goes on in the
// main event loop, so a test typically starts a migration, answers its panels and then runs events
// until an ending has arrived.
class UsageEvents : public KLAnalyticsSink
{
public:
    void postEvent(const QString &name, const QVariantMap &properties) override { events.append({ name, properties }); }
    QList<std::pair<QString, QVariantMap>> events;
};

// The alerts asked, answered from a script (the first button when it runs out).
struct ScriptedAnswers
{
    // The callback keeps a pointer to this object, so the script has to outlive any action it is
    // given to. Each request is recorded before it is answered, so alerts beyond the end of the
    // script are counted too.
    KLKelvanoDBMigrateAction::Ask ask()
    {
        return [this](const KLAlertRequest &request) {
            asked.append(request);
            return answers.isEmpty() ? 0 : answers.takeFirst();
        };
    }
    // Button indexes, used up from the front: 0 is the default button, 1 the alternate and 2 the
    // other one.
    QList<int> answers;
    QList<KLAlertRequest> asked;
};

template<class T>
T *topLevel(const QString &name)
{
    // Hidden widgets are passed over, so a closed panel left from an earlier migration is not
    // taken for the new one. This search serves the fixture's action, which has no parent window;
    // panels with a parent are found through that window instead.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<T *>(widget);
    return nullptr;
}

// The mails the program asks the desktop to write.
class MailCatcher : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by its name through the meta-object. That is why write is invokable and
    // the class carries Q_OBJECT, which in turn needs the moc include at the end.
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "write"); }
    // Handlers are process-wide, so mailto links are given back to the desktop for the tests that
    // follow.
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    Q_INVOKABLE void write(const QUrl &url) { mails.append(url); }
    QList<QUrl> mails;
};

// Keeps what the completion reported. The status is optional so that not having ended yet differs
// from every status value, and the callback points back here, so an Ending must still exist when
// the completion runs.
struct Ending
{
    KLKelvanoDBMigrateAction::Completion completion()
    {
        return [this](quint64 s, const QString &p) {
            status = s;
            path = p;
        };
    }
    void wait()
    {
        platform::detail::runMainEventsUntil([this] { return status.has_value(); });
    }
    std::optional<quint64> status;
    QString path;
};

class KLKelvanoDBMigrateActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The services outlive the test, so TearDown has to hand back this same sink; otherwise
        // events of later tests would still reach it.
        KLAppServices::appServices().registerAnalyticsService(usage, kAnalyticsService);
        source = testsupport::makeEarlierLibrary(folder.path());
        destination = folder.filePath(QStringLiteral("Moved.libPixmosa"));
        // Leaves out the pause otherwise kept between the finished copy and the completion, so the
        // tests need not sit through it.
        action.setCompletionDelay(0);
    }
    void TearDown() override { KLAppServices::appServices().unregisterAnalyticsService(usage, kAnalyticsService); }
    // The launch's search for an earlier library looks only in path.
    static void searchOnlyIn(const QString &path)
    {
        // The path is captured by value because the factory runs after this function has returned.
        // The factory is static and stays in force until it is set to an empty one, which the
        // launch tests do themselves.
        KLKelvanoLibrarySearch::setFileManagerFactory([path] {
            auto manager = std::make_unique<KLFileManager>();
            manager->setScopes({ path });
            return manager;
        });
    }
    // The main window a launch finds, with size limits of its own.
    static void showLaunchWindow(QMainWindow &window)
    {
        window.setMinimumSize(640, 400);
        window.resize(800, 500);
        window.show();
    }
    // A switch started as the choose action starts it, its panel answered with the destination.
    void migrateThroughThePanel()
    {
        action.setMigrateType(KLKelvanoDBMigrateAction::kSwitchStyle);
        // With the earlier library already set, a switch needs no panel to choose it and goes
        // straight to the one asking for the destination.
        action.setKelvanoLibraryPath(source);
        action.migrateWithCompletionHandler(ending.completion());
        QFileDialog *panel = topLevel<QFileDialog>(QStringLiteral("MigrationLocationPanel"));
        ASSERT_NE(panel, nullptr);
        panel->selectFile(destination);
        // accept is protected in QFileDialog but public in QDialog, hence the cast. Being virtual,
        // it still runs the file dialog's own version.
        static_cast<QDialog *>(panel)->accept();
    }
    // Two document folders that would take the same place in the new package.
    void damageTheSource() { testsupport::writeEarlierDocument(source + QStringLiteral("/Images/Shot.kept")); }

    QTemporaryDir folder;
    std::shared_ptr<UsageEvents> usage = std::make_shared<UsageEvents>();
    ScriptedAnswers answers;
    // Built from a callback that points into answers, so answers must stay declared before it.
    KLKelvanoDBMigrateAction action { nullptr, answers.ask() };
    Ending ending;
    QString source;
    QString destination;
};

// An animation found in veil plays: its frames are drawn and change as it runs.
void expectPlaying(QWidget *veil, const QString &name)
{
    // A failed ASSERT leaves only this helper and the calling test goes on, so the name is put
    // into each message to tell which animation failed.
    auto *view = veil->findChild<QFAnimationImageView *>(name);
    ASSERT_NE(view, nullptr) << name.toStdString();
    ASSERT_TRUE(view->isVisible() && view->isAnimating()) << name.toStdString();
    const QImage first = view->grab().toImage();
    // The index is read after the first picture and awaited before the second, so the two pictures
    // should show different frames. Comparing them proves that the drawing follows the counter and
    // not just that the counter runs.
    const qint64 index = view->imageIndex();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return view->imageIndex() != index; })) << name.toStdString();
    const QImage later = view->grab().toImage();
    EXPECT_NE(first, later) << name.toStdString();
    bool drawn = false;
    // One pixel that is not fully transparent is enough, and both loops stop at it.
    for (int y = 0; y < later.height() && !drawn; ++y)
        for (int x = 0; x < later.width() && !drawn; ++x)
            drawn = qAlpha(later.pixel(x, y)) > 0;
    EXPECT_TRUE(drawn) << name.toStdString() << " shows nothing";
}

} // namespace

TEST_F(KLKelvanoDBMigrateActionTest, OnlyALibraryPackageRightInTheChosenFolderMayBeReplaced)
{
    const QString chosen = folder.filePath(QStringLiteral("chosen"));
    const QString package = chosen + QStringLiteral("/Old.libPixmosa");
    const QString outside = folder.filePath(QStringLiteral("Outside.libPixmosa"));
    ASSERT_TRUE(QDir().mkpath(package) && QDir().mkpath(outside) && QDir().mkpath(chosen + QStringLiteral("/Photos")));
    ASSERT_TRUE(QFile::link(outside, chosen + QStringLiteral("/Linked.libPixmosa")));
    // The current library is placed right inside the chosen folder with the right extension, so
    // its refusal below can only come from its being in use.
    KLAppInfo::updatePackageLocation(folder.filePath(QStringLiteral("chosen/Current.libPixmosa")));
    ASSERT_TRUE(QDir().mkpath(KLAppInfo::packageLocation()));

    // The two paths with dots begin with the chosen folder as text but resolve to the package
    // beside it, so comparing prefixes would let them through. Linked lies in the folder but is a
    // symbolic link, Photos lacks the extension and Missing does not exist.
    const QList<std::pair<QString, bool>> cases = {
        { package, true },
        { chosen + QStringLiteral("/../Outside.libPixmosa"), false },
        { chosen + QStringLiteral("/sub/../../Outside.libPixmosa"), false },
        { chosen + QStringLiteral("/Linked.libPixmosa"), false },
        { chosen + QStringLiteral("/Photos"), false },
        { chosen + QStringLiteral("/Missing.libPixmosa"), false },
        { KLAppInfo::packageLocation(), false },
        { QDir::homePath(), false },
    };
    for (const auto &[path, replaceable] : cases)
        EXPECT_EQ(KLMigrationDestination::isReplaceable(path, chosen), replaceable) << qPrintable(path);

    // With true as the last argument a name that is free comes back unchanged.
    EXPECT_EQ(KLMigrationDestination::freeName(chosen, QStringLiteral("Fresh"), QStringLiteral("libPixmosa"), true),
              QStringLiteral("Fresh"));
    ASSERT_TRUE(QDir().mkpath(chosen + QStringLiteral("/Old Copy.libPixmosa")));
    // Old is taken by the package made above and Old Copy by the folder just made, so counting
    // starts with Old Copy 1.
    EXPECT_EQ(KLMigrationDestination::freeName(chosen, QStringLiteral("Old"), QStringLiteral("libPixmosa"), true),
              QStringLiteral("Old Copy 1"));
    // With false the plain name is not offered even though it is free, and the search begins at
    // the Copy form.
    EXPECT_EQ(KLMigrationDestination::freeName(chosen, QStringLiteral("Fresh"), QStringLiteral("libPixmosa"), false),
              QStringLiteral("Fresh Copy"));
}

TEST_F(KLKelvanoDBMigrateActionTest, TheNameCheckKeepsBothReplacesOrKeepsThePanelOpenAsAnswered)
{
    const QString chosen = folder.filePath(QStringLiteral("chosen"));
    const QString outside = folder.filePath(QStringLiteral("Precious"));
    ASSERT_TRUE(QDir().mkpath(chosen + QStringLiteral("/Taken.libPixmosa/Images")) && QDir().mkpath(outside));
    ASSERT_TRUE(QFile::link(outside, chosen + QStringLiteral("/Linked.libPixmosa")));

    EXPECT_EQ(action.panelUserEnteredFilename(chosen, QStringLiteral("Free")), QStringLiteral("Free"));
    // A free name passes without an alert.
    EXPECT_TRUE(answers.asked.isEmpty());

    // The three checks of Taken use 0 to keep both, 1 to go back to the panel and 2 to replace.
    // The last 2 asks to replace the link. That is refused with a further alert, which finds the
    // script empty and gets 0, so four answers serve five alerts.
    answers.answers = { 0, 1, 2, 2 };
    EXPECT_EQ(action.panelUserEnteredFilename(chosen, QStringLiteral("Taken")), QStringLiteral("Taken Copy"));
    EXPECT_EQ(action.panelUserEnteredFilename(chosen, QStringLiteral("Taken")), std::nullopt);
    // Going back to the panel returns no name and must leave the package with its contents in
    // place.
    EXPECT_TRUE(QFileInfo::exists(chosen + QStringLiteral("/Taken.libPixmosa/Images")));
    // Replacing removes the old package during this check, before any migration has begun, so the
    // returned name is free by the time it is used.
    EXPECT_EQ(action.panelUserEnteredFilename(chosen, QStringLiteral("Taken")), QStringLiteral("Taken"));
    EXPECT_FALSE(QFileInfo::exists(chosen + QStringLiteral("/Taken.libPixmosa")));
    // A link is never followed into what it points at.
    EXPECT_EQ(action.panelUserEnteredFilename(chosen, QStringLiteral("Linked")), std::nullopt);
    // The link's target must survive the answer that asked for a replacement.
    EXPECT_TRUE(QFileInfo(outside).isDir());
    ASSERT_EQ(answers.asked.size(), 5);
    EXPECT_EQ(answers.asked[0].informativeText.contains(QStringLiteral("Taken Copy")), true);
    EXPECT_EQ(answers.asked[0].otherButton, QStringLiteral("Replace"));
}

TEST_F(KLKelvanoDBMigrateActionTest, AMigrationEndsWithTheNewPackageAndTheMarkerSet)
{
    migrateThroughThePanel();
    ending.wait();
    EXPECT_EQ(*ending.status, KLKelvanoDBMigrateAction::kMigrationDone);
    EXPECT_EQ(ending.path, destination);
    EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("/Images/Shot.pixmosa/PixmosaDocument.xml")));
    // The marker belongs to the library search, and a launch that finds it set neither searches
    // nor offers again.
    EXPECT_TRUE(KLKelvanoLibrarySearch::isKelvanoLibraryMigrated());
    EXPECT_TRUE(answers.asked.isEmpty());
    // One migration posts one event, and its name is compared letter by letter with the posted
    // text.
    ASSERT_EQ(usage->events.size(), 1);
    EXPECT_EQ(usage->events[0].first, QStringLiteral("Migartion Action"));
}

TEST_F(KLKelvanoDBMigrateActionTest, AFailureOffersOneRetryThenSupportAndEndsAsGivenUp)
{
    // The source now holds two folders for Shot with different extensions. Both would become
    // Shot.pixmosa in the new package, so the copy fails each time it is tried, the retry
    // included.
    damageTheSource();
    answers.answers = { 0, 1 }; // retry once, then give up
    migrateThroughThePanel();
    ending.wait();
    EXPECT_EQ(*ending.status, KLKelvanoDBMigrateAction::kMigrationCancelled);
    // A migration given up reports no path, even though a destination had been chosen.
    EXPECT_TRUE(ending.path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(destination)) << "nothing of a failed copy stays";
    ASSERT_EQ(answers.asked.size(), 2);
    // The first alert offers the retry on its default button and Cancel beside it. Once the retry
    // is spent, the second one offers support instead, and answering 1 there declines it.
    EXPECT_EQ(answers.asked[0].alternateButton, QStringLiteral("Cancel"));
    EXPECT_TRUE(answers.asked[0].informativeText.contains(QStringLiteral("Error Code")));
    EXPECT_EQ(answers.asked[1].defaultButton, QStringLiteral("Contact Support"));

    // The next migration of the same action may retry again.
    ending.status.reset();
    answers.answers = { 1 };
    migrateThroughThePanel();
    ending.wait();
    // One more alert makes three. It is the first kind again, with OK as its default, which shows
    // that the retry allowance starts afresh with each migration; answering 1 now cancels without
    // a retry.
    ASSERT_EQ(answers.asked.size(), 3);
    EXPECT_EQ(answers.asked[2].defaultButton, QStringLiteral("OK"));
}

TEST_F(KLKelvanoDBMigrateActionTest, GivingUpAfterTheRetryCanWriteToSupportAboutTheFailure)
{
    // Has to exist before the migration runs, or the mailto link would go to the desktop's mail
    // program.
    MailCatcher mail;
    damageTheSource();
    answers.answers = { 0, 0 }; // retry once, then write to support
    migrateThroughThePanel();
    ending.wait();
    EXPECT_EQ(*ending.status, KLKelvanoDBMigrateAction::kMigrationCancelled);
    ASSERT_EQ(mail.mails.size(), 1);
    const QUrl &sent = mail.mails.first();
    EXPECT_EQ(sent.scheme(), QStringLiteral("mailto"));
    // In a mailto link the path is the recipient's address.
    EXPECT_EQ(sent.path(), KLValue::supportMailId());
    const QUrlQuery query(sent);
    // The subject repeats the message of the second alert, the one that offered support. Full
    // decoding turns the percent escapes back into the plain text that the alert showed.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("SUBJECT"), QUrl::FullyDecoded), answers.asked[1].messageText);
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).contains(QStringLiteral("Shot.pixmosa")))
        << qPrintable(sent.toString());
}

TEST_F(KLKelvanoDBMigrateActionTest, AFullDiskIsToldWithThePlaceThatHadNoRoom)
{
    // This value matches none of the migrate types, so the call only stores the completion and
    // opens no panel. The end of a migration can then be reported by hand.
    action.setMigrateType(quint64(-1));
    action.migrateWithCompletionHandler(ending.completion());
    answers.answers = { 1 };
    // Hands in the failure as if a copy had just run out of room, so the alert is tested without
    // filling a disk.
    action.didEndLibraryMigrationAtPath(
        source, destination, KLKelvanoDBMigrateAction::kMigrationFailed,
        platform::Error::make(platform::kFileErrorDomain, platform::FileUtilities::DiskFullError, QStringLiteral("full")));
    ASSERT_EQ(answers.asked.size(), 1);
    EXPECT_EQ(answers.asked[0].messageText, QStringLiteral("The disk is full"));
    EXPECT_TRUE(answers.asked[0].informativeText.contains(destination));
    // The alert and the completion both run inside the call above, so no events need to be run
    // first.
    EXPECT_EQ(ending.status, std::optional<quint64>(KLKelvanoDBMigrateAction::kMigrationCancelled));
}

TEST_F(KLKelvanoDBMigrateActionTest, TheDestinationPanelProposesAFreeNameBesideTheEarlierLibrary)
{
    // Takes the name the panel would propose, so that it has to move on to PixmosaLibrary Copy.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("PixmosaLibrary.libPixmosa"))));
    QMainWindow window;
    KLKelvanoDBMigrateAction shown(&window, answers.ask());
    shown.setMigrateType(KLKelvanoDBMigrateAction::kSwitchStyle);
    shown.setKelvanoLibraryPath(source);
    shown.migrateWithCompletionHandler(ending.completion());
    auto *panel = window.findChild<QFileDialog *>(QStringLiteral("MigrationLocationPanel"));
    ASSERT_NE(panel, nullptr);
    // Both sides are made canonical because the temporary folder's path may lead through a
    // symbolic link, and the plain strings could then differ for the same folder.
    EXPECT_EQ(QFileInfo(panel->directory().absolutePath()).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath());
    EXPECT_EQ(QFileInfo(panel->selectedFiles().value(0)).fileName(), QStringLiteral("PixmosaLibrary Copy"));
    panel->reject();
    ending.wait();
    EXPECT_EQ(*ending.status, KLKelvanoDBMigrateAction::kMigrationCancelled) << "a switch given up at its panel ends";
}

TEST_F(KLKelvanoDBMigrateActionTest, TheDocumentImportTakesTheDocumentsWithOriginalsOrSaysThereAreNone)
{
    TestLibrary library;
    const auto capture = library.addCapture(QStringLiteral("Capture"));
    const QString earlier = folder.filePath(QStringLiteral("Earlier.libKelvano"));
    testsupport::earlierBundleFrom(capture->documentPath(), earlier + QStringLiteral("/Images/Trip.kelvano"));
    // Blank has an Original folder with nothing in it, so it counts as a document without an
    // original and must not appear in the current library.
    ASSERT_TRUE(QDir().mkpath(earlier + QStringLiteral("/Images/Blank.kelvano/Original")));

    // The remembered library only decides where the panel opens; the one imported is the one
    // selected in it.
    KLKelvanoLibrarySearch::rememberKelvanoLibrary(earlier);
    action.setMigrateType(KLKelvanoDBMigrateAction::kDocumentImport);
    action.migrateWithCompletionHandler(ending.completion());
    QFileDialog *panel = topLevel<QFileDialog>(QStringLiteral("KelvanoLibraryPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(QFileInfo(panel->directory().absolutePath()).canonicalFilePath(), QFileInfo(folder.path()).canonicalFilePath())
        << "the panel starts beside the library found";
    panel->selectFile(earlier);
    static_cast<QDialog *>(panel)->accept();
    ending.wait();
    settle();
    EXPECT_EQ(*ending.status, KLKelvanoDBMigrateAction::kMigrationDone);
    EXPECT_TRUE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Trip.pixmosa/PixmosaDocument.xml")));
    EXPECT_FALSE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Blank.pixmosa")));
    ASSERT_FALSE(usage->events.isEmpty());
    // Only the last event is looked at, so events posted earlier do not matter here.
    EXPECT_EQ(usage->events.last().second.value(QStringLiteral("Import-Kelvano-Files")), QStringLiteral("Import-Kelvano-Files"));

    // A fresh Ending is needed because the fixture's one already holds the status of the first
    // import.
    Ending empty;
    // Only Blank is left, so there is nothing to take.
    QDir(earlier + QStringLiteral("/Images/Trip.kelvano")).removeRecursively();
    // Only the completion, no panel: the import is asked for directly.
    action.setMigrateType(quint64(-1));
    action.migrateWithCompletionHandler(empty.completion());
    action.handleDocumentMigrationAtPath(earlier);
    // An import that finds no documents tells the user so and then ends as done, not as cancelled
    // or failed.
    EXPECT_EQ(empty.status, std::optional<quint64>(KLKelvanoDBMigrateAction::kMigrationDone));
    ASSERT_EQ(answers.asked.size(), 1);
    EXPECT_EQ(answers.asked[0].messageText, QStringLiteral("The library holds no documents"));
}

TEST_F(KLKelvanoDBMigrateActionTest, ADocumentImportAskedForWhileAModalWindowIsUpBeginsOnceItHasClosed)
{
    TestLibrary library;
    const QString earlier = folder.filePath(QStringLiteral("Earlier.libKelvano"));
    testsupport::earlierBundleFrom(library.addCapture(QStringLiteral("Capture"))->documentPath(),
                                   earlier + QStringLiteral("/Images/Trip.kelvano"));
    // A modal window left open by something else would hold the import back for a reason this test
    // does not control.
    ASSERT_EQ(QGuiApplication::modalWindow(), nullptr);
    QDialog modal;
    modal.setModal(true);
    modal.show();
    ASSERT_NE(QGuiApplication::modalWindow(), nullptr);
    // Time for the action moves only through advance, so its repeated looks at the modal window
    // happen exactly when the test asks for them.
    testsupport::ManualClock clock;
    KLKelvanoDBMigrateAction waiting(nullptr, answers.ask(), clock);
    // Only the completion: the import is asked for directly, as after the panel.
    waiting.setMigrateType(quint64(-1));
    waiting.migrateWithCompletionHandler(ending.completion());

    waiting.handleDocumentMigrationAtPath(earlier);
    // It looks again a few times while the window stays up.
    clock.advance(std::chrono::seconds(1));
    // A whole second of looks has passed, yet neither the completion nor a copied document has
    // come.
    EXPECT_FALSE(ending.status.has_value());
    EXPECT_FALSE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Trip.pixmosa")));
    modal.close();
    // Closing the window does not start the import by itself; the next look, which needs the clock
    // to move, finds the way free.
    clock.advance(std::chrono::seconds(1));
    // The import itself runs in the real event loop, so from here on real time is waited for, at
    // most ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return ending.status.has_value(); }, 10000)) << "the import never began";
    settle();
    EXPECT_EQ(*ending.status, KLKelvanoDBMigrateAction::kMigrationDone);
    EXPECT_TRUE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Trip.pixmosa/PixmosaDocument.xml")));
}

TEST_F(KLKelvanoDBMigrateActionTest, AtLaunchTheEarlierLibraryFoundIsOfferedAndLaterEndsTheOfferForGood)
{
    searchOnlyIn(folder.path());
    QMainWindow window;
    showLaunchWindow(window);
    KLKelvanoDBMigrateAction launch(&window, answers.ask());
    std::optional<bool> migrated;
    launch.didTriggerAppLaunchWithInfo({}, [&migrated](bool answer) { migrated = answer; });
    EXPECT_NE(launch.scanProgressWindow(), nullptr) << "the search shows its veil";
    // Equal minimum and maximum sizes are how the window is kept from being resized while
    // something covers it.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the window keeps its size meanwhile";
    platform::detail::runMainEventsUntil([&launch] { return launch.migrateWindow() != nullptr; });
    EXPECT_EQ(launch.scanProgressWindow(), nullptr);
    // The offer's layout, posted as it was shown, is done.
    QCoreApplication::processEvents();
    // The picture is written for looking at and is not compared with anything.
    window.grab().save(testsupport::buildPath(QStringLiteral("tests/app/migration/launch-offer.png")));

    auto *later = launch.migrateWindow()->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    ASSERT_NE(later, nullptr);
    later->click();
    ASSERT_TRUE(migrated.has_value());
    EXPECT_FALSE(*migrated);
    EXPECT_EQ(launch.migrateWindow(), nullptr);
    // Declining sets the same marker as a finished migration, which is what ends the offer for
    // good.
    EXPECT_TRUE(KLKelvanoLibrarySearch::isKelvanoLibraryMigrated());
    // The limits from showLaunchWindow must come back, or the window would stay fixed in size
    // after the offer.
    EXPECT_EQ(window.minimumSize(), QSize(640, 400)) << "and its own limits afterwards";
    ASSERT_FALSE(usage->events.isEmpty());
    EXPECT_EQ(usage->events.last().second, (QVariantMap { { QStringLiteral("Later"), QStringLiteral("Later") } }));

    // Dealt with: the next launch neither searches nor offers.
    std::optional<bool> again;
    KLKelvanoDBMigrateAction next(&window, answers.ask());
    // The answer is expected before any events run, so this launch decides from the marker alone
    // and shows no veil.
    next.didTriggerAppLaunchWithInfo({}, [&again](bool answer) { again = answer; });
    EXPECT_EQ(again, std::optional<bool>(false));
    EXPECT_EQ(next.scanProgressWindow(), nullptr);
    // Drops the factory that looks only in this test's temporary folder, which goes away with the
    // fixture.
    KLKelvanoLibrarySearch::setFileManagerFactory({});
}

TEST_F(KLKelvanoDBMigrateActionTest, AtLaunchWithoutAnEarlierLibraryTheLaunchGoesOnAndIsNotAskedAgain)
{
    // An empty folder of its own is searched, because the fixture's folder already holds an
    // earlier library.
    QTemporaryDir nothing;
    searchOnlyIn(nothing.path());
    QMainWindow window;
    showLaunchWindow(window);
    KLKelvanoDBMigrateAction launch(&window, answers.ask());
    std::optional<bool> migrated;
    launch.didTriggerAppLaunchWithInfo({}, [&migrated](bool answer) { migrated = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&migrated] { return migrated.has_value(); }, 60000));
    KLKelvanoLibrarySearch::setFileManagerFactory({});
    EXPECT_FALSE(*migrated);
    EXPECT_EQ(launch.migrateWindow(), nullptr);
    EXPECT_EQ(launch.scanProgressWindow(), nullptr);
    // Finding nothing also sets the marker, so later launches are spared the search.
    EXPECT_TRUE(KLKelvanoLibrarySearch::isKelvanoLibraryMigrated());
    EXPECT_EQ(window.minimumSize(), QSize(640, 400));
    EXPECT_TRUE(answers.asked.isEmpty());
}

TEST_F(KLKelvanoDBMigrateActionTest, AChoiceThatIsNoEarlierLibraryIsRefusedAndTheOfferStays)
{
    const QString plain = folder.filePath(QStringLiteral("Photos"));
    ASSERT_TRUE(QDir().mkpath(plain));
    KLKelvanoLibrarySearch::rememberKelvanoLibrary(source);
    QMainWindow window;
    window.resize(800, 500);
    window.show();
    KLKelvanoDBMigrateAction launch(&window, answers.ask());
    // The launch style shows its offer at once for the remembered library, so neither a search nor
    // a wait is needed before the window is checked.
    launch.setMigrateType(KLKelvanoDBMigrateAction::kLaunchStyle);
    launch.migrateWithCompletionHandler(ending.completion());
    ASSERT_NE(launch.migrateWindow(), nullptr);
    // Set before the panel is answered, since the refusal's alert takes its answer the moment it
    // appears.
    answers.answers = { 1 }; // Cancel
    launch.importKelvanoLibrary();
    auto *panel = window.findChild<QFileDialog *>(QStringLiteral("KelvanoLibraryPanel"));
    ASSERT_NE(panel, nullptr);
    auto *later = launch.migrateWindow()->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    EXPECT_FALSE(later->isEnabled()) << "no leaving while the panel is up";
    panel->selectFile(plain);
    static_cast<QDialog *>(panel)->accept();
    // The choice is judged after accept has returned, so events have to run until the alert has
    // been asked.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !answers.asked.isEmpty(); }, 5000));
    EXPECT_EQ(answers.asked[0].informativeText, QStringLiteral("That library cannot be read and written. Choose another one."));
    EXPECT_EQ(answers.asked[0].defaultButton, QStringLiteral("Choose"));
    // Cancelling the refusal goes back to the offer with both buttons usable. It does not end the
    // migration, so no status has been reported.
    EXPECT_TRUE(later->isEnabled());
    EXPECT_TRUE(launch.migrateWindow()->findChild<QPushButton *>(QStringLiteral("importButton"))->isVisible());
    EXPECT_FALSE(ending.status.has_value());
    // The refused folder must not replace the remembered path, or the offer would go on with a
    // folder that is no library.
    EXPECT_EQ(KLKelvanoLibrarySearch::rememberedPath(), source) << "the library found is still the one offered";
}

TEST_F(KLKelvanoDBMigrateActionTest, AtLaunchAnAcceptedOfferMakesTheMigratedPackageTheLibrary)
{
    KLKelvanoLibrarySearch::rememberKelvanoLibrary(source);
    QMainWindow window;
    window.resize(800, 500);
    window.show();
    KLKelvanoDBMigrateAction launch(&window, answers.ask());
    launch.setCompletionDelay(0);
    std::optional<bool> migrated;
    launch.didTriggerAppLaunchWithInfo({}, [&migrated](bool answer) { migrated = answer; });
    platform::detail::runMainEventsUntil([&launch] { return launch.migrateWindow() != nullptr; });
    launch.migrateWindow()->findChild<QPushButton *>(QStringLiteral("importButton"))->click();

    QFileDialog *panel = nullptr;
    // Each panel opens only after events have run, so it is awaited instead of being looked up
    // right after the click.
    platform::detail::runMainEventsUntil([&panel, &window] {
        panel = window.findChild<QFileDialog *>(QStringLiteral("KelvanoLibraryPanel"));
        return panel != nullptr;
    });
    // Two panels follow one another: this one settles which library is moved, the next one where
    // the new package goes.
    panel->selectFile(source);
    static_cast<QDialog *>(panel)->accept();
    QFileDialog *destinationPanel = nullptr;
    platform::detail::runMainEventsUntil([&destinationPanel, &window] {
        destinationPanel = window.findChild<QFileDialog *>(QStringLiteral("MigrationLocationPanel"));
        return destinationPanel != nullptr;
    });
    // Typed, as the user does.
    destinationPanel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(destination).completeBaseName());
    static_cast<QDialog *>(destinationPanel)->accept();
    // The pages fly across until the copy is done, then the offer says so.
    expectPlaying(launch.migrateWindow(), QStringLiteral("laserView"));
    QLabel *title = launch.migrateWindow()->findChild<QLabel *>(QStringLiteral("title"));
    // The wait stops at whichever comes first, the new title or the answer. The check after it
    // then proves that the title came first, so the user sees the message before the offer closes.
    platform::detail::runMainEventsUntil([&] { return migrated.has_value() || title->text() == QStringLiteral("Your library has moved"); });
    EXPECT_FALSE(migrated.has_value()) << "the offer ends only after its farewell";
    EXPECT_FALSE(launch.migrateWindow()->findChild<QFAnimationImageView *>(QStringLiteral("laserView"))->isAnimating());
    platform::detail::runMainEventsUntil([&migrated] { return migrated.has_value(); });
    EXPECT_TRUE(*migrated);
    // An accepted offer does more than copy: the program's package location now points at the new
    // package.
    EXPECT_EQ(KLAppInfo::packageLocation(), destination);
    EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("/Database/PixmosaDatabase.db")));
    EXPECT_EQ(launch.migrateWindow(), nullptr);
}

TEST_F(KLKelvanoDBMigrateActionTest, ASwitchShowsTheLoadingAnimationOverTheMainWindowWhileItCopies)
{
    QMainWindow window;
    window.resize(800, 500);
    window.show();
    KLKelvanoDBMigrateAction switching(&window, answers.ask());
    // Long enough to watch the veil once the small library is copied.
    switching.setCompletionDelay(1000);
    switching.setMigrateType(KLKelvanoDBMigrateAction::kSwitchStyle);
    switching.setKelvanoLibraryPath(source);
    switching.migrateWithCompletionHandler(ending.completion());
    auto *panel = window.findChild<QFileDialog *>(QStringLiteral("MigrationLocationPanel"));
    ASSERT_NE(panel, nullptr);
    panel->selectFile(destination);
    static_cast<QDialog *>(panel)->accept();
    // The veil is there as soon as accept returns, before any events are run.
    ASSERT_NE(switching.switchLibraryWindow(), nullptr);
    // This runs events while it watches the animation, so the completion delay has to keep the
    // veil alive until the last picture has been taken.
    expectPlaying(switching.switchLibraryWindow(), QStringLiteral("loadingImageView"));
    ending.wait();
    EXPECT_EQ(*ending.status, KLKelvanoDBMigrateAction::kMigrationDone);
    // The veil is already gone when the completion has been called, so whoever receives the ending
    // finds the window uncovered.
    EXPECT_EQ(switching.switchLibraryWindow(), nullptr);
}

#include "KLKelvanoDBMigrateActionTest.moc"
