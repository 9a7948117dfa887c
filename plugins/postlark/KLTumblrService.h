#pragma once

#include "QFSessionLoginInfo.h"

#include "siteclient/KLOAuth1Flow.h"
#include "siteclient/KLOAuth1Signer.h"

#include "platform/foundation/Error.h"
#include "platform/network/HttpClientResponse.h"

#include <QJsonObject>
#include <QUrl>

// The blog service as the plug-in reaches it: the application's credentials
// (settings of the build), the addresses of its sign-in and of its API (the
// build's, or those the user defaults name under kOAuthURLKey and
// kAPIURLKey), and the form of its answers.
class KLTumblrService
{
public:
    static inline const QString kAPIURLKey = QStringLiteral("PostlarkAPIURL");
    static inline const QString kOAuthURLKey = QStringLiteral("PostlarkOAuthURL");
    // The scheme of the sign-in's callback address, which the program declares.
    static inline const QString kCallbackAddress = QStringLiteral("pixmosatumblr://oauth/callback");

    static KLOAuth1Credentials applicationCredentials();
    static KLOAuth1Credentials userCredentials(const QFSessionLoginInfo &session);
    static KLOAuth1Endpoints signInEndpoints();
    // The API's address of path ("user/info").
    static QUrl apiUrl(const QString &path);

    // The "response" object of a successful answer, or the exchange's error,
    // or the service's error:
    // its first error's title, code and detail (else the answer's status and
    // message; 413 is kVideoSizeExceedsError); an answer that is not the
    // service's JSON is kInternalError.
    static platform::Result<QJsonObject> responseOf(const platform::Result<platform::HttpClientResponse> &exchanged);
};
