#pragma once

#include "shared/appservices/KLAlertPresenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class KLAccount;
class KLFTPPrefUIController;
class KLShareAccountDetailView;
class KLShareAccountsModel;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;
class QWidget;

inline const QString kAccountNameChangedNotification = QStringLiteral("kAccountNameChangedNotification");
inline const QString kShouldNotListAccounts = QStringLiteral("ShouldNotListAccounts");
inline const QString kAddShareAccountEvent = QStringLiteral("Add Share Account Action");

// The Sharing pane: the publishing accounts of every site in one list, a site
// menu that adds an account, a button that removes the selected one after
// asking, and names edited in place (an empty name shows the site's default
// name). The first time the pane is shown without accounts it makes one
// account for each site.
class KLPreferenceShareController : public QObject
{
    Q_OBJECT
public:
    // Asks the user; true when the first button (the one that goes on) was chosen.
    using Question = std::function<bool(const KLAlertRequest &)>;

    // The program's modal alerts.
    explicit KLPreferenceShareController(QObject *parent = nullptr);
    KLPreferenceShareController(Question ask, QObject *parent);
    ~KLPreferenceShareController() override;

    QWidget *sharingView() const { return mSharingView; }
    QListView *accountsTableView() const { return mAccountsTableView; }
    QMenu *siteListMenu() const { return mSiteListMenu; }
    QPushButton *removeAccountButton() const { return mRemoveAccountButton; }
    // What the container shows: the empty view or the selected account's view.
    QWidget *containerView() const;

    // Each time the pane is shown: the list as the accounts manager has it.
    void updateSharingUI();
    void loadActiveAccount();
    void highlightAccountsTableView();
    // Selects the account's row; nothing when it is not in the list.
    void switchToAccount(const KLAccount &account);
    // Stores the accounts (the window calls it when it closes).
    void saveChanges();

    // An account of the site of the tag (1 FTP, 2 SFTP, 3 Flickr, 4 YouTube,
    // 5 Evernote, 6 Tumblr, 7 Dropbox, 13 Google Drive) is added and selected;
    // another tag adds none.
    void addNewAccount(int tag);
    // The site menu's action: posts the usage event, then adds the account.
    void addAccountForSite(int tag);
    // Asks, then removes the selected account.
    void deleteAccount();
    void deleteAccountAndUpdate();
    bool isAccountExistsWithSiteId(const QString &siteId) const;
    // The menu's rules: one account at most for Evernote, Tumblr and Dropbox;
    // Flickr is never offered; nothing while user actions are not allowed.
    void validateSiteMenu();

private:
    void buildView();
    QWidget *buildEmptyView();
    void listAccountsIfRequired();
    void selectRow(int row);
    void showSelectedAccount();
    int selectedRow() const;

    Question mAsk;
    QPointer<QWidget> mSharingView;
    QListView *mAccountsTableView = nullptr;
    KLShareAccountsModel *mAccountsModel = nullptr;
    QStackedWidget *mContainerView = nullptr;
    QWidget *mEmptyWizard = nullptr;
    KLShareAccountDetailView *mAccountView = nullptr;
    KLFTPPrefUIController *mServerView = nullptr;
    QPushButton *mAddAccountButton = nullptr;
    QPushButton *mRemoveAccountButton = nullptr;
    QMenu *mSiteListMenu = nullptr;
};
