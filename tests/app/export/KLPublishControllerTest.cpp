// Publishing library documents to an account of the test site: the items,
// the export, the hand-over and what follows the end of the upload.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"
#include "MovieExportTestSupport.h"

#include "app/export/KLPublishController.h"
#include "app/export/KLShareCommands.h"

#include "KLTestSiteAnswers.h"
#include "TestAuthProxy.h"
#include "TestNotificationServer.h"

#include "app/publishing/KLCustomPublishPanel.h"
#include "app/publishing/KLEmailVerification.h"
#include "app/publishing/KLPlacesPublishForm.h"
#include "app/publishing/KLProxyAuthenticationSheet.h"
#include "app/publishing/KLPublishErrorDisplayController.h"
#include "app/publishing/KLPublishUIController.h"
#include "app/publishing/KLTermsOfUseSheet.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLSheet.h"

#include "QFRequest/QFRequestCallback.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/ui/Label.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPluginSiteAccount.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"

#include "platform/network/TestReachability.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAccountClasses.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLServerAccount.h"
#include "shared/accounts/KeyChainCreator.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/FtpTestServer.h"
#include "testsupport/PrivateBus.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/SkipUnlessServing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace documenttests;
using namespace exporttests;

namespace {

// The fixture drives the one shared controller and records what it reports instead of showing it.
// Each test therefore has to find the controller idle and leave it idle. Documents come from a
// test organizer, and a test that needs different reporting replaces the two hooks in its own
// body.
class KLPublishControllerTest : public testing::Test
{
protected:
    KLPublishControllerTest()
    {
        // The proxy check of a site's address finds no proxy to answer: it
        // goes on, and the site's own request tells what follows.
        globals.setEnvironment("http_proxy", "http://127.0.0.1:9");
        // An inherited no_proxy could exempt addresses from the proxy set above, and the proxy
        // check would then take another path on some machines.
        globals.unsetEnvironment("no_proxy");
        // The hook is called with the message first and the title second, but the pair is stored
        // the other way round. In every test, alerts[i].first is the title and alerts[i].second
        // the text.
        controller->setErrorAlert([this](const QString &message, const QString &title) { alerts.append({ title, message }); });
        // An error list goes to this hook and a single error to the one above. A test tells which
        // way a publish ended by which of the two containers grew.
        controller->setErrorList([this](const QString &site, const QVariantList &failures) {
            failureSite = site;
            failureLists.append(failures);
        });
    }
    // The hooks capture this fixture while the controller outlives it, so both have to be emptied
    // here.
    ~KLPublishControllerTest() override
    {
        // Cancelling comes first, while the organizer and its documents still exist, because
        // members are destroyed only after this body. It also ends an upload that a "hang"
        // document or a failed assertion left running, which would otherwise reach the next test.
        controller->cancelUpload();
        controller->setErrorAlert({});
        controller->setErrorList({});
    }

    // The document belongs to this fixture's organizer, which is how the controller can find it
    // again from the key alone.
    std::shared_ptr<KLImageDocument> capture(const QString &name) { return annotatedCapture(organizer, name); }
    // Makes an account that the accounts manager does not know. That is enough for publishing,
    // which takes the account itself; tests that go through an account id must add it to the
    // manager first. Every account made here has the id "3", whatever its site, and does not open
    // a browser after publishing.
    static std::shared_ptr<KLAccount> account(const QString &site, bool copyLinks = true)
    {
        auto made = std::make_shared<KLPluginSiteAccount>();
        made->initializeAccountInfo({ { kPublishSiteIdKey, site }, { kAccountIdKey, QStringLiteral("3") }, { kCopyURLToClipBoard, copyLinks }, { kOpenURLAfterPublishing, 0 } });
        return made;
    }
    // Publishes and runs the event loop until the controller is idle, returning false if the wait
    // runs out. It expects the publish to have begun by the time publishDocuments returns, so it
    // does not suit a site whose terms sheet still has to be accepted. How the publish ended must
    // be read from alerts, failureLists or the documents.
    bool publishToTheEnd(const std::shared_ptr<KLAccount> &to, const QStringList &keys)
    {
        controller->publishDocuments(to, keys, { { kNotebookGUID, QStringLiteral("id-Captures") } });
        EXPECT_TRUE(controller->isPublishing());
        return testsupport::processEventsUntil([this] { return !controller->isPublishing(); });
    }
    // The test site derives an upload's address from the document key, so a test can work out the
    // expected link without asking the site.
    static QString addressOf(const QString &key) { return kTestSiteAddressBase + key; }
    // Whether the upload was handed to the account: the export ended.
    bool uploading() const
    {
        // Both halves are needed: the flag is also clear when nothing is being published, and then
        // the folder is empty.
        return !controller->exportFolder().isEmpty() && (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::PublishingContinues) == 0;
    }
    // Finds the visible proxy sheet wherever it was attached, or returns null. Hidden sheets are
    // passed over, so one that was already answered is not mistaken for a new one. The pointer is
    // only good until the sheet closes, so callers look it up again after each step.
    static KLProxyAuthenticationSheet *proxySheet()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<KLProxyAuthenticationSheet *>(widget); found && found->isVisible())
                return found;
        }
        // A sheet embedded as a child widget is not among the top-level widgets, so the whole
        // widget set is searched as a fallback.
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *found = qobject_cast<KLProxyAuthenticationSheet *>(widget); found && found->isVisible())
                return found;
        }
        return nullptr;
    }
    // Whether the share menu offers anything to choose.
    static bool menuOffersSomething(const QStringList &keys)
    {
        // The menu is built anew on each call, so the result follows the controller's state at
        // that moment. Separators are left out because they may be enabled without being a choice.
        const QList<KLShareMenuItem> items = KLShareCommands().quickPublishMenu(0, keys);
        return std::any_of(items.cbegin(), items.cend(), [](const KLShareMenuItem &item) { return item.kind != KLShareMenuItem::kSeparator && item.enabled; });
    }

    // Declared first and so destroyed last, after the organizer and the reference to the
    // controller.
    testsupport::ScopedGlobals globals;
    TestOrganizer organizer;
    // This is the same object in every test, not a fresh one, so whatever a test leaves open or
    // running is still there for the next.
    std::shared_ptr<KLPublishController> controller = KLPublishController::sharedController();
    QList<QPair<QString, QString>> alerts;
    // Holds only the site of the latest list, whereas failureLists keeps one entry for each call
    // of the hook.
    QString failureSite;
    QList<QVariantList> failureLists;
};

