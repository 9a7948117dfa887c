#pragma once

#include "app/publishing/KLProxyClient.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

class KLAccount;
class KLAppPublishDelegate;
class KLPreferenceShareController;
class QCheckBox;
class QWidget;

inline const QString kPublishPropertyChangedNotification = QStringLiteral("PublishPropertyChangedNotification");

// The base of the site panes that the Sharing pane shows beside its list for
// the selected account. A pane keeps no copy of the account: it shows the
// account's information and writes each change into it at once. The base
// holds the account shown, the hand-over to the Sharing pane, the proxy check
// before a sign-in, the "open after publishing" box and the refresh when a
// publish panel changed the account; every site-specific step is a hook that
// does nothing here.
//
// The Sharing pane calls, in this order: loadAccount() when an account is
// selected; areTasksPending() before the selection moves away from a
// validated account, and handlePendingTasksWithContextInfo() when it answers
// yes (the pane later calls the Sharing pane's
// handleAcceptActionWithContextInfo() to let the change go ahead); then
// setDiscardResponse(true), unloadAccount(true) and readValuesFromFields() on
// an accepted change, unloadAccount(false) on a plain one. Main thread.
class KLSitePrefCommonController : public QObject, public KLProxyClientDelegate
{
public:
    explicit KLSitePrefCommonController(KLPreferenceShareController *shareDelegate);
    ~KLSitePrefCommonController() override;

    // Shows the account and hands the pane's view to the Sharing pane
    // (loadView); container is where that view goes.
    virtual void loadAccount(const std::shared_ptr<KLAccount> &account, QWidget *container);
    // Leaves the account; cancel stops its running sign-in where the pane does.
    virtual void unloadAccount(bool cancel);
    virtual void reloadAccountData() {}
    virtual void readValuesFromFields() {}
    virtual bool areTasksPending() { return false; }
    virtual void handlePendingTasksWithContextInfo(const std::optional<QVariantMap> &) {}
    virtual void savePendingChanges() {}
    virtual void sheetDismissed() {}
    // Whether the pane has controls to put back after the Sharing pane
    // cancelled a running sign-in (enableRevalidationControls).
    virtual bool hasRevalidationControls() const { return false; }
    virtual void enableRevalidationControls(bool) {}
    virtual void resetAuthenticationAndProgressButton() {}
    // The proxy check's outcome: start the sign-in proper, or report that the
    // network refused (as the site's failure, "NetworkConnectionError").
    virtual void continueAuthentication() {}
    virtual void cancelAuthentication();
    // The outcome of a site request the pane started (requestDelegate()).
    virtual void didEndWithInfo(const QVariantMap &, KLAccount &) {}
    virtual void didErrorOccured(const platform::Error &, KLAccount &) {}
    virtual int defaulURLPublishingValue() const { return 1; }
    // Whether the error means that the user closed or refused the sign-in.
    static bool isCancelledByUser(const platform::Error &error);
    // A failed sign-in told through the Sharing pane in the site's words;
    // nothing when the user closed or refused it.
    void showSignInFailure(const platform::Error &error, const QString &siteId) const;

    // The sign-in button of a site that signs in at the site: signs a
    // signed-in account out at once, else starts the sign-in.
    void authenticateAccount();

    void setActiveAccount(const std::shared_ptr<KLAccount> &account);
    const std::shared_ptr<KLAccount> &getActiveAccount() const { return mActiveAccount; }
    // The shown account's information; none before the first account.
    QVariantMap *getActiveAccountInfo();
    void setDiscardResponse(bool discard) { mDiscardResponse = discard; }
    bool discardResponse() const { return mDiscardResponse; }
    KLPreferenceShareController *shareDelegate() const { return mShareDelegate; }
    // Whom the pane's site requests report to: the hooks above, while the
    // pane lives.
    std::weak_ptr<KLAppPublishDelegate> requestDelegate() const;

    // Drops an earlier check and checks the address through the system's
    // proxy; performProcedure or cancelProcedure follows.
    void checkForProxyStatusWithURL(const QString &address);
    void unloadProxyDetails();
    bool isCheckingProxy() const { return mProxyClient != nullptr; }
    // The proxy credentials the running check collected; none without a check.
    QVariantMap proxyCredentials() const;
    void performProcedure() override;
    void cancelProcedure() override;
    // The Sharing pane's window.
    QWidget *getAppWindow() override;
    // The address the proxy check of the shown account loads: "http://" and
    // the site's id for a site whose descriptor tests its own address; none
    // for the other sites (the FTP and SFTP servers are not reached through
    // an HTTP proxy, and the plug-in sites' panes name their own).
    QString getUrlToBeTested() const;

    // Shows "OpenURLAfterPublishing", storing defaulURLPublishingValue()
    // first when the account has none.
    virtual void refreshUI();
    // The box that shows it; the pane's own, none when the pane has no such box.
    void setOpenURLAfterPublishingBox(QCheckBox *box);
    QCheckBox *openURLAfterPublishingBox() const;
    virtual void openURLAfterPublishingAction(bool checked);

protected:
    // The steps of authenticateAccount(); they do nothing here.
    virtual void signIn() {}
    virtual void signOut() {}
    virtual void updateUIForAccountStatus() {}
    // Leaves a sign-in: later answers are discarded, the proxy check is
    // dropped and, with cancel, the account's sign-in stopped.
    void stopSignIn(bool cancel);

private:
    class RequestDelegate;
    void publishPropertyChanges(const platform::Notification &notification);

    QPointer<KLPreferenceShareController> mShareDelegate;
    std::shared_ptr<KLAccount> mActiveAccount;
    bool mDiscardResponse = false;
    std::unique_ptr<KLProxyClient> mProxyClient;
    QPointer<QCheckBox> mOpenURLAfterPublishing;
    std::shared_ptr<RequestDelegate> mRequestDelegate;
    platform::ObserverToken mPropertyObserver;
};
