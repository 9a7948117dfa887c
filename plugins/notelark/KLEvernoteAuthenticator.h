#pragma once

#include "siteclient/KLOAuth1Flow.h"

#include "platform/network/HttpClientResponse.h"
#include "platform/network/SignInListener.h"
#include "shared/sitecontract/KLSiteRequestBase.h"

#include <QObject>

#include <memory>

class KLEvernoteSession;

// Signs in (1), out (9) and restores a stored sign-in (11) on the notes site.
// Sign-in runs on the main thread: OAuth 1 in the user's browser, whose
// callback comes to a listener of this request on 127.0.0.1 (a free port)
// that lives only while the sign-in is pending and takes only this flow's
// token. Signed in, it answers the user: {kEvernoteUserName, kEvernoteUserId,
// kEvernoteSharedUserId, kEvernoteUserEmail when the service has one}.
class KLEvernoteAuthenticator : public KLSiteRequestBase
{
public:
    explicit KLEvernoteAuthenticator(std::shared_ptr<KLEvernoteSession> session);
    ~KLEvernoteAuthenticator() override;

    void performRequest() override;
    void cancelRequest() override;

private:
    void signIn();
    void signInEnded(const platform::Result<QVariantMap> &answer);
    void userReceived(const platform::Result<platform::HttpClientResponse> &exchanged);
    void closeListener();

    std::shared_ptr<KLEvernoteSession> mSession;
    std::unique_ptr<KLOAuth1Flow, KLLaterDeleter> mFlow;
    std::unique_ptr<platform::SignInListener> mListener;
    // Owns the call for the user's record.
    std::unique_ptr<QObject, KLLaterDeleter> mUserCall;
    std::atomic<bool> mCancelled { false };
};
