/*
 * Runs the settings pane of one sharing account: name, sign-in button and link options.
 * loadAccount builds the view once, passes the account to the base class and fills the widgets
 * from it; edits then go straight back into that account, and the share delegate is told when its
 * name changes. Signing in clears the discard flag, shows the busy indicator and ends in
 * didEndWithInfo or didErrorOccured. One view serves successive accounts, so those two ignore a
 * sender that is not the active account.
 */
#include "app/defaults/KLEvernotePreferenceController.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/publishing/KLPublishUtility.h"
#include "shared/accounts/KLEvernoteAccount.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString siteAccountPaneText(const char *key)
{
    return localizedPreferenceString(QString::fromLatin1(key));
}

// The pane's boxes: their titles in 12 points.
QCheckBox *siteAccountPaneCheckBox(const char *titleKey)
{
    QCheckBox *box = preferenceCheckBox(siteAccountPaneText(titleKey));
    QFont font = box->font();
    font.setPointSize(12);
    box->setFont(font);
    return box;
}

} // namespace

KLEvernotePreferenceController::KLEvernotePreferenceController(const KLSiteDescriptor::Facts &site, KLPreferenceShareController *shareDelegate)
    : KLSitePrefCommonController(shareDelegate), mSite(site)
{
    // No sender is named here, so name changes of other panes' accounts arrive too;
    // updateDefaultAccountNameField sorts out which concern this pane.
    mNameObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kAccountNameChangedNotification, [this](const platform::Notification &notification) { updateDefaultAccountNameField(notification); });
}

KLEvernotePreferenceController::~KLEvernotePreferenceController()
{
    // A view the Sharing pane never took is the pane's own.
    if (mAccountsView && !mAccountsView->parent())
        delete mAccountsView.data();
}

QString KLEvernotePreferenceController::localizedDefaultName() const
{
    return localizedPreferenceString(defaulAccountName());
}

// Null when no account is active and also when the active one is of another type.
std::shared_ptr<KLEvernoteAccount> KLEvernotePreferenceController::siteAccount() const
{
    return std::dynamic_pointer_cast<KLEvernoteAccount>(getActiveAccount());
}

// Built when the first account is shown, so that the site's settings of a
// derived pane decide what it holds.
void KLEvernotePreferenceController::buildView()
{
    mAccountsView = new QWidget;
    mAccountsView->setObjectName(QStringLiteral("PluginSiteAccountPane"));
    auto *layout = new QVBoxLayout(mAccountsView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preferenceSectionTitle(KLPublishUtility::siteNameForSite(siteId())));

    auto *rows = new QFormLayout;
    // Without this row mAccountNameField is not set, which is why later uses test it first.
    if (showsAccountNameField()) {
        mAccountNameField = makeAccountNameField();
        QLabel *label = preferenceLabel(siteAccountPaneText("Share_Account_Name"));
        label->setBuddy(mAccountNameField);
        rows->addRow(label, mAccountNameField);
        // textEdited ignores setText, so filling the field from the account does not count as a
        // rename.
        if (renamesWhileTyping())
            connect(mAccountNameField, &QLineEdit::textEdited, this, [this](const QString &text) { textDidChange(text); });
        connect(mAccountNameField, &QLineEdit::editingFinished, this, [this] { textDidEndEditing(); });
    }
    auto *signIn = new QHBoxLayout;
    mAuthorizeButton = new QPushButton;
    mAuthorizeButton->setObjectName(QStringLiteral("SignInButton"));
    mAutenticationProgressIndicator = preferenceBusyIndicator();
    signIn->addWidget(mAuthorizeButton);
    signIn->addWidget(mAutenticationProgressIndicator);
    signIn->addStretch(1);
    rows->addRow(QString(), signIn);
    layout->addLayout(rows);

    mCopyToClipBoard = siteAccountPaneCheckBox("Share_Copy_Link");
    QCheckBox *openAfterPublishing = siteAccountPaneCheckBox("Share_Open_After_Publishing");
    setOpenURLAfterPublishingBox(openAfterPublishing);
    layout->addWidget(mCopyToClipBoard);
    layout->addWidget(openAfterPublishing);
    layout->addStretch(1);

    connect(mAuthorizeButton, &QPushButton::clicked, this, [this] { authenticateAccount(); });
    // clicked, unlike toggled, is not sent by setChecked, so unticking inside copyURLToClipBoard
    // does not start it again.
    connect(mCopyToClipBoard, &QCheckBox::clicked, this, [this](bool checked) { copyURLToClipBoard(checked); });
}

