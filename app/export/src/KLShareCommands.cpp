/*
 * Serves the share menu: it gathers the state the menu is built from, carries out the chosen item,
 * and confirms quitting during an upload. The object is registered as a service under
 * kShareActionService, and the work itself goes to the shared KLPublishController or the send-to
 * service. Nothing is remembered between building a menu and choosing from it: items carry an
 * account id, and the account is looked up again when the choice is made.
 */
#include "app/export/KLShareCommands.h"

#include "app/export/KLPublishController.h"
#include "app/export/KLQuickPublishMenu.h"

#include "KLExportStrings.h"

#include "app/publishing/KLPublishUtility.h"

#include "shared/accounts/KLAccountsManager.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLSendToService.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"

#include "QFReachability/QFReachability.h"

namespace {

// Null when no account has the id, as when it was removed while the menu was open; chooseItem then
// does nothing.
std::shared_ptr<KLAccount> accountWithId(const QString &accountId)
{
    for (const auto &account : KLAccountsManager::sharedAccountsManager().accountInformation()) {
        if (account->getAccountId() == accountId)
            return account;
    }
    return nullptr;
}

QList<qint32> mediaTypesOf(const QStringList &documentKeys)
{
    QList<qint32> types;
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    for (const QString &key : documentKeys) {
        // Keys without a document are skipped, so the list can be shorter than the keys and must
        // not be matched to them by position. Repeated types are kept.
        if (const auto document = organizer ? organizer->documentForKey(key) : nullptr)
            types.append(document->documentMediaType());
    }
    return types;
}

} // namespace

std::shared_ptr<KLShareCommands> KLShareCommands::registerCommands()
{
    auto commands = std::make_shared<KLShareCommands>();
    KLAppServices::appServices().registerServiceObject(commands, kShareActionService);
    return commands;
}

void KLShareCommands::unregisterCommands()
{
    // Works by the service key alone, which has to be the one registerCommands used.
    KLAppServices::appServices().unregisterService(kShareActionService);
}

QList<KLShareMenuItem> KLShareCommands::quickPublishMenu(int menuType, const QStringList &documentKeys)
{
    // A snapshot taken at each call: the menu does not follow later changes, so it has to be asked
    // for again when it is opened.
    KLQuickPublishMenu::State state;
    state.menuType = menuType;
    state.appStatus = KLAppStatus::appStatus().getAppStatus();
    // The status is a set of bits, and the publishing bit can be set along with others; comparing
    // for equality would miss that.
    state.exporting = (state.appStatus & KLAppStatus::PublishingContinues) != 0;
    state.reachable = QFReachability::sharedReachability().isInternetReachable();
    state.fetchingPlaces = KLPublishController::sharedController()->isFetchingCategory();
    state.mediaTypes = mediaTypesOf(documentKeys);
    return KLQuickPublishMenu::menuItems(KLAccountsManager::sharedAccountsManager().accountInformation(), state);
}

void KLShareCommands::chooseItem(const KLShareMenuItem &item, const QStringList &documentKeys)
{
    const auto controller = KLPublishController::sharedController();
    switch (item.kind) {
    case KLShareMenuItem::kCancel:
        controller->cancelUpload();
        return;
    case KLShareMenuItem::kMail:
        // Without a registered send-to service the mail item has no effect.
        if (const auto sendTo = KLSendToService::registered())
            sendTo->sendToMail(documentKeys);
        return;
    case KLShareMenuItem::kLocation:
        // The tag goes along with the account because one account can offer several places to
        // publish to.
        if (const auto account = accountWithId(item.accountId))
            controller->quickPublishToAccount(account, documentKeys, item.tag);
        return;
    // An account without places (the video site) is set up in its panel.
    case KLShareMenuItem::kAccount:
    // Both kinds open the account's panel with the documents instead of starting an upload
    // straight away.
    case KLShareMenuItem::kCustomPublisher:
        if (const auto account = accountWithId(item.accountId))
            controller->loadPublishUIforAccount(account, documentKeys);
        return;
    default:
        // The preferences belong to the menu's owner.
        return;
    }
}

// Asks without testing whether an upload is running; that test is the caller's. The quit function
// is called after the user agrees, and not at all otherwise.
void KLShareCommands::putConfirmationSheetBeforeQuitting(std::function<void()> quit)
{
    const auto controller = KLPublishController::sharedController();
    const QString siteId = controller->activeSiteId();
    QString site = KLPublishUtility::siteNameForSite(siteId);
    // The site is named by its display name, else by its id, else by a general phrase. An id "abc"
    // without a known name shows as "abc"; an empty id shows the phrase.
    if (site.isEmpty())
        site = siteId.isEmpty() ? exportString(QStringLiteral("Upload in progress site")) : siteId;
    QString type = KLPublishUtility::documentTypeSupprotedForSite(siteId);
    if (type.isEmpty())
        type = exportString(QStringLiteral("Upload in progress items"));
    const QString application = KLAppInfo::appName();
    // The message names the application twice, as its first and fourth argument, so a translation
    // has to number its places in the order application, type, site, application.
    const int answer = KLAlertPresenter::ask({ exportString(QStringLiteral("UploadInProgress message title")),
                                               exportString(QStringLiteral("Upload in progress message body")).arg(application, type, site, application),
                                               exportString(QStringLiteral("Quit")),
                                               exportString(QStringLiteral("CANCEL")),
                                               {},
                                               true });
    // 0 is the first button, Quit. Any other answer leaves the upload running and the program
    // open.
    if (answer != 0)
        return;
    // Stopped as Cancel stops it: the exported files go, the library keeps
    // what was uploaded.
    controller->cancelUpload();
    // Called after the cancel, so that the upload is already told to stop when the program begins
    // to close.
    if (quit)
        quit();
}

double KLShareCommands::progress() const
{
    return KLPublishController::sharedController()->progress();
}
