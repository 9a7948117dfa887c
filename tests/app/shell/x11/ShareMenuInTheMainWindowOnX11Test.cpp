// The top bar's share button over the program's main window as a user meets
// it: the menu of the accounts, the place chosen, what a site without its
// plug-in answers, and the publish panel waiting for the way to the site, on a
// real library in a window on an X server of the test's own.
#include "LibraryTestSupport.h"
#include "MainWindowOnX11.h"

#include "app/defaults/KLGoogleDrivePreferenceController.h"
#include "app/defaults/KLPreferenceController.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/defaults/KLPreferencesUISession.h"
#include "app/export/KLPublishController.h"
#include "app/library/KLThumbnailBrowserPart.h"
#include "app/library/KLThumbnailViewController.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLCustomPublishPanel.h"
#include "app/publishing/KLEvernoteCustomPublishUIController.h"
#include "app/publishing/KLGoogleDriveCustomPublishUIController.h"
#include "app/publishing/KLImageBrowserView.h"
#include "app/publishing/KLPlacesPublishForm.h"
#include "app/publishing/KLPublishErrorDisplayController.h"
#include "app/publishing/KLShareTableView.h"
#include "app/publishing/KLTermsOfUseSheet.h"
#include "app/shell/KLMainMenu.h"

#include "app/import/KLQueuedImports.h"
#include "app/shell/KLMainProcess.h"
#include "app/topbar/KLTopBarController.h"

#include "BlogAnswerToTheProgram.h"
#include "KLTestSiteAnswers.h"
#include "NotesService.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLEvernoteAccount.h"
#include "shared/accounts/KLGoogleDriveAccount.h"
#include "shared/accounts/KLPluginSiteAccount.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLTumblrAccount.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLActiveCollectionAction.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "shared/ui/KLSheet.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/BrowserStandIn.h"
#include "testsupport/DriveTestService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ScopedGlobals.h"
#include "testsupport/SilentProxy.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QDragMoveEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Without a notification server the main window says that a publish worked:
// the only alert a publish that worked may show. Cleared for what follows.
void expectOnlyThePublishNotice(testsupport::AlertRecorder &alerts)
{
    // An empty list passes too, so the notice is permitted and not demanded. An alert with other
    // words fails the test, and its longer text goes into the message to show what went wrong.
    for (const KLAlertRequest &alert : alerts.alerts)
        EXPECT_TRUE(alert.messageText.startsWith(QStringLiteral("Published to"))) << alert.informativeText.toStdString();
    // The recorder keeps adding to one list. Without this, a notice already accepted here would
    // still be there when a later step looks at the alerts.
    alerts.alerts.clear();
}

// Both the title and the visibility have to match, so a menu that exists but is closed is passed
// over. The answer is null when no such menu is on the screen.
QMenu *shownMenuTitled(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(widget);
        if (menu && menu->isVisible() && menu->title() == title)
            return menu;
    }
    return nullptr;
}

// Finds the menu by its object name among the top-level widgets, whether it is on the screen or
// not. Callers that need it open have to wait for that themselves, as openShareMenu does. The
// answer is null when nothing bears the name or when what bears it is no QMenu.
QMenu *shareMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("ShareMenu"))
            return qobject_cast<QMenu *>(widget);
    }
    return nullptr;
}

