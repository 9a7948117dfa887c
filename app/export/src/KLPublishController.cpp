/*
 * Publishes library documents to a site's account, one publish at a time. Control runs from
 * publishDocuments() or the panel's publish() through the password, the terms of use, a check of
 * the way to the site and the export to files, until handPublish() gives the items to the account.
 * The account answers through didEndWithInfo() or the error methods. The steps share
 * mActiveAccount, mSelectedItemList and the application's status bits; endPublish() releases the
 * account, the export and the bits. Since most steps answer later, they check that the account is
 * still there and that nobody cancelled.
 */
#include "app/export/KLPublishController.h"

#include "KLExportAreaLog.h"
#include "KLExportStrings.h"
#include "KLPasswordQuestion.h"

#include "app/export/KLDocumentExportTask.h"
#include "app/export/KLQuickPublishMenu.h"
#include "app/publishing/KLCustomPublishPanel.h"
#include "app/publishing/KLErrorUtility.h"
#include "app/publishing/KLPublishErrorDisplayController.h"
#include "app/publishing/KLPublishUIController.h"
#include "app/publishing/KLPublishUtility.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "app/publishing/KLTermsOfUseSheet.h"
#include "shared/ui/KLSheet.h"

#include "QFRequest/QFRequestCallback.h"
#include "shared/accounts/KLAccount.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLServerAccount.h"
#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/capturedocuments/KLOrganizerDocuments.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"
#include "shared/ui/KLApplication.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundServer.h"
#include "platform/system/Workspace.h"
#include "platform/tray/DesktopNotifications.h"

#include "QFReachability/QFReachability.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QUrl>

#include <optional>

namespace {

const QString kDoNotShowTOSSheet = QStringLiteral("DoNotShowTOSSheet");
constexpr qint64 kDiskFullErrorCode = 7777;
// The longer side of an item's picture in the publish panels, in pixels.
constexpr int kPublishThumbnailSize = 256;
// The publish panel ended to make room for another sheet on the main window.
constexpr int kPanelSetAside = 2;

// The library's code of each site's shares; a site none describes shares
// under the last code of the sites.
qint64 sharedByCode(const QString &siteId)
{
    constexpr qint64 kUndescribedSiteShareCode = 13;
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId);
    return site ? site->facts().shareCode : kUndescribedSiteShareCode;
}

// The facts of the site; those of no site when none describes it.
KLSiteDescriptor::Facts publishSiteFacts(const QString &siteId)
{
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId);
    return site ? site->facts() : KLSiteDescriptor::Facts();
}

// The publish panel's texts live with it in "Publishing.strings".
QString publishingPanelString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("Publishing"));
}

// Null without a shared organizer; callers skip such keys or treat them as no movie.
KLOrganizerDocuments::Document documentFor(const QString &key)
{
    KLOrganizerDocuments *organizer = KLOrganizerDocuments::sharedOrganizer();
    return organizer ? organizer->documentForKey(key) : nullptr;
}

// The site could not be reached: told in the site's own words.
platform::Error networkConnectionError()
{
    return platform::Error::make(kNetworkConnectionError, kNetworkConnectionErrorCode, kNetworkConnectionError);
}

// Has the form of the failures an account reports, the error beside the item, so that both kinds
// can be joined in one list.
QVariantMap missingFileFailure(const QVariantMap &item)
{
    const platform::Error error = platform::Error::make(
        kDataMissingDomain, kSourceFileNotFoundErrorCode,
        exportString(QStringLiteral("The file of \"%1\" could not be made.")).arg(item.value(kPublishImageName).toString()));
    return { { kErrorDetails, QVariant::fromValue(error) }, { kRequestInfo, item } };
}

// The one reason every item failed for, when there is one: the server
// refused the sign-in, changed its key or went away.
std::optional<platform::Error> sharedReason(const QVariantList &failures)
{
    if (failures.isEmpty())
        return std::nullopt;
    // The first error is the measure: three failures with equal errors give that error, one that
    // differs gives none.
    const platform::Error first = failures.first().toMap().value(kErrorDetails).value<platform::Error>();
    for (const QVariant &failure : failures) {
        if (failure.toMap().value(kErrorDetails).value<platform::Error>() != first)
            return std::nullopt;
    }
    return first;
}

// The account as the user knows it: its name, and the server of an account
// of the user's own server.
QString accountLabel(const KLAccount &account)
{
    // Falls back from the account's name to the site's name and then to the site's id, so that the
    // label is not left blank while one of them is known.
    QString name = account.accountName();
    if (name.isEmpty())
        name = KLPublishUtility::siteNameForSite(account.siteId());
    if (name.isEmpty())
        name = account.siteId();
    const QString server = account.getAccountInfo().value(KProtocolURL).toString();
    // A server already in the name is not repeated: "backup on nas" with the server "nas" stays as
    // it is, while "backup" becomes “backup” (nas).
    if (server.isEmpty() || name.contains(server))
        return QStringLiteral("“%1”").arg(name);
    return QStringLiteral("“%1” (%2)").arg(name, server);
}

} // namespace

KLPublishController::KLPublishController()
    : mAccountObserver(platform::NotificationCenter::defaultCenter().addObserver(
        kAccountDeletedNotification, [this](const platform::Notification &notification) {
            // Only the removal of the account in use ends the publish; other accounts may go
            // meanwhile.
            if (mActiveAccount && notification.sender == mActiveAccount.get())
                accountDeleted();
        }))
{
}

