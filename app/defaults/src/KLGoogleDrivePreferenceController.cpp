#include "app/defaults/KLGoogleDrivePreferenceController.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

QString KLGoogleDrivePreferenceController::siteId() const
{
    return kGoogleDriveSiteId;
}

QString KLGoogleDrivePreferenceController::defaulAccountName() const
{
    return kDefaultGoogleDriveAccountName;
}

void KLGoogleDrivePreferenceController::signIn()
{
    continueAuthentication();
}