// Covers the plain success. With two keys the clipboard must hold two addresses joined by one
// newline, in the order of the keys and with no newline at the end.
TEST_F(KLPublishControllerTest, TwoCapturesGoUpAndTheirLinksReachTheClipboardAndTheLibrary)
{
    const auto first = capture(QStringLiteral("First"));
    const auto second = capture(QStringLiteral("Second"));
    const QStringList keys = { first->documentKey(), second->documentKey() };
    // Emptied beforehand so that the text found later can only come from this publish.
    platform::Pasteboard::generalPasteboard().clearContents();

    ASSERT_TRUE(publishToTheEnd(account(kTestSiteId), keys));
    EXPECT_TRUE(alerts.isEmpty() && failureLists.isEmpty());
    EXPECT_EQ(platform::Pasteboard::generalPasteboard().stringForType(QStringLiteral("text/plain")),
              addressOf(keys[0]) + QLatin1Char('\n') + addressOf(keys[1]));
    for (const auto &document : { first, second }) {
        // Upload addresses are kept in a map keyed by site id, so the lookup also proves that the
        // link was filed under the right site.
        EXPECT_EQ(document->documentInfo().documentUploadURLs().value(kTestSiteId).toString(), addressOf(document->documentKey()));
        EXPECT_TRUE(document->documentInfo().documentSharedBy().contains(QVariant(qint64(13))));
    }
    // Both bits have to be clear at the end: one left set would make the next publish, or the wait
    // in uploading(), start from a wrong state.
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus() & (KLAppStatus::Publishing | KLAppStatus::PublishingContinues), 0);
    EXPECT_TRUE(controller->exportFolder().isEmpty()) << "the exported files went with the publish";
}

TEST_F(KLPublishControllerTest, APartialFailureListsTheFailedItemAndKeepsTheOthersLink)
{
    const auto first = capture(QStringLiteral("First"));
    const auto failing = capture(QStringLiteral("Second"));
    // The test site takes its behaviour from the document's name. A name of the form "fail:" and a
    // number makes that one item fail with an error, while ordinary names go through.
    failing->documentInfo().setDocumentName(QStringLiteral("fail:-2"));

    ASSERT_TRUE(publishToTheEnd(account(kTestSiteId), { first->documentKey(), failing->documentKey() }));
    // One call of the hook with one entry: the item that went up must not appear in the list. The
    // sizes are asserted because the lines below index into both levels.
    ASSERT_EQ(failureLists.size(), 1);
    EXPECT_EQ(failureSite, kTestSiteId);
    ASSERT_EQ(failureLists[0].size(), 1);
    // Each failure is a map that carries the platform::Error itself under kErrorDetails, so the
    // code survives and not just its text.
    const QVariantMap failure = failureLists[0][0].toMap();
    EXPECT_EQ(failure.value(kErrorDetails).value<platform::Error>().code(), kNetworkConnectionErrorCode);
    EXPECT_EQ(first->documentInfo().documentUploadURLs().value(kTestSiteId).toString(), addressOf(first->documentKey()));
    EXPECT_TRUE(failing->documentInfo().documentUploadURLs().isEmpty()) << "a failed upload records nothing but its error";
    EXPECT_TRUE(first->documentInfo().documentSharedBy().contains(QVariant(qint64(13))));
    EXPECT_TRUE(failing->documentInfo().documentSharedBy().isEmpty()) << "the failed item was not shared";
}

// Items that all failed for one reason (a server that refused the sign-in,
// or went away) end with that reason's alert, not a list that hides it;
// items failing for different reasons keep their list (below).
TEST_F(KLPublishControllerTest, ItemsThatAllFailForOneReasonEndWithThatReasonsAlert)
{
    // One item and two items are both tried: a single failure must not fall back to a list, and
    // two equal failures must be merged into one alert. Both passes expect exactly one alert,
    // never one for each item.
    for (const int count : { 1, 2 }) {
        SCOPED_TRACE(count);
        // The two passes share the fixture, so the first one's alert would otherwise be counted in
        // the second.
        alerts.clear();
        failureLists.clear();
        QStringList keys;
        QList<std::shared_ptr<KLImageDocument>> captures;
        for (int made = 0; made < count; ++made) {
            captures.append(capture(QStringLiteral("Capture %1").arg(made)));
            // The same name is given to every capture on purpose: equal errors are what makes the
            // failures count as one reason.
            captures.last()->documentInfo().setDocumentName(QStringLiteral("fail:-2"));
            keys.append(captures.last()->documentKey());
        }
        ASSERT_TRUE(publishToTheEnd(account(kTestSiteId), keys));
        EXPECT_TRUE(failureLists.isEmpty());
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_FALSE(alerts[0].first.isEmpty() || alerts[0].second.isEmpty()) << alerts[0].first.toStdString();
        for (const auto &failed : captures)
            EXPECT_TRUE(failed->documentInfo().documentSharedBy().isEmpty());
    }
}

// Both cases interrupt an upload that is already under way, from outside the controller. The
// expected end is the same: the publish is over, the exported files are gone, there is one alert,
// and the document carries neither a link nor a share mark.
TEST_F(KLPublishControllerTest, AnUploadWhoseNetworkOrAccountGoesEndsWithAnErrorAndLeavesTheLibraryAlone)
{
    platform::NetworkReachability::setShared(std::make_unique<platform::TestReachability>());
    // The reference points into the object just handed over, so it may be used only until the
    // shared instance is replaced at the end of the test.
    auto &network = static_cast<platform::TestReachability &>(platform::NetworkReachability::shared());
    // Deleting an account may involve its stored secret, so an in-memory store is put in place
    // before any case runs.
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    struct Case
    {
        const char *name;
        // What befalls the upload. It receives the account being published to, because the second
        // case has to remove that very one.
        std::function<void(const std::shared_ptr<KLAccount> &)> happen;
        QString title;
    };
    const Case cases[] = {
        { "the network goes away", [&](const auto &) { network.setReachable(false); }, QStringLiteral("Publishing to test.site.publish failed") },
        { "the account is removed",
          [](const auto &to) {
              KLAccountsManager &accounts = KLAccountsManager::sharedAccountsManager();
              // The fixture's account is unknown to the manager, so it is added first; otherwise
              // there would be nothing for the deletion by id to find.
              accounts.accountInformation().push_back(to);
              accounts.deleteAccountWithId(to->getAccountId());
          },
          QStringLiteral("Publishing stopped") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the network unreachable, and the second must fail because of its
        // account and not because of that.
        network.setReachable(true);
        alerts.clear();
        const auto document = capture(QStringLiteral("First"));
        // An item named "hang" is never finished by the test site, which holds the upload open
        // until the case interrupts it.
        document->documentInfo().setDocumentName(QStringLiteral("hang"));
        const auto to = account(kTestSiteId);
        controller->publishDocuments(to, { document->documentKey() }, {});
        // Waits past the export, so that the interruption hits the upload. Striking earlier would
        // test a different stage.
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return uploading(); }));
        // The path is copied now because the controller's own value is empty once a publish has
        // ended, and the directory has to be looked up afterwards.
        const QString folder = controller->exportFolder();

        c.happen(to);
        // No events are processed between the interruption and these checks, so the controller
        // must end the publish and remove its folder within the call that reports the change.
        EXPECT_FALSE(controller->isPublishing()) << "the share menu is free again";
        EXPECT_FALSE(QDir(folder).exists());
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].first, c.title);
        EXPECT_FALSE(alerts[0].second.isEmpty());
        EXPECT_TRUE(document->documentInfo().documentUploadURLs().isEmpty());
        EXPECT_TRUE(document->documentInfo().documentSharedBy().isEmpty());
    }
    // The shared services are put back for the tests that follow. From here on the reference to
    // the test network must not be used.
    platform::SecretStore::setShared(nullptr);
    platform::NetworkReachability::setShared(nullptr);
}