KLPublishController::~KLPublishController()
{
    // Widgets go only while the application runs; at the end of the process
    // the application took them with it.
    if (!QCoreApplication::instance()) {
        (void)mErrorDisplay.release();
        // The error list was released without running its destructor, as there is no application
        // left for its window.
        return;
    }
    delete mCustomPublishWindow;
    delete mTOSWindow;
}

// Made on first use and kept to the end of the process. It has to live in a shared_ptr, since the
// callbacks rely on weak_from_this().
std::shared_ptr<KLPublishController> KLPublishController::sharedController()
{
    static const std::shared_ptr<KLPublishController> controller(new KLPublishController);
    return controller;
}

// Collects what the panels and the account need to know of a document. The document key ties the
// item to its exported file and later to its address; empty fields are left out, not stored blank.
QVariantMap KLPublishController::getPublishItemFormatFromDocument(const KLDocument &document)
{
    const KLDocumentInfo &info = document.documentInfo();
    QVariantMap item = { { kPublishDocumentKey, document.documentKey() } };
    // The document's name serves as both title and file label.
    if (!info.documentName().isEmpty()) {
        item.insert(kPublishImageTitle, info.documentName());
        item.insert(kPublishImageName, info.documentName());
    }
    if (!info.documentDescription().isEmpty())
        item.insert(kPublishImageDescription, info.documentDescription());
    if (info.documentTags())
        item.insert(kPublishImageTag, *info.documentTags());
    if (document.documentMediaType() == KLPublishUtility::kVideosOnly)
        item.insert(kPublishFileDuration, info.documentDuration());
    // What the publish panels show of the item.
    const QImage thumbnail = document.getThumbnailFromThumbnailWithsize(kPublishThumbnailSize);
    if (!thumbnail.isNull())
        item.insert(kPublishThumbnailImage, thumbnail);
    return item;
}

// Keeps the order of the keys but may return fewer items, or none, since unknown documents and
// media the site does not take are passed over.
QVariantList KLPublishController::getPublishListForAccount(const KLAccount &account, const QStringList &documentKeys) const
{
    const int mediaType = KLPublishUtility::mediaTypeSupprotedForSite(account.siteId());
    QVariantList items;
    for (const QString &key : documentKeys) {
        const auto document = documentFor(key);
        if (!document)
            continue;
        // A site that takes both kinds skips this check; otherwise the document's type must equal
        // the site's.
        if (mediaType != KLPublishUtility::kImagesAndVideos && document->documentMediaType() != mediaType)
            continue;
        // Sent once for each document that passed the checks, before its item is built.
        platform::NotificationCenter::defaultCenter().post(kDocWillPublishNotification, this);
        QVariantMap item = getPublishItemFormatFromDocument(*document);
        if (account.getAccountInfo().contains(kAccountPrivacy))
            item.insert(kAccountPrivacy, account.getAccountInfo().value(kAccountPrivacy));
        items.append(item);
    }
    return items;
}

// An empty list tells the caller not to start: a publish is running, there is no account, or no
// document suits the site.
QVariantList KLPublishController::itemsForNewPublish(const std::shared_ptr<KLAccount> &account, const QStringList &documentKeys)
{
    if (isPublishing() || !account)
        return {};
    // Clears what an earlier cancelUpload() left behind, which would otherwise stop the new
    // publish in handPublish(). It comes after the check above, so a running publish keeps its
    // flag.
    mShouldCancelUpload = false;
    return getPublishListForAccount(*account, documentKeys);
}

void KLPublishController::publishDocuments(const std::shared_ptr<KLAccount> &account, const QStringList &documentKeys,
                                           const QVariantMap &details)
{
    const QVariantList items = itemsForNewPublish(account, documentKeys);
    if (!items.isEmpty())
        startPublish(account, items, details, false);
}

void KLPublishController::startPublish(const std::shared_ptr<KLAccount> &account, const QVariantList &items,
                                       const QVariantMap &details, bool fromPanel)
{
    // Only a server account with an empty secret has to ask. Other kinds of account, and those
    // whose secret is known, go on at once.
    if (!std::dynamic_pointer_cast<KLServerAccount>(account) || !account->secret().isEmpty()) {
        startPublishWithSecret(account, items, details, fromPanel);
        return;
    }
    // A session without a keyring forgot the password: the user gives it again.
    auto answered = [weak = weak_from_this(), account, items, details, fromPanel](const std::optional<PasswordAnswer> &answer) {
        // Nothing of the publish has been set up yet, so a cancelled question or a vanished
        // controller needs no cleaning up.
        const auto self = weak.lock();
        if (!self || !answer || answer->password.isEmpty())
            return;
        account->setSecret(answer->password);
        // Remembered for endPublish(), which then takes the password out of the account again.
        self->mForgetsSecret = !answer->keep;
        if (answer->keep) {
            // A failure to store it is only logged, since the upload reads the secret from the
            // account in memory.
            if (const platform::Error error = account->saveSecureData())
                qCWarning(lcExportArea).noquote() << "the password is used for this publish only:" << error.localizedDescription();
        }
        self->startPublishWithSecret(account, items, details, fromPanel);
    };
    // A handler set from outside takes the place of the dialog; either way the same callback
    // carries on.
    if (mPasswordQuestion)
        mPasswordQuestion(*account, std::move(answered));
    else
        askAccountPassword(*account, mainWindow(), std::move(answered));
}

