#pragma once

#include "KLDriveAuthorization.h"
#include "KLDriveSettings.h"

#include "platform/foundation/Error.h"

#include "platform/network/SignInListener.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <functional>
#include <optional>

// The browser sign-in of one cloud-drive account (OAuth 2's authorization
// code flow): a listener on 127.0.0.1 on a free port takes the browser's
// redirect, the request carries a fresh state and a PKCE challenge (S256),
// only a redirect with the state sent ends the wait (any other request is
// answered 404), and the code goes to the token endpoint with the verifier. The sign-in is stored under the account's item
// (KLDriveAuthorization).
// A sign-in the user leaves unfinished ends after its time (five minutes
// unless the settings say otherwise), and a second
// sign-in started meanwhile ends the first, each with "Login canceled by
// user" (-1000). Main thread.
class QFGoogleAuthHandler : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const platform::Error &error)>;

    QFGoogleAuthHandler(KLDriveSettings settings, QString itemName, QObject *parent = nullptr);
    ~QFGoogleAuthHandler() override;

    static QString scopes();
    // Opens the sign-in page in the browser; completion hears the outcome once.
    void authWithCompletion(Completion completion);
    // Ends a pending sign-in at once, with the listener closed, reporting nothing.
    void stop();

private:
    void onRedirect(const QUrlQuery &answer);
    void exchangeCode(const QString &code);
    void didAuthorize(const std::optional<KLDriveAuthorization> &authorization, const platform::Error &error);
    void closeListener();

    const KLDriveSettings mSettings;
    const QString mItemName;
    std::unique_ptr<platform::SignInListener> mListener;
    QTimer mTimeout;
    QString mState;
    QString mVerifier;
    QString mRedirectUri;
    Completion mCompletion;

    // The sign-in waiting for its browser, of any account.
    static QPointer<QFGoogleAuthHandler> sPending;
};
