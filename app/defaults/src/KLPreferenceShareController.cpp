/*
 * Runs the sharing pane: a list of accounts at the left and, at the right, the pane of the
 * account's site, a plain detail view or a text for the empty list. The accounts belong to the
 * shared accounts manager and a list row is an index into its vector, so the model is reloaded
 * after each addition or removal. While mSelecting is set, selection signals are ignored; code
 * that moves the selection itself therefore calls showSelectedAccount when the right side must
 * follow. If the shown pane holds an unsaved change, a switch or an addition is handed to that
 * pane first and completed in handleAcceptActionWithContextInfo.
 */
#include "app/defaults/KLPreferenceShareController.h"

#include "KLPreferenceAlert.h"
#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "KLShareAccountDetailView.h"
#include "KLShareAccountsModel.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/appservices/KLActionItemValidator.h"
#include "shared/appservices/KLAnalyticsSink.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "app/defaults/KLSitePrefCommonController.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <optional>

namespace {

// The context of an account added while a pane held the change.
const QString kAddedSiteTag = QStringLiteral("AddedSiteTag");

// Gives null for a tag that no site has.
const KLSiteDescriptor *siteWithTag(int tag)
{
    for (const KLSiteDescriptor *site : KLSiteDescriptor::all()) {
        if (site->facts().menuTag == tag)
            return site;
    }
    return nullptr;
}

// What a new account of the site starts with: its row of the site list.
QVariantMap newAccountInfo(const QString &siteId)
{
    for (const QVariant &row : KLPublishSites::getPublishSiteInfo()) {
        if (row.toMap().value(kPublishSiteIdKey).toString() == siteId)
            return row.toMap();
    }
    // The empty map tells addAccountNow that the site cannot get an account.
    return {};
}

// Returns the manager's own vector, not a copy, so a row or reference taken from it holds only
// until an account is added or removed.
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

// The caller supplies the function that puts alerts to the user; both deleteAccount and
// displayErrorMessage go through it.
KLPreferenceShareController::KLPreferenceShareController(Question ask, QObject *parent)
    : QObject(parent), mAsk(std::move(ask))
{
    // The order matters: listAccountsIfRequired walks the actions of the site menu made by
    // buildView, and updateSharingUI then shows whatever accounts there are.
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
    mAccountsTableView->setAccessibleName(localizedPreferenceString(QStringLiteral("Share_Accounts")));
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
    // An invalid index has row -1, so selectionChanged receives -1 when there was no previous or
    // is no current account.
    connect(mAccountsTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) { selectionChanged(current.row(), previous.row()); });
    listColumn->addWidget(mAccountsTableView, 1);

    auto *buttons = new QHBoxLayout;
    mAddAccountButton = new QPushButton(QStringLiteral("+"));
    mRemoveAccountButton = new QPushButton(QStringLiteral("\u2212"));
    for (QPushButton *button : { mAddAccountButton, mRemoveAccountButton })
        button->setFixedWidth(32);
    mAddAccountButton->setAccessibleName(localizedPreferenceString(QStringLiteral("Add_Account")));
    mRemoveAccountButton->setAccessibleName(localizedPreferenceString(QStringLiteral("Remove_Account")));
    mSiteListMenu = new QMenu(mAddAccountButton);
    // Every site gets an action, whether it is offered or not. validateSiteMenu decides later what
    // is visible, and listAccountsIfRequired reads the tags from these same actions.
    for (const KLSiteDescriptor *site : KLSiteDescriptor::all()) {
        const int tag = site->facts().menuTag;
        QAction *item = mSiteListMenu->addAction(site->facts().name);
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { addAccountForSite(tag); });
    }
    // The states are worked out each time the menu opens, because they depend on the accounts and
    // site managers of that moment.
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
    mContainerView->addWidget(mEmptyWizard);
    mContainerView->addWidget(mAccountView);
    // A pane is made once for a site and reused for all its accounts. Sites that return no pane
    // are left out of the map, and their accounts appear in the detail view.
    for (const KLSiteDescriptor *site : KLSiteDescriptor::all()) {
        if (KLSitePrefCommonController *pane = site->makePreferencePane(this))
            mPanes[site->facts().siteId] = pane;
    }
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
    // The flag is set before anything is added and also when accounts already exist, so the list
    // is filled by itself at most once. A user who deletes every account does not get them back at
    // the next start.
    KLUserDefaults::setBool(true, kShouldNotListAccounts);
    if (!accounts().empty())
        return;
    for (const QAction *item : mSiteListMenu->actions())
        addNewAccount(item->data().toInt());
}