void KLPublishController::startPublishWithSecret(const std::shared_ptr<KLAccount> &account, const QVariantList &items,
                                                 const QVariantMap &details, bool fromPanel)
{
    // Set before the terms are shown, because the answer below takes a missing account to mean
    // that the publish is over.
    mActiveAccount = account;
    mPublishDetailsDictionary = details;
    mSelectedItemList = items;
    const QString site = account->siteId();
    // The sheet is passed over when the site asks for no terms or the user ticked not to see it
    // again.
    if (!KLPublishUtility::isTOSRequiredForSite(site) || KLUserDefaults::integerForKey(kDoNotShowTOSSheet) != 0) {
        publishSelectedItems();
        return;
    }
    const auto answer = [weak = weak_from_this()](bool accepted) {
        // The account may have been removed while the sheet was open; the answer then no longer
        // counts.
        const auto self = weak.lock();
        if (!self || !self->mActiveAccount)
            return;
        // Refusing only lets go of the account. The status bits are set in publishSelectedItems(),
        // so there are none to reset yet.
        if (accepted)
            self->publishSelectedItems();
        else
            self->mActiveAccount.reset();
    };
    if (mTermsSheet)
        mTermsSheet(site, answer);
    else
        displayTOSAgreement(site, fromPanel, answer);
}

void KLPublishController::displayTOSAgreement(const QString &siteId, bool fromPanel, const std::function<void(bool)> &answer)
{
    // One sheet serves all sites and is made on first use; its site and tick are therefore set
    // anew at each showing.
    if (!mTOSWindow)
        mTOSWindow = new KLTermsOfUseSheet(mainWindow());
    mTOSWindow->prepareForSite(siteId, fromPanel);
    mTOSWindow->doNotShowAgain()->setChecked(KLUserDefaults::integerForKey(kDoNotShowTOSSheet) != 0);
    KLSheet::beginSheet(*mTOSWindow, mTOSWindow->parentWidget(), [this, answer](int result) {
        // The tick is stored only together with an acceptance, so ticking and then refusing
        // changes nothing.
        if (result == QDialog::Accepted) {
            KLUserDefaults::setInteger(mTOSWindow->doNotShowAgain()->isChecked() ? 1 : 0, kDoNotShowTOSSheet);
            answer(true);
            return;
        }
        // Comes before the panel returns, so that the account of the refused publish is released
        // by then.
        answer(false);
        if (result == KLTermsOfUseSheet::kBack && mCustomPublishWindow)
            showPublishPanel();
    });
}

// Opens the publish panel for the documents, then checks the way to the site so that the form can
// list its albums. Nothing is uploaded until the panel ends with publish.
void KLPublishController::loadPublishUIforAccount(const std::shared_ptr<KLAccount> &account, const QStringList &documentKeys)
{
    const QVariantList items = itemsForNewPublish(account, documentKeys);
    if (items.isEmpty())
        return;
    // Without a network the panel does not open at all; the user gets the error at once.
    if (!QFReachability::sharedReachability().isInternetReachable()) {
        showError(networkConnectionError(), account->siteId(), accountLabel(*account));
        return;
    }
    // The panel is kept for later use. Its signal is connected only when it is made, or one ending
    // would be handled several times.
    if (!mCustomPublishWindow) {
        mCustomPublishWindow = new KLCustomPublishPanel(mainWindow());
        QObject::connect(mCustomPublishWindow.data(), &QDialog::finished, mCustomPublishWindow.data(),
                         [this](int result) { publishPanelEnded(result); });
        mCustomPublishWindow->setErrorDisplay([this](const QString &message, const QString &title) { displayErrorMessage(message, title); });
    }
    mCustomPublishWindow->loadForm(KLPublishUIController::formForSite(account->siteId()), account, items);
    showPublishPanel();
    // The places are listed once the way to the site was checked.
    mIsPublishing = false;
    // As mIsPublishing is false here, performProcedure() will lead to the listing of albums and
    // not to an upload.
    checkForProxyStatusWithURL(QStringLiteral("http://%1/").arg(account->siteId()));
    // Must follow the call above, which clears the flag by way of unloadProxyDetails().
    mIsFetchingCategory = true;
}

void KLPublishController::showPublishPanel()
{
    KLSheet::beginSheet(*mCustomPublishWindow, mCustomPublishWindow->parentWidget());
}

void KLPublishController::publishPanelEnded(int result)
{
    // The panel only made room and will be shown again, so the check for the places goes on.
    if (result == kPanelSetAside)
        return;
    // Publish or Cancel: a check still running for the places ends.
    if (mIsFetchingCategory)
        unloadProxyDetails();
    // Every other result counts as Cancel and starts nothing.
    if (result == KLCustomPublishPanel::kPublish)
        publish();
}

