/*
 * Shows one video account and writes each edit straight to it, with no separate save. loadAccount
 * makes the account active, fills the controls from it and hands the view to the Sharing pane. A
 * sign-in goes from the button through signIn and the proxy check to continueAuthentication, and
 * ends in didEndWithInfo or didErrorOccured. The discard flag ties these together: it is cleared
 * when a sign-in starts, and once it is set a late answer resets the controls but leaves the
 * account's validated state alone.
 */
#include "app/defaults/KLYouTubePrefUIController.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceNameField.h"
#include "KLPreferenceStrings.h"
#include "KLShareAccountsModel.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLYoutubeAccount.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These numbers are both the button ids and the values kept in the account, so changing one
// changes what stored accounts mean.
constexpr int kPublicVideo = 1;
constexpr int kPrivateVideo = 0;

QString videoPaneText(const char *key)
{
    return localizedPreferenceString(QString::fromLatin1(key));
}

} // namespace

KLYouTubePrefUIController::KLYouTubePrefUIController(const KLSiteDescriptor::Facts &site, KLPreferenceShareController *shareDelegate)
    : KLSitePrefCommonController(shareDelegate), mSite(site)
{
    // Built before the observer is added, because its handler writes to the name field.
    buildView();
    mNameObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kAccountNameChangedNotification, [this](const platform::Notification &notification) { updateDefaultAccountNameField(notification); });
}

KLYouTubePrefUIController::~KLYouTubePrefUIController()
{
    // A view the Sharing pane never took is the pane's own.
    if (mAccountInfoView && !mAccountInfoView->parent())
        delete mAccountInfoView.data();
}

QString KLYouTubePrefUIController::defaultName() const
{
    return KLShareAccountsModel::defaultNameForSite(mSite.siteId);
}

void KLYouTubePrefUIController::buildView()
{
    mAccountInfoView = new QWidget;
    mAccountInfoView->setObjectName(QStringLiteral("VideoAccountPane"));
    auto *layout = new QVBoxLayout(mAccountInfoView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preferenceSectionTitle(mSite.name));

    auto *rows = new QFormLayout;
    auto *name = new KLPreferenceNameField(QStringLiteral("AccountName"));
    name->setPlaceholder(defaultName());
    mAccountNameField = name;
    rows->addRow(preferenceLabel(videoPaneText("Share_Account_Name")), mAccountNameField);
    auto *signIn = new QHBoxLayout;
    mAuthorizeButton = new QPushButton;
    mProgressIndicator = preferenceBusyIndicator();
    signIn->addWidget(mAuthorizeButton);
    signIn->addWidget(mProgressIndicator);
    signIn->addStretch(1);
    rows->addRow(QString(), signIn);

    auto *privacy = new QHBoxLayout;
    mPrivacy = new QButtonGroup(mAccountInfoView);
    // The two choices keep the site's own words in every language.
    for (const auto &[title, value] : { std::pair { "Public", kPublicVideo }, std::pair { "Private", kPrivateVideo } }) {
        QRadioButton *button = preferenceRadioButton(QString::fromLatin1(title));
        // With the value as the id, idClicked delivers just what is stored, and button(0) finds
        // "Private" again.
        mPrivacy->addButton(button, value);
        privacy->addWidget(button);
    }
    privacy->addStretch(1);
    rows->addRow(preferenceLabel(videoPaneText("YouTube_Privacy")), privacy);
    layout->addLayout(rows);

    mCopyToClipBoard = preferenceCheckBox(videoPaneText("Share_Copy_Link"));
    mOpenAfterPublishing = preferenceCheckBox(videoPaneText("YouTube_Open_After_Publishing"));
    // The base class connects this box and stores its state, so it has no connection of its own
    // below.
    setOpenURLAfterPublishingBox(mOpenAfterPublishing);
    layout->addWidget(mCopyToClipBoard);
    layout->addWidget(mOpenAfterPublishing);
    layout->addStretch(1);

    connect(mAuthorizeButton, &QPushButton::clicked, this, [this] { authenticateAccount(); });
    connect(mAccountNameField, &QLineEdit::editingFinished, this, [this] { accountNameEdited(); });
    // idClicked follows clicks only, so checking a button from code does not write the value back.
    connect(mPrivacy, &QButtonGroup::idClicked, this, [this](int value) {
        if (getActiveAccount())
            getActiveAccount()->updateProperty(kAccountPrivacy, value);
    });
    connect(mCopyToClipBoard, &QCheckBox::toggled, this, [this](bool on) {
        if (getActiveAccount())
            getActiveAccount()->updateProperty(kCopyURLToClipBoard, on ? 1 : 0);
    });
}

void KLYouTubePrefUIController::loadAccount(const std::shared_ptr<KLAccount> &account, QWidget *container)
{
    // The cast gives null for a null account as well as for another kind; in both cases the pane
    // keeps what it shows.
    if (!std::dynamic_pointer_cast<KLYoutubeAccount>(account))
        return;
    // Has to come first: initializeAccountInfoView uses the active account without a null check.
    KLSitePrefCommonController::loadAccount(account, container);
    initializeAccountInfoView();
    if (shareDelegate())
        shareDelegate()->loadView(mAccountInfoView);
}