// Writes each separator as "-", so that one list comparison covers the entries, their order and
// their grouping. A menu with Mail between two separators gives "-", "Mail", "-".
QStringList titlesOf(const QMenu &menu)
{
    QStringList titles;
    for (QAction *action : menu.actions())
        titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

// The text has to match in full, down to the single character "…" at the end of some entries. The
// answer is null when no entry matches, and several callers trigger the result directly, so a
// renamed entry has to be renamed in those tests too.
QAction *actionTitled(const QMenu &menu, const QString &title)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

// The program's main window on a real library with one capture selected,
// and an account of the file-sharing site with two places, which no plug-in
// of the program serves.
class ShareMenuInTheMainWindow : public testing::Test
{
protected:
    // The members are ready before this body runs, so the library, its capture and the alert
    // recorder already exist here. The body puts in place what the window will ask for, the two
    // content makers and an account with places; the window itself is made later by showWindow, so
    // a test can add accounts and documents in between.
    ShareMenuInTheMainWindow()
    {
        KLMainProcess::installEditorParts();
        mainwindowtests::markEditorToursSeen();
        KLMainWindowContentFactory::shared().makeTopBar = [](KLMainWindowLayoutHandler *layout) { return std::make_unique<KLTopBarController>(layout); };
        // The part passes to whoever called the maker, and the fixture keeps a plain pointer to it
        // for selecting documents. That pointer stays null until the maker has run and is good no
        // longer than the part lives. The maker holds this fixture and its library, so it must not
        // outlive them: releaseMainWindow empties the factory.
        KLMainWindowContentFactory::shared().makeThumbnailBrowser = [this] {
            auto part = std::make_unique<KLThumbnailBrowserPart>(library.organizer());
            browser = part.get();
            return part;
        };
        // Two places, each with a name and an identifier of its own. The names come back as the
        // first two entries of the account's submenu, in this order.
        const QVariantList folders = { QVariantMap { { kDropboxFileName, QStringLiteral("Captures") }, { kNotebookGUID, QStringLiteral("n1") } },
                                       QVariantMap { { kDropboxFileName, QStringLiteral("Work") }, { kNotebookGUID, QStringLiteral("n2") } } };
        // No plug-in of the program serves the Dropbox site.
        KLAccountsManager::sharedAccountsManager().addAccountWithInfo(
            { { kPublishSiteIdKey, kDropboxSiteID }, { kAccountName, QStringLiteral("Work notes") }, { QStringLiteral("isValid"), true }, { kDropboxFolderList, folders } });
    }
    // Undoes the shared state in an order that matters. A running upload is stopped first, while
    // the window and the library still stand. Then the alert presenter and the accounts go, and
    // the window is released last. The members, the library among them, are destroyed after this
    // body, so the saves that releaseMainWindow waits for still find their library.
    ~ShareMenuInTheMainWindow() override
    {
        KLPublishController::sharedController()->cancelUpload();
        KLAlertPresenter::setSharedPresenter(nullptr);
        KLAccountsManager &accounts = KLAccountsManager::sharedAccountsManager();
        // The accounts that tests put in the list are taken out by pointer. They were appended
        // after the one from the constructor, so once they are gone that one is last again and can
        // be deleted through back(). A test that puts an account in the list and does not record
        // it in addedAccounts would make back() name the wrong one.
        for (const auto &added : addedAccounts)
            std::erase(accounts.accountInformation(), added);
        accounts.deleteAccountWithId(accounts.accountInformation().back()->getAccountId());
        // There is no controller when a test ended before it called showWindow, and then no window
        // has to be released.
        if (controller)
            mainwindowtests::releaseMainWindow(controller);
    }

    // An account of the site after the other, with one place; it copies the links.
    void addAccount(const QString &siteId, const QString &name)
    {
        // The site's id serves as the account's id as well, so one call for each site keeps the
        // ids apart. The single place is named Album; a test that needs other places replaces the
        // list afterwards, as the one with the silent proxy does.
        auto account = std::make_shared<KLPluginSiteAccount>();
        account->initializeAccountInfo({ { kPublishSiteIdKey, siteId },
                                         { kAccountIdKey, siteId },
                                         { kAccountName, name },
                                         { kIsValidated, true },
                                         { kCopyURLToClipBoard, true },
                                         { kNotebookList, QVariantList { QVariantMap { { kNotebookName, QStringLiteral("Album") } } } } });
        KLAccountsManager::sharedAccountsManager().accountInformation().push_back(account);
        // Remembered so that the destructor can take the account out of the shared list again.
        addedAccounts.push_back(account);
    }
    void addTestSiteAccount() { addAccount(kTestSiteId, QStringLiteral("Test pictures")); }
    // Publishes what is selected to the test site's place from the share button.
    void publishToTheTestSite(QWidget *button)
    {
        // A failed assertion in here ends this helper and not the test that called it. The caller
        // goes on to its own waits and checks, which then fail in turn.
        const auto [share, places] = openAccountsPlaces(button, QStringLiteral("Test pictures"));
        ASSERT_TRUE(share && places);
        actionTitled(*places, QStringLiteral("Album"))->trigger();
        // Triggering an action from code does not close the menu it sits in, as a click would.
        // Left open, the popup would keep taking the mouse, and the next click on the window would
        // go to it.
        share->hide();
    }

    // Shows the window with the documents selected (the capture when none);
    // answers the share button.
    QWidget *showWindow(QStringList keys = {})
    {
        // The menu bar is filled while make is still at work, if it calls back at once, and the
        // controller member is not assigned by then. This is why the main menu asks for the window
        // through a function that copes with a missing controller.
        controller = KLMainWindowController::make([this](QMenuBar *bar) { menu.fillMenuBar(*bar); });
        window = controller->mainWindow();
        window->resize(1200, 800);
        controller->showWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        // The collection has to be the active one, and its view settled, before documents are
        // selected in it further down. The layouts are waited for as well, because the tests click
        // at screen positions that move while a side bar slides.
        KLActiveCollectionAction::executeActivateCollection(library.organizer().collectionsManager().defaultCollectionKey(), nullptr);
        librarytests::settle();
        mainwindowtests::settleLayouts(*controller);
        EXPECT_NE(browser, nullptr);
        if (!browser)
            return nullptr;
        // Without keys the one capture of the fixture is selected. A test with several documents
        // passes all their keys, the fixture's own included.
        if (keys.isEmpty())
            keys = { capture->documentKey() };
        browser->controller().selectDocuments(keys);
        librarytests::settle();
        // The button is looked up by object name among all widgets. Being visible is part of the
        // test, so one of the same name that is hidden is not taken.
        QWidget *button = nullptr;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->objectName() == QStringLiteral("_Publish_") && widget->isVisible())
                button = widget;
        }
        EXPECT_NE(button, nullptr);
        // The button becomes usable some time after the selection was made, so this waits for it.
        // A timeout marks the test as failed but still hands the button back; callers check for
        // null and nothing more.
        EXPECT_TRUE(button && testsupport::processEventsUntil([&] { return button->isEnabled(); })) << "the share button waits for the selection";
        return button;
    }
    // Opens the share menu from the button.
    QMenu *openShareMenu(QWidget *button)
    {
        // A click by the pointer at the button's middle on the screen, so it takes the way through
        // the X server and arrives later. The menu object is expected to be there already at that
        // point, while its showing is waited for.
        desktop.click(button->mapToGlobal(button->rect().center()));
        QMenu *share = shareMenu();
        EXPECT_NE(share, nullptr);
        if (!share || !testsupport::processEventsUntil([&] { return share->isVisible(); }))
            return nullptr;
        return share;
    }
    // Opens the share menu from the button and the account's places from it.
    std::pair<QMenu *, QMenu *> openAccountsPlaces(QWidget *button, const QString &title = QStringLiteral("Work notes"))
    {
        // Answers both menus or neither: each failure on the way gives a pair of nulls, so callers
        // check the two together. Both menus are still open on return, and the caller hides the
        // share menu once it has triggered an entry.
        QMenu *share = openShareMenu(button);
        if (!share)
            return {};
        QAction *account = actionTitled(*share, title);
        EXPECT_TRUE(account && account->menu());
        if (!account || !account->menu())
            return {};
        // The account's entry is marked as it would be with the pointer on it, and its submenu is
        // then opened from code at the right edge of the share menu. The popup call sits inside
        // the wait and is repeated with each look, until the submenu is really visible.
        share->setActiveAction(account);
        QMenu *places = account->menu();
        EXPECT_TRUE(testsupport::processEventsUntil([&] { places->popup(share->geometry().topRight()); return places->isVisible(); }));
        return { share, places };
    }
    // The window's inside in screen coordinates: its origin is the top left corner of the content
    // and its size leaves out what a window manager draws around it. The photographs and the strip
    // of the top bar are cut by it.
    QRect windowFrame() const { return QRect(window->mapToGlobal(QPoint(0, 0)), window->size()); }

    // The order of these members counts. They are built from top to bottom and destroyed the other
    // way round: the capture is made in the library, and the main menu is given the imports, so
    // library and imports have to stand above them.
    librarytests::TestLibrary library;
    KLThumbnailBrowserPart *browser = nullptr;
    std::shared_ptr<KLImageDocument> capture = library.addCapture(QStringLiteral("Shared"));
    std::shared_ptr<KLMainWindowController> controller;
    KLQueuedImports imports;
    // The window is asked for at each use and not stored, because the menu is built with the
    // fixture, long before showWindow makes the controller. Until then the answer is null.
    KLMainMenu menu { [this] { return controller ? controller->mainWindow() : nullptr; }, imports };
    // Installed while the members are built, so alerts raised from the constructor's body onwards
    // are recorded and no dialog waits for an answer. The destructor takes the presenter out
    // again.
    std::shared_ptr<testsupport::AlertRecorder> alerts = testsupport::AlertRecorder::install();
    std::vector<std::shared_ptr<KLAccount>> addedAccounts;
    QMainWindow *window = nullptr;
    TestDesktop desktop { qgetenv("DISPLAY") };
};

TEST_F(ShareMenuInTheMainWindow, TheShareButtonOffersTheAccountsPlacesAndASiteWithoutItsPluginSaysSo)
{
    QWidget *button = showWindow();
    ASSERT_NE(button, nullptr);
    desktop.shownScreen(windowFrame()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/share-window.png")));
    // The names come from a structured binding, and share and places stay usable for the whole
    // test because the menus belong to the window and its top bar, not to the pair.
    const auto [share, places] = openAccountsPlaces(button);
    ASSERT_TRUE(share && places);
    EXPECT_EQ(titlesOf(*share), QStringList({ QStringLiteral("Work notes"), QStringLiteral("-"), QStringLiteral("Mail"), QStringLiteral("-"), QStringLiteral("Sharing Preferences…") }));
    // Just the first two entries are compared, the places themselves. The submenu may hold further
    // entries below them, and this test leaves those open.
    EXPECT_EQ(titlesOf(*places).mid(0, 2), QStringList({ QStringLiteral("Captures"), QStringLiteral("Work") }));
    // The picture covers both menus and the top 80 pixels of the window, united into one
    // rectangle, so that it shows the menus together with the button they came from.
    const QRect shown = share->geometry().united(places->geometry()).united(QRect(windowFrame().topLeft(), QSize(window->width(), 80)));
    desktop.shownScreen(shown).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/share-menu.png")));

    actionTitled(*places, QStringLiteral("Captures"))->trigger();
    share->hide();
    // The refusal may arrive after the trigger has returned, hence the wait. The text is checked
    // for the site's name, so that the user learns which site could not be reached by the program.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !alerts->alerts.isEmpty(); }));
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("Publishing failed"));
    EXPECT_TRUE(alerts->alerts.first().informativeText.contains(QStringLiteral("Dropbox"))) << alerts->alerts.first().informativeText.toStdString();
    EXPECT_FALSE(KLAppStatus::isPublishInProgress()) << "the share menu is usable again";
    EXPECT_EQ(shownMenuTitled(QString()), nullptr);
}

