#pragma once

#include "shared/accounts/KLAppPublishDelegate.h"

#include <QString>
#include <QVariantList>

// The remote folder browser as its account sees it: listings arrive here, and
// errors and connections through KLAppPublishDelegate. Main thread.
class KLFTPBrowserDelegate : public KLAppPublishDelegate
{
public:
    // The entries of folder: {"ResourceName", "ResourcePermission" (its first
    // character "d" a folder, "l" a link), "ResourceDirectory" (FTP only)} each.
    virtual void serverDidLoadContentsOfDirectry(const QVariantList &entries, const QString &folder) = 0;
};
