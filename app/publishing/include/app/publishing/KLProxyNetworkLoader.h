#pragma once

#include "platform/network/AuthenticatingFetch.h"
#include "platform/system/SecretStore.h"

#include <QUrl>

#include <optional>

class KLProxyClient;

// The exchange of a proxy check: a GET of the address through the system's
// proxy whose challenges are answered with credentials of the user's secret
// store, else with those the client's sheet asks for, and which files the
// typed credentials that worked when the user asked for it.
//
// Credentials are filed under the address's own protocol only: "http" or
// "https" for a server, "http-proxy" or "https-proxy" for a proxy, never
// both; with the authentication type of the challenge ("basic", "digest",
// "ntlm") as it is; the proxy of an https address answers through a tunnel
// whose challenge comes without its headers, so its credentials are filed
// without a type (a proxy's credentials are found whatever their type). Stored credentials that were refused are not tried again
// in this check. A proxy other than the one of the last challenge (the
// settings changed) starts its credentials afresh. A challenge of a scheme
// that credentials cannot answer, or that the credentials given could not be
// sent in, ends the check as failed.
class KLProxyNetworkLoader
{
public:
    explicit KLProxyNetworkLoader(KLProxyClient &client);

    void loadURL(const QUrl &url);
    void cancelLoad();
    bool isLoading() const { return mFetch.isRunning(); }
    // Goes on with the credentials the sheet gave for the last challenge.
    void resumeWithCredentials(const platform::HttpCredentials &credentials, bool save);

    // The secret store's key of a challenge's credentials for an address.
    static platform::InternetPasswordKey keyFor(const platform::HttpChallenge &challenge, const QUrl &url);

private:
    // Credentials for one kind of challenge, and whether they came from the store.
    struct Answer
    {
        platform::HttpCredentials credentials;
        bool fromStore = false;
    };

    void loadRequest();
    void fetchFinished();
    void takeChallenge(const platform::HttpChallenge &challenge);
    // The check fails: the challenge cannot be answered.
    void giveUp(const platform::HttpChallenge &challenge, const char *reason);
    std::optional<Answer> storedAnswer(const platform::HttpChallenge &challenge) const;
    void saveCredentials(const std::optional<platform::HttpChallenge> &challenge, const std::optional<Answer> &answer);

    KLProxyClient &mClient;
    platform::AuthenticatingFetch mFetch;
    QUrl mUrl;
    std::optional<platform::HttpChallenge> mProxyChallenge;
    std::optional<platform::HttpChallenge> mServerChallenge;
    std::optional<Answer> mProxyAnswer;
    std::optional<Answer> mServerAnswer;
    bool mSaveCredentials = false;
    bool mIgnoreKeychain = false;
    bool mIsProxyAuthentication = false;
};