TEST_F(ShareMenuInTheMainWindow, ThePublishPanelListsThePlacesOnceTheWayToTheSiteWasChecked)
{
    // The proxy takes the connection and stays silent, which holds the panel in its checking state
    // for as long as the test needs to look at it. It is released by hanging up further down.
    SilentProxy proxy;
    testsupport::ScopedGlobals globals;
    // Both spellings are set, since programs differ in which one they read. The exceptions are
    // cleared below for the same reason: an inherited no_proxy that covers the site would let the
    // check go round the proxy, and no connection would be counted.
    for (const char *name : { "http_proxy", "HTTP_PROXY" })
        globals.setEnvironment(name, proxy.url());
    for (const char *name : { "no_proxy", "NO_PROXY" })
        globals.unsetEnvironment(name);
    // A site whose panel is the form of the account's places.
    addAccount(kFlickrSiteId, QStringLiteral("Photos"));
    // Takes the place of the single Album that addAccount gave, so that the form has two places to
    // list.
    addedAccounts.back()->updateProperty(kNotebookList, QVariantList { QVariantMap { { kNotebookName, QStringLiteral("Captures") } }, QVariantMap { { kNotebookName, QStringLiteral("Work") } } });
    QWidget *button = showWindow();
    ASSERT_NE(button, nullptr);
    const auto [share, places] = openAccountsPlaces(button, QStringLiteral("Photos"));
    ASSERT_TRUE(share && places);
    QAction *details = actionTitled(*places, QStringLiteral("Publish With Details…"));
    ASSERT_NE(details, nullptr);
    details->trigger();
    share->hide();

    const auto publisher = KLPublishController::sharedController();
    KLCustomPublishPanel *panel = publisher->publishPanel();
    ASSERT_NE(panel, nullptr);
    // Waits for the connection as well as for the panel. A visible panel alone would not prove
    // that the check is under way, and the expectations below, a disabled list and a fetch in
    // progress, hold just during the check.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return panel->isVisible() && proxy.connections() > 0; }));
    EXPECT_EQ(KLSheet::attachedSheet(window), panel);
    auto *form = dynamic_cast<KLPlacesPublishForm *>(panel->activeShareUIController());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->placesMenu()->isEnabled());
    EXPECT_TRUE(publisher->isFetchingCategory());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    desktop.shownScreen(windowFrame()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/publish-panel-checking.png")));

    // No answer at all lets the panel go on: the places are listed.
    proxy.hangUp();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return form->placesMenu()->isEnabled(); }));
    EXPECT_FALSE(publisher->isFetchingCategory());
    ASSERT_EQ(form->placesMenu()->count(), 2);
    EXPECT_EQ(form->placesMenu()->itemText(0), QStringLiteral("Captures"));
    // A check that got no answer is not reported to the user; the panel simply goes on with the
    // places it knows from the account.
    EXPECT_TRUE(alerts->alerts.isEmpty());
    librarytests::settle();
    desktop.shownScreen(windowFrame()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/publish-panel.png")));
    // Leaving the panel has to end the publish as well. The flag is read straight after, without a
    // wait, so the panel must clear it before reject returns.
    panel->reject();
    EXPECT_FALSE(KLAppStatus::isPublishInProgress());
}

TEST_F(ShareMenuInTheMainWindow, TwoCapturesGoUpFromTheShareButtonAndAFailedOneIsListed)
{
    addTestSiteAccount();
    const auto second = library.addCapture(QStringLiteral("Second"));
    const QStringList keys = { capture->documentKey(), second->documentKey() };
    QWidget *button = showWindow(keys);
    ASSERT_NE(button, nullptr);
    // Emptied first, so that the links read later can come from this publish alone.
    platform::Pasteboard::generalPasteboard().clearContents();

    publishToTheTestSite(button);
    // This looks for the flag to go down and not for it to go up, so it relies on the publish
    // being marked as running by the time the menu entry's trigger has returned.
    ASSERT_TRUE(testsupport::processEventsUntil([] { return !KLAppStatus::isPublishInProgress(); }));
    expectOnlyThePublishNotice(*alerts);
    // One link a line, in the order the library shows them.
    QStringList links = platform::Pasteboard::generalPasteboard().stringForType(QStringLiteral("text/plain")).split(u'\n');
    // Both lists are sorted before they are compared, so the check is that each document has its
    // link and that there is none besides, whatever the order in which they were copied.
    links.sort();
    QStringList expected = { kTestSiteAddressBase + keys[0], kTestSiteAddressBase + keys[1] };
    expected.sort();
    EXPECT_EQ(links, expected);
    // The link is also kept with each document under the site's id. It is the site's base address
    // followed by the document's key, so a mix-up of the two documents would show here.
    for (const auto &document : { capture, second })
        EXPECT_EQ(document->documentInfo().documentUploadURLs().value(kTestSiteId).toString(), kTestSiteAddressBase + document->documentKey());

    // Again, with the second refused by the site: the sheet lists it.
    second->documentInfo().setDocumentName(QStringLiteral("fail:-2"));
    publishToTheTestSite(button);
    ASSERT_TRUE(testsupport::processEventsUntil([] { return !KLAppStatus::isPublishInProgress(); }));
    // The controller has an error list because one of the documents failed. Its count is 1 out of
    // 2 documents: the first went up again and must not be listed.
    KLPublishErrorDisplayController *list = KLPublishController::sharedController()->errorDisplay();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(KLSheet::attachedSheet(window), list->errorDetailsWindow());
    EXPECT_EQ(list->totalNumberOfProblemsString(), QStringLiteral("1 problem"));
    // The sheet opens with the summary; this shows the table with the details, so that the
    // photograph has the refused document in it.
    list->displayErrorDetailsTableView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->errorDetailsWindow()));
    librarytests::settle();
    desktop.shownScreen(windowFrame()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/publish-failures.png")));
    list->OK();
}

TEST_F(ShareMenuInTheMainWindow, TheTopBarShowsTheUploadAndTheShareButtonsCancelRemovesItsFiles)
{
    addTestSiteAccount();
    // The test relies on the upload of a document with this name staying under way until it is
    // cancelled. One that ended by itself would take the progress bar and the Cancel Upload entry
    // away too early. The name is set before the publish starts.
    capture->documentInfo().setDocumentName(QStringLiteral("hang"));
    QWidget *button = showWindow();
    ASSERT_NE(button, nullptr);
    const auto publisher = KLPublishController::sharedController();

    publishToTheTestSite(button);
    QProgressBar *progress = nullptr;
    // Looks through all widgets for a progress bar whose window is the main window. One in a panel
    // or in another window is passed over.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *bar = qobject_cast<QProgressBar *>(widget); bar && bar->window() == window)
            progress = bar;
    }
    ASSERT_NE(progress, nullptr);
    // Three things have to hold together: the bar is shown, the export folder has been named, and
    // the PublishingContinues bit is clear in the status. The bit is tested by itself because the
    // status is a set of flags, and others may be set at the same time.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        return progress->isVisible() && !publisher->exportFolder().isEmpty()
            && (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::PublishingContinues) == 0;
    }));
    // The path is copied now, because it is needed after the cancel to see that the folder is
    // gone, when the publisher need not know it any more.
    const QString folder = publisher->exportFolder();
    EXPECT_TRUE(QDir(folder).exists());
    librarytests::settle();
    desktop.shownScreen(QRect(windowFrame().topLeft(), QSize(window->width(), 80))).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/publish-progress.png")));

    QMenu *share = openShareMenu(button);
    ASSERT_NE(share, nullptr);
    // During an upload the menu holds this single entry, with no accounts and no preferences, so a
    // second publish cannot be started from it.
    EXPECT_EQ(titlesOf(*share), QStringList({ QStringLiteral("Cancel Upload") }));
    actionTitled(*share, QStringLiteral("Cancel Upload"))->trigger();
    share->hide();
    // Cancelling takes effect before the trigger returns: neither the flag nor the folder is
    // waited for. The progress bar is given time to disappear.
    EXPECT_FALSE(KLAppStatus::isPublishInProgress());
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !progress->isVisible(); }));
    EXPECT_TRUE(alerts->alerts.isEmpty());
    EXPECT_TRUE(capture->documentInfo().documentUploadURLs().isEmpty());
}

