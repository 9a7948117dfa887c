#include "app/defaults/KLPreferenceShareController.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "KLShareAccountDetailView.h"
#include "KLShareAccountsModel.h"
#include "app/defaults/KLFTPPrefUIController.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/appservices/KLActionItemValidator.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <optional>

namespace {

struct Site
{
    int tag;
    QString siteId;
    int entry; // its place in the site list
    QString title;
    std::optional<bool> openURLAfterPublishing;
};

const QList<Site> &sites()
{
    static const QList<Site> all = {
        { 1, kFTPSiteId, 0, QStringLiteral("FTP"), std::nullopt },
        { 2, kSFTPSiteId, 1, QStringLiteral("SFTP"), std::nullopt },
        { 3, kFlickrSiteId, 2, QStringLiteral("Flickr"), true },
        { 4, kYouTubeSiteId, 3, QStringLiteral("YouTube"), true },
        { 5, kEverNoteSiteid, 4, QStringLiteral("Evernote"), false },
        { 6, kTumblrSiteId, 5, QStringLiteral("Tumblr"), true },
        { 7, kDropboxSiteID, 6, QStringLiteral("Dropbox"), false },
        { 13, kGoogleDriveSiteId, 7, QStringLiteral("Google Drive"), true },
    };
    return all;
}

std::optional<Site> siteWithTag(int tag)
{
    for (const Site &site : sites()) {
        if (site.tag == tag)
            return site;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<KLAccount>> &accounts()
{
    return KLAccountsManager::sharedAccountsManager().accountInformation();
}

} // namespace

KLPreferenceShareController::KLPreferenceShareController(QObject *parent)
    : KLPreferenceShareController(
        // Return chooses Cancel, OK has no key.
        [](const KLAlertRequest &request) { return askPreferenceQuestion(request, true); }, parent)
{
}

KLPreferenceShareController::KLPreferenceShareController(Question ask, QObject *parent)
    : QObject(parent), mAsk(std::move(ask))
{
    buildView();
    listAccountsIfRequired();
    updateSharingUI();
}

KLPreferenceShareController::~KLPreferenceShareController()
{
    delete mSharingView.data();
}

void KLPreferenceShareController::buildView()
{
    mSharingView = new QWidget;
    mSharingView->setObjectName(QStringLiteral("Sharing"));
    auto *layout = new QHBoxLayout(mSharingView);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(24);

    auto *listColumn = new QVBoxLayout;
    mAccountsModel = new KLShareAccountsModel(this);
    mAccountsTableView = new QListView;
    mAccountsTableView->setObjectName(QStringLiteral("Text"));
    mAccountsTableView->setModel(mAccountsModel);
    mAccountsTableView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    mAccountsTableView->setFixedWidth(200);
    mAccountsTableView->setStyleSheet(QStringLiteral("QListView { border: 1px solid #484848; border-radius: 5px; }"));
    mAccountsTableView->setSpacing(3);
    mAccountsTableView->setIconSize(QSize(24, 24));
    QPalette colours = mAccountsTableView->palette();
    colours.setColor(QPalette::Base, QColor(37, 37, 37));
    colours.setColor(QPalette::Text, KLValue::preferenceTextColor());
    colours.setColor(QPalette::Active, QPalette::Highlight, KLValue::tableViewSelectionColor());
    colours.setColor(QPalette::Inactive, QPalette::Highlight, KLValue::tableViewDeSelectionColor());
    mAccountsTableView->setPalette(colours);
    mAccountsTableView->setMinimumHeight(240);
    connect(mAccountsTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showSelectedAccount(); });
    listColumn->addWidget(mAccountsTableView, 1);

    auto *buttons = new QHBoxLayout;
    mAddAccountButton = new QPushButton(QStringLiteral("+"));
    mRemoveAccountButton = new QPushButton(QStringLiteral("\u2212"));
    for (QPushButton *button : { mAddAccountButton, mRemoveAccountButton })
        button->setFixedWidth(32);
    mSiteListMenu = new QMenu(mAddAccountButton);
    for (const Site &site : sites()) {
        QAction *item = mSiteListMenu->addAction(site.title);
        item->setData(site.tag);
        connect(item, &QAction::triggered, this, [this, tag = site.tag] { addAccountForSite(tag); });
    }
    connect(mSiteListMenu, &QMenu::aboutToShow, this, &KLPreferenceShareController::validateSiteMenu);
    mAddAccountButton->setMenu(mSiteListMenu);
    connect(mRemoveAccountButton, &QPushButton::clicked, this, &KLPreferenceShareController::deleteAccount);
    buttons->addWidget(mAddAccountButton);
    buttons->addWidget(mRemoveAccountButton);
    buttons->addStretch();
    listColumn->addLayout(buttons);
    layout->addLayout(listColumn);

    mContainerView = new QStackedWidget;
    mContainerView->setMinimumWidth(320);
    mEmptyWizard = buildEmptyView();
    mAccountView = new KLShareAccountDetailView;
    mServerView = new KLFTPPrefUIController;
    mContainerView->addWidget(mEmptyWizard);
    mContainerView->addWidget(mAccountView);
    mContainerView->addWidget(mServerView);
    layout->addWidget(mContainerView, 1);
}

QWidget *KLPreferenceShareController::buildEmptyView()
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    QLabel *text = preferenceLabel(formattedPreferenceString(QStringLiteral("Share_Empty_Account_text"), { KLAppInfo::appName() }));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return view;
}

