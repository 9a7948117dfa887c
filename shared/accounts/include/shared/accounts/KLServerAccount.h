#pragma once

#include "shared/accounts/KLAccount.h"
#include "shared/accounts/KLFTPBrowserDatasource.h"

// What the accounts of the user's own servers (FTP and SFTP) share: the
// password, filed in the secret store under the account's site name
// ("SiteName") and id, and the list of remote folders the user publishes to.
class KLServerAccount : public KLAccount, public KLFTPBrowserDatasource
{
public:
    int openURLDefaultValue() const override { return 0; }

    // An account without a stored password gets an empty one.
    void readSecureData() override;
    // Stores the password when the account has a site name, an id and a
    // password; an empty password writes nothing and removes nothing.
    platform::Error saveSecureData() const override;
    platform::Error deleteSecureData() const override;
    // The password the older single-server version filed under the user name
    // and "FTP" becomes the account's, in its own place; the old item goes
    // once the new one is written.
    void readOldVersionSecureData() override;

    // The destinations: {"FilePath", "LocationName"} each.
    QVariantList getCategories() const override;
    QString getCategoryNameAtIndex(qsizetype index) const override;
    // Appends the folder as a destination named by its last component and
    // posts kFTPLocationAdded with the account; an empty path does nothing.
    void addDestination(const QString &path) override;
    // The login folder learnt at sign-in; empty before.
    QString remoteHome() const override;
    static QString getRootPath() { return QStringLiteral("/"); }
    // The name the password is filed under.
    QString serviceName() const;
};
