#pragma once

#include <QWidget>

#include <memory>

class KLAccount;
class KLServerAccount;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Sharing pane's view of an FTP or SFTP account: the server, port, user
// and password (never shown again once typed), Authenticate with its outcome,
// the folders to publish to, and the web address of the uploads with an
// example of the link a publish copies.
class KLFTPPrefUIController : public QWidget
{
public:
    explicit KLFTPPrefUIController(QWidget *parent = nullptr);
    ~KLFTPPrefUIController() override;

    // Shows the account; nothing for an account of another site.
    void loadAccount(const std::shared_ptr<KLAccount> &account);
    // Stores the fields into the account.
    void readValuesFromFields();
    void authenticate();
    QString exampleLink() const;
    QString status() const;
    bool canAuthenticate() const;

    QLineEdit *serverField() const { return mServer; }
    QLineEdit *portField() const { return mPort; }
    QLineEdit *userField() const { return mUser; }
    QLineEdit *passwordField() const { return mPassword; }
    QLineEdit *webAddressField() const { return mWebAddress; }
    QPushButton *authenticateButton() const { return mAuthenticate; }
    QListWidget *destinations() const { return mDestinations; }

private:
    class Delegate;
    void updateAuthenticateButton();
    void readWebAddress();
    void updateExampleLink();
    void reloadDestinations();
    void addTypedPath();
    void removeSelectedPath();
    void authenticated();
    void failed(const QString &reason);

    std::shared_ptr<KLServerAccount> mAccount;
    std::shared_ptr<Delegate> mDelegate;
    QLabel *mSite = nullptr;
    QLabel *mName = nullptr;
    QLineEdit *mServer = nullptr;
    QLineEdit *mPort = nullptr;
    QLineEdit *mUser = nullptr;
    QLineEdit *mPassword = nullptr;
    QPushButton *mAuthenticate = nullptr;
    QLabel *mStatus = nullptr;
    QListWidget *mDestinations = nullptr;
    QLineEdit *mPath = nullptr;
    QPushButton *mAddPath = nullptr;
    QPushButton *mRemovePath = nullptr;
    QLineEdit *mWebAddress = nullptr;
    QCheckBox *mAppendPaths = nullptr;
    QLabel *mExample = nullptr;
};
