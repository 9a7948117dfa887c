#pragma once

#include "shared/appservices/KLAlertPresenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class KLAccount;
class KLSitePrefCommonController;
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
// account for each site. Beside the list, the site pane of the selected
// account's site (a KLSitePrefCommonController) shows it; a pane with changes
// that cannot be left as they are holds the selection until the user decides.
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
    // Stores the shown pane's fields, then the accounts (the window calls it
    // when it closes).
    void saveChanges();

    // What the site panes ask of the Sharing pane: the window for sheets,
    // their view shown beside the list, the list redrawn after a new name, an
    // error alert with one "OK", a question (true for its first button), and
    // the change a pane held let go ahead (the context of an account being
    // added, none for a change of selection).
    QWidget *preferenceWindow() const;
    void loadView(QWidget *view);
    void refreshAccountName();
    void displayErrorMessage(const QString &message, const QString &title);
    bool ask(const KLAlertRequest &question) const { return mAsk(question); }
    void handleAcceptActionWithContextInfo(const std::optional<QVariantMap> &context);
    // The pane of the site; none for a site without one.
    KLSitePrefCommonController *paneForSite(const QString &siteId) const;
    KLSitePrefCommonController *activePane() const { return mActivePane; }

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
    // The menu's rules: a site only while a plug-in serves it (the FTP and
    // SFTP servers always); one account at most for Evernote, Tumblr and
    // Dropbox; Flickr is never offered; nothing while user actions are not
    // allowed.
    void validateSiteMenu();
    // Whether accounts of the site can do anything: the program's own
    // servers, or a site a loaded plug-in serves.
    static bool isSiteServed(const QString &siteId);

private:
    void buildView();
    QWidget *buildEmptyView();
    void listAccountsIfRequired();
    void selectRow(int row);
    void showSelectedAccount();
    void selectionChanged(int row, int previous);
    // Whether the shown pane holds a change away from its (validated) account.
    bool paneHoldsChange();
    // An accepted change discards the pane's running sign-in and takes its
    // fields; a plain one cancels the sign-in and leaves.
    void leaveShownAccount(bool acceptedChange);
    void addAccountNow(int tag);
    int selectedRow() const;

    Question mAsk;
    QPointer<QWidget> mSharingView;
    QListView *mAccountsTableView = nullptr;
    KLShareAccountsModel *mAccountsModel = nullptr;
    QStackedWidget *mContainerView = nullptr;
    QWidget *mEmptyWizard = nullptr;
    KLShareAccountDetailView *mAccountView = nullptr;
    std::map<QString, KLSitePrefCommonController *> mPanes;
    KLSitePrefCommonController *mActivePane = nullptr;
    int mPendingRow = -1;
    bool mSelecting = false;
    QPushButton *mAddAccountButton = nullptr;
    QPushButton *mRemoveAccountButton = nullptr;
    QMenu *mSiteListMenu = nullptr;
};