void KLPreferenceShareController::updateSharingUI()
{
    // The row is read before the reload so that the same place can be selected again afterwards;
    // with no selection the first row is taken.
    const int row = selectedRow();
    {
        const QScopedValueRollback quiet(mSelecting, true);
        mAccountsModel->reload();
    }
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

// Moves only the list's selection, to the first account that is equal. An unknown account leaves
// it alone, and the right side follows when loadActiveAccount is called.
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
    // A name still being edited in the list is committed when its editor loses the focus. This and
    // the pane's pending values must reach the accounts before saveAccounts runs.
    if (QWidget *editor = mAccountsTableView->indexWidget(mAccountsTableView->currentIndex()))
        editor->clearFocus();
    if (mActivePane)
        mActivePane->savePendingChanges();
    KLAccountsManager::sharedAccountsManager().saveAccounts();
}

// The menu comes in here, while the first filling of the list calls addNewAccount directly and so
// posts no event.
void KLPreferenceShareController::addAccountForSite(int tag)
{
    // The event names no account: an account's name is often the user's address.
    KLAnalyticsSink::post(kAddShareAccountEvent, {});
    addNewAccount(tag);
}

void KLPreferenceShareController::addNewAccount(int tag)
{
    // The tag travels with the request as context, so that handleAcceptActionWithContextInfo can
    // add the account once the pane has dealt with its change.
    if (paneHoldsChange()) {
        mActivePane->handlePendingTasksWithContextInfo(QVariantMap { { kAddedSiteTag, tag } });
        return;
    }
    leaveShownAccount(false);
    addAccountNow(tag);
}

void KLPreferenceShareController::addAccountNow(int tag)
{
    const KLSiteDescriptor *site = siteWithTag(tag);
    if (!site)
        return;
    // The site's row serves as the template for the account; the entries below mark it as not
    // validated and leave its name empty.
    QVariantMap info = newAccountInfo(site->facts().siteId);
    if (info.isEmpty())
        return;
    info.insert(kIsValidated, false);
    // Only a site that states a preference gets this entry; for the others the key stays as the
    // site's row has it.
    if (const std::optional<bool> open = site->facts().openURLAfterPublishing)
        info.insert(kOpenURLAfterPublishing, *open);
    info.insert(kAccountName, QString());
    // Read before the addition, on the rule that a new account goes to the end: with three
    // accounts in rows 0 to 2 the new one is row 3.
    const int row = static_cast<int>(accounts().size());
    if (!KLAccountsManager::sharedAccountsManager().addAccountWithInfo(info))
        return;
    {
        const QScopedValueRollback quiet(mSelecting, true);
        mAccountsModel->reload();
    }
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
    // If the user declines, the account stays and the pane is told that the question is gone.
    if (mAsk(question))
        deleteAccountAndUpdate();
    else if (mActivePane)
        mActivePane->sheetDismissed();
}

void KLPreferenceShareController::deleteAccountAndUpdate()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // This copy of the shared pointer keeps the account alive while the manager removes it from
    // its vector.
    const std::shared_ptr<KLAccount> account = accounts()[static_cast<size_t>(row)];
    account->cancelAuthenticationRequest();
    // The pane lets go of the account before the manager deletes it. Passing true takes the route
    // for a settled change, so the pane is not asked about pending values.
    leaveShownAccount(true);
    KLAccountsManager::sharedAccountsManager().deleteAccountWithId(account->getAccountId());
    {
        const QScopedValueRollback quiet(mSelecting, true);
        mAccountsModel->reload();
    }
    // The row above is selected, so deleting row 2 selects row 1. Deleting row 0 selects the new
    // first row, or nothing if the list is now empty.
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
        // The tag came from a site descriptor when the menu was built, so the lookup finds its
        // site and the result is used without a null check.
        const KLSiteDescriptor::Facts &site = siteWithTag(item->data().toInt())->facts();
        item->setVisible(site.offeredInSharingPane);
        // For instance, a site limited to one account stays visible but greyed while such an
        // account exists, and can be chosen again after it is deleted.
        item->setEnabled(allowed && isSiteServed(site.siteId) && !(site.oneAccountOnly && isAccountExistsWithSiteId(site.siteId)));
    }
}

void KLPreferenceShareController::selectRow(int row)
{
    // A row past the end becomes the last one: row 4 in a list of three gives row 2. An empty list
    // gives -1, and the selection is not touched.
    if (row >= mAccountsModel->rowCount())
        row = mAccountsModel->rowCount() - 1;
    if (row < 0)
        return;
    const QModelIndex index = mAccountsModel->index(row);
    // Without this, setCurrentIndex would run selectionChanged, which would leave the shown
    // account or put its question a second time.
    const QScopedValueRollback quiet(mSelecting, true);
    mAccountsTableView->setCurrentIndex(index);
    mAccountsTableView->scrollTo(index);
}

int KLPreferenceShareController::selectedRow() const
{
    const QModelIndex current = mAccountsTableView->currentIndex();
    // A current index beyond the model's rows counts as no selection, so a result of 0 or more can
    // be used as an index.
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
    // A null pane means that the site has none or is not served; such accounts go to the detail
    // view below.
    if (KLSitePrefCommonController *pane = paneForSite(account->siteId())) {
        // When the next account belongs to the same pane, the pane simply loads it. Another pane
        // has to let go of its account first.
        if (mActivePane && mActivePane != pane)
            leaveShownAccount(false);
        mActivePane = pane;
        pane->loadAccount(account, mContainerView);
        return;
    }
    leaveShownAccount(false);
    mAccountView->showAccount(*account);
    mContainerView->setCurrentWidget(mAccountView);
}

