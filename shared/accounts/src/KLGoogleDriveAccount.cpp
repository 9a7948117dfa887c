#include "shared/accounts/KLGoogleDriveAccount.h"

#include "QFRequest/QFRequestCallback.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"

namespace {

// The drive's answer to a sign-in it no longer honours.
bool isRevokedSignIn(const platform::Error &error)
{
    return error.domain() == kGoogleDrivePermissionError && error.code() == 401;
}

bool reportsRevokedSignIn(const QFRequestCallback &callback)
{
    if (isRevokedSignIn(callback.error))
        return true;
    for (const QVariant &failed : callback.errorList.value_or(QVariantList {})) {
        if (isRevokedSignIn(failed.toMap().value(kErrorDetails).value<platform::Error>()))
            return true;
    }
    return false;
}

} // namespace

QString KLGoogleDriveAccount::categoryListKey() const
{
    return kGoogleDriveFolderList;
}

QString KLGoogleDriveAccount::categoryKey() const
{
    return kGoogleDriveObjectName;
}

void KLGoogleDriveAccount::didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                                            const std::shared_ptr<QFRequestProtocol> &request)
{
    if (callback && reportsRevokedSignIn(*callback))
        setIsValidated(false);
    KLEvernoteAccount::didErrorOccurred(callback, request);
}
