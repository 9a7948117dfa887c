/*
 * Uses the site contract's Google Drive object name as album key.
 */
#include "app/publishing/KLGoogleDriveCustomPublishUIController.h"

#include "shared/sitecontract/KLSiteConstants.h"

QString KLGoogleDriveCustomPublishUIController::albumKey() const
{
    return kGoogleDriveObjectName;
}
