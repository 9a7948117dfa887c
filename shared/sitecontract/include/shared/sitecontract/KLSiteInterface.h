#pragma once

#include "shared/sitecontract/KLSiteContractExport.h"

#include <QString>
#include <QVariantMap>
#include <QtPlugin>

#include <memory>
#include <optional>

class KLSiteRequestBase;

// What a site plug-in's principal object answers. A plug-in is a bundle
// "<Name>.plugin" in the program's plug-ins folder: its "Info.plist" names the
// library (CFBundleExecutable) and the principal class (NSPrincipalClass), the
// class of the one object the library's plug-in factory makes.
class KLSITECONTRACT_EXPORT KLSiteInterface
{
public:
    virtual ~KLSiteInterface();

    // kSiteURL (the site's identifier, KLSiteIdentifiers.h), kSiteName and
    // kPublishSiteIdKey.
    virtual QVariantMap getSiteInfo() const = 0;
    // Whether requests of the type may run on a worker thread; those that show
    // interface (a sign-in) run on the main thread.
    virtual bool isRequestThreadSafe(qint64 requestType) const = 0;
    // The name of the request class that serves the type; empty for a type
    // the site does not offer.
    virtual QString classForRequest(qint64 requestType) const = 0;
    // A new request of a class classForRequest() named; nullptr for any other
    // name. Only the plug-in makes its requests.
    virtual std::shared_ptr<KLSiteRequestBase> createRequest(const QString &className) const = 0;
    // The name of the site's services class (its client of the site's
    // interface); empty when it has none.
    virtual QString siteServicesClass() const = 0;
    // Whether the signed-in user's e-mail address is verified, for the sites
    // that ask before a link is copied or opened; none for the others.
    virtual std::optional<bool> isEmailVerified(const QVariantMap &accountInfo) const;
};

// The contract's version is part of its id: a plug-in built against another
// version is not loaded.
#define KLSiteInterface_iid "org.pixmosa.KLSiteInterface/1"
Q_DECLARE_INTERFACE(KLSiteInterface, KLSiteInterface_iid)