TEST_F(KLPublishControllerTest, ASiteWithoutAPluginEndsWithAnErrorNamingThatSite)
{
    const auto document = capture(QStringLiteral("First"));
    // There is no plug-in for this site in the test program. The publish still starts normally and
    // only then fails, which is why waiting for its end works here and several tests below use the
    // site to get a predictable error.
    ASSERT_TRUE(publishToTheEnd(account(kDropboxSiteID), { document->documentKey() }));
    ASSERT_EQ(alerts.size(), 1);
    // The Dropbox texts of an internal error, not the video site's.
    EXPECT_EQ(alerts[0].first, QStringLiteral("Publishing failed")) << alerts[0].first.toStdString();
    EXPECT_TRUE(alerts[0].second.contains(QStringLiteral("Dropbox"))) << alerts[0].second.toStdString();
    EXPECT_FALSE(alerts[0].first.contains(QStringLiteral("youtube")));
    EXPECT_TRUE(document->documentInfo().documentSharedBy().isEmpty());
}

TEST_F(KLPublishControllerTest, FailedItemsAreListedInTheErrorSheetAndAnErrorInTheProgramsAlert)
{
    // With no hooks set, the controller uses its own error sheet and the program's alert, which
    // are what this test is about.
    controller->setErrorAlert({});
    controller->setErrorList({});
    const auto recorder = testsupport::AlertRecorder::install();
    // The controller attaches its sheets to the program's window, so one has to be shown and
    // active before the publish ends.
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    const auto first = capture(QStringLiteral("First"));
    const auto failing = capture(QStringLiteral("Second"));
    // This item and the third get different error codes. With equal codes the two failures would
    // be merged into one alert and no list would appear.
    failing->documentInfo().setDocumentName(QStringLiteral("fail:-3"));
    const auto other = capture(QStringLiteral("Third"));
    other->documentInfo().setDocumentName(QStringLiteral("fail:-2"));

    ASSERT_TRUE(publishToTheEnd(account(kTestSiteId), { first->documentKey(), failing->documentKey(), other->documentKey() }));
    KLPublishErrorDisplayController *list = controller->errorDisplay();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(KLSheet::attachedSheet(&window), list->errorDetailsWindow());
    EXPECT_EQ(list->siteId(), kTestSiteId);
    // Three items were published and two failed, so the count covers the failures and not the
    // whole publish.
    EXPECT_EQ(list->totalNumberOfProblemsString(), QStringLiteral("2 problems"));
    // The rows follow the order of the keys with the successful item left out, so the second
    // document is row 0 and the third is row 1.
    ASSERT_EQ(list->numberOfRowsInTableView(), 2);
    // Each failed item by its name, with the reason.
    EXPECT_TRUE(list->descriptionOfRow(0).startsWith(QStringLiteral("“fail:-3” could not be published: ")))
        << list->descriptionOfRow(0).toStdString();
    EXPECT_TRUE(list->descriptionOfRow(1).startsWith(QStringLiteral("“fail:-2” could not be published: ")));
    EXPECT_TRUE(list->bodyText().contains(QStringLiteral("The others were published."))) << list->bodyText().toStdString();
    list->OK();
    EXPECT_EQ(KLSheet::attachedSheet(&window), nullptr);

    // When every item failed, the list does not speak of others that went up.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(publishToTheEnd(account(kTestSiteId), { failing->documentKey(), other->documentKey() }));
    // Fetched again, because the controller for the first list may be gone once its sheet was
    // closed.
    list = controller->errorDisplay();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numberOfRowsInTableView(), 2);
    EXPECT_FALSE(list->bodyText().contains(QStringLiteral("others"))) << list->bodyText().toStdString();
    EXPECT_TRUE(list->bodyText().contains(QStringLiteral("nothing was published"))) << list->bodyText().toStdString();
    list->OK();
    // OK takes the sheet down at once, but the controller lets go of the list only later, from the
    // event loop, hence the wait.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return controller->errorDisplay() == nullptr; })) << "the list goes once read";

    recorder->alerts.clear();
    ASSERT_TRUE(publishToTheEnd(account(kDropboxSiteID), { first->documentKey() }));
    // The presenter is released before the assertions, so that a failing one cannot leave the
    // recorder in place for other tests. The recorder is still held here and its alerts stay
    // readable.
    KLAlertPresenter::setSharedPresenter(nullptr);
    ASSERT_EQ(recorder->alerts.size(), 1);
    EXPECT_EQ(recorder->alerts[0].messageText, QStringLiteral("Publishing failed"));
}

// Runs the list on its own, without a publish. An entry with no document name must show just the
// error's text, without quotes around an empty name.
TEST(KLPublishErrorDisplayController, TheCountAndARowWithoutAName)
{
    KLPublishErrorDisplayController list;
    const platform::Error error = platform::Error::make(QStringLiteral("test"), 1, QStringLiteral("It broke."));
    list.setErrorDetailsArray({ { { kErrorDetails, QVariant::fromValue(error) } } });
    list.initializeErrorDisplayWindowForSite(kTestSiteId);
    EXPECT_EQ(list.totalNumberOfProblemsString(), QStringLiteral("1 problem"));
    EXPECT_EQ(list.descriptionOfRow(0), QStringLiteral("It broke."));
    // The details open and close by the disclosure, growing the sheet.
    const int closed = list.errorDetailsWindow()->height();
    // The same call opens and closes the table. The height has to grow on the first call and
    // return to exactly the old value on the second, or the sheet would creep larger with each
    // use.
    list.displayErrorDetailsTableView();
    EXPECT_GT(list.errorDetailsWindow()->height(), closed);
    EXPECT_EQ(list.errorDetailsTableView()->rowCount(), 1);
    list.displayErrorDetailsTableView();
    EXPECT_EQ(list.errorDetailsWindow()->height(), closed);
    // What a server takes, in words.
    list.initializeErrorDisplayWindowForSite(kFTPSiteId);
    EXPECT_EQ(list.titleText(), QStringLiteral("Some captures could not be published to FTP."));
}

