#pragma once

#include "app/defaults/KLSitePrefCommonController.h"
#include "app/publishing/KLSiteDescriptor.h"

#include <QPointer>
#include <QVariantMap>

class KLEvernoteAccount;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The Sharing pane's view of an account of a site its plug-in serves with a
// sign-in in the browser: the account's name, one button that signs in or
// out with a busy bar beside it, and whether the link is copied and the web
// page opened after publishing. The notes site's pane; the panes of the other
// plug-in sites derive from it and change the settings below.
//
// The pane shows the accounts of the site whose descriptor made it. A sign-in
// first checks the address the descriptor names through the system's proxy.
// A failure of the shown account's sign-in marks it signed out and is told,
// unless the user closed or refused the sign-in; an answer that comes after
// the pane left the account changes nothing. Turning the copy box on asks
// first where the site says a link opens the item for anyone.
class KLEvernotePreferenceController : public KLSitePrefCommonController
{
public:
    KLEvernotePreferenceController(const KLSiteDescriptor::Facts &site, KLPreferenceShareController *shareDelegate);
    ~KLEvernotePreferenceController() override;

    // The site's settings.
    const QString &siteId() const { return mSite.siteId; }
    // The localization key of a new account's name.
    const QString &defaulAccountName() const { return mSite.defaultAccountNameKey; }
    int defaulURLPublishingValue() const override { return 0; }
    virtual int copyToClipboardDefaultvalue() const { return 0; }
    virtual bool shouldShowAlertForLinkSharing() const { return true; }

    // Shows the account; nothing for an account of another kind.
    void loadAccount(const std::shared_ptr<KLAccount> &account, QWidget *container) override;
    void unloadAccount(bool cancel) override;
    void resetAuthenticationAndProgressButton() override;
    void sheetDismissed() override { resetAuthenticationAndProgressButton(); }
    void continueAuthentication() override;
    void didEndWithInfo(const QVariantMap &info, KLAccount &sender) override;
    void didErrorOccured(const platform::Error &error, KLAccount &sender) override;
    void refreshUI() override;

    // The copy box was clicked into the state.
    virtual void copyURLToClipBoard(bool checked);

    QWidget *view() const { return mAccountsView; }
    // None when the site's pane names its accounts in the list only.
    QLineEdit *accountNameField() const { return mAccountNameField; }
    QPushButton *authorizeButton() const { return mAuthorizeButton; }
    QProgressBar *progressIndicator() const { return mAutenticationProgressIndicator; }
    QCheckBox *copyToClipBoardBox() const { return mCopyToClipBoard; }
    // The proxy credentials the last check collected.
    const QVariantMap &proxyDetailsDict() const { return mProxyDetailsDict; }

protected:
    // Whether the pane has a name field (the blog site's has none).
    virtual bool showsAccountNameField() const { return true; }
    // The name field, with the localized default name as its placeholder.
    virtual QLineEdit *makeAccountNameField() const;
    // Whether the account takes the field's text at every change, or only
    // when the user has finished editing it.
    virtual bool renamesWhileTyping() const { return true; }
    std::shared_ptr<KLEvernoteAccount> siteAccount() const;
    // The localized default name of the pane's accounts.
    QString localizedDefaultName() const;
    void signIn() override;
    void signOut() override;
    // True shows the busy bar and holds the button; false the reverse.
    void showProgresss(bool busy);
    void updateUIForAccountStatus() override;
    virtual void textDidEndEditing();
    void updateDefaultAccountNameField(const platform::Notification &notification);

private:
    void buildView();
    void initializeAccountInfoView();
    void textDidChange(const QString &text);
    void recieveSuccessResponseWithInfo();
    void recieveFailureResponseWithInfo(const platform::Error &error);
    // Asks before links are copied; true when the user agreed.
    bool showCopyURLToClipBoardAlert() const;
    void showCopyBoxState();

    const KLSiteDescriptor::Facts mSite;
    QPointer<QWidget> mAccountsView;
    QLineEdit *mAccountNameField = nullptr;
    QPushButton *mAuthorizeButton = nullptr;
    QProgressBar *mAutenticationProgressIndicator = nullptr;
    QVariantMap mProxyDetailsDict;
    QCheckBox *mCopyToClipBoard = nullptr;
    platform::ObserverToken mNameObserver;
};
