/*
 * Carries what the site panes share: the active account, the course of a sign-in, the proxy check,
 * the open-after-publishing box and the failure message. authenticateAccount either signs out or
 * calls the pane's signIn; after the proxy check performProcedure goes on to
 * continueAuthentication, while cancelProcedure ends the attempt as a network error. The account's
 * answers come back through a small delegate object handed out only weakly. stopSignIn sets the
 * discard flag, by which a pane can tell that a late answer is no longer wanted.
 */
#include "app/defaults/KLSitePrefCommonController.h"

#include "KLPreferenceStrings.h"
#include "app/defaults/KLPreferenceShareController.h"
#include "app/publishing/KLErrorUtility.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "shared/accounts/KLAccount.h"
#include "shared/accounts/KLAppPublishDelegate.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QCheckBox>
#include <QWidget>

namespace {

// The codes of a sign-in the user closed, and of one refused at the site.
constexpr qint64 kUserCancelledCode = -999;
constexpr qint64 kUserRefusedCode = -1001;

} // namespace

// Hands the account's answers to the pane while the pane lives.
class KLSitePrefCommonController::RequestDelegate : public KLAppPublishDelegate
{
public:
    explicit RequestDelegate(KLSitePrefCommonController *pane) : mPane(pane) {}
    void didEndWithInfo(const QVariantMap &info, KLAccount &sender) override
    {
        if (mPane)
            mPane->didEndWithInfo(info, sender);
    }
    void didErrorOccured(const platform::Error &error, KLAccount &sender) override
    {
        if (mPane)
            mPane->didErrorOccured(error, sender);
    }
    // The pointer to the pane does not own it, so the pane has to call this before it goes.
    void forget() { mPane = nullptr; }

private:
    KLSitePrefCommonController *mPane;
};

KLSitePrefCommonController::KLSitePrefCommonController(KLPreferenceShareController *shareDelegate)
    : QObject(shareDelegate), mShareDelegate(shareDelegate), mRequestDelegate(std::make_shared<RequestDelegate>(this))
{
    mPropertyObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kPublishPropertyChangedNotification, [this](const platform::Notification &notification) { publishPropertyChanges(notification); });
}

KLSitePrefCommonController::~KLSitePrefCommonController()
{
    // A caller that has locked the weak pointer can keep the delegate alive longer than the pane;
    // after this a late answer does nothing.
    mRequestDelegate->forget();
    unloadProxyDetails();
}

void KLSitePrefCommonController::loadAccount(const std::shared_ptr<KLAccount> &account, QWidget *)
{
    setActiveAccount(account);
}

void KLSitePrefCommonController::unloadAccount(bool) {}

void KLSitePrefCommonController::setActiveAccount(const std::shared_ptr<KLAccount> &account)
{
    if (mActiveAccount != account)
        mActiveAccount = account;
}

// Points at the map the account hands out and not at a copy, so it must not be kept beyond the
// account. Null without an active account.
QVariantMap *KLSitePrefCommonController::getActiveAccountInfo()
{
    return mActiveAccount ? &mActiveAccount->getAccountInfo() : nullptr;
}

std::weak_ptr<KLAppPublishDelegate> KLSitePrefCommonController::requestDelegate() const
{
    return mRequestDelegate;
}

void KLSitePrefCommonController::checkForProxyStatusWithURL(const QString &address)
{
    // The former client is let go before a new one is made, so the pane holds one check at a time.
    unloadProxyDetails();
    mProxyClient = std::make_unique<KLProxyClient>(this);
    mProxyClient->newURL(address);
}

void KLSitePrefCommonController::unloadProxyDetails()
{
    KLProxyClient::release(std::move(mProxyClient));
}

// Empty unless a client is held, so the credentials have to be read before unloadProxyDetails.
QVariantMap KLSitePrefCommonController::proxyCredentials() const
{
    return mProxyClient ? mProxyClient->proxyCredentials() : QVariantMap {};
}

// One action for both directions: a validated account is signed out, any other starts to sign in.
void KLSitePrefCommonController::authenticateAccount()
{
    if (!mActiveAccount)
        return;
    if (mActiveAccount->isValidated()) {
        signOut();
        updateUIForAccountStatus();
        return;
    }
    // Comes before signIn, because signIn may disable the button and show progress; an update
    // afterwards could enable the button again in the middle of the request.
    updateUIForAccountStatus();
    signIn();
}

