#pragma once

#include "app/defaults/KLFTPPrefUIController.h"

// The pane of SFTP accounts: the FTP pane, which tells the two sites apart by
// the account it shows.
class KLSFTPPrefUIController : public KLFTPPrefUIController
{
public:
    using KLFTPPrefUIController::KLFTPPrefUIController;
};
