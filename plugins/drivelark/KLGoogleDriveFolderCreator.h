#pragma once

#include "KLDriveRequest.h"

// A folder named kGoogleDriveObjectName at the top of the drive:
// {kGoogleDriveObjectName, kGoogleDriveObjectId} of the folder made.
class KLGoogleDriveFolderCreator : public KLDriveRequest
{
protected:
    void run(KLDriveRestClient &client, const QVariantMap &info) override;
};