TEST_F(ShareMenuInTheMainWindow, ThePhotoSitesTermsFollowItsPanelAndBackReturnsToIt)
{
    testsupport::ScopedGlobals globals;
    globals.setEnvironment("http_proxy", "http://127.0.0.1:9"); // the check goes on at once
    // A user can choose not to see the terms again, and that choice is kept in the defaults. It is
    // removed so that the sheet comes up here whatever was stored before.
    KLUserDefaults::removeObjectForKey(QStringLiteral("DoNotShowTOSSheet"));
    addAccount(kFlickrSiteId, QStringLiteral("Photos"));
    QWidget *button = showWindow();
    ASSERT_NE(button, nullptr);
    const auto [share, places] = openAccountsPlaces(button, QStringLiteral("Photos"));
    ASSERT_TRUE(share && places);
    actionTitled(*places, QStringLiteral("Publish With Details…"))->trigger();
    share->hide();
    const auto publisher = KLPublishController::sharedController();
    KLCustomPublishPanel *panel = publisher->publishPanel();
    ASSERT_NE(panel, nullptr);
    // The publish button is pressed only after the fetch is over, since the panel comes up while
    // the way to the site is still being checked.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return panel->isVisible() && !publisher->isFetchingCategory(); }));

    panel->publishButton()->click();
    // click() runs the button's handlers before it returns, so the terms are expected at once and
    // without a wait. They then take the panel's place as the sheet attached to the window.
    KLTermsOfUseSheet *terms = publisher->termsSheet();
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(KLSheet::attachedSheet(window), terms);
    EXPECT_TRUE(terms->backButton()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(terms));
    librarytests::settle();
    desktop.shownScreen(windowFrame()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/publish-terms.png")));
    desktop.click(terms->backButton()->mapToGlobal(terms->backButton()->rect().center()));
    // Back has to bring the same panel object and not a new one, which keeps what the user filled
    // in. While it is open again nothing counts as being published.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return KLSheet::attachedSheet(window) == panel; }));
    EXPECT_FALSE(KLAppStatus::isPublishInProgress());
    panel->reject();
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

// The cloud drive played on 127.0.0.1 with two folders, its sign-in pages
// followed by a stand-in browser, the sign-ins kept in memory.
class DriveOnLoopback
{
public:
    // The secret store, the workspace and the service's defaults are shared by the whole program,
    // so they are replaced here, before a test signs an account in. A sign-in started earlier
    // would use what was set before.
    DriveOnLoopback()
    {
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        platform::Workspace::setShared(std::make_unique<BrowserStandIn>());
        drive.configureDefaults();
        // No pause between attempts, so a request that is tried again does not slow the tests
        // down.
        platform::UserDefaults::standardUserDefaults().setInteger(0, QStringLiteral("DrivelarkRetryDelayMilliseconds"));
        const QString folder = QStringLiteral("application/vnd.google-apps.folder");
        // The order and the ids are relied on by the tests: Holidays is the first entry of the
        // panel's list and Archive, id-a, the second. Waiting for a signed-in account means
        // waiting for exactly these two, so a third folder here has to be matched there.
        drive.addFile({ QStringLiteral("id-h"), QStringLiteral("Holidays"), folder, {}, false, {}, {} });
        drive.addFile({ QStringLiteral("id-a"), QStringLiteral("Archive"), folder, {}, false, {}, {} });
    }
    // Takes the replacements out of the shared places. The service itself is a member and goes
    // after this body has run.
    ~DriveOnLoopback()
    {
        platform::Workspace::setShared(nullptr);
        platform::SecretStore::setShared(nullptr);
    }

    DriveTestService drive;
};

// Counts the mouse buttons let go over a widget.
class ReleaseCounter : public QObject
{
public:
    // For a table or a grid the viewport has to be watched and not the view, as that is the widget
    // the mouse events go to. The counter is a local object in the tests, and Qt drops an event
    // filter by itself when it is destroyed.
    explicit ReleaseCounter(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++count;
        // False lets the event go on to the widget. The filter just looks on, and the click still
        // has its effect.
        return false;
    }
    int count = 0;
};

// Where in a widget a drag over it was last.
class DragPlace : public QObject
{
public:
    explicit DragPlace(QWidget *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The position is relative to the watched widget, the same coordinates in which dragInGrid
        // is given its goal. Until a first move of a drag arrives, last stays empty, which tells
        // "no drag seen" from a drag at the corner (0, 0).
        if (event->type() == QEvent::DragMove)
            last = static_cast<QDragMoveEvent *>(event)->position().toPoint();
        return false;
    }
    std::optional<QPoint> last;
};

// Adds the cloud drive and its publish panel to the share menu's fixture. The drive is a member of
// this class, so it is built after the base's constructor and is gone before the base's destructor
// stops uploads and releases the window.
class DrivePublishInTheMainWindow : public ShareMenuInTheMainWindow
{
protected:
    // Closed here and not in the base, because the preferences may still show an account of the
    // drive and the drive is destroyed right after this body. When the test closed them itself,
    // this does nothing.
    ~DrivePublishInTheMainWindow() override { closePreferences(); }

    void closePreferences()
    {
        const auto session = KLPreferencesUISession::sessionHandler();
        if (!session->isSessionRunning())
            return;
        session->endSession();
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            // Objects given to deleteLater are not deleted by a plain round of event processing,
            // so a wait that does no more than that might never see the session end. Sending these
            // events by hand lets the deletion happen inside the wait.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !session->isSessionRunning();
        }));
    }
    // Opens the publish panel of the drive account for what is selected and
    // waits for its folders.
    KLGoogleDriveCustomPublishUIController *openDrivePanel(QWidget *button, const QString &accountName)
    {
        const auto [share, places] = openAccountsPlaces(button, accountName);
        EXPECT_TRUE(share && places);
        if (!share || !places)
            return nullptr;
        QAction *details = actionTitled(*places, QStringLiteral("Publish With Details…"));
        EXPECT_NE(details, nullptr);
        if (!details)
            return nullptr;
        details->trigger();
        share->hide();
        KLCustomPublishPanel *panel = KLPublishController::sharedController()->publishPanel();
        // Copes with a missing panel: the cast then gets null and gives null. A form that is not
        // null therefore proves that there is a panel, which the wait below uses without a further
        // check.
        auto *form = dynamic_cast<KLGoogleDriveCustomPublishUIController *>(panel ? panel->activeShareUIController() : nullptr);
        EXPECT_NE(form, nullptr);
        // Once the way to the site was checked, the folders are fetched again.
        const auto publisher = KLPublishController::sharedController();
        // An enabled list alone is not enough, as the list may be filled once and then fetched
        // again. The panel must be visible, the check over, the progress indicator hidden and the
        // list enabled, all at the same moment. A missing form is caught before the wait begins.
        if (!form || !testsupport::processEventsUntil([&] { return panel->isVisible() && !publisher->isFetchingCategory() && form->progressIndicator()->isHidden() && form->notebookPopUp()->isEnabled(); }))
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
        EXPECT_EQ(KLSheet::attachedSheet(window), panel);
        return form;
    }
    // A drive account signed in without the Sharing pane, in the accounts list.
    std::shared_ptr<KLAccount> signedInDriveAccount(const QString &name)
    {
        auto account = std::make_shared<KLGoogleDriveAccount>();
        account->initializeAccountInfo({ { kPublishSiteIdKey, kGoogleDriveSiteId }, { kAccountIdKey, QStringLiteral("drive-1") }, { kAccountName, name } });
        account->authenticateWithDelegate({});
        // Being signed in and knowing the folders are two steps, so both are waited for. The
        // account joins the shared list after that, which means that the share menu never meets it
        // half ready.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return account->isValidated() && account->getCategories().size() == 2; }));
        KLAccountsManager::sharedAccountsManager().accountInformation().push_back(account);
        addedAccounts.push_back(account);
        return account;
    }
    // Clicks the row as the user does, once the table has taken the click.
    void clickRow(KLCommonPublishUIController &form, int row)
    {
        KLShareTableView *table = form.itemTable();
        // The row has to be scrolled into view first: its rectangle is computed from the scroll
        // position, and for a row out of sight the click would land beside the table.
        table->scrollToItem(table->item(row, 0));
        ReleaseCounter released(table->viewport());
        desktop.click(table->viewport()->mapToGlobal(table->visualRect(table->model()->index(row, 0)).center()));
        // The click goes through the X server and arrives later. Once the release has been seen,
        // the selection is compared with exactly this one row, so a selection left over from
        // several rows would be noticed.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return released.count > 0; }));
        EXPECT_EQ(table->selectedRowList(), QList<int> { row });
    }

    // Drags the cell at from in the panel's grid with the pointer and lets
    // go at to (both in the grid's viewport), as the user does.
    void dragInGrid(KLImageBrowserView &grid, const QPoint &from, const QPoint &to)
    {
        // Both ends are turned into screen coordinates before anything moves, as the pointer is
        // moved on the screen and not in the widget.
        const QPoint start = grid.viewport()->mapToGlobal(from);
        const QPoint end = grid.viewport()->mapToGlobal(to);
        desktop.movePointer(start);
        desktop.pressButton();
        // The drag runs its own event loop once it starts, so each step comes
        // from a timer that runs in it too: the pointer nudged until the drag
        // runs, then over the place, let go once the grid has been told the
        // drag is there (and not still where it started).
        enum class Step { Starting,
                          OverThePlace,
                          Released };
        Step step = Step::Starting;
        // Ends the drag after 30 seconds even if it never got anywhere. The button is let go in
        // that case too, so that it does not stay pressed for the tests that follow.
        const QDeadlineTimer giveUp(std::chrono::seconds(30));
        int nudges = 0;
        DragPlace place(grid.viewport());
        // Within 12 pixels, horizontal and vertical distance added, counts as there. The nudges
        // below shift the pointer by 2 at most and stay inside that, while a cell further away
        // does not count.
        const auto arrived = [&] { return place.last && (*place.last - to).manhattanLength() <= 12; };
        QTimer steps;
        QObject::connect(&steps, &QTimer::timeout, [&] {
            if (giveUp.hasExpired() || (step == Step::OverThePlace && arrived())) {
                desktop.releaseButton();
                step = Step::Released;
                steps.stop();
            } else if (step == Step::Starting && !grid.findChild<QDrag *>()) {
                // The counter makes the offset run through 24, 28 and so on up to 48, then 20, and
                // round again. The pointer thus keeps moving and stays at least 20 pixels from
                // where the button went down, far enough for a press to become a drag. Once a
                // QDrag hangs below the grid, this step is over.
                desktop.movePointer(start + QPoint(20 + 4 * (++nudges % 8), 0));
            } else if (step == Step::Starting) {
                // Two moves, the first stopping 10 pixels short, so the pointer still travels over
                // the grid when it reaches the goal.
                desktop.movePointer(end - QPoint(10, 0));
                desktop.movePointer(end);
                step = Step::OverThePlace;
            } else {
                // The grid hears of the pointer again only when it moves.
                desktop.movePointer(end + QPoint(2 * (++nudges % 2), 0));
            }
        });
        steps.start(10);
        // 40 seconds is longer than the 30 the steps allow themselves, so the timer has let go of
        // the button before this wait can run out. The step alone does not tell success from
        // giving up; that is what the next check is for.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return step == Step::Released; }, std::chrono::seconds(40)));
        EXPECT_TRUE(arrived()) << "the grid saw the drag; " << desktop.describeInput().toStdString();
    }

    DriveOnLoopback loopback;
};