// Fills in missing properties as it goes, so showing an account can also change it.
void KLYouTubePrefUIController::initializeAccountInfoView()
{
    const auto account = getActiveAccount();
    // An unnamed account receives the default name, while the field stays empty and lets the
    // placeholder show.
    if (account->accountName().isEmpty()) {
        mAccountNameField->clear();
        account->setAccountName(defaultName());
    } else {
        // The default name is not put in the field as text: an account called "Holiday" shows
        // "Holiday", one with the default name shows an empty field.
        const bool isDefault = account->accountName() == defaultName();
        mAccountNameField->setText(isDefault ? QString() : account->accountName());
    }
    if (!account->getAccountInfo().contains(kAccountPrivacy))
        account->updateProperty(kAccountPrivacy, kPublicVideo);
    // A stored value without a button, such as 2, gives null and leaves the selection as it was.
    if (QAbstractButton *privacy = mPrivacy->button(account->getPropertyforkey(kAccountPrivacy).toInt()))
        privacy->setChecked(true);
    if (!account->getAccountInfo().contains(kCopyURLToClipBoard))
        account->updateProperty(kCopyURLToClipBoard, 1);
    {
        // toggled fires for changes made in code too. Without the blocker a stored 2, shown as
        // checked, could be written back as 1.
        const QSignalBlocker quiet(mCopyToClipBoard);
        mCopyToClipBoard->setChecked(account->getPropertyforkey(kCopyURLToClipBoard).toInt() != 0);
    }
    refreshUI();
    updateUIForAccountStatus();
}

// editingFinished also comes when the field loses focus, so this can run with an unchanged text.
// An emptied field gives the account its default name again.
void KLYouTubePrefUIController::accountNameEdited()
{
    const auto account = getActiveAccount();
    if (!account)
        return;
    const QString typed = mAccountNameField->text();
    account->setAccountName(typed.isEmpty() ? defaultName() : typed);
    if (shareDelegate())
        shareDelegate()->refreshAccountName();
}

void KLYouTubePrefUIController::updateDefaultAccountNameField(const platform::Notification &notification)
{
    // A pane that is not in view leaves its field and account alone, unless it sent the
    // notification itself.
    const bool shown = notification.sender == this || (shareDelegate() && shareDelegate()->activePane() == this);
    const auto account = getActiveAccount();
    if (!shown || !account)
        return;
    const QString name = defaultName();
    // The name is filled in before the comparison below, so a nameless account ends with an empty
    // field.
    if (account->accountName().isEmpty())
        account->setAccountName(name);
    mAccountNameField->setText(account->accountName() == name ? QString() : account->accountName());
}

// Works without an account too and then offers to sign in. It enables the button in every case but
// leaves the progress indicator as it is.
void KLYouTubePrefUIController::updateUIForAccountStatus()
{
    const auto account = getActiveAccount();
    mAuthorizeButton->setEnabled(true);
    mAuthorizeButton->setText(videoPaneText(account && account->isValidated() ? "YOUTUBE AUTHENTICATION SIGNOUT STRING"
                                                                              : "YOUTUBE AUTHENTICATION SIGNIN STRING"));
}

// The two controls are opposites: while a request runs the button is off and the indicator shows.
void KLYouTubePrefUIController::enableAuthenticationControls(bool enable)
{
    mAuthorizeButton->setEnabled(enable);
    mProgressIndicator->setVisible(!enable);
}

// Needs an active account, which authenticateAccount has checked.
void KLYouTubePrefUIController::signOut()
{
    const auto account = getActiveAccount();
    account->deleteSecureData().ignore("the site's sign-out reports nothing");
    account->setIsValidated(false);
}

void KLYouTubePrefUIController::signIn()
{
    readValuesFromFields();
    // Cleared before the check starts. If it were still set from an earlier stop, a failure of
    // this attempt would end without a message.
    setDiscardResponse(false);
    enableAuthenticationControls(false);
    // The site's own address, whichever account of it is shown.
    checkForProxyStatusWithURL(QStringLiteral("http://%1/").arg(mSite.siteId));
}

void KLYouTubePrefUIController::continueAuthentication()
{
    // The check lies between signIn and this call, so the account is looked up again and may be
    // gone.
    const auto account = getActiveAccount();
    if (!account)
        return;
    // Validation is withdrawn before the request, so only a wanted success sets it again.
    account->setIsValidated(false);
    setDiscardResponse(false);
    account->authenticateWithDelegate(requestDelegate());
}

void KLYouTubePrefUIController::readValuesFromFields()
{
    // The site's sign-in happens at the site: the pane holds no credentials.
    if (getActiveAccount())
        getActiveAccount()->updateAccountWithInfo({});
}

void KLYouTubePrefUIController::unloadAccount(bool cancel)
{
    stopSignIn(cancel);
    // Only the indicator is hidden here; the button is enabled again by updateUIForAccountStatus
    // when an account is next loaded.
    mProgressIndicator->hide();
}

void KLYouTubePrefUIController::resetAuthenticationAndProgressButton()
{
    enableAuthenticationControls(true);
    if (getActiveAccount())
        getActiveAccount()->cancelAuthenticationRequest();
}

void KLYouTubePrefUIController::didEndWithInfo(const QVariantMap &, KLAccount &sender)
{
    // An answer for an account that is no longer the active one is dropped whole, as the controls
    // now belong to another.
    if (&sender != getActiveAccount().get())
        return;
    enableAuthenticationControls(true);
    // The controls are reset even for a discarded answer, but only a wanted one validates the
    // account.
    if (!discardResponse())
        sender.setIsValidated(true);
    updateUIForAccountStatus();
}

void KLYouTubePrefUIController::didErrorOccured(const platform::Error &error, KLAccount &sender)
{
    if (&sender != getActiveAccount().get())
        return;
    enableAuthenticationControls(true);
    if (!discardResponse()) {
        sender.setIsValidated(false);
        // Stays silent when the user cancelled, though the account has lost its validation by
        // then.
        showSignInFailure(error, mSite.siteId);
    }
    // Last, because the button's text depends on the validated state set above.
    updateUIForAccountStatus();
}