// The noun depends on the site: photos, videos, or captures where neither fits. A site without a
// known display name is called by its id.
TEST(KLPublishErrorDisplayController, TheHeadlineNamesWhatTheSiteTakes)
{
    const std::pair<QString, QString> cases[] = {
        { kFlickrSiteId, QStringLiteral("Some photos could not be published to Flickr.") },
        { kYouTubeSiteId, QStringLiteral("Some videos could not be published to YouTube.") },
        { kDropboxSiteID, QStringLiteral("Some captures could not be published to Dropbox.") },
        // A site the tables do not know.
        { kTestSiteId, QStringLiteral("Some captures could not be published to test.site.publish.") },
    };
    for (const auto &[site, headline] : cases) {
        KLPublishErrorDisplayController list;
        list.initializeErrorDisplayWindowForSite(site);
        QStringList texts;
        // The labels in the window are read instead of titleText(), so this checks what the user
        // sees.
        for (const platform::Label *label : list.errorDetailsWindow()->findChildren<platform::Label *>())
            texts.append(label->stringValue());
        EXPECT_TRUE(texts.contains(headline)) << texts.join(QStringLiteral(" | ")).toStdString();
    }
}

// A cancelled publish is not an error, so neither hook may be called, yet the exported files have
// to go just as after a failure.
TEST_F(KLPublishControllerTest, CancelStopsTheUploadAndRemovesTheExportedFiles)
{
    const auto document = capture(QStringLiteral("First"));
    document->documentInfo().setDocumentName(QStringLiteral("hang"));
    controller->publishDocuments(account(kTestSiteId), { document->documentKey() }, {});
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return controller->progress() >= 0 && !controller->exportFolder().isEmpty()
                                                             && (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::PublishingContinues) == 0; }));
    const QString folder = controller->exportFolder();
    ASSERT_TRUE(QDir(folder).exists());
    // The checks below follow without running the event loop, so cancelling must stop the upload
    // and delete the folder before it returns.
    controller->cancelUpload();
    EXPECT_FALSE(controller->isPublishing());
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(alerts.isEmpty() && failureLists.isEmpty());
    EXPECT_TRUE(document->documentInfo().documentUploadURLs().isEmpty());
}

// Goes through the three ways the proxy question can end: cancelled, answered, and not answerable
// by a name and password. The export folder is the witness for the order, as it must still be
// empty while the sheet is open.
TEST_F(KLPublishControllerTest, TheProxyAsksBeforeTheExportAndCancellingItsSheetEndsThePublish)
{
    TestAuthProxy proxy(TestAuthProxy::Scheme::Basic, QStringLiteral("ann"), QStringLiteral("pw"));
    // Takes the place of the dead address set by the fixture, before the first publish reads it.
    globals.setEnvironment("http_proxy", proxy.proxyUrl());
    const auto sheet = [] { return proxySheet(); };
    const auto document = capture(QStringLiteral("First"));

    // Cancelled: nothing is exported or uploaded, and the menu is free again.
    controller->publishDocuments(account(kDropboxSiteID), { document->documentKey() }, {});
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sheet() != nullptr; }));
    EXPECT_TRUE(controller->isPublishing());
    EXPECT_TRUE(controller->exportFolder().isEmpty());
    // Rejecting the sheet must end the publish within the call, and silently, since the user chose
    // it.
    sheet()->reject();
    EXPECT_FALSE(controller->isPublishing());
    EXPECT_TRUE(alerts.isEmpty());

    // Answered: the publish goes on to the site, which has no plug-in here.
    controller->publishDocuments(account(kDropboxSiteID), { document->documentKey() }, {});
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return sheet() != nullptr; }));
    sheet()->userField()->setText(QStringLiteral("ann"));
    sheet()->passwordField()->setText(QStringLiteral("pw"));
    sheet()->accept();
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !controller->isPublishing(); }));
    // Counts what got through the proxy with valid credentials. Together with the single alert it
    // shows that the way was checked first and that the error came from the later step.
    EXPECT_EQ(proxy.passed(), 1);
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_TRUE(document->documentInfo().documentUploadURLs().isEmpty());

    // A challenge no credentials answer: the check failed, and says so in the site's words.
    alerts.clear();
    // A Bearer challenge cannot be met with a name and password, so no sheet may appear and the
    // check has to fail by itself.
    proxy.challengeWith("Proxy-Authenticate: Bearer realm=\"x\"");
    controller->publishDocuments(account(kDropboxSiteID), { document->documentKey() }, {});
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !controller->isPublishing(); }));
    EXPECT_EQ(sheet(), nullptr);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].first, QStringLiteral("The network cannot be reached"));
    // The one pass is still that of the answered publish above.
    EXPECT_EQ(proxy.passed(), 1) << "nothing went past the proxy";
}

TEST_F(KLPublishControllerTest, TheTermsSheetAsksOnceTheUserSaysSoAndCancelPublishesNothing)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    // A stored answer from an earlier run would suppress the sheet, so the setting is removed
    // before the first publish.
    KLUserDefaults::removeObjectForKey(QStringLiteral("DoNotShowTOSSheet"));
    const auto document = capture(QStringLiteral("First"));
    const auto flickr = account(kFlickrSiteId);

    controller->publishDocuments(flickr, { document->documentKey() }, {});
    // The sheet is there as soon as publishDocuments returns, with no event processing in between.
    KLTermsOfUseSheet *terms = controller->termsSheet();
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(KLSheet::attachedSheet(&window), terms);
    // Started without the publish panel, the sheet offers Cancel and hides Back, as there is
    // nothing to go back to. isVisibleTo asks about the button's own state within the sheet,
    // whether or not the sheet itself is on screen.
    EXPECT_TRUE(terms->cancelButton()->isVisibleTo(terms));
    EXPECT_FALSE(terms->backButton()->isVisibleTo(terms));
    EXPECT_TRUE(terms->termsView()->text().contains(QStringLiteral("Flickr")));
    EXPECT_FALSE(controller->isPublishing()) << "nothing starts before the terms are accepted";
    terms->cancelButton()->click();
    EXPECT_FALSE(controller->isPublishing());
    EXPECT_TRUE(alerts.isEmpty());

    controller->publishDocuments(flickr, { document->documentKey() }, {});
    // The pointer from the first publish is used again: the controller keeps one terms sheet and
    // shows it anew. The box is ticked before accepting, because accepting is what stores the
    // choice.
    terms->doNotShowAgain()->setChecked(true);
    terms->acceptButton()->click();
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !controller->isPublishing(); }));
    EXPECT_EQ(KLUserDefaults::integerForKey(QStringLiteral("DoNotShowTOSSheet")), 1);
    EXPECT_EQ(alerts.size(), 1) << "the site has no plug-in here: the publish went on to that error";

    // Not asked again.
    ASSERT_TRUE(publishToTheEnd(flickr, { document->documentKey() }));
    EXPECT_EQ(KLSheet::attachedSheet(&window), nullptr);
    EXPECT_EQ(alerts.size(), 2);
    // Removed again so that other tests meet the sheet.
    KLUserDefaults::removeObjectForKey(QStringLiteral("DoNotShowTOSSheet"));
}