// As the user goes: the account added and signed in in the Sharing pane (the
// browser's part played), then two captures published with their own titles
// into the folder chosen in the panel; the links are the drive's.
TEST_F(DrivePublishInTheMainWindow, ADriveAccountSignedInInTheSharingPaneTakesTwoCapturesIntoTheChosenFolder)
{
    const auto second = library.addCapture(QStringLiteral("Second"));
    QWidget *button = showWindow({ capture->documentKey(), second->documentKey() });
    ASSERT_NE(button, nullptr);

    // The program's preferences window, as its start registers it.
    const auto session = KLPreferencesUISession::sessionHandler();
    QMenu *share = openShareMenu(button);
    ASSERT_NE(share, nullptr);
    actionTitled(*share, QStringLiteral("Sharing Preferences…"))->trigger();
    share->hide();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return session->isSessionRunning(); }));
    QWidget *preferences = session->preferenceController()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences));
    KLPreferenceShareController &sharing = session->preferenceController()->preferenceShareController();
    QAction *driveSite = nullptr;
    for (QAction *site : sharing.siteListMenu()->actions()) {
        if (site->data().toInt() == 13)
            driveSite = site;
    }
    ASSERT_NE(driveSite, nullptr);
    // The menu is not opened on the screen here, so the signal that precedes opening is sent by
    // hand. It has to come before the entry's state is read, as a menu may bring its entries up to
    // date at that moment.
    QMetaObject::invokeMethod(sharing.siteListMenu(), "aboutToShow");
    ASSERT_TRUE(driveSite->isEnabled()) << "the drive's plug-in serves the site";
    driveSite->trigger();
    auto *pane = dynamic_cast<KLGoogleDrivePreferenceController *>(sharing.activePane());
    ASSERT_NE(pane, nullptr);
    const std::shared_ptr<KLAccount> account = pane->getActiveAccount();
    // The pane made this account and put it in the shared list. It is recorded so that the
    // destructor removes it with the others and finds the constructor's account last.
    addedAccounts.push_back(account);
    EXPECT_EQ(pane->copyToClipBoardBox()->isChecked(), true) << "a new drive account copies its links";
    desktop.click(pane->authorizeButton()->mapToGlobal(pane->authorizeButton()->rect().center()));
    // The button is part of the condition because it is read next: its text is expected to have
    // changed to Sign Out, which is settled once it can be pressed again.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return account->isValidated() && account->getCategories().size() == 2 && pane->authorizeButton()->isEnabled(); }));
    EXPECT_EQ(pane->authorizeButton()->text(), QStringLiteral("Sign Out"));
    EXPECT_TRUE(alerts->alerts.isEmpty());
    desktop.sync();
    desktop.shownScreen(QRect(preferences->mapToGlobal(QPoint(0, 0)), preferences->size()))
        .save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/sharing-drive-signed-in.png")));
    closePreferences();
    // Back in the main window, which a window manager makes the active one again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    KLGoogleDriveCustomPublishUIController *form = openDrivePanel(button, QStringLiteral("My Google Drive Account"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->notebookPopUp()->itemText(0), QStringLiteral("Holidays"));
    EXPECT_EQ(form->notebookPopUp()->itemText(1), QStringLiteral("Archive"));
    ASSERT_EQ(form->itemTable()->rowCount(), 2);
    ASSERT_EQ(form->browserView()->model()->rowCount(), 2);
    const QStringList titles { QStringLiteral("Harbour at dawn"), QStringLiteral("Old town") };
    // The fields belong to the selected row, so each row is selected before its texts are typed.
    // Row 0 gets "Trip, day 1" and row 1 "Trip, day 2", different on purpose, so that a swap would
    // show.
    for (int row : { 0, 1 }) {
        clickRow(*form, row);
        form->titleField()->setText(titles[row]);
        form->descriptionField()->setPlainText(QStringLiteral("Trip, day %1").arg(row + 1));
    }
    // Going back to the first row has to bring its own title back into the field. The last row
    // typed in was the other one, so a field that merely kept its text would show "Old town".
    clickRow(*form, 0);
    EXPECT_EQ(form->titleField()->text(), titles[0]);
    form->notebookPopUp()->setCurrentIndex(1);
    KLCustomPublishPanel *panel = KLPublishController::sharedController()->publishPanel();
    librarytests::settle();
    desktop.shownScreen(windowFrame()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/publish-drive-panel.png")));
    // What the form would hand on is checked before publishing, so a mistake in the fields can be
    // told from one in the upload.
    const QVariantList items = form->getPublishImageList();
    for (int row : { 0, 1 }) {
        EXPECT_EQ(items[row].toMap().value(kPublishImageTitle).toString(), titles[row]);
        EXPECT_EQ(items[row].toMap().value(kPublishImageDescription).toString(), QStringLiteral("Trip, day %1").arg(row + 1));
    }

    platform::Pasteboard::generalPasteboard().clearContents();
    desktop.click(panel->publishButton()->mapToGlobal(panel->publishButton()->rect().center()));
    // The button is clicked through the X server, so the panel's closing is awaited first as the
    // sign that the click arrived. Looking at the progress flag straight away could be too early.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !panel->isVisible(); }));
    ASSERT_TRUE(testsupport::processEventsUntil([] { return !KLAppStatus::isPublishInProgress(); }, std::chrono::seconds(30)));
    expectOnlyThePublishNotice(*alerts);
    QStringList links;
    // The service lists its folders along with the uploaded files, so the folders are skipped.
    // What is left must lie in id-a, the Archive chosen in the panel at index 1, and nowhere else.
    for (const DriveTestService::File &file : loopback.drive.files()) {
        if (file.mimeType == QStringLiteral("application/vnd.google-apps.folder"))
            continue;
        EXPECT_EQ(file.parents, QStringList { QStringLiteral("id-a") }) << file.name.toStdString();
        links.append(file.webViewLink);
    }
    ASSERT_EQ(links.size(), 2);
    // The order in which the two files went up is left open: each document's link has to be among
    // the drive's, and the pasteboard is compared as a sorted list.
    for (const auto &document : { capture, second })
        EXPECT_TRUE(links.contains(document->documentInfo().documentUploadURLs().value(kGoogleDriveSiteId).toString()));
    QStringList copied = platform::Pasteboard::generalPasteboard().stringForType(QStringLiteral("text/plain")).split(u'\n');
    copied.sort();
    links.sort();
    EXPECT_EQ(copied, links);
}

