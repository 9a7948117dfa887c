#pragma once

#include "app/publishing/KLProxyNetworkLoader.h"

#include "platform/foundation/ClockTicker.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class KLProxyAuthenticationSheet;
class QWidget;

// The owner of a proxy check: told only whether to go on or to give up.
class KLProxyClientDelegate
{
public:
    virtual ~KLProxyClientDelegate() = default;

    virtual void performProcedure() = 0;
    virtual void cancelProcedure() = 0;
    // The window the credentials sheet goes on; none puts it on its own.
    virtual QWidget *getAppWindow() = 0;
};

// A check that the site of an address can be reached through the system's
// proxy and that the proxy, or the site, takes the user's credentials:
// loads the address, asks for credentials in a sheet where the keyring has
// none that work, and tells its owner to go on once any answer arrives (the
// site's own request then reports what is wrong), or to give up when the
// user cancels the sheet or the challenge cannot be answered. A check that
// hangs is started again every 15 seconds until it ends.
//
// An owner makes a client for each check and calls newURL() once. The check
// is for http and https addresses: the FTP and SFTP accounts publish without
// it, since their traffic does not pass an HTTP proxy. Main thread.
class KLProxyClient
{
public:
    static constexpr std::chrono::seconds kReloadInterval { 15 };

    explicit KLProxyClient(KLProxyClientDelegate *delegate, platform::Clock &clock = platform::Clock::steady());
    ~KLProxyClient();
    KLProxyClient(const KLProxyClient &) = delete;
    KLProxyClient &operator=(const KLProxyClient &) = delete;

    // Stops the check and forgets its owner; the client goes once its own
    // callback, which may be running now, has returned. None does nothing.
    static void release(std::unique_ptr<KLProxyClient> client);

    // Stops a running check and starts one of the address; an empty address
    // starts nothing, and the owner then hears nothing.
    void newURL(const QString &url);
    void startTimer();
    void stopTimer();
    bool isTimerRunning() const { return mReloadTimer.isRunning(); }
    void startLoad();
    void cancelLoad();

    // From the loader: the check ended with an answer; the credentials cannot
    // be found or applied; credentials are asked for.
    void setImageData();
    void errorOccurredLoadingImage();
    void authorizationNeeded(const QString &realm, const QString &host, bool isProxy);

    void setDelegate(KLProxyClientDelegate *delegate) { mDelegate = delegate; }
    KLProxyClientDelegate *delegate() const { return mDelegate; }
    // The sheet while it is up; none otherwise.
    KLProxyAuthenticationSheet *authenticationSheet() const;
    // Made when the user confirms the sheet; the owner reads it once the check passed.
    const QVariantMap &proxyCredentials() const { return mProxyDetailsDict; }
    // Whether the check gave up because the user cancelled the sheet, rather
    // than because the challenge could not be answered.
    bool wasCancelledByUser() const { return mCancelledByUser; }

private:
    void sheetEnded(int result);

    KLProxyClientDelegate *mDelegate = nullptr;
    platform::ClockTicker mReloadTimer;
    KLProxyNetworkLoader mProxyNetworkLoader;
    QString mUrlString;
    QVariantMap mProxyDetailsDict;
    QPointer<KLProxyAuthenticationSheet> mAuthSheet;
    bool mCancelledByUser = false;
};
