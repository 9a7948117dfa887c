#include "shared/accounts/KLDropboxAccount.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"

QString KLDropboxAccount::categoryListKey() const
{
    return kDropboxFolderList;
}

QString KLDropboxAccount::categoryKey() const
{
    return kDropboxFileName;
}

bool KLDropboxAccount::linksBeforeUpload() const
{
    return getAccountInfo().value(kCopyURLToClipBoard).toBool() || getAccountInfo().value(kOpenURLAfterPublishing).toBool();
}