// Reached when the check found the way to the site while only the panel was waiting for it.
void KLPublishController::continueAfterCategoryorAlbumFetching()
{
    if (!mCustomPublishWindow)
        return;
    // A sheet of the check or of the account may have set the panel aside.
    if (!mCustomPublishWindow->isVisible())
        showPublishPanel();
    // The form asks the site for its albums; a panel without an active form has nothing to list.
    if (KLPublishUIController *form = mCustomPublishWindow->activeShareUIController())
        form->fetchAlbum();
}

// The counterpart for a failed check: showError() also closes the panel, by way of
// displayErrorMessage().
void KLPublishController::cancelCategoryorAlbumFetching()
{
    KLPublishUIController *form = mCustomPublishWindow ? mCustomPublishWindow->activeShareUIController() : nullptr;
    const std::shared_ptr<KLAccount> account = form ? form->activeAccount() : nullptr;
    if (!account)
        return;
    showError(networkConnectionError(), account->siteId(), accountLabel(*account));
}

void KLPublishController::publish()
{
    KLPublishUIController *form = mCustomPublishWindow ? mCustomPublishWindow->activeShareUIController() : nullptr;
    const std::shared_ptr<KLAccount> account = form ? form->activeAccount() : nullptr;
    // The form decides the account, which need not be the one the panel was opened with.
    if (!account || isPublishing())
        return;
    const QVariantMap details = form->getAlbumDetails();
    // Only a form that offers an album name is held to it. The panel has already ended at this
    // point, so it is shown again after the message for the user to correct the name.
    if (details.contains(kAlbumName) && details.value(kAlbumName).toString().isEmpty()) {
        KLAlertPresenter::ask({ publishingPanelString(QStringLiteral("Invalid data error title")),
                                publishingPanelString(QStringLiteral("Invalid data error message")),
                                exportString(QStringLiteral("OK")),
                                {},
                                {},
                                false });
        showPublishPanel();
        return;
    }
    // Takes the items from the form instead of those the panel was loaded with.
    startPublish(account, form->getPublishImageList(), details, true);
}

void KLPublishController::quickPublishToAccount(const std::shared_ptr<KLAccount> &account, const QStringList &documentKeys,
                                                qsizetype locationIndex)
{
    if (!account)
        return;
    // An index outside the list gives empty details instead of an error.
    QVariantMap details = account->getCategories().value(locationIndex).toMap();
    // Tells the site's code that albums are involved, as the panel's form would not have been
    // there to do so.
    if (publishSiteFacts(account->siteId()).fetchesAlbums)
        details.insert(kAlbumFetchType, 1);
    publishDocuments(account, documentKeys, details);
}

void KLPublishController::publishSelectedItems()
{
    // isPublishing() reads this bit, so from here on a second publish is refused.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Publishing);
    mIsPublishing = true;
    const QString address = getUrlToBeTested(mActiveAccount->siteId());
    // No address means nothing to check, and the export starts at once. Otherwise
    // performProcedure() or cancelProcedure() carries on when the check ends.
    if (address.isEmpty())
        continuePublish();
    else
        checkForProxyStatusWithURL(address);
}

QString KLPublishController::getUrlToBeTested(const QString &siteId)
{
    // The user's own servers pass no HTTP proxy, nor does a site signed in
    // through the desktop's own accounts.
    return publishSiteFacts(siteId).accountChecked ? QStringLiteral("http://%1/").arg(siteId) : QString();
}

void KLPublishController::checkForProxyStatusWithURL(const QString &address)
{
    // One check at a time: starting a new one drops the one before, whichever purpose it served.
    unloadProxyDetails();
    mProxyClient = std::make_unique<KLProxyClient>(this);
    mProxyClient->newURL(address);
}

// Can be called with no check running; every way out of a check passes here.
void KLPublishController::unloadProxyDetails()
{
    mIsFetchingCategory = false;
    // The callbacks of a check arrive here too, so the client is handed over to release() instead
    // of being destroyed on the spot.
    KLProxyClient::release(std::move(mProxyClient));
}

// The check succeeded. mIsPublishing tells its two purposes apart: an upload about to start, or a
// panel waiting for its albums.
void KLPublishController::performProcedure()
{
    unloadProxyDetails();
    if (!mIsPublishing) {
        continueAfterCategoryorAlbumFetching();
        return;
    }
    // A publish cancelled during the check has been ended already, so nothing is left to do.
    if (mActiveAccount && !mShouldCancelUpload)
        continuePublish();
}

void KLPublishController::cancelProcedure()
{
    // Read first, because the next line gives the client away.
    const bool userCancelled = mProxyClient && mProxyClient->wasCancelledByUser();
    unloadProxyDetails();
    // A cancel by the user ends the publish silently; a failed check ends it with the network
    // error.
    if (mIsPublishing) {
        if (userCancelled)
            endPublish();
        else
            cancelPublish();
        return;
    }
    // Cancelling the check closes the waiting panel as well, without an alert.
    if (userCancelled) {
        if (mCustomPublishWindow)
            mCustomPublishWindow->reject();
        return;
    }
    cancelCategoryorAlbumFetching();
}

void KLPublishController::cancelPublish()
{
    if (!mActiveAccount)
        return;
    // Site and label are read now, as endPublish() lets go of the account they come from.
    const QString site = mActiveAccount->siteId();
    const QString label = accountLabel(*mActiveAccount);
    endPublish();
    showError(networkConnectionError(), site, label);
}

