#pragma once

#include "siteclient/KLOAuth1Flow.h"
#include "siteclient/KLOAuth1Signer.h"

#include "platform/foundation/Error.h"
#include "platform/network/HttpClientRequest.h"
#include "platform/network/HttpClientResponse.h"

#include <QUrl>
#include <QVariantMap>

#include <mutex>

// The notes service's session, which the site's principal object owns and
// hands to its requests: the application's consumer
// key and secret (settings of the build), the service's address (the build's,
// or the one the user defaults name under kServiceURLKey), and, once the
// user signed in, the authentication token with the address of the user's
// note store, the shard and the user id. The signed-in part is kept in the
// secret store (one item), never in the settings, and never logged. Any thread.
class KLEvernoteSession
{
public:
    static inline const QString kServiceURLKey = QStringLiteral("NotelarkServiceURL");
    static inline const QString kStoreService = QStringLiteral("org.pixmosa.Notelark");
    static inline const QString kStoreAccount = QStringLiteral("EvernoteSession");

    KLOAuth1Credentials applicationCredentials() const;
    KLOAuth1Endpoints signInEndpoints() const;
    // The host the share addresses of notes name.
    QString host() const;
    QUrl userStoreURL() const;

    bool isAuthenticated() const;
    QString authenticationToken() const;
    QUrl noteStoreURL() const;

    // Takes the access token's answer (oauth_token, edam_noteStoreUrl,
    // edam_shard, edam_userId) and stores it. A note store the service names
    // outside https (or http to this machine) is refused.
    platform::Error signIn(const QVariantMap &answer);
    // The stored sign-in, when there is one that can be read.
    bool restore();
    // Forgets the sign-in, in memory and in the store.
    platform::Error logout();

    // A call to a store: the Thrift message posted as the service expects it.
    static platform::HttpClientRequest storeRequest(const QUrl &store, const QByteArray &message);
    // The reply's message, or why there is none: 413 the service's size
    // limit (kVideoSizeExceedsError), another status kInternalError, no
    // connection as the site's network error.
    static platform::Result<QByteArray> storeReply(const platform::Result<platform::HttpClientResponse> &exchanged);

private:
    QUrl serviceURL() const;
    bool take(const QVariantMap &answer);

    mutable std::mutex mMutex;
    QString mToken;
    QUrl mNoteStore;
    QString mShard;
    qint64 mUserId = 0;
};
