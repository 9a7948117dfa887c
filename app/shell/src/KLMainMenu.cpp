/*
 * Builds the application's menu bar and runs what its items ask for. Items carry an action name
 * and a tag; declareActions() ties names to functions, and the names listed in
 * KLMenuValidation::chainActions() are passed on to a responder by forwardToChain(). Validation
 * takes the opposite path: validateMenuItem() collects a KLMenuState through currentState() and
 * leaves the decision to KLMenuValidation. Titles, check marks and submenus that depend on the
 * moment are refreshed from the menus' aboutToShow signals, through item pointers that the build
 * methods stored. Print, PDF, export and library import actions are held in members while they
 * run, and currentState() reads those same members.
 */
#include "app/shell/KLMainMenu.h"

#include "KLShellLogging.h"
#include "KLShellStrings.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureSessionService.h"
#include "app/capture/KLRecordSessionService.h"
#include "app/export/KLDocumentExportAction.h"
#include "app/export/KLDocumentPrintAction.h"
#include "app/export/KLExportAsPdfAction.h"
#include "app/export/KLSendToCommands.h"
#include "app/export/KLShareCommands.h"
#include "app/imageeditor/KLAnnotationPropertyActionBase.h"
#include "app/imageeditor/KLEmptyCanvasAction.h"
#include "app/import/KLClipboardImportAction.h"
#include "app/import/KLImportPanel.h"
#include "app/library/KLSourceListValidation.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/mainwindow/KLMainWindowFrame.h"
#include "app/menus/KLCommunityInvite.h"
#include "app/menus/KLMenuServices.h"
#include "app/menus/KLShareMenu.h"
#include "app/menus/KLWebPageOpener.h"
#include "app/migration/KLKelvanoDBMigrateAction.h"
#include "app/organize/KLTrashDeleteAction.h"
#include "app/publishing/KLSendToAppList.h"
#include "app/shell/KLImportEntry.h"
#include "app/shell/KLMenuResponders.h"
#include "app/survey/KLSurveyAction.h"
#include "app/tutorial/KLTutorialStarter.h"
#include "app/tutorial/KLWhatsNewController.h"
#include "app/webcapture/KLWebBrowserAction.h"

#include "shared/appservices/KLActionItemValidator.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLibraryChooser.h"
#include "shared/appservices/KLMainLayout.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLSendToService.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/library/KLKelvanoLibrarySearch.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/ui/KLMenuKeyEquivalents.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/MenuValidator.h"
#include "platform/ui/ResponderChain.h"

#include <QActionGroup>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

using platform::ActionItem;

// Marks the Send To submenu's own entry in the Share menu, not the applications listed inside it,
// whose tags are read as indexes.
constexpr qint64 kSendToTag = -9;
constexpr qint64 kTimedCaptureTag = -6;
// Shared by the menu item, the responder lookup and the probe in updateLockMenu(), which must all
// use the same name. It also has to be a key of chainActions(), since validatesForChain()
// translates it there.
const QString kLockAction = QStringLiteral("updateLockState:");

// Dereferences the session handler without a test, so one has to exist by the time a capture
// command runs.
KLCaptureSessionService &captureService()
{
    return *KLCaptureSessionService::sessionHandler();
}

// May be null while no such service is registered, so the stop and cancel commands test it first.
std::shared_ptr<KLCaptureAndRecordProcessHandler> processHandler()
{
    return KLAppServices::appServices().serviceForKey<KLCaptureAndRecordProcessHandler>(kCaptureProcessService);
}

std::shared_ptr<KLMainLayout> mainLayout()
{
    return KLAppServices::appServices().serviceForKey<KLMainLayout>(kMainLayoutService);
}

// Asks for the same service key as mainLayout() but under the window controller's type. The result
// is null when there is none, and callers must test it before use.
std::shared_ptr<KLMainWindowController> mainWindowController()
{
    return KLAppServices::appServices().serviceForKey<KLMainWindowController>(kMainLayoutService);
}

// The browser the View menu sorts, while the main window shows one.
KLThumbnailBrowser *mainWindowBrowser()
{
    // The shared pointer is only a local here, so the browser returned is not kept alive by the
    // caller. Use it at once and don't store it.
    const auto controller = mainWindowController();
    return controller ? controller->browserController() : nullptr;
}

// The dictionary of a resource the menu's command needs; nullopt, logged,
// when the program has none, and then the command does nothing.
std::optional<QVariantMap> bundlePropertyList(const QString &name)
{
    const platform::Result<QVariant> list = platform::Bundle::mainBundle().propertyListResource(name);
    if (!list) {
        qCWarning(lcShell).noquote() << list.error().localizedDescription();
        return std::nullopt;
    }
    // A resource that isn't a dictionary gives an empty map, not nullopt, because
    // QVariant::toMap() converts that way. Callers must therefore also cope with missing keys.
    return list->toMap();
}

// What the Share menu's commands take: the document open in the editor,
// else the library's selection.
QStringList mainMenuSendToDocuments()
{
    const KLEngine &engine = KLEngine::sharedEngine();
    // A document with an empty key counts as no document, and the library's selection is used
    // instead. With an open document of key K the result is the one-element list { K }, whatever
    // the library has selected.
    if (const auto document = engine.activeDocument(); document && !document->documentKey().isEmpty())
        return { document->documentKey() };
    return engine.selectedDocuments();
}

// The share menu's type of the application menu.
constexpr int kApplicationShareMenu = 1;

QList<qint32> mainMenuSendToMediaTypes()
{
    // Derived from the same document list that the commands send, so the Send To menu is offered
    // for what would really be sent.
    return KLMenuServices::mediaTypesOfDocuments(mainMenuSendToDocuments());
}

} // namespace

// The main window comes as a function and is asked for when a command runs, so a window created or
// replaced later is still found. The import queue is kept by reference and must outlive this
// object.
KLMainMenu::KLMainMenu(std::function<QWidget *()> mainWindow, KLQueuedImports &imports)
    : mMainWindow(std::move(mainWindow)), mImports(imports)
{
    // Passes the member, not the parameter: the parameter has been moved from by now and would be
    // an empty function.
    KLSendToCommands::registerCommands(mMainWindow);
    KLShareCommands::registerCommands();
    // Comes after the members are set, because the declared commands capture this object and use
    // its window function and import queue.
    declareActions();
}

// Undoes the two registrations of the constructor in reverse order.
KLMainMenu::~KLMainMenu()
{
    KLShareCommands::unregisterCommands();
    KLSendToCommands::unregisterCommands();
}