// Finds the parent for sheets and alerts, preferring the application's main window. May be null
// when no window is active and there is no panel.
QWidget *KLPublishController::mainWindow() const
{
    const KLApplication *application = KLApplication::sharedApplication();
    if (QWidget *window = application ? application->mainWindow() : nullptr)
        return window;
    QWidget *active = QApplication::activeWindow();
    // None active (a menu just closed): the window of the panel.
    if (!active && mCustomPublishWindow)
        return mCustomPublishWindow->parentWidget();
    // Over a sheet of ours, its window.
    return qobject_cast<QDialog *>(active) && active->parentWidget() ? active->parentWidget()->window() : active;
}

// Gives the window to a sheet of someone else and clears the panel out of its way.
QWidget *KLPublishController::getAppWindow()
{
    // Looked up while the panel is still visible, since closing it can change which window is
    // active.
    QWidget *window = mainWindow();
    if (mCustomPublishWindow && mCustomPublishWindow->isVisible())
        mCustomPublishWindow->done(kPanelSetAside);
    return window;
}

bool KLPublishController::shouldExportNonEditedVideos(const QString &siteId)
{
    return publishSiteFacts(siteId).exportsUneditedVideos;
}

// Sorts the items into movies whose own file can be uploaded as it is and documents that must
// first be exported to a temporary file.
void KLPublishController::continuePublish()
{
    // The keys of the items, not of whatever is selected now.
    QStringList exportKeys;
    mDirectPaths.clear();
    const bool exportUnedited = shouldExportNonEditedVideos(mActiveAccount->siteId());
    for (const QVariant &item : std::as_const(mSelectedItemList)) {
        const QString key = item.toMap().value(kPublishDocumentKey).toString();
        const auto movie = std::dynamic_pointer_cast<KLMovieDocument>(documentFor(key));
        // A movie skips the export only if it is unedited and the site does not want unedited ones
        // exported. Images and edited movies are always exported.
        if (movie && !exportUnedited && !movie->isEdited())
            mDirectPaths.insert(key, movie->movieExportPath());
        else
            exportKeys.append(key);
    }
    // With unedited movies alone there is nothing to wait for; the direct paths supply the files.
    if (exportKeys.isEmpty()) {
        handPublish(itemsWithFiles({}, {}));
        return;
    }
    // A second bit beside Publishing: exportFinished() clears this one alone, so the publish still
    // counts as running during the upload.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::PublishingContinues);
    mExportAction = std::make_shared<KLDocumentExportTask>(exportKeys);
    mExportAction->setExportFileFormat(qint32(mActiveAccount->getAccountInfo().value(kDefaultImageFormat).toInt()));
    mExportAction->setShouldExportNonEditedVideo(exportUnedited);
    // The controller owns the task, so a strong reference in the task's handler would make the two
    // keep each other alive.
    mExportAction->setCompletionHandler([weak = weak_from_this()](bool success, const QStringList &paths, const QStringList &keys,
                                                                  const platform::Error &error) {
        if (const auto self = weak.lock())
            self->exportFinished(success, paths, keys, error);
    });
    mExportAction->executeAction();
}

void KLPublishController::exportFinished(bool success, const QStringList &paths, const QStringList &keys, const platform::Error &error)
{
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::PublishingContinues);
    // The export may end after a cancel; endPublish() has tidied up by then and the result is
    // dropped.
    if (mShouldCancelUpload || !mActiveAccount)
        return;
    if (!success) {
        // The alert comes first and the cleaning up after it; a full disk gets its own text, other
        // failures a general one.
        displayErrorMessage(exportString(error.code() == kDiskFullErrorCode ? QStringLiteral("DiskFullErrorMessage") : QStringLiteral("Send To Error Message")), QString());
        endPublish();
        return;
    }
    handPublish(itemsWithFiles(paths, keys));
}

// Gives each item the path of its file and sets aside those without one. paths and keys run in
// parallel, so a key's position finds its file.
QVariantList KLPublishController::itemsWithFiles(const QStringList &paths, const QStringList &keys)
{
    QVariantList items;
    mMissingFiles.clear();
    for (const QVariant &entry : std::as_const(mSelectedItemList)) {
        QVariantMap item = entry.toMap();
        const QString key = item.value(kPublishDocumentKey).toString();
        // With keys {A, C} and paths {a, c}, item C is found at 1 and gets c. Item B is not found,
        // gives -1, and is missing unless it has a direct path.
        const qsizetype exported = keys.indexOf(key);
        if (mDirectPaths.contains(key))
            item.insert(kPublishImageUrl, mDirectPaths.value(key));
        else if (exported >= 0 && exported < paths.size())
            item.insert(kPublishImageUrl, paths.at(exported));
        // A missing file does not hold up the other items; its failure is kept and shown when the
        // upload has ended.
        if (item.value(kPublishImageUrl).toString().isEmpty())
            mMissingFiles.append(missingFileFailure(item));
        else
            items.append(item);
    }
    return items;
}

void KLPublishController::handPublish(const QVariantList &items)
{
    if (mShouldCancelUpload)
        return;
    // Nothing is left to upload, so the account is not called and the missing files are the whole
    // result. The site is read before endPublish() drops the account.
    if (items.isEmpty()) {
        const QString site = mActiveAccount->siteId();
        const QVariantList failures = mMissingFiles;
        endPublish();
        showFailures(site, failures, false);
        return;
    }
    // From here on the list holds only what the account received; didErrorOccuredWhileUpload()
    // relies on that when it counts.
    mSelectedItemList = items;
    // Watching starts before the upload, so a network lost right after the start is noticed.
    watchUpload();
    mActiveAccount->publishItems(items, mPublishDetailsDictionary, weak_from_this());
}

