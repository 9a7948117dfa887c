/*
 * Maps request types to class names, and class names to new request objects, over one route list
 * searched from the front, so the first match wins.
 */
#include "siteclient/KLSiteRequestRoutes.h"

#include <algorithm>

KLSiteRequestRoutes::KLSiteRequestRoutes(std::vector<Route> routes)
    : routes_(std::move(routes))
{
}

QString KLSiteRequestRoutes::classForRequest(qint64 requestType) const
{
    for (const Route &route : routes_) {
        if (std::find(route.requestTypes.begin(), route.requestTypes.end(), requestType) != route.requestTypes.end())
            return route.className;
    }
    // A type in no route gives an empty name.
    return {};
}

std::shared_ptr<KLSiteRequestBase> KLSiteRequestRoutes::createRequest(const QString &className) const
{
    for (const Route &route : routes_) {
        if (route.className == className)
            return route.make();
    }
    return nullptr;
}