// Two items selected at once: a field goes into both only while its box is on.
TEST_F(DrivePublishInTheMainWindow, TwoSelectedItemsTakeTheFieldsWhoseBoxIsOn)
{
    signedInDriveAccount(QStringLiteral("Drive"));
    const auto second = library.addCapture(QStringLiteral("Second"));
    QWidget *button = showWindow({ capture->documentKey(), second->documentKey() });
    ASSERT_NE(button, nullptr);

    struct Case
    {
        const char *name;
        bool title;
        bool description;
    };
    // All four combinations of the two boxes, so that neither field can depend on the other's box
    // without a case failing.
    const QList<Case> cases {
        { "title only", true, false },
        { "description only", false, true },
        { "both", true, true },
        { "neither", false, false },
    };
    // Filled from the first panel before anything is typed and then kept for all cases. It is what
    // a field whose box is off is measured against, and it stays right because each case ends by
    // rejecting its panel.
    QVariantList original;
    const auto before = [&](int row, const QString &key) { return original[row].toMap().value(key).toString(); };
    for (const Case &c : cases) {
        // Each case in a panel of its own, as the user opens it again.
        KLGoogleDriveCustomPublishUIController *form = openDrivePanel(button, QStringLiteral("Drive"));
        ASSERT_NE(form, nullptr) << c.name;
        KLCustomPublishPanel *panel = KLPublishController::sharedController()->publishPanel();
        if (original.isEmpty())
            original = form->getPublishImageList();
        ASSERT_EQ(original.size(), 2);
        // One row is clicked first so that the table has a known selection, and then both are
        // selected. The form learns of it separately, so its own view of a multiple selection is
        // waited for.
        clickRow(*form, 0);
        form->itemTable()->selectAll();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return form->isMultipleSelection(); })) << c.name;
        for (auto [box, on] : { std::pair { form->titleCheckBox(), c.title }, std::pair { form->descriptionCheckBox(), c.description } }) {
            // A box appears with the multiple selection and gets its place from the layout. Until
            // it is visible and has a width, the middle that is clicked would not be its real one.
            // The box is copied into the lambda under its own name, as it comes from a structured
            // binding.
            ASSERT_TRUE(testsupport::processEventsUntil([box = box] { return box->isVisible() && box->width() > 0; })) << c.name;
            // A click switches a box over, so it is clicked just when it is in the wrong state. In
            // the case "both", a box that is already on would otherwise be turned off.
            if (box->isChecked() != on) {
                ReleaseCounter released(box);
                desktop.click(box->mapToGlobal(box->rect().center()));
                ASSERT_TRUE(testsupport::processEventsUntil([&] { return released.count > 0; })) << c.name;
            }
            ASSERT_EQ(box->isChecked(), on) << c.name;
        }
        if (c.title && c.description) {
            librarytests::settle();
            desktop.shownScreen(windowFrame()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/publish-drive-panel-two-selected.png")));
        }
        if (c.title)
            form->titleField()->setText(QStringLiteral("Same title"));
        if (c.description)
            form->descriptionField()->setPlainText(QStringLiteral("Same words"));
        // Selecting a single row ends the multiple selection before the list is read, so the
        // values are checked after the form has moved on to another row.
        clickRow(*form, 1);
        const QVariantList items = form->getPublishImageList();
        for (int row : { 0, 1 }) {
            const QVariantMap item = items[row].toMap();
            // In the case "title only" both rows carry "Same title" and each keeps the description
            // it had at first; in "neither" all four values are the first ones.
            EXPECT_EQ(item.value(kPublishImageTitle).toString(), c.title ? QStringLiteral("Same title") : before(row, kPublishImageTitle)) << c.name << " " << row;
            EXPECT_EQ(item.value(kPublishImageDescription).toString(), c.description ? QStringLiteral("Same words") : before(row, kPublishImageDescription)) << c.name << " " << row;
        }
        panel->reject();
        // The next case opens a panel of its own from the share button, and the old sheet has to
        // be out of the way of that click.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !panel->isVisible(); }));
    }
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