// Replaces an observer left from before; endPublish() ends the watching.
void KLPublishController::watchUpload()
{
    const QFReachability &reachability = QFReachability::sharedReachability();
    mNetworkObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kQFReachability_NetworkStatusChangedNotification, &reachability,
        [this](const platform::Notification &) { networkStatusChanged(); });
}

void KLPublishController::networkStatusChanged()
{
    // Each change of the network arrives here, but only the loss of the internet during a publish
    // matters.
    if (!mActiveAccount || mShouldCancelUpload || QFReachability::sharedReachability().isInternetReachable())
        return;
    // The site's request may wait a long time for a network that went away.
    mActiveAccount->cancelUpload();
    // Ends the publish and tells the user of the network error, just as a failed check does.
    cancelPublish();
}

void KLPublishController::accountDeleted()
{
    // A share of its own keeps the account usable below, after endPublish() has reset
    // mActiveAccount.
    const std::shared_ptr<KLAccount> account = mActiveAccount;
    const QString name = KLQuickPublishMenu::accountTitle(*account);
    account->cancelUpload();
    endPublish();
    qCWarning(lcExportArea).noquote() << "the account being published to was removed:" << account->getAccountId();
    displayErrorMessage(exportString(QStringLiteral("Publish account removed message")).arg(name),
                        exportString(QStringLiteral("Publish account removed title")));
}

// The common end of a publish, callable at any stage: what was not started is skipped. It leaves
// mMissingFiles and mSelectedItemList alone, so callers that still have failures to show can take
// them afterwards.
void KLPublishController::endPublish()
{
    unloadProxyDetails();
    mNetworkObserver.reset();
    // Clears both bits of the publish and touches no other state of the application.
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::Publishing | KLAppStatus::PublishingContinues);
    if (mExportAction) {
        // The export is told to stop before its files are removed, so that it does not go on
        // filling the folder.
        mExportAction->cancelExecution();
        mExportAction->removeTemporaryFiles();
        mExportAction.reset();
    }
    // Needs the account and so must precede the reset below. The exchange also clears the flag, or
    // the next publish would lose its password too.
    if (mActiveAccount && std::exchange(mForgetsSecret, false))
        mActiveAccount->setSecret({});
    mActiveAccount.reset();
    mDirectPaths.clear();
}

void KLPublishController::cancelUpload()
{
    // Raised before the account is told, so that whatever it reports while stopping is ignored.
    mShouldCancelUpload = true;
    if (mActiveAccount)
        mActiveAccount->cancelUpload();
    endPublish();
    // A cancelled publish shows no list of failures.
    mMissingFiles.clear();
}

// Asks the status bits and not mIsPublishing, which only tells what a check of the address is for.
bool KLPublishController::isPublishing() const
{
    const qint32 status = KLAppStatus::appStatus().getAppStatus();
    return (status & (KLAppStatus::Publishing | KLAppStatus::PublishingContinues)) != 0;
}

QString KLPublishController::activeSiteId() const
{
    return mActiveAccount ? mActiveAccount->siteId() : QString();
}

// 0 while no account is active.
double KLPublishController::progress() const
{
    return mActiveAccount ? mActiveAccount->progress() : 0;
}

// Empty while there is no export, as when only unedited movies are published.
QString KLPublishController::exportFolder() const
{
    return mExportAction ? mExportAction->temporaryFolderPath() : QString();
}

// The upload succeeded, at least in part. info maps document keys to addresses, beside some
// special keys such as that of the album.
void KLPublishController::didEndWithInfo(const QVariantMap &info, KLAccount &sender)
{
    // An answer from an account that is no longer active belongs to a publish already ended.
    if (mShouldCancelUpload || &sender != mActiveAccount.get())
        return;
    const QString firstAddress = mSelectedItemList.isEmpty()
        ? QString()
        : info.value(mSelectedItemList.first().toMap().value(kPublishDocumentKey).toString()).toString();
    bool copied = false;
    // Without an address for the first item nothing is copied, and the notification then does not
    // speak of a copy.
    if (sender.getAccountInfo().value(kCopyURLToClipBoard).toBool() && !firstAddress.isEmpty()) {
        KLPublishUtility::addURLsToClipboard(info, mSelectedItemList);
        copied = true;
    }
    showPublishCompleteNotification(copied, accountLabel(sender));
    updateSharedDocument(sender, info);
    // Must run before endPublish(), because it asks mActiveAccount for its site.
    if (sender.getAccountInfo().value(kOpenURLAfterPublishing).toBool() && !firstAddress.isEmpty())
        openUploadedURLInBrowser(info);
    // Taken out here so that a following didErrorOccuredWhileUpload() does not list the same files
    // twice.
    const QVariantList missing = std::exchange(mMissingFiles, {});
    const QString site = sender.siteId();
    endPublish();
    if (!missing.isEmpty())
        showFailures(site, missing, true);
}

