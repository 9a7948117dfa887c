#pragma once

#include "app/publishing/KLCustomPublishPanel.h"
#include "app/publishing/KLProxyClient.h"
#include "app/publishing/KLTermsOfUseSheet.h"
#include "shared/accounts/KLAppPublishDelegate.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class KLAccount;
class KLDocument;
class KLDocumentExportTask;
class KLPublishErrorDisplayController;

// Publishes library documents to one account: one publish item per
// document the account's site takes, the terms of use where the site asks
// for them, the export of what needs it into the task's private folder, each
// item given its file, the hand-over to the account and what follows its end
// (the addresses on the clipboard and in the library, a desktop
// notification, the address opened in the browser, the errors shown).
//
// The documents are those of the keys the publish started with, whatever is
// selected later. An item whose file could not be made is not handed over:
// it is listed among the failures. Before the export, a proxy check of the
// site's address (KLProxyClient) asks for the credentials a proxy needs;
// the sites reached without HTTP (FTP, SFTP) and those that sign in through
// the desktop (Google Drive) go on without one. While a publish runs the application's
// status holds 0x100 (and 0x400 while exporting); every way it ends clears
// them and removes the exported files; so does a network that goes away or an
// account removed while it uploads. The publish panel lists the account's
// places once the same check of the site passed; while that check runs the
// share menus offer nothing. Main thread; one controller serves the program.
class KLPublishController : public KLAppPublishDelegate,
                            public KLProxyClientDelegate,
                            public std::enable_shared_from_this<KLPublishController>
{
public:
    // The sheets and alerts the controller puts up, in place of its own
    // (tests). The terms sheet answers whether the user
    // accepted the site's terms.
    using TermsSheet = std::function<void(const QString &siteId, std::function<void(bool accepted)> answer)>;
    using ErrorAlert = std::function<void(const QString &message, const QString &title)>;
    using ErrorList = std::function<void(const QString &siteId, const QVariantList &failures)>;

    ~KLPublishController() override;

    static std::shared_ptr<KLPublishController> sharedController();
    // The error list of the last upload whose items failed; none before.
    KLPublishErrorDisplayController *errorDisplay() const { return mErrorDisplay.get(); }

    void setTermsSheet(TermsSheet sheet) { mTermsSheet = std::move(sheet); }
    // Asks for the password of an account of the user's own server that has
    // none (a session without a keyring forgot it): the password and whether
    // it is kept, or none to publish nothing. A window over the main window
    // unless set.
    struct PasswordAnswer
    {
        QByteArray password;
        bool keep = false;
    };
    using PasswordAnswerHandler = std::function<void(const std::optional<PasswordAnswer> &)>;
    using PasswordQuestion = std::function<void(const KLAccount &account, PasswordAnswerHandler answer)>;
    void setPasswordQuestion(PasswordQuestion question) { mPasswordQuestion = std::move(question); }
    void setErrorAlert(ErrorAlert alert) { mErrorAlert = std::move(alert); }
    void setErrorList(ErrorList list) { mErrorList = std::move(list); }

    // The items of the documents of keys, in order, that the account's site takes.
    QVariantList getPublishListForAccount(const KLAccount &account, const QStringList &documentKeys) const;
    static QVariantMap getPublishItemFormatFromDocument(const KLDocument &document);
    // Publishes the documents of keys to the account; details say where
    // (one of the account's locations) and reach the account unchanged.
    void publishDocuments(const std::shared_ptr<KLAccount> &account, const QStringList &documentKeys, const QVariantMap &details);
    // Opens the publish panel for the documents of keys and the account: the
    // site's form, then Publish, the terms, the upload.
    void loadPublishUIforAccount(const std::shared_ptr<KLAccount> &account, const QStringList &documentKeys);
    KLCustomPublishPanel *publishPanel() const { return mCustomPublishWindow; }
    KLTermsOfUseSheet *termsSheet() const { return mTOSWindow; }
    // Publishes to the account's place at locationIndex (of its getCategories()).
    void quickPublishToAccount(const std::shared_ptr<KLAccount> &account, const QStringList &documentKeys, qsizetype locationIndex);
    // Stops the export or the upload and removes the exported files.
    void cancelUpload();
    bool isPublishing() const;
    // Whether the publish panel waits for the check of the site before it
    // lists the account's places.
    bool isFetchingCategory() const { return mIsFetchingCategory; }
    // The site of the account being published to; empty when none.
    QString activeSiteId() const;
    // The account's upload progress in percent.
    double progress() const;
    // The private folder of the running export; empty when none runs.
    QString exportFolder() const;

    void didEndWithInfo(const QVariantMap &info, KLAccount &sender) override;
    void didErrorOccured(const platform::Error &error, KLAccount &sender) override;
    void didErrorOccuredWhileUpload(const QVariantList &errors, KLAccount &sender) override;
    bool shouldCancelUpload() const override { return mShouldCancelUpload; }

    // The address the proxy check loads for the site; empty for none.
    static QString getUrlToBeTested(const QString &siteId);
    void performProcedure() override;
    void cancelProcedure() override;
    // Sets the publish panel aside (it comes back once the check passed) and
    // answers the main window, for the sheets of the check and the accounts.
    QWidget *getAppWindow() override;

    // Readable size with units of 1000 ("1.5 MB").
    static QString readableStringForFileSizeInBytes(quint64 bytes);

private:
    KLPublishController();

    // The items of a publish that may start now; none while one runs.
    QVariantList itemsForNewPublish(const std::shared_ptr<KLAccount> &account, const QStringList &documentKeys);
    // An account of the user's own server without its password asks for it first.
    void startPublish(const std::shared_ptr<KLAccount> &account, const QVariantList &items, const QVariantMap &details,
                      bool fromPanel);
    void startPublishWithSecret(const std::shared_ptr<KLAccount> &account, const QVariantList &items, const QVariantMap &details,
                                bool fromPanel);
    void displayTOSAgreement(const QString &siteId, bool fromPanel, const std::function<void(bool)> &answer);
    QWidget *mainWindow() const;
    void showPublishPanel();
    void publishPanelEnded(int result);
    void continueAfterCategoryorAlbumFetching();
    void cancelCategoryorAlbumFetching();
    void cancelPublish();
    void publish();
    void publishSelectedItems();
    void checkForProxyStatusWithURL(const QString &address);
    void unloadProxyDetails();
    void continuePublish();
    void exportFinished(bool success, const QStringList &paths, const QStringList &keys, const platform::Error &error);
    // Gives each item its file; those without one go to mMissingFiles.
    QVariantList itemsWithFiles(const QStringList &paths, const QStringList &keys);
    void handPublish(const QVariantList &items);
    void watchUpload();
    void networkStatusChanged();
    void accountDeleted();
    void endPublish();
    // The alert of the error, naming the account (where) it happened with.
    void showError(const platform::Error &error, const QString &siteId, const QString &where);
    void displayErrorMessage(const QString &message, const QString &title);
    // somePublished: whether other items of the publish reached the site.
    void showFailures(const QString &siteId, const QVariantList &failures, bool somePublished);
    // Records the shares of the items the result names (all of them when it
    // names none: the site answers for the whole publish).
    void updateSharedDocument(const KLAccount &account, const QVariantMap &info);
    void openUploadedURLInBrowser(const QVariantMap &info);
    // Through the desktop's notifications; without a notification server,
    // an alert on the main window that names the account.
    void showPublishCompleteNotification(bool copied, const QString &where);
    static bool shouldExportNonEditedVideos(const QString &siteId);

    TermsSheet mTermsSheet;
    PasswordQuestion mPasswordQuestion;
    // The password was given for this publish alone: the account forgets it at the end.
    bool mForgetsSecret = false;
    ErrorAlert mErrorAlert;
    ErrorList mErrorList;
    std::shared_ptr<KLAccount> mActiveAccount;
    QVariantMap mPublishDetailsDictionary;
    QVariantList mSelectedItemList;
    QVariantMap mDirectPaths; // document key → a file handed over as it is
    QVariantList mMissingFiles;
    std::shared_ptr<KLDocumentExportTask> mExportAction;
    std::unique_ptr<KLProxyClient> mProxyClient;
    std::unique_ptr<KLPublishErrorDisplayController> mErrorDisplay;
    QPointer<KLCustomPublishPanel> mCustomPublishWindow;
    QPointer<KLTermsOfUseSheet> mTOSWindow;
    platform::ObserverToken mNetworkObserver;
    platform::ObserverToken mAccountObserver;
    bool mShouldCancelUpload = false;
    bool mIsPublishing = false;
    bool mIsFetchingCategory = false;
};