TEST_F(KLPublishControllerTest, ThePublishPanelShowsTheSitesSwitchAndPublishesWhatItWasOpenedWith)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    const auto first = capture(QStringLiteral("First"));
    const auto second = capture(QStringLiteral("Second"));
    const auto to = account(kTestSiteId);

    // The panel remembers the account and keys it is opened with; pressing Publish later passes
    // nothing more. The links on both documents at the end prove that the keys were kept.
    controller->loadPublishUIforAccount(to, { first->documentKey(), second->documentKey() });
    KLCustomPublishPanel *panel = controller->publishPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(KLSheet::attachedSheet(&window), panel);
    EXPECT_EQ(panel->size(), QSize(614, 476));
    EXPECT_EQ(panel->openURLInBrowser()->text(), QStringLiteral("Show the videos on the site after publishing"));
    EXPECT_FALSE(panel->openURLInBrowser()->isChecked());
    // The switch writes to the account at the moment of the click, not when publishing. It is
    // turned off again afterwards, so that the publish below does not try to open a browser.
    panel->openURLInBrowser()->click();
    EXPECT_EQ(to->getPropertyforkey(kOpenURLAfterPublishing).toInt(), 1);
    panel->openURLInBrowser()->click();
    EXPECT_EQ(to->getPropertyforkey(kOpenURLAfterPublishing).toInt(), 0);

    panel->publishButton()->click();
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !controller->isPublishing(); }));
    EXPECT_EQ(KLSheet::attachedSheet(&window), nullptr);
    EXPECT_TRUE(alerts.isEmpty() && failureLists.isEmpty());
    for (const auto &document : { first, second })
        EXPECT_EQ(document->documentInfo().documentUploadURLs().value(kTestSiteId).toString(), addressOf(document->documentKey()));
}

TEST_F(KLPublishControllerTest, BackFromTheTermsSheetReturnsToThePublishPanel)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    KLUserDefaults::removeObjectForKey(QStringLiteral("DoNotShowTOSSheet"));
    const auto document = capture(QStringLiteral("First"));

    controller->loadPublishUIforAccount(account(kFlickrSiteId), { document->documentKey() });
    KLCustomPublishPanel *panel = controller->publishPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->openURLInBrowser()->text(), QStringLiteral("Show the photos on the site after publishing"));
    // Kept to compare by address later: a rebuilt form would look alike but would have lost the
    // user's choices.
    KLPublishUIController *form = panel->activeShareUIController();
    panel->publishButton()->click();
    KLTermsOfUseSheet *terms = controller->termsSheet();
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(KLSheet::attachedSheet(&window), terms);
    // The mirror image of a direct publish: coming from the panel, the sheet offers Back and no
    // Cancel.
    EXPECT_TRUE(terms->backButton()->isVisibleTo(terms));
    EXPECT_FALSE(terms->cancelButton()->isVisibleTo(terms));
    terms->backButton()->click();
    EXPECT_EQ(KLSheet::attachedSheet(&window), panel);
    EXPECT_EQ(panel->activeShareUIController(), form) << "the same form, with what the user chose";
    EXPECT_FALSE(controller->isPublishing());
    // Closes the panel, since the shared controller would otherwise carry it into the next test
    // while its parent window is destroyed.
    panel->reject();
}

// Follows the panel through its waiting state. While the way to the site is checked, the places
// menu shows a placeholder, the share menus offer nothing, and the proxy's sheet takes the panel's
// place; afterwards the same panel and form return with the list filled in.
TEST_F(KLPublishControllerTest, ThePanelListsThePlacesOnceTheWayToTheSiteWasCheckedAndTheMenusWaitMeanwhile)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    TestAuthProxy proxy(TestAuthProxy::Scheme::Basic, QStringLiteral("ann"), QStringLiteral("pw"));
    globals.setEnvironment("http_proxy", proxy.proxyUrl());
    const auto document = capture(QStringLiteral("First"));
    const QStringList keys = { document->documentKey() };
    const auto to = account(kTestSiteId);
    // The places are read from the account's own list, so the panel can show them without the site
    // being asked for them in this test.
    to->updateProperty(kNotebookList, QVariantList { QVariantMap { { kNotebookName, QStringLiteral("Captures") } }, QVariantMap { { kNotebookName, QStringLiteral("Work") } } });
    // Establishes that the menu does offer something beforehand; without this, the later check
    // that it offers nothing would prove little.
    ASSERT_TRUE(menuOffersSomething(keys));

    controller->loadPublishUIforAccount(to, keys);
    KLCustomPublishPanel *panel = controller->publishPanel();
    ASSERT_NE(panel, nullptr);
    auto *form = dynamic_cast<KLPlacesPublishForm *>(panel->activeShareUIController());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(controller->isFetchingCategory());
    EXPECT_FALSE(form->placesMenu()->isEnabled());
    EXPECT_EQ(form->placesMenu()->currentText(), QStringLiteral("Reaching the site…"));
    EXPECT_FALSE(menuOffersSomething(keys)) << "nothing is offered while the panel waits";

    // The proxy's sheet goes on the main window in the panel's place.
    ASSERT_TRUE(testsupport::processEventsUntil([] { return proxySheet() != nullptr; }));
    KLProxyAuthenticationSheet *sheet = proxySheet();
    // The panel is hidden while the question is open, so the proxy's sheet must hang on the window
    // and not on the panel, or it would be hidden along with it.
    EXPECT_EQ(sheet->parentWidget(), &window);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(controller->isFetchingCategory());
    sheet->userField()->setText(QStringLiteral("ann"));
    sheet->passwordField()->setText(QStringLiteral("pw"));
    sheet->accept();

    // Passed: the panel is back with the places.
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !controller->isFetchingCategory(); }));
    EXPECT_EQ(KLSheet::attachedSheet(&window), panel);
    EXPECT_EQ(panel->activeShareUIController(), form);
    // Exactly two entries: the placeholder was replaced and not kept as a first line, so index 1
    // is the second place.
    ASSERT_EQ(form->placesMenu()->count(), 2);
    EXPECT_EQ(form->placesMenu()->itemText(1), QStringLiteral("Work"));
    EXPECT_TRUE(form->placesMenu()->isEnabled());
    EXPECT_TRUE(menuOffersSomething(keys));
    EXPECT_TRUE(alerts.isEmpty());

    form->placesMenu()->setCurrentIndex(1);
    // The form must report the place by the name chosen in the menu, as these details tell the
    // publish where to put the items.
    EXPECT_EQ(form->getAlbumDetails().value(kNotebookName).toString(), QStringLiteral("Work"));
    panel->publishButton()->click();
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !controller->isPublishing(); }));
    EXPECT_EQ(document->documentInfo().documentUploadURLs().value(kTestSiteId).toString(), addressOf(document->documentKey()));
}