void KLMainMenu::declareActions()
{
    // The capture kind is passed as a function and evaluated when the command runs, not when it is
    // declared. The inner lambda holds copies of it and of the source text, as both locals are
    // gone by then.
    const auto capture = [this](const QString &action, std::function<KLCaptureKind()> mode, const QString &source) {
        declareAction(action, [mode, source](QObject *) { captureService().captureWithMode(mode(), source); });
    };
    // Wraps a fixed kind as a function, so that fixed and computed kinds go through the same
    // helper.
    const auto always = [](KLCaptureKind kind) { return [kind] { return kind; }; };
    capture(QStringLiteral("fullscreenCapture:"), always(KLCaptureKind::FullScreen), QStringLiteral("FullScreenCapture DockMenu"));
    capture(QStringLiteral("timedFullscreenCapture:"), always(KLCaptureKind::TimedFullScreen),
            QStringLiteral("TimedFullScreenCapture DockMenu"));
    capture(QStringLiteral("menuCapture:"), always(KLCaptureKind::MenuCapture), QStringLiteral("MenuCapture DockMenu"));
    capture(QStringLiteral("objectCapture:"), always(KLCaptureKind::Window), QStringLiteral("WindowCapture DockMenu"));
    // Hands over the function itself, without calling it, so the kind of selection capture is
    // settled anew whenever the command is used.
    capture(QStringLiteral("selectionCapture:"), &KLCaptureSessionService::selectionCaptureMode,
            QStringLiteral("SelectionCapture DockMenu"));
    // One command serves both recording items of the Capture menu, and the sender's tag is the
    // record type: kFullScreenRecordTag or kAreaRecordTag. Without a sender it records the full
    // screen. Both settings have to be in place before startSession().
    declareAction(QStringLiteral("screenRecord:"), [](QObject *sender) {
        KLRecordSessionService &service = *KLRecordSessionService::sessionHandler();
        service.setExitFullScreen(true);
        service.setRecordType(qint32(sender ? ActionItem::tag(sender) : KLMenuServices::kFullScreenRecordTag));
        service.startSession();
    });
    declareAction(QStringLiteral("stopRecording:"), [](QObject *) {
        if (const auto handler = processHandler())
            handler->recording().stopRecording();
    });
    // A toggle: a paused session resumes, any other is paused. captureMenuWillOpen() takes the
    // item's title from the same isSessionPaused(), so title and effect agree.
    declareAction(QStringLiteral("pauseRecording:"), [](QObject *) {
        KLRecordSessionService &service = *KLRecordSessionService::sessionHandler();
        service.isSessionPaused() ? service.resumeSession() : service.pauseSession();
    });
    declareAction(QStringLiteral("cancelRecording:"), [](QObject *) {
        if (const auto handler = processHandler())
            handler->recording().cancelRecording();
    });
    // Does nothing without an active document.
    declareAction(QStringLiteral("save:"), [](QObject *) {
        if (const auto document = KLEngine::sharedEngine().activeDocument())
            KLDocumentSerializeService::sharedService()->saveDocument(document);
    });
    // Takes the same path as exportVideo: with the same mode. The two names exist as separate menu
    // items with titles of their own, and currentState() treats them alike.
    declareAction(QStringLiteral("saveAs:"), [this](QObject *) { runExport(KLDocumentExportAction::kExportMode); });
    declareAction(QStringLiteral("exportVideo:"), [this](QObject *) { runExport(KLDocumentExportAction::kExportMode); });
    // The member keeps the action alive while it prints and also serves as the busy flag: a second
    // command returns at once, and currentState() reports printing as unavailable until the member
    // is reset.
    declareAction(QStringLiteral("printDocument:"), [this](QObject *) {
        if (mPrintAction)
            return;
        mPrintAction = std::make_shared<KLDocumentPrintAction>(mPrintInfo, mMainWindow());
        // The reset is posted instead of done in the handler, because it may destroy the action,
        // which is still on the call stack while its handler runs.
        mPrintAction->executeWithCompletionHandler([this] { platform::dispatchMain([this] { mPrintAction.reset(); }); });
    });
    // Held and released like the print action: non-null means a PDF export is running, which
    // blocks another and disables the item.
    declareAction(QStringLiteral("exportAsPdf:"), [this](QObject *) {
        if (mPdfExportAction)
            return;
        mPdfExportAction = std::make_shared<KLExportAsPdfAction>(mMainWindow());
        mPdfExportAction->handleExportWithCompletionHandler(
            [this] { platform::dispatchMain([this] { mPdfExportAction.reset(); }); });
    });
    // The sender's tag is the index of the chosen application, so without a sender there is
    // nothing to send to and the command does nothing.
    declareAction(QStringLiteral("sendToOtherApplication:"), [](QObject *sender) {
        if (const auto commands = KLSendToService::registered(); commands && sender)
            commands->sendToApplicationAtIndex(mainMenuSendToDocuments(), ActionItem::tag(sender));
    });
    declareAction(QStringLiteral("mail:"), [](QObject *) {
        if (const auto commands = KLSendToService::registered())
            commands->sendToMail(mainMenuSendToDocuments());
    });
    declareAction(QStringLiteral("createEmptyCanvas:"),
                  [this](QObject *) { KLEmptyCanvasAction().executeWithCompletionHandler(mMainWindow(), {}); });
    declareAction(QStringLiteral("openImportPanel:"), [this](QObject *) { openImportPanel(); });
    declareAction(QStringLiteral("openWebArchive:"), [](QObject *) { KLWebBrowserAction::openWebArchive(); });
    declareAction(QStringLiteral("captureURLFromActiveBrowser:"),
                  [this](QObject *) { KLWebBrowserAction::captureURLFromActiveBrowser(mMainWindow()); });
    declareAction(QStringLiteral("openActiveBrowserURLInKelvano:"),
                  [this](QObject *) { KLWebBrowserAction::openActiveBrowserURLInKelvano(mMainWindow()); });
    // Created on first use and then kept, so later clipboard imports run on the same object.
    declareAction(QStringLiteral("importFromClipboard:"), [this](QObject *) {
        if (!mClipboardImport)
            mClipboardImport = std::make_unique<KLClipboardImportAction>();
        mClipboardImport->executeAction();
    });
    declareAction(QStringLiteral("chooseLibrary:"), [](QObject *) {
        if (const auto chooser = KLLibraryChooser::registered())
            chooser->chooseLibrary();
    });
    // The name is matched as a plain string, odd capital included. buildFileMenu() uses the same
    // spelling, and changing one of the two alone would part the item from its command.
    declareAction(QStringLiteral("importKelvanolIbrary:"), [this](QObject *) { importKelvanoLibrary(); });
    declareAction(QStringLiteral("createLibrary:"), [](QObject *) {
        if (const auto chooser = KLLibraryChooser::registered())
            chooser->createLibrary();
    });
    declareAction(QStringLiteral("showPreferencePanel:"), [](QObject *) { KLPreferenceSession::openOnPane(0); });
    declareAction(QStringLiteral("openPreferenceExport:"), [](QObject *) { KLPreferenceSession::openOnPane(4); });
    // The address is a function too, so the URL is worked out when the item is chosen and not
    // while the menus are being set up.
    const auto webPage = [this](const QString &action, std::function<QUrl()> address) {
        declareAction(action, [this, address](QObject *) { KLWebPageOpener::open(address(), mMainWindow()); });
    };
    webPage(QStringLiteral("displayHelp:"), [] { return QUrl(KLValue::FAQUrl()); });
    webPage(QStringLiteral("showVideoTutorials:"), &KLValue::getVideoTutorialsURL);
    webPage(QStringLiteral("contactSupport:"), &KLValue::getSupportURL);
    declareAction(QStringLiteral("quenfieldSite:"), [this](QObject *) {
        // Every failure ends in an empty URL: a missing resource gives an empty map, and a missing
        // SiteLink gives an empty string.
        const QUrl site(bundlePropertyList(QStringLiteral("KLRegisterLink"))
                            .value_or(QVariantMap())
                            .value(QStringLiteral("SiteLink"))
                            .toString());
        // Opens https addresses only. An empty URL has no scheme, so it stops here as well and
        // nothing happens.
        if (site.scheme() == QStringLiteral("https"))
            KLWebPageOpener::open(site, mMainWindow());
    });
    declareAction(QStringLiteral("invokeTutorial:"), [](QObject *) { KLTutorialStarter::invokeTutorial(); });
    declareAction(QStringLiteral("takeSurvey:"), [](QObject *) {
        // An instance of the command's own, a notification service until the survey has ended.
        const std::shared_ptr<KLSurveyAction> survey = KLSurveyAction::make();
        // The handler holds only a weak pointer, so a survey object that stores its handler
        // doesn't keep itself alive. If the survey is already gone when the posted call runs,
        // lock() gives null and nothing is unregistered.
        survey->handleSurveyActionWithCompletion([weak = std::weak_ptr<KLSurveyAction>(survey)] {
            platform::dispatchMain([weak] {
                if (const auto ended = weak.lock())
                    KLAppServices::appServices().unregisterNotificationService(ended, kNotificationService);
            });
        });
    });
    declareAction(QStringLiteral("whatsNew:"), [](QObject *) {
        // The controller lives until its window has closed.
        auto controller = std::make_shared<KLWhatsNewController>();
        // The posted lambda does nothing but hold a reference. Should the controller drop its
        // callback on finishing, the last release then comes in the posted call and not in the
        // midst of the controller's own code.
        controller->showWhatsNewWithCompletionCallback([controller] { platform::dispatchMain([controller] {}); });
    });
    declareAction(QStringLiteral("joinDiscordAction:"), [this](QObject *) { KLCommunityInvite::join(mMainWindow()); });
    declareAction(QStringLiteral("tellAFriend:"), [this](QObject *) { tellAFriend(); });
    // showNormal() brings back a minimised window but also ends a maximised or full-screen state.
    // raise() and activateWindow() then put it in front and give it the keyboard focus.
    declareAction(QStringLiteral("showKelvano:"), [this](QObject *) {
        if (QWidget *window = mMainWindow()) {
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
    });
    declareAction(QStringLiteral("emptyTrash:"), [](QObject *) {
        std::make_shared<KLTrashDeleteAction>()->executeEmptyTrashActionWithCompletionHandler({});
    });
    // Split off for the commands that go to the main window's controller; they are declared in the
    // same table.
    declareWindowActions();
    const QHash<QString, QString> &chain = KLMenuValidation::chainActions();
    for (auto it = chain.cbegin(); it != chain.cend(); ++it) {
        // Copied into a local so that the lambda captures the name by value; the iterator is gone
        // when the command runs.
        const QString action = it.key();
        declareAction(action, [this, action](QObject *sender) { forwardToChain(action, sender); });
    }
}

// The layout commands differ only in the option they record and the controller method they call,
// so a table drives one shared lambda. A new layout needs a row here and an item in
// buildViewMenu().
void KLMainMenu::declareWindowActions()
{
    using Show = void (KLMainWindowController::*)();
    const std::tuple<QString, qint32, Show> layouts[] = {
        { QStringLiteral("showOnlyBrowser:"), KLMenuValidation::kBrowserOnly, &KLMainWindowController::showOnlyBrowser },
        { QStringLiteral("showWorkbenchTools:"), KLMenuValidation::kEditingTools, &KLMainWindowController::showEditMode },
        { QStringLiteral("showOnlyWorkbench:"), KLMenuValidation::kOnlyWorkbench,
          &KLMainWindowController::showOnlyWorkbench },
        { QStringLiteral("showWorkbenchCaptureTray:"), KLMenuValidation::kCaptureTray,
          &KLMainWindowController::showHideCaptureTray },
    };
    for (const auto &[action, option, show] : layouts) {
        // Structured bindings can't be captured directly before C++20, hence the init-captures,
        // which copy both values.
        declareAction(action, [this, option = option, show = show](QObject *) {
            // Recorded even when there is no main window controller. currentState() passes it on
            // as viewOption.
            mCurrentViewOption = option;
            // The member pointer is applied to the raw pointer because std::shared_ptr has no ->*
            // operator.
            if (const auto controller = mainWindowController())
                (controller.get()->*show)();
        });
    }
    // Toggles: passes the opposite of what is shown now. viewMenuWillOpen() words the title from
    // the same query.
    declareAction(QStringLiteral("showInformationView:"), [](QObject *) {
        if (const auto controller = mainWindowController())
            controller->showInfo(!controller->isInfoShown());
    });
    declareAction(QStringLiteral("enterFullScreenMode:"), [](QObject *) {
        if (const auto controller = mainWindowController())
            controller->frame().toggleFullScreen();
    });
    // The tag is the position that buildViewMenu() gave the item. Menu_SortByName is second in its
    // list, so choosing it calls sortByField(1).
    declareAction(QStringLiteral("sortByField:"), [](QObject *sender) {
        if (KLThumbnailBrowser *browser = mainWindowBrowser())
            browser->sortByField(int(ActionItem::tag(sender)));
    });
    // Works like sortByField: with its own numbering: Menu_SortAscending sends 0 and
    // Menu_SortDescending sends 1.
    declareAction(QStringLiteral("sortByOrder:"), [](QObject *sender) {
        if (KLThumbnailBrowser *browser = mainWindowBrowser())
            browser->sortByOrder(int(ActionItem::tag(sender)));
    });
}

// The responder is looked up by the menu's action name but performs the action under the name that
// chainActions() maps it to. When no responder takes the action, nothing happens.
void KLMainMenu::forwardToChain(const QString &action, QObject *sender)
{
    if (platform::Responder *target = KLMenuResponders::target(action, mMainWindow()))
        target->performAction(KLMenuValidation::chainActions().value(action), sender);
}

// Keeps the recorded view option in step with a layout change that didn't come from the View menu.
// Any layout other than kEditLayout counts as browser only, and an earlier choice such as
// kCaptureTray is overwritten.
void KLMainMenu::willSwitchToMode(qint32 layout)
{
    mCurrentViewOption = layout == KLMainLayout::kEditLayout ? KLMenuValidation::kEditingTools : KLMenuValidation::kBrowserOnly;
}

// --- The menus -----------------------------------------------------------------------------------

QMenu *KLMainMenu::addMenu(QMenuBar &menuBar, const QString &titleKey)
{
    QMenu *menu = menuBar.addMenu(localizedShellString(titleKey));
    // Qt hides the tool tips of menu items unless the menu asks for them.
    menu->setToolTipsVisible(true);
    // Needed for each menu that is made; submenus created directly with QMenu::addMenu() have to
    // be attached by hand, as Align, Sort By and Send To are.
    platform::MenuValidator::attach(menu);
    return menu;
}

// No triggered signal is connected here: the item holds its action name, this object as the
// target, and the tag. The name must therefore match one passed to declareAction() or listed in
// chainActions(). The menu owns the returned item.
QAction *KLMainMenu::addItem(QMenu *menu, const QString &titleKey, const QString &action, qint64 tag)
{
    QAction *item = menu->addAction(localizedShellString(titleKey));
    ActionItem::setAction(item, action, this);
    ActionItem::setTag(item, tag);
    return item;
}

// The order of the calls is the order in the bar, since addMenu() appends. Run this before using
// the refresh methods, which rely on the items stored here.
void KLMainMenu::fillMenuBar(QMenuBar &menuBar)
{
    buildFileMenu(menuBar);
    buildEditMenu(menuBar);
    buildLayerMenu(menuBar);
    buildViewMenu(menuBar);
    buildCaptureMenu(menuBar);
    buildShareMenu(menuBar);
    buildWindowMenu(menuBar);
    buildHelpMenu(menuBar);
}

void KLMainMenu::buildFileMenu(QMenuBar &menuBar)
{
    QMenu *menu = addMenu(menuBar, QStringLiteral("Menu_File"));
    addItem(menu, QStringLiteral("Menu_NewCanvas"), QStringLiteral("createEmptyCanvas:"))->setShortcut(QKeySequence::New);
    addItem(menu, QStringLiteral("Menu_Import"), QStringLiteral("openImportPanel:"))->setShortcut(QKeySequence::Open);
    addItem(menu, QStringLiteral("Menu_OpenInEditor"), QStringLiteral("openChosenCapture:"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    addItem(menu, QStringLiteral("Menu_ImportClipboard"), QStringLiteral("importFromClipboard:"));
    // Kept because its visibility is refreshed at every opening of the menu.
    mImportKelvanoLibraryItem = addItem(menu, QStringLiteral("Menu_ImportKelvanoLibrary"), QStringLiteral("importKelvanolIbrary:"));
    // The connection names no receiver object, so it lasts as long as the menu does. This object
    // must still exist whenever the menu opens; the same holds for the other aboutToShow
    // connections.
    QObject::connect(menu, &QMenu::aboutToShow, [this] { fileMenuWillOpen(); });
    // Sets the visibility from the start, before the first opening. It needs the item stored
    // above.
    showKelvanoLibraryImport();
    menu->addSeparator();
    addItem(menu, QStringLiteral("Menu_Save"), QStringLiteral("save:"))->setShortcut(QKeySequence::Save);
    addItem(menu, QStringLiteral("Menu_SaveAs"), QStringLiteral("saveAs:"))->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // Kept because fileMenuWillOpen() changes its title.
    mExportVideoItem = addItem(menu, QStringLiteral("Export_Video"), QStringLiteral("exportVideo:"));
    addItem(menu, QStringLiteral("Menu_ExportPdf"), QStringLiteral("exportAsPdf:"));
    addItem(menu, QStringLiteral("Menu_Print"), QStringLiteral("printDocument:"))->setShortcut(QKeySequence::Print);
    menu->addSeparator();
    // This item and the smart collection item below share createCollection: and differ only by
    // tag, which tells the receiver which kind to create.
    addItem(menu, QStringLiteral("Menu_NewCollection"), QStringLiteral("createCollection:"),
            KLSourceListValidation::kUserCollectionTag);
    addItem(menu, QStringLiteral("Menu_NewSmartCollection"), QStringLiteral("createCollection:"),
            KLSourceListValidation::kSmartCollectionTag);
    addItem(menu, QStringLiteral("Menu_RenameCollection"), QStringLiteral("renameCollection:"));
    addItem(menu, QStringLiteral("Menu_DuplicateCollection"), QStringLiteral("duplicateCollection:"));
    addItem(menu, QStringLiteral("Menu_EditSmartCollection"), QStringLiteral("editSmartCollection:"));
    addItem(menu, QStringLiteral("Menu_DeleteCollection"), QStringLiteral("deleteCollection:"));
    addItem(menu, QStringLiteral("Menu_EmptyTrash"), QStringLiteral("emptyTrash:"));
    menu->addSeparator();
    addItem(menu, QStringLiteral("Menu_ChooseLibrary"), QStringLiteral("chooseLibrary:"));
    addItem(menu, QStringLiteral("Menu_CreateLibrary"), QStringLiteral("createLibrary:"));
}

// The item shows only while a library path is remembered; an empty path hides it.
void KLMainMenu::showKelvanoLibraryImport()
{
    mImportKelvanoLibraryItem->setVisible(!KLKelvanoLibrarySearch::rememberedPath().isEmpty());
}

void KLMainMenu::fileMenuWillOpen()
{
    showKelvanoLibraryImport();
    KLEditModeController *editing = mainWindowController() ? mainWindowController()->editModeController() : nullptr;
    // Asks the same handlesExportAction() that runExport() asks, so the title tells whether the
    // command will export the selected region or the document.
    mExportVideoItem->setText(localizedShellString(editing && editing->handlesExportAction() ? QStringLiteral("Export_Selected_Region")
                                                                                             : QStringLiteral("Export_Video")));
}

// Has three outcomes: nothing while an earlier export is still held, a hand-over to the edit-mode
// controller when that handles exports itself, or a new KLDocumentExportAction. The hand-over
// never sets mExportAction, so it doesn't count as a running export here.
void KLMainMenu::runExport(quint64 mode)
{
    if (mExportAction)
        return;
    const auto controller = mainWindowController();
    // The edit-mode controller is null without a main window controller, and the export then goes
    // on to the document action.
    if (KLEditModeController *editing = controller ? controller->editModeController() : nullptr; editing && editing->handlesExportAction()) {
        editing->handleExportAction();
        return;
    }
    mExportAction = std::make_shared<KLDocumentExportAction>(mMainWindow());
    // The mode has to be set before the export starts on the next call.
    mExportAction->setExportMode(mode);
    // Let go once its completion has returned.
    mExportAction->handleExportWithSender(KLDocumentExportAction::kMenuSender,
                                          [this] { platform::dispatchMain([this] { mExportAction.reset(); }); });
}

// Supplies exportTargetAvailable for saveAs: and exportVideo:, with the same order of questions as
// runExport(): the edit-mode controller first, then the document export.
bool KLMainMenu::canExport() const
{
    const auto controller = mainWindowController();
    KLEditModeController *editing = controller ? controller->editModeController() : nullptr;
    if (editing && editing->handlesExportAction())
        return true;
    // For a document export both must hold: no earlier one is still held in the member, and the
    // action's own check passes. Asking for kExportMode alone is enough, because both commands run
    // in that mode.
    return !mExportAction
        && KLDocumentExportAction::shouldEnableForExportMode(KLDocumentExportAction::kExportMode, KLDocumentExportAction::kMenuSender);
}

void KLMainMenu::openImportPanel()
{
    const QStringList paths = KLImportPanel::choosePaths(mMainWindow());
    // With no path chosen, no import is started.
    if (!paths.isEmpty())
        KLImportEntry::importPaths(mImports, paths);
}

void KLMainMenu::importKelvanoLibrary()
{
    // A non-null member means that a migration runs, which currentState() reports as
    // libraryMigrationRuns. The new action is created first, and the assignment then destroys the
    // one before it.
    mDbMigrateAction = std::make_unique<KLKelvanoDBMigrateAction>(mMainWindow());
    // The raw pointer is the context object of the zero timer in the handler. Qt drops a timer
    // call whose context has been destroyed, so a late completion of a replaced action can't reset
    // its successor.
    KLKelvanoDBMigrateAction *action = mDbMigrateAction.get();
    action->setMigrateType(KLKelvanoDBMigrateAction::kDocumentImport);
    // Dropped once its completion has returned; a newer import has replaced (and ended) it already.
    action->migrateWithCompletionHandler(
        [this, action](quint64, const QString &) { QTimer::singleShot(0, action, [this] { mDbMigrateAction.reset(); }); });
}

// None of this menu's actions has a command of its own in declareActions(). They need an entry in
// chainActions() to reach the responder that forwardToChain() finds.
void KLMainMenu::buildEditMenu(QMenuBar &menuBar)
{
    QMenu *menu = addMenu(menuBar, QStringLiteral("Menu_Edit"));
    addItem(menu, QStringLiteral("Menu_Undo"), QStringLiteral("undoFromFirstResponder:"))->setShortcut(QKeySequence::Undo);
    // Fixed to Ctrl+Shift+Z on all systems, where QKeySequence::Redo would give Ctrl+Y on Windows.
    addItem(menu, QStringLiteral("Menu_Redo"), QStringLiteral("redoFromFirstResponder:"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    menu->addSeparator();
    addItem(menu, QStringLiteral("Menu_Cut"), QStringLiteral("cut:"))->setShortcut(QKeySequence::Cut);
    addItem(menu, QStringLiteral("Menu_Copy"), QStringLiteral("copy:"))->setShortcut(QKeySequence::Copy);
    addItem(menu, QStringLiteral("Menu_Paste"), QStringLiteral("paste:"))->setShortcut(QKeySequence::Paste);
    addItem(menu, QStringLiteral("Menu_Delete"), QStringLiteral("delete:"))->setShortcut(QKeySequence::Delete);
    addItem(menu, QStringLiteral("Menu_SelectAll"), QStringLiteral("selectAll:"))->setShortcut(QKeySequence::SelectAll);
    addItem(menu, QStringLiteral("Menu_Duplicate"), QStringLiteral("duplicateFromFirstResponder:"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    addItem(menu, QStringLiteral("Menu_InvertSelection"), QStringLiteral("invertSelectionOfFirstResponder:"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    addItem(menu, QStringLiteral("Menu_Split"), QStringLiteral("split:"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
}

void KLMainMenu::buildLayerMenu(QMenuBar &menuBar)
{
    mLayerMenu = addMenu(menuBar, QStringLiteral("Menu_Image"));
    addItem(mLayerMenu, QStringLiteral("Menu_BringForward"), QStringLiteral("frontLayer:"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
    addItem(mLayerMenu, QStringLiteral("Menu_SendBackward"), QStringLiteral("backLayer:"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
    // Belongs at index 2, right before the lock item. layerMenuWillOpen() takes it out and puts it
    // back by that number, so adding an item above it means changing the number there too.
    mBringTopmost = addItem(mLayerMenu, QStringLiteral("Menu_BringTopmost"), QStringLiteral("bringAnnotationTopmost:"));
    // Starts out as Lock; updateLockMenu() later changes text and tag together.
    mLockItem = addItem(mLayerMenu, QStringLiteral("Lock"), kLockAction, KLMenuValidation::kLockTag);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // Either event can change the answer: another annotation is selected, or the lock of the
    // selected one changes. Both therefore lead to updateLockMenu().
    for (const QString &name : { kAnnotationSelectionChangedNotification, kKLAnnotationUpdateLockNotification })
        mLockObservers.push_back(center.addObserver(name, [this](const platform::Notification &) { updateLockMenu(); }));
    addItem(mLayerMenu, QStringLiteral("Menu_FlipHorizontal"), QStringLiteral("flipHorizontal:"));
    addItem(mLayerMenu, QStringLiteral("Menu_FlipVertical"), QStringLiteral("flipVertical:"));
    QMenu *align = mLayerMenu->addMenu(localizedShellString(QStringLiteral("Menu_Align")));
    mAlignMenu = align;
    // Added without addMenu(), so the validator has to be attached here.
    platform::MenuValidator::attach(align);
    // The position in this list becomes the item's tag, from 0 for Menu_AlignLeft to 5 for
    // Menu_AlignBottom. The tag is all that tells the alignments apart, so reordering the list
    // changes what the items do.
    const QStringList alignments { QStringLiteral("Menu_AlignLeft"), QStringLiteral("Menu_AlignCenter"),
                                   QStringLiteral("Menu_AlignRight"), QStringLiteral("Menu_AlignTop"),
                                   QStringLiteral("Menu_AlignMiddle"), QStringLiteral("Menu_AlignBottom") };
    for (qsizetype tag = 0; tag < alignments.size(); ++tag)
        addItem(align, alignments.at(tag), QStringLiteral("alignAnnotations:"), tag);
    mLayerMenu->addSeparator();
    addItem(mLayerMenu, QStringLiteral("Menu_ResizeDocument"), QStringLiteral("resizeDocument:"));
    addItem(mLayerMenu, QStringLiteral("Menu_SelectCanvas"), QStringLiteral("selectCanvas:"));
    addItem(mLayerMenu, QStringLiteral("Menu_FitCanvas"), QStringLiteral("resizeCanvasToFitAnnotations:"));
    addItem(mLayerMenu, QStringLiteral("Menu_CanvasColor"), QStringLiteral("changeCanvasColor:"));
    mLayerMenu->addSeparator();
    addItem(mLayerMenu, QStringLiteral("Menu_ClearAnnotations"), QStringLiteral("clearAnnotations:"));
    addItem(mLayerMenu, QStringLiteral("Menu_RevertToOriginal"), QStringLiteral("revertToOriginal:"));
    addItem(mLayerMenu, QStringLiteral("Menu_Flatten"), QStringLiteral("flattenImage:"));
    QObject::connect(mLayerMenu, &QMenu::aboutToShow, [this] { layerMenuWillOpen(); });
}

void KLMainMenu::buildViewMenu(QMenuBar &menuBar)
{
    mViewMenu = addMenu(menuBar, QStringLiteral("Menu_View"));
    addItem(mViewMenu, QStringLiteral("Menu_ShowOnlyBrowser"), QStringLiteral("showOnlyBrowser:"));
    addItem(mViewMenu, QStringLiteral("Menu_ShowWorkbenchTools"), QStringLiteral("showWorkbenchTools:"));
    addItem(mViewMenu, QStringLiteral("Menu_ShowOnlyWorkbench"), QStringLiteral("showOnlyWorkbench:"));
    // The title set here is provisional, like that of the information item below;
    // viewMenuWillOpen() chooses between the show and hide wording.
    mCaptureTrayItem = addItem(mViewMenu, QStringLiteral("Hide_Collection_Tray"), QStringLiteral("showWorkbenchCaptureTray:"));
    mShowInfoViewMenuItem = addItem(mViewMenu, QStringLiteral("Show_InformationView"), QStringLiteral("showInformationView:"));
    mSortMenu = mViewMenu->addMenu(localizedShellString(QStringLiteral("Menu_SortBy")));
    platform::MenuValidator::attach(mSortMenu);
    // One choice of each group: shown as radio items.
    const auto sortItems = [this](const QString &action, const QStringList &titleKeys) {
        // Each call makes its own group, so choosing a field leaves the chosen order alone. The
        // menu is the group's parent and deletes it.
        auto *group = new QActionGroup(mSortMenu);
        group->setExclusive(true);
        // The tag is the position in the list, so Menu_SortByDate gets 0 and Menu_SortByName gets
        // 1. The sort commands send this number and markSortItems() compares it with the stored
        // criteria, so the order of the titles must not change on its own.
        for (qsizetype tag = 0; tag < titleKeys.size(); ++tag) {
            QAction *item = addItem(mSortMenu, titleKeys.at(tag), action, tag);
            item->setCheckable(true);
            group->addAction(item);
        }
    };
    sortItems(QStringLiteral("sortByField:"), { QStringLiteral("Menu_SortByDate"), QStringLiteral("Menu_SortByName") });
    mSortMenu->addSeparator();
    sortItems(QStringLiteral("sortByOrder:"),
              { QStringLiteral("Menu_SortAscending"), QStringLiteral("Menu_SortDescending") });
    mViewMenu->addSeparator();
    // Ctrl+= as well: the zoom-in key without Shift, as other desktop programs take it.
    addItem(mViewMenu, QStringLiteral("Menu_ZoomIn"), QStringLiteral("zoomIn:"))
        ->setShortcuts(QKeySequence::keyBindings(QKeySequence::ZoomIn) << QKeySequence(Qt::CTRL | Qt::Key_Equal));
    addItem(mViewMenu, QStringLiteral("Menu_ZoomOut"), QStringLiteral("zoomOut:"))->setShortcut(QKeySequence::ZoomOut);
    addItem(mViewMenu, QStringLiteral("Menu_ActualSize"), QStringLiteral("actualSize:"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    addItem(mViewMenu, QStringLiteral("Menu_ZoomToFit"), QStringLiteral("zoomToFit:"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
    mViewMenu->addSeparator();
    mEnterFullScreenMenuItem = addItem(mViewMenu, QStringLiteral("Enter_FullScreen"), QStringLiteral("enterFullScreenMode:"));
    mEnterFullScreenMenuItem->setShortcut(QKeySequence::FullScreen);
    QObject::connect(mViewMenu, &QMenu::aboutToShow, [this] { viewMenuWillOpen(); });
}

void KLMainMenu::buildCaptureMenu(QMenuBar &menuBar)
{
    mCaptureMenu = addMenu(menuBar, QStringLiteral("Menu_Capture"));
    // Adds an item and notes the name of its entry in the hot key table. Items added with
    // addItem() instead, such as stop and pause, get no shortcut from that table.
    const auto captureItem = [this](const QString &titleKey, const QString &action, const QString &hotKey, qint64 tag) {
        QAction *item = addItem(mCaptureMenu, titleKey, action, tag);
        mHotKeyItems.append({ item, hotKey });
        return item;
    };
    captureItem(QStringLiteral("Menu_CaptureFullScreen"), QStringLiteral("fullscreenCapture:"),
                QStringLiteral("Fullscreen Capture"), 6);
    // Kept because its title contains the delay, which captureMenuWillOpen() fills in.
    mTimedCaptureItem = captureItem(QStringLiteral("Menu_CaptureTimed"), QStringLiteral("timedFullscreenCapture:"),
                                    QStringLiteral("Timed Fullscreen Capture"), kTimedCaptureTag);
    captureItem(QStringLiteral("Menu_CaptureArea"), QStringLiteral("selectionCapture:"), QStringLiteral("Selection Capture"), -2);
    captureItem(QStringLiteral("Menu_CaptureWindow"), QStringLiteral("objectCapture:"), QStringLiteral("Object Capture"), 3);
    captureItem(QStringLiteral("Menu_CaptureMenu"), QStringLiteral("menuCapture:"), QStringLiteral("Menu Capture"), 7);
    mCaptureMenu->addSeparator();
    captureItem(QStringLiteral("Menu_RecordFullScreen"), QStringLiteral("screenRecord:"),
                QStringLiteral("Fullscreen Recording"), KLMenuServices::kFullScreenRecordTag);
    captureItem(QStringLiteral("Menu_RecordArea"), QStringLiteral("screenRecord:"), QStringLiteral("Selection Recording"),
                KLMenuServices::kAreaRecordTag);
    addItem(mCaptureMenu, QStringLiteral("Menu_StopRecording"), QStringLiteral("stopRecording:"));
    mPauseOrResumeRecord = addItem(mCaptureMenu, QString(), QStringLiteral("pauseRecording:"));
    // The title for a session that isn't paused; captureMenuWillOpen() replaces it with the one
    // that fits the current session.
    mPauseOrResumeRecord->setText(KLMenuServices::pauseResumeTitle(false));
    addItem(mCaptureMenu, QStringLiteral("Menu_CancelRecording"), QStringLiteral("cancelRecording:"));
    mCaptureMenu->addSeparator();
    addItem(mCaptureMenu, QStringLiteral("Menu_CaptureBrowserURL"), QStringLiteral("captureURLFromActiveBrowser:"));
    addItem(mCaptureMenu, QStringLiteral("Menu_OpenBrowserURL"), QStringLiteral("openActiveBrowserURLInKelvano:"));
    addItem(mCaptureMenu, QStringLiteral("Menu_OpenWebArchive"), QStringLiteral("openWebArchive:"));
    QObject::connect(mCaptureMenu, &QMenu::aboutToShow, [this] { captureMenuWillOpen(); });
    // Must follow the captureItem() calls, since it walks the list they fill.
    showHotKeys();
    // Changes may be made on any thread; the menu's items change on its own.
    mDefaultsObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::kUserDefaultsDidChangeNotification, &platform::UserDefaults::standardUserDefaults(),
        [this](const platform::Notification &) {
            // With the menu as context, the call runs at once when made on the menu's thread and
            // is otherwise posted to that thread's event loop.
            QMetaObject::invokeMethod(mCaptureMenu.data(), [this] { showHotKeys(); });
        });
}

// Copies the hot keys from the user defaults onto the capture items. It runs once while the menu
// is built and again after changes to the defaults.
void KLMainMenu::showHotKeys()
{
    const QVariantMap hotKeys
        = platform::UserDefaults::standardUserDefaults().dictionaryForKey(KLHotKeyTable::kHotKeysValuesKey);
    // The notification comes for other settings too, so an unchanged table ends the work here. An
    // empty table never counts as already shown, which lets the very first call through even when
    // no hot keys are stored.
    if (hotKeys == mShownHotKeys && !mShownHotKeys.isEmpty())
        return;
    mShownHotKeys = hotKeys;
    for (const auto &[item, hotKey] : mHotKeyItems) {
        // An item that no longer exists is skipped, and the rest are still updated.
        if (!item)
            continue;
        // Cleared first, so an item whose hot key was removed from the table doesn't keep its old
        // shortcut.
        clearKeyEquivalentForMenuItem(*item);
        assignKeyEquivalentForMenuItemFromHotKeys(*item, hotKey, hotKeys);
    }
}

void KLMainMenu::buildShareMenu(QMenuBar &menuBar)
{
    mShareMenu = addMenu(menuBar, QStringLiteral("Menu_Share"));
    KLMenuServices::addMailItem(*mShareMenu, this, KLMenuServices::kMainMenuInitiator, false);
    mShareMenu->addSeparator();
    mSendToMenu = mShareMenu->addMenu(localizedShellString(QStringLiteral("Menu_SendTo")));
    mSendToMenu->setToolTipsVisible(true);
    platform::MenuValidator::attach(mSendToMenu);
    // A submenu's tag sits on its menuAction(), the entry seen in the parent menu.
    ActionItem::setTag(mSendToMenu->menuAction(), kSendToTag);
    QObject::connect(mShareMenu, &QMenu::aboutToShow, [this] { shareMenuWillOpen(); });
    // The list is fetched again whenever the submenu opens, because it depends on the media types
    // of the documents open or selected at that moment.
    QObject::connect(mSendToMenu, &QMenu::aboutToShow, [this] {
        KLMenuServices::getSendToMenuInMenu(*mSendToMenu, this, QStringLiteral("sendToOtherApplication:"),
                                            KLMenuServices::kMainMenuInitiator,
                                            KLMenuServices::sendToMediaType(mainMenuSendToMediaTypes()));
    });
}

void KLMainMenu::buildWindowMenu(QMenuBar &menuBar)
{
    QMenu *menu = addMenu(menuBar, QStringLiteral("Menu_Window"));
    addItem(menu, QStringLiteral("Menu_ShowMainWindow"), QStringLiteral("showKelvano:"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
}

void KLMainMenu::buildHelpMenu(QMenuBar &menuBar)
{
    QMenu *menu = addMenu(menuBar, QStringLiteral("Menu_Help"));
    addItem(menu, QStringLiteral("Menu_DisplayHelp"), QStringLiteral("displayHelp:"))->setShortcut(QKeySequence::HelpContents);
    addItem(menu, QStringLiteral("Menu_VideoTutorials"), QStringLiteral("showVideoTutorials:"));
    addItem(menu, QStringLiteral("Menu_Tutorial"), QStringLiteral("invokeTutorial:"));
    // Decided once, while the menu is built; a later change doesn't add or remove the item.
    if (KLValue::needsWhatsNew())
        addItem(menu, QStringLiteral("Menu_WhatsNew"), QStringLiteral("whatsNew:"));
    addItem(menu, QStringLiteral("Menu_ContactSupport"), QStringLiteral("contactSupport:"));
    menu->addSeparator();
    addItem(menu, QStringLiteral("Menu_TellAFriend"), QStringLiteral("tellAFriend:"));
    addItem(menu, QStringLiteral("Menu_Website"), QStringLiteral("quenfieldSite:"));
    QAction *community = addItem(menu, QStringLiteral("Menu_JoinCommunity"), QStringLiteral("joinDiscordAction:"));
    // Both conditions are read only here, so a change to the user default shows once the menu is
    // built again.
    community->setVisible(KLValue::shouldHandleDiscord() && KLUserDefaults::showDiscordJoinButton());
    menu->addSeparator();
    // The application's controller shows the About window (the helper's About item goes there too).
    QAction *about = menu->addAction(formattedShellString(QStringLiteral("AboutApp"), { KLAppInfo::appName() }));
    // No target is given, unlike in addItem(), so the action isn't directed at this object.
    ActionItem::setAction(about, QStringLiteral("aboutKelvano:"));
    // On macOS Qt moves an item with this role into the application menu.
    about->setMenuRole(QAction::AboutRole);
}

// --- Opening menus -------------------------------------------------------------------------------

void KLMainMenu::layerMenuWillOpen()
{
    const auto document = KLEngine::sharedEngine().activeDocument();
    // Having no document is treated like media type 0: the topmost item is left out in both cases.
    const bool image = !document || document->documentMediaType() == 0;
    // Checks the present contents first, so opening the menu repeatedly neither adds the item
    // twice nor removes it when it is already gone. Taking it out doesn't delete it, as it still
    // belongs to the menu.
    const bool present = mLayerMenu->actions().contains(mBringTopmost.data());
    if (image && present)
        mLayerMenu->removeAction(mBringTopmost);
    else if (!image && !present)
        mLayerMenu->insertAction(mLayerMenu->actions().value(2), mBringTopmost);
    // Align leads somewhere only when one of its items does.
    const QList<QAction *> alignments = mAlignMenu->actions();
    // Brings the items' enabled flags up to date before they are read below. If just one of the
    // six alignments is possible, the Align entry is enabled; if none is, it is greyed out.
    platform::MenuValidator::validate(alignments, mMainWindow());
    mAlignMenu->menuAction()->setEnabled(
        std::any_of(alignments.cbegin(), alignments.cend(), [](const QAction *item) { return item->isEnabled(); }));
}

// Finds out whether the selection is locked by asking the responder if it would accept an unlock.
// If so the item becomes Unlock, and in all other cases, including no responder, it becomes Lock.
void KLMainMenu::updateLockMenu()
{
    // Notifications aren't tied to the menu being open, so the item may be null when one comes.
    if (!mLockItem)
        return;
    // A throwaway item that is never shown; it only carries the unlock tag into the question.
    QAction unlock;
    ActionItem::setTag(&unlock, KLMenuValidation::kUnlockTag);
    platform::Responder *editor = KLMenuResponders::target(kLockAction, mMainWindow());
    const bool unlocks = editor && validatesForChain(*editor, kLockAction, unlock);
    mLockItem->setText(localizedShellString(unlocks ? QStringLiteral("Unlock") : QStringLiteral("Lock")));
    // The tag must change with the text, because the responder gets the item as sender and can
    // tell lock from unlock by it.
    ActionItem::setTag(mLockItem, unlocks ? KLMenuValidation::kUnlockTag : KLMenuValidation::kLockTag);
}

void KLMainMenu::viewMenuWillOpen()
{
    const auto controller = mainWindowController();
    // Without a main window the saved preference stands in for the view's real state.
    const bool infoShown = controller ? controller->isInfoShown() : KLUserDefaults::boolForKey(QStringLiteral("IsInfoNeeded"));
    mShowInfoViewMenuItem->setText(
        localizedShellString(infoShown ? QStringLiteral("Hide_InformationView") : QStringLiteral("Show_InformationView")));
    // With no controller the tray counts as visible, so the title offers to hide it. Titles in
    // this menu name what choosing the item will do, not the present state.
    const bool trayHidden = controller && controller->isCaptureTrayHidden();
    mCaptureTrayItem->setText(
        localizedShellString(trayHidden ? QStringLiteral("Show_Collection_Tray") : QStringLiteral("Hide_Collection_Tray")));
    markSortItems();
    const QWidget *window = mMainWindow();
    mEnterFullScreenMenuItem->setText(localizedShellString(window && window->isFullScreen() ? QStringLiteral("Exit_FullScreen")
                                                                                            : QStringLiteral("Enter_FullScreen")));
}

void KLMainMenu::markSortItems()
{
    KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
    // Without an organizer the check marks stay as they were.
    if (!organizer)
        return;
    const QVariantMap criteria = organizer->collectionsManager().sortCriteriaInfo();
    for (QAction *item : mSortMenu->actions()) {
        const QString action = ActionItem::action(item);
        // One loop serves both groups, as the item's action name tells which of the two criteria
        // its tag is compared with.
        const QString key = action == QStringLiteral("sortByOrder:") ? kSortOrderKey : kSortFieldKey;
        // The separator has no action and is passed over. With a stored field of 1 the item tagged
        // 1, Menu_SortByName, is checked; a missing entry converts to 0 and checks the first item
        // of the group.
        if (!action.isEmpty())
            item->setChecked(ActionItem::tag(item) == criteria.value(key).toLongLong());
    }
}

void KLMainMenu::captureMenuWillOpen()
{
    // The delay is read at each opening, so a changed preference shows without rebuilding the
    // menu. A stored 5 fills the placeholder with 5, and an unset value gives 0.
    setMenuItemTitle(*mTimedCaptureItem,
                     formattedShellString(QStringLiteral("Capture Fullscreen with Delay (%d sec)"),
                                          { KLUserDefaults::valueForKey(QStringLiteral("CountDowntimer")).toLongLong() }));
    mPauseOrResumeRecord->setText(KLMenuServices::pauseResumeTitle(KLRecordSessionService::sessionHandler()->isSessionPaused()));
}

void KLMainMenu::shareMenuWillOpen()
{
    // The sharing accounts after Send To, for the documents the commands take.
    for (QAction *action : std::as_const(mShareAccountItems)) {
        // For an account with a submenu the menu itself is deleted, because it owns the action
        // that stands for it. Deleting the action alone would leave the submenu behind.
        if (QMenu *submenu = action->menu())
            delete submenu;
        else
            delete action;
    }
    // Replaces the list of pointers just deleted. The documents are passed as a function, so they
    // can be looked up when an account is chosen.
    mShareAccountItems = KLShareMenu::appendItems(*mShareMenu, kApplicationShareMenu, [] { return mainMenuSendToDocuments(); });
    const std::shared_ptr<KLMainLayout> layout = mainLayout();
    const QList<qint32> mediaTypes = mainMenuSendToMediaTypes();
    // With no documents the media types are empty and the entry is disabled without asking
    // further. A missing layout service counts as not being in crop mode.
    mSendToMenu->menuAction()->setEnabled(!mediaTypes.isEmpty()
                                          && KLMenuServices::shouldShowSendToMenuItem(layout && layout->isInCropMode(), mediaTypes,
                                                                                      KLVideoSendToAppList::sendToAppList()->count()));
}

// --- Validation ----------------------------------------------------------------------------------

bool KLMainMenu::validatesForChain(platform::Responder &responder, const QString &action, const QAction &item)
{
    // The responder sees the item under the name the action travels by, with its tag.
    QAction probe;
    // Works on a copy because the name has to be translated for the responder, while the item in
    // the menu must keep its own.
    ActionItem::setAction(&probe, KLMenuValidation::chainActions().value(action));
    ActionItem::setTag(&probe, ActionItem::tag(&item));
    probe.setData(item.data());
    return responder.validateMenuItem(probe);
}

// Stands in when there is no item at hand: a blank one is used, so a responder that looks at the
// tag gets no particular one.
KLMenuState KLMainMenu::currentState(const QString &action) const
{
    QAction item;
    return currentState(action, item);
}

// Takes the snapshot that KLMenuValidation decides on. Some fields are filled only for the action
// named, so a state is good for that action and must not be reused for another.
KLMenuState KLMainMenu::currentState(const QString &action, const QAction &item) const
{
    KLMenuState state;
    const KLAppStatus &status = KLAppStatus::appStatus();
    state.actionItemsAllowed = KLActionItemValidator::actionItemValidator()->shouldValidateActionItems();
    state.appStatus = status.getAppStatus();
    state.modalWindow = status.modalStatus();
    state.attachedSheet = KLAppStatus::hasOwnAttachedSheet();
    state.viewOption = mCurrentViewOption;
    // The member is held only from the start of a migration until its completion has been handled,
    // so its presence is the answer.
    state.libraryMigrationRuns = bool(mDbMigrateAction);
    state.importRuns = KLImportHandler::isImporting();
    state.clipboardImportable = KLClipboardImportAction::canExecute();
    state.webArchiveSelected = KLWebBrowserAction::shouldEnableWebArchive();
    state.activeBrowserCaptureRuns = !KLWebBrowserAction::shouldEnableCaptureURLFromActiveBrowser();
    // These checks are made only for the commands that need them; for other actions the fields
    // keep the defaults of KLMenuState.
    if (action == QStringLiteral("saveAs:") || action == QStringLiteral("exportVideo:"))
        state.exportTargetAvailable = canExport();
    if (action == QStringLiteral("printDocument:"))
        state.printAvailable = !mPrintAction && KLDocumentPrintAction::shouldEnable();
    // Without a layout service the check is made for layout 0.
    if (action == QStringLiteral("exportAsPdf:"))
        state.pdfExportAvailable = !mPdfExportAction
            && KLExportAsPdfAction::shouldEnableExportForLayout(mainLayout() ? mainLayout()->activeLayout() : 0);
    // Mail needs a registered service that isn't already sending, and canSendMail() is told
    // whether there are any documents to send.
    if (action == QStringLiteral("mail:")) {
        const auto commands = KLSendToService::registered();
        state.mailAvailable = commands && !commands->isSending()
            && KLMenuServices::canSendMail(!mainMenuSendToDocuments().isEmpty());
    }
    if (action == QStringLiteral("screenRecord:"))
        state.deviceInstallationInProgress = KLCaptureAndRecordProcessHandler::isRegisteredHelperInstallingDevice();
    // With no layout service both fields keep their defaults.
    if (const std::shared_ptr<KLMainLayout> layout = mainLayout()) {
        state.activeLayout = layout->activeLayout();
        state.inCropMode = layout->isInCropMode();
    }
    if (const auto document = KLEngine::sharedEngine().activeDocument())
        state.activeDocumentMediaType = document->documentMediaType();
    const QWidget *window = mMainWindow();
    // Tells whether the keyboard focus is in a text field or the like; false without a main
    // window.
    state.textResponder = window && KLMenuResponders::isTextResponder(platform::ResponderChain::firstResponder(window));
    // The trash is only asked about for emptyTrash:, and the field is false for any other action.
    state.trashCanBeEmptied = action == QStringLiteral("emptyTrash:") && KLTrashDeleteAction::canExecute();
    // The current collection is known by the key stored in the user defaults; its type tells
    // whether the trash is being shown.
    if (KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler())
        state.trashCollection = organizer->collectionsManager().collectionTypeForKey(
                                    KLUserDefaults::stringForKey(kCollectionKey))
            == kTrashCollectionType;
    // The answer is filed under the menu's action name, not the translated one. No entry at all
    // means that no responder was found, which differs from an entry saying false.
    if (platform::Responder *target = KLMenuResponders::target(action, window))
        state.responderAnswers.insert(action, validatesForChain(*target, action, item));
    return state;
}

// Only gathers the facts: action name, tag and a fresh state. The rules for enabling items live in
// KLMenuValidation.
bool KLMainMenu::validateMenuItem(QAction &item)
{
    const QString action = ActionItem::action(&item);
    return KLMenuValidation::validateMenuItem(action, ActionItem::tag(&item), currentState(action, item));
}

// --- Help ----------------------------------------------------------------------------------------

void KLMainMenu::tellAFriend()
{
    // A missing resource has already been logged by bundlePropertyList(), so the command simply
    // ends.
    const std::optional<QVariantMap> message = bundlePropertyList(QStringLiteral("TellAFriend"));
    if (!message)
        return;
    const QVariantMap &mail = *message;
    // Stays empty when the resource has no MailMessage list; the mail then opens without text.
    QString body;
    for (const QVariant &line : mail.value(QStringLiteral("MailMessage")).toList())
        body += line.toString() + QStringLiteral("\r\r");
    // No recipient: the user chooses whom to write to.
    const QByteArray address = QByteArray("mailto:?SUBJECT=")
        + QUrl::toPercentEncoding(mail.value(QStringLiteral("MailTitle")).toString()) + QByteArray("&BODY=")
        + QUrl::toPercentEncoding(body);
    // The title and body were percent-encoded one by one, so an ampersand in them can't end a
    // field: "Tips & tricks" becomes "Tips%20%26%20tricks". The finished address is therefore read
    // as already encoded, and strict mode accepts it only if it is valid as it stands.
    QDesktopServices::openUrl(QUrl::fromEncoded(address, QUrl::StrictMode));
}
