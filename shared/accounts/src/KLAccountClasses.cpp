/*
 * Turns a site identifier into an account object by way of one table of class names and factories.
 * The table is filled on first use; registerAccountClass changes that same table, so later lookups
 * by name and later calls of createAccount follow the change.
 */
#include "shared/accounts/KLAccountClasses.h"

#include "shared/accounts/KLDropboxAccount.h"
#include "shared/accounts/KLEvernoteAccount.h"
#include "shared/accounts/KLFTPAccount.h"
#include "shared/accounts/KLGoogleDriveAccount.h"
#include "shared/accounts/KLSFTPAccount.h"
#include "shared/accounts/KLTumblrAccount.h"
#include "shared/accounts/KLYoutubeAccount.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include <QHash>

namespace {

// An empty factory marks a site whose class name is known but for which createAccount makes
// nothing, as in the Flickr row.
struct AccountClass
{
    QString name;
    KLAccountClasses::Factory make;
};

// Returns a reference, because registerAccountClass must change the table itself and not a copy.
QHash<QString, AccountClass> &table()
{
    static QHash<QString, AccountClass> classes = [] {
        return QHash<QString, AccountClass> {
            { kFlickrSiteId, { QStringLiteral("KLFlickrAccount"), nullptr } },
            { kYouTubeSiteId, { QStringLiteral("KLYoutubeAccount"), [] { return std::make_shared<KLYoutubeAccount>(); } } },
            { kFTPSiteId, { QStringLiteral("KLFTPAccount"), [] { return std::make_shared<KLFTPAccount>(); } } },
            { kSFTPSiteId, { QStringLiteral("KLSFTPAccount"), [] { return std::make_shared<KLSFTPAccount>(); } } },
            { kEverNoteSiteid, { QStringLiteral("KLEvernoteAccount"), [] { return std::make_shared<KLEvernoteAccount>(); } } },
            { kTumblrSiteId, { QStringLiteral("KLTumblrAccount"), [] { return std::make_shared<KLTumblrAccount>(); } } },
            { kDropboxSiteID, { QStringLiteral("KLDropboxAccount"), [] { return std::make_shared<KLDropboxAccount>(); } } },
            { kGoogleDriveSiteId, { QStringLiteral("KLGoogleDriveAccount"), [] { return std::make_shared<KLGoogleDriveAccount>(); } } },
        };
    }();
    return classes;
}

} // namespace

QString KLAccountClasses::getClassIdentifierForSite(const QString &siteId)
{
    // An unknown site gives a default row and so an empty name, which the accounts manager reads
    // as "no such class".
    return table().value(siteId).name;
}

std::shared_ptr<KLAccount> KLAccountClasses::createAccount(const QString &siteId, const QVariantMap &info)
{
    const AccountClass found = table().value(siteId);
    if (!found.make)
        return nullptr;
    std::shared_ptr<KLAccount> account = found.make();
    // The information goes in before the caller sees the account. The stored secret is not read
    // here; that is left to the caller, who knows whether info brought one.
    account->initializeAccountInfo(info);
    return account;
}

void KLAccountClasses::registerAccountClass(const QString &siteId, const QString &className, Factory factory)
{
    // A row already there for the site is replaced; accounts made earlier keep their class.
    table().insert(siteId, { className, std::move(factory) });
}
