#pragma once

#include "siteclient/KLOAuth1Flow.h"

#include "platform/foundation/NotificationCenter.h"
#include "shared/sitecontract/KLSiteRequestBase.h"

#include <memory>

class KLTumblrSignIn;

// Signs in (1), out (9) and restores a stored sign-in (11) on the blog site.
// Sign-in runs on the main thread: OAuth 1 in the user's browser, whose
// callback reaches the program on the URL scheme "pixmosatumblr" and comes
// here as kTumblrAuthNotification. Only the callback of this sign-in's flow
// is taken; a second sign-in ends a pending one as cancelled by the user.
// Each report carries no information.
class KLTumblrAuthenticator : public KLSiteRequestBase
{
public:
    explicit KLTumblrAuthenticator(std::shared_ptr<KLTumblrSignIn> signIn);
    ~KLTumblrAuthenticator() override;

    void performRequest() override;
    // A pending sign-in ends as cancelled at once.
    void cancelRequest() override;

    // The program's notification of an address of the scheme (its "URL").
    void didReceiveAuthCallback(const platform::Notification &notification);

private:
    void signIn();
    void signInEnded(const platform::Result<QVariantMap> &answer);
    void signOut();
    void restore();

    std::shared_ptr<KLTumblrSignIn> mSignIn;
    std::unique_ptr<KLOAuth1Flow, KLLaterDeleter> mFlow;
    platform::ObserverToken mCallbackObserver;
    std::atomic<bool> mCancelled { false };
};
