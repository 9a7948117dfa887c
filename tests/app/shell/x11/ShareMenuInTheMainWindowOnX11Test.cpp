// The top bar's share button over the program's main window as a user meets
// it: the menu of the accounts, the place chosen, and what a site without its
// plug-in answers, on a real library in a window on an X server of the test's own.
#include "LibraryTestSupport.h"
#include "MainWindowOnX11.h"

#include "app/library/KLThumbnailBrowserPart.h"
#include "app/library/KLThumbnailViewController.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/shell/KLMainMenu.h"
#include "app/shell/KLMainProcess.h"
#include "app/topbar/KLTopBarController.h"

#include "shared/accounts/KLAccountsManager.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/library/KLActiveCollectionAction.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QMenu *shownMenuTitled(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(widget);
        if (menu && menu->isVisible() && menu->title() == title)
            return menu;
    }
    return nullptr;
}

QMenu *shareMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("ShareMenu"))
            return qobject_cast<QMenu *>(widget);
    }
    return nullptr;
}

QStringList titlesOf(const QMenu &menu)
{
    QStringList titles;
    for (QAction *action : menu.actions())
        titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

QAction *actionTitled(const QMenu &menu, const QString &title)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

TEST(ShareMenuInTheMainWindow, TheShareButtonOffersTheAccountsPlacesAndASiteWithoutItsPluginSaysSo)
{
    librarytests::TestLibrary library;
    KLThumbnailBrowserPart *browser = nullptr;
    KLMainProcess::installEditorParts();
    mainwindowtests::markEditorToursSeen();
    KLMainWindowContentFactory::shared().makeTopBar = [](KLMainWindowLayoutHandler *layout) { return std::make_unique<KLTopBarController>(layout); };
    KLMainWindowContentFactory::shared().makeThumbnailBrowser = [&] {
        auto part = std::make_unique<KLThumbnailBrowserPart>(library.organizer());
        browser = part.get();
        return part;
    };
    const auto capture = library.addCapture(QStringLiteral("Shared"));
    std::shared_ptr<KLMainWindowController> controller;
    KLMainMenu menu { [&] { return controller ? controller->mainWindow() : nullptr; } };
    const auto alerts = testsupport::AlertRecorder::install();
    const QVariantList notebooks = { QVariantMap { { kNotebookName, QStringLiteral("Captures") }, { kNotebookGUID, QStringLiteral("n1") } },
                                     QVariantMap { { kNotebookName, QStringLiteral("Work") }, { kNotebookGUID, QStringLiteral("n2") } } };
    KLAccountsManager &accounts = KLAccountsManager::sharedAccountsManager();
    // No plug-in of the program serves the Dropbox site.
    accounts.addAccountWithInfo({ { kPublishSiteIdKey, kDropboxSiteID }, { kAccountName, QStringLiteral("Work notes") }, { QStringLiteral("isValid"), true }, { kNotebookList, notebooks } });

    controller = KLMainWindowController::make([&](QMenuBar *bar) { menu.fillMenuBar(*bar); });
    QMainWindow *window = controller->mainWindow();
    window->resize(1200, 800);
    controller->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    KLActiveCollectionAction::executeActivateCollection(library.organizer().collectionsManager().defaultCollectionKey(), nullptr);
    librarytests::settle();
    mainwindowtests::settleLayouts(*controller);
    ASSERT_NE(browser, nullptr);
    browser->controller().selectDocuments({ capture->documentKey() });
    librarytests::settle();

    TestDesktop desktop { qgetenv("DISPLAY") };
    QWidget *button = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == QStringLiteral("_Publish_") && widget->isVisible())
            button = widget;
    }
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return button->isEnabled(); })) << "the share button waits for the selection";
    desktop.shownScreen(QRect(window->mapToGlobal(QPoint(0, 0)), window->size())).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/share-window.png")));
    desktop.click(button->mapToGlobal(button->rect().center()));
    QMenu *share = shareMenu();
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return share->isVisible(); }));
    EXPECT_EQ(titlesOf(*share), QStringList({ QStringLiteral("Work notes"), QStringLiteral("-"), QStringLiteral("Mail"), QStringLiteral("-"), QStringLiteral("Sharing Preferences…") }));

    QAction *account = actionTitled(*share, QStringLiteral("Work notes"));
    ASSERT_TRUE(account && account->menu());
    share->setActiveAction(account);
    QMenu *places = account->menu();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { places->popup(share->geometry().topRight()); return places->isVisible(); }));
    EXPECT_EQ(titlesOf(*places).mid(0, 2), QStringList({ QStringLiteral("Captures"), QStringLiteral("Work") }));
    const QRect shown = share->geometry().united(places->geometry()).united(QRect(window->mapToGlobal(QPoint(0, 0)), QSize(window->width(), 80)));
    desktop.shownScreen(shown).save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/share-menu.png")));

    actionTitled(*places, QStringLiteral("Captures"))->trigger();
    share->hide();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !alerts->alerts.isEmpty(); }));
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("Internal error title"));
    EXPECT_FALSE(KLAppStatus::isPublishInProgress()) << "the share menu is usable again";
    EXPECT_EQ(shownMenuTitled(QString()), nullptr);

    KLAlertPresenter::setSharedPresenter(nullptr);
    accounts.deleteAccountWithId(accounts.accountInformation().back()->getAccountId());
    mainwindowtests::releaseMainWindow(controller);
}

} // namespace
