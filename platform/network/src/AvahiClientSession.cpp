/*
 * Holds a client connection to the Avahi daemon and tells the members when they may build objects
 * on it and when to drop them. stateChanged() turns the client's states into clientRunning() and,
 * through lose(), clientLost(); after a failure it replaces the client from the event loop.
 * mRunning is the shared truth: it changes before the members are told, and add() uses it to
 * decide whether a newcomer needs a call of its own.
 */
#include "AvahiClientSession.h"

#include "platform/network/ServiceDiscovery.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <avahi-client/client.h>
#include <avahi-common/error.h>
#include <avahi-common/simple-watch.h>

Q_LOGGING_CATEGORY(lcAvahi, "pixmosa.platform.avahi")

namespace platform {

QString AvahiClientSession::unavailableReason()
{
    AvahiSimplePoll *poll = avahi_simple_poll_new();
    if (!poll)
        return QStringLiteral("Avahi's main loop cannot be made");
    int error = 0;
    // Without AVAHI_CLIENT_NO_FAIL, a missing daemon makes this fail at once, which is the answer
    // wanted here. The client uses the poll and so is freed before it.
    AvahiClient *client = avahi_client_new(avahi_simple_poll_get(poll), AvahiClientFlags(0), nullptr, nullptr, &error);
    QString reason;
    if (client)
        avahi_client_free(client);
    else
        reason = QStringLiteral("no Avahi daemon is reachable over the system bus: %1").arg(QString::fromUtf8(avahi_strerror(error)));
    avahi_simple_poll_free(poll);
    return reason;
}

Error AvahiClientSession::errorFor(int avahiError, const QString &what)
{
    // Codes not listed below keep this general failure. The message joins what was tried and
    // Avahi's own text with a colon.
    qint64 code = kServiceDiscoveryFailed;
    switch (avahiError) {
    case AVAHI_ERR_INVALID_SERVICE_NAME:
    case AVAHI_ERR_INVALID_SERVICE_TYPE:
    case AVAHI_ERR_INVALID_PORT:
    case AVAHI_ERR_INVALID_HOST_NAME:
    case AVAHI_ERR_INVALID_DOMAIN_NAME:
    case AVAHI_ERR_INVALID_ARGUMENT:
        code = kServiceDiscoveryBadArgument;
        break;
    case AVAHI_ERR_COLLISION:
        code = kServiceDiscoveryNameCollision;
        break;
    case AVAHI_ERR_TIMEOUT:
        code = kServiceDiscoveryTimedOut;
        break;
    case AVAHI_ERR_NO_DAEMON:
    case AVAHI_ERR_DISCONNECTED:
        code = kServiceDiscoveryUnavailable;
        break;
    default:
        break;
    }
    return Error::make(kServiceDiscoveryErrorDomain, code, QStringLiteral("%1: %2").arg(what, QString::fromUtf8(avahi_strerror(avahiError))));
}

AvahiClientSession::AvahiClientSession()
{
    connectToDaemon();
}

AvahiClientSession::~AvahiClientSession()
{
    // mPoll is still alive here, as the client needs it until it is freed.
    if (mClient)
        avahi_client_free(mClient);
}

void AvahiClientSession::add(Member *member)
{
    mMembers.append(member);
    // While the daemon is away nothing is posted; the member hears from stateChanged() with the
    // others.
    if (!mRunning)
        return;
    // Posted because members add themselves in their constructors. By the time it runs, the daemon
    // may have gone or the member been destroyed, so both are checked again; contains() compares
    // pointers and does not touch the member.
    QTimer::singleShot(0, &mContext, [this, member] {
        if (mRunning && mMembers.contains(member))
            member->clientRunning(mClient);
    });
}

void AvahiClientSession::remove(Member *member)
{
    // The list holds plain pointers, so a member must be removed before it is destroyed.
    mMembers.removeAll(member);
}

void AvahiClientSession::connectToDaemon()
{
    int error = 0;
    // Without the daemon the client waits for it (connecting) instead of failing.
    mClient = avahi_client_new(
        mPoll.api(), AVAHI_CLIENT_NO_FAIL,
        [](AvahiClient *client, AvahiClientState state, void *userdata) {
            stateChanged(client, int(state), userdata);
        },
        this, &error);
    if (!mClient)
        qCWarning(lcAvahi).noquote() << "cannot talk to the Avahi daemon:" << avahi_strerror(error);
}

void AvahiClientSession::stateChanged(AvahiClient *client, int state, void *userdata)
{
    auto *session = static_cast<AvahiClientSession *>(userdata);
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        session->mRunning = true;
        // A member's call may add or remove members, so the loop walks a copy and skips those
        // removed meanwhile. They get the client from the callback, since the first state can come
        // from within avahi_client_new(), before mClient is set.
        for (Member *member : QList<Member *>(session->mMembers)) {
            if (session->mMembers.contains(member))
                member->clientRunning(client);
        }
        break;
    case AVAHI_CLIENT_FAILURE:
        qCInfo(lcAvahi).noquote() << "the Avahi daemon went away:" << avahi_strerror(avahi_client_errno(client));
        // Members drop their objects now, before the client they belong to is freed.
        session->lose();
        // The client cannot be freed from within its own callback.
        QTimer::singleShot(0, &session->mContext, [session] {
            // The old client goes before connectToDaemon() overwrites mClient, or its pointer
            // would be lost.
            if (session->mClient)
                avahi_client_free(session->mClient);
            session->mClient = nullptr;
            session->connectToDaemon();
        });
        break;
    default: // connecting, registering its host name, or a collision of it
        // The client itself stays usable here; the members build again at the next running state.
        session->lose();
        break;
    }
}

void AvahiClientSession::lose()
{
    // Several states in a row may end up here, such as a collision followed by a failure; the
    // members are told of the first only.
    if (!mRunning)
        return;
    mRunning = false;
    for (Member *member : QList<Member *>(mMembers)) {
        if (mMembers.contains(member))
            member->clientLost();
    }
}

} // namespace platform