void KLPublishController::didErrorOccured(const platform::Error &error, KLAccount &sender)
{
    // A cancelled publish, or one that has moved on to another account, reports no error.
    if (mShouldCancelUpload || &sender != mActiveAccount.get())
        return;
    // Copied out first, since endPublish() gives up the controller's share of the account.
    const QString site = sender.siteId();
    const QString label = accountLabel(sender);
    endPublish();
    showError(error, site, label);
}

void KLPublishController::didErrorOccuredWhileUpload(const QVariantList &errors, KLAccount &sender)
{
    // Only the cancel flag is checked here. After a partial success mActiveAccount is empty
    // already, and comparing the sender would swallow the failures.
    if (mShouldCancelUpload)
        return;
    // The uploaded items, if any, were told first (didEndWithInfo), which ended the publish.
    const QString site = sender.siteId();
    const QString label = accountLabel(sender);
    // Files that could not be made and items the site refused are shown in one list.
    const QVariantList failures = std::exchange(mMissingFiles, {}) + errors;
    // With 5 items handed over and 2 errors, 3 were published. Missing files do not count here, as
    // handPublish() had taken them out of the list.
    const bool somePublished = errors.size() < mSelectedItemList.size();
    // Skipped when didEndWithInfo() has ended the publish already.
    if (&sender == mActiveAccount.get())
        endPublish();
    // A failure of the account, not of its items, is told as the account's
    // error, which says why, rather than as a list that hides the reason.
    if (const std::optional<platform::Error> reason = sharedReason(failures); reason && !somePublished) {
        showError(*reason, site, label);
        return;
    }
    showFailures(site, failures, somePublished);
}

void KLPublishController::showError(const platform::Error &error, const QString &siteId, const QString &where)
{
    // The texts of the account's own site, for an upload.
    KLErrorUtility::Texts texts;
    KLErrorUtility::setErrorMessage(texts, error, siteId, kUploadRequestType);
    // Used when the site has no text for the error: a general title with the site's name, or its
    // id when it has none, and the error's own description.
    if (texts.title.isEmpty() && texts.message.isEmpty()) {
        const QString site = KLPublishUtility::siteNameForSite(siteId);
        texts = { exportString(QStringLiteral("Publishing to %1 failed")).arg(site.isEmpty() ? siteId : site), error.localizedDescription() };
    }
    qCWarning(lcExportArea).noquote() << texts.title << where << error.localizedDescription();
    // The user may publish to several accounts of one kind: the alert says which one failed.
    const QString account = exportString(QStringLiteral("Publish_Account_Line")).arg(where);
    // With no message the account line stands alone, without the blank line that otherwise
    // separates the two.
    displayErrorMessage(texts.message.isEmpty() ? account : texts.message + QStringLiteral("\n\n") + account, texts.title);
}

void KLPublishController::displayErrorMessage(const QString &message, const QString &title)
{
    // The alert takes the place of the panel or the terms sheet.
    if (mTOSWindow && mTOSWindow->isVisible())
        mTOSWindow->reject();
    // Rejecting ends the panel like a Cancel, so publishPanelEnded() also stops a check that is
    // still running for it.
    if (mCustomPublishWindow && mCustomPublishWindow->isVisible())
        mCustomPublishWindow->reject();
    // A handler set from outside receives the message instead of the alert.
    if (mErrorAlert)
        mErrorAlert(message, title);
    else
        KLAlertPresenter::show({ title, message, exportString(QStringLiteral("OK")), {}, {}, true });
}

void KLPublishController::showFailures(const QString &siteId, const QVariantList &failures, bool somePublished)
{
    qCWarning(lcExportArea) << failures.size() << "items could not be published to" << siteId;
    // With a handler set the list window is not built at all.
    if (mErrorList) {
        mErrorList(siteId, failures);
        return;
    }
    QList<QVariantMap> entries;
    for (const QVariant &failure : failures)
        entries.append(failure.toMap());
    // One list for each failed upload, in place of the one before.
    mErrorDisplay = std::make_unique<KLPublishErrorDisplayController>();
    // The entries and the partial success are given before the window is set up for the site and
    // shown.
    mErrorDisplay->setErrorDetailsArray(entries);
    mErrorDisplay->setSomePublished(somePublished);
    mErrorDisplay->initializeErrorDisplayWindowForSite(siteId);
    mErrorDisplay->displayErrorDisplaySheetForWindow(mainWindow());
    // The list goes once the user has read it.
    QObject::connect(mErrorDisplay->errorDetailsWindow(), &QDialog::finished, mErrorDisplay->errorDetailsWindow(),
                     [weak = weak_from_this(), shown = mErrorDisplay.get()](int) {
                         // Put off to a later turn of the main thread, because the window is still
                         // sending its finished signal and would be destroyed in the middle of it.
                         platform::dispatchMain([weak, shown] {
                             // The pointer is compared because a newer failure may have put its
                             // own list in place, which must stay.
                             if (const auto self = weak.lock(); self && self->mErrorDisplay.get() == shown)
                                 self->mErrorDisplay.reset();
                         });
                     });
}

