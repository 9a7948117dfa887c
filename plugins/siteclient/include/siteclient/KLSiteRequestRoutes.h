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

    // A route to RequestClass, named as the site names it; each request is
    // made with the arguments given here (what the site's principal object
    // hands its requests, such as its session).
    template<typename RequestClass, typename... Arguments>
    static Route to(const char *className, std::vector<qint64> requestTypes, Arguments... arguments)
    {
        return { QString::fromLatin1(className), std::move(requestTypes),
                 [arguments...] { return std::make_shared<RequestClass>(arguments...); } };
    }
    // The route of a site's authenticator: sign-in, sign-out and restoring a
    // stored sign-in.
    template<typename RequestClass, typename... Arguments>
    static Route accountsTo(const char *className, Arguments... arguments)
    {
        return to<RequestClass>(className, { kSignInRequestType, kSignOutRequestType, kRestoreSignInRequestType },
                                std::move(arguments)...);
    }

    explicit KLSiteRequestRoutes(std::vector<Route> routes);

    // The class that serves the type; empty for a type no route serves.
    QString classForRequest(qint64 requestType) const;
    // A new request of the named class; nullptr for a name no route has.
    std::shared_ptr<KLSiteRequestBase> createRequest(const QString &className) const;

private:
    std::vector<Route> routes_;
};