// The first of three captures dragged behind the third in the panel's grid:
// the list and the table take the new order, and the fields, the row they
// are in now.
TEST_F(DrivePublishInTheMainWindow, ACaptureDraggedInTheGridTakesItsFieldsAlong)
{
    signedInDriveAccount(QStringLiteral("Drive"));
    const auto second = library.addCapture(QStringLiteral("Second"));
    const auto third = library.addCapture(QStringLiteral("Third"));
    QWidget *button = showWindow({ capture->documentKey(), second->documentKey(), third->documentKey() });
    ASSERT_NE(button, nullptr);
    KLGoogleDriveCustomPublishUIController *form = openDrivePanel(button, QStringLiteral("Drive"));
    ASSERT_NE(form, nullptr);
    const QStringList titles { QStringLiteral("Harbour"), QStringLiteral("Old town"), QStringLiteral("Bridge") };
    ASSERT_EQ(form->itemTable()->rowCount(), 3);
    for (int row : { 0, 1, 2 }) {
        clickRow(*form, row);
        form->titleField()->setText(titles[row]);
    }
    // Asks the form anew at each call, so it can be used inside a wait to follow the order while
    // the drop is being worked in.
    const auto titlesInOrder = [form] {
        QStringList shown;
        for (const QVariant &item : form->getPublishImageList())
            shown.append(item.toMap().value(kPublishImageTitle).toString());
        return shown;
    };
    ASSERT_EQ(titlesInOrder(), titles);

    KLImageBrowserView *grid = form->browserView();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // The rectangles below depend on the scroll position. Both cells must be in view at once,
    // since the drag does not scroll the grid to reach the third.
    grid->scrollToTop();
    const QRect first = grid->visualRect(grid->model()->index(0, 0));
    // The drop goes to a quarter of the width in from the right edge. A cell that starts at 200
    // and is 100 wide has its right edge at 299, so the drop is at 274, beyond its middle at 249,
    // and means behind the cell and not in front of it.
    const QRect last = grid->visualRect(grid->model()->index(2, 0));
    ASSERT_TRUE(grid->viewport()->rect().contains(first.center()) && grid->viewport()->rect().contains(last.center()));
    // Behind the third: the right half of its cell.
    dragInGrid(*grid, first.center(), QPoint(last.right() - last.width() / 4, last.center().y()));
    // The first item goes to the end and the others move up: Harbour, Old town, Bridge becomes Old
    // town, Bridge, Harbour. A plain exchange of first and third would give Bridge, Old town,
    // Harbour and fail.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return titlesInOrder() == QStringList({ titles[1], titles[2], titles[0] }); }))
        << titlesInOrder().join(u',').toStdString();
    // Still three in both views: the item was moved, not copied into the grid.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(form->itemTable()->rowCount(), 3);
    librarytests::settle();
    desktop.shownScreen(windowFrame()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/publish-drive-grid-dragged.png")));

    // The fields follow the items to their new rows.
    clickRow(*form, 2);
    // Row 2 now has to show the title typed at row 0. The new text typed next must be stored at
    // the row's new place, which the final comparison of all three titles confirms.
    EXPECT_EQ(form->titleField()->text(), titles[0]);
    form->titleField()->setText(QStringLiteral("Harbour at dawn"));
    clickRow(*form, 0);
    EXPECT_EQ(form->titleField()->text(), titles[1]);
    EXPECT_EQ(titlesInOrder(), QStringList({ titles[1], titles[2], QStringLiteral("Harbour at dawn") }));
    KLPublishController::sharedController()->publishPanel()->reject();
    EXPECT_TRUE(alerts->alerts.isEmpty());
}

// The sites whose plug-ins the program carries, each played by a service of
// the tests on 127.0.0.1 and reached through the share button.
class PluginSitesInTheMainWindow : public ShareMenuInTheMainWindow
{
protected:
    // An account of a site its plug-in serves, signed in through the plug-in
    // against the tests' service (answer() plays the user at the site); it
    // copies the links and opens no page.
    template<typename Account>
    std::shared_ptr<Account> signedInAccount(const QString &siteId, const QString &name, const QList<QUrl> &opened,
                                             const std::function<void()> &answer)
    {
        auto account = std::make_shared<Account>();
        account->initializeAccountInfo({ { kPublishSiteIdKey, siteId }, { kAccountIdKey, siteId }, { kAccountName, name }, { kCopyURLToClipBoard, 1 }, { kOpenURLAfterPublishing, 0 } });
        // The account is put in the shared list before the sign-in starts and recorded at once, so
        // it is removed again even if the sign-in never ends.
        KLAccountsManager::sharedAccountsManager().accountInformation().push_back(account);
        addedAccounts.push_back(account);
        account->authenticateWithDelegate({});
        // Some sites open a page for the user and others sign in without one, so either event ends
        // this wait. The answer is given after that, because it may need the page's address; for a
        // site without a page the caller passes an answer that does nothing.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return !opened.isEmpty() || account->isValidated(); }));
        answer();
        // Validation alone is not enough, as the panel needs the account's notebooks or blogs,
        // which may arrive later.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return account->isValidated() && !account->getCategories().isEmpty(); }));
        return account;
    }
    // Opens the account's publish panel from the share button and waits for
    // its list; the panel's form.
    KLEvernoteCustomPublishUIController *openPublishPanel(QWidget *button, const QString &account)
    {
        const auto [share, places] = openAccountsPlaces(button, account);
        if (!share || !places)
            return nullptr;
        actionTitled(*places, QStringLiteral("Publish With Details…"))->trigger();
        share->hide();
        KLCustomPublishPanel *panel = KLPublishController::sharedController()->publishPanel();
        EXPECT_NE(panel, nullptr);
        auto *form = panel ? dynamic_cast<KLEvernoteCustomPublishUIController *>(panel->activeShareUIController()) : nullptr;
        EXPECT_NE(form, nullptr);
        // The list and the publish button become usable separately, and publishFromThePanel clicks
        // the button without a further wait, so both are part of the condition.
        if (!form || !testsupport::processEventsUntil([&] { return panel->isVisible() && form->notebookPopUp()->isEnabled() && panel->publishButton()->isEnabled(); }))
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
        EXPECT_FALSE(form->itemTable()->item(0, 0)->data(Qt::DecorationRole).value<QImage>().isNull()) << "the capture's picture";
        return form;
    }
    // Publish in the panel, photographed first; the links copied.
    QStringList publishFromThePanel(const QString &shot)
    {
        KLCustomPublishPanel *panel = KLPublishController::sharedController()->publishPanel();
        librarytests::settle();
        desktop.shownScreen(windowFrame()).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/%1.png").arg(shot)));
        platform::Pasteboard::generalPasteboard().clearContents();
        desktop.click(panel->publishButton()->mapToGlobal(panel->publishButton()->rect().center()));
        // The click arrives through the X server, so the publish has not begun when it returns.
        // First the flag has to go up and then down; with the second wait alone, the test would go
        // on before anything was sent.
        EXPECT_TRUE(testsupport::processEventsUntil([] { return KLAppStatus::isPublishInProgress(); }));
        EXPECT_TRUE(testsupport::processEventsUntil([] { return !KLAppStatus::isPublishInProgress(); }));
        expectOnlyThePublishNotice(*alerts);
        // Empty parts are dropped, so a pasteboard with nothing on it gives an empty list and not
        // a list with one empty text.
        return platform::Pasteboard::generalPasteboard().stringForType(QStringLiteral("text/plain")).split(u'\n', Qt::SkipEmptyParts);
    }
};

// The notes site through the program: the account's notebooks in the panel,
// a capture published into the chosen one with its description, then into a
// new notebook made for it; each note's share link copied and kept with the
// capture.
TEST_F(PluginSitesInTheMainWindow, ACaptureGoesUpAsANoteIntoTheChosenNotebookOrANewOneWithItsLink)
{
    const NotesService notes;
    ASSERT_GT(notes.port(), 0) << "python3 with python3-thrift did not start";
    const PluginSiteSurroundings surroundings;
    ASSERT_TRUE(notes.pointThePluginHere());
    // This sign-in needs nothing from a user at the site, hence the empty answer.
    const auto account = signedInAccount<KLEvernoteAccount>(kEverNoteSiteid, QStringLiteral("Notes"), surroundings.opened, [] {});
    ASSERT_TRUE(account->isValidated());
    QWidget *button = showWindow();
    ASSERT_NE(button, nullptr);
    // Holds a tag, an ampersand and the "]]>" that closes a CDATA section. The note must give the
    // text back unchanged, which fails if any of them is taken as markup on the way.
    const QString description = QStringLiteral("From the <b>bridge</b> & ]]> back");
    const struct
    {
        const char *name;
        int choice;
        QString notebook;
        QString notebookGuid;
        QString shot;
    } cases[] = {
        { "the listed notebook", KLEvernoteCustomPublishUIController::kExistingNotebook, QStringLiteral("Travel"), QStringLiteral("nb-1"), QStringLiteral("publish-notes") },
        { "a new notebook", KLEvernoteCustomPublishUIController::kNewNotebook, QStringLiteral("Trip"), QStringLiteral("nb-2"), QStringLiteral("publish-notes-new-notebook") },
    };
    // The cases build on each other and their order counts: the service keeps what the first one
    // made, and the notebook of the second is expected as nb-2, after the listed nb-1.
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        KLEvernoteCustomPublishUIController *form = openPublishPanel(button, QStringLiteral("Notes"));
        ASSERT_NE(form, nullptr);
        ASSERT_GE(form->notebookPopUp()->count(), 1);
        EXPECT_EQ(form->notebookPopUp()->itemText(0), QStringLiteral("Travel"));
        EXPECT_EQ(form->accountLabel()->text(), QStringLiteral("Notes"));
        // Just the second case clicks a choice. The first leaves it as the panel opens, so it also
        // checks that the listed notebook is what a new panel starts with.
        if (test.choice == KLEvernoteCustomPublishUIController::kNewNotebook) {
            QAbstractButton *fresh = form->uploadChoice()->button(test.choice);
            // Clicked 8 pixels from the left and not in the middle, because a choice button can be
            // laid out wider than its mark and words, and its middle may then be empty space.
            desktop.click(fresh->mapToGlobal(QPoint(8, fresh->height() / 2)));
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return form->newNotebookField()->isEnabled(); }));
            form->newNotebookField()->setText(test.notebook);
        }
        form->descriptionField()->setPlainText(description);
        const QStringList links = publishFromThePanel(test.shot);

        const QJsonObject state = notes.state();
        const QJsonArray made = state.value(QStringLiteral("notes")).toArray();
        ASSERT_FALSE(made.isEmpty());
        // The service keeps the notes of both cases in one list, so the last is the one just
        // published.
        const QJsonObject note = made.last().toObject();
        EXPECT_EQ(note.value(QStringLiteral("notebookGuid")).toString(), test.notebookGuid);
        EXPECT_EQ(note.value(QStringLiteral("title")).toString(), capture->documentInfo().documentName());
        EXPECT_EQ(note.value(QStringLiteral("text")).toString(), description);
        EXPECT_EQ(note.value(QStringLiteral("mime")).toString(), QStringLiteral("image/png"));
        // The service answers every share with the same key.
        const QString link = QStringLiteral("http://127.0.0.1:%1/shard/s7/sh/%2/share-key-1").arg(notes.port()).arg(note.value(QStringLiteral("guid")).toString());
        EXPECT_EQ(links, QStringList { link });
        // The same capture is published twice. After the second time the link kept for this site
        // has to be the new note's and no longer the first one's.
        EXPECT_EQ(capture->documentInfo().documentUploadURLs().value(kEverNoteSiteid).toString(), link);
    }
    EXPECT_EQ(account->getCategories().size(), 2) << "the new notebook is listed";
}

