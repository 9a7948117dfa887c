#pragma once

#include "QFGoogleAuthHandler.h"

#include "shared/sitecontract/KLSiteRequestBase.h"

#include <memory>

// Sign-in (1) in the browser, sign-out (9) and restore (11) of the account
// the information names ("AccountIdKey"). Every report carries no
// information; a restore or sign-out without a stored sign-in fails with no
// error of its own. Signing one account out leaves the others signed in.
class KLGoogleDriveAuthenticator : public KLSiteRequestBase
{
public:
    KLGoogleDriveAuthenticator();
    ~KLGoogleDriveAuthenticator() override;

    void performRequest() override;
    // Ends a pending sign-in, forgetting what it stored: the cancellation is the only report.
    void cancelRequest() override;

private:
    struct DeleteLater
    {
        void operator()(QObject *object) const { object->deleteLater(); }
    };

    void authorize();
    void reauthorize();
    void clearLoginData();

    QString mItemName;
    std::unique_ptr<QFGoogleAuthHandler, DeleteLater> mHandler;
};
