#pragma once

#include "platform/foundation/Error.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace platform {

inline const QString kServiceDiscoveryErrorDomain = QStringLiteral("pixmosa.platform.ServiceDiscovery");

enum ServiceDiscoveryErrorCode : qint64 {
    kServiceDiscoveryUnavailable = 1,   // no means of discovery serves this session
    kServiceDiscoveryBadArgument = 2,   // a name, type or port the network cannot carry
    kServiceDiscoveryNameCollision = 3, // the name is taken, and no other one could be found
    kServiceDiscoveryCancelled = 4,     // the service or the search was ended from outside
    kServiceDiscoveryTimedOut = 5,      // a resolution found no answer in time
    kServiceDiscoveryFailed = 6,        // any other failure
};

// A service on the local network, as a search finds it.
struct DiscoveredService
{
    QString name;   // the instance name, "1.0-sup-Studio"
    QString type;   // "_kelvano._tcp"
    QString domain; // "local"

    bool operator==(const DiscoveredService &) const = default;
};

// Where a service can be reached.
struct ResolvedService
{
    DiscoveredService service;
    QString host; // an IPv4 address as text
    quint16 port = 0;
};

// What goes on while it lives: a published service, a search or a
// resolution. Destroying it withdraws the service or ends the search; its
// handlers are never called after that.
class ServiceDiscoveryHandle
{
public:
    virtual ~ServiceDiscoveryHandle() = default;
};

struct PublicationHandlers
{
    // The service is visible under that name: the one asked for, or another
    // one chosen because another device took it. Called again after the
    // service had to be withdrawn for a while and is published anew.
    std::function<void(const QString &publishedName)> published;
    // The service is not visible for now (the daemon went away); it is
    // published again, with published(), once that can be done.
    std::function<void()> withdrawn;
    // The publication has ended for good.
    std::function<void(const Error &error)> failed;
};

struct BrowsingHandlers
{
    std::function<void(const DiscoveredService &service)> found;
    std::function<void(const DiscoveredService &service)> lost;
    // The search has ended for good.
    std::function<void(const Error &error)> failed;
};

// Publishing a service on the local network and finding the services of a
// type there (DNS service discovery in the domain "local", IPv4). Every
// service is published without a TXT record. One instance serves the
// process, chosen by the back-end loader under the facility name
// "servicediscovery": "avahi" (the Avahi daemon over the system bus),
// "loopback" (a folder that the processes of one machine share, named by
// PIXMOSA_LOOPBACK_SERVICES: for tests, where no daemon or multicast network
// can be had), else "null", which fails every call with
// kServiceDiscoveryUnavailable and the reason.
//
// Main thread only. Handlers are called on the main thread, never from
// within the call that starts the work.
class ServiceDiscovery
{
public:
    using Resolved = std::function<void(const Result<ResolvedService> &service)>;

    virtual ~ServiceDiscovery() = default;

    virtual QString name() const = 0;

    virtual std::unique_ptr<ServiceDiscoveryHandle> publish(const QString &name, const QString &type, quint16 port,
                                                            PublicationHandlers handlers)
        = 0;
    virtual std::unique_ptr<ServiceDiscoveryHandle> browse(const QString &type, BrowsingHandlers handlers) = 0;
    // Where a service found is reached; kServiceDiscoveryTimedOut when no
    // answer comes within timeout.
    virtual std::unique_ptr<ServiceDiscoveryHandle> resolve(const DiscoveredService &service,
                                                            std::chrono::milliseconds timeout, Resolved resolved)
        = 0;

    // A new object of the back-end the loader chooses.
    static std::unique_ptr<ServiceDiscovery> load();
};

} // namespace platform