TEST_F(KLPublishControllerTest, ThePanelClosesWithTheSitesNetworkErrorWhenItsCheckFailsAndCancelStopsTheCheck)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    const auto document = capture(QStringLiteral("First"));

    {
        TestAuthProxy proxy(TestAuthProxy::Scheme::Basic, QStringLiteral("ann"), QStringLiteral("pw"));
        proxy.challengeWith("Proxy-Authenticate: Bearer realm=\"x\"");
        globals.setEnvironment("http_proxy", proxy.proxyUrl());
        controller->loadPublishUIforAccount(account(kDropboxSiteID), { document->documentKey() });
        ASSERT_TRUE(testsupport::processEventsUntil([this] { return !controller->isFetchingCategory(); }));
        // The panel has to close by itself when the check fails; otherwise the error would leave a
        // panel waiting for places that will not come.
        EXPECT_EQ(KLSheet::attachedSheet(&window), nullptr) << "the alert took the panel's place";
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].first, QStringLiteral("The network cannot be reached"));
    }

    // Cancel while the check runs: it stops, and the panel stays closed.
    alerts.clear();
    // The proxy of the block above is gone with its scope, so the address goes back to the
    // fixture's.
    globals.setEnvironment("http_proxy", "http://127.0.0.1:9");
    controller->loadPublishUIforAccount(account(kDropboxSiteID), { document->documentKey() });
    KLCustomPublishPanel *panel = controller->publishPanel();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(controller->isFetchingCategory());
    panel->reject();
    EXPECT_FALSE(controller->isFetchingCategory());
    // Here the wait is expected to run out. For 300 milliseconds the event loop may deliver late
    // results of the stopped check, and none may reopen the panel or raise an alert.
    EXPECT_FALSE(testsupport::processEventsUntil([&] { return panel->isVisible() || !alerts.isEmpty(); }, std::chrono::milliseconds(300)));
}

TEST_F(KLPublishControllerTest, TheVideoSitesAccountItemOpensItsPanel)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    // A recording and not a capture, because this site takes videos.
    const auto clip = libraryRecording(organizer, QStringLiteral("Clip"), {}, 5);
    const auto videos = account(kYouTubeSiteId);
    KLAccountsManager &accounts = KLAccountsManager::sharedAccountsManager();
    // The menu item carries only the account's id, so the account must be in the manager for the
    // choice to find it.
    accounts.accountInformation().push_back(videos);

    KLShareCommands().chooseItem({ KLShareMenuItem::kAccount, QStringLiteral("Videos"), -2, videos->getAccountId(), true, {} },
                                 { clip->documentKey() });
    KLCustomPublishPanel *panel = controller->publishPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(KLSheet::attachedSheet(&window), panel);
    // This site has its own panel size, smaller than the 614 by 476 of the panel for the test
    // site, which shows that the panel is chosen by site.
    EXPECT_EQ(panel->size(), QSize(432, 408));
    EXPECT_FALSE(controller->isPublishing());
    panel->reject();
    // Takes out the very account added above, compared by pointer, so that the manager's shared
    // list is left as it was.
    std::erase(accounts.accountInformation(), videos);
}

// Turning the switch on may first put a question to the user. If that is declined, the box must
// fall back to unchecked and the account must stay at 0, so that what is shown and what is stored
// never differ.
TEST_F(KLPublishControllerTest, TheLinkSwitchWarnsForNotesAndWantsAVerifiedAddressForFileSharing)
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    const auto recorder = testsupport::AlertRecorder::install();
    const auto document = capture(QStringLiteral("First"));
    struct Case
    {
        const char *name;
        QString site;
        // The buttons the recorder presses, one for each alert in turn: 0 accepts and 1 cancels.
        // An empty list goes with the case where no alert is expected.
        QList<int> answers;
        QString alert; // the informative text asked, none when nothing is asked
        bool on;
    };
    const Case cases[] = {
        { "notes: the warning cancelled", kEverNoteSiteid, { 1 }, QStringLiteral("Anyone who has the link"), false },
        { "notes: the warning accepted", kEverNoteSiteid, { 0 }, QStringLiteral("Anyone who has the link"), true },
        { "file sharing without a plug-in that can tell", kDropboxSiteID, {}, QString(), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->alerts.clear();
        recorder->answers = c.answers;
        // Made with link copying off, so that the click turns the switch on; only that direction
        // is tested here.
        const auto to = account(c.site, false);
        controller->loadPublishUIforAccount(to, { document->documentKey() });
        KLCustomPublishPanel *panel = controller->publishPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->openURLInBrowser()->text(), QStringLiteral("Copy the link to the clipboard"));
        panel->openURLInBrowser()->click();
        EXPECT_EQ(panel->openURLInBrowser()->isChecked(), c.on);
        EXPECT_EQ(to->getPropertyforkey(kCopyURLToClipBoard).toInt(), c.on ? 1 : 0);
        ASSERT_EQ(recorder->alerts.size(), c.alert.isEmpty() ? 0 : 1);
        if (!c.alert.isEmpty()) {
            EXPECT_TRUE(recorder->alerts[0].informativeText.startsWith(c.alert)) << recorder->alerts[0].informativeText.toStdString();
        }
        panel->reject();
    }
    KLAlertPresenter::setSharedPresenter(nullptr);
}