QLineEdit *KLEvernotePreferenceController::makeAccountNameField() const
{
    QLineEdit *field = preferenceTextField(QStringLiteral("AccountName"));
    field->setPlaceholderText(localizedDefaultName());
    return field;
}

// The order matters: the view must exist before initializeAccountInfoView writes to its widgets,
// and the base class has to take the account first because that method uses getActiveAccount
// unchecked. An account of another type leaves the pane as it was.
void KLEvernotePreferenceController::loadAccount(const std::shared_ptr<KLAccount> &account, QWidget *container)
{
    if (!std::dynamic_pointer_cast<KLEvernoteAccount>(account))
        return;
    if (!mAccountsView)
        buildView();
    KLSitePrefCommonController::loadAccount(account, container);
    initializeAccountInfoView();
    if (shareDelegate())
        shareDelegate()->loadView(mAccountsView);
}

void KLEvernotePreferenceController::initializeAccountInfoView()
{
    const auto account = getActiveAccount();
    // The field is filled before an empty name is replaced, so it stays blank and shows the
    // default name as a placeholder while the account carries that name as its own.
    if (mAccountNameField)
        mAccountNameField->setText(account->accountName());
    if (account->accountName().isEmpty())
        account->setAccountName(localizedDefaultName());
    updateUIForAccountStatus();
    refreshUI();
}

void KLEvernotePreferenceController::refreshUI()
{
    KLSitePrefCommonController::refreshUI();
    const auto account = getActiveAccount();
    if (!account)
        return;
    // The default is stored only when the key is absent; a 0 saved by the user is a value and
    // stays.
    if (!account->getAccountInfo().contains(kCopyURLToClipBoard))
        account->updateProperty(kCopyURLToClipBoard, copyToClipboardDefaultvalue());
    showCopyBoxState();
}

void KLEvernotePreferenceController::showCopyBoxState()
{
    const QSignalBlocker quiet(mCopyToClipBoard);
    mCopyToClipBoard->setChecked(getActiveAccount()->getPropertyforkey(kCopyURLToClipBoard).toInt() != 0);
}

void KLEvernotePreferenceController::updateUIForAccountStatus()
{
    const auto account = getActiveAccount();
    // Enables the button in passing, so this belongs after showProgresss(false), not during a
    // running sign-in.
    mAuthorizeButton->setEnabled(true);
    mAuthorizeButton->setText(siteAccountPaneText(account && account->isValidated() ? "YOUTUBE AUTHENTICATION SIGNOUT STRING"
                                                                                    : "YOUTUBE AUTHENTICATION SIGNIN STRING"));
}

void KLEvernotePreferenceController::showProgresss(bool busy)
{
    // A disabled button keeps a second click from starting another sign-in while one runs.
    mAuthorizeButton->setEnabled(!busy);
    mAutenticationProgressIndicator->setVisible(busy);
}

void KLEvernotePreferenceController::signIn()
{
    // Cleared so that a failure of this attempt is shown; with the flag set,
    // recieveFailureResponseWithInfo stays silent.
    setDiscardResponse(false);
    showProgresss(true);
    checkForProxyStatusWithURL(mSite.signInCheckAddress);
}

void KLEvernotePreferenceController::continueAuthentication()
{
    const auto account = siteAccount();
    if (!account)
        return;
    // An empty answer keeps the proxy details from before instead of wiping them.
    const QVariantMap credentials = proxyCredentials();
    if (!credentials.isEmpty())
        mProxyDetailsDict = credentials;
    // Until the answer comes the account counts as signed out, whatever it was before.
    account->setIsValidated(false);
    setDiscardResponse(false);
    account->authenticateWithDelegate(requestDelegate());
    showProgresss(true);
}