void KLSitePrefCommonController::stopSignIn(bool cancel)
{
    // The flag is set first, so an answer that arrives while the client and the request are being
    // stopped already counts as unwanted.
    setDiscardResponse(true);
    unloadProxyDetails();
    if (cancel && mActiveAccount)
        mActiveAccount->cancelAuthenticationRequest();
}

// Takes the same road as an error reported by the account, so the pane resets its controls and
// shows the message in one place.
void KLSitePrefCommonController::cancelAuthentication()
{
    const QString text = localizedPreferenceString(QStringLiteral("NetworkConnectionError"));
    if (mActiveAccount)
        didErrorOccured(platform::Error::make(kNetworkConnectionError, kNetworkConnectionErrorCode, text), *mActiveAccount);
}

void KLSitePrefCommonController::performProcedure()
{
    continueAuthentication();
}

void KLSitePrefCommonController::cancelProcedure()
{
    cancelAuthentication();
}

QWidget *KLSitePrefCommonController::getAppWindow()
{
    return mShareDelegate ? mShareDelegate->preferenceWindow() : nullptr;
}

// Empty when there is no account, when its site has no descriptor, or when the site does not test
// its address.
QString KLSitePrefCommonController::getUrlToBeTested() const
{
    if (!mActiveAccount)
        return {};
    const KLSiteDescriptor *site = KLSiteDescriptor::forSite(mActiveAccount->siteId());
    if (!site || !site->facts().testsSiteAddress)
        return {};
    return QStringLiteral("http://%1/").arg(site->facts().siteId);
}

void KLSitePrefCommonController::refreshUI()
{
    if (!mActiveAccount)
        return;
    // A missing property is filled with the default before it is read, so an account that never
    // had it does not simply read as 0.
    if (!mActiveAccount->getAccountInfo().contains(kOpenURLAfterPublishing))
        mActiveAccount->updateProperty(kOpenURLAfterPublishing, defaulURLPublishingValue());
    if (mOpenURLAfterPublishing) {
        // Without the blocker a changed check mark would emit toggled, whose handler writes the
        // property and calls refreshUI again.
        const QSignalBlocker quiet(mOpenURLAfterPublishing.data());
        mOpenURLAfterPublishing->setChecked(mActiveAccount->getPropertyforkey(kOpenURLAfterPublishing).toInt() == 1);
    }
}

void KLSitePrefCommonController::setOpenURLAfterPublishingBox(QCheckBox *box)
{
    mOpenURLAfterPublishing = box;
    connect(box, &QCheckBox::toggled, this, [this](bool checked) { openURLAfterPublishingAction(checked); });
}

QCheckBox *KLSitePrefCommonController::openURLAfterPublishingBox() const
{
    return mOpenURLAfterPublishing;
}

void KLSitePrefCommonController::openURLAfterPublishingAction(bool checked)
{
    if (mActiveAccount)
        mActiveAccount->updateProperty(kOpenURLAfterPublishing, checked ? 1 : 0);
    refreshUI();
}

void KLSitePrefCommonController::publishPropertyChanges(const platform::Notification &notification)
{
    // Only a notification sent by the active account itself counts; the sender is compared by
    // address, so another account of the same site is ignored.
    if (!mActiveAccount || notification.sender != mActiveAccount.get())
        return;
    for (auto entry = notification.userInfo.cbegin(); entry != notification.userInfo.cend(); ++entry)
        mActiveAccount->updateProperty(entry.key(), entry.value());
    refreshUI();
}

bool KLSitePrefCommonController::isCancelledByUser(const platform::Error &error)
{
    // Either of these codes is enough by itself.
    if (error.code() == kLoginCanceledErrorCode || error.code() == kUserCancelledCode)
        return true;
    // This code needs the site's word as well: -1001 with "access_denied" is the user's refusal,
    // while -1001 with anything else remains a failure and is shown.
    return error.code() == kUserRefusedCode && error.userInfo().value(QStringLiteral("error")).toString() == QLatin1String("access_denied");
}

void KLSitePrefCommonController::showSignInFailure(const platform::Error &error, const QString &siteId) const
{
    if (isCancelledByUser(error) || !mShareDelegate)
        return;
    // The error's own description and an empty title are the starting texts that setErrorMessage
    // works on.
    KLErrorUtility::Texts texts { error.localizedDescription(), QString() };
    KLErrorUtility::setErrorMessage(texts, error, siteId, kSignInRequestType);
    mShareDelegate->displayErrorMessage(texts.message, texts.title);
}