// The site's plug-in tells whether the user's address is verified; the test
// site answers from the account's "EmailVerified", or not at all without it.
TEST(KLEmailVerification, AnUnverifiedAddressIsPutToTheUserAndAVerifiedOneRemembered)
{
    const auto recorder = testsupport::AlertRecorder::install();
    // The remembered answer lives in the user defaults and not in the account, so one left behind
    // would keep the first cases from asking at all.
    KLUserDefaults::removeObjectForKey(QStringLiteral("EmailVerified"));
    // Builds a test site account from the given entries and adds the site id, so that a case
    // states only what the plug-in can tell about the address.
    const auto accountOf = [](const QVariantMap &info) {
        auto made = std::make_shared<KLPluginSiteAccount>();
        QVariantMap all = info;
        all.insert(kPublishSiteIdKey, kTestSiteId);
        made->initializeAccountInfo(all);
        return made;
    };
    // One object serves three cases. In the last of them the account still says unverified, so
    // only the remembered answer can explain that nobody is asked.
    const auto unverified = accountOf({ { QStringLiteral("EmailVerified"), false } });
    struct Case
    {
        const char *name;
        std::shared_ptr<KLAccount> account;
        QList<int> answers;
        bool stays;
        int alerts;
    };
    const Case cases[] = {
        { "unverified, the user cancels", unverified, { 1 }, false, 1 },
        { "unverified, the user goes on", unverified, { 0 }, true, 1 },
        { "the plug-in cannot tell", accountOf({}), {}, true, 0 },
        { "verified", accountOf({ { QStringLiteral("EmailVerified"), true } }), {}, true, 0 },
        { "once verified, not asked again", unverified, { 1 }, true, 0 },
    };
    // The order of the cases matters. The fourth stores that the address is verified, and the
    // fifth depends on it: its answer would be Cancel, so a question asked there would give false
    // and an extra alert.
    for (const Case &c : cases) {
        recorder->alerts.clear();
        recorder->answers = c.answers;
        EXPECT_EQ(KLEmailVerification::confirmCopyingLinks(*c.account), c.stays) << c.name;
        ASSERT_EQ(recorder->alerts.size(), c.alerts) << c.name;
        if (c.alerts > 0) {
            EXPECT_EQ(recorder->alerts[0].messageText, QStringLiteral("Your e-mail address is not verified")) << c.name;
        }
    }
    // The address was stored as verified by the verified case; going on despite an unverified one
    // must not store it, or the third question would be skipped for the wrong reason.
    EXPECT_TRUE(KLUserDefaults::boolForKey(QStringLiteral("EmailVerified")));
    KLUserDefaults::removeObjectForKey(QStringLiteral("EmailVerified"));
    KLAlertPresenter::setSharedPresenter(nullptr);
}

TEST_F(KLPublishControllerTest, QuittingDuringAPublishAsksAndQuitStopsItFirst)
{
    const auto recorder = testsupport::AlertRecorder::install();
    recorder->answers = { 1, 0 }; // Cancel, then Quit
    const auto document = capture(QStringLiteral("First"));
    document->documentInfo().setDocumentName(QStringLiteral("hang"));
    controller->publishDocuments(account(kTestSiteId), { document->documentKey() }, {});
    ASSERT_TRUE(testsupport::processEventsUntil([this] { return !controller->exportFolder().isEmpty()
                                                             && (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::PublishingContinues) == 0; }));
    const QString folder = controller->exportFolder();
    KLShareCommands commands;
    int quits = 0;

    // The callback stands for the real quitting and is only counted. Cancel must return without
    // calling it and leave the upload as it is.
    commands.putConfirmationSheetBeforeQuitting([&] { ++quits; });
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(controller->isPublishing()) << "Cancel leaves the publish running";
    // The same question again, now answered with Quit. When the call returns, the publish must be
    // stopped and its folder deleted, since a program that quits gets no later chance to clean up.
    commands.putConfirmationSheetBeforeQuitting([&] { ++quits; });
    KLAlertPresenter::setSharedPresenter(nullptr);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(controller->isPublishing());
    EXPECT_FALSE(QDir(folder).exists());
    ASSERT_EQ(recorder->alerts.size(), 2);
    EXPECT_EQ(recorder->alerts[0].messageText, QStringLiteral("A publish is still running"));
    EXPECT_TRUE(recorder->alerts[0].informativeText.contains(kTestSiteId)) << recorder->alerts[0].informativeText.toStdString();
    EXPECT_EQ(recorder->alerts[0].defaultButton, QStringLiteral("Quit"));
    EXPECT_TRUE(recorder->alerts[0].asSheetOnMainWindow);
}

// The unit changes above 1000 and not at it, so 1000 stays in bytes. At most two decimals are kept
// and trailing zeros dropped: 1001 / 1000 = 1.001 becomes "1 KB", and 1234567890 / 1000000000
// becomes "1.23 GB".
TEST(KLPublishController, SizesAreWrittenInUnitsOfAThousand)
{
    const QList<std::pair<quint64, QString>> cases = {
        { 1000, QStringLiteral("1000 B") },
        { 1001, QStringLiteral("1 KB") },
        { 1500000, QStringLiteral("1.5 MB") },
        { 1234567890, QStringLiteral("1.23 GB") },
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(KLPublishController::readableStringForFileSizeInBytes(bytes), text) << bytes;
}

} // namespace

namespace {

// The end of a publish is told through the desktop's notification server of
// the session's (private) bus, with the sound when the server plays sounds.
TEST_F(KLPublishControllerTest, TheEndIsToldByTheNotificationServerWithItsSound)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    // Has to happen before the publish, so that its notification goes to the private bus and not
    // to the desktop of whoever runs the tests.
    bus.useAsSessionBus();
    // The server announces that it can show a body and play sounds; the sound hint checked below
    // is sent only to a server that says so.
    auto server = std::make_unique<TestNotificationServer>(QStringList { QStringLiteral("body"), QStringLiteral("sound") });
    // Taken before the ownership moves into the service below; it stays valid as long as the
    // service does, which is until the end of the test.
    TestNotificationServer *notifications = server.get();
    BusService service(bus.address(), QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
                       std::move(server));
    ASSERT_TRUE(service.isServing());