// The sender is compared by address; with no active account nothing matches and the answer is
// dropped.
void KLEvernotePreferenceController::didEndWithInfo(const QVariantMap &, KLAccount &sender)
{
    if (&sender == getActiveAccount().get())
        recieveSuccessResponseWithInfo();
}

void KLEvernotePreferenceController::recieveSuccessResponseWithInfo()
{
    showProgresss(false);
    updateUIForAccountStatus();
}

void KLEvernotePreferenceController::didErrorOccured(const platform::Error &error, KLAccount &sender)
{
    // Another account's late word (the pane shows one account at a time).
    if (&sender == getActiveAccount().get())
        recieveFailureResponseWithInfo(error);
}

void KLEvernotePreferenceController::recieveFailureResponseWithInfo(const platform::Error &error)
{
    showProgresss(false);
    const auto account = getActiveAccount();
    // A discarded attempt only gets its button back. Otherwise the account loses its validated
    // mark and its stored password, so refused credentials do not stay in its info.
    if (!discardResponse()) {
        account->setIsValidated(false);
        account->getAccountInfo().remove(kUserPassword);
        showSignInFailure(error, siteId());
    }
    updateUIForAccountStatus();
}

void KLEvernotePreferenceController::signOut()
{
    const auto account = siteAccount();
    account->deleteSecureData().ignore("the account keeps no password of its own");
    account->logoutAccount();
    account->setIsValidated(false);
}

void KLEvernotePreferenceController::unloadAccount(bool cancel)
{
    stopSignIn(cancel);
    // There is no indicator until buildView has run, and a pane may be unloaded before that.
    if (mAutenticationProgressIndicator)
        showProgresss(false);
}

void KLEvernotePreferenceController::resetAuthenticationAndProgressButton()
{
    if (getActiveAccount())
        getActiveAccount()->cancelAuthenticationRequest();
    if (mAutenticationProgressIndicator)
        showProgresss(false);
}

void KLEvernotePreferenceController::copyURLToClipBoard(bool checked)
{
    const auto account = getActiveAccount();
    if (!account)
        return;
    // Qt has already ticked the box when clicked arrives, so a refusal has to untick it. The saved
    // value is read from the box, not from checked, to include that.
    if (checked && shouldShowAlertForLinkSharing() && !showCopyURLToClipBoardAlert())
        mCopyToClipBoard->setChecked(false);
    account->updateProperty(kCopyURLToClipBoard, mCopyToClipBoard->isChecked() ? 1 : 0);
}

bool KLEvernotePreferenceController::showCopyURLToClipBoardAlert() const
{
    // With no delegate there is no one to put the question to, and the tick is accepted.
    if (!shareDelegate())
        return true;
    return shareDelegate()->ask({ siteAccountPaneText("Alert"), siteAccountPaneText("copyURLAlert"), siteAccountPaneText("copyURLAlertOk"), siteAccountPaneText("Cancel"), {}, false });
}

void KLEvernotePreferenceController::textDidChange(const QString &text)
{
    const auto account = getActiveAccount();
    if (!account)
        return;
    // An empty text goes through as it is; the default name comes only in textDidEndEditing, so
    // the user can clear the field and type anew.
    account->setAccountName(text);
    if (shareDelegate())
        shareDelegate()->refreshAccountName();
}

void KLEvernotePreferenceController::textDidEndEditing()
{
    const auto account = getActiveAccount();
    if (!account || !mAccountNameField)
        return;
    const QString typed = mAccountNameField->text();
    if (typed.isEmpty()) {
        account->setAccountName(localizedDefaultName());
        mAccountNameField->clear();
    } else {
        account->setAccountName(typed);
    }
    if (shareDelegate())
        shareDelegate()->refreshAccountName();
}

void KLEvernotePreferenceController::updateDefaultAccountNameField(const platform::Notification &notification)
{
    // A name given in the list concerns the pane that shows the account.
    const bool shown = notification.sender == this || (shareDelegate() && shareDelegate()->activePane() == this);
    const auto account = getActiveAccount();
    if (!shown || !account || !mAccountNameField)
        return;
    // As in initializeAccountInfoView, the field takes the name before the default replaces an
    // empty one.
    mAccountNameField->setText(account->accountName());
    if (account->accountName().isEmpty())
        account->setAccountName(localizedDefaultName());
}