// The blog site through the program: the account's blogs in the panel, a
// capture posted to the chosen one with its description as the caption and
// its own type; the post's address copied.
TEST_F(PluginSitesInTheMainWindow, ACaptureIsPostedToTheChosenBlogWithItsCaption)
{
    FakeBlogService blogs;
    // The second blog is the one chosen, so a post that ignored the choice and went to the first
    // would be noticed.
    blogs.blogs = { QJsonObject { { QStringLiteral("name"), QStringLiteral("walker") }, { QStringLiteral("url"), QStringLiteral("https://walker.example.org/") } },
                    QJsonObject { { QStringLiteral("name"), QStringLiteral("travels") }, { QStringLiteral("url"), QStringLiteral("https://travels.example.org/") } } };
    const PluginSiteSurroundings surroundings(false);
    ASSERT_TRUE(blogs.pointThePluginHere());
    // The answer holds the blog service by reference and plays the user's consent once the plug-in
    // has opened its page or signed in.
    const auto account = signedInAccount<KLTumblrAccount>(kTumblrSiteId, QStringLiteral("Blog"), surroundings.opened, [&] { handBlogAnswerToTheProgram(blogs); });
    ASSERT_TRUE(account->isValidated());
    QWidget *button = showWindow();
    ASSERT_NE(button, nullptr);

    KLEvernoteCustomPublishUIController *form = openPublishPanel(button, QStringLiteral("Blog"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->uploadChoice(), nullptr) << "a blog is never made here";
    ASSERT_EQ(form->notebookPopUp()->count(), 2);
    EXPECT_EQ(form->notebookPopUp()->itemText(1), QStringLiteral("travels"));
    form->notebookPopUp()->setCurrentIndex(1);
    form->descriptionField()->setPlainText(QStringLiteral("Evening light"));
    const QStringList links = publishFromThePanel(QStringLiteral("publish-blog"));

    // Exactly one post: neither a repeated upload nor a second one to the other blog.
    ASSERT_EQ(blogs.posts.size(), 1);
    EXPECT_TRUE(blogs.posts.first().blog.contains(QStringLiteral("travels"))) << blogs.posts.first().blog.toStdString();
    EXPECT_EQ(blogs.posts.first().caption, QStringLiteral("Evening light"));
    EXPECT_EQ(blogs.posts.first().contentType, QStringLiteral("image/png"));
    const QString link = QStringLiteral("https://travels.example.org/post/7123456789012");
    // The copied links and the link kept with the capture are compared with the same expected
    // address, which lies on the chosen blog's own host.
    EXPECT_EQ(links, QStringList { link });
    EXPECT_EQ(capture->documentInfo().documentUploadURLs().value(kTumblrSiteId).toString(), link);
}

} // namespace
