/*
 * Finds the address and port of one discovered service and reports a single result.
 * clientRunning() starts an Avahi resolver once the daemon serves; its event, a failure to start
 * or the deadline each lead to finish(), where the first to arrive wins. mTimeout is both the
 * deadline and the context of the posted result, so destroying the resolution drops a result not
 * yet told.
 */
#include "AvahiResolution.h"

#include <avahi-client/lookup.h>
#include <avahi-common/address.h>

namespace platform {

AvahiResolution::AvahiResolution(std::shared_ptr<AvahiClientSession> session, const DiscoveredService &service,
                                 std::chrono::milliseconds timeout, ServiceDiscovery::Resolved resolved)
    : mSession(std::move(session)), mService(service), mResolved(std::move(resolved))
{
    mTimeout.setSingleShot(true);
    QObject::connect(&mTimeout, &QTimer::timeout, &mTimeout, [this] {
        finish(Error::make(kServiceDiscoveryErrorDomain, kServiceDiscoveryTimedOut,
                           QStringLiteral("The service \u201c%1\u201d gave no address in time.").arg(mService.name)));
    });
    // Started before joining the session, so the deadline also covers the wait for a daemon that
    // is not running.
    mTimeout.start(timeout);
    mSession->add(this);
}

AvahiResolution::~AvahiResolution()
{
    // No more calls come from the session after this, and mSession keeps the client alive while
    // the resolver is freed.
    mSession->remove(this);
    if (mResolver)
        avahi_service_resolver_free(mResolver);
}

void AvahiResolution::clientRunning(AvahiClient *client)
{
    // After a result, a daemon that comes back starts no new lookup, and a resolver already at
    // work is not replaced.
    if (mFinished || mResolver)
        return;
    // These must be named variables: constData() points into them, and they have to last until the
    // call below returns.
    const QByteArray name = mService.name.toUtf8();
    const QByteArray type = mService.type.toUtf8();
    const QByteArray domain = mService.domain.toUtf8();
    mResolver = avahi_service_resolver_new(
        client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, name.constData(), type.constData(), domain.constData(),
        AVAHI_PROTO_INET, AvahiLookupFlags(0),
        [](AvahiServiceResolver *resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char *,
           const char *, const char *, const char *, const AvahiAddress *address, uint16_t port, AvahiStringList *,
           AvahiLookupResultFlags, void *userdata) { resolverEvent(resolver, int(event), address, port, userdata); },
        this);
    if (!mResolver)
        finish(AvahiClientSession::errorFor(avahi_client_errno(client), QStringLiteral("The service cannot be resolved")));
}

void AvahiResolution::resolverEvent(AvahiServiceResolver *resolver, int event, const void *address, quint16 port, void *userdata)
{
    auto *resolution = static_cast<AvahiResolution *>(userdata);
    // Anything but a find with an address counts as a failure, explained by the client's last
    // error.
    if (event != AVAHI_RESOLVER_FOUND || !address) {
        resolution->finish(AvahiClientSession::errorFor(avahi_client_errno(avahi_service_resolver_get_client(resolver)),
                                                        QStringLiteral("The service cannot be resolved")));
        return;
    }
    char text[AVAHI_ADDRESS_STR_MAX] = {};
    avahi_address_snprint(text, sizeof text, static_cast<const AvahiAddress *>(address));
    resolution->finish(ResolvedService { resolution->mService, QString::fromLatin1(text), port });
}

void AvahiResolution::finish(const Result<ResolvedService> &result)
{
    // A resolver may report again, for instance for another interface, and the deadline may pass
    // while a result waits to be told; both are ignored.
    if (mFinished)
        return;
    mFinished = true;
    // Stopping the timer does not hold back the posted call, which uses mTimeout only as its
    // context.
    mTimeout.stop();
    // Told from the event loop, never from within Avahi's callback.
    QTimer::singleShot(0, &mTimeout, [this, result] {
        if (mResolved)
            mResolved(result);
    });
}

} // namespace platform