    const auto document = capture(QStringLiteral("First"));
    ASSERT_TRUE(publishToTheEnd(account(kTestSiteId), { document->documentKey() }));
    // The notification travels over the bus and may arrive after the controller is already idle,
    // so it needs a wait of its own.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !notifications->shown().isEmpty(); }));
    const TestNotificationServer::Shown shown = notifications->shown().first();
    EXPECT_EQ(shown.summary, KLAppInfo::appName());
    EXPECT_EQ(shown.body, QStringLiteral("Your captures were published. Their links are on the clipboard."));
    const QString sound = shown.hints.value(QStringLiteral("sound-file")).toString();
    EXPECT_TRUE(sound.endsWith(QStringLiteral("/PublishNotificationSound.wav"))) << sound.toStdString();
    // The server is given a path and opens the file itself, so a path that merely looks right
    // would stay silent.
    EXPECT_TRUE(QFile::exists(sound));
}

// Without a notification server the end is told by an alert on the main
// window that does not wait for the user; it and the alert of a failure name
// the account.
TEST_F(KLPublishControllerTest, WithoutANotificationServerAnAlertNamesTheAccountPublishedTo)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    // The failure in the second half has to go through the program's alert, where the recorder can
    // see its text; the fixture's hook would catch it first.
    controller->setErrorAlert({});
    const auto recorder = testsupport::AlertRecorder::install();
    const auto document = capture(QStringLiteral("First"));

    const std::shared_ptr<KLAccount> team = account(kTestSiteId);
    team->setAccountName(QStringLiteral("Team pictures"));
    ASSERT_TRUE(publishToTheEnd(team, { document->documentKey() }));
    // No further wait here, unlike with a notification server: the alert must have been shown by
    // the time the publish counts as ended.
    ASSERT_EQ(recorder->alerts.size(), 1);
    EXPECT_EQ(recorder->alerts[0].messageText, QStringLiteral("Published to “Team pictures”"));
    EXPECT_EQ(recorder->alerts[0].informativeText, QStringLiteral("Your captures were published. Their links are on the clipboard."));
    EXPECT_TRUE(recorder->alerts[0].asSheetOnMainWindow);

    recorder->alerts.clear();
    const std::shared_ptr<KLAccount> drive = account(kDropboxSiteID);
    drive->setAccountName(QStringLiteral("Archive"));
    ASSERT_TRUE(publishToTheEnd(drive, { document->documentKey() }));
    KLAlertPresenter::setSharedPresenter(nullptr);
    ASSERT_EQ(recorder->alerts.size(), 1);
    EXPECT_EQ(recorder->alerts[0].messageText, QStringLiteral("Publishing failed"));
    // A failure keeps the site's own message and adds the account's name at the end, while a
    // success puts the name in the headline.
    EXPECT_TRUE(recorder->alerts[0].informativeText.endsWith(QStringLiteral("Account: “Archive”")))
        << recorder->alerts[0].informativeText.toStdString();
}

// A publish to the user's own server that finds no password (a session
// without a keyring forgot it) asks for it: cancelled, nothing is sent; given,
// the publish goes and the password is kept when the user said so, else
// forgotten at its end.
TEST_F(KLPublishControllerTest, AServerAccountWithoutItsPasswordAsksForItAndKeepsItWhenTold)
{
    const FtpTestServer server;
    SKIP_UNLESS_SERVING(server);
    platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
    // The class is chosen from the site id, which gives a server account and not the plug-in
    // account of the other tests. Its address and port are those of the local server, so each case
    // does a real upload.
    const std::shared_ptr<KLAccount> ftp = KLAccountClasses::createAccount(
        kFTPSiteId, { { kPublishSiteIdKey, kFTPSiteId }, { kAccountIdKey, QStringLiteral("7") }, { kSiteName, kFTP }, { KProtocolURL, QStringLiteral("127.0.0.1") }, { kProtocolPortNumber, QString::number(server.port()) }, { kUserName, FtpTestServer::kUser }, { kHomeDirectory, QStringLiteral("/") } });
    ftp->setAccountName(QStringLiteral("Studio"));
    // The starting condition of all three cases: with a password present, the question would not
    // be asked.
    ASSERT_TRUE(ftp->secret().isEmpty());
    const auto document = capture(QStringLiteral("Asked"));
    // The file is named after the document with the image's extension, and the home directory "/"
    // corresponds to the server's root.
    const QString uploaded = QDir(server.root()).filePath(QStringLiteral("Asked.png"));

    struct Case
    {
        const char *name;
        // No value means that the question was cancelled. Otherwise it holds the password and
        // whether to keep it.
        std::optional<KLPublishController::PasswordAnswer> answer;
        bool kept;
    };
    // The case that keeps the password has to come last, because any publish after it would find
    // the password and not ask.
    const Case cases[] = {
        { "cancelled", std::nullopt, false },
        { "for this publish", KLPublishController::PasswordAnswer { FtpTestServer::kPassword.toUtf8(), false }, false },
        { "kept", KLPublishController::PasswordAnswer { FtpTestServer::kPassword.toUtf8(), true }, true },
    };
    for (const Case &c : cases) {
        // Removes the upload of the case before, so that a file found afterwards was sent by this
        // one.
        QFile::remove(uploaded);
        QStringList asked;
        // The question is answered from within its own call, so the controller must cope with a
        // reply that comes before the question has returned. The account's name is recorded to
        // count the questions and to show that the right account was named.
        controller->setPasswordQuestion([&](const KLAccount &account, const KLPublishController::PasswordAnswerHandler &answer) {
            asked.append(account.accountName());
            answer(c.answer);
        });
        controller->publishDocuments(ftp, { document->documentKey() }, { { kFilePath, QStringLiteral("/") } });
        // An EXPECT and not an ASSERT: the question below captures variables of this pass by
        // reference, so it must be taken back even when the wait fails.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return !controller->isPublishing(); })) << c.name;
        controller->setPasswordQuestion({});
        // Exactly one question for each publish. In the third case this also shows that the
        // password given for one publish was forgotten at its end.
        EXPECT_EQ(asked, QStringList { QStringLiteral("Studio") }) << c.name;
        EXPECT_EQ(QFile::exists(uploaded), c.answer.has_value()) << c.name;
        // Holds for the cancelled case as well: declining to give the password ends the publish
        // without an error.
        EXPECT_TRUE(alerts.isEmpty()) << c.name << ": " << alerts.value(0).second.toStdString();
        EXPECT_EQ(ftp->secret().isEmpty(), !c.kept) << c.name;
        // Looks in the secret store itself, under the account's id and service name, since the
        // account could still hold the password in memory without its having been stored.
        EXPECT_EQ(bool(KeyChainCreator().getFromKeyChainUser(QStringLiteral("7"), std::dynamic_pointer_cast<KLServerAccount>(ftp)->serviceName())), c.kept) << c.name;
    }
    platform::SecretStore::setShared(nullptr);
}

} // namespace
