/*
 * Keeps an Avahi service browser running while the daemon serves and turns its per-interface
 * events into one found and one lost call per service. The session calls clientRunning() and
 * clientLost(); browserEvent() passes each event to seen(), which counts the sightings, or to
 * fail(), which ends the search for good. Handlers are posted with mContext as context, so those
 * still waiting are dropped when the search is destroyed.
 */
#include "AvahiBrowsing.h"

#include <QTimer>
#include <avahi-client/lookup.h>

namespace platform {

namespace {

QString sightingKey(const DiscoveredService &service)
{
    // The interface is left out on purpose, so sightings on two interfaces count under one key.
    // The line breaks keep "ab" + "c" apart from "a" + "bc".
    return service.type + u'\n' + service.domain + u'\n' + service.name;
}

} // namespace

AvahiBrowsing::AvahiBrowsing(std::shared_ptr<AvahiClientSession> session, const QString &type, BrowsingHandlers handlers)
    : mSession(std::move(session)), mType(type.toUtf8()), mHandlers(std::move(handlers))
{
    // add() posts its call, so clientRunning() cannot run before the constructor is done.
    mSession->add(this);
}

AvahiBrowsing::~AvahiBrowsing()
{
    // Once removed, the session makes no more calls here. mSession still holds the client while
    // the browser made on it is freed.
    mSession->remove(this);
    if (mBrowser)
        avahi_service_browser_free(mBrowser);
}

void AvahiBrowsing::clientRunning(AvahiClient *client)
{
    // A failed search is not started again when the daemon returns. The second test matters when
    // the daemon restarts before the call posted by add() runs: both that call and the state
    // change then arrive here.
    if (mEnded || mBrowser)
        return;
    mBrowser = avahi_service_browser_new(
        client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, mType.constData(), nullptr, AvahiLookupFlags(0),
        [](AvahiServiceBrowser *browser, AvahiIfIndex, AvahiProtocol, AvahiBrowserEvent event, const char *name,
           const char *type, const char *domain, AvahiLookupResultFlags, void *userdata) {
            browserEvent(browser, int(event), name, type, domain, userdata);
        },
        this);
    if (!mBrowser)
        fail(AvahiClientSession::errorFor(avahi_client_errno(client), QStringLiteral("The search cannot start")));
}

void AvahiBrowsing::clientLost()
{
    if (mBrowser)
        avahi_service_browser_free(mBrowser);
    mBrowser = nullptr;
    // Setting the count to 1 first makes a single step reach 0, so a service seen on three
    // interfaces is reported lost once. keys() and value() return copies, which seen() may outdate
    // by removing the entries.
    for (const QString &key : mSightings.keys()) {
        mSightings.insert(key, 1);
        seen(mServices.value(key), -1);
    }
}

void AvahiBrowsing::browserEvent(AvahiServiceBrowser *browser, int event, const char *name, const char *type,
                                 const char *domain, void *userdata)
{
    auto *browsing = static_cast<AvahiBrowsing *>(userdata);
    switch (event) {
    case AVAHI_BROWSER_NEW:
    case AVAHI_BROWSER_REMOVE:
        browsing->seen({ QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(domain) },
                       event == AVAHI_BROWSER_NEW ? 1 : -1);
        break;
    case AVAHI_BROWSER_FAILURE:
        browsing->fail(AvahiClientSession::errorFor(avahi_client_errno(avahi_service_browser_get_client(browser)),
                                                    QStringLiteral("The search failed")));
        break;
    default: // the cache is read, or all there is for now
        break;
    }
}

void AvahiBrowsing::seen(const DiscoveredService &service, int change)
{
    const QString key = sightingKey(service);
    const int before = mSightings.value(key);
    // A removal without a sighting stays at 0 instead of going negative, which would swallow the
    // next find.
    const int after = std::max(0, before + change);
    if (after == 0) {
        mSightings.remove(key);
        mServices.remove(key);
    } else {
        mSightings.insert(key, after);
        mServices.insert(key, service);
    }
    const auto &handler = after > 0 ? mHandlers.found : mHandlers.lost;
    // Only a change between none and some is told: 0 to 1 is found, 1 to 2 and 2 to 1 are silent,
    // 1 to 0 is lost.
    if ((before == 0) == (after == 0) || !handler)
        return;
    QTimer::singleShot(0, &mContext, [handler, service] { handler(service); });
}

void AvahiBrowsing::fail(const Error &error)
{
    if (mEnded)
        return;
    // The browser is left alone, as this may run within its callback; clientLost() or the
    // destructor frees it.
    mEnded = true;
    QTimer::singleShot(0, &mContext, [this, error] {
        if (mHandlers.failed)
            mHandlers.failed(error);
    });
}

} // namespace platform
