#pragma once

#include "KLDriveAuthorization.h"
#include "KLDriveSettings.h"

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QDateTime>

// The forms posted to the token endpoint and the sign-in its answer gives.
class KLDriveTokenEndpoint
{
public:
    // The code of the browser's redirect for tokens, with the PKCE verifier.
    static QByteArray codeForm(const KLDriveSettings &settings, const QString &code, const QString &verifier,
                               const QString &redirectUri);
    static QByteArray refreshForm(const KLDriveSettings &settings, const QString &refreshToken);
    // The sign-in of a 200 answer; a refresh that answers no new refresh token
    // keeps earlier. Any other answer is an error: 400 and 401 (the grant
    // revoked or refused) with code 401 of the drive's domain.
    static platform::Result<KLDriveAuthorization> authorizationOf(int status, const QByteArray &body,
                                                                  const QString &earlierRefreshToken,
                                                                  const QDateTime &now);
};
