#pragma once

#include "shared/accounts/KLEvernoteAccount.h"

// The file-sharing site's account: a list of folders ("DropboxFolderList"),
// each named by "DropboxFileName". When the account copies the link or opens
// the page after publishing, the site's link step runs before each upload.
class KLDropboxAccount : public KLEvernoteAccount
{
public:
    using KLEvernoteAccount::KLEvernoteAccount;

    QString categoryListKey() const override;
    QString categoryKey() const override;

protected:
    bool linksBeforeUpload() const override;
};
