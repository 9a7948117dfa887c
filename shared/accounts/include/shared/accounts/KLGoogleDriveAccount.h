#pragma once

#include "shared/accounts/KLEvernoteAccount.h"

// The cloud drive's account: a list of folders ("kGoogleDriveFolderList"),
// each named by "kGoogleDriveObjectName" and known by the identifier the
// plug-in gives it; the uploaded file's page opens after publishing unless
// the user says otherwise. A step the drive refuses because it revoked the
// sign-in leaves the account signed out, to be signed in again.
class KLGoogleDriveAccount : public KLEvernoteAccount
{
public:
    using KLEvernoteAccount::KLEvernoteAccount;

    QString categoryListKey() const override;
    QString categoryKey() const override;
    int openURLDefaultValue() const override { return 1; }

    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;
};