void KLPreferenceShareController::selectionChanged(int row, int previous)
{
    if (mSelecting)
        return;
    if (paneHoldsChange()) {
        // The list keeps the account shown while the pane asks.
        mPendingRow = row;
        // Going from row 1 to row 3 with an unsaved change stores 3 in mPendingRow and puts the
        // list back on row 1. Row 3 is selected later, in handleAcceptActionWithContextInfo.
        selectRow(previous);
        // The empty context marks a change of row, as opposed to an added account, which sends its
        // site's tag.
        mActivePane->handlePendingTasksWithContextInfo(std::nullopt);
        return;
    }
    const std::shared_ptr<KLAccount> shown = mActivePane ? mActivePane->getActiveAccount() : nullptr;
    // An account that is not validated never counts as holding a change, so it is left without a
    // question, by the route for accepted changes.
    leaveShownAccount(shown && !shown->isValidated());
    showSelectedAccount();
}

// True only if there is an active pane with a validated account and pending tasks. Callers may
// therefore use mActivePane without a check after it returns true.
bool KLPreferenceShareController::paneHoldsChange()
{
    const std::shared_ptr<KLAccount> shown = mActivePane ? mActivePane->getActiveAccount() : nullptr;
    return shown && shown->isValidated() && mActivePane->areTasksPending();
}

void KLPreferenceShareController::leaveShownAccount(bool acceptedChange)
{
    // mActivePane is cleared before the pane is called, so anything that looks at it during the
    // unloading finds no active pane.
    KLSitePrefCommonController *pane = std::exchange(mActivePane, nullptr);
    if (!pane)
        return;
    if (acceptedChange) {
        // An accepted change takes these three calls in this order: the discard response is set
        // before the unloading, and the fields are read after it.
        pane->setDiscardResponse(true);
        pane->unloadAccount(true);
        pane->readValuesFromFields();
        return;
    }
    if (const std::shared_ptr<KLAccount> shown = pane->getActiveAccount()) {
        shown->cancelAuthenticationRequest();
        // The pane is reused for other accounts of the site, so its controls are enabled again
        // once the running request is cancelled.
        if (pane->hasRevalidationControls())
            pane->enableRevalidationControls(true);
    }
    pane->unloadAccount(false);
}

void KLPreferenceShareController::handleAcceptActionWithContextInfo(const std::optional<QVariantMap> &context)
{
    leaveShownAccount(true);
    if (context && context->contains(kAddedSiteTag)) {
        // addAccountNow is called directly, since the pane has been left above and has nothing
        // more to ask.
        addAccountNow(context->value(kAddedSiteTag).toInt());
        return;
    }
    // The pending row is used once and reset to -1. If none was waiting, selectRow ignores the -1
    // and the current account is shown again.
    selectRow(std::exchange(mPendingRow, -1));
    showSelectedAccount();
}

KLSitePrefCommonController *KLPreferenceShareController::paneForSite(const QString &siteId) const
{
    const auto found = mPanes.find(siteId);
    // An account of a site no plug-in serves says so in the detail view.
    return found == mPanes.end() || !isSiteServed(siteId) ? nullptr : found->second;
}

bool KLPreferenceShareController::isSiteServed(const QString &siteId)
{
    // The user's own servers are reached by the program itself.
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId);
    // A site without a descriptor counts as served only if the request processor has a manager for
    // it.
    return (site && site->facts().ownServer) || KLPublishRequestProcessor::sharedRequestProcessor().siteManager(siteId) != nullptr;
}

QWidget *KLPreferenceShareController::preferenceWindow() const
{
    return mSharingView ? mSharingView->window() : nullptr;
}

void KLPreferenceShareController::loadView(QWidget *view)
{
    // A view joins the stack the first time it is shown; later calls only bring it to the front.
    if (mContainerView->indexOf(view) < 0)
        mContainerView->addWidget(view);
    mContainerView->setCurrentWidget(view);
}

void KLPreferenceShareController::refreshAccountName()
{
    const int row = selectedRow();
    const QScopedValueRollback quiet(mSelecting, true);
    mAccountsModel->reload();
    // The row is restored silently and showSelectedAccount is not called, so the pane the user is
    // working in does not load its account again.
    if (row >= 0)
        mAccountsTableView->setCurrentIndex(mAccountsModel->index(row));
}

void KLPreferenceShareController::displayErrorMessage(const QString &message, const QString &title)
{
    KLAlertRequest alert = preferenceAlert(title, message);
    // The answer is ignored, because the alert only informs.
    mAsk(alert);
}
