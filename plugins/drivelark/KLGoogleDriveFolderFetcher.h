#pragma once

#include "KLDriveRequest.h"

// The account's folders anywhere in the drive, trashed ones left out, every
// page of the answer followed: {kGoogleDriveFolderList: [{kGoogleDriveObjectName,
// kGoogleDriveObjectId}]} in the service's order.
class KLGoogleDriveFolderFetcher : public KLDriveRequest
{
protected:
    void run(KLDriveRestClient &client, const QVariantMap &info) override;
};