QWidget *KLPreferenceShareController::containerView() const
{
    return mContainerView->currentWidget();
}

void KLPreferenceShareController::listAccountsIfRequired()
{
    if (KLUserDefaults::boolForKey(kShouldNotListAccounts))
        return;
    KLUserDefaults::setBool(true, kShouldNotListAccounts);
    if (!accounts().empty())
        return;
    for (const QAction *item : mSiteListMenu->actions())
        addNewAccount(item->data().toInt());
}

void KLPreferenceShareController::updateSharingUI()
{
    const int row = selectedRow();
    mAccountsModel->reload();
    selectRow(row < 0 ? 0 : row);
    showSelectedAccount();
}

void KLPreferenceShareController::loadActiveAccount()
{
    showSelectedAccount();
}

void KLPreferenceShareController::highlightAccountsTableView()
{
    mAccountsTableView->setFocus();
}

void KLPreferenceShareController::switchToAccount(const KLAccount &account)
{
    for (size_t row = 0; row < accounts().size(); ++row) {
        if (accounts()[row]->isEqualTo(account)) {
            selectRow(static_cast<int>(row));
            return;
        }
    }
}

void KLPreferenceShareController::saveChanges()
{
    if (QWidget *editor = mAccountsTableView->indexWidget(mAccountsTableView->currentIndex()))
        editor->clearFocus();
    KLAccountsManager::sharedAccountsManager().saveAccounts();
}

void KLPreferenceShareController::addAccountForSite(int tag)
{
    // The event names no account: an account's name is often the user's address.
    KLAnalyticsSink::post(kAddShareAccountEvent, {});
    addNewAccount(tag);
}

void KLPreferenceShareController::addNewAccount(int tag)
{
    const auto site = siteWithTag(tag);
    if (!site)
        return;
    const QVariantList siteList = KLPublishSites::getPublishSiteInfo();
    if (site->entry >= siteList.size())
        return;
    QVariantMap info = siteList.at(site->entry).toMap();
    info.insert(kIsValidated, false);
    if (site->openURLAfterPublishing)
        info.insert(kOpenURLAfterPublishing, *site->openURLAfterPublishing);
    info.insert(kAccountName, QString());
    const int row = static_cast<int>(accounts().size());
    if (!KLAccountsManager::sharedAccountsManager().addAccountWithInfo(info))
        return;
    mAccountsModel->reload();
    selectRow(row);
    showSelectedAccount();
}

void KLPreferenceShareController::deleteAccount()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString name = mAccountsModel->index(row).data(Qt::DisplayRole).toString();
    const KLAlertRequest question = preferenceQuestion(
        formattedPreferenceString(QStringLiteral("VALID_ACCOUNT_DELETE_CONFIRMATION_MESSAGE_TITLE"), { name }),
        localizedPreferenceString(QStringLiteral("VALID_ACCOUNT_DELETE_CONFIRMATION_MESSAGE_BODY")),
        localizedPreferenceString(QStringLiteral("OK")), localizedPreferenceString(QStringLiteral("Cancel")));
    if (mAsk(question))
        deleteAccountAndUpdate();
}

void KLPreferenceShareController::deleteAccountAndUpdate()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    KLAccountsManager::sharedAccountsManager().deleteAccountWithId(accounts()[static_cast<size_t>(row)]->getAccountId());
    mAccountsModel->reload();
    selectRow(row > 0 ? row - 1 : 0);
    showSelectedAccount();
}

bool KLPreferenceShareController::isAccountExistsWithSiteId(const QString &siteId) const
{
    return std::any_of(accounts().begin(), accounts().end(),
                       [&](const auto &account) { return account->siteId() == siteId; });
}

void KLPreferenceShareController::validateSiteMenu()
{
    const bool allowed = KLActionItemValidator::actionItemValidator()->shouldValidateActionItems();
    for (QAction *item : mSiteListMenu->actions()) {
        const auto site = siteWithTag(item->data().toInt());
        const bool oneAccountOnly = site->tag == 5 || site->tag == 6 || site->tag == 7;
        item->setVisible(site->tag != 3);
        item->setEnabled(allowed && !(oneAccountOnly && isAccountExistsWithSiteId(site->siteId)));
    }
}

void KLPreferenceShareController::selectRow(int row)
{
    if (row >= mAccountsModel->rowCount())
        row = mAccountsModel->rowCount() - 1;
    if (row < 0)
        return;
    const QModelIndex index = mAccountsModel->index(row);
    mAccountsTableView->setCurrentIndex(index);
    mAccountsTableView->scrollTo(index);
}

int KLPreferenceShareController::selectedRow() const
{
    const QModelIndex current = mAccountsTableView->currentIndex();
    return current.isValid() && current.row() < mAccountsModel->rowCount() ? current.row() : -1;
}

void KLPreferenceShareController::showSelectedAccount()
{
    // Whatever the container shows, the keys go to the list.
    highlightAccountsTableView();
    const int row = selectedRow();
    mRemoveAccountButton->setEnabled(!accounts().empty());
    if (row < 0) {
        mContainerView->setCurrentWidget(mEmptyWizard);
        return;
    }
    const std::shared_ptr<KLAccount> &account = accounts()[static_cast<size_t>(row)];
    if (account->siteId() == kFTPSiteId || account->siteId() == kSFTPSiteId) {
        mServerView->loadAccount(account);
        mContainerView->setCurrentWidget(mServerView);
        return;
    }
    mAccountView->showAccount(*account);
    mContainerView->setCurrentWidget(mAccountView);
}
