/*
 * Registers one service with the Avahi daemon and keeps it registered across restarts of the
 * daemon. clientRunning() makes an entry group and addService() fills and commits it;
 * groupChanged() then hears whether the name was established, collided or failed. mName holds the
 * name in use now and is replaced on each collision, while mEnded marks a failure after which
 * nothing is tried again.
 */
#include "AvahiPublication.h"
#include "ServiceNameAlternatives.h"

#include <QTimer>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

namespace platform {

AvahiPublication::AvahiPublication(std::shared_ptr<AvahiClientSession> session, const QString &name, const QString &type,
                                   quint16 port, PublicationHandlers handlers)
    : mSession(std::move(session)), mName(name.toUtf8()), mType(type.toUtf8()), mPort(port), mHandlers(std::move(handlers))
{
    mSession->add(this);
}

AvahiPublication::~AvahiPublication()
{
    // Leaves the session before freeing the group, so no clientRunning() can make another one.
    // mSession keeps the client alive until the group is gone.
    mSession->remove(this);
    freeGroup();
}

void AvahiPublication::clientRunning(AvahiClient *client)
{
    // Neither a failed publication nor one that already has its group starts again; the call
    // posted by add() and a state change may both arrive.
    if (mEnded || mGroup)
        return;
    mGroup = avahi_entry_group_new(
        client, [](AvahiEntryGroup *group, AvahiEntryGroupState state, void *userdata) {
            groupChanged(group, int(state), userdata);
        },
        this);
    if (!mGroup) {
        fail(AvahiClientSession::errorFor(avahi_client_errno(client), QStringLiteral("The service cannot be published")));
        return;
    }
    addService();
}

void AvahiPublication::addService()
{
    // Starts as a collision only to enter the loop. Each refusal changes mName and tries again;
    // any other result, good or bad, ends it.
    int added = AVAHI_ERR_COLLISION;
    // A name this daemon already holds for another client is refused at once.
    for (int attempt = 0; attempt < kMaximumNameAlternatives && added == AVAHI_ERR_COLLISION; ++attempt) {
        added = avahi_entry_group_add_service_strlst(mGroup, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, AvahiPublishFlags(0), mName.constData(),
                                                     mType.constData(), nullptr, nullptr, mPort, nullptr);
        if (added == AVAHI_ERR_COLLISION)
            takeAlternativeName();
    }
    // A failed add skips the commit and carries its own code to the report. A good commit only
    // begins the registration; groupChanged() learns how it ends.
    const int committed = added < 0 ? added : avahi_entry_group_commit(mGroup);
    if (committed < 0)
        fail(AvahiClientSession::errorFor(committed, QStringLiteral("The service \u201c%1\u201d cannot be published").arg(QString::fromUtf8(mName))));
}

void AvahiPublication::clientLost()
{
    freeGroup();
    // Withdrawn is told only after the service was established, so a loss during registration is
    // silent. mName is kept, so a service that became "Studio #2" asks for that name again when
    // the daemon returns.
    if (mPublished) {
        mPublished = false;
        tell(mHandlers.withdrawn);
    }
}

void AvahiPublication::groupChanged(AvahiEntryGroup *group, int state, void *userdata)
{
    auto *publication = static_cast<AvahiPublication *>(userdata);
    // The first report comes from within avahi_entry_group_new(), before the group is known.
    if (publication->mGroup != group)
        return;
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        publication->mPublished = true;
        // The name is copied now, so the handler hears the one that was established even if mName
        // changes before the call runs.
        publication->tell([publication, name = QString::fromUtf8(publication->mName)] {
            if (publication->mHandlers.published)
                publication->mHandlers.published(name);
        });
        break;
    case AVAHI_ENTRY_GROUP_COLLISION:
        // Another device holds the name on the network.
        publication->takeAlternativeName();
        // The group still holds the service under the old name and must be emptied before the new
        // one is added. "Studio" thus becomes "Studio #2", is added and committed, and reaches
        // published() once established.
        avahi_entry_group_reset(group);
        publication->addService();
        break;
    case AVAHI_ENTRY_GROUP_FAILURE:
        publication->fail(AvahiClientSession::errorFor(avahi_client_errno(avahi_entry_group_get_client(group)),
                                                       QStringLiteral("The service could not be published")));
        break;
    default:
        break;
    }
}

// "Studio" becomes "Studio #2", "Studio #2" becomes "Studio #3".
void AvahiPublication::takeAlternativeName()
{
    // Avahi allocates the string, so avahi_free() must release it; the assignment to mName copies
    // it first.
    char *alternative = avahi_alternative_service_name(mName.constData());
    mName = alternative;
    avahi_free(alternative);
}

void AvahiPublication::fail(const Error &error)
{
    if (mEnded)
        return;
    // Set before the reset, so later failures are not reported and clientRunning() makes no new
    // group.
    mEnded = true;
    mPublished = false;
    // The group is not freed from within its own callback.
    if (mGroup)
        avahi_entry_group_reset(mGroup);
    tell([this, error] {
        if (mHandlers.failed)
            mHandlers.failed(error);
    });
}

void AvahiPublication::tell(std::function<void()> call)
{
    // An unset handler such as withdrawn arrives as an empty function and is skipped. mContext
    // drops the waiting calls when it is destroyed.
    if (call)
        QTimer::singleShot(0, &mContext, std::move(call));
}

void AvahiPublication::freeGroup()
{
    if (mGroup)
        avahi_entry_group_free(mGroup);
    // A null group is what lets clientRunning() build one on the next client.
    mGroup = nullptr;
}

} // namespace platform