// Records in the library where each document was shared, and its address if the site gave one that
// may be kept.
void KLPublishController::updateSharedDocument(const KLAccount &account, const QVariantMap &info)
{
    const qint64 code = sharedByCode(account.siteId());
    // If the key is there, only documents named under it may have their address stored; if not,
    // every address may be.
    const bool restricted = info.contains(kURLCanbeCopied);
    const QVariantMap copiable = info.value(kURLCanbeCopied).toMap();
    // After a partial failure the result names only the items uploaded.
    const bool namesItems = std::any_of(mSelectedItemList.cbegin(), mSelectedItemList.cend(), [&info](const QVariant &item) {
        return info.contains(item.toMap().value(kPublishDocumentKey).toString());
    });
    // For items A and B, a result naming only A marks A alone. A result that names neither counts
    // for both, since it says nothing about single items.
    for (const QVariant &item : std::as_const(mSelectedItemList)) {
        const QString key = item.toMap().value(kPublishDocumentKey).toString();
        const auto document = documentFor(key);
        if (!document || (namesItems && !info.contains(key)))
            continue;
        document->documentInfo().addToDocumentSharedBy(code, key);
        const QString address = info.value(key).toString();
        // The document is marked as shared either way; only the address is held back.
        if (!address.isEmpty() && (!restricted || copiable.contains(key)))
            document->documentInfo().addUploadURL(address, account.siteId(), key);
    }
}

// Needs mActiveAccount and at least one item; didEndWithInfo() calls it while both are given.
void KLPublishController::openUploadedURLInBrowser(const QVariantMap &info)
{
    QString address;
    // Several items open the album's address, or that of the last item when there is no album; a
    // single item opens its own.
    if (mSelectedItemList.size() >= 2)
        address = info.value(kAlbumURL, info.value(mSelectedItemList.last().toMap().value(kPublishDocumentKey).toString())).toString();
    else
        address = info.value(mSelectedItemList.first().toMap().value(kPublishDocumentKey).toString()).toString();
    // An address fixed for the site goes before whatever the upload returned.
    const QString siteAddress = publishSiteFacts(mActiveAccount->siteId()).publishedAddress;
    if (!siteAddress.isEmpty())
        address = siteAddress;
    // A site's answer may name any scheme; only web addresses are opened.
    const QUrl url(address);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        qCWarning(lcExportArea) << "an uploaded address that is no web address is not opened:" << address;
        return;
    }
    // The publish has succeeded by now, so a browser that does not open is only logged.
    if (const platform::Error error = platform::Workspace::shared().openURL(url))
        qCWarning(lcExportArea).noquote() << "The uploaded address could not be opened:" << error.localizedDescription();
}

void KLPublishController::showPublishCompleteNotification(bool copied, const QString &where)
{
    const QString body = exportString(copied ? QStringLiteral("Publish_SucessfulWithCopy") : QStringLiteral("Publish_Sucessful"));
    const QString sound = platform::Bundle::mainBundle().pathForResource(QStringLiteral("PublishNotificationSound"), QStringLiteral("wav"));
    // Tells two things: an error if the notification could not be shown, otherwise whether its
    // sound is taken care of.
    const auto shown = platform::DesktopNotifications::notifyWithSound(KLAppInfo::appName(), KLAppInfo::appName(), body,
                                                                       std::chrono::seconds(5), sound);
    if (!shown) {
        // Without a notification server the main window tells it, without waiting for the user.
        qCInfo(lcExportArea).noquote() << "The end of the publish is told in the main window:" << shown.error().localizedDescription();
        KLAlertPresenter::show({ exportString(QStringLiteral("Publish_Sucessful_Title")).arg(where), body, exportString(QStringLiteral("OK")), {}, {}, true });
    }
    // Ends here only if the notification appeared with its sound; in the other cases the program
    // goes on to play it.
    if (shown && *shown)
        return;
    // The notification server plays no sounds, or there is none: the program plays it.
    QFile file(sound);
    // A sound that cannot be read is left out silently, as is one that cannot be decoded below.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto chime = platform::Sound::fromWave(file.readAll());
    if (!chime)
        return;
    if (const platform::Error error = platform::SoundServer::shared().playSound(*chime))
        qCInfo(lcExportArea).noquote() << "The publish sound could not be played:" << error.localizedDescription();
}

// Writes a size in steps of 1000 with at most two decimals: 1234567 becomes 1234.567, then
// 1.234567, and reads "1.23 MB".
QString KLPublishController::readableStringForFileSizeInBytes(quint64 bytes)
{
    static const QStringList units = { QStringLiteral("B"), QStringLiteral("KB"), QStringLiteral("MB"), QStringLiteral("GB"), QStringLiteral("TB") };
    double value = double(bytes);
    qsizetype unit = 0;
    // Exactly 1000 stays "1000 B", while 1001 becomes 1.001 and reads "1 KB".
    if (bytes > 1000) {
        value /= 1000;
        unit = 1;
        // The check on the list keeps the unit at TB, however large the number in front grows.
        while (value > 1000 && unit + 1 < units.size()) {
            value /= 1000;
            ++unit;
        }
    }
    QString number = QString::number(value, 'f', 2);
    // Strips zeros only while a point is left: "500.00" ends as "500" and not as "5", and "0.00"
    // ends as "0".
    while (number.contains(QLatin1Char('.')) && (number.endsWith(QLatin1Char('0')) || number.endsWith(QLatin1Char('.'))))
        number.chop(1);
    return QStringLiteral("%1 %2").arg(number, units.at(unit));
}
