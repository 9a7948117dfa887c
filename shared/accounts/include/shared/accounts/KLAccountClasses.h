#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class KLAccount;

// Which account class serves a site, and how to make one. Every site with
// accounts starts with the common KLPluginSiteAccount, which publishes
// through the site's plug-in; a site's own class takes its place by
// registering under the site (registerAccountClass). Flickr names a
// class that does not exist: no Flickr account is ever made.
class KLAccountClasses
{
public:
    using Factory = std::function<std::shared_ptr<KLAccount>()>;

    // The name of the site's account class; empty for a site without one.
    static QString getClassIdentifierForSite(const QString &siteId);
    // A new account of the site's class with info (initializeAccountInfo), or
    // nullptr when no class serves the site.
    static std::shared_ptr<KLAccount> createAccount(const QString &siteId, const QVariantMap &info);
    // Makes factory the maker of the site's accounts, in place of the common one.
    static void registerAccountClass(const QString &siteId, const QString &className, Factory factory);
};
