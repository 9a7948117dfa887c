#pragma once

#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class KLSiteRequestBase;

// Which request class of a site serves which request types, and how a request
// of each class is made: the routing a site's principal object answers with.
class KLSiteRequestRoutes
{
public:
    struct Route
    {
        QString className;
        std::vector<qint64> requestTypes;
        std::function<std::shared_ptr<KLSiteRequestBase>()> make;
    };

    // A route to RequestClass, named as the site names it.
    template<typename RequestClass>
    static Route to(const char *className, std::vector<qint64> requestTypes)
    {
        return { QString::fromLatin1(className), std::move(requestTypes), [] { return std::make_shared<RequestClass>(); } };
    }
    // The route of a site's authenticator: sign-in, sign-out and restoring a
    // stored sign-in.
    template<typename RequestClass>
    static Route accountsTo(const char *className)
    {
        return to<RequestClass>(className, { kSignInRequestType, kSignOutRequestType, kRestoreSignInRequestType });
    }

    explicit KLSiteRequestRoutes(std::vector<Route> routes);

    // The class that serves the type; empty for a type no route serves.
    QString classForRequest(qint64 requestType) const;
    // A new request of the named class; nullptr for a name no route has.
    std::shared_ptr<KLSiteRequestBase> createRequest(const QString &className) const;

private:
    std::vector<Route> routes_;
};
