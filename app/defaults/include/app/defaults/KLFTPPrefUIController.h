#pragma once

#include "app/defaults/KLSitePrefCommonController.h"

#include <QPointer>

class KLServerAccount;
class KLFTPBrowserController;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTableWidget;

// The Sharing pane's view of an FTP or SFTP account: its name, the server,
// port, user and password (never shown again once typed), Authenticate with
// its outcome, the folders to publish to (typed, or picked in the remote
// folder browser), the image format of uploads, and the web address of the
// uploads with an example of the link a publish copies. A change is written
// into the account at once; leaving an account whose link is to be copied
// without a web address asks first.
class KLFTPPrefUIController : public KLSitePrefCommonController
{
public:
    explicit KLFTPPrefUIController(KLPreferenceShareController *shareDelegate = nullptr);
    ~KLFTPPrefUIController() override;

    // Shows the account; nothing for an account of another site.
    void loadAccount(const std::shared_ptr<KLAccount> &account, QWidget *container) override;
    void unloadAccount(bool cancel) override;
    void reloadAccountData() override;
    // Stores the user, password, server and port fields into the account.
    void readValuesFromFields() override;
    bool areTasksPending() override;
    void handlePendingTasksWithContextInfo(const std::optional<QVariantMap> &context) override;
    void savePendingChanges() override;
    bool hasRevalidationControls() const override { return true; }
    void enableRevalidationControls(bool enable) override;
    void continueAuthentication() override;
    void cancelAuthentication() override;
    void didEndWithInfo(const QVariantMap &info, KLAccount &sender) override;
    void didErrorOccured(const platform::Error &error, KLAccount &sender) override;

    void authenticate();
    // Opens the remote folder browser on the shown account.
    void displayFTPBrowser();
    QString exampleLink() const;
    QString status() const;
    bool canAuthenticate() const;

    QWidget *view() const { return mFTPView; }
    QLineEdit *accountNameField() const { return mName; }
    QLineEdit *serverField() const { return mServer; }
    QLineEdit *portField() const { return mPort; }
    QLineEdit *userField() const { return mUser; }
    QLineEdit *passwordField() const { return mPassword; }
    QLineEdit *webAddressField() const { return mWebAddress; }
    QLineEdit *pathField() const { return mPath; }
    QPushButton *authenticateButton() const { return mAuthenticate; }
    QPushButton *browseButton() const { return mBrowse; }
    QPushButton *addPathButton() const { return mAddPath; }
    QComboBox *imageFormatMenu() const { return mImageFormat; }
    QCheckBox *copyLinkBox() const { return mCopyLink; }
    QCheckBox *appendPathsBox() const { return mAppendPaths; }
    // Name, path and a remove button a row.
    QTableWidget *destinations() const { return mDestinations; }
    KLFTPBrowserController *browserController() const { return mBrowserController.get(); }

private:
    void buildView();
    QWidget *buildConnectionRows();
    QWidget *buildDestinationRows();
    QWidget *buildWebRows();
    void observe();
    void initializeAccountInfoView();
    void showAccountName();
    void accountNameEdited();
    void textDidChange(QLineEdit *field);
    void updateAuthenticateButton();
    void setRunning(bool running);
    void validateControls(bool validated);
    void showTested(bool validated);
    void readWebAddress();
    void updateExampleLink();
    void reloadDestinations();
    void addPath();
    void removeDestination(int row);
    QToolButton *deleteButton(int row);
    void selectPublishImageFormat();
    void requestCompleted();
    void failedWithError(const platform::Error &error);
    std::shared_ptr<KLServerAccount> serverAccount() const;

    std::unique_ptr<KLFTPBrowserController> mBrowserController;
    QVariantMap contextInfo;
    QPointer<QWidget> mFTPView;
    QLineEdit *mName = nullptr;
    QLabel *mSite = nullptr;
    QLineEdit *mServer = nullptr;
    QLineEdit *mPort = nullptr;
    QLineEdit *mUser = nullptr;
    QLineEdit *mPassword = nullptr;
    QPushButton *mAuthenticate = nullptr;
    QProgressBar *mProgress = nullptr;
    QLabel *mTested = nullptr;
    QLabel *mStatus = nullptr;
    QTableWidget *mDestinations = nullptr;
    QLineEdit *mPath = nullptr;
    QPushButton *mBrowse = nullptr;
    QPushButton *mAddPath = nullptr;
    QComboBox *mImageFormat = nullptr;
    QLineEdit *mWebAddress = nullptr;
    QCheckBox *mCopyLink = nullptr;
    QCheckBox *mAppendPaths = nullptr;
    QLabel *mExample = nullptr;
    std::vector<platform::ObserverToken> mObservers;
};
